#pragma once
// Helpers of the themed toolbar tests: pumping messages, a shown test form, and reading back what a window
// painted (saved into MQ_TEST_SHOTS when that is set).

#include <windows.h>

#include <functional>
#include <string>

#include "forms/Forms.h"
#include "forms/Graphics.h"
#include "tests/support/RealInput.h"
#include "tests/support/TestShots.h"

// The message of the exception `call` raises ("(nothing raised)" when it raises none).
inline std::string RaisedMessage(const std::function<void()>& call) {
    try {
        call();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(nothing raised)";
}

// Handles queued messages until `done` holds (the shared wait: a wait that runs out says what it awaited).
inline realinput::TWaited PumpUntil(const std::function<bool()>& done, int rounds = realinput::kWaitRounds,
                                    std::source_location where = std::source_location::current()) {
    return realinput::WaitUntil(done, rounds, where);
}

// Copies the client area of a window, as painted, into a 32-bit bitmap (saved as a test shot when named).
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
    if (!shotName.empty()) {
        bitmap->ReleaseCanvasHandle();
        mq::testing::SaveTestShot(shotName, bitmap->Handle());
    }
    return bitmap;
}

// A pixel of a capture as 0x00BBGGRR.
inline COLORREF PixelAt(TBitmap* bitmap, int x, int y) {
    const std::uint32_t p = bitmap->ScanLine(y)[x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}
