// A docked window moved over its dock's background: the pattern it carries belongs to its old place, so it
// is drawn anew at the new one, and its child windows paint themselves anew on top of it.

#include "toolbar/TBDock.h"

namespace {

// The DC of a whole window (frame included), released at scope end.
class TWindowDC {
public:
    explicit TWindowDC(HWND wnd) : FWnd(wnd), FDC(GetWindowDC(wnd)) {}
    ~TWindowDC() {
        if (FDC) ReleaseDC(FWnd, FDC);
    }
    TWindowDC(const TWindowDC&) = delete;
    TWindowDC& operator=(const TWindowDC&) = delete;
    HDC Get() const { return FDC; }

private:
    HWND FWnd;
    HDC FDC;
};

// An off-screen picture compatible with a DC: a memory DC holding a bitmap, both freed at scope end.
class TOffscreenPicture {
public:
    TOffscreenPicture(HDC reference, int width, int height)
        : FDC(CreateCompatibleDC(reference)), FBitmap(CreateCompatibleBitmap(reference, width, height)) {
        FOld = SelectObject(FDC, FBitmap.Get());
    }
    ~TOffscreenPicture() {
        SelectObject(FDC, FOld);
        DeleteDC(FDC);
    }
    TOffscreenPicture(const TOffscreenPicture&) = delete;
    TOffscreenPicture& operator=(const TOffscreenPicture&) = delete;
    HDC Get() const { return FDC; }

private:
    HDC FDC;
    TGdiObject FBitmap;
    HGDIOBJ FOld = nullptr;
};

// Whether the update region of `wnd` already covers its whole client area.
bool WholeClientInvalid(HWND wnd) {
    RECT client;
    GetClientRect(wnd, &client);
    if (IsRectEmpty(&client)) return false;
    const TGdiObject update(CreateRectRgn(0, 0, 0, 0));
    const TGdiObject rest(CreateRectRgnIndirect(&client));
    const auto updateRgn = static_cast<HRGN>(update.Get()), restRgn = static_cast<HRGN>(rest.Get());
    const int kind = GetUpdateRgn(wnd, updateRgn, FALSE);
    return kind != NULLREGION && kind != ERROR && CombineRgn(restRgn, restRgn, updateRgn, RGN_DIFF) == NULLREGION;
}

// Keeps the picture off the visible child windows of `wnd`: they paint themselves.
void ExcludeChildWindows(HWND wnd, HDC windowDC) {
    RECT window;
    GetWindowRect(wnd, &window);
    for (HWND child = GetWindow(wnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        RECT r;
        GetWindowRect(child, &r);
        ExcludeClipRect(windowDC, r.left - window.left, r.top - window.top, r.right - window.left,
                        r.bottom - window.top);
    }
}

// Frame, background and client in one piece from an off-screen picture, so that the pattern never shows half
// moved; the child windows are left out of it.
void RepaintFromPicture(HWND wnd) {
    RECT window;
    GetWindowRect(wnd, &window);
    const int width = window.right - window.left, height = window.bottom - window.top;
    if (width <= 0 || height <= 0) return;
    const TWindowDC screen(wnd);
    if (!screen.Get()) return;
    const TOffscreenPicture picture(screen.Get(), width, height);
    SendMessageW(wnd, WM_PRINT, reinterpret_cast<WPARAM>(picture.Get()), PRF_NONCLIENT | PRF_ERASEBKGND | PRF_CLIENT);
    ExcludeChildWindows(wnd, screen.Get());
    BitBlt(screen.Get(), 0, 0, width, height, picture.Get(), 0, 0, SRCCOPY);
    RedrawWindow(wnd, nullptr, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

// The children sit on the moved window, and one that lets its parent's background show through carries the
// pattern of the old place: each paints itself anew, whatever the system copied along with the move.
void RepaintChildWindows(HWND wnd) {
    for (HWND child = GetWindow(wnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child))
            RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

}  // namespace

// When the whole client is to be painted anyway, the frame joins it; the paint must erase, for the pattern is
// drawn by the erase, and a move the system did not copy can leave the client invalid without one.
void TTBCustomDockableWindow::RepaintMovedOverBackground() {
    HWND wnd = Handle();
    if (!IsWindowVisible(wnd)) return;
    if (WholeClientInvalid(wnd))
        RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN);
    else
        RepaintFromPicture(wnd);
    RepaintChildWindows(wnd);
}
