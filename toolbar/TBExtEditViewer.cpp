// The edit item's viewer: its size, its box, and editing in place with a temporary edit control and a
// message loop of its own.

#include <windows.h>

#include "forms/Forms.h"
#include "rtl/ClassDef.h"
#include "toolbar/TBExtItems.h"
#include "toolbar/TBItemToolbarFont.h"
#include "toolbar/TBItemView.h"
#include "toolbar/Tbcommon.h"

// Lays out and paints the edit item's box, and edits its text in place. DoExecute runs EditLoop,
// which builds a borderless edit control over the box in BeginEditing and routes its keys through
// EditWndProc. RunEditMessages then pumps messages until FEditControlStatus loses ecsContinueLoop,
// focus leaves the control or the item is disabled. The status set shared by these methods records
// how editing ended: ecsAccept with ecsClose for Enter, ecsAccept alone for Tab, empty for Esc,
// and ecsClose alone for most system keys. EditLoop then frees the control, restores activation,
// focus and capture, and tells DoExecute whether the menu should close.
MQ_DEFINE_CLASS(TTBEditItemViewer)

// ---- the item's choice of viewer ----

TTBItemViewerClass TTBEditItem::GetItemViewerClass(TTBView* view) const {
    // A vertical view gets the base class's plain viewer unless tboUseEditWhenVertical is set;
    // every other orientation gets the edit viewer.
    if (FEditOptions.Contains(tboUseEditWhenVertical) || view->Orientation() != tbvoVertical)
        return TTBItemViewerClass::Of<TTBEditItemViewer>();
    return TTBCustomItem::GetItemViewerClass(view);
}

bool TTBEditItem::NeedToRecreateViewer(TTBItemViewer* viewer) const {
    // Compares the class this view would give now with the viewer's actual class, so a change of
    // orientation or options yields true only when the two differ.
    return GetItemViewerClass(viewer->View()).MetaClass() != viewer->ClassType();
}

// ---- measuring and painting ----

TTBEditItem* TTBEditItemViewer::EditItem() const { return static_cast<TTBEditItem*>(Item()); }

int TTBEditItemViewer::EditCaptionWidth(HDC dc) const {
    // Accelerator markers are stripped before measuring, and the result depends on whatever font
    // is already selected into dc.
    return GetTextWidth(dc, StripAccelChars(EditItem()->EditCaption()), false);
}

void TTBEditItemViewer::CalcSize(TCanvas* canvas, int& width, int& height) {
    HDC dc = canvas->HandleWithFont();
    const int textHeight = GetTextHeight(dc);
    width = EditItem()->EditWidth();
    height = textHeight;
    if (!IsToolbarStyle()) {
        // The 10 pixels match the gap that GetEditRect and Paint leave between the caption and the
        // box.
        if (!EditItem()->EditCaption().empty()) width += EditCaptionWidth(dc) + 10;
        // In a menu a quarter of the text height, rounded up, is added: with 16-pixel text the
        // height becomes 16 + 19/4 = 20.
        height += (height + 3) / 4;
    }
    // The floor of text height plus 7 lifts the example's 20 to 23; only text of 29 pixels or more
    // ends above this floor.
    if (height < textHeight + 7) height = textHeight + 7;
}

// Measured with the view's font, the one the caption is painted with.
void TTBEditItemViewer::GetEditRect(TRect& rect) {
    rect = BoundsRect;
    // In a toolbar, or with no caption, the box is the whole viewer.
    if (View()->IsToolbar() || EditItem()->EditCaption().empty()) return;
    // A screen-compatible memory DC serves only for measuring; the previous object is selected
    // back before DeleteDC.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, View()->GetFont()->Handle());
    rect.Left += EditCaptionWidth(dc) + 10;
    SelectObject(dc, old);
    DeleteDC(dc);
}

// In toolbar style the caption stays hidden even when the base viewer would show it.
bool TTBEditItemViewer::CaptionShown() { return !IsToolbarStyle() && TTBItemViewer::CaptionShown(); }

std::string TTBEditItemViewer::GetCaptionText() { return EditItem()->EditCaption(); }

bool TTBEditItemViewer::GetAccValue(std::string& value) {
    // Accessibility gets the item's stored text, not the live contents of an open edit control,
    // and the value is always reported as available.
    value = EditItem()->Text();
    return true;
}

void TTBEditItemViewer::GetCursor(TPoint pt, HCURSOR& cursor) {
    // A disabled item leaves the cursor as the caller set it.
    if (!Item()->Enabled()) return;
    TRect r;
    GetEditRect(r);
    // Viewer coordinates, 2 pixels inside the box.
    const TRect inner{r.Left - BoundsRect.Left + 2, r.Top - BoundsRect.Top + 2, r.Right - BoundsRect.Left - 2,
                      r.Bottom - BoundsRect.Top - 2};
    // pt is relative to the viewer: a box at view x 100..200 in bounds starting at x 20 gives an
    // inner range of 82..178.
    if (inner.Contains(pt)) cursor = LoadCursorW(nullptr, IDC_IBEAM);
}

void TTBEditItemViewer::Paint(TCanvas* canvas, const TRect& clientAreaRect, bool isSelected, bool, bool) {
    TTBEditItem* item = EditItem();
    const bool enabled = item->Enabled();
    TRect r = clientAreaRect;
    if (!IsToolbarStyle() && !item->EditCaption().empty()) {
        const int captionWidth = EditCaptionWidth(canvas->HandleWithFont());
        // The caption cell is the text width plus 6 and is filled while selected; the text starts
        // 3 pixels in, and the box begins 4 pixels after the cell.
        TRect captionRect{r.Left, r.Top, r.Left + captionWidth + 6, r.Bottom};
        if (isSelected) canvas->FillRect(captionRect);
        captionRect.Left += 3;
        DrawItemCaption(canvas, captionRect, item->EditCaption(), false, DT_SINGLELINE | DT_VCENTER);
        r.Left += captionWidth + 10;
    }
    HDC dc = canvas->Handle();
    RECT box{r.Left, r.Top, r.Right, r.Bottom};
    // The box is three rings, each 1 pixel further in: a sunken edge only while selected and
    // enabled, then a frame, then the fill, with the text inside the last inset.
    if (isSelected && enabled) DrawEdge(dc, &box, BDR_SUNKENOUTER, BF_RECT);
    InflateRect(&box, -1, -1);
    canvas->Brush()->SetStyle(bsSolid);
    // Enabled, a button-face frame surrounds a window-colour fill; disabled, the two colours swap.
    canvas->Brush()->SetColor(enabled ? clBtnFace : clWindow);
    canvas->FrameRect(TRect{box.left, box.top, box.right, box.bottom});
    InflateRect(&box, -1, -1);
    canvas->Brush()->SetColor(enabled ? clWindow : clBtnFace);
    canvas->FillRect(TRect{box.left, box.top, box.right, box.bottom});
    InflateRect(&box, -1, -1);
    // A clear brush draws the text without a background; the style is set back to solid afterwards
    // for later painting on this canvas.
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetColor(enabled ? clWindowText : clGrayText);
    TRect textRect{box.left, box.top, box.right, box.bottom};
    // DT_NOPREFIX shows ampersands in the text literally.
    canvas->DrawText(item->Text(), textRect, DT_NOPREFIX | DT_SINGLELINE);
    canvas->Brush()->SetStyle(bsSolid);
}

// ---- mouse and execution ----

void TTBEditItemViewer::MouseDown(TShiftState shift, int x, int y, bool& mouseDownOnMenu) {
    // Outside the button part the base viewer handles the press.
    if (!IsPtInButtonPart(x, y)) {
        TTBItemViewer::MouseDown(shift, x, y, mouseDownOnMenu);
        return;
    }
    // A disabled item in a top-level, non-popup view ends the view's modal state instead of
    // editing.
    if (Item()->Enabled())
        Execute(true);
    else if (!View()->ParentView() && !View()->IsPopup())
        View()->EndModal();
}

void TTBEditItemViewer::MouseUp(int x, int y, bool mouseWasDownOnMenu) {
    if (!IsPtInButtonPart(x, y)) {
        TTBItemViewer::MouseUp(x, y, mouseWasDownOnMenu);
        return;
    }
    if (Item()->Enabled())
        Execute(true);
    else if (!View()->ParentView() && !View()->IsPopup())
        View()->EndModal();
}

bool TTBEditItemViewer::DoExecute() {
    View()->CancelChildPopups();
    // A false result from EditLoop means the menu stays open, so the modal state is kept.
    if (!EditLoop(View()->GetCaptureWnd())) return false;
    View()->EndModal();
    // Only Enter yields exactly accept plus close; a system key sets ecsClose alone, which ends
    // the modal state yet returns false.
    return FEditControlStatus == TTBEditControlStatus{ecsAccept, ecsClose};
}

// A subclass may return a derived edit class; BeginEditing creates it with no owner.
TTBEditControlClass TTBEditItemViewer::GetEditControlClass() { return TTBEditControlClass::Of<TEdit>(); }

// ---- editing ----

void TTBEditItemViewer::AcceptText() {
    std::string text = FEditControl->Text();
    bool accept = true;
    // The handler may rewrite the text or clear accept; with no handler the text is taken as
    // typed.
    if (EditItem()->OnAcceptText) EditItem()->OnAcceptText(this, text, accept);
    if (accept) EditItem()->SetText(text);
}

void TTBEditItemViewer::EditWndProc(TMessage& message) {
    // Tab, Enter and Esc are consumed here and never reach the edit control; none of their new
    // status sets keeps ecsContinueLoop, so the message loop stops.
    if (message.Msg == WM_CHAR) {
        switch (message.WParam) {
            case VK_TAB:
                // Tab accepts without ecsClose, so EditLoop moves the selection to the next item
                // instead of closing.
                FEditControlStatus = {ecsAccept};
                AcceptText();
                return;
            case VK_RETURN:
                FEditControlStatus = {ecsAccept, ecsClose};
                AcceptText();
                return;
            case VK_ESCAPE:
                // Esc clears every flag: nothing is accepted, and ExtendedAccept does not apply
                // because ecsContinueLoop is gone.
                FEditControlStatus = {};
                return;
            default: break;
        }
    }
    // Every other message goes to the control's own window procedure, saved in BeginEditing.
    FEditOldWndProc(message);
}

bool TTBEditItemViewer::BeginEditing() {
    TRect r;
    GetEditRect(r);
    // An empty or inverted box leaves nothing to edit; EditLoop then frees any control and returns
    // false.
    if (r.Width() <= 0 || r.Height() <= 0) return false;
    // The control sits 3 pixels inside the box, so a 120x23 box gives a 114x17 edit control.
    r = TRect{r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 3};
    FEditControl = GetEditControlClass().Create(nullptr);
    // The object's address in the name keeps each temporary control's name distinct.
    FEditControl->SetName(Format("%s_edit_control_%p", ClassName().c_str(), static_cast<void*>(FEditControl)));
    FEditControl->SetVisible(false);
    FEditControl->SetBorderStyle(bsNone);
    FEditControl->Font()->Assign(ToolbarFont());
    FEditControl->SetText(EditItem()->Text());
    FEditControl->SetCharCase(EditItem()->CharCase());
    FEditControl->SetMaxLength(EditItem()->MaxLength());
    FEditControl->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    // The old procedure is saved before the swap so EditWndProc can pass on what it does not
    // consume.
    FEditOldWndProc = FEditControl->WindowProc;
    FEditControl->WindowProc = TWndMethod(this, &TTBEditItemViewer::EditWndProc);
    // The parent is the view's window, whose client coordinates are the ones GetEditRect returns.
    FEditControl->SetParentWindow(View()->Window()->Handle());
    FEditControl->SelectAll();
    // OnBeginEdit sees the control fully configured but not yet visible.
    EditItem()->DoBeginEdit(this, FEditControl);
    FEditControl->SetVisible(true);
    ::SetFocus(FEditControl->Handle());
    // The handle comes with showing: the selection is made again now that it can be.
    FEditControl->SelectAll();
    return true;
}

bool TTBEditItemViewer::EditLoop(HWND captureWnd) {
    // The active and focused windows are remembered so they can be restored after editing.
    HWND activeWnd = GetActiveWindow();
    HWND focusWnd = GetFocus();
    std::string text;
    try {
        if (!BeginEditing()) {
            if (FEditControl) FreeAndNil(FEditControl);
            return false;
        }
        // If making the control changed the active window, the old one is told to keep an active
        // caption; otherwise activeWnd is cleared so nothing is sent to it later.
        if (activeWnd && activeWnd != GetActiveWindow())
            SendMessageW(activeWnd, WM_NCACTIVATE, TRUE, 0);
        else
            activeWnd = nullptr;
        // The loop runs while this flag remains; EditWndProc and RunEditMessages replace the whole
        // set to stop it.
        FEditControlStatus = {ecsContinueLoop};
        RunEditMessages(captureWnd);
        // The text is read before the control is freed, for the extended accept below.
        text = FEditControl->Text();
    } catch (...) {
        if (FEditControl) FreeAndNil(FEditControl);
        throw;
    }
    FreeAndNil(FEditControl);

    // A status of exactly ecsContinueLoop means editing ended with no key deciding it, for example
    // when focus moved or a click landed elsewhere; with ExtendedAccept the typed text is accepted
    // then too.
    if (FEditControlStatus == TTBEditControlStatus{ecsContinueLoop} && EditItem()->ExtendedAccept()) {
        bool accept = true;
        if (EditItem()->OnAcceptText) EditItem()->OnAcceptText(this, text, accept);
        if (accept) EditItem()->SetText(text);
    }

    View()->Window()->Update();
    // Focus and capture are given back only while the thread still has an active window.
    if (GetActiveWindow()) {
        if (focusWnd) ::SetFocus(focusWnd);
        if (!GetCapture() && captureWnd) SetCapture(captureWnd);
    }
    // The forced active caption on activeWnd is undone unless that window is really active now.
    if (activeWnd) SendMessageW(activeWnd, WM_NCACTIVATE, activeWnd == GetActiveWindow(), 0);
    // A popup view is made topmost again without being activated.
    if (View()->IsPopup())
        SetWindowPos(View()->Window()->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    View()->NotifyFocusEvent();

    const bool close = FEditControlStatus.Contains(ecsClose);
    // After Tab, while the view still holds capture, the selection moves to the next selectable
    // item, or to the previous one while Shift is held.
    if (!close && captureWnd && GetCapture() == captureWnd && FEditControlStatus.Contains(ecsAccept)) {
        const bool backwards = GetKeyState(VK_SHIFT) < 0;
        if (TTBItemViewer* next = View()->NextSelectable(View()->Selected(), !backwards)) View()->Select(next, false);
    }
    return close;
}

void TTBEditItemViewer::TrackCaptureOverEdit(HWND captureWnd) {
    // With no capture window there is nothing to hand over.
    if (!captureWnd) return;
    POINT p;
    GetCursorPos(&p);
    HWND under = WindowFromPoint(p);
    HWND edit = FEditControl->Handle();
    // Capture is released while the mouse is over the edit control so the control gets its own
    // mouse messages, and it is taken back once the mouse leaves.
    const bool overEdit = under == edit || IsChild(edit, under);
    if (overEdit && GetCapture() == captureWnd)
        ReleaseCapture();
    else if (!overEdit && GetCapture() != captureWnd)
        SetCapture(captureWnd);
    // While capture is held the cursor is forced to the arrow.
    if (GetCapture() == captureWnd) SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

namespace {

bool IsButtonMessage(UINT msg) {
    // Covers client and non-client down, up and double-click messages for the left, right and
    // middle buttons.
    return (msg >= WM_LBUTTONDOWN && msg <= WM_MBUTTONDBLCLK) || (msg >= WM_NCLBUTTONDOWN && msg <= WM_NCMBUTTONDBLCLK);
}

// Alt with a keypad digit types a character by its code: scan codes, as NumLock changes the virtual key.
bool IsKeypadDigitScanCode(LPARAM lParam) {
    // Bits 16 to 23 of a key message's lParam hold the scan code.
    const UINT scanCode = (static_cast<UINT>(lParam) >> 16) & 0xFF;
    for (UINT vk = VK_NUMPAD0; vk <= VK_NUMPAD9; ++vk)
        if (MapVirtualKeyW(vk, MAPVK_VK_TO_VSC) == scanCode) return true;
    return false;
}

}  // namespace

// Looks at each message before taking it, so that a message that ends editing stays queued for whoever
// handles it next. A WM_QUIT ends editing and stays queued for the application's loop.
void TTBEditItemViewer::RunEditMessages(HWND captureWnd) {
    HWND edit = FEditControl->Handle();
    // The loop also stops once focus leaves the edit control or the item becomes disabled.
    while (FEditControlStatus.Contains(ecsContinueLoop) && GetFocus() == edit && Item()->Enabled()) {
        MSG msg;
        // Waiting only on an empty queue: typed-ahead keys are already there.
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            WaitMessage();
            continue;
        }
        // WM_QUIT was only peeked, so it stays in the queue.
        if (msg.message == WM_QUIT) break;
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) TrackCaptureOverEdit(captureWnd);
        bool redirectToEdit = false;
        // A button message for another window ends editing, unless it is a client-area one over
        // the edit control.
        if (IsButtonMessage(msg.message) && msg.hwnd != edit) {
            // A click over the box belongs to the edit control even when it went to the capture window or
            // the view's window (the release of the press that began editing comes before any move).
            const bool onEdit = msg.message <= WM_MBUTTONDBLCLK && WindowFromPoint(msg.pt) == edit;
            if (!onEdit) break;
            redirectToEdit = true;
        }
        if (msg.message == WM_SYSKEYDOWN) {
            // Alt, Shift, Kanji, and Alt with a keypad digit pass through; any other system key
            // closes editing and stays queued.
            const bool passes = msg.wParam == VK_MENU || msg.wParam == VK_SHIFT || msg.wParam == VK_KANJI ||
                                IsKeypadDigitScanCode(msg.lParam);
            if (!passes) {
                FEditControlStatus = {ecsClose};
                break;
            }
        }
        // Releasing Alt closes editing and leaves the key-up queued.
        if (msg.message == WM_SYSKEYUP && msg.wParam == VK_MENU) {
            FEditControlStatus = {ecsClose};
            break;
        }
        // The peeked message is now removed; if it is gone by then, the loop peeks again.
        if (!PeekMessageW(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE)) continue;
        if (redirectToEdit) {
            POINT p = msg.pt;
            ::ScreenToClient(edit, &p);
            // The click is sent again straight to the edit control, with its point converted to
            // the control's client coordinates.
            SendMessageW(edit, msg.message, msg.wParam, MAKELPARAM(p.x, p.y));
            continue;
        }
        // Remaining mouse messages addressed to the capture window are dropped.
        if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSEWHEEL && msg.hwnd == captureWnd) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // Pending character and dead-character messages, plain and system, are discarded before
    // returning.
    RemoveMessages(WM_CHAR, WM_DEADCHAR);
    RemoveMessages(WM_SYSCHAR, WM_SYSDEADCHAR);
}
