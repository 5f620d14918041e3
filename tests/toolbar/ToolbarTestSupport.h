// Helpers of the toolbar framework's tests: a 32-bit drawing surface whose pixels a test reads back, and
// plain windows with a test's own window procedure.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "tests/support/TestShots.h"

namespace mq::testing {

// A top-down 32-bit DIB selected into a memory DC.
class TestSurface {
public:
    // Builds a memory DC with a 32-bit DIB selected into it and fills it, white by default. FBits
    // then points straight at the pixel memory, so Pixel and Differences read it without a GDI
    // call.
    TestSurface(int width, int height, COLORREF fill = RGB(255, 255, 255)) : FWidth(width), FHeight(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        // A negative height makes the DIB top-down, so row 0 is the top row and pixel (x, y) sits
        // at index y * width + x.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        FDC = CreateCompatibleDC(nullptr);
        // At 32 bits per pixel, every row is already DWORD aligned, so there is no padding and the
        // row stride is exactly FWidth pixels.
        FBitmap = CreateDIBSection(FDC, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&FBits), nullptr, 0);
        // The DC's previous bitmap is kept because a bitmap cannot be deleted while it is
        // selected; the destructor and Save put it back first.
        FOld = SelectObject(FDC, FBitmap);
        Fill(fill);
    }
    // Releases in reverse order: deselect the DIB, delete it, then delete the DC.
    ~TestSurface() {
        SelectObject(FDC, FOld);
        DeleteObject(FBitmap);
        DeleteDC(FDC);
    }
    // Copying would make two objects release the same DC and bitmap, so copying is disabled.
    TestSurface(const TestSurface&) = delete;
    TestSurface& operator=(const TestSurface&) = delete;

    HDC DC() const { return FDC; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void Fill(COLORREF color) {
        HBRUSH brush = CreateSolidBrush(color);
        RECT r{0, 0, FWidth, FHeight};
        FillRect(FDC, &r, brush);
        DeleteObject(brush);
    }
    // The pixel as a COLORREF (0x00BBGGRR).
    COLORREF Pixel(int x, int y) const {
        // GDI may batch drawing calls, so GdiFlush makes them reach the bits before the memory is
        // read.
        GdiFlush();
        const std::uint32_t p = FBits[static_cast<size_t>(y) * static_cast<size_t>(FWidth) + static_cast<size_t>(x)];
        // DIB memory holds pixels as 0x00RRGGBB with blue in the low byte, while a COLORREF has
        // red low, so the bytes are swapped; for example, 0x00FF8000 becomes RGB(255, 128, 0).
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    bool IsDark(int x, int y) const {
        const COLORREF c = Pixel(x, y);
        // Dark means the channel sum is below 384, that is, an average under 128: (100, 100, 100)
        // sums to 300 and is dark, while (128, 128, 128) sums to 384 and is not.
        return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128;
    }
    // Pixels that differ from `other` (same size).
    int Differences(const TestSurface& other) const {
        GdiFlush();
        int count = 0;
        // Walks this surface's pixel count over both buffers, so `other` must be at least as
        // large. The top byte is masked off and only colour counts.
        for (int i = 0; i < FWidth * FHeight; ++i)
            if ((FBits[i] & 0xFFFFFF) != (other.FBits[i] & 0xFFFFFF)) ++count;
        return count;
    }
    // The bounding box of the dark pixels (empty when there are none).
    RECT InkBounds() const {
        // The box starts inverted (left at the width, right at 0) so that the first dark pixel
        // sets all four edges; right and bottom are exclusive, one past the last dark pixel.
        RECT box{FWidth, FHeight, 0, 0};
        for (int y = 0; y < FHeight; ++y)
            for (int x = 0; x < FWidth; ++x)
                if (IsDark(x, y)) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        // Right stays 0 only when no pixel was dark, and then the result is the all-zero RECT.
        if (box.right == 0) box = RECT{};
        return box;
    }
    void Save(const std::string& name) {
        // The DIB is taken out of the DC while SaveTestShot has it and selected again afterwards,
        // so drawing can go on.
        SelectObject(FDC, FOld);
        SaveTestShot(name, FBitmap);
        SelectObject(FDC, FBitmap);
    }

private:
    // FBits is owned by the DIB section and stays valid until FBitmap is deleted.
    int FWidth, FHeight;
    HDC FDC = nullptr;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FOld = nullptr;
    std::uint32_t* FBits = nullptr;
};

// A plain window whose messages go to a test's function first (answering true means handled, with the
// result in `result`); everything else goes to DefWindowProc.
class TestWindow {
public:
    using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT& result)>;

    // The window class is registered once per process by the function-local static. `this` goes in
    // as the creation parameter so that Proc can find the object. An empty handler leaves every
    // message to DefWindowProcW.
    TestWindow(DWORD style, const RECT& bounds, HWND parent = nullptr, Handler handler = {})
        : FHandler(std::move(handler)) {
        static const ATOM atom = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = &TestWindow::Proc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"MqToolbarTestWindow";
            wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
            return RegisterClassW(&wc);
        }();
        (void)atom;
        // The object must outlive the window, because Proc reaches it through the pointer stored
        // at WM_NCCREATE.
        FHandle = CreateWindowExW(0, L"MqToolbarTestWindow", L"", style, bounds.left, bounds.top,
                                  bounds.right - bounds.left, bounds.bottom - bounds.top, parent, nullptr,
                                  GetModuleHandleW(nullptr), this);
    }
    // The window may already be gone, for example destroyed along with its parent, so it is
    // destroyed only if the handle is still a window.
    ~TestWindow() { if (FHandle && IsWindow(FHandle)) DestroyWindow(FHandle); }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Handle() const { return FHandle; }
    // Replacing the handler takes effect with the next message, since Proc reads FHandler on each
    // call.
    void SetHandler(Handler handler) { FHandler = std::move(handler); }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        // WM_NCCREATE carries the creation parameter, and storing it in GWLP_USERDATA binds the
        // HWND to this object; any message that arrives before it finds no pointer and goes to
        // DefWindowProcW.
        if (msg == WM_NCCREATE) {
            auto* self = static_cast<TestWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
        auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        LRESULT result = 0;
        // The handler sees each message first; only when it returns true is its result used,
        // otherwise default processing runs.
        if (self && self->FHandler && self->FHandler(hwnd, msg, wParam, lParam, result)) return result;
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }

    Handler FHandler;
    HWND FHandle = nullptr;
};

// Fills a rectangle of a DC with a colour.
inline void FillColor(HDC dc, const RECT& rect, COLORREF color) {
    // The brush is created and deleted on each call, so nothing stays selected into or owned by
    // the DC.
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

}  // namespace mq::testing
