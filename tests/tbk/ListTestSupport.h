#pragma once
// Helpers of the list and list scroll-bar tests.

#include <windows.h>

#include <functional>

#include "tests/support/RealInput.h"

namespace listtest {

// Moves the pointer to `p` until `arrived` holds (see realinput::MoveUntil).
inline realinput::TWaited MoveUntil(POINT p, const std::function<bool()>& arrived,
                                    std::source_location where = std::source_location::current()) {
    return realinput::MoveUntil(p, arrived, std::nullopt, POINT{1, 0}, where);
}

}  // namespace listtest
