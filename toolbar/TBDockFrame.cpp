// The docked frame of a dockable window: its non-client size, grip, close button, hit codes and cursor.

#include <windowsx.h>

#include "toolbar/TBDock.h"
#include "toolbar/Tbcommon.h"

namespace {

// Makes a brush for each call and deletes it right after the fill; the brush is never selected
// into `dc`, so deleting it at once leaves nothing behind.
void FillSolid(HDC dc, const TRect& r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    const RECT rc{r.Left, r.Top, r.Right, r.Bottom};
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
}

}  // namespace

// A floating window leaves the frame to the base class; a docked one takes its own frame and grip
// strip out of the proposed rectangle, and what is left becomes the client area.
void TTBCustomDockableWindow::NCCalcSize(TMessage& message) {
    if (!FDocked) {
        TCustomControl::Dispatch(message);
        return;
    }
    // With WParam set, LParam points to NCCALCSIZE_PARAMS and rgrc[0] holds the proposed window
    // rectangle; otherwise LParam is a plain RECT. Both are shrunk in place.
    RECT* r = message.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(message.LParam)->rgrc[0]
                             : reinterpret_cast<RECT*>(message.LParam);
    InflateRect(r, -kDockedBorder, -kDockedBorder);
    // The grip sits across the top on a left or right dock and down the left side on a top or
    // bottom dock, matching the side DrawDockedNCArea paints it on.
    if (DockAllowsDrag()) (FCurrentDock->IsLeftRight() ? r->top : r->left) += DragHandleSizeNow();
    message.Result = 0;
}

// The base hit test runs first, so only points it places outside the client area are sorted into
// the docked grip and close-button codes.
void TTBCustomDockableWindow::NCHitTest(TMessage& message) {
    TCustomControl::Dispatch(message);
    if (!FDocked || message.Result == HTCLIENT) return;
    POINT p{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
    RECT window;
    GetWindowRect(Handle(), &window);
    // Screen to window-relative coordinates: with the window's left edge at x 100, a cursor at x
    // 105 gives local x 5.
    const TPoint local{p.x - window.left, p.y - window.top};
    // The close button counts only while the grip strip exists, since it is drawn inside that
    // strip.
    const bool closeShown = FCloseButtonWhenDocked && DockAllowsDrag();
    message.Result = DockedHitTest(local, closeShown, GetDockedCloseButtonRect(FCurrentDock->IsLeftRight()));
}

void TTBCustomDockableWindow::SetCursorMessage(TMessage& message) {
    // LOWORD(LParam) is the hit code of the WM_SETCURSOR message. Only the part of the drag area
    // that InSizeAllArea accepts gets the four-way arrow.
    if (FDocked && DockAllowsDrag() && FDragHandleStyle != dhNone && LOWORD(message.LParam) == HTTBDragArea) {
        POINT p;
        GetCursorPos(&p);
        RECT window;
        GetWindowRect(Handle(), &window);
        if (InSizeAllArea({p.x - window.left, p.y - window.top}, FCurrentDock->IsLeftRight(), DragHandleSizeNow())) {
            ::SetCursor(LoadCursorW(nullptr, IDC_SIZEALL));
            // A nonzero result tells the system the cursor is set, so the default handling does
            // not replace it.
            message.Result = 1;
            return;
        }
    }
    TCustomControl::Dispatch(message);
}

void TTBCustomDockableWindow::NCPaint(TMessage& message) {
    // WParam is the update region, used to clip the painting.
    DrawNCArea(false, nullptr, reinterpret_cast<HRGN>(message.WParam));
    message.Result = 0;
}

// Static callback for HandleWMPrint; `self` is the window that Dispatch passes with the WM_PRINT
// message.
void TTBCustomDockableWindow::PrintNCArea(HWND, HDC dc, void* self) {
    static_cast<TTBCustomDockableWindow*>(self)->DrawNCArea(true, dc, nullptr);
}

void TTBCustomDockableWindow::RedrawNCArea() {
    if (HandleAllocated() && IsWindowVisible(Handle())) DrawNCArea(false, nullptr, nullptr);
}

// A caller's DC (WM_PRINT) is used as it is and is not released. Otherwise the window DC is
// clipped to the update region and released afterwards. SaveDC and RestoreDC keep the clip changes
// below from outlasting the call.
void TTBCustomDockableWindow::DrawNCArea(bool drawToDC, HDC dc, HRGN clip) {
    if (!FDocked || !HandleAllocated()) return;
    HDC own = drawToDC ? dc : GetWindowDC(Handle());
    if (!drawToDC) SelectNCUpdateRgn(Handle(), own, clip);
    const int saved = SaveDC(own);
    DrawDockedNCArea(own);
    RestoreDC(own, saved);
    if (!drawToDC) ReleaseDC(Handle(), own);
}

// The steps run in order. The client area is cut out of the clip first, then the frame and
// background are drawn. Each grip bar and the close button are cut out of the clip once drawn, so
// the last fill of the handle strip cannot paint over them.
void TTBCustomDockableWindow::DrawDockedNCArea(HDC dc) {
    RECT window;
    GetWindowRect(Handle(), &window);
    const int width = window.right - window.left, height = window.bottom - window.top;
    const bool leftRight = FCurrentDock->IsLeftRight();
    const bool allowDrag = DockAllowsDrag();
    const int handle = DragHandleSizeNow();
    const TRect client = DockedClientRect(width, height, leftRight, allowDrag, handle);
    const COLORREF face = ColorToRGB(Color());
    // Nothing of the client area is touched.
    ExcludeClipRect(dc, client.Left, client.Top, client.Right, client.Bottom);

    RECT outer{0, 0, width, height};
    // bsSingle gets a raised edge; any other style gets a one-pixel frame in the face colour.
    if (FBorderStyle == bsSingle) {
        DrawEdge(dc, &outer, BDR_RAISEDINNER, BF_RECT);
    } else {
        HBRUSH brush = CreateSolidBrush(face);
        FrameRect(dc, &outer, brush);
        DeleteObject(brush);
    }
    const bool background = UsesDockBackground();
    if (background) {
        // The dock's background shows through everything inside the outer frame, lined up with the dock's
        // parent.
        FCurrentDock->DrawBackgroundAligned(dc, Rect(1, 1, width - 1, height - 1), WindowOriginInDockParent());
    } else {
        // The ring inside the outer frame.
        const int saved = SaveDC(dc);
        // The clip is the area inside the outer frame minus the rectangle 2 pixels in. For width
        // 50 the fill therefore paints only columns 1 and 48.
        IntersectClipRect(dc, 1, 1, width - 1, height - 1);
        HRGN inner = CreateRectRgn(2, 2, width - 2, height - 2);
        ExtSelectClipRgn(dc, inner, RGN_DIFF);
        DeleteObject(inner);
        FillSolid(dc, Rect(1, 1, width - 1, height - 1), face);
        RestoreDC(dc, saved);
    }
    if (!allowDrag) return;
    // The length of the strip along the dock, 2 more than the client: for a client 20 wide on a
    // left or right dock, 22.
    const int along = (leftRight ? client.Width() : client.Height()) + 2;
    for (const TTBGripBar& bar : GripBars(FDragHandleStyle, FCloseButtonWhenDocked, leftRight, along, handle)) {
        RECT r = ToRECT(bar.Bar);
        DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT | BF_MIDDLE);
        SetPixelV(dc, bar.Highlight.X, bar.Highlight.Y, GetSysColor(COLOR_BTNHIGHLIGHT));
        ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
    }
    TRect closeButton;
    if (FCloseButtonWhenDocked) {
        closeButton = GetDockedCloseButtonRect(leftRight);
        RECT r = ToRECT(closeButton);
        const int saved = SaveDC(dc);
        FillSolid(dc, closeButton, face);
        // The pressed state wins over hot; a button that is neither pressed nor hot stays flat.
        if (FCloseButtonPressed)
            DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
        else if (FCloseButtonHot)
            DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
        const COLORREF text = GetSysColor(COLOR_BTNTEXT);
        for (const TPoint& p : CloseCrossPixels(closeButton, FCloseButtonPressed)) SetPixelV(dc, p.X, p.Y, text);
        RestoreDC(dc, saved);
        ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
    }
    // With the dock background already painted, the strip is left as it is.
    if (!background) FillSolid(dc, HandleStrip(leftRight, along, handle), face);
}

bool TTBCustomDockableWindow::UsesDockBackground() const {
    return FDocked && FCurrentDock->UsingBackground() && FCurrentDock->BackgroundOnToolbars();
}

// Gives the window's top-left corner in the client coordinates of the dock's parent. If the dock
// has no parent, the point stays in screen coordinates.
TPoint TTBCustomDockableWindow::WindowOriginInDockParent() const {
    RECT window;
    GetWindowRect(const_cast<TTBCustomDockableWindow*>(this)->Handle(), &window);
    POINT origin{window.left, window.top};
    if (TWinControl* parent = FCurrentDock->Parent()) ::ScreenToClient(parent->Handle(), &origin);
    return {origin.x, origin.y};
}

void TTBCustomDockableWindow::Dispatch(TMessage& message) {
    // MouseMessage sees every message first; a true return means it consumed the message.
    if (MouseMessage(message)) return;
    switch (message.Msg) {
        case WM_NCCALCSIZE:
            NCCalcSize(message);
            return;
        case WM_NCHITTEST:
            NCHitTest(message);
            return;
        case WM_SETCURSOR:
            SetCursorMessage(message);
            return;
        case WM_NCPAINT:
            NCPaint(message);
            return;
        case WM_PRINT:
            HandleWMPrint(Handle(), message, &TTBCustomDockableWindow::PrintNCArea, this);
            return;
        case WM_PRINTCLIENT:
            HandleWMPrintClient(this, message);
            return;
        case WM_MOVE:
            TCustomControl::Dispatch(message);
            // The background must line up anew with the dock's parent.
            if (UsesDockBackground() && HandleAllocated()) RepaintMovedOverBackground();
            Moved();
            return;
        case WM_ERASEBKGND:
            if (UsesDockBackground()) {
                RECT window, client;
                GetWindowRect(Handle(), &window);
                GetClientRect(Handle(), &client);
                POINT clientOrigin{0, 0};
                ::ClientToScreen(Handle(), &clientOrigin);
                const TPoint origin = WindowOriginInDockParent();
                // The offset is the window origin in the dock parent plus the client origin's
                // offset inside the window. Window at (30,10) and client at window offset (3,12)
                // gives (33,22).
                FCurrentDock->DrawBackgroundAligned(
                    reinterpret_cast<HDC>(message.WParam), FromRECT(client),
                    {origin.X + clientOrigin.x - window.left, origin.Y + clientOrigin.y - window.top});
                message.Result = 1;
                return;
            }
            // Without the dock background, the base class erases as usual.
            break;
        case CM_VISIBLECHANGED:
            // The dock hears of the visibility change before the base class handles it.
            if (FDocked && !ComponentState().Contains(csDesigning)) FCurrentDock->ToolbarVisibilityChanged(this, false);
            TCustomControl::Dispatch(message);
            if (OnVisibleChanged) OnVisibleChanged(this);
            return;
        case CM_COLORCHANGED:
            RedrawNCArea();
            break;
        case CM_SHOWINGCHANGED:
            ShowingChanged();
            return;
        case CM_TEXTCHANGED:
            TCustomControl::Dispatch(message);
            // A floating form's caption follows the window's text.
            if (FFloatParent) FFloatParent->SetCaption(Caption());
            return;
        case WM_ENABLE:
            TCustomControl::Dispatch(message);
            if (FFloatingMode == fmOnTopOfAllForms) UpdateTopmostFlag();
            return;
        default:
            break;
    }
    TCustomControl::Dispatch(message);
}
