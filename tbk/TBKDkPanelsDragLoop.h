#pragma once
// The captured local loop of a panel's docked resize and split drags, and the outline bar they draw when
// they do not resize live.

#include <windows.h>

#include <functional>

#include "rtl/Types.h"

enum class TPanelDragEnd { Released, Escaped, Stopped };

// Runs while `capture` holds the mouse capture (the loop takes it): a cursor move to a new point calls
// `track` with the point the message was sent for; Esc and a left button down, up or double click end it
// (once the pointer has moved, the point a button message came with, or where the pointer rests at Esc, is
// tracked first when it is a new one); other keys and other mouse buttons are swallowed; everything else is dispatched. A WM_QUIT met is posted
// again (with its exit code) and ends the loop, so the application still ends. The capture is released on
// every exit, exceptions from `track` included.
TPanelDragEnd RunPanelDragLoop(HWND capture, const std::function<void(TPoint)>& track);

// A bar 2 pixels thick across `span` (screen) at `at` along the drag axis, from one pixel before to one
// pixel after it; `vertical` drags move a horizontal bar.
TRect OutlineBar(const TRect& span, int at, bool vertical);

// Draws (or erases, when drawn again) the half-tone bar on the screen DC.
class TOutlineBar {
public:
    explicit TOutlineBar(HDC screen) : FDC(screen) {}
    void MoveTo(const TRect& bar);
    void Erase();
    ~TOutlineBar();
    TOutlineBar(const TOutlineBar&) = delete;
    TOutlineBar& operator=(const TOutlineBar&) = delete;

private:
    HDC FDC;
    TRect FBar{};
    bool FShown = false;
};

// The screen DC for a drag, released at scope end.
class TScreenDC {
public:
    TScreenDC() : FDC(GetDC(nullptr)) {}
    ~TScreenDC() { ReleaseDC(nullptr, FDC); }
    HDC Get() const { return FDC; }
    TScreenDC(const TScreenDC&) = delete;
    TScreenDC& operator=(const TScreenDC&) = delete;

private:
    HDC FDC;
};
