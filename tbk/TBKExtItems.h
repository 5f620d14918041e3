#pragma once
// Themed item kinds that hold more than a caption: the edit item (a one-line box edited in place), the
// drop-down item (an edit box with a button that opens its subitems), a static label, a colour swatch item
// and the themed most-recently-used list. Each paints through the current theme.

#include <string>

#include "forms/StdCtrls.h"
#include "rtl/ClassDef.h"
#include "rtl/Event.h"
#include "tbk/TBK.h"
#include "tbk/TBKItemViewer.h"
#include "tbk/TBKItems.h"
#include "toolbar/TBExtItems.h"

// The item and the text its edit control now holds.
using TTBKEditChange = TEvent<void(TObject* Sender, const std::string& Text)>;

// The edit control of themed edit viewers: a plain edit with a text alignment of its own.
class TTBKEdit : public TEdit {
    MQ_CLASS(TTBKEdit, TEdit)
public:
    using TEdit::TEdit;
    TAlignment Alignment() const { return FAlignment; }
    // A new alignment takes a new window (the style cannot change on a live edit).
    void SetAlignment(TAlignment value);

protected:
    void CreateParams(TCreateParams& params) override;

private:
    TAlignment FAlignment = taLeftJustify;
};

class TTBKEditItem : public TTBEditItem {
    MQ_CLASS(TTBKEditItem, TTBEditItem)
public:
    explicit TTBKEditItem(TComponent* owner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TFontSettings* FontSettings() const { return FFontSettings.get(); }
    void SetFontSettings(const TFontSettings* value) { FFontSettings->Assign(value); }
    // One character (UTF-8) shown for each character of the text; empty shows the text.
    const std::string& PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(const std::string& value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    bool ShowImage() const { return FShowImage; }
    void SetShowImage(bool value);

    TTBKEditChange OnChange;

    // The edit control's text changed while editing (`edit` is nil when the change came from elsewhere).
    virtual void DoChange(TEdit* edit, const std::string& text);
    // The image the box shows.
    virtual int GetImageIndex() { return ImageIndex(); }
    // Edits the item in place in `view` as if the person had pressed Enter on it; true when the text changed.
    bool StartEditing(TTBView* view);

    void DoBeginEdit(TTBItemViewer* viewer, TEdit* editControl) override;
    TTBItemViewerClass GetItemViewerClass(TTBView* view) const override;
    TTBPopupWindowClass GetPopupWindowClass() const override;
    void GetPopupPosition(TTBView* parentView, TWinControl* popupWindow, TTBPopupPositionRec& positionRec) override;

protected:
    // The themed edit viewer of this kind, used wherever the view shows a box.
    virtual TTBItemViewerClass GetEditViewerClass() const;

private:
    void FontSettingsChanged(TObject* sender);

    TAlignment FAlignment = taLeftJustify;
    TOwned<TFontSettings> FFontSettings;
    std::string FPasswordChar;
    bool FReadOnly = false;
    bool FShowImage = false;
};

class TTBKEditItemViewer : public TTBEditItemViewer {
    MQ_CLASS(TTBKEditItemViewer, TTBEditItemViewer)
public:
    using TTBEditItemViewer::TTBEditItemViewer;

    void CalcSize(TCanvas* canvas, int& width, int& height) override;
    void GetEditRect(TRect& rect) override;
    TTBEditControlClass GetEditControlClass() override;
    void Paint(TCanvas* canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
               bool useDisabledShadow) override;

    virtual void GetEditInfo(TTBKEditInfo& editInfo, const TTBKItemInfo& itemInfo);
    virtual void GetItemInfo(TTBKItemInfo& itemInfo, bool isSelected, bool isPushed, bool useDisabledShadow);
    virtual int GetIndentBefore();
    virtual int GetIndentAfter();
    // A message for the edit control while editing; true when handled here (the control then never sees it).
    virtual bool HandleEditMessage(TMessage& message);
    virtual void HandleEditChange(TEdit* edit, const std::string& text);
    virtual bool ShowImage();

    // Takes over the edit control's window procedure (DoBeginEdit calls it).
    void SubclassEdit(TEdit* edit);

protected:
    TTBKEditItem* KEditItem() const;

private:
    void NewEditWndProc(TMessage& message);
    void EditChanged(TObject* sender);
    // The caption's width with the view font and the item's font settings (0 without a caption).
    int CaptionWidth(TCanvas* canvas);

    TWndMethod FOldWndProc;
};

// An edit box with a drop-down button that opens the item's subitems.
class TTBKCustomDropDownItem : public TTBKEditItem {
    MQ_CLASS(TTBKCustomDropDownItem, TTBKEditItem)
public:
    explicit TTBKCustomDropDownItem(TComponent* owner);

    bool AlwaysSelectFirst() const { return FAlwaysSelectFirst; }
    void SetAlwaysSelectFirst(bool value) { FAlwaysSelectFirst = value; }
    // The whole item opens the list; nothing can be typed.
    bool DropDownList() const { return FDropDownList; }
    void SetDropDownList(bool value) { FDropDownList = value; }

    TWinControl* CreatePopup(TTBView* parentView, TTBItemViewer* parentViewer, bool positionAsSubmenu,
                             bool selectFirstItem, bool customizing, TPoint point,
                             TTBPopupAlignment alignment) override;

protected:
    TTBItemViewerClass GetEditViewerClass() const override;

private:
    bool FAlwaysSelectFirst = true;
    bool FDropDownList = false;
};

class TTBKDropDownItem : public TTBKCustomDropDownItem {
    MQ_CLASS(TTBKDropDownItem, TTBKCustomDropDownItem)
public:
    using TTBKCustomDropDownItem::TTBKCustomDropDownItem;
};

class TTBKDropDownItemViewer : public TTBKEditItemViewer {
    MQ_CLASS(TTBKDropDownItemViewer, TTBKEditItemViewer)
public:
    using TTBKEditItemViewer::TTBKEditItemViewer;

    int GetAccRole() override;
    void GetCursor(TPoint pt, HCURSOR& cursor) override;
    void GetEditInfo(TTBKEditInfo& editInfo, const TTBKItemInfo& itemInfo) override;
    int GetIndentAfter() override;
    bool HandleEditMessage(TMessage& message) override;
    bool IsPtInButtonPart(int x, int y) override;
    void KeyDown(WORD& key, TShiftState shift) override;

protected:
    TTBKCustomDropDownItem* DropDownItem() const;
};

// Lets form files name the extended themed items (the unit's start-up step).
void TBKExtItemsRegisterClasses();
