/*
 * Adds a combo item: a drop-down whose subitem is one string list, kept in step with the edit text
 * both ways. Typing runs DoChange, which finds the first entry starting with the text, scrolls the
 * list to it, and completes the text in the control when it grew. Choosing in the list runs
 * ListChangeHandler, which sets the text and calls DoChange with no edit. FUpdating, raised
 * through TUpdating, keeps these paths from feeding each other, and the cached image index is
 * dropped on each change or list click.
 */
#include "tbk/TBKExtItemsCombo.h"

#include <algorithm>

#include "rtl/AnsiText.h"
#include "rtl/ClassDef.h"
#include "rtl/Text.h"
#include "toolbar/TBItemView.h"

MQ_DEFINE_CLASS(TTBKComboBoxItemViewer)

const TMetaClass& TTBKComboBoxItem::StaticClass() {
    // The combo publishes its list settings and the list's drawing and measuring events.
    // DropDownList, OnChange and SubMenuImages are base members listed again.
    static const TMetaClass info =
        TClassDef<TTBKComboBoxItem>("TTBKComboBoxItem")
            .Prop("AutoComplete", &TTBKComboBoxItem::AutoComplete, &TTBKComboBoxItem::SetAutoComplete, true)
            .Prop("DropDownList", &TTBKCustomDropDownItem::DropDownList, &TTBKCustomDropDownItem::SetDropDownList, false)
            .Prop("MaxListWidth", &TTBKComboBoxItem::MaxListWidth, &TTBKComboBoxItem::SetMaxListWidth, 0)
            .Prop("MaxVisibleItems", &TTBKComboBoxItem::MaxVisibleItems, &TTBKComboBoxItem::SetMaxVisibleItems, 8)
            .Prop("MinListWidth", &TTBKComboBoxItem::MinListWidth, &TTBKComboBoxItem::SetMinListWidth, 64)
            .Prop("ShowListImages", &TTBKComboBoxItem::ShowListImages, &TTBKComboBoxItem::SetShowListImages, false)
            .Nested("Strings", &TTBKComboBoxItem::Strings)
            .Prop("SubMenuImages", &TTBCustomItem::SubMenuImages, &TTBCustomItem::SetSubMenuImages)
            .template Event<void(TObject*, const std::string&)>("OnChange", &TTBKEditItem::OnChange)
            .template Event<void(TTBKComboBoxItem*, const std::string&, int, int&)>(
                "OnAdjustImageIndex", &TTBKComboBoxItem::OnAdjustImageIndex)
            .template Event<void(TTBKCustomList*, TCanvas*, const TRect&, int, int, bool&)>(
                "OnClearItem", &TTBKComboBoxItem::OnClearItem)
            .template Event<void(TTBKCustomList*, TCanvas*, const TRect&, int, int, bool&)>(
                "OnDrawItem", &TTBKComboBoxItem::OnDrawItem)
            .template Event<void(TObject*)>("OnItemClick", &TTBKComboBoxItem::OnItemClick)
            .template Event<void(TTBKCustomList*, TCanvas*, int&)>("OnMeasureHeight",
                                                                  &TTBKComboBoxItem::OnMeasureHeight)
            .template Event<void(TTBKCustomList*, TCanvas*, int, int&)>("OnMeasureWidth",
                                                                       &TTBKComboBoxItem::OnMeasureWidth)
            .template Event<void(TTBCustomItem*, bool)>("OnPopup", &TTBCustomItem::OnPopup);
    return info;
}

// Raises the updating flag for its lifetime and puts the old value back, also after an exception.
class TTBKComboBoxItem::TUpdating {
public:
    explicit TUpdating(TTBKComboBoxItem& item) : FItem(item), FOld(item.FUpdating) { item.FUpdating = true; }
    ~TUpdating() { FItem.FUpdating = FOld; }
    TUpdating(const TUpdating&) = delete;
    TUpdating& operator=(const TUpdating&) = delete;

private:
    TTBKComboBoxItem& FItem;
    bool FOld;
};

TTBKComboBoxItem::TTBKComboBoxItem(TComponent* owner) : TTBKCustomDropDownItem(owner) {
    // The string list is the only subitem, so subitems are not editable here.
    FItemStyle.Exclude(tbisSubitemsEditable);
}

void TTBKComboBoxItem::AfterConstruction() {
    TTBKCustomDropDownItem::AfterConstruction();
    // The list is made here, after construction has finished, from the class GetStringListClass
    // gives.
    FList = GetStringListClass().Create(this);
    FList->OnChange = TNotifyEvent(this, &TTBKComboBoxItem::ListChangeHandler);
    FList->OnClick = TNotifyEvent(this, &TTBKComboBoxItem::ListClickHandler);
    FList->OnAdjustImageIndex = TTBKLAdjustImageIndex(this, &TTBKComboBoxItem::AdjustImageIndexHandler);
    // An image handler may look the text up among the strings: a change of them can change the image.
    if (auto* strings = dynamic_cast<TStringList*>(FList->Strings()))
        strings->OnChange = TNotifyEvent(this, &TTBKComboBoxItem::StringsChangeHandler);
    // Matches the published MinListWidth default.
    FList->SetMinWidth(64);
}

TTBKStringListClass TTBKComboBoxItem::GetStringListClass() const { return TTBKStringListClass::Of<TTBKStringList>(); }

TTBItemViewerClass TTBKComboBoxItem::GetEditViewerClass() const {
    return TTBItemViewerClass::Of<TTBKComboBoxItemViewer>();
}

void TTBKComboBoxItem::AddListAsChild() {
    // At design time the list is not added. IndexOf keeps it from being added twice.
    if (ComponentState().Contains(csDesigning) || IndexOf(FList) >= 0) return;
    Add(FList);
}

void TTBKComboBoxItem::Loaded() {
    TTBKCustomDropDownItem::Loaded();
    const int index = Strings()->IndexOf(Text());
    if (index >= 0) {
        // Raised while the index is set, so any DoChange this leads to returns early and cannot
        // rewrite the loaded text.
        TUpdating updating(*this);
        FList->SetItemIndex(index);
    }
    AddListAsChild();
}

TWinControl* TTBKComboBoxItem::CreatePopup(TTBView* parentView, TTBItemViewer* parentViewer, bool positionAsSubmenu,
                                           bool selectFirstItem, bool customizing, TPoint point,
                                           TTBPopupAlignment alignment) {
    // A combo made in code was never loaded: its list joins its subitems when its popup is first made.
    AddListAsChild();
    return TTBKCustomDropDownItem::CreatePopup(parentView, parentViewer, positionAsSubmenu, selectFirstItem,
                                               customizing, point, alignment);
}

void TTBKComboBoxItem::Change(bool needResize) {
    // Any change drops the cached image index before the views are told.
    FCacheValid = false;
    TTBKCustomDropDownItem::Change(needResize);
}

void TTBKComboBoxItem::DoBeginEdit(TTBItemViewer* viewer, TEdit* editControl) {
    TTBKCustomDropDownItem::DoBeginEdit(viewer, editControl);
    // The text at the start of editing is the baseline DoChange uses to tell typing from deleting.
    FLastEditChange = editControl->Text();
}

void TTBKComboBoxItem::DoChange(TEdit* edit, const std::string& text) {
    TTBKCustomDropDownItem::DoChange(edit, text);
    FCacheValid = false;
    // Putting the completed text into the control comes back here: the flag absorbs that change.
    if (FUpdating || ComponentState().Contains(csLoading)) return;
    TUpdating updating(*this);
    int found = -1;
    // The first entry that starts with the text, ignoring case, wins. An empty text matches no
    // entry and clears the index.
    if (!text.empty()) {
        for (int i = 0; i < Strings()->Count(); ++i)
            if (AnsiStartsText(text, Strings()->Get(i))) {
                found = i;
                break;
            }
    }
    if (found < 0) {
        FList->SetItemIndex(-1);
    } else {
        const std::string entry = Strings()->Get(found);
        FList->MakeVisible(found);
        std::string completed = text;
        // Only a text that grew by typing completes: deleting a character must not bring it back.
        const size_t typedUnits = Utf8ToWide(text).size();
        if (FAutoComplete && edit && typedUnits > Utf8ToWide(FLastEditChange).size() &&
            AnsiStartsText(FLastEditChange, text)) {
            edit->SetText(entry);
            // The control counts UTF-16 units, not UTF-8 bytes.
            const int entryUnits = static_cast<int>(Utf8ToWide(entry).size());
            edit->SetSelStart(static_cast<int>(typedUnits));
            edit->SetSelLength(entryUnits - static_cast<int>(typedUnits));
            completed = entry;
        }
        // The index is kept only when the final text equals the entry, ignoring case. A partial
        // match scrolls to the entry but leaves nothing selected.
        FList->SetItemIndex(AnsiSameText(completed, entry) ? found : -1);
    }
    // Recorded even when nothing was completed, so the next change compares with this text.
    FLastEditChange = text;
}

void TTBKComboBoxItem::ListChangeHandler(TObject*) {
    const int index = FList->ItemIndex();
    // An index outside the strings, such as -1, falls back to the current text, which then counts
    // as unchanged.
    const std::string entry = index >= 0 && index < Strings()->Count() ? Strings()->Get(index) : Text();
    if (entry == Text()) {
        // No new text, but the image follows the index: drawn again from the image that now applies.
        Change(false);
        return;
    }
    // DoChange gets no edit and runs under the raised flag. It fires OnChange and drops the cache,
    // then returns before matching.
    TUpdating updating(*this);
    SetText(entry);
    DoChange(nullptr, entry);
}

void TTBKComboBoxItem::StringsChangeHandler(TObject*) { Change(false); }

void TTBKComboBoxItem::ListClickHandler(TObject*) {
    FCacheValid = false;
    if (OnItemClick) OnItemClick(this);
}

void TTBKComboBoxItem::AdjustImageIndexHandler(TTBKCustomList*, int index, int& imageIndex) {
    if (OnAdjustImageIndex) OnAdjustImageIndex(this, Strings()->Get(index), index, imageIndex);
}

void TTBKComboBoxItem::DoPopup(TTBCustomItem* sender, bool fromLink) {
    TTBKCustomDropDownItem::DoPopup(sender, fromLink);
    // Each popup selects the entry equal to the text, or -1 when none is equal.
    FList->SetItemIndex(Strings()->IndexOf(Text()));
}

int TTBKComboBoxItem::GetImageIndex() {
    // Computed only after the cache was dropped. It starts from ImageIndex, is replaced by the
    // selected list index if there is one, and is then passed to OnAdjustImageIndex with index -1.
    if (!FCacheValid) {
        int imageIndex = ImageIndex();
        if (ItemIndex() >= 0) imageIndex = ItemIndex();
        if (OnAdjustImageIndex) OnAdjustImageIndex(this, Text(), -1, imageIndex);
        FCachedImageIndex = imageIndex;
        FCacheValid = true;
    }
    return FCachedImageIndex;
}

// ---- the viewer ----

bool TTBKComboBoxItemViewer::HandleEditMessage(TMessage& message) {
    if (message.Msg == WM_KEYDOWN && (message.WParam == VK_UP || message.WParam == VK_DOWN)) {
        auto* combo = static_cast<TTBKComboBoxItem*>(Item());
        // Kept on the entries: the list itself takes any index.
        const int last = combo->Strings()->Count() - 1;
        const int step = message.WParam == VK_UP ? -1 : 1;
        combo->SetItemIndex(std::clamp(combo->ItemIndex() + step, std::min(0, last), last));
        // The control shows the new text fully selected. The key itself never reaches the control.
        if (TEdit* edit = EditControl()) {
            edit->SetText(combo->Text());
            edit->SelectAll();
        }
        message.Result = 0;
        return true;
    }
    return TTBKDropDownItemViewer::HandleEditMessage(message);
}

void TBKComboBoxRegisterClasses() { RegisterComponentClass(TTBKComboBoxItem::StaticClass()); }
