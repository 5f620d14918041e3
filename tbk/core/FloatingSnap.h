#pragma once
// Where a floating window moves when it comes near the edges of the work area, without any system header.

#include "rtl/Types.h"

namespace tbkcore {

// The window's new top-left corner: its right edge snaps to the work area's right, then its bottom to the
// bottom, its left to the left and its top to the top, each when it is nearer than `distance` pixels (a later
// edge wins). A distance of 0 or less never snaps.
TPoint SnapToWorkArea(const TRect& window, const TRect& workArea, int distance);

}  // namespace tbkcore
