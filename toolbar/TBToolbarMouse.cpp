// TTBCustomToolbar: hot items, hints and cursors under the mouse, a press that opens an item, and the
// toolbar's messages.

#include "toolbar/TBToolbar.h"
#include "toolbar/TBItemToolbarFont.h"
#include "toolbar/Tbcommon.h"

void TTBCustomToolbar::DoMouseMove(TShiftState shift, int x, int y) {
    if (!Designing() && FView) {
        // Selection is tested in screen coordinates. The hint is cleared when nothing is under the
        // mouse or the item keeps its long hint for menus only.
        const TPoint screen = ClientToScreen(TPoint{x, y});
        FView->UpdateSelection(&screen, true);
        TTBItemViewer* viewer = FView->Selected();
        std::string hint;
        if (viewer && !viewer->Item()->EffectiveOptions().Contains(tboLongHintInMenuOnly)) hint = viewer->Item()->Hint();
        SetHint(hint);
        if (viewer) {
            const TPoint local = viewer->ScreenToClient(TPoint{x, y});
            viewer->MouseMove(local.X, local.Y);
        }
    }
    // Asks again on every move for WM_MOUSELEAVE, so that the hot item can be dropped once the
    // mouse leaves.
    if (HandleAllocated()) CallTrackMouseEvent(Handle(), TME_LEAVE);
    TTBCustomDockableWindow::DoMouseMove(shift, x, y);
}

void TTBCustomToolbar::DoMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // If the parent changed during the inherited handling, the press opens no item.
    TWinControl* parentBefore = Parent();
    TTBCustomDockableWindow::DoMouseDown(button, shift, x, y);
    if (button != mbLeft || Designing() || Parent() != parentBefore || !FView) return;
    const TPoint screen = ClientToScreen(TPoint{x, y});
    FView->UpdateSelection(&screen, true);
    TTBItemViewer* viewer = FView->Selected();
    if (!viewer || viewer->Item()->ItemStyle().Contains(tbisClicksTransparent)) return;
    // While the toolbar loop runs, WM_MOUSELEAVE is ignored so that it does not clear the
    // selection. The flag is reset even when the loop throws.
    FIgnoreMouseLeave = true;
    try {
        FView->EnterToolbarLoop({tbetMouseDown});
    } catch (...) {
        FIgnoreMouseLeave = false;
        throw;
    }
    FIgnoreMouseLeave = false;
}

void TTBCustomToolbar::CancelHover() {
    // While the mouse is captured the selection is kept.
    if (!MouseCapture() && FView) FView->UpdateSelection(nullptr, true);
}

void TTBCustomToolbar::DoContextPopup(TPoint mousePos, bool& handled) {
    // The hot item is dropped before the popup shows.
    CancelHover();
    TTBCustomDockableWindow::DoContextPopup(mousePos, handled);
}

bool TTBCustomToolbar::ControlExistsAtPos(TPoint p, bool& canMove) {
    // An item under the point counts as a control and gets canMove false, so a press on it does
    // not drag the toolbar. Clicks-transparent items and design time let the press fall through.
    if (TTBCustomDockableWindow::ControlExistsAtPos(p, canMove)) return true;
    if (Designing() || !FView) return false;
    TTBItemViewer* viewer = FView->ViewerFromPoint(p);
    if (!viewer || viewer->Item()->ItemStyle().Contains(tbisClicksTransparent)) return false;
    canMove = false;
    return true;
}

void TTBCustomToolbar::HintShow(THintInfo& info) {
    TTBItemViewer* viewer = FView ? FView->ViewerFromPoint(info.CursorPos) : nullptr;
    // Items with no area give no hint. CursorRect ties the hint to the item's bounds, so moving to
    // another item asks again.
    if (viewer && viewer->BoundsRect.Width() > 0 && viewer->BoundsRect.Height() > 0) {
        info.CursorRect = viewer->BoundsRect;
        info.HintStr = viewer->GetHintText();
    } else {
        info.HintStr.clear();
    }
}

bool TTBCustomToolbar::SetCursorMessage(TMessage& message) {
    // Only the client area outside design time gets an item's cursor, taken from the selected
    // viewer rather than a fresh hit test. With no cursor from the viewer, the default handling
    // runs.
    if (LOWORD(message.LParam) != HTCLIENT || Designing() || !FView) return false;
    TTBItemViewer* viewer = FView->Selected();
    if (!viewer) return false;
    POINT p{};
    GetCursorPos(&p);
    ::ScreenToClient(Handle(), &p);
    HCURSOR cursor = nullptr;
    viewer->GetCursor(viewer->ScreenToClient(TPoint{p.x, p.y}), cursor);
    if (!cursor) return false;
    ::SetCursor(cursor);
    message.Result = 1;
    return true;
}

void TTBCustomToolbar::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CM_COLORCHANGED:
            // The inherited handling runs first and the view follows the new colour.
            TTBCustomDockableWindow::Dispatch(message);
            if (FView) FView->SetBackgroundColor(Color());
            return;
        case CM_FONTCHANGED:
            TTBCustomDockableWindow::Dispatch(message);
            // With FSystemFont set, font changes come through FontSettingChanged on
            // SPI_SETNONCLIENTMETRICS instead.
            if (!FSystemFont) Arrange();
            return;
        case CM_WININICHANGE:
            TTBCustomDockableWindow::Dispatch(message);
            if (message.WParam == SPI_SETNONCLIENTMETRICS) FontSettingChanged();
            return;
        case CM_SHOWHINTCHANGED:
            TTBCustomDockableWindow::Dispatch(message);
            if (FView) {
                TTBViewStyle style = FView->Style();
                if (ShowHint()) style.Include(vsAlwaysShowHints);
                else style.Exclude(vsAlwaysShowHints);
                FView->SetStyle(style);
            }
            return;
        case CM_CONTROLCHANGE:
            // Wrappers are created or freed before the inherited handling sees the change.
            ControlChange(reinterpret_cast<TControl*>(message.WParam), message.LParam != 0);
            TTBCustomDockableWindow::Dispatch(message);
            return;
        case CM_CONTROLLISTCHANGE:
            ControlListChange(reinterpret_cast<TControl*>(message.WParam), message.LParam != 0);
            TTBCustomDockableWindow::Dispatch(message);
            return;
        case CM_DIALOGKEY:
            // Pressing Alt shows the accelerator underlines on a menu bar.
            if (message.WParam == VK_MENU && FMenuBar && FView) FView->SetAccelsVisibility(true);
            TTBCustomDockableWindow::Dispatch(message);
            return;
        case CM_DIALOGCHAR:
            // Ordinary toolbars open items from dialog characters by primary accelerators only.
            // Menu bars get their keys through WM_SYSCOMMAND.
            if (!FMenuBar && Enabled() && Showing() && FView &&
                KeyboardOpen(static_cast<wchar_t>(message.WParam), true)) {
                message.Result = 1;
                return;
            }
            TTBCustomDockableWindow::Dispatch(message);
            return;
        case CM_HINTSHOW:
            HintShow(*reinterpret_cast<THintInfo*>(message.LParam));
            // HintShow has filled in the text or cleared it; the inherited handling is skipped.
            message.Result = 0;
            return;
        case CM_MOUSELEAVE:
            CancelHover();
            TTBCustomDockableWindow::Dispatch(message);
            return;
        case WM_MOUSELEAVE:
            if (!FIgnoreMouseLeave) CancelHover();
            TTBCustomDockableWindow::Dispatch(message);
            return;
        case WM_NCMOUSEMOVE:
            CancelHover();
            // Moving onto the frame drops the hot item and its hint.
            SetHint("");
            TTBCustomDockableWindow::Dispatch(message);
            return;
        case WM_SETCURSOR:
            if (SetCursorMessage(message)) return;
            TTBCustomDockableWindow::Dispatch(message);
            return;
        case WM_GETOBJECT:
            if (FView && FView->HandleWMGetObject(message)) return;
            TTBCustomDockableWindow::Dispatch(message);
            return;
        case WM_SYSCOMMAND:
            // SysCommand takes SC_KEYMENU for menu bars; anything it declines goes to the
            // inherited handling.
            if (SysCommand(message)) return;
            TTBCustomDockableWindow::Dispatch(message);
            return;
        default:
            TTBCustomDockableWindow::Dispatch(message);
    }
}
