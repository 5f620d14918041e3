#pragma once
// Helpers of the list and list scroll-bar tests.

#include <windows.h>

#include <functional>

#include "tests/support/RealInput.h"

namespace listtest {

// Moves the pointer to `p` until `arrived` holds. Wine may echo a move back to where the pointer came from
// and then not report its return until the next input: a move one pixel aside is then reported.
inline bool MoveUntil(POINT p, const std::function<bool()>& arrived) {
    for (int nudge = 0; nudge < 5; ++nudge) {
        if (!realinput::MoveTo(POINT{p.x + nudge % 2, p.y})) return false;
        if (realinput::WaitUntil(arrived, 300)) return true;
    }
    return false;
}

}  // namespace listtest
