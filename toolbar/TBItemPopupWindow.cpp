/*
 * Shows a submenu or drop-down as a borderless top-most window that owns a TTBPopupView. The
 * window starts hidden, and AfterConstruction then makes its view through the virtual GetViewClass
 * factory, marks the view modal and copies the accelerator settings of the parent view. Dispatch
 * draws the non-client frame itself: WM_NCCALCSIZE shrinks the client area by GetNCSize, and
 * WM_NCPAINT and WM_PRINT draw the frame through PaintFrame. CM_SHOWINGCHANGED either starts the
 * show animation or shows or hides the window at once, and reports the outcome through
 * WM_TB_POPUPSHOWING. The view's AutoSize sizes the window back to its content plus the frame.
 */
#include "toolbar/TBItemPopupWindow.h"

#include "forms/Forms.h"
#include "toolbar/TBItemAccEvents.h"
#include "toolbar/TBItemCustom.h"
#include "toolbar/TBItemToolbarFont.h"
#include "toolbar/TBItemViewer.h"
#include "toolbar/Tbcommon.h"

const TMetaClass& TTBPopupView::StaticClass() {
    static const TMetaClass info = TClassDef<TTBPopupView>("TTBPopupView");
    return info;
}

const TMetaClass& TTBPopupWindow::StaticClass() {
    static const TMetaClass info = TClassDef<TTBPopupWindow>("TTBPopupWindow");
    return info;
}

namespace {

// Passed to TBAccNotifyEvent when the window handle goes, as the accessibility event and object id
// for the menu's client area.
constexpr DWORD kAccEventMenuPopupEnd = 7;
constexpr LONG kAccObjectClient = -4;
// The style bits a popup drops: WS_CHILD, WS_GROUP and WS_TABSTOP.
constexpr DWORD kPopupStyleMask = 0xBFFCFFFF;

// The rect is taken by value, so the caller's rect is left as it was. A brush is made and deleted
// on each call.
void FrameRectColor(HDC dc, RECT r, TColor color) {
    HBRUSH brush = CreateSolidBrush(ColorToRGB(color));
    FrameRect(dc, &r, brush);
    DeleteObject(brush);
}

// The result is true only when the query succeeds and the flag is set, so a failed query counts as
// off.
bool SystemFlag(UINT action) {
    BOOL value = FALSE;
    return SystemParametersInfoW(action, 0, &value, 0) && value;
}

}  // namespace

// ---- the popup view ----

void TTBPopupView::AutoSize(int width, int height) {
    // Only a view whose window is a TTBPopupWindow resizes it. The window keeps its position and
    // adds the frame on both sides: content of 100×50 with a frame of 3,3 gives a window of
    // 106×56.
    auto* window = dynamic_cast<TTBPopupWindow*>(Window());
    if (!window) return;
    const TPoint nc = window->GetNCSize();
    window->SetBounds(window->Left(), window->Top(), width + 2 * nc.X, height + 2 * nc.Y);
}

// Without a window, the view draws in the base class's font.
TFont* TTBPopupView::GetFont() { return Window() ? Window()->Font() : TTBView::GetFont(); }

// ---- the popup window ----

TTBPopupWindow::TTBPopupWindow(TComponent* owner, TTBView* parentView, TTBCustomItem* item, bool customizing)
    : TCustomControl(owner), FParentView(parentView), FItem(item), FCustomizing(customizing) {
    // The 240×320 bounds only hold until the view's AutoSize sets the real size. Mouse capture is
    // taken out of the control style because the modal handler holds the capture.
    SetVisible(false);
    SetBounds(0, 0, 240, 320);
    SetControlStyle(ControlStyle() - csCaptureMouse);
    SetShowHint(true);
    SetColor(clMenu);
    SetParentWindow(Application && Application->Handle() ? Application->Handle() : GetDesktopWindow());
}

// The view is made here, not in the constructor, because GetViewClass is virtual. Its isToolbar
// argument is false, so the view counts as a popup.
void TTBPopupWindow::AfterConstruction() {
    TCustomControl::AfterConstruction();
    FView = GetViewClass().Create(this, FParentView, FItem, this, false, FCustomizing, false);
    FView->SetState(FView->State() + vsModal);
    SetFont(FParentView ? FParentView->GetFont() : ToolbarFont());
    TTBViewStyle style = FView->Style();
    // A submenu takes the hidden-accelerator style and the current show-accelerators state from
    // its parent view. A root popup always uses hidden accelerators, and CreateWnd then sets their
    // visibility.
    if (FParentView) {
        if (FParentView->Style().Contains(vsUseHiddenAccels)) style.Include(vsUseHiddenAccels);
        if (FParentView->State().Contains(vsShowAccels)) FView->SetState(FView->State() + vsShowAccels);
    } else {
        style.Include(vsUseHiddenAccels);
    }
    FView->SetStyle(style);
}

// Child popups are closed first, so their windows go before this one's handle.
void TTBPopupWindow::BeforeDestruction() {
    if (FView) FView->CloseChildPopups();
    DestroyWindowHandle();
    TCustomControl::BeforeDestruction();
}

// The animation is ended and the view's timers, which are set on this handle, are stopped before
// the accessibility notice and the destruction of the handle.
void TTBPopupWindow::DestroyWindowHandle() {
    if (!HandleAllocated()) return;
    TBEndAnimation(Handle());
    if (FView) FView->StopAllTimers();
    TBAccNotifyEvent(kAccEventMenuPopupEnd, Handle(), kAccObjectClient, 0);
    DestroyHandle();
}

// 3 px per side, matching the three 1 px rings that PaintFrame draws in either style.
TPoint TTBPopupWindow::GetNCSize() { return TPoint{3, 3}; }

TTBViewClass TTBPopupWindow::GetViewClass() { return TTBViewClass::Of<TTBPopupView>(); }

void TTBPopupWindow::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    // The mask clears the child-window bits so that WS_POPUP can apply. WS_EX_TOOLWINDOW keeps the
    // window off the taskbar.
    params.Style = (params.Style & kPopupStyleMask) | WS_POPUP;
    params.ExStyle |= WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    params.ClassStyle |= CS_SAVEBITS;
    if (IsWindowsXP()) params.ClassStyle |= CS_DROPSHADOW;
}

void TTBPopupWindow::CreateWnd() {
    TCustomControl::CreateWnd();
    // Only a root popup does this, and only once per window, even if its handle is made again.
    if (FParentView || FAccelsVisibilitySet) return;
    FAccelsVisibilitySet = true;
    // A menu of its own (not a submenu) starts from the system's keyboard-cue state.
    SendMessageW(Handle(), WM_CHANGEUISTATE, UIS_INITIALIZE, 0);
    // The state is read after UIS_INITIALIZE, and accelerators show when UISF_HIDEACCEL is clear.
    const LRESULT state = SendMessageW(Handle(), WM_QUERYUISTATE, 0, 0);
    if (FView) FView->SetAccelsVisibility((state & UISF_HIDEACCEL) == 0);
}

void TTBPopupWindow::Paint() {
    if (FView) FView->DrawSubitems(Canvas());
    // The arrows are drawn after the items, so they lie over any item in their bands.
    PaintScrollArrows();
}

// A filled triangle 7 px wide at its base and 4 rows tall (3 px from base to tip), its rows centred on the
// band's middle: the base row below for the up arrow, above for the down arrow.
void TTBPopupWindow::PaintScrollArrows() {
    if (!FView) return;
    HDC dc = Canvas()->Handle();
    const TRect client = ClientRect();
    const int cx = client.Width() / 2;
    HBRUSH brush = CreateSolidBrush(ColorToRGB(clWindowText));
    auto triangle = [&](int bandTop, bool up) {
        // For a band B px high that starts at 0, cy is B/2−1 and the rows fill cy−1 to cy+2. For
        // the up arrow, row 0 has half 0 (the 1 px tip) and row 3 has half 3, which gives cx−3 to
        // cx+4, 7 px wide.
        const int cy = (bandTop + bandTop + kScrollArrowBand) / 2 - 1;
        for (int row = 0; row < 4; ++row) {
            const int half = up ? row : 3 - row;
            RECT line{cx - half, cy - 1 + row, cx + half + 1, cy + row};
            FillRect(dc, &line, brush);
        }
    };
    if (FView->ShowUpArrow()) triangle(0, true);
    // The down arrow's band is the last kScrollArrowBand rows of the client area.
    if (FView->ShowDownArrow()) triangle(client.Height() - kScrollArrowBand, false);
    DeleteObject(brush);
}

void TTBPopupWindow::PaintFrame(HDC dc) {
    RECT r{};
    GetWindowRect(Handle(), &r);
    // This moves the rect into window-DC coordinates, with its top-left at 0,0.
    OffsetRect(&r, -r.left, -r.top);
    if (AreFlatMenusEnabled()) {
        // Flat menus draw a 1 px shadow ring and then two rings in the window colour.
        FrameRectColor(dc, r, clBtnShadow);
        InflateRect(&r, -1, -1);
        FrameRectColor(dc, r, Color());
        InflateRect(&r, -1, -1);
        FrameRectColor(dc, r, Color());
    } else {
        // EDGE_RAISED takes 2 px, and BF_ADJUST shrinks r past it, so the ring in the face colour
        // makes the third pixel.
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        FrameRectColor(dc, r, clBtnFace);
    }
}

// The callback that HandleWMPrint uses to draw the frame. appData is the window passed in
// Dispatch.
void TTBPopupWindow::NCPaintProc(HWND, HDC dc, void* appData) { static_cast<TTBPopupWindow*>(appData)->PaintFrame(dc); }

void TTBPopupWindow::ShowingChanged() {
    const bool showing = Showing();
    if (!HandleAllocated()) return;
    TTBView* parent = FView ? FView->ParentView() : nullptr;
    // The window animates only when it is being shown, the parent has not set vsNoAnimation,
    // nothing in the view is selected yet, the window is not already visible and the system's menu
    // animation is on.
    const bool animate = showing && !(parent && parent->State().Contains(vsNoAnimation)) && FView &&
                         !FView->Selected() && !IsWindowVisible(Handle()) && SystemFlag(SPI_GETMENUANIMATION);
    if (animate) {
        const bool fade = SystemFlag(SPI_GETMENUFADE);
        // A slide needs a direction, but a fade does not. A non-zero answer to TPS_ANIMSTART
        // cancels the animation, and the window is then shown at once below.
        if ((fade || !FAnimationDirection.Empty()) && SendMessageW(Handle(), WM_TB_POPUPSHOWING, TPS_ANIMSTART, 0) == 0) {
            TBStartAnimation(Handle(), kPopupAnimationTime, fade, FAnimationDirection);
            // The animation makes the window visible, so the show below is skipped.
            return;
        }
    }
    if (!showing) TBEndAnimation(Handle());
    // SWP_NOACTIVATE keeps the activation where it is while the popup shows.
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (showing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    if (showing) SendNotifyMessageW(Handle(), WM_TB_POPUPSHOWING, TPS_NOANIM, 0);
}

void TTBPopupWindow::Dispatch(TMessage& m) {
    switch (m.Msg) {
        case CM_SHOWINGCHANGED:
            ShowingChanged();
            return;
        case WM_ERASEBKGND:
        case WM_PAINT:
            // A paint or an erase ends any running animation before the normal handling draws the
            // window.
            if (HandleAllocated()) TBEndAnimation(Handle());
            break;
        case WM_TB_STEPANIMATION:
            TBStepAnimation(m);
            return;
        case WM_TB_ANIMATIONENDED:
            // Delivered at once on this thread, without waiting for another.
            SendNotifyMessageW(Handle(), WM_TB_POPUPSHOWING, TPS_ANIMFINISHED, 0);
            return;
        case WM_CLOSE:
            // WM_CLOSE is swallowed, so the default handling never closes the window. Freeing the
            // window goes through the view that opened it.
            return;
        case WM_GETOBJECT:
            if (FView && FView->HandleWMGetObject(m)) return;
            break;
        case WM_NCCALCSIZE: {
            const TPoint nc = GetNCSize();
            auto* r = reinterpret_cast<RECT*>(m.LParam);
            // The client area is the window rect less the frame: a window of 106×56 with a frame
            // of 3,3 has a 100×50 client area.
            InflateRect(r, -nc.X, -nc.Y);
            m.Result = 0;
            return;
        }
        case WM_NCPAINT: {
            HDC dc = GetWindowDC(Handle());
            // Drawing is clipped to the update region that the message carries before the frame is
            // painted.
            SelectNCUpdateRgn(Handle(), dc, reinterpret_cast<HRGN>(m.WParam));
            PaintFrame(dc);
            ReleaseDC(Handle(), dc);
            m.Result = 0;
            return;
        }
        case WM_PRINT:
            HandleWMPrint(Handle(), m, &TTBPopupWindow::NCPaintProc, this);
            return;
        case WM_PRINTCLIENT:
            HandleWMPrintClient(this, m);
            return;
        case CM_HINTSHOW: {
            auto* info = reinterpret_cast<THintInfo*>(m.LParam);
            TTBItemViewer* selected = FView ? FView->Selected() : nullptr;
            // With no selection, or no hint record, the result is 1. Otherwise the hint sits over
            // the selected viewer and the result is 0.
            if (!selected || !info) {
                m.Result = 1;
                return;
            }
            info->CursorRect = selected->BoundsRect;
            info->HintStr = selected->GetHintText();
            m.Result = 0;
            return;
        }
        default:
            break;
    }
    // Cases that break rather than return also reach the base class.
    TCustomControl::Dispatch(m);
}
