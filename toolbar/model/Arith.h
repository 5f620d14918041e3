#pragma once
// Small integer helpers of the framework. No system header: builds natively too.

inline int Max(int a, int b) { return a > b ? a : b; }
inline int Min(int a, int b) { return a < b ? a : b; }

// The truncated quotient, moved one step away from zero when the division leaves a remainder (the
// ceiling for non-negative x and positive y; -7 / 2 gives -4). The direction follows the sign of the exact
// quotient, not of the truncated one, so -1 / 2 gives -1 and not +1. y must not be 0.
inline int DivRoundUp(int x, int y) {
    int quotient = x / y;
    if (x % y != 0) {
        if ((x < 0) != (y < 0)) --quotient;
        else ++quotient;
    }
    return quotient;
}
