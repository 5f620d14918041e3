#pragma once
// The captured loops shared by the docked and the floating close buttons, and the activation hand-off of
// hidden floating windows.

#include <windows.h>

#include <functional>

// Runs a captured loop over a close button at `screenRect` (screen coordinates) of `capture`'s window:
// `setPressed` follows whether the cursor is over the button; keys and other mouse buttons are swallowed; a
// left button down or double click ends it. True when the left button was released over the button.
// A WM_QUIT met ends the loop and is posted again; a capture taken by another window ends it as a cancel.
bool TrackCloseButton(HWND capture, const RECT& screenRect, const std::function<void(bool)>& setPressed);

// Activates the first visible, enabled top-level window of this thread other than `except` and the
// application window, a non-topmost one if there is any.
void ActivateFirstVisibleWindow(HWND except);
