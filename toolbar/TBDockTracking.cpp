/*
 * Runs the modal mouse loop of a close button and picks a window to activate when a floating one
 * hides. TrackCloseButton holds the capture, runs CloseButtonLoop until release, cancel or lost
 * capture, and always leaves the button unpressed. ActivateFirstVisibleWindow enumerates this
 * thread's windows through FindFirstWindow.
 */
#include "toolbar/TBDockTracking.h"

#include "forms/Forms.h"

namespace {

// Runs the loop of TrackCloseButton while `capture` holds the mouse capture.
bool CloseButtonLoop(const TLoopCapture& capture, const RECT& screenRect, const std::function<void(bool)>& setPressed) {
    // The loop starts with the button down over it, so it begins pressed.
    bool pressed = true;
    setPressed(true);
    MSG msg;
    while (capture.Held()) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1) break;
        // GetMessage returned WM_QUIT; it is posted again so an outer message loop also ends.
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) continue;
        if (msg.message == WM_MOUSEMOVE) {
            const POINT p = msg.pt;  // where the mouse was for this message, not where it is by now
            const bool over = PtInRect(&screenRect, p) != 0;
            // setPressed is called only when the state flips.
            if (over != pressed) {
                pressed = over;
                setPressed(pressed);
            }
            continue;
        }
        if (msg.message == WM_LBUTTONUP) {
            const POINT p = msg.pt;
            return PtInRect(&screenRect, p) != 0;
        }
        // Another click cancels the tracking.
        if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK) break;
        if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
            (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCXBUTTONDBLCLK))
            continue;
        // Other messages are dispatched, so painting and timers go on during the loop.
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return false;
}

}  // namespace

bool TrackCloseButton(HWND capture, const RECT& screenRect, const std::function<void(bool)>& setPressed) {
    bool released = false;
    {
        TLoopCapture held(capture);
        try {
            released = CloseButtonLoop(held, screenRect, setPressed);
        } catch (...) {
            // A failing setPressed is swallowed here so the original exception still propagates.
            try {
                setPressed(false);
            } catch (...) {
            }
            throw;
        }
    }
    // Runs after the capture has been released at the end of the inner scope.
    setPressed(false);
    return released;
}

namespace {

struct TFirstWindow {
    HWND Except;
    HWND App;
    HWND Topmost = nullptr;
    HWND Normal = nullptr;
};

BOOL CALLBACK FindFirstWindow(HWND wnd, LPARAM data) {
    auto* find = reinterpret_cast<TFirstWindow*>(data);
    // Windows are visited in enumeration order; the first topmost one is remembered as a fallback,
    // and the first non-topmost one stops the search.
    if (wnd == find->Except || wnd == find->App || !IsWindowVisible(wnd) || !IsWindowEnabled(wnd)) return TRUE;
    if (GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) {
        if (!find->Topmost) find->Topmost = wnd;
        return TRUE;
    }
    find->Normal = wnd;
    return FALSE;
}

}  // namespace

void ActivateFirstVisibleWindow(HWND except) {
    TFirstWindow find{except, Application ? Application->Handle() : nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindFirstWindow, reinterpret_cast<LPARAM>(&find));
    if (HWND wnd = find.Normal ? find.Normal : find.Topmost) SetActiveWindow(wnd);
}
