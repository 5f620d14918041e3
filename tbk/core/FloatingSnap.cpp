/*
 * Computes the snapped top-left corner of a floating window near the edges of the work area.
 */
#include "tbk/core/FloatingSnap.h"

#include <cstdlib>

namespace tbkcore {

TPoint SnapToWorkArea(const TRect& window, const TRect& workArea, int distance) {
    TPoint p{window.Left, window.Top};
    if (distance <= 0) return p;
    const int w = window.Width(), h = window.Height();
    if (std::abs(window.Right - workArea.Right) < distance) p.X = workArea.Right - w;
    if (std::abs(window.Bottom - workArea.Bottom) < distance) p.Y = workArea.Bottom - h;
    // The left and top tests come last, so a window close to both sides of a narrow work area
    // lands on the left or the top.
    if (std::abs(window.Left - workArea.Left) < distance) p.X = workArea.Left;
    if (std::abs(window.Top - workArea.Top) < distance) p.Y = workArea.Top;
    return p;
}

}  // namespace tbkcore
