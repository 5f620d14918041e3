/*
 * Implements the standard controls. Each class registers its published properties and their
 * defaults for form files, and keeps its settings in fields while no window exists. It passes them
 * to the system window at creation: CreateParams sets style bits, and CreateWnd sends the values
 * that style bits cannot hold. Setters forward changes to the window when HandleAllocated, or call
 * RecreateWnd when only a style can express the setting. Notifications come back as CN_BASE +
 * WM_COMMAND through Dispatch, which turns them into Change, Click, Toggle or the events.
 */
#include "forms/StdCtrls.h"

#include <commctrl.h>

#include "forms/Forms.h"
#include "rtl/SysUtils.h"
#include "rtl/Text.h"

namespace {

// A press on a button first takes the focus. When the form refuses that focus change (the exit handler of
// the control being left raised, or sent the focus elsewhere), the press is undone: the button must
// neither stay drawn down nor act on the release, for the person never got there.
void PressButton(TWinControl& button, TMessage& message) {
    // The press is handled normally first; only after that has the focus change either happened or
    // been refused.
    button.TWinControl::Dispatch(message);
    const HWND handle = button.Handle();
    // The focus arrived, so the press stands and the release acts as usual.
    if (GetFocus() == handle) return;
    // Dropping the capture keeps the coming button-up away from the button.
    if (GetCapture() == handle) ReleaseCapture();
    // BM_SETSTATE with FALSE draws the button back up.
    SendMessageW(handle, BM_SETSTATE, FALSE, 0);
}

}  // namespace

// ======================================================================================== TLabel

const TMetaClass& TLabel::StaticClass() {
    // Built once as a function-local static. The last argument of each Prop is its default and
    // matches the field initialiser in the header; FocusControl has none.
    static const TMetaClass info = TClassDef<TLabel>("TLabel")
        .Prop("Alignment", &TLabel::Alignment, &TLabel::SetAlignment, taLeftJustify)
        .Prop("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl)
        .Prop("Layout", &TLabel::Layout, &TLabel::SetLayout, tlTop)
        .Prop("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar, true)
        .Prop("Transparent", &TLabel::Transparent, &TLabel::SetTransparent, false)
        .Prop("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, false);
    return info;
}

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
    FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csOpaque};
    SetBounds(0, 0, 65, 17);
    // With AutoSize on, AdjustSize replaces the 65x17 with the caption's measured size whenever it
    // runs outside loading.
    SetAutoSize(true);
}

void TLabel::SetAlignment(TAlignment v) { if (v != FAlignment) { FAlignment = v; Invalidate(); } }
void TLabel::SetLayout(TTextLayout v) { if (v != FLayout) { FLayout = v; Invalidate(); } }
// Word wrap and the accelerator prefix change the measured text, so these two setters also run
// AdjustSize; alignment, layout and transparency change only painting.
void TLabel::SetWordWrap(bool v) { if (v != FWordWrap) { FWordWrap = v; AdjustSize(); Invalidate(); } }
void TLabel::SetTransparent(bool v) { if (v != FTransparent) { FTransparent = v; Invalidate(); } }
void TLabel::SetShowAccelChar(bool v) { if (v != FShowAccelChar) { FShowAccelChar = v; AdjustSize(); Invalidate(); } }

// Free notification moves from the old target to the new one, so Notification can clear the
// pointer when the target is freed; a null control only drops the old one.
void TLabel::SetFocusControl(TWinControl* control) {
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = control;
    if (control) control->FreeNotification(this);
}

void TLabel::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    // Without this the label would keep a pointer to a freed control, which CM_DIALOGCHAR would
    // then try to focus.
    if (operation == opRemove && component == FFocusControl) FFocusControl = nullptr;
}

// Shared by measuring and drawing, so both wrap, expand tabs and treat & the same way. Example: a
// right-aligned wrapping label gives DT_EXPANDTABS | DT_WORDBREAK | DT_RIGHT; left alignment adds
// no flag.
UINT TLabel::TextFlags() const {
    UINT flags = DT_EXPANDTABS;
    if (FWordWrap) flags |= DT_WORDBREAK;
    if (!FShowAccelChar) flags |= DT_NOPREFIX;
    if (FAlignment == taRightJustify) flags |= DT_RIGHT;
    else if (FAlignment == taCenter) flags |= DT_CENTER;
    return flags;
}

void TLabel::Dispatch(TMessage& message) {
    // A caption change re-measures, then still falls through to the base handler.
    if (message.Msg == CM_TEXTCHANGED) AdjustSize();
    // The dialog character is answered here and never passed on; Result becomes 1 only when the
    // key was used.
    if (message.Msg == CM_DIALOGCHAR) {
        // All must hold: a target, accelerators shown, the label enabled, the key matching the
        // caption's accelerator, and a target able to take the focus.
        if (FFocusControl && FShowAccelChar && Enabled() && IsAccel(static_cast<wchar_t>(message.WParam), Caption()) &&
            FFocusControl->CanFocus()) {
            FFocusControl->SetFocus();
            message.Result = 1;
        }
        return;
    }
    TGraphicControl::Dispatch(message);
}

void TLabel::AdjustSize() {
    // Skipped while loading, since the caption, font and WordWrap may not all be set yet.
    if (!AutoSize() || ComponentState().Contains(csLoading)) return;
    // Measures on a screen DC with the label's font selected; the old object is put back before
    // the DC is released.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, Font()->Handle());
    std::wstring text = Utf8ToWide(Caption());
    // An empty caption measures as one space, so the label keeps a line's height instead of
    // collapsing to zero.
    if (text.empty()) text = L" ";
    // With wrapping the current width is kept and DT_CALCRECT grows only the height; without it a
    // zero width lets DT_CALCRECT set both from the single line.
    RECT r{0, 0, FWordWrap ? Width() : 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, TextFlags() | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    int width = r.right, height = r.bottom;
    // A false answer leaves the bounds unchanged.
    if (!CanAutoSize(width, height)) return;
    int left = Left();
    // The edge opposite the alignment stays put. Example: at left 10, a width of 100 shrinking to
    // 60 gives left 50 when right-justified and left 30 when centred.
    if (FAlignment == taRightJustify) left += Width() - width;
    else if (FAlignment == taCenter) left += (Width() - width) / 2;
    SetBounds(left, Top(), width, height);
}

bool TLabel::FillsBackground() const {
    if (FTransparent || Color() == clNone) return false;
    // A parent without a colour of its own (a themed window) paints a background that need not be one colour;
    // a label that takes its colour from there shows that background rather than a box of a single colour.
    return !(ParentColor() && Parent() && Parent()->Color() == clNone);
}

void TLabel::Paint() {
    TCanvas* canvas = Canvas();
    const TRect client = ClientRect();
    // The canvas outlives one paint: the brush is made solid again, or only the first paint would fill.
    if (FillsBackground()) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->FillRect(client);
    }
    // Text is drawn with a clear brush, so its cells never paint over the fill or over the
    // parent's background.
    canvas->Brush()->SetStyle(bsClear);
    TRect r = client;
    // For the centre and bottom layouts the caption is measured in a copy of the client rect.
    // Example: a client height of 40 and text of 16 give an offset of 24, so the top moves 24 at
    // the bottom or 12 centred.
    if (FLayout != tlTop) {
        TRect measure = client;
        canvas->DrawText(Caption(), measure, TextFlags() | DT_CALCRECT);
        const int offset = client.Height() - measure.Height();
        r.Top += FLayout == tlBottom ? offset : offset / 2;
    }
    // Disabled text is drawn twice: a highlight copy one pixel down and to the right, then the
    // text in the shadow colour on top of it.
    if (!Enabled()) {
        canvas->Font()->SetColor(clBtnHighlight);
        TRect shadow = r;
        shadow.Left += 1;
        shadow.Top += 1;
        shadow.Right += 1;
        shadow.Bottom += 1;
        canvas->DrawText(Caption(), shadow, TextFlags());
        canvas->Font()->SetColor(clBtnShadow);
    }
    // Uses the font's current colour, which for a disabled label is the clBtnShadow set above.
    canvas->DrawText(Caption(), r, TextFlags());
}

// ======================================================================================== TEdit

const TMetaClass& TEdit::StaticClass() {
    // Modified, SelStart and SelLength are not registered, so a form file neither stores nor reads
    // them.
    static const TMetaClass info = TClassDef<TEdit>("TEdit")
        .Prop("AutoSelect", &TEdit::AutoSelect, &TEdit::SetAutoSelect, true)
        .Prop("BorderStyle", &TEdit::BorderStyle, &TEdit::SetBorderStyle, bsSingle)
        .Prop("CharCase", &TEdit::CharCase, &TEdit::SetCharCase, ecNormal)
        .Prop("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength, 0)
        .Prop("PasswordChar", &TEdit::PasswordChar, &TEdit::SetPasswordChar, std::string())
        .Prop("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly, false)
        .Prop("Text", &TEdit::Text, &TEdit::SetTextProp, std::string())
        .Event("OnChange", &TEdit::OnChange);
    return info;
}

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    // clWindow gives an editable field's colour, not the button face used by the check box and
    // button.
    SetColor(clWindow);
}

// Styles are fixed when the window is made. Case, password and border changes call RecreateWnd so
// this runs again, while read-only has a message of its own. ES_AUTOHSCROLL lets the text run past
// the right edge.
void TEdit::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.SysClassName = L"EDIT";
    params.Style |= ES_AUTOHSCROLL | ES_LEFT;
    if (FReadOnly) params.Style |= ES_READONLY;
    if (FCharCase == ecUpperCase) params.Style |= ES_UPPERCASE;
    if (FCharCase == ecLowerCase) params.Style |= ES_LOWERCASE;
    // Any non-empty PasswordChar turns on ES_PASSWORD; the character itself is sent in CreateWnd.
    if (!FPasswordChar.empty()) params.Style |= ES_PASSWORD;
    if (FBorderStyle == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TEdit::CreateWnd() {
    TWinControl::CreateWnd();
    // The limit has no style bit, so it is sent after creation; 0 asks for the system's largest
    // limit.
    SendMessageW(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
    if (!FPasswordChar.empty()) {
        const std::wstring c = Utf8ToWide(FPasswordChar);
        // Only the first UTF-16 unit of the converted string is sent.
        SendMessageW(Handle(), EM_SETPASSWORDCHAR, c.empty() ? 0 : c[0], 0);
    }
}

void TEdit::SetMaxLength(int v) {
    if (v == FMaxLength) return;
    FMaxLength = v;
    if (HandleAllocated()) SendMessageW(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(v), 0);
}

void TEdit::SetReadOnly(bool v) {
    if (v == FReadOnly) return;
    FReadOnly = v;
    if (HandleAllocated()) SendMessageW(Handle(), EM_SETREADONLY, v, 0);
}

void TEdit::SetCharCase(TEditCharCase v) {
    if (v == FCharCase) return;
    FCharCase = v;
    // Text already present is converted here, since ES_UPPERCASE and ES_LOWERCASE convert
    // characters as they are typed; ecNormal leaves the text as it is.
    if (v == ecUpperCase) SetText(UpperCase(Text()));
    if (v == ecLowerCase) SetText(LowerCase(Text()));
    RecreateWnd();
}

void TEdit::SetPasswordChar(const std::string& v) {
    if (v == FPasswordChar) return;
    FPasswordChar = v;
    RecreateWnd();
}

void TEdit::SetBorderStyle(TBorderStyle v) {
    if (v == FBorderStyle) return;
    FBorderStyle = v;
    RecreateWnd();
}

// With a window, the edit's own modify flag answers; FModified answers only while there is none.
bool TEdit::Modified() const {
    return const_cast<TEdit*>(this)->HandleAllocated() ? SendMessageW(const_cast<TEdit*>(this)->Handle(), EM_GETMODIFY, 0, 0) != 0
                                                        : FModified;
}

void TEdit::SetModified(bool v) {
    FModified = v;
    if (HandleAllocated()) SendMessageW(Handle(), EM_SETMODIFY, v, 0);
}

int TEdit::SelStart() {
    DWORD start = 0;
    // EM_GETSEL writes the start into the DWORD passed in wParam; the null lParam asks for no end.
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return static_cast<int>(start);
}

// Start and end are both v, so nothing is selected and the caret sits at v.
void TEdit::SetSelStart(int v) { SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(v), v); }

int TEdit::SelLength() {
    DWORD start = 0, end = 0;
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // Example: a selection from 3 to 7 gives 4.
    return static_cast<int>(end - start);
}

// Keeps the current start and puts the end v characters after it.
void TEdit::SetSelLength(int v) {
    const int start = SelStart();
    SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(start), start + v);
}

void TEdit::SelectAll() {
    // The range 0 to -1 selects all the text; without a window nothing happens.
    if (HandleAllocated()) SendMessageW(Handle(), EM_SETSEL, 0, -1);
}

void TEdit::Change() {
    if (OnChange) OnChange(this);
}

void TEdit::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CN_BASE + WM_COMMAND:
            // EN_CHANGE raised while the window is being created is ignored, so putting in the
            // initial text runs no OnChange. Every command notification returns here without
            // reaching the base.
            if (HIWORD(message.WParam) == EN_CHANGE && !FControlState.Contains(csCreating)) Change();
            return;
        case CM_TEXTCHANGED:
            // With a window, EN_CHANGE has told already; without one this is the only notice.
            if (!HandleAllocated() && !ComponentState().Contains(csLoading)) Change();
            break;
        case CM_ENTER:
            // Focus from the keyboard selects all; with a mouse press the click places the caret
            // instead.
            if (FAutoSelect && !FControlState.Contains(csLButtonDown)) SelectAll();
            break;
        default:
            break;
    }
    TWinControl::Dispatch(message);
}

// ======================================================================================== TComboBox

const TMetaClass& TComboBox::StaticClass() {
    // ItemIndex may be read before Items in a form file; SetItemIndex keeps the raw value while
    // loading, and Loaded checks it.
    static const TMetaClass info = TClassDef<TComboBox>("TComboBox")
        .Prop("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount, 8)
        .Prop("ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight, 13)
        .Prop("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex, -1)
        .Nested("Items", &TComboBox::Items)
        .Prop("MaxLength", &TComboBox::MaxLength, &TComboBox::SetMaxLength, 0)
        .Prop("Sorted", &TComboBox::Sorted, &TComboBox::SetSorted, false)
        .Prop("Style", &TComboBox::Style, &TComboBox::SetStyle, csDropDown)
        .Prop("Text", &TComboBox::Text, &TComboBox::SetTextProp, std::string())
        .Event("OnChange", &TComboBox::OnChange)
        .Event("OnCloseUp", &TComboBox::OnCloseUp)
        .Event("OnDropDown", &TComboBox::OnDropDown)
        .Event("OnSelect", &TComboBox::OnSelect);
    return info;
}

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner), FItems(MakeOwned<TStringList>()) {
    FControlStyle = TControlStyle{csCaptureMouse, csSetCaption, csDoubleClicks};
    // Any change to the strings reaches ItemsChanged, which refills the window's list.
    FItems->OnChange = TNotifyEvent(this, &TComboBox::ItemsChanged);
    SetBounds(0, 0, 145, 21);
    SetTabStop(true);
    SetColor(clWindow);
}

void TComboBox::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.SysClassName = L"COMBOBOX";
    // CBS_HASSTRINGS makes the window keep its own copies of the strings FillWindow adds.
    params.Style |= WS_VSCROLL | CBS_AUTOHSCROLL | CBS_HASSTRINGS;
    params.Style |= FStyle == csDropDownList ? CBS_DROPDOWNLIST : FStyle == csSimple ? CBS_SIMPLE : CBS_DROPDOWN;
    // The window's height includes the list that drops down.
    params.Height = FHeight + FItemHeight * FDropDownCount + 2;
    // A drop-down list shows only the selected item, so no caption is given as window text.
    if (FStyle == csDropDownList) params.Caption.clear();
}

void TComboBox::CreateWnd() {
    // The text is kept aside because FillWindow's CB_SETCURSEL with -1 empties the edit field.
    const std::string text = FText;
    TWinControl::CreateWnd();
    FillWindow();
    SendMessageW(Handle(), CB_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
    // Puts the text back for an editable box with no selected item.
    if (FStyle != csDropDownList && FItemIndex < 0) SetWindowTextW(Handle(), Utf8ToWide(text).c_str());
}

void TComboBox::FillWindow() {
    if (!HandleAllocated()) return;
    // While FFilling is set, Dispatch drops every notification, so a refill never runs OnChange or
    // OnSelect.
    FFilling = true;
    SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < FItems->Count(); ++i)
        SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(FItems->Get(i)).c_str()));
    // An index past the new count falls back to -1; for example, index 5 with 3 items.
    if (FItemIndex >= FItems->Count()) FItemIndex = -1;
    SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(FItemIndex), 0);
    FFilling = false;
}

void TComboBox::SaveWindowState() {
    // Keeps the window's selection in FItemIndex, which FillWindow applies to the next window.
    FItemIndex = static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
    TWinControl::SaveWindowState();
}

void TComboBox::ItemsChanged(TObject*) {
    if (HandleAllocated()) {
        // The selection is read before FillWindow empties the list, then reselected afterwards;
        // without a window FItemIndex stays as it is.
        FItemIndex = static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
        FillWindow();
    }
}

int TComboBox::ItemIndex() const {
    // With a window, the window's selection answers; the field serves only before creation and
    // during loading.
    if (const_cast<TComboBox*>(this)->HandleAllocated())
        return static_cast<int>(SendMessageW(const_cast<TComboBox*>(this)->Handle(), CB_GETCURSEL, 0, 0));
    return FItemIndex;
}

void TComboBox::SetItemIndex(int index) {
    if (ComponentState().Contains(csLoading)) {
        FItemIndex = index;  // the items may come later in the form file
        return;
    }
    // Out-of-range values become -1; for example, 7 with 3 items, or -5.
    if (index < -1 || index >= FItems->Count()) index = -1;
    FItemIndex = index;
    if (HandleAllocated()) SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    else FText = index >= 0 ? FItems->Get(index) : std::string();
}

void TComboBox::Loaded() {
    TWinControl::Loaded();
    // Once everything is read, an index beyond the items is dropped and a valid one sets the text.
    if (FItemIndex >= FItems->Count()) FItemIndex = -1;
    if (FItemIndex >= 0) FText = FItems->Get(FItemIndex);
    if (HandleAllocated()) FillWindow();
}

std::string TComboBox::GetText() const {
    // A drop-down list has no edit field, so its text is the selected item; the other styles read
    // the window text.
    if (FStyle == csDropDownList) {
        const int index = ItemIndex();
        return index >= 0 && index < FItems->Count() ? FItems->Get(index) : std::string();
    }
    return TWinControl::GetText();
}

void TComboBox::SetText(const std::string& text) {
    if (FStyle == csDropDownList) {
        // Selects the matching item, or none when IndexOf returns -1; while loading the call is
        // ignored, leaving ItemIndex to choose.
        if (!ComponentState().Contains(csLoading)) SetItemIndex(FItems->IndexOf(text));
        return;
    }
    TWinControl::SetText(text);
}

void TComboBox::SetStyle(TComboBoxStyle v) {
    if (v == FStyle) return;
    FStyle = v;
    RecreateWnd();
}

void TComboBox::SetDropDownCount(int v) {
    if (v == FDropDownCount) return;
    FDropDownCount = v;
    // Re-applying the current bounds sends the window a height with the new drop-down room.
    if (HandleAllocated()) SetBounds(Left(), Top(), Width(), Height());
}

void TComboBox::SetMaxLength(int v) {
    FMaxLength = v;
    if (HandleAllocated()) SendMessageW(Handle(), CB_LIMITTEXT, static_cast<WPARAM>(v), 0);
}

bool TComboBox::DroppedDown() const {
    return const_cast<TComboBox*>(this)->HandleAllocated() &&
           SendMessageW(const_cast<TComboBox*>(this)->Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void TComboBox::SetDroppedDown(bool v) { SendMessageW(Handle(), CB_SHOWDROPDOWN, v, 0); }

// Clearing the list runs ItemsChanged; then the selection goes to -1, and an editable box's text
// is emptied too.
void TComboBox::Clear() {
    FItems->Clear();
    SetItemIndex(-1);
    if (FStyle != csDropDownList) SetText("");
}

void TComboBox::SetBounds(int left, int top, int width, int height) {
    if (!HandleAllocated()) {
        TWinControl::SetBounds(left, top, width, height);
        return;
    }
    // Asked for with the drop-down list's room; the window answers with the height of its edit field.
    SetWindowPos(Handle(), nullptr, left, top, width, height + FItemHeight * FDropDownCount + 2, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TComboBox::Change() {
    if (OnChange) OnChange(this);
}

void TComboBox::Dispatch(TMessage& message) {
    if (message.Msg == CN_BASE + WM_COMMAND) {
        // Notifications raised while FillWindow runs are dropped, and every command notification
        // stops in this branch.
        if (FFilling) return;
        switch (HIWORD(message.WParam)) {
            case CBN_SELCHANGE:
                // The field is refreshed first, so OnClick and OnSelect see the new index.
                FItemIndex = ItemIndex();
                Click();
                // When OnSelect is set it replaces OnChange for a choice from the list; typing in
                // the edit field always runs OnChange.
                if (OnSelect) OnSelect(this);
                else Change();
                break;
            case CBN_EDITCHANGE:
                Change();
                break;
            case CBN_DROPDOWN:
                if (OnDropDown) OnDropDown(this);
                break;
            case CBN_CLOSEUP:
                if (OnCloseUp) OnCloseUp(this);
                break;
            default:
                break;
        }
        return;
    }
    TWinControl::Dispatch(message);
}

// ======================================================================================== TCheckBox

const TMetaClass& TCheckBox::StaticClass() {
    static const TMetaClass info = TClassDef<TCheckBox>("TCheckBox")
        .Prop("Alignment", &TCheckBox::Alignment, &TCheckBox::SetAlignment, taRightJustify)
        .Prop("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed, false)
        .Prop("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked, false)
        .Prop("State", &TCheckBox::State, &TCheckBox::SetState, cbUnchecked);
    return info;
}

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
    FControlStyle = TControlStyle{csSetCaption, csDoubleClicks};
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
    SetColor(clBtnFace);
    // ParentColor takes the parent's colour in place of clBtnFace.
    SetParentColor(true);
}

void TCheckBox::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.SysClassName = L"BUTTON";
    // BS_3STATE is not automatic: the window never changes its own check, so Toggle and SetState
    // alone decide it and FState stays in step.
    params.Style |= BS_3STATE;
    // taLeftJustify puts the text left of the box; a change needs RecreateWnd.
    if (FAlignment == taLeftJustify) params.Style |= BS_LEFTTEXT;
}

void TCheckBox::CreateWnd() {
    TWinControl::CreateWnd();
    // The cast relies on TCheckBoxState's order matching the BST_ values 0, 1 and 2 for unchecked,
    // checked and grayed.
    SendMessageW(Handle(), BM_SETCHECK, static_cast<WPARAM>(FState), 0);
}

void TCheckBox::SetState(TCheckBoxState v) {
    if (v == FState) return;
    FState = v;
    if (HandleAllocated()) SendMessageW(Handle(), BM_SETCHECK, static_cast<WPARAM>(v), 0);
    // Every real change runs Click, including one made from code, but not while the form file is
    // read.
    if (!ComponentState().Contains(csLoading)) Click();
}

void TCheckBox::SetAlignment(TAlignment v) {
    if (v == FAlignment) return;
    FAlignment = v;
    RecreateWnd();
}

void TCheckBox::Toggle() {
    switch (FState) {
        // The cycle runs unchecked to grayed (when allowed) or to checked, checked to unchecked,
        // and grayed to checked.
        case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
        case cbChecked: SetState(cbUnchecked); break;
        case cbGrayed: SetState(cbChecked); break;
    }
}

void TCheckBox::Dispatch(TMessage& message) {
    if (message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK) {
        // The press goes through PressButton, so a refused focus change leaves the box unchanged.
        PressButton(*this, message);
        return;
    }
    if (message.Msg == CN_BASE + WM_COMMAND) {
        // BN_CLICKED is the only notification acted on; the others are swallowed here.
        if (HIWORD(message.WParam) == BN_CLICKED) Toggle();
        return;
    }
    if (message.Msg == CM_DIALOGCHAR) {
        // An accelerator both focuses and toggles, as a click would.
        if (IsAccel(static_cast<wchar_t>(message.WParam), Caption()) && CanFocus()) {
            SetFocus();
            Toggle();
            message.Result = 1;
        }
        return;
    }
    TWinControl::Dispatch(message);
}

// ======================================================================================== TButton

const TMetaClass& TButton::StaticClass() {
    static const TMetaClass info = TClassDef<TButton>("TButton")
        .Prop("Cancel", &TButton::Cancel, &TButton::SetCancel, false)
        .Prop("Default", &TButton::Default, &TButton::SetDefault, false)
        .Prop("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, 0);
    return info;
}

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    FControlStyle = TControlStyle{csSetCaption, csDoubleClicks};
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
    SetColor(clBtnFace);
    SetParentColor(true);
}

void TButton::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.SysClassName = L"BUTTON";
    // The default look is set at creation; SetDefault switches it live with BM_SETSTYLE, where
    // lParam TRUE redraws.
    params.Style |= FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::SetDefault(bool v) {
    if (v == FDefault) return;
    FDefault = v;
    if (HandleAllocated()) SendMessageW(Handle(), BM_SETSTYLE, v ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::Click() {
    // The form's ModalResult is set before OnClick runs, so a handler finds it already set and can
    // overwrite it.
    if (FModalResult != 0)
        if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
    TWinControl::Click();
}

void TButton::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            PressButton(*this, message);
            return;
        case CN_BASE + WM_COMMAND:
            if (HIWORD(message.WParam) == BN_CLICKED) Click();
            return;
        case CM_DIALOGCHAR:
            // Unlike the check box, an accelerator here clicks without moving the focus.
            if (IsAccel(static_cast<wchar_t>(message.WParam), Caption()) && CanFocus()) {
                Click();
                message.Result = 1;
            }
            return;
        case CM_DIALOGKEY: {
            // Enter presses the focused button, or the default one when no other button has the focus.
            const bool focusedButton = dynamic_cast<TButton*>(FindControl(GetFocus())) != nullptr;
            // Example: with the focus in an edit, Enter goes to the Default button; with the focus
            // on another button, that button takes it.
            const bool active = Focused() || (FDefault && !focusedButton);
            // Escape clicks any button with Cancel set, whatever has the focus; with any shift
            // state held, neither key clicks.
            if (((message.WParam == VK_RETURN && active) || (message.WParam == VK_ESCAPE && FCancel)) &&
                KeyDataToShiftState(message.LParam).Empty() && CanFocus()) {
                Click();
                message.Result = 1;
            }
            return;
        }
        default:
            break;
    }
    TWinControl::Dispatch(message);
}

// ======================================================================================== TGroupBox

MQ_DEFINE_CLASS(TGroupBox)

TGroupBox::TGroupBox(TComponent* owner) : TCustomControl(owner) {
    // csAcceptsControls lets other controls be placed inside the box.
    FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    SetBounds(0, 0, 185, 105);
    SetColor(clBtnFace);
    SetParentColor(true);
}

void TGroupBox::AdjustClientRect(TRect& rect) const {
    // Children sit below the caption. Font()->Height() is negated, so a font height of -11 moves
    // the top by 15; the other sides keep 2 pixels for the etched frame.
    rect.Top += -Font()->Height() + 4;
    rect.Left += 2;
    rect.Right -= 2;
    rect.Bottom -= 2;
}

void TGroupBox::Paint() {
    TCanvas* canvas = Canvas();
    // An empty caption is measured as "0", so the frame still starts half a text line down.
    const TPoint textSize = canvas->TextExtent(Caption().empty() ? std::string("0") : Caption());
    // The frame's top edge runs through the middle of the caption line.
    RECT frame{0, textSize.Y / 2, Width(), Height()};
    canvas->FillRect(Rect(0, 0, Width(), Height()));
    DrawEdge(canvas->Handle(), &frame, EDGE_ETCHED, BF_RECT);
    if (!Caption().empty()) {
        // The caption sits 8 pixels from the left on a solid strip 2 pixels wider than the text,
        // which hides the frame line behind it.
        TRect text = Rect(8, 0, 8 + canvas->TextWidth(Caption()) + 2, textSize.Y);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->FillRect(text);
        // The text starts one pixel in from the strip's left edge.
        text.Left += 1;
        if (!Enabled()) canvas->Font()->SetColor(clGrayText);
        canvas->DrawText(Caption(), text, DT_LEFT | DT_SINGLELINE);
    }
}

void TGroupBox::Dispatch(TMessage& message) {
    // The caption and the font both change the client rect from AdjustClientRect, so the children
    // are realigned.
    if (message.Msg == CM_TEXTCHANGED || message.Msg == CM_FONTCHANGED) Realign();
    TCustomControl::Dispatch(message);
}
