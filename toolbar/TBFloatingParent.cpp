// TTBFloatingWindowParent: the small form that carries a floating dockable window.

#include <windowsx.h>

#include "toolbar/TBDock.h"
#include "toolbar/TBDockTracking.h"
#include "toolbar/Tbcommon.h"

namespace {

constexpr UINT kShowFlags = 0x57;  // SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW
constexpr UINT kHideFlags = 0x97;  // the same with SWP_HIDEWINDOW

// How often, and how many times in a row without finding it out of place, a shown or moved floating form
// checks that it still lies above its owner form.
constexpr UINT_PTR kPlaceTimer = 1;
constexpr UINT kPlaceCheckInterval = 100;
// Ten checks at 100 ms: a form left in place for about a second stops being watched.
constexpr int kPlaceChecks = 10;

// Whether `owner` owns `wnd`, directly or through other owned windows.
bool Owns(HWND owner, HWND wnd) {
    // Walks wnd's owner chain upward; wnd itself is not compared.
    for (HWND w = GetWindow(wnd, GW_OWNER); w; w = GetWindow(w, GW_OWNER))
        if (w == owner) return true;
    return false;
}

// Whether `upper` lies above `wnd` in the z-order.
bool LiesAbove(HWND upper, HWND wnd) {
    // GW_HWNDPREV walks toward the top of the z-order, so meeting upper on the way means it lies
    // above wnd.
    for (HWND w = GetWindow(wnd, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
        if (w == upper) return true;
    return false;
}

bool GradientCaptions() {
    BOOL on = FALSE;
    // Returns false when the query fails as well as when the setting is off.
    return SystemParametersInfoW(SPI_GETGRADIENTCAPTIONS, 0, &on, 0) && on;
}

}  // namespace

const TMetaClass& TTBFloatingWindowParent::StaticClass() {
    static const TMetaClass info = TClassDef<TTBFloatingWindowParent>("TTBFloatingWindowParent");
    return info;
}

namespace {
// A control on a floating form belongs to the form the floating window came from.
TCustomForm* FloatingOwnerForm(TCustomForm* form) {
    // Installed as the resolver in the constructor, so a floating form answers with its owner
    // form.
    if (auto* floating = dynamic_cast<TTBFloatingWindowParent*>(form)) return floating->OwnerForm();
    return form;
}
}  // namespace

TTBFloatingWindowParent::TTBFloatingWindowParent(TComponent* owner, TCreateNew) : TCustomForm(owner, TCreateNew{}) {
    SetTBParentFormResolver(&FloatingOwnerForm);
}

TTBFloatingWindowParent::~TTBFloatingWindowParent() = default;

void TTBFloatingWindowParent::BeforeDestruction() {
    // The layer frees a window's children with it: the window carried here is not ours to free.
    Destroying();
    // The floated window is detached before the base teardown: its back link is cleared only if it
    // still points here, and it is unparented only if it is still a child.
    if (TTBCustomDockableWindow* w = FFloatedWindow) {
        FFloatedWindow = nullptr;
        if (w->FFloatParent == this) w->FFloatParent = nullptr;
        if (w->Parent() == this) w->SetParent(nullptr);
    }
    TCustomForm::BeforeDestruction();
}

TTBFloatingFrame TTBFloatingWindowParent::Frame() const {
    TTBFloatingFrame frame;
    // With a handle the real outer size is used; without one, the form's stored size.
    if (HandleAllocated()) {
        RECT r;
        GetWindowRect(const_cast<TTBFloatingWindowParent*>(this)->Handle(), &r);
        frame.Width = r.right - r.left;
        frame.Height = r.bottom - r.top;
    } else {
        frame.Width = Width();
        frame.Height = Height();
    }
    frame.CaptionHeight = GetSystemMetrics(SM_CYSMCAPTION);
    // Without a floated window the border, caption and resize fields keep their defaults.
    if (TTBCustomDockableWindow* w = FFloatedWindow) {
        const TPoint border = w->GetFloatingBorderSize();
        frame.BorderX = border.X;
        frame.BorderY = border.Y;
        frame.ShowCaption = w->ShowCaption();
        frame.CloseButton = w->CloseButton();
        frame.Resizable = w->Resizable();
        frame.EightCorner = w->DockableWindowStyles().Contains(tbdsResizeEightCorner);
    }
    return frame;
}

void TTBFloatingWindowParent::CreateParams(TCreateParams& params) {
    TCustomForm::CreateParams(params);
    // Resizing does not force a repaint of the whole window.
    params.ClassStyle &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
    const bool resizable = FFloatedWindow && FFloatedWindow->Resizable();
    if (ComponentState().Contains(csDesigning)) {
        params.Style |= WS_BORDER | (resizable ? WS_THICKFRAME : 0);
    } else {
        // At run time the style is replaced outright: a bordered popup, with a sizing frame only
        // if the floated window is resizable.
        params.Style = WS_POPUP | WS_BORDER | (resizable ? WS_THICKFRAME : 0);
    }
    // A tool window owned by the owner form, when there is one, so the system keeps it above that
    // form.
    params.ExStyle = WS_EX_TOOLWINDOW;
    if (FOwnerForm) params.WndParent = FOwnerForm->Handle();
}

void TTBFloatingWindowParent::AlignControls(TRect&) {}

// ---- staying above the owner form ----

void TTBFloatingWindowParent::PlaceAboveOwnerForm() {
    // Both handles must already exist; otherwise nothing moves.
    if (!HandleAllocated() || !FOwnerForm || !FOwnerForm->HandleAllocated()) return;
    HWND formWnd = Handle();
    HWND ownerWnd = FOwnerForm->Handle();
    const bool topmost = (GetWindowLongW(formWnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    HWND after = HWND_TOP;
    // Walks up from the owner form to the first window that is neither this form nor owned by the
    // owner, skipping non-topmost windows for a topmost form. Inserting after that window puts
    // this form just above the owner and its owned windows, and with none found it goes to the
    // top.
    for (HWND w = GetWindow(ownerWnd, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV)) {
        if (w == formWnd || Owns(ownerWnd, w)) continue;
        if (topmost && !(GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TOPMOST)) continue;
        after = w;
        break;
    }
    SetWindowPos(formWnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The system keeps owned windows above their owner, but a window system may raise the owner form on its own
// a little later without telling anyone: Wine's X11 driver does so when it handles a late exposure of the
// owner form for an area the floating form has just left and covered again (a drag, a hide and show). So a
// floating form that was shown or moved checks its place for a while, until it has held for a second.
void TTBFloatingWindowParent::WatchPlace() {
    if (!HandleAllocated()) return;
    // Each show or move restarts the count; SetTimer with the same id replaces a running timer.
    FPlaceChecksLeft = kPlaceChecks;
    SetTimer(Handle(), kPlaceTimer, kPlaceCheckInterval, nullptr);
}

void TTBFloatingWindowParent::CheckPlace() {
    // Only a visible form whose floated window floats on top of its parent form is watched.
    const bool watched = FFloatedWindow && FFloatedWindow->FloatingMode() == fmOnTopOfParentForm && FOwnerForm &&
                         FOwnerForm->HandleAllocated() && IsWindowVisible(Handle());
    // If the owner has come above, the form is put back above it and the count starts over.
    if (watched && LiesAbove(FOwnerForm->Handle(), Handle())) {
        PlaceAboveOwnerForm();
        WatchPlace();
        return;
    }
    // Once it is out of watch, or ten checks in a row found it in place, the timer stops.
    if (!watched || --FPlaceChecksLeft <= 0) {
        FPlaceChecksLeft = 0;
        KillTimer(Handle(), kPlaceTimer);
    }
}

void TTBFloatingWindowParent::WindowPosChanged(TMessage& message) {
    // The base handling runs first; the place watch only follows it.
    TCustomForm::Dispatch(message);
    const auto* pos = reinterpret_cast<const WINDOWPOS*>(message.LParam);
    if (!pos || ComponentState().Contains(csDesigning)) return;
    const UINT still = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
    // A move, resize, z-order change or show of a visible form starts a watch; flags holding all
    // three of NOMOVE, NOSIZE and NOZORDER without SHOWWINDOW do not.
    if (IsWindowVisible(Handle()) && ((pos->flags & still) != still || (pos->flags & SWP_SHOWWINDOW))) WatchPlace();
}

// The plain windowed-control road: a floating form shows without activation or placement of its own.
void TTBFloatingWindowParent::UpdateShowState() { TWinControl::UpdateShowState(); }

void TTBFloatingWindowParent::ShowingChanged() {
    // The form is shown only when it is showing and FShouldShow is set; with no handle and nothing
    // to show, no handle is made just to hide it.
    const bool show = Showing() && FShouldShow;
    if (!HandleAllocated() && !show) return;
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, show ? kShowFlags : kHideFlags);
}

void TTBFloatingWindowParent::RedrawNCArea(TTBToolWindowNCRedrawWhat redrawWhat) {
    // Nothing is painted for a hidden form or before its handle exists.
    if (HandleAllocated() && IsWindowVisible(Handle())) DrawNCArea(false, nullptr, redrawWhat, nullptr);
}

void TTBFloatingWindowParent::DrawNCArea(bool drawToDC, HDC dc, TTBToolWindowNCRedrawWhat redrawWhat, HRGN clip) {
    if (!FFloatedWindow || !HandleAllocated()) return;
    HWND wnd = Handle();
    // Draws into a supplied DC when printing, or into the window DC clipped to the update region;
    // the saved DC state undoes every clip change.
    HDC target = drawToDC ? dc : GetWindowDC(wnd);
    const int saved = SaveDC(target);
    if (!drawToDC) SelectNCUpdateRgn(wnd, target, clip);
    const TTBFloatingFrame frame = Frame();
    IntersectClipRect(target, 0, 0, frame.Width, frame.Height);
    const bool gradient = GradientCaptions();
    const TRect client = frame.ClientRect();
    if (redrawWhat.Contains(twrdBorder)) {
        RECT r{0, 0, frame.Width, frame.Height};
        DrawEdge(target, &r, EDGE_RAISED, BF_RECT);
        const int ringSaved = SaveDC(target);
        // The client area is excluded so that only the band between the raised edge and the client
        // is filled with button face.
        ExcludeClipRect(target, client.Left, client.Top, client.Right, client.Bottom);
        RECT ring{2, 2, frame.Width - 2, frame.Height - 2};
        FillRect(target, &ring, GetSysColorBrush(COLOR_BTNFACE));
        RestoreDC(target, ringSaved);
    }
    if (frame.ShowCaption) {
        const TRect closeRect = frame.CloseButtonRect(true);
        const bool hasClose = frame.CloseButton;
        const int captionSaved = SaveDC(target);
        // When both caption and close button are redrawn, the button's rectangle is left out of
        // the caption paint and drawn on its own below.
        if (redrawWhat.Contains(twrdCaption) && hasClose && redrawWhat.Contains(twrdCloseButton))
            ExcludeClipRect(target, closeRect.Left, closeRect.Top, closeRect.Right, closeRect.Bottom);
        if (redrawWhat.Contains(twrdCaption)) {
            const TRect caption = frame.CaptionRect(true, hasClose);
            RECT rc{caption.Left, caption.Top, caption.Right, caption.Bottom};
            UINT flags = DC_TEXT | DC_SMALLCAP;
            if (!FFloatedWindow->InactiveCaption()) flags |= DC_ACTIVE;
            if (gradient) flags |= DC_GRADIENT;
            DrawCaption(wnd, target, &rc, flags);
            const TRect full = frame.CaptionRect(true, false);
            // A one-pixel line of button face runs under the full caption width, close button
            // included.
            RECT line{full.Left, full.Bottom, full.Right, full.Bottom + 1};
            FillRect(target, &line, GetSysColorBrush(COLOR_BTNFACE));
        }
        RestoreDC(target, captionSaved);
        if (hasClose) {
            // The button face sits 2 pixels in from the top, right and bottom of its cell; the
            // rest of the cell is filled with the caption colour.
            RECT face{closeRect.Left, closeRect.Top + 2, closeRect.Right - 2, closeRect.Bottom - 2};
            if (redrawWhat.Contains(twrdCaption)) {
                const int closeSaved = SaveDC(target);
                ExcludeClipRect(target, face.left, face.top, face.right, face.bottom);
                const bool active = !FFloatedWindow->InactiveCaption();
                const int colour = gradient ? (active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION)
                                            : (active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
                RECT rc{closeRect.Left, closeRect.Top, closeRect.Right, closeRect.Bottom};
                FillRect(target, &rc, GetSysColorBrush(colour));
                RestoreDC(target, closeSaved);
            }
            if (redrawWhat.Contains(twrdCloseButton))
                DrawFrameControl(target, &face, DFC_CAPTION,
                                 DFCS_CAPTIONCLOSE | (FCloseButtonPressed ? DFCS_PUSHED : 0));
        }
    }
    RestoreDC(target, saved);
    if (!drawToDC) ReleaseDC(wnd, target);
}

void TTBFloatingWindowParent::PrintNCArea(HWND, HDC dc, void* self) {
    // Printing always draws every part into the given DC.
    static_cast<TTBFloatingWindowParent*>(self)->DrawNCArea(true, dc, {twrdBorder, twrdCaption, twrdCloseButton}, nullptr);
}

void TTBFloatingWindowParent::NCHitTest(TMessage& message) {
    // The base hit test runs first, and its result is remapped before the drawn frame decides the
    // final code.
    TCustomForm::Dispatch(message);
    if (!FFloatedWindow) return;
    RECT window;
    GetWindowRect(Handle(), &window);
    const TPoint p{GET_X_LPARAM(message.LParam) - window.left, GET_Y_LPARAM(message.LParam) - window.top};
    int inherited = static_cast<int>(message.Result);
    // The system's own sizing codes are for its frame; ours come from the frame this form draws.
    if (inherited >= tbhit::Left && inherited <= tbhit::BottomRight) inherited = tbhit::Border;
    // Caption, system-menu and close codes from the system also become a border, so only the drawn
    // frame yields caption and close hits.
    if (inherited == HTCAPTION || inherited == HTSYSMENU || inherited == HTCLOSE) inherited = tbhit::Border;
    message.Result = Frame().HitTest(p, inherited);
}

void TTBFloatingWindowParent::CloseButtonLoop() {
    const TRect local = Frame().CloseButtonRect(true);
    RECT window;
    GetWindowRect(Handle(), &window);
    // The button rectangle is in window coordinates; adding the window origin gives screen
    // coordinates for tracking.
    const RECT screen{window.left + local.Left, window.top + local.Top, window.left + local.Right, window.top + local.Bottom};
    const bool released = TrackCloseButton(Handle(), screen, [this](bool pressed) {
        FCloseButtonPressed = pressed;
        RedrawNCArea({twrdCloseButton});
    });
    // The button is always drawn raised again afterwards, and the window closes only when tracking
    // reports a release.
    FCloseButtonPressed = false;
    RedrawNCArea({twrdCloseButton});
    if (released && FFloatedWindow) FFloatedWindow->Close();
}

void TTBFloatingWindowParent::NCLButtonDown(TMessage& message) {
    TTBCustomDockableWindow* w = FFloatedWindow;
    const int code = static_cast<int>(message.WParam);
    if (w && code >= HTLEFT && code <= HTBOTTOMRIGHT) {
        // HTLEFT through HTBOTTOMRIGHT are consecutive, so HTLEFT maps to 0 and HTBOTTOMRIGHT to
        // 7; a non-resizable window still swallows the press.
        if (w->Resizable()) w->BeginSizing(static_cast<TTBSizeHandle>(code - HTLEFT));
        return;
    }
    if (w && code == HTTBCloseButton) {
        CloseButtonLoop();
        return;
    }
    if (w && code == HTTBFloatingCaption) {
        POINT p{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
        // The press point is converted to the floated window's client coordinates when it has a
        // handle; otherwise screen coordinates are passed on.
        if (w->HandleAllocated()) ::ScreenToClient(w->Handle(), &p);
        w->BeginMoving(p.x, p.y);
        return;
    }
    TCustomForm::Dispatch(message);
}

void TTBFloatingWindowParent::Activate(TMessage& message) {
    const bool active = LOWORD(message.WParam) != WA_INACTIVE;
    TCustomForm* parent = FOwnerForm;
    // The owner form's caption follows this form's activation state.
    if (parent && parent->HandleAllocated()) SendMessageW(parent->Handle(), WM_NCACTIVATE, active, 0);
    if (!active) return;
    // A hidden form hands activation on through ActivateFirstVisibleWindow; a visible one gives it
    // back to the owner form, unless the owner is the window just deactivated.
    if (!IsWindowVisible(Handle())) {
        ActivateFirstVisibleWindow(Handle());
    } else if (parent && parent->HandleAllocated() && reinterpret_cast<HWND>(message.LParam) != parent->Handle()) {
        SetActiveWindow(parent->Handle());
    }
}

void TTBFloatingWindowParent::MouseActivate(TMessage& message) {
    // A click never activates the form, it only raises it; the owner form is activated instead,
    // unless the window floats on top of all forms or ActivateParent is false.
    message.Result = MA_NOACTIVATE;
    SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    TTBCustomDockableWindow* w = FFloatedWindow;
    if (!w || w->FloatingMode() == fmOnTopOfAllForms || !w->ActivateParent()) return;
    TCustomForm* parent = FOwnerForm;
    if (parent && parent->HandleAllocated() && GetActiveWindow() != parent->Handle()) SetActiveWindow(parent->Handle());
}

void TTBFloatingWindowParent::Dispatch(TMessage& message) {
    const bool designing = ComponentState().Contains(csDesigning);
    switch (message.Msg) {
        case WM_GETMINMAXINFO: {
            TCustomForm::Dispatch(message);
            auto* info = reinterpret_cast<MINMAXINFO*>(message.LParam);
            // Tracking allows any size from 1 to 32767 pixels.
            info->ptMinTrackSize = POINT{1, 1};
            info->ptMaxTrackSize = POINT{32767, 32767};
            return;
        }
        case CM_SHOWINGCHANGED:
            ShowingChanged();
            return;
        case CM_DIALOGKEY:
            // A plain Esc, without Shift, Ctrl or Alt, moves focus back to the owner form and is
            // reported as handled.
            if (message.WParam == VK_ESCAPE && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0 &&
                GetKeyState(VK_MENU) >= 0 && FOwnerForm) {
                FOwnerForm->SetFocus();
                message.Result = 1;
                return;
            }
            break;
        case CM_TEXTCHANGED:
            TCustomForm::Dispatch(message);
            RedrawNCArea({twrdCaption});
            return;
        case WM_NCCALCSIZE: {
            // A nonzero wParam means the NCCALCSIZE_PARAMS form; either way the proposed window
            // rectangle becomes the client rectangle the frame computes for that size.
            RECT* r = message.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(message.LParam)->rgrc[0]
                                     : reinterpret_cast<RECT*>(message.LParam);
            TTBFloatingFrame frame = Frame();
            frame.Width = r->right - r->left;
            frame.Height = r->bottom - r->top;
            const TRect client = frame.ClientRect();
            *r = RECT{r->left + client.Left, r->top + client.Top, r->left + client.Right, r->top + client.Bottom};
            // A window smaller than its frame gets an empty client rectangle rather than an
            // inverted one.
            if (r->right < r->left) r->right = r->left;
            if (r->bottom < r->top) r->bottom = r->top;
            message.Result = 0;
            return;
        }
        case WM_NCPAINT:
            // wParam carries the update region, which DrawNCArea clips to.
            DrawNCArea(false, nullptr, {twrdBorder, twrdCaption, twrdCloseButton}, reinterpret_cast<HRGN>(message.WParam));
            message.Result = 0;
            return;
        case WM_NCACTIVATE:
            // The system may paint a frame of its own here: ours goes back over it.
            TCustomForm::Dispatch(message);
            RedrawNCArea({twrdBorder, twrdCaption, twrdCloseButton});
            return;
        case WM_NCHITTEST:
            NCHitTest(message);
            return;
        case WM_PRINT:
            // Printing draws the non-client area through the static PrintNCArea, with this form as
            // its context.
            HandleWMPrint(Handle(), message, &TTBFloatingWindowParent::PrintNCArea, this);
            return;
        case WM_PRINTCLIENT:
            HandleWMPrintClient(this, message);
            return;
        case WM_NCLBUTTONDOWN:
            NCLButtonDown(message);
            return;
        case WM_NCLBUTTONDBLCLK:
            // Only a double-click on the drawn caption goes to the floated window; any other gets
            // default handling.
            if (message.WParam == HTTBFloatingCaption && FFloatedWindow) {
                FFloatedWindow->DoubleClick();
                return;
            }
            break;
        case WM_NCRBUTTONUP:
            if (FFloatedWindow) {
                FFloatedWindow->ShowNCContextMenu({GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)});
                return;
            }
            break;
        case WM_CLOSE:
            // Closing the floating form asks the owner form to close instead, and this form does
            // not close itself.
            if (FOwnerForm && FOwnerForm->HandleAllocated()) SendMessageW(FOwnerForm->Handle(), WM_CLOSE, 0, 0);
            message.Result = 0;
            return;
        case WM_ACTIVATE:
            // At design time activation gets default handling.
            if (!designing) {
                TCustomForm::Dispatch(message);
                Activate(message);
                return;
            }
            break;
        case WM_MOUSEACTIVATE:
            if (!designing) {
                MouseActivate(message);
                return;
            }
            break;
        case WM_MOVE:
            TCustomForm::Dispatch(message);
            // The floated window is told of the move after the base handling.
            if (FFloatedWindow) FFloatedWindow->Moved();
            return;
        case WM_WINDOWPOSCHANGED:
            WindowPosChanged(message);
            return;
        case WM_TIMER:
            // Only the place-check timer is handled here; other timers fall through.
            if (message.WParam == kPlaceTimer) {
                CheckPlace();
                return;
            }
            break;
        default:
            break;
    }
    TCustomForm::Dispatch(message);
}
