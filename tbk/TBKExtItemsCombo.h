#pragma once
// The combo box item: a drop-down edit item whose drop-down is a string list. Typing completes the text from
// the list, Up and Down step through it, and choosing a row sets the text.

#include <string>

#include "tbk/TBKExtItems.h"
#include "tbk/TBKLists.h"

class TTBKComboBoxItem;

// The item, the entry's text, the entry's index (-1 for the box itself) and the image index to change.
using TTBKCAdjustImageIndex = TEvent<void(TTBKComboBoxItem* Sender, const std::string& AText, int AIndex,
                                          int& ImageIndex)>;

class TTBKComboBoxItem : public TTBKCustomDropDownItem {
    MQ_CLASS(TTBKComboBoxItem, TTBKCustomDropDownItem)
public:
    explicit TTBKComboBoxItem(TComponent* owner);
    // Makes the list through GetStringListClass.
    void AfterConstruction() override;

    // The drop-down list, owned by the item.
    TTBKStringList* List() const { return FList; }

    bool AutoComplete() const { return FAutoComplete; }
    void SetAutoComplete(bool value) { FAutoComplete = value; }
    int ItemIndex() const { return FList->ItemIndex(); }
    void SetItemIndex(int value) { FList->SetItemIndex(value); }
    int MaxListWidth() const { return FList->MaxWidth(); }
    void SetMaxListWidth(int value) { FList->SetMaxWidth(value); }
    int MaxVisibleItems() const { return FList->MaxVisibleItems(); }
    void SetMaxVisibleItems(int value) { FList->SetMaxVisibleItems(value); }
    int MinListWidth() const { return FList->MinWidth(); }
    void SetMinListWidth(int value) { FList->SetMinWidth(value); }
    bool ShowListImages() const { return FList->ShowImages(); }
    void SetShowListImages(bool value) { FList->SetShowImages(value); }
    TStrings* Strings() const { return FList->Strings(); }
    void SetStrings(const TStrings* value) { FList->SetStrings(value); }
    // The list's drawing and measuring events, which the item publishes as its own.
    TTBKLPaintEvent& OnClearItem() const { return FList->OnClearItem; }
    TTBKLPaintEvent& OnDrawItem() const { return FList->OnDrawItem; }
    TTBKLMeasureHeight& OnMeasureHeight() const { return FList->OnMeasureHeight; }
    TTBKLMeasureWidth& OnMeasureWidth() const { return FList->OnMeasureWidth; }

    TTBKCAdjustImageIndex OnAdjustImageIndex;
    TNotifyEvent OnItemClick;

    // The class of the drop-down list.
    virtual TTBKStringListClass GetStringListClass() const;

    // Every change of the item (its text, its image index) drops the cached image index.
    void Change(bool needResize) override;
    void DoBeginEdit(TTBItemViewer* viewer, TEdit* editControl) override;
    void DoChange(TEdit* edit, const std::string& text) override;
    void DoPopup(TTBCustomItem* sender, bool fromLink) override;
    int GetImageIndex() override;
    TWinControl* CreatePopup(TTBView* parentView, TTBItemViewer* parentViewer, bool positionAsSubmenu,
                             bool selectFirstItem, bool customizing, TPoint point,
                             TTBPopupAlignment alignment) override;
    void Loaded() override;

protected:
    TTBItemViewerClass GetEditViewerClass() const override;

private:
    class TUpdating;  // raises the updating flag for a scope

    // Makes the list one of the item's subitems, once.
    void AddListAsChild();
    void ListChangeHandler(TObject* sender);
    void StringsChangeHandler(TObject* sender);
    void ListClickHandler(TObject* sender);
    void AdjustImageIndexHandler(TTBKCustomList* sender, int index, int& imageIndex);

    TTBKStringList* FList = nullptr;
    bool FAutoComplete = true;
    std::string FLastEditChange;
    // The image index of the box, kept between paints: valid until the item, its list's index or its
    // list's strings change, or an entry is clicked.
    int FCachedImageIndex = -1;
    bool FCacheValid = false;
    bool FUpdating = false;
};

class TTBKComboBoxItemViewer : public TTBKDropDownItemViewer {
    MQ_CLASS(TTBKComboBoxItemViewer, TTBKDropDownItemViewer)
public:
    using TTBKDropDownItemViewer::TTBKDropDownItemViewer;
    // Up and Down step through the list while the box is edited.
    bool HandleEditMessage(TMessage& message) override;
};

// Lets form files name the combo box item (the unit's start-up step).
void TBKComboBoxRegisterClasses();
