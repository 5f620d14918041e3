#include "toolbar/TBAnim.h"

#include <algorithm>
#include <atomic>

namespace {

// Everything one animation needs. The worker thread reads Wnd, Time, ClientRect and LastPos (which only it
// writes once running) and shares Level and the flags with the window's thread.
struct TAnimation {
    HWND Wnd = nullptr;
    int Time = 0;
    bool Blend = false;
    TTBAnimationDirection Direction;
    HDC ScreenDC = nullptr;
    HDC BitmapDC = nullptr;
    HBITMAP Bitmap = nullptr;
    HGDIOBJ OldBitmap = nullptr;
    int Width = 0;
    int Height = 0;
    RECT ClientRect{};  // screen coordinates
    POINT LastPos{};
    std::atomic<int> Level{0};
    std::atomic<bool> StopRequested{false};
    std::atomic<bool> Ended{false};
    std::atomic<int> StepPending{0};

    void Reset() {
        Wnd = nullptr;
        Time = 0;
        Blend = false;
        Direction = {};
        ScreenDC = BitmapDC = nullptr;
        Bitmap = nullptr;
        OldBitmap = nullptr;
        Width = Height = 0;
        ClientRect = RECT{};
        LastPos = POINT{};
        Level = 0;
        StopRequested = false;
        Ended = false;
        StepPending = 0;
    }
};

TAnimation gAnimation;
HANDLE gThread = nullptr;
// Rises by one for every worker started, so that the window can drop steps of a replaced animation.
std::atomic<DWORD> gSequence{0};

bool gUpdateLayeredWindowLoaded = false;
TUpdateLayeredWindowProc gUpdateLayeredWindow = nullptr;

BLENDFUNCTION BlendOf(int level) {
    BLENDFUNCTION blend{};
    blend.BlendOp = AC_SRC_OVER;
    blend.SourceConstantAlpha = static_cast<BYTE>(level);
    return blend;
}

void SetRegion(HWND wnd, int left, int top, int right, int bottom) {
    HRGN rgn = CreateRectRgn(left, top, right, bottom);
    if (!SetWindowRgn(wnd, rgn, FALSE)) DeleteObject(rgn);
}

// Measures time and the cursor; reaches the window only through SendNotifyMessage, so End may wait for it
// without limit.
DWORD WINAPI AnimationThreadProc(void*) {
    TAnimation& a = gAnimation;
    LARGE_INTEGER frequency{}, start{}, now{};
    QueryPerformanceFrequency(&frequency);
    const LONGLONG ticksPerMs = std::max<LONGLONG>(1, frequency.QuadPart / 1000);
    QueryPerformanceCounter(&start);
    while (!a.StopRequested) {
        QueryPerformanceCounter(&now);
        const int elapsed = static_cast<int>((now.QuadPart - start.QuadPart) / ticksPerMs);
        const int raw = MulDiv(255, elapsed, a.Time);
        const int target = raw >= 0 ? raw - raw % 16 : -1;
        if (target < 0 || target >= 255 || elapsed >= a.Time) break;
        POINT p{};
        GetCursorPos(&p);
        if (p.x != a.LastPos.x || p.y != a.LastPos.y) {
            if (PtInRect(&a.ClientRect, p)) break;
            a.LastPos = p;
        }
        if (target > a.Level) {
            a.Level = target;
            // At most one step waits for the window at a time.
            if (a.StepPending.exchange(1) == 0)
                SendNotifyMessageA(a.Wnd, WM_TB_STEPANIMATION, 0, static_cast<LPARAM>(gSequence.load()));
            continue;
        }
        Sleep(static_cast<DWORD>(std::max(1, MulDiv(a.Level + 16 - raw, a.Time, 255))));
    }
    a.Ended = true;
    SendNotifyMessageA(a.Wnd, WM_TB_STEPANIMATION, 0, static_cast<LPARAM>(gSequence.load()));
    return 0;
}

// Takes the final state: no layering or region, the whole image drawn; then tells the window.
void Finish() {
    TAnimation& a = gAnimation;
    const HWND wnd = a.Wnd;
    if (!wnd) return;
    if (a.Blend) SetWindowLongW(wnd, GWL_EXSTYLE, GetWindowLongW(wnd, GWL_EXSTYLE) & ~WS_EX_LAYERED);
    else SetWindowRgn(wnd, nullptr, FALSE);
    if (a.ScreenDC && a.BitmapDC) BitBlt(a.ScreenDC, 0, 0, a.Width, a.Height, a.BitmapDC, 0, 0, SRCCOPY);
    if (a.BitmapDC) {
        SelectObject(a.BitmapDC, a.OldBitmap);
        DeleteDC(a.BitmapDC);
    }
    if (a.Bitmap) DeleteObject(a.Bitmap);
    if (a.ScreenDC) ReleaseDC(wnd, a.ScreenDC);
    a.Reset();
    SendNotifyMessageA(wnd, WM_TB_ANIMATIONENDED, 0, 0);
}

}  // namespace

TUpdateLayeredWindowProc& TBUpdateLayeredWindowEntry() {
    if (!gUpdateLayeredWindowLoaded) {
        gUpdateLayeredWindowLoaded = true;
        if (HMODULE user32 = GetModuleHandleW(L"user32.dll"))
            gUpdateLayeredWindow =
                reinterpret_cast<TUpdateLayeredWindowProc>(
                reinterpret_cast<void (*)()>(GetProcAddress(user32, "UpdateLayeredWindow")));
    }
    return gUpdateLayeredWindow;
}

void TBStartAnimation(HWND wnd, DWORD timeMs, bool blend, TTBAnimationDirection direction) {
    TBEndAnimation(nullptr);
    TAnimation& a = gAnimation;
    const TUpdateLayeredWindowProc updateLayered = TBUpdateLayeredWindowEntry();
    a.Reset();
    a.Wnd = wnd;
    a.Time = static_cast<int>(std::max<DWORD>(1, timeMs));
    a.Blend = blend && updateLayered;
    a.Direction = direction;

    GetCursorPos(&a.LastPos);
    GetClientRect(wnd, &a.ClientRect);
    MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT*>(&a.ClientRect), 2);
    RECT wr{};
    GetWindowRect(wnd, &wr);
    a.Width = wr.right - wr.left;
    a.Height = wr.bottom - wr.top;

    a.ScreenDC = GetDCEx(wnd, nullptr, DCX_WINDOW | DCX_CACHE);
    a.Bitmap = CreateCompatibleBitmap(a.ScreenDC, a.Width, a.Height);
    a.BitmapDC = CreateCompatibleDC(a.ScreenDC);
    a.OldBitmap = SelectObject(a.BitmapDC, a.Bitmap);
    SendMessageW(wnd, WM_PRINT, reinterpret_cast<WPARAM>(a.BitmapDC),
                 PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);

    if (a.Blend) {
        SetWindowLongW(wnd, GWL_EXSTYLE, GetWindowLongW(wnd, GWL_EXSTYLE) | WS_EX_LAYERED);
        a.Level = 32;
        POINT dest{wr.left, wr.top};
        SIZE size{a.Width, a.Height};
        POINT src{0, 0};
        BLENDFUNCTION bf = BlendOf(a.Level);
        updateLayered(wnd, nullptr, &dest, &size, a.BitmapDC, &src, 0, &bf, ULW_ALPHA);
    } else {
        a.Level = 0;
        SetRegion(wnd, 0, 0, 0, 0);
    }
    SetWindowPos(wnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW |
                     SWP_NOOWNERZORDER | SWP_ASYNCWINDOWPOS);

    // Created suspended: the sequence number must be the new one before the worker sends its first step.
    HANDLE thread = CreateThread(nullptr, 0, &AnimationThreadProc, nullptr, CREATE_SUSPENDED, nullptr);
    if (!thread) {
        Finish();
        return;
    }
    gThread = thread;
    ++gSequence;
    ResumeThread(thread);
}

void TBEndAnimation(HWND wnd) {
    if (!gThread || (wnd && wnd != gAnimation.Wnd)) return;
    gAnimation.StopRequested = true;
    WaitForSingleObject(gThread, INFINITE);
    CloseHandle(gThread);
    gThread = nullptr;
    Finish();
}

void TBStepAnimation(const TMessage& message) {
    TAnimation& a = gAnimation;
    // A step of a replaced animation, or one that comes when nothing runs, changes nothing.
    if (!gThread || static_cast<DWORD>(message.LParam) != gSequence.load()) return;
    if (a.Ended) {
        // The final image is drawn by End; drawing a step after it would clip the window again.
        TBEndAnimation(a.Wnd);
        return;
    }
    const int level = a.Level;
    if (a.Blend) {
        BLENDFUNCTION bf = BlendOf(level);
        if (TUpdateLayeredWindowProc updateLayered = TBUpdateLayeredWindowEntry())
            updateLayered(a.Wnd, nullptr, nullptr, nullptr, nullptr, nullptr, 0, &bf, ULW_ALPHA);
    } else {
        const int w = a.Width, h = a.Height;
        int y = 0;
        if (a.Direction.Contains(tbadDown)) y = MulDiv(h, level, 255) - h;
        else if (a.Direction.Contains(tbadUp)) y = h - MulDiv(h, level, 255);
        int x = 0;
        if (a.Direction.Contains(tbadRight)) x = MulDiv(w, level, 255) - w;
        else if (a.Direction.Contains(tbadLeft)) x = w - MulDiv(w, level, 255);
        SetRegion(a.Wnd, x, y, x + w, y + h);
        BitBlt(a.ScreenDC, x, y, w, h, a.BitmapDC, 0, 0, SRCCOPY);
    }
    a.StepPending = 0;
}

void TBAnimFinalize() { TBEndAnimation(nullptr); }
