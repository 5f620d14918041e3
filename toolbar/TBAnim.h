#pragma once
// The opening animation of a popup menu window: a fade-in through a layered window, or a slide-in through
// a window region that grows step by step. A worker thread watches the clock and tells the window when the
// next step is due; the window's own thread draws each step. One animation runs in the process at a time.

#include <windows.h>

#include "rtl/Messages.h"
#include "rtl/Types.h"

// Which way a slide reveals the window (an empty set shows it whole at the first step).
enum TTBAnimationDirectionFlag { tbadLeft, tbadRight, tbadDown, tbadUp };
using TTBAnimationDirection = TSet<TTBAnimationDirectionFlag>;

// Sent to the animated window: the next step is due (LParam = the animation's sequence number), and the
// animation has ended.
constexpr UINT WM_TB_STEPANIMATION = 0x955;
constexpr UINT WM_TB_ANIMATIONENDED = 0x956;

// Renders the window into memory, shows it at its first step and starts the worker. Any running animation
// is finished first. A fade needs UpdateLayeredWindow; without it the window slides.
void TBStartAnimation(HWND wnd, DWORD timeMs, bool blend, TTBAnimationDirection direction);
// Ends the running animation (final image drawn, WM_TB_ANIMATIONENDED sent) when `wnd` is 0 or the animated
// window; otherwise nothing.
void TBEndAnimation(HWND wnd);
// The animated window's handler of WM_TB_STEPANIMATION (on that window's thread).
void TBStepAnimation(const TMessage& message);

// The UpdateLayeredWindow entry the fades use, bound from user32 on first use. A test may put a recording
// forwarder in its place, or clear it (then fades play as slides).
using TUpdateLayeredWindowProc = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*,
                                               DWORD);
TUpdateLayeredWindowProc& TBUpdateLayeredWindowEntry();

// Unit exit step: ends any animation.
void TBAnimFinalize();
