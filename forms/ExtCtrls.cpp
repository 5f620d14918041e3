/*
 * Implements a bevelled container panel, a picture control and a timer component. TPanel insets
 * its client area by its border width plus one bevel width for each bevel shown. It paints the
 * outer bevel, the border gap, the inner bevel and then the caption, in that order. TImage
 * repaints and may resize itself when its picture changes, and DestRect decides where the picture
 * is drawn. TTimer owns a hidden message-only window whose WM_TIMER messages find the timer
 * through the window's user data and call OnTimer; each change of Enabled, Interval or handler,
 * and the end of loading, re-arms the system timer.
 */
#include "forms/ExtCtrls.h"

#include <algorithm>

#include "forms/Forms.h"
#include "rtl/SysUtils.h"

// ======================================================================================== TPanel

const TMetaClass& TPanel::StaticClass() {
    static const TMetaClass info = TClassDef<TPanel>("TPanel")
        .Prop("Alignment", &TPanel::Alignment, &TPanel::SetAlignment, taCenter)
        .Prop("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner, bvNone)
        .Prop("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, bvRaised)
        .Prop("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth, 1)
        .Prop("BorderStyle", &TPanel::BorderStyle, &TPanel::SetBorderStyle, bsNone)
        .Prop("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth, 0);
    return info;
}

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) {
    // This assignment replaces any style flags the base constructor set; csAcceptsControls lets
    // child controls be placed on the panel.
    FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks};
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
    SetParentColor(true);
}

void TPanel::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    // Only bsSingle gets a client edge, and SetBorderStyle recreates the window so that this runs
    // again.
    if (FBorderStyle == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TPanel::SetBorderStyle(TBorderStyle v) {
    if (v == FBorderStyle) return;
    FBorderStyle = v;
    // The extended style is fixed when the window is created, so a new border style needs a new
    // window.
    RecreateWnd();
}

// Example: with BorderWidth 2, both bevels shown and BevelWidth 1, the inset is 4, so a 185x41
// rectangle becomes 177x33 starting at (4,4); bvSpace counts like any other shown bevel.
void TPanel::AdjustClientRect(TRect& rect) const {
    int inset = FBorderWidth;
    if (FBevelOuter != bvNone) inset += FBevelWidth;
    if (FBevelInner != bvNone) inset += FBevelWidth;
    rect.Left += inset;
    rect.Top += inset;
    rect.Right -= inset;
    rect.Bottom -= inset;
}

namespace {
// Each BF_ADJUST call draws one edge and shrinks r, so the next edge lies inside it, while bvSpace
// only shrinks r; r ends up inside the bevel for the caller.
void DrawBevel(HDC dc, RECT& r, TBevelCut cut, int width) {
    if (cut == bvNone) return;
    for (int i = 0; i < width; ++i) {
        if (cut == bvSpace) {
            InflateRect(&r, -1, -1);
            continue;
        }
        // Any cut other than bvRaised or bvSpace draws the sunken edge.
        DrawEdge(dc, &r, cut == bvRaised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    }
}
}  // namespace

void TPanel::Paint() {
    TCanvas* canvas = Canvas();
    RECT r{0, 0, ClientWidth(), ClientHeight()};
    canvas->FillRect(FromRECT(r));
    DrawBevel(canvas->Handle(), r, FBevelOuter, FBevelWidth);
    // The border gap lies between the outer and inner bevels, matching the inset that
    // AdjustClientRect reserves.
    InflateRect(&r, -FBorderWidth, -FBorderWidth);
    DrawBevel(canvas->Handle(), r, FBevelInner, FBevelWidth);
    if (Caption().empty()) return;
    // A clear brush keeps the caption from painting its own background over the fill.
    canvas->Brush()->SetStyle(bsClear);
    TRect text = FromRECT(r);
    const UINT align = FAlignment == taCenter ? DT_CENTER : FAlignment == taRightJustify ? DT_RIGHT : DT_LEFT;
    // The caption is drawn on a single line, vertically centred in the area left inside both
    // bevels.
    canvas->DrawText(Caption(), text, align | DT_VCENTER | DT_SINGLELINE | DT_EXPANDTABS);
}

// ======================================================================================== TImage

const TMetaClass& TImage::StaticClass() {
    static const TMetaClass info = TClassDef<TImage>("TImage")
        .Prop("Center", &TImage::Center, &TImage::SetCenter, false)
        .Nested("Picture", &TImage::Picture)
        .Prop("Proportional", &TImage::Proportional, &TImage::SetProportional, false)
        .Prop("Stretch", &TImage::Stretch, &TImage::SetStretch, false)
        .Prop("Transparent", &TImage::Transparent, &TImage::SetTransparent, false);
    return info;
}

// The picture is created together with the control, and its OnChange is routed to PictureChanged.
TImage::TImage(TComponent* owner) : TGraphicControl(owner), FPicture(MakeOwned<TPicture>()) {
    FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks};
    FPicture->OnChange = TNotifyEvent(this, &TImage::PictureChanged);
    SetBounds(0, 0, 105, 105);
}

void TImage::SetTransparent(bool v) {
    FTransparent = v;
    // The flag goes to the current graphic; PictureChanged passes it on to any graphic loaded
    // later.
    if (FPicture->Graphic()) FPicture->Graphic()->SetTransparent(v);
    Invalidate();
}

void TImage::PictureChanged(TObject*) {
    if (FPicture->Graphic() && FTransparent) FPicture->Graphic()->SetTransparent(true);
    AdjustSize();
    Invalidate();
}

void TImage::AdjustSize() {
    // Resizes only when AutoSize is on and the picture has a positive size; CanAutoSize then
    // decides whether that size is applied.
    if (!AutoSize() || FPicture->Width() <= 0 || FPicture->Height() <= 0) return;
    int width = FPicture->Width(), height = FPicture->Height();
    if (CanAutoSize(width, height)) SetBounds(Left(), Top(), width, height);
}

TRect TImage::DestRect() const {
    int w = FPicture->Width();
    int h = FPicture->Height();
    const int cw = Width();
    const int ch = Height();
    // Scaling happens when Stretch is on, or when Proportional is on and the picture is larger
    // than the control; a smaller picture with only Proportional keeps its own size.
    if (FStretch || (FProportional && (w > cw || h > ch))) {
        if (FProportional && w > 0 && h > 0) {
            // Aspect ratios are compared without dividing. Example: a 200x100 picture in a 100x100
            // control gives 100*100, which is not above 100*200, so the width is fitted: h =
            // 100*100/200 = 50 and w = 100.
            if (cw * h > ch * w) {
                w = ch * w / h;
                h = ch;
            } else {
                h = cw * h / w;
                w = cw;
            }
        } else {
            // Stretch without Proportional, or a picture with no size, fills the whole control.
            w = cw;
            h = ch;
        }
    }
    TRect r = Rect(0, 0, w, h);
    // With the example above, centring gives (0,25)-(100,75); without Center the picture sits at
    // the top left.
    if (FCenter) {
        r.Left = (cw - w) / 2;
        r.Top = (ch - h) / 2;
        r.Right = r.Left + w;
        r.Bottom = r.Top + h;
    }
    return r;
}

void TImage::Paint() {
    // When no scaling applies, DestRect has the picture's own size, so StretchDraw draws it at
    // natural size.
    if (FPicture->Graphic() && !FPicture->Graphic()->Empty()) Canvas()->StretchDraw(DestRect(), FPicture->Graphic());
}

// ======================================================================================== TTimer

const TMetaClass& TTimer::StaticClass() {
    static const TMetaClass info = TClassDef<TTimer>("TTimer")
        .Prop("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, true)
        .Prop("Interval", &TTimer::Interval, &TTimer::SetInterval, 1000u)
        .Event("OnTimer", &TTimer::OnTimer);
    return info;
}

namespace {
constexpr wchar_t kTimerClass[] = L"TTimerWindow";
}

// Construction alone starts no timer; one starts only when a setter or Loaded calls UpdateTimer.
TTimer::TTimer(TComponent* owner) : TComponent(owner) {
    // The window class is registered once, on the first timer constructed.
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &TTimer::TimerWindowProc;
        wc.hInstance = MainInstance();
        wc.lpszClassName = kTimerClass;
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
    // A message-only window is never shown; it only receives this timer's WM_TIMER messages.
    FWindow = CreateWindowExW(0, kTimerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, MainInstance(), nullptr);
    if (!FWindow) throw EOutOfResources("Not enough timers available");
    // TimerWindowProc finds the timer through this pointer.
    SetWindowLongPtrW(FWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TTimer::~TTimer() {
    if (FWindow) {
        // Timer id 1 is the only id this component uses.
        KillTimer(FWindow, 1);
        DestroyWindow(FWindow);
    }
}

LRESULT CALLBACK TTimer::TimerWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER) {
        auto* timer = reinterpret_cast<TTimer*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        // FEnabled is checked here too, so a WM_TIMER already queued before the timer was disabled
        // calls no handler.
        if (timer && timer->FEnabled && timer->OnTimer) {
            // Handler exceptions are caught here so they never cross the system's message
            // dispatch; HandleControlException reports them through the application, if there is
            // one.
            try {
                timer->OnTimer(timer);
            } catch (...) {
                HandleControlException(timer);
            }
        }
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void TTimer::UpdateTimer() {
    // Stopping any running timer first means each change restarts the countdown from the full
    // interval.
    KillTimer(FWindow, 1);
    // While loading, nothing starts; Loaded calls this again once all properties hold their final
    // values.
    if (ComponentState().Contains(csLoading)) return;
    // An interval of 0 leaves the timer stopped.
    if (FEnabled && FInterval > 0)
        if (!SetTimer(FWindow, 1, FInterval, nullptr)) throw EOutOfResources("Not enough timers available");
}

void TTimer::SetEnabled(bool v) {
    if (v == FEnabled) return;
    FEnabled = v;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned v) {
    if (v == FInterval) return;
    FInterval = v;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    OnTimer = handler;
    // The system timer runs whether or not a handler is set; TimerWindowProc skips the call when
    // there is none.
    UpdateTimer();
}

void TTimer::Loaded() {
    TComponent::Loaded();
    UpdateTimer();
}
