#pragma once
// The page scroller's rules without any system header: the children's offset for a position, which scroll
// buttons show, the clamped position, the automatic range from the children, centring and the hover steps.

#include <vector>

namespace tbkcore {

// How far the children are moved for a scroll position: once scrolled, the start button covers the first
// ButtonSize pixels, so the offset is the position plus the button's size.
int ScrollOffset(int position, int buttonSize);

struct ScrollButtonState {
    bool Start = false;
    bool End = false;
    int MaxPosition = 0;
    int Position = 0;  // the position after clamping to MaxPosition
};

// The buttons for a visible extent, a range and a position: MaxPosition = range less extent (at least 0), the
// position pulled back to it, and buttons only when three of them fit in the extent.
ScrollButtonState UpdateScrollButtons(int extent, int range, int position, int buttonSize);

// One child along the scrolling axis, for the automatic range.
enum class RangeRole {
    Ignored,  // anchored at both ends, anchored only at the far end, or aligned to the cross axis
    Extends,  // aligned to the start, or unaligned and anchored at the start only: its far edge extends
    Adds,     // aligned to the end: its length adds
    Client,   // aligned to the client: its minimum length adds
};
struct RangeChild {
    RangeRole Role = RangeRole::Ignored;
    int Start = 0;   // left or top, in the scrolled client coordinates
    int Length = 0;  // width or height; for a client child its minimum length
};

// The automatic range of the children: the furthest extending edge (offset by the scroll position and, once
// scrolled, the start button), plus the lengths of the end-aligned and client children, plus the margin.
// The same formula serves both axes, so the range stays steady while scrolled.
int AutoScrollRange(const std::vector<RangeChild>& children, int position, int buttonSize, int margin);

// The position that centres the span [start, end) (client coordinates) in the extent.
int CenteredPosition(int position, int start, int end, int extent);

// The next hover step: a step against the direction restarts at 0; the step grows by one in the direction.
int NextScrollStep(int step, int direction);

// Hover timer intervals: the first step waits longer, later steps come quicker.
constexpr int kFirstScrollInterval = 250;
constexpr int kNextScrollInterval = 75;

}  // namespace tbkcore
