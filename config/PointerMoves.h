#pragma once
// Tells a move of the pointer from the mouse-move message the system sends to the window under a resting
// pointer when a window above it goes away (a message box closing, say). The focus sinks act on real moves
// only: otherwise the box that refuses a value would bring itself back each time it closes.
#include <windows.h>
#include <windowsx.h>

class TPointerMoves {
public:
    // True when the mouse message being handled stands somewhere else than the one at the last call (or on
    // the first call). The message's own place counts, not the pointer's: by the time a message is handled
    // the pointer may already be elsewhere.
    bool Moved() {
        const DWORD at = GetMessagePos();
        const POINT now{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
        const bool moved = !seen_ || now.x != last_.x || now.y != last_.y;
        last_ = now;
        seen_ = true;
        return moved;
    }

private:
    POINT last_{};
    bool seen_ = false;
};
