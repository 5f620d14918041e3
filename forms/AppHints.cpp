// The application's hints and help requests.
//
// A hint is armed when the mouse comes to a control with ShowHint (HintPause); when the timer fires the
// control answers CM_HINTSHOW, which may change the text and the CursorRect (the part of the control the
// hint belongs to, the whole control by default). While the mouse stays inside that rectangle nothing
// happens; once it leaves it the hint goes and the next one is armed (HintShortPause after a shown hint), so
// that each rectangle of a control (each button of a toolbar) has its own hint. A hint that comes out empty
// belongs to no rectangle: the next move arms again.

#include <algorithm>

#include "forms/Forms.h"
#include "rtl/SysUtils.h"
#include "rtl/Text.h"

namespace {

constexpr UINT_PTR kHintTimer = 1;
constexpr wchar_t kHintClassName[] = L"THintWindow";

LRESULT CALLBACK HintWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_INFOBK));
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        const int length = GetWindowTextLengthW(hwnd);
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        GetWindowTextW(hwnd, text.data(), length + 1);
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
        InflateRect(&r, -3, -1);
        DrawTextW(dc, text.c_str(), length, &r, DT_LEFT | DT_NOPREFIX | DT_WORDBREAK);
        SelectObject(dc, old);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (msg == WM_NCHITTEST) return HTTRANSPARENT;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

TPoint CursorPos() {
    POINT p{0, 0};
    GetCursorPos(&p);
    return TPoint{p.x, p.y};
}

}  // namespace

void TApplication::RegisterHintWindowClass() {
    WNDCLASSEXW hint{};
    hint.cbSize = sizeof(hint);
    hint.style = CS_SAVEBITS | CS_DROPSHADOW;
    hint.lpfnWndProc = &HintWindowProc;
    hint.hInstance = MainInstance();
    hint.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    hint.lpszClassName = kHintClassName;
    RegisterClassExW(&hint);
}

void TApplication::SetHint(const std::string& hint) {
    if (hint == FHint) return;
    FHint = hint;
    if (OnHint) OnHint(this);
}

void TApplication::MouseControlChanged(TControl* control) {
    CancelHint();
    FHintControl = control;
    FHintRectValid = false;
    SetHint(control ? GetLongHint(control->Hint()) : std::string());
    ArmHint(FHintPause);
}

void TApplication::ArmHint(int pause) {
    if (FHintControl && FShowHint && FHintControl->ShowHint()) SetTimer(FHandle, kHintTimer, static_cast<UINT>(pause), nullptr);
}

void TApplication::ControlDestroying(TControl* control) {
    if (FHintControl == control) {
        CancelHint();
        FHintControl = nullptr;
        FHintRectValid = false;
    }
}

void TApplication::CancelHint() {
    KillTimer(FHandle, kHintTimer);
    if (FHintWindow) ShowWindow(FHintWindow, SW_HIDE);
}

HWND TApplication::HintWindow() const { return FHintWindow && IsWindowVisible(FHintWindow) ? FHintWindow : nullptr; }

bool TApplication::HintTimerExpired(UINT_PTR timer) {
    if (timer != kHintTimer) return false;
    KillTimer(FHandle, kHintTimer);
    if (FHintControl && FHintControl == MouseControl()) ShowHintFor(FHintControl, CursorPos());
    return true;
}

void TApplication::HintMouseMove() {
    if (!FHintControl || !FHintRectValid) return;
    if (FHintCursorRect.Contains(CursorPos())) return;
    // Out of the rectangle the hint belonged to: the next rectangle gets its own hint.
    const bool wasShown = HintWindow() != nullptr;
    CancelHint();
    FHintRectValid = false;
    ArmHint(wasShown ? FHintShortPause : FHintPause);
}

void TApplication::ActivateHint(TPoint cursorPos) {
    TControl* control = FindDragTarget(cursorPos, true);
    while (control && !control->ShowHint()) control = control->Parent();
    if (control == FHintControl && FHintRectValid && FHintCursorRect.Contains(cursorPos)) return;
    CancelHint();
    FHintControl = control;
    FHintRectValid = false;
    if (control && FShowHint) ShowHintFor(control, cursorPos);
}

void TApplication::ShowHintFor(TControl* control, TPoint cursorPos) {
    THintInfo info;
    info.HintControl = control;
    info.HintStr = GetShortHint(control->Hint());
    info.CursorPos = control->ScreenToClient(cursorPos);
    info.CursorRect = control->ClientRect();
    const bool refused = control->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)) != 0;
    // The rectangle in screen coordinates; an empty hint belongs to no rectangle (the next move arms again).
    const TPoint screenOrigin = control->ClientToScreen(TPoint{0, 0});
    const std::string text = GetShortHint(info.HintStr);
    if (refused || text.empty()) {
        FHintCursorRect = Bounds(cursorPos.X, cursorPos.Y, 1, 1);
        FHintRectValid = true;
        return;
    }
    FHintCursorRect = Rect(info.CursorRect.Left + screenOrigin.X, info.CursorRect.Top + screenOrigin.Y,
                           info.CursorRect.Right + screenOrigin.X, info.CursorRect.Bottom + screenOrigin.Y);
    FHintRectValid = true;
    if (!FHintWindow)
        FHintWindow = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kHintClassName, L"", WS_POPUP | WS_BORDER, 0, 0,
                                      0, 0, FHandle, nullptr, MainInstance(), nullptr);
    const std::wstring wide = Utf8ToWide(text);
    SetWindowTextW(FHintWindow, wide.c_str());
    HDC dc = GetDC(FHintWindow);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    RECT r{0, 0, 300, 0};
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
    SelectObject(dc, old);
    ReleaseDC(FHintWindow, dc);
    SetWindowPos(FHintWindow, HWND_TOPMOST, cursorPos.X, cursorPos.Y + 20, r.right + 8, r.bottom + 4,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(FHintWindow, nullptr, TRUE);
}

bool TApplication::HelpCommand(WORD command, std::intptr_t data) {
    bool callHelp = true;
    return OnHelp && OnHelp(command, data, callHelp);
}
