#pragma once
// The length arithmetic of a multi dock, without any system header: how the panels of its one row share the
// dock's length, how a split drag moves length between neighbours, the order of the panels and which of a
// panel's edges are split edges.

#include <vector>

namespace tbkcore {

// One visible panel of a multi dock along the dock's length.
struct PanelSpan {
    int Minimum = 0;
    int Maximum = 0;
    int Length = 0;
    int Position = 0;
};

// The limits of a panel from its size constraints along the dock (0 = unset): a maximum below the minimum
// (unset included) becomes the available length, but never less than the minimum.
PanelSpan PanelLimits(int minimum, int maximum, int available);

// The panel's starting length: its split size within its limits.
int ClampToLimits(const PanelSpan& panel, int length);

// Fits the lengths to the available length: all at their minimums when those fill it, all at their maximums
// when those do not reach it, else the difference spread over the panels that can move (running total
// rounded to nearest, ties to even, so that no panel gains more than one pixel over another). Positions
// become the running sums from 0. Returns false when the spreading met a state it cannot resolve (no panel
// left to move while length remains), which the caller reports as an internal error.
bool FitPanelLengths(std::vector<PanelSpan>& panels, int available);

// Positions as running sums of the lengths from 0.
void PlacePanels(std::vector<PanelSpan>& panels);

// A split drag: the edge after panel `splitAfter` travels `delta` pixels along the dock. The panels up to
// the split take the travel (nearest first, each within its limits), those after it give it back in order;
// what cannot be given back shortens the travel. The total length stays; positions are recomputed. Returns
// the travel actually applied.
int MoveSplit(std::vector<PanelSpan>& panels, int splitAfter, int delta);

// Whether a split drag can run at all: the minimums fit and the maximums fill the available length.
bool SplitPossible(const std::vector<PanelSpan>& panels, int available);

// The sort key of a docked window: its DockPos, or the largest integer for a window still loading with a
// negative DockPos, so that such windows sort last.
int DockSortKey(int dockPos, bool loading);
// Three-way comparison of two keys (no subtraction: it overflows at the ends of the range).
int CompareKeys(int a, int b);

// Which edges of a panel are split edges: the leading edge (left or top) when the panel is not at position 0,
// the trailing edge (right or bottom) when it is not the last of the row.
struct SplitEdges {
    bool Leading = false;
    bool Trailing = false;
};
SplitEdges SplitEdgesOf(int indexInRow, int rowCount, int effectivePosition);

}  // namespace tbkcore
