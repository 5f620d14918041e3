#pragma once
// Helpers of the themed toolbar tests: pumping messages, a shown test form, and reading back what a window
// painted (saved into MQ_TEST_SHOTS when that is set).

#include <windows.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "forms/Forms.h"
#include "forms/Graphics.h"

inline bool PumpUntil(const std::function<bool()>& done, int rounds = 2000) {
    for (int i = 0; i < rounds; ++i) {
        Application->ProcessMessages();
        if (done()) return true;
        Sleep(1);
    }
    return done();
}

// Copies the client area of a window, as painted, into a 32-bit bitmap.
inline TOwned<TBitmap> CaptureClient(HWND window, const std::string& shotName = {}) {
    UpdateWindow(window);
    RECT r;
    GetClientRect(window, &r);
    TOwned<TBitmap> bitmap = MakeOwned<TBitmap>();
    bitmap->SetSize(r.right, r.bottom);
    HDC dc = GetDC(window);
    BitBlt(bitmap->Canvas()->Handle(), 0, 0, r.right, r.bottom, dc, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
    GdiFlush();
    if (const char* folder = std::getenv("MQ_TEST_SHOTS"); folder && *folder && !shotName.empty()) {
        // A plain .bmp file of the capture.
        const int w = r.right, h = r.bottom;
        BITMAPFILEHEADER file{};
        BITMAPINFOHEADER info{};
        info.biSize = sizeof(info);
        info.biWidth = w;
        info.biHeight = -h;
        info.biPlanes = 1;
        info.biBitCount = 32;
        file.bfType = 0x4D42;
        file.bfOffBits = sizeof(file) + sizeof(info);
        file.bfSize = file.bfOffBits + static_cast<DWORD>(w * h * 4);
        const std::string path = std::string(folder) + "\\" + shotName + ".bmp";
        if (FILE* out = std::fopen(path.c_str(), "wb")) {
            std::fwrite(&file, sizeof(file), 1, out);
            std::fwrite(&info, sizeof(info), 1, out);
            for (int y = 0; y < h; ++y) std::fwrite(bitmap->ScanLine(y), 4, static_cast<size_t>(w), out);
            std::fclose(out);
        }
    }
    return bitmap;
}

// A pixel of a capture as 0x00BBGGRR.
inline COLORREF PixelAt(TBitmap* bitmap, int x, int y) {
    const std::uint32_t p = bitmap->ScanLine(y)[x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}
