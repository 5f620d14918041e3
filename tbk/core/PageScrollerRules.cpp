/*
 * Plain integer rules for a page scroller along one axis: the children's offset, button
 * visibility, the automatic range, centring and hover stepping, each a function on its own.
 */
#include "tbk/core/PageScrollerRules.h"

#include <algorithm>

namespace tbkcore {

int ScrollOffset(int position, int buttonSize) { return position > 0 ? position + buttonSize : 0; }

ScrollButtonState UpdateScrollButtons(int extent, int range, int position, int buttonSize) {
    ScrollButtonState state;
    state.MaxPosition = std::max(range - extent, 0);
    state.Position = std::min(position, state.MaxPosition);
    if (3 * buttonSize < extent) {
        state.Start = state.Position > 0;
        // With extent 100, range 250, position 120 and buttons of 20: MaxPosition is 150, and both
        // buttons show, as 60 < 100 and 100 < 130.
        state.End = extent < range - state.Position;
    }
    return state;
}

int AutoScrollRange(const std::vector<RangeChild>& children, int position, int buttonSize, int margin) {
    const int b = position > 0 ? buttonSize : 0;
    int extent = 0, added = 0;
    for (const RangeChild& c : children) {
        switch (c.Role) {
            case RangeRole::Extends: extent = std::max(extent, position + c.Start + c.Length + b); break;
            case RangeRole::Adds:
            case RangeRole::Client: added += c.Length; break;
            case RangeRole::Ignored: break;
        }
    }
    return extent + added + margin;
}

// Both halves are integer divisions, truncating toward zero.
int CenteredPosition(int position, int start, int end, int extent) { return position + (start + end) / 2 - extent / 2; }

int NextScrollStep(int step, int direction) {
    // Step 3 with direction -1 gives -1.
    if ((step < 0 && direction > 0) || (step > 0 && direction < 0)) step = 0;
    return step + direction;
}

}  // namespace tbkcore
