/*
 * Captures a window into a top-down 32-bit DIB section whose bits are read directly, and copies
 * screen areas the same way. Printed has the window paint itself into a memory DC with WM_PRINT.
 * Shown copies from the window's DC. The destructor puts the DC's old object back before deleting
 * the bitmap and the DC.
 */
#include "tests/support/WindowPicture.h"

#include "tests/support/TestShots.h"

namespace mq::testing {

TWindowPicture::TWindowPicture(HWND wnd, TSource source) {
    RECT r;
    GetWindowRect(wnd, &r);
    FWidth = r.right - r.left;
    FHeight = r.bottom - r.top;
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down, so in a 10-wide picture pixel (2, 1) is
    // FBits[12].
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), FWidth, -FHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC windowDC = source == TSource::Shown ? GetWindowDC(wnd) : nullptr;
    // With a null DC, as for Printed, this gives a memory DC compatible with the screen.
    FDC = CreateCompatibleDC(windowDC);
    FBitmap = CreateDIBSection(FDC, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&FBits), nullptr, 0);
    FOld = SelectObject(FDC, FBitmap);
    if (windowDC) {
        BitBlt(FDC, 0, 0, FWidth, FHeight, windowDC, 0, 0, SRCCOPY);
        ReleaseDC(wnd, windowDC);
    } else {
        SendMessageW(wnd, WM_PRINT, reinterpret_cast<WPARAM>(FDC), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    }
    // Lets queued GDI drawing finish before the bits are read directly.
    GdiFlush();
}

TWindowPicture::~TWindowPicture() {
    SelectObject(FDC, FOld);
    DeleteObject(FBitmap);
    DeleteDC(FDC);
}

COLORREF TWindowPicture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return CLR_INVALID;
    const std::uint32_t p = FBits[y * FWidth + x];
    // A DIB pixel is 0x00RRGGBB: 0x00FF8000 becomes RGB(0xFF, 0x80, 0x00), that is 0x000080FF.
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// Pixels of `r` outside the picture read as CLR_INVALID, so they are counted only when `c` is
// CLR_INVALID.
int TWindowPicture::Count(const RECT& r, COLORREF c) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (At(x, y) == c) ++n;
    return n;
}

void TWindowPicture::Save(const std::string& name) const {
    // The bitmap leaves the DC while it is written, and comes back for later reads.
    SelectObject(FDC, FOld);
    SaveTestShot(name, FBitmap);
    SelectObject(FDC, FBitmap);
}

std::vector<COLORREF> ScreenPixels(const RECT& area) {
    const int w = area.right - area.left, h = area.bottom - area.top;
    std::vector<COLORREF> pixels;
    // An empty or inverted area returns an empty vector before any GDI call.
    if (w <= 0 || h <= 0) return pixels;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    std::uint32_t* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // The screen DC is read from the area's top-left corner.
    BitBlt(dc, 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
    GdiFlush();
    pixels.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Same conversion as At, in row order at index y * w + x.
    for (int i = 0; i < w * h; ++i) pixels.push_back(RGB((bits[i] >> 16) & 0xFF, (bits[i] >> 8) & 0xFF, bits[i] & 0xFF));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixels;
}

}  // namespace mq::testing
