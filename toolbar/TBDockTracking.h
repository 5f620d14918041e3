#pragma once
// The captured loops shared by the docked and the floating close buttons, what every captured loop takes
// (the mouse capture, a cursor clip) held so that it goes back however the loop ends, and the activation
// hand-off of hidden floating windows.

#include <windows.h>

#include <functional>

// Takes the mouse capture for a captured loop and gives it back when it goes, unless another window has
// taken it meanwhile (which ends the loop).
class TLoopCapture {
public:
    explicit TLoopCapture(HWND window) : FWindow(window) { SetCapture(window); }
    ~TLoopCapture() {
        if (GetCapture() == FWindow) ReleaseCapture();
    }
    TLoopCapture(const TLoopCapture&) = delete;
    TLoopCapture& operator=(const TLoopCapture&) = delete;
    HWND Window() const { return FWindow; }
    bool Held() const { return GetCapture() == FWindow; }

private:
    HWND FWindow;
};

// Keeps the cursor inside `rect` (nil: does nothing) until it goes.
class TCursorClip {
public:
    explicit TCursorClip(const RECT* rect) : FActive(rect != nullptr) {
        if (FActive) ClipCursor(rect);
    }
    ~TCursorClip() {
        if (FActive) ClipCursor(nullptr);
    }
    TCursorClip(const TCursorClip&) = delete;
    TCursorClip& operator=(const TCursorClip&) = delete;

private:
    bool FActive;
};

// Runs a captured loop over a close button at `screenRect` (screen coordinates) of `capture`'s window:
// `setPressed` follows whether the cursor is over the button; keys and other mouse buttons are swallowed; a
// left button down or double click ends it. True when the left button was released over the button.
// A WM_QUIT met ends the loop and is posted again; a capture taken by another window ends it as a cancel.
bool TrackCloseButton(HWND capture, const RECT& screenRect, const std::function<void(bool)>& setPressed);

// Activates the first visible, enabled top-level window of this thread other than `except` and the
// application window, a non-topmost one if there is any.
void ActivateFirstVisibleWindow(HWND except);
