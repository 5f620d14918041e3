/*
 * Paints the floating form's frame, caption and close button through the current theme, and tracks
 * close-button hover and edge snapping from window messages. DrawNCArea gathers the floated
 * window's state into a TTBKWindowInfo record and hands it, with the whole-window rectangle, to
 * the theme. Dispatch updates FCloseButtonHover on non-client mouse moves and leaves; a change
 * repaints only the close button. While a move is pending and a positive snap distance is set,
 * Dispatch lets Snap adjust the new position.
 */
#include "tbk/TBKFloating.h"

#include "tbk/TBK.h"
#include "tbk/TBKCanvas.h"
#include "tbk/TBKThemes.h"
#include "tbk/core/FloatingSnap.h"
#include "toolbar/Tbcommon.h"

MQ_DEFINE_CLASS(TTBKFloatingWindowParent)

void TTBKFloatingWindowParent::DrawNCArea(bool drawToDC, HDC dc, TTBToolWindowNCRedrawWhat redrawWhat, HRGN clip) {
    TTBCustomDockableWindow* floated = FloatedWindow();
    if (!floated || !HandleAllocated()) return;
    HWND wnd = Handle();
    // Without a caller's DC the window DC is taken here and released at the end; SaveDC/RestoreDC
    // undo the clipping and selections either way.
    HDC target = drawToDC ? dc : GetWindowDC(wnd);
    if (!target) return;
    const int saved = SaveDC(target);
    // The update region clips only when painting on the window's own DC.
    if (!drawToDC) SelectNCUpdateRgn(wnd, target, clip);
    RECT window{};
    GetWindowRect(wnd, &window);
    // The window DC starts at 0,0, so only the size is kept: a window at (100,50)-(300,250) gives
    // 0,0,200,200.
    const TRect windowRect{0, 0, window.right - window.left, window.bottom - window.top};
    IntersectClipRect(target, 0, 0, windowRect.Right, windowRect.Bottom);

    const std::string caption = floated->Caption();
    TTBKWindowInfo info{};
    info.ParentHandle = wnd;
    info.WindowHandle = floated->HandleAllocated() ? floated->Handle() : nullptr;
    info.ViewType = GetWinViewType(floated);
    const TRect client = ClientRect();
    info.ClientWidth = client.Width();
    info.ClientHeight = client.Height();
    info.ShowCaption = floated->ShowCaption();
    info.FloatingBorderSize = floated->GetFloatingBorderSize();
    if (floated->CloseButton() && floated->ShowCaption()) {
        // Bit 1 marks a shown close button, 4 pressed and 2 hovered; pressed wins over hover, so a
        // pressed button under the cursor gives 5.
        info.CloseButtonState = 1;
        if (CloseButtonPressed()) info.CloseButtonState |= 4;
        else if (FCloseButtonHover) info.CloseButtonState |= 2;
    }
    // Border, caption and close-button requests map to bits 1, 2 and 4; asking for all three gives
    // 7.
    info.RedrawPart = (redrawWhat.Contains(twrdBorder) ? 1 : 0) | (redrawWhat.Contains(twrdCaption) ? 2 : 0) |
                      (redrawWhat.Contains(twrdCloseButton) ? 4 : 0);
    // Points into the local string, which outlives the theme call below.
    info.Caption = caption.c_str();
    info.ActiveCaption = !floated->InactiveCaption();

    {
        TDCCanvas canvas(target);
        canvas.get()->Brush()->SetColor(GetEffectiveColor(floated));
        CurrentTheme->PaintFloatingBorder(canvas.get(), windowRect, info);
    }
    RestoreDC(target, saved);
    if (!drawToDC) ReleaseDC(wnd, target);
}

void TTBKFloatingWindowParent::SetCloseButtonHover(bool value) {
    if (value == FCloseButtonHover) return;
    FCloseButtonHover = value;
    // Only the close-button part is repainted, and only while the window exists and is visible.
    if (HandleAllocated() && IsWindowVisible(Handle())) RedrawNCArea({twrdCloseButton});
}

void TTBKFloatingWindowParent::Snap(WINDOWPOS& pos) {
    RECT now{};
    GetWindowRect(Handle(), &now);
    // A resize is left alone: snapping happens only when the size stays the same and a move is
    // requested.
    if (!(pos.flags & SWP_NOSIZE) && (pos.cx != now.right - now.left || pos.cy != now.bottom - now.top)) return;
    if (pos.flags & SWP_NOMOVE) return;
    const TRect moved = Bounds(pos.x, pos.y, now.right - now.left, now.bottom - now.top);
    // The work area is taken from the monitor that holds the proposed rectangle, so a move to
    // another monitor snaps to that monitor's edges.
    const TRect work = GetRectOfMonitorContainingRect(moved, true);
    const TPoint p = tbkcore::SnapToWorkArea(moved, work, FSnapDistance);
    pos.x = p.X;
    pos.y = p.Y;
}

void TTBKFloatingWindowParent::Dispatch(TMessage& m) {
    switch (m.Msg) {
        case WM_NCMOUSEMOVE:
            TTBFloatingWindowParent::Dispatch(m);
            // Leave tracking is requested on each move so that WM_NCMOUSELEAVE arrives once the
            // cursor exits the frame; the early return avoids passing the message to the base a
            // second time.
            CallTrackMouseEvent(Handle(), TME_LEAVE | TME_NONCLIENT);
            SetCloseButtonHover(m.WParam == HTTBCloseButton);
            return;
        case WM_NCMOUSELEAVE:
            // While the mouse is captured the hover state is kept.
            if (!GetCapture()) SetCloseButtonHover(false);
            break;
        case CM_MOUSELEAVE:
            // On a client-area leave the hover stays only if the cursor still hits the close
            // button.
            if (!HandleAllocated() || !CursorHitTestIs(Handle(), HTTBCloseButton)) SetCloseButtonHover(false);
            break;
        case WM_ERASEBKGND:
            // The message is answered as handled, with no erasing by the base.
            m.Result = 1;
            return;
        case WM_WINDOWPOSCHANGING:
            // A snap distance of 0 turns snapping off.
            if (FSnapDistance > 0 && m.LParam) Snap(*reinterpret_cast<WINDOWPOS*>(m.LParam));
            break;
        default:
            break;
    }
    TTBFloatingWindowParent::Dispatch(m);
}
