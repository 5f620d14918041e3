#pragma once
// The row layout of a dock, on plain records: which window goes into which row at which offset along the
// row, and how long each one becomes. The dock (TBDock) fills one slot per window of its list, runs
// ArrangeRows and then sizes and places the windows row by row; nothing here touches a window.
//
// Along a row is the "length" axis (horizontal on a top or bottom dock, vertical on a left or right dock);
// across it is the "thickness" axis.

#include <cstddef>
#include <vector>

#include "toolbar/model/TBDockTypes.h"

struct TTBArrangeSlot {
    // ---- given by the dock, per window of its list ----
    int DockRow = 0;           // requested row: only its order among the others counts
    int DockPos = -1;          // requested offset along the row
    bool VisibleOnDock = false;
    bool OwnRowRequested = false;  // the drag asked for a row of its own
    bool FullSize = false;     // always alone in its row, as long as the dock
    bool Stretch = false;      // fills the room up to the next window (or the dock's end)
    // Only read for visible windows: the full length along the row (content plus frame), the shortest
    // length it may shrink to, and how it shrinks.
    int FullLength = 0;
    int MinShrinkLength = 0;
    TTBShrinkMode ShrinkMode = tbsmNone;

    // ---- worked out ----
    int ListIndex = -1;        // index of the window in the dock's list
    int Row = 0;               // arranged row (every window)
    int VisibleRow = -1;       // arranged row of a visible window, -1 for the others
    int Pos = 0;               // arranged offset along the row
    int Gap = 0;               // free room before the window
    int MinLength = 0;
    int Length = 0;            // arranged length (shorter than FullLength when shrunk)
    int Overlap = 0;           // how far its requested place reaches into its predecessor's
};

struct TTBArrangeRequest {
    std::vector<TTBArrangeSlot> Windows;  // in the dock's list order
    int DraggedIndex = -1;     // list index of the window being dragged, -1 for none
    bool DragSplitsRow = false;  // the dragged window keeps its list place instead of its sorted place
    bool LimitToOneRow = false;
    int Space = 0;             // client length of the dock along its rows
};

struct TTBArrangeResult {
    std::vector<TTBArrangeSlot> Slots;  // in arranged order: by row, then offset (the drag may differ)
    int HighestRow = -1;
    int DragSlot = -1;         // index in Slots of the dragged window, -1 for none
    bool DragMaySplit = false; // the dragged window shares a row that overflows

    // Indices in Slots of the visible windows of one row, in order.
    std::vector<int> RowMembers(int row) const;
};

// Arranges the windows into rows (see the dock for the order of the steps around it). Any numbers are
// taken, as a hand-edited store may give them: the windows' requested rows are numbered 0, 1, 2... by their
// order, and offsets, lengths and the space are first cut to ArrangeExtentLimit (negative lengths and space
// to 0), so that the time taken depends only on the number of windows and no sum overflows.
TTBArrangeResult ArrangeRows(const TTBArrangeRequest& request);

// The largest offset, length or space ArrangeRows takes as it is for `windows` windows: far beyond any
// screen, yet small enough that every sum along a row fits in an int.
int ArrangeExtentLimit(size_t windows);

// Orders two windows of a dock: by requested row, then by requested offset; equal ones keep list order.
bool ComesBeforeOnDock(int rowA, int posA, int rowB, int posB);

// The thickness of a row whose thickest window is `largestExtent` across the row: 4 pixels of room
// around the windows of a non-empty row.
int RowThickness(int largestExtent);

// What a window keeps as its shrunk length after arranging: 0 when it has its full length.
inline int ShrunkLengthOf(const TTBArrangeSlot& slot) { return slot.Length >= slot.FullLength ? 0 : slot.Length; }

// The thickness of a dock without visible windows.
int EmptyDockThickness(bool fixAlign, bool designing);
