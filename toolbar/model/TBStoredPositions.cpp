/*
 * Clamps integers read back from saved positions into the coordinate range a window can take, both
 * for dock offsets and floating points and for client sizes within a window's own limits.
 */
#include "toolbar/model/TBStoredPositions.h"

#include <algorithm>

namespace {
int StoredCoordinate(int value) { return std::clamp(value, kMinStoredCoordinate, kMaxStoredCoordinate); }
}  // namespace

int StoredDockOffset(int value) { return StoredCoordinate(value); }

TPoint StoredFloatingPoint(TPoint value) { return {StoredCoordinate(value.X), StoredCoordinate(value.Y)}; }

int StoredClientSize(int value, int minimum, int maximum) {
    const int lowest = std::clamp(minimum, 0, kMaxStoredCoordinate);
    // A maximum of 0 or less leaves only the coordinate bound; a maximum below the minimum is
    // raised to it, so 50000 with limits 40 and 30 gives 40.
    const int highest = maximum > 0 ? std::clamp(maximum, lowest, kMaxStoredCoordinate) : kMaxStoredCoordinate;
    return std::clamp(value, lowest, highest);
}
