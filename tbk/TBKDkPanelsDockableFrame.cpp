// TTBKDockablePanel: the docked frame (non-client size and themed painting), its hit codes, the mouse on it
// and the cursor over it.

#include <windowsx.h>

#include "rtl/SysUtils.h"
#include "tbk/TBKDkPanelsDockable.h"
#include "toolbar/Tbcommon.h"

namespace {

constexpr int kEdgeZone = 2;  // how near an edge a sizing or split code answers

}  // namespace

// The button sits where the caption is painted. The framework's close-button loop asks with the dock's
// orientation, which is not the caption's for a caption turned against its dock, so the request is not
// taken as an order: the rectangle tracked is always the one painted.
TRect TTBKDockablePanel::GetDockedCloseButtonRect(bool) {
    const int s = CaptionBandHeight();
    if (!IsVertCaption()) return Bounds(ClientWidth() - s + 3, 2, s - 1, s - 1);
    return Bounds(2, ClientHeight() - s + 3, s - 1, s - 1);
}

// ---- frame ----

void TTBKDockablePanel::NCCalcSize(TMessage& message) {
    message.Result = 0;
    if (!IsDocked()) return;  // floating: the floating form draws the border
    RECT* r = message.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(message.LParam)->rgrc[0]
                             : reinterpret_cast<RECT*>(message.LParam);
    InflateRect(r, -kDockedFrame, -kDockedFrame);
    if (FShowCaptionWhenDocked) (IsVertCaption() ? r->left : r->top) += CaptionBandHeight();
}

void TTBKDockablePanel::DrawNCArea(bool drawToDC, HDC dc, HRGN clip) {
    // The frame is the theme's to paint: with none chosen (before the themed units start, or after they
    // end) there is nothing to paint it with.
    if (!IsDocked() || !HandleAllocated() || !CurrentTheme) return;
    HDC own = drawToDC ? dc : GetWindowDC(Handle());
    if (!own) throw EAssertionFailed("TTBKToolWindow.DrawNCArea Error", "TBKDkPanels", 2402);
    try {
        TTBKDockPanelInfo info;
        GetDockPanelInfo(info);
        RECT window;
        GetWindowRect(Handle(), &window);
        const TRect r = Rect(0, 0, window.right - window.left, window.bottom - window.top);
        if (!drawToDC) {
            SelectNCUpdateRgn(Handle(), own, clip);
            TRect c = Rect(r.Left + info.BorderSize.X, r.Top + info.BorderSize.Y, r.Right - info.BorderSize.X,
                           r.Bottom - info.BorderSize.Y);
            if (info.ShowCaption) (info.HorizontalCaption ? c.Top : c.Left) += CaptionBandHeight();
            ExcludeClipRect(own, c.Left, c.Top, c.Right, c.Bottom);
        }
        const std::string caption = Caption();
        info.Caption = caption.c_str();
        TOwned<TCanvas> canvas = MakeOwned<TCanvas>();
        canvas->SetHandle(own);
        canvas->Brush()->SetColor(FEffectiveColor);
        CurrentTheme->PaintDockPanelNCArea(canvas.get(), r, info);
        canvas->SetHandle(nullptr);
    } catch (...) {
        if (!drawToDC) ReleaseDC(Handle(), own);
        throw;
    }
    if (!drawToDC) ReleaseDC(Handle(), own);
}

void TTBKDockablePanel::GetDockPanelInfo(TTBKDockPanelInfo& info) {
    info = TTBKDockPanelInfo{};
    info.WindowHandle = Handle();
    info.ViewType = GetViewType();
    if (CurrentDock()) {
        info.HorizontalCaption = !IsVertCaption();
        info.AllowDrag = CurrentDock()->AllowDrag();
    }
    info.BorderStyle = static_cast<std::uint8_t>(BorderStyle());
    if (CurrentTheme) CurrentTheme->GetViewBorder(info.ViewType, info.BorderSize);
    info.ClientWidth = ClientWidth();
    info.ClientHeight = ClientHeight();
    info.ShowCaption = FShowCaptionWhenDocked;
    if (FShowCaptionWhenDocked && CloseButtonWhenDocked()) {
        info.CloseButtonState = 1;
        if (CloseButtonPressed()) info.CloseButtonState |= 4;
        if (CloseButtonHot()) info.CloseButtonState |= 2;
    }
}

// The designer sees where the client area lies; at run time the erase fills it with the effective colour.
void TTBKDockablePanel::Paint() {
    if (ComponentState().Contains(csDesigning)) DrawDesignClientFrame(Canvas(), ClientRect());
}

// ---- hit codes and cursor ----

// The docked answer at `screen`: the sizing code of the free edge, the split codes, the client area, the
// close button and the drag area. With `sizingAndSplitOnly` only the first two (0 when none applies).
int TTBKDockablePanel::DockedHitCode(TPoint screen, bool sizingAndSplitOnly) {
    RECT w;
    GetWindowRect(Handle(), &w);
    const TPoint p = screen;
    if (Resizable()) {
        switch (CurrentDock()->Position()) {
            case dpTop:
                if (p.Y >= w.bottom - kEdgeZone) return HTBOTTOM;
                break;
            case dpBottom:
                if (p.Y <= w.top + kEdgeZone) return HTTOP;
                break;
            case dpLeft:
                if (p.X >= w.right - kEdgeZone) return HTRIGHT;
                break;
            case dpRight:
                if (p.X <= w.left + kEdgeZone) return HTLEFT;
                break;
        }
    }
    if (p.X >= w.right - kEdgeZone && CanSplitResize(TPanelEdge::Right)) return HTDPSPLITRIGHT;
    if (p.Y >= w.bottom - kEdgeZone && CanSplitResize(TPanelEdge::Bottom)) return HTDPSPLITBOTTOM;
    if (p.X <= w.left + kEdgeZone && CanSplitResize(TPanelEdge::Left)) return HTDPSPLITLEFT;
    if (p.Y <= w.top + kEdgeZone && CanSplitResize(TPanelEdge::Top)) return HTDPSPLITTOP;
    if (sizingAndSplitOnly) return 0;

    RECT client;
    GetClientRect(Handle(), &client);
    MapWindowPoints(Handle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    if (p.X >= client.left && p.X < client.right && p.Y >= client.top && p.Y < client.bottom) return HTCLIENT;

    const TRect inner = Rect(w.left + kEdgeZone, w.top + kEdgeZone, w.right - kEdgeZone, w.bottom - kEdgeZone);
    if (!FShowCaptionWhenDocked || ComponentState().Contains(csDesigning) || !inner.Contains(p)) return HTNOWHERE;
    if (CloseButtonWhenDocked()) {
        // Exactly the button that is painted and tracked.
        const TRect local = GetDockedCloseButtonRect(!IsVertCaption());
        if (local.Contains(TPoint{p.X - w.left, p.Y - w.top})) return HTTBCloseButton;
    }
    return HTTBDragArea;
}

void TTBKDockablePanel::NCHitTest(TMessage& message) {
    if (!IsDocked()) {
        TTBCustomDockableWindow::Dispatch(message);
        return;
    }
    const TPoint p{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
    if (ComponentState().Contains(csDesigning)) {
        // The designer's own answer first; a client answer stands.
        if (DockedHitCode(p, true) != 0)
            message.Result = DefWindowProcW(Handle(), message.Msg, message.WParam, message.LParam);
        else
            TTBCustomDockableWindow::Dispatch(message);
        if (message.Result == HTCLIENT) return;
    }
    message.Result = DockedHitCode(p, false);
}

void TTBKDockablePanel::NCLButtonDown(TMessage& message) {
    const int code = static_cast<int>(message.WParam);
    if (code >= HTLEFT && code <= HTBOTTOM) {
        BeginDockedSizing(code);
        return;
    }
    if (code >= HTDPSPLITLEFT && code <= HTDPSPLITBOTTOM) {
        BeginSplitResizing(code);
        return;
    }
    if (code == HTTBDragArea && IsMovable()) {
        HCURSOR old = ::SetCursor(LoadCursorW(nullptr, IDC_SIZEALL));
        try {
            TTBCustomDockableWindow::Dispatch(message);
        } catch (...) {
            ::SetCursor(old);
            throw;
        }
        ::SetCursor(old);
        return;
    }
    TTBCustomDockableWindow::Dispatch(message);
}

void TTBKDockablePanel::SetCursorMessage(TMessage& message) {
    if (IsDocked() && CurrentDock()->AllowDrag() && reinterpret_cast<HWND>(message.WParam) == Handle()) {
        LPCWSTR cursor = nullptr;
        switch (LOWORD(message.LParam)) {
            case HTTBDragArea:
                if (FShowCaptionWhenDocked) cursor = IDC_ARROW;
                break;
            case HTDPSPLITLEFT:
            case HTDPSPLITRIGHT:
                cursor = IDC_SIZEWE;
                break;
            case HTDPSPLITTOP:
            case HTDPSPLITBOTTOM:
                cursor = IDC_SIZENS;
                break;
            default:
                break;
        }
        if (cursor) {
            ::SetCursor(LoadCursorW(nullptr, cursor));
            message.Result = 1;
            return;
        }
    }
    TTBCustomDockableWindow::Dispatch(message);
}

void TTBKDockablePanel::WindowPosChanged(TMessage& message) {
    TTBCustomDockableWindow::Dispatch(message);
    const auto* pos = reinterpret_cast<const WINDOWPOS*>(message.LParam);
    if (!(pos->flags & SWP_NOSIZE)) {
        Realign();
        Update();
    }
    if (pos->flags & SWP_SHOWWINDOW) {
        UpdateEffectiveColor();
        BroadcastEffectiveColor();
    }
}
