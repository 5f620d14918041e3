// The themed edit and drop-down items and their viewers.
#include "tbk/TBKExtItems.h"

#include <algorithm>

#include "forms/ImgList.h"
#include "rtl/Text.h"
#include "tbk/TBKCanvas.h"
#include "tbk/TBKExtColorItem.h"
#include "tbk/TBKExtLabelItem.h"
#include "tbk/TBKExtMRU.h"
#include "tbk/TBKPopup.h"
#include "tbk/TBKUtils.h"
#include "toolbar/TBItemToolbarFont.h"
#include "toolbar/TBItemView.h"
#include "toolbar/Tbcommon.h"

MQ_DEFINE_CLASS(TTBKEditItemViewer)
MQ_DEFINE_CLASS(TTBKDropDownItemViewer)

namespace {

// Accessible role of the drop-down viewers (ROLE_SYSTEM_COMBOBOX).
constexpr int kRoleComboBox = 46;

int Metric(int index) { return CurrentTheme->GetIntegerMetrics(index); }
bool Flag(int index) { return CurrentTheme->GetBooleanMetrics(index); }

// The text as painted: one password character for each character (not byte) of the UTF-8 text.
std::string MaskedText(const std::string& text, const std::string& passwordChar) {
    if (passwordChar.empty()) return text;
    // An empty password character leaves the text as it is. Otherwise each byte that is not a
    // UTF-8 continuation byte (10xxxxxx) starts a character and adds one mask. For example, "é1"
    // is three bytes, two of them lead bytes, so it paints two masks.
    std::string out;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) out += passwordChar;
    return out;
}

// Maps the item's alignment to a DrawText flag. Any value other than right or centre paints
// left-aligned.
UINT AlignmentFlag(TAlignment alignment) {
    switch (alignment) {
        case taRightJustify: return DT_RIGHT;
        case taCenter: return DT_CENTER;
        default: return DT_LEFT;
    }
}

}  // namespace

// ---- the edit control ----

const TMetaClass& TTBKEdit::StaticClass() {
    static const TMetaClass info = TClassDef<TTBKEdit>("TTBKEdit");
    return info;
}

void TTBKEdit::SetAlignment(TAlignment value) {
    // An unchanged value returns at once, so the window is not rebuilt for nothing.
    if (value == FAlignment) return;
    FAlignment = value;
    // Only a window that already exists is rebuilt. One made later picks the alignment up in
    // CreateParams.
    if (HandleAllocated()) RecreateWnd();
}

void TTBKEdit::CreateParams(TCreateParams& params) {
    TEdit::CreateParams(params);
    // The inherited style may already carry an alignment bit, so all three are cleared first and
    // exactly one is then set. Without this, a right alignment could sit beside a left one.
    params.Style &= ~static_cast<DWORD>(ES_LEFT | ES_RIGHT | ES_CENTER);
    params.Style |= FAlignment == taRightJustify ? ES_RIGHT : FAlignment == taCenter ? ES_CENTER : ES_LEFT;
}

// ---- the edit item ----

const TMetaClass& TTBKEditItem::StaticClass() {
    // Publishes the item's properties and events to form files. ExtendedAccept, Images and
    // OnSelect belong to base classes and are listed here through their base members.
    static const TMetaClass info = TClassDef<TTBKEditItem>("TTBKEditItem")
        .Prop("Alignment", &Self::Alignment, &Self::SetAlignment, taLeftJustify)
        .Prop("ExtendedAccept", &TTBEditItem::ExtendedAccept, &TTBEditItem::SetExtendedAccept, false)
        .Nested("FontSettings", &Self::FontSettings)
        .Prop("Images", &TTBCustomItem::Images, &TTBCustomItem::SetImages)
        .Prop("PasswordChar", &Self::PasswordChar, &Self::SetPasswordChar, std::string())
        .Prop("ReadOnly", &Self::ReadOnly, &Self::SetReadOnly, false)
        .Prop("ShowImage", &Self::ShowImage, &Self::SetShowImage, false)
        .Event("OnChange", &Self::OnChange)
        .template Event<void(TTBCustomItem*, TTBItemViewer*, bool)>("OnSelect", &TTBCustomItem::OnSelect);
    return info;
}

// The item owns its font settings. Any change to them reaches FontSettingsChanged, which reports a
// change with a resize request, like the setters below.
TTBKEditItem::TTBKEditItem(TComponent* owner) : TTBEditItem(owner), FFontSettings(MakeOwned<TFontSettings>()) {
    FFontSettings->OnChange = TNotifyEvent(this, &TTBKEditItem::FontSettingsChanged);
}

void TTBKEditItem::FontSettingsChanged(TObject*) { Change(true); }

void TTBKEditItem::SetAlignment(TAlignment value) {
    // An unchanged alignment or password character returns early, so the views are not asked to
    // resize.
    if (value == FAlignment) return;
    FAlignment = value;
    Change(true);
}

void TTBKEditItem::SetPasswordChar(const std::string& value) {
    if (value == FPasswordChar) return;
    FPasswordChar = value;
    Change(true);
}

void TTBKEditItem::SetShowImage(bool value) {
    // Unlike the other setters, this one reports a change even when the value is the same.
    FShowImage = value;
    Change(true);
}

void TTBKEditItem::DoChange(TEdit*, const std::string& text) {
    // Only fires OnChange here. The combo item extends it to match and complete the text.
    if (OnChange) OnChange(this, text);
}

void TTBKEditItem::DoBeginEdit(TTBItemViewer* viewer, TEdit* editControl) {
    // Only a TTBKEdit can take an alignment; another control class keeps its own. The item's
    // settings go onto the control before the base edit step runs. Afterwards only a themed viewer
    // takes over the control's messages and changes.
    if (auto* edit = dynamic_cast<TTBKEdit*>(editControl)) edit->SetAlignment(FAlignment);
    editControl->SetPasswordChar(FPasswordChar);
    editControl->SelectAll();
    editControl->SetReadOnly(FReadOnly);
    FFontSettings->Apply(editControl->Font());
    TTBEditItem::DoBeginEdit(viewer, editControl);
    if (auto* themed = dynamic_cast<TTBKEditItemViewer*>(viewer)) themed->SubclassEdit(editControl);
}

TTBItemViewerClass TTBKEditItem::GetEditViewerClass() const { return TTBItemViewerClass::Of<TTBKEditItemViewer>(); }

// A non-vertical view, or any view when tboUseEditWhenVertical is set, shows the box. A vertical
// view without that option shows the item as a plain themed item.
TTBItemViewerClass TTBKEditItem::GetItemViewerClass(TTBView* view) const {
    if (EditOptions().Contains(tboUseEditWhenVertical) || view->Orientation() != tbvoVertical)
        return GetEditViewerClass();
    return TTBItemViewerClass::Of<TTBKItemViewer>();
}

TTBPopupWindowClass TTBKEditItem::GetPopupWindowClass() const {
    return TTBPopupWindowClass::Of<TTBKPopupWindow>();
}

void TTBKEditItem::GetPopupPosition(TTBView* parentView, TWinControl* popupWindow, TTBPopupPositionRec& rec) {
    TTBEditItem::GetPopupPosition(parentView, popupWindow, rec);
    // The shadow is shown only when the popup is a TTBKPopupWindow that asks for one. Any other
    // window class gets none.
    auto* popup = dynamic_cast<TTBKPopupWindow*>(popupWindow);
    rec.ShowShadow = popup && popup->GetShowShadow();
}

bool TTBKEditItem::StartEditing(TTBView* view) {
    // When the item is not shown by a themed edit viewer in this view, no editing starts and only
    // the capture is released.
    auto* viewer = dynamic_cast<TTBKEditItemViewer*>(view->Find(this));
    const std::string before = Text();
    if (viewer) {
        // The item shows as checked while it is edited. The catch block releases the capture and
        // clears the check before passing the exception on, just as the normal path does
        // afterwards.
        SetChecked(true);
        try {
            view->SetCapture();
            // What Enter on the selected viewer does: the viewer executes, which edits in place.
            view->Select(viewer, false);
            viewer->Execute(false);
        } catch (...) {
            view->CancelCapture();
            SetChecked(false);
            throw;
        }
    }
    view->CancelCapture();
    SetChecked(false);
    // Compares the text from before and after, so an edit that ends with the same text returns
    // false.
    return Text() != before;
}

// ---- the edit viewer ----

TTBKEditItem* TTBKEditItemViewer::KEditItem() const { return static_cast<TTBKEditItem*>(Item()); }

TTBEditControlClass TTBKEditItemViewer::GetEditControlClass() { return TTBEditControlClass::Of<TTBKEdit>(); }

bool TTBKEditItemViewer::ShowImage() { return KEditItem()->ShowImage(); }

int TTBKEditItemViewer::GetIndentBefore() {
    // The box is indented by the image width plus 2, but only when the item shows its image and
    // has a list. For example, a 16-pixel list gives 18, and no list gives 0.
    TCustomImageList* list = GetImageList();
    return ShowImage() && list ? list->Width() + 2 : 0;
}

// A plain edit has nothing after its text. The drop-down viewer returns its button width here
// instead.
int TTBKEditItemViewer::GetIndentAfter() { return 0; }

// The base viewer claims no messages, so every message goes on to the control's old window
// procedure.
bool TTBKEditItemViewer::HandleEditMessage(TMessage&) { return false; }

void TTBKEditItemViewer::HandleEditChange(TEdit* edit, const std::string& text) { KEditItem()->DoChange(edit, text); }

void TTBKEditItemViewer::GetItemInfo(TTBKItemInfo& itemInfo, bool isSelected, bool isPushed, bool) {
    const bool toolbarStyle = IsToolbarStyle();
    // The record is reset on each call, so fields not set below keep their default values.
    itemInfo = TTBKItemInfo{};
    itemInfo.ViewType = GetViewType(View());
    itemInfo.ItemOptions = (toolbarStyle ? IO_TOOLBARSTYLE : 0) |
                           (Item()->ComponentState().Contains(csDesigning) ? IO_DESIGNING : 0);
    // While the view is being customized, a disabled item is still drawn enabled.
    itemInfo.Enabled = Item()->Enabled() || View()->Customizing();
    itemInfo.Pushed = isPushed;
    itemInfo.Checked = Item()->Checked();
    itemInfo.HoverKind = ViewerHoverKind(this, isSelected, itemInfo.Enabled);
    // PopupMargin is set only in popups; in toolbar style it keeps its reset value.
    if (!toolbarStyle) itemInfo.PopupMargin = GetPopupMargin(this);
}

void TTBKEditItemViewer::GetEditInfo(TTBKEditInfo& editInfo, const TTBKItemInfo&) {
    // The button widths are the indents, so the theme frames the image part on the left and any
    // drop-down button on the right.
    editInfo = TTBKEditInfo{};
    editInfo.LeftBtnWidth = GetIndentBefore();
    editInfo.RightBtnWidth = GetIndentAfter();
}

int TTBKEditItemViewer::CaptionWidth(TCanvas* canvas) {
    const std::string& caption = KEditItem()->EditCaption();
    if (caption.empty()) return 0;
    // Measures in the view font with the item's settings on top. This is the same font Paint uses
    // for the caption, so the measured and painted widths agree.
    canvas->Font()->Assign(View()->GetFont());
    KEditItem()->FontSettings()->Apply(canvas->Font());
    return GetTextWidth(canvas->HandleWithFont(), caption, true);
}

void TTBKEditItemViewer::CalcSize(TCanvas* canvas, int& width, int& height) {
    canvas->Font()->Assign(View()->GetFont());
    KEditItem()->FontSettings()->Apply(canvas->Font());
    const int textHeight = GetTextHeight(canvas->HandleWithFont());
    // The width starts from the item's EditWidth. Popups add theme metrics for the margin and,
    // when there is a caption, the caption width and its gaps.
    width = KEditItem()->EditWidth();
    height = textHeight + 1;
    const bool toolbarStyle = IsToolbarStyle();
    if (!toolbarStyle) {
        width += Flag(3) ? Metric(32) + GetPopupMargin(this) : Metric(33);
        if (!KEditItem()->EditCaption().empty()) width += CaptionWidth(canvas) + Metric(64) + Metric(34);
        // Popups grow the height by a quarter, rounded up. For example, a 13-pixel font gives 14,
        // plus (14+3)/4 = 4, so 18.
        height += (height + 3) / 4;
    } else {
        height += 2 * Metric(60);
    }
    // The theme's minimum height applies in both styles.
    height = std::max(height, 2 * Metric(62) + textHeight + 1 + 2 * Metric(60));
    // With Flag(4) the height is rounded up to even, so 19 becomes 20. Otherwise it is made odd,
    // so 18 becomes 19.
    if (Flag(4)) height += height & 1;
    else height |= 1;
}

void TTBKEditItemViewer::GetEditRect(TRect& rect) {
    rect = BoundsRect;
    // The caption is painted, and takes room before the box, only in popups (see Paint); a toolbar shows the
    // box alone over the whole item. It is measured in the font it is painted in (the view's font with the
    // item's font settings), so that the box opens where it was painted, also beside a bold or large caption.
    if (!IsToolbarStyle()) {
        const std::string& caption = KEditItem()->EditCaption();
        // These offsets repeat the ones Paint uses with the same metrics, so the control opens
        // over the painted frame. Changing one side means changing the other.
        if (Flag(3)) rect.Left += Metric(33) + GetPopupMargin(this);
        else if (!caption.empty()) rect.Left += Metric(33) + Metric(64);
        // GetEditRect has no canvas of its own, so the stock bitmap's canvas is used for
        // measuring.
        if (!caption.empty()) rect.Left += CaptionWidth(StockCompatibleBitmap->Canvas()) + Metric(34);
    }
    // The control is inset 3 pixels less on each side than the text area Paint computes from the
    // same metrics.
    const int dx = Metric(60) + Metric(61) - 3, dy = Metric(60) + Metric(62) - 3;
    rect = TRect{rect.Left + dx, rect.Top + dy, rect.Right - dx, rect.Bottom - dy};
    rect.Left += GetIndentBefore();
    rect.Right -= GetIndentAfter();
}

void TTBKEditItemViewer::Paint(TCanvas* canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
                               bool useDisabledShadow) {
    TTBKEditItem* item = KEditItem();
    TTBKItemInfo itemInfo;
    GetItemInfo(itemInfo, isSelected, isPushed, useDisabledShadow);
    TTBKEditInfo editInfo;
    GetEditInfo(editInfo, itemInfo);
    TRect r = clientAreaRect;

    if (!IsToolbarStyle()) {
        // The caption part, then the box where it ends.
        const std::string& caption = item->EditCaption();
        const int captionWidth = CaptionWidth(canvas);
        // With Flag(3), the caption part starts after the popup margin and gets a menu-item frame.
        // partRight is where the box begins, and it equals partLeft when there is no caption.
        const int partLeft = r.Left + Metric(33) + (Flag(3) ? itemInfo.PopupMargin : 0);
        const int partRight = partLeft + (caption.empty() ? 0 : captionWidth + Metric(34));
        if (Flag(3)) CurrentTheme->PaintMenuItemFrame(canvas, TRect{r.Left, r.Top, partRight, r.Bottom}, itemInfo);
        if (!caption.empty()) {
            canvas->Font()->SetColor(CurrentTheme->GetItemTextColor(itemInfo));
            const int textLeft = Flag(3) ? r.Left + Metric(33) + itemInfo.PopupMargin + Metric(31) + 1 : partLeft;
            CurrentTheme->PaintCaption(canvas, TRect{textLeft, r.Top, textLeft + captionWidth, r.Bottom}, itemInfo,
                                       caption, DT_SINGLELINE | DT_VCENTER, false);
        }
        if (Flag(3)) {
            // With Flag(3), the box starts where the caption part ends and stops Metric(31) short
            // of the right edge. Otherwise a caption leaves a Metric(64) gap, and without a
            // caption the box takes the whole width.
            r.Left = partRight;
            r.Right -= Metric(31);
        } else if (!caption.empty()) {
            r.Left = partRight + Metric(64);
        }
    }

    // The frame fills the remaining rect. The text area is then inset by the frame and padding
    // metrics.
    CurrentTheme->PaintEditFrame(canvas, r, itemInfo, editInfo);
    const int dx = Metric(60) + Metric(61), dy = Metric(60) + Metric(62);
    r = TRect{r.Left + dx, r.Top + dy, r.Right - dx, r.Bottom - dy};

    TCustomImageList* list = GetImageList();
    if (ShowImage() && list) {
        const int index = item->GetImageIndex();
        // Centres the image vertically. For example, top 0, bottom 20 and image 16 gives
        // (0+20-16+1)/2 = 2.
        const int top = (r.Top + r.Bottom - list->Height() + 1) / 2;
        // A disabled item draws its image in the theme's disabled style instead of through the
        // list.
        if (itemInfo.Enabled) list->Draw(canvas, r.Left, top, index, true);
        else DrawTBKImage(canvas, TRect{r.Left, top, r.Left + list->Width(), top + list->Height()}, list, index,
                          ISF_DISABLED);
    }
    r.Left += GetIndentBefore();
    // One further pixel is kept off the right edge of the text area.
    r.Right -= GetIndentAfter() + 1;

    // The painted text is the masked text. An empty text paints nothing beyond the frame and
    // image.
    const std::string text = MaskedText(item->Text(), item->PasswordChar());
    if (text.empty()) return;
    // Paints in the toolbar font, not the view font used for measuring, with the item's font
    // settings applied on top.
    canvas->Font()->Assign(ToolbarFont());
    canvas->Font()->SetColor(itemInfo.Enabled ? clWindowText : clGrayText);
    item->FontSettings()->Apply(canvas->Font());
    HDC dc = canvas->HandleWithFont();
    // Transparent mode leaves the frame's background behind the text. The old mode is put back at
    // the end.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, ColorToRGB(itemInfo.Enabled ? clWindow : clBtnFace));
    RECT box{r.Left, r.Top, r.Right, r.Bottom};
    // DrawTextW takes UTF-16 text; DT_NOPREFIX keeps an ampersand literal.
    const std::wstring wide = Utf8ToWide(text);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &box,
              DT_SINGLELINE | DT_NOPREFIX | AlignmentFlag(item->Alignment()));
    SetBkMode(dc, oldMode);
}

// DoBeginEdit calls this after the base edit step. The old window procedure is kept for every
// message HandleEditMessage does not claim.
void TTBKEditItemViewer::SubclassEdit(TEdit* edit) {
    edit->OnChange = TNotifyEvent(this, &TTBKEditItemViewer::EditChanged);
    FOldWndProc = edit->WindowProc;
    edit->WindowProc = TWndMethod(this, &TTBKEditItemViewer::NewEditWndProc);
}

void TTBKEditItemViewer::NewEditWndProc(TMessage& message) {
    // A message that HandleEditMessage claims never reaches the control.
    if (!HandleEditMessage(message)) FOldWndProc(message);
}

void TTBKEditItemViewer::EditChanged(TObject* sender) {
    auto* edit = static_cast<TEdit*>(sender);
    // Passes the control's current text on, so each change reaches the item's DoChange with the
    // edit given.
    HandleEditChange(edit, edit->Text());
}

// ---- the drop-down item ----

const TMetaClass& TTBKCustomDropDownItem::StaticClass() {
    static const TMetaClass info = TClassDef<TTBKCustomDropDownItem>("TTBKCustomDropDownItem");
    return info;
}

const TMetaClass& TTBKDropDownItem::StaticClass() {
    static const TMetaClass info = TClassDef<TTBKDropDownItem>("TTBKDropDownItem")
        .Prop("AlwaysSelectFirst", &TTBKCustomDropDownItem::AlwaysSelectFirst,
              &TTBKCustomDropDownItem::SetAlwaysSelectFirst, true)
        .Prop("DropDownList", &TTBKCustomDropDownItem::DropDownList, &TTBKCustomDropDownItem::SetDropDownList,
              false)
        .Prop("LinkSubitems", &TTBCustomItem::LinkSubitems, &TTBCustomItem::SetLinkSubitems)
        .Prop("SubMenuImages", &TTBCustomItem::SubMenuImages, &TTBCustomItem::SetSubMenuImages);
    return info;
}

TTBKCustomDropDownItem::TTBKCustomDropDownItem(TComponent* owner) : TTBKEditItem(owner) {
    // A drop-down is a submenu and a combo with editable subitems. Removing tbisDontSelectFirst
    // lets its popup select the first subitem.
    FItemStyle = FItemStyle + TTBItemStyle{tbisSubmenu, tbisCombo, tbisSubitemsEditable} -
                 TTBItemStyle{tbisDontSelectFirst};
}

TWinControl* TTBKCustomDropDownItem::CreatePopup(TTBView* parentView, TTBItemViewer* parentViewer,
                                                 bool positionAsSubmenu, bool selectFirstItem, bool customizing,
                                                 TPoint point, TTBPopupAlignment alignment) {
    // With AlwaysSelectFirst, every popup selects the first subitem, whatever the caller asked.
    return TTBKEditItem::CreatePopup(parentView, parentViewer, positionAsSubmenu,
                                     FAlwaysSelectFirst ? true : selectFirstItem, customizing, point, alignment);
}

TTBItemViewerClass TTBKCustomDropDownItem::GetEditViewerClass() const {
    return TTBItemViewerClass::Of<TTBKDropDownItemViewer>();
}

// ---- the drop-down viewer ----

TTBKCustomDropDownItem* TTBKDropDownItemViewer::DropDownItem() const {
    return static_cast<TTBKCustomDropDownItem*>(Item());
}

int TTBKDropDownItemViewer::GetAccRole() { return kRoleComboBox; }

void TTBKDropDownItemViewer::GetCursor(TPoint pt, HCURSOR& cursor) {
    // A drop-down list leaves the cursor as it was passed in, with no text cursor.
    if (!DropDownItem()->DropDownList()) TTBKEditItemViewer::GetCursor(pt, cursor);
}

void TTBKDropDownItemViewer::GetEditInfo(TTBKEditInfo& editInfo, const TTBKItemInfo& itemInfo) {
    TTBKEditItemViewer::GetEditInfo(editInfo, itemInfo);
    editInfo.RightBtnInfo.ButtonType = 1;
    // The state bits are 1 for disabled, 2 for hovered and 4 for pushed. For example, an enabled,
    // hovered and pushed button is 6.
    editInfo.RightBtnInfo.ButtonState = (itemInfo.Enabled ? 0 : 1) | (itemInfo.HoverKind == hkMouseHover ? 2 : 0) |
                                        (itemInfo.Pushed ? 4 : 0);
}

int TTBKDropDownItemViewer::GetIndentAfter() {
    // The button width is a theme metric in toolbars and the system menu-check width in popups.
    return IsToolbarStyle() ? Metric(65) : GetSystemMetrics(SM_CXMENUCHECK);
}

bool TTBKDropDownItemViewer::IsPtInButtonPart(int x, int y) {
    // A drop-down list has no such part. Otherwise only x counts: a 100-wide item with a 16-pixel
    // button gives true for x below 84.
    if (DropDownItem()->DropDownList()) return false;
    (void)y;
    return x < BoundsRect.Width() - GetIndentAfter();
}

void TTBKDropDownItemViewer::KeyDown(WORD& key, TShiftState shift) {
    // A drop-down list ignores the keys the edit viewer would act on.
    if (!DropDownItem()->DropDownList()) TTBKEditItemViewer::KeyDown(key, shift);
}

bool TTBKDropDownItemViewer::HandleEditMessage(TMessage& message) {
    // F4 in the control opens the subitem popup and is consumed. Any other message goes to the
    // base viewer.
    if (message.Msg == WM_KEYDOWN && message.WParam == VK_F4) {
        View()->OpenChildPopup(false);
        message.Result = 0;
        return true;
    }
    return TTBKEditItemViewer::HandleEditMessage(message);
}

void TBKExtItemsRegisterClasses() {
    // Each listed metaclass, including the label, colour and MRU classes from other headers, is
    // registered by its metaclass.
    for (const TMetaClass* cls : {&TTBKEditItem::StaticClass(), &TTBKDropDownItem::StaticClass(),
                                  &TTBKLabelItem::StaticClass(), &TTBKColorItem::StaticClass(),
                                  &TTBKMRUList::StaticClass(), &TTBKMRUListItem::StaticClass()})
        RegisterComponentClass(*cls);
}
