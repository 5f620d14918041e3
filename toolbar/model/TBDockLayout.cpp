#include "toolbar/model/TBDockLayout.h"

#include <algorithm>
#include <limits>

namespace {

using Slots = std::vector<TTBArrangeSlot>;

// Moves `slot` and every later slot one row down from `row` on (a wrap or an own row pushes the rest of
// the dock down).
void MoveDown(TTBArrangeSlot& slot, int row) {
    if (slot.Row >= row) ++slot.Row;
    if (slot.VisibleRow >= row) ++slot.VisibleRow;
}

// The working copy of the dock's list in arrangement order.
Slots SortedCopy(const TTBArrangeRequest& request, int& dragSlot) {
    Slots slots = request.Windows;
    for (size_t i = 0; i < slots.size(); ++i) slots[i].ListIndex = static_cast<int>(i);
    std::stable_sort(slots.begin(), slots.end(), [](const TTBArrangeSlot& a, const TTBArrangeSlot& b) {
        return ComesBeforeOnDock(a.DockRow, a.DockPos, b.DockRow, b.DockPos);
    });
    dragSlot = -1;
    const int dragged = request.DraggedIndex;
    if (dragged < 0 || dragged >= static_cast<int>(slots.size())) return slots;
    auto at = std::find_if(slots.begin(), slots.end(), [&](const TTBArrangeSlot& s) { return s.ListIndex == dragged; });
    dragSlot = static_cast<int>(at - slots.begin());
    if (request.DragSplitsRow && dragSlot != dragged) {
        // While it splits a row the dragged window stays where it was in the list.
        TTBArrangeSlot moving = *at;
        slots.erase(at);
        slots.insert(slots.begin() + dragged, moving);
        dragSlot = dragged;
    }
    return slots;
}

// Windows that want a row of their own get it: everything else from that row on moves down one row.
void GiveOwnRows(Slots& slots, int& highestRow, bool (*qualifies)(const TTBArrangeSlot&)) {
    for (int row = 0; row <= highestRow; ++row) {
        for (size_t w = 0; w < slots.size(); ++w) {
            if (slots[w].Row != row || !qualifies(slots[w])) continue;
            bool shared = false;
            for (size_t o = 0; o < slots.size(); ++o)
                if (o != w && slots[o].Row == row) shared = true;
            if (!shared) continue;
            for (size_t o = 0; o < slots.size(); ++o)
                if (o != w) MoveDown(slots[o], row);
            ++highestRow;
        }
    }
}

// Rows are numbered by their order, whatever numbers were asked for: a stored row of 2147483647 is just the
// last row and one of -5 the first, and nothing walks the numbers in between. Rows that no window asks for
// do not exist.
void NumberRowsByOrder(Slots& slots, int& highestRow) {
    std::vector<int> asked;
    asked.reserve(slots.size());
    for (const TTBArrangeSlot& s : slots) asked.push_back(s.DockRow);
    std::sort(asked.begin(), asked.end());
    asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
    for (TTBArrangeSlot& s : slots) {
        s.Row = static_cast<int>(std::lower_bound(asked.begin(), asked.end(), s.DockRow) - asked.begin());
        s.VisibleRow = s.VisibleOnDock ? s.Row : -1;
    }
    highestRow = static_cast<int>(asked.size()) - 1;
}

// The request with every length, offset and space cut to what the arithmetic of a row can hold.
TTBArrangeRequest Sanitised(const TTBArrangeRequest& request) {
    TTBArrangeRequest sane = request;
    const int limit = ArrangeExtentLimit(request.Windows.size());
    sane.Space = std::clamp(request.Space, 0, limit);
    for (TTBArrangeSlot& s : sane.Windows) {
        s.DockPos = std::clamp(s.DockPos, -limit, limit);
        s.FullLength = std::clamp(s.FullLength, 0, limit);
        s.MinShrinkLength = std::clamp(s.MinShrinkLength, 0, limit);
    }
    return sane;
}

// Takes the lengths of the row's windows and wraps the row at the first window (never its first) that
// pushes the sum of the minimum lengths past the space. Returns the sum of the full lengths kept.
int MeasureAndWrap(Slots& slots, int row, int& highestRow, const TTBArrangeRequest& request) {
    int minSum = 0, total = 0;
    bool first = true;
    for (size_t i = 0; i < slots.size(); ++i) {
        TTBArrangeSlot& s = slots[i];
        if (s.VisibleRow != row) continue;
        s.Length = s.FullLength;
        s.MinLength = std::min(s.MinShrinkLength, s.FullLength);
        minSum += s.ShrinkMode == tbsmChevron ? s.MinLength : s.FullLength;
        if (!first && minSum > request.Space && !request.LimitToOneRow) {
            // This window and the rest of its row start the next row; every row after it moves down. A window
            // that splits a row sits at its list place, which may come before windows of earlier rows: it is
            // moved by its row, not by its place in the list, or a row below would run into it.
            for (size_t j = 0; j < slots.size(); ++j)
                if (slots[j].Row > row || (j >= i && slots[j].Row == row)) MoveDown(slots[j], row);
            ++highestRow;
            break;
        }
        total += s.FullLength;
        first = false;
    }
    return total;
}

// The offsets the windows ask for, as gaps before each one, and how far each reaches into its
// predecessor. Returns the dragged window's wanted offset (0 when it is not in the row).
int RequestedOffsets(Slots& slots, const std::vector<int>& members, int dragSlot, int overflow) {
    int curPos = 0, prevEnd = 0, minSum = 0, shift = 0, dragWant = 0;
    for (int m : members) {
        TTBArrangeSlot& s = slots[m];
        int want = curPos == 0 && (s.FullSize || s.Stretch) ? 0 : s.DockPos + shift;
        if (m == dragSlot) dragWant = want;
        want = std::max(want, minSum);
        if (want > curPos) {
            if (overflow > 0)
                shift += want - curPos;
            else
                s.Gap = want - curPos;
            curPos = want;
        } else if (want < prevEnd) {
            s.Overlap = prevEnd - want;
        }
        curPos += s.Length;
        prevEnd = want + s.Length;
        minSum += s.MinLength;
    }
    return dragWant;
}

// In a row with room to spare the dragged window goes where it is wanted even when that is left of
// where its predecessors end: their gaps give way, and its successor keeps its place.
void MakeRoomForDragged(Slots& slots, const std::vector<int>& members, size_t dragAt, int dragWant) {
    int before = 0;
    for (size_t k = 0; k < dragAt; ++k) before += slots[members[k]].Gap + slots[members[k]].Length;
    const int needed = before - dragWant;
    if (needed <= 0) return;
    int taken = 0;
    for (size_t k = dragAt; k-- > 0 && taken < needed;) {
        TTBArrangeSlot& s = slots[members[k]];
        const int cut = std::min(s.Gap, needed - taken);
        s.Gap -= cut;
        taken += cut;
    }
    if (dragAt + 1 < members.size()) slots[members[dragAt + 1]].Gap += taken;
}

// Gaps that push the row past the dock's end close up, from the end of the row backwards.
void CloseGapsPastEnd(Slots& slots, const std::vector<int>& members, int space) {
    int excess = -space;
    for (int m : members) excess += slots[m].Gap + slots[m].Length;
    for (size_t k = members.size(); k-- > 0 && excess > 0;) {
        TTBArrangeSlot& s = slots[members[k]];
        const int cut = std::min(s.Gap, excess);
        s.Gap -= cut;
        excess -= cut;
    }
}

// Shrinks `s` by up to `wanted` without going below its minimum length; returns the cut.
int Shrink(TTBArrangeSlot& s, int wanted) {
    const int cut = std::max(0, std::min(wanted, s.Length - s.MinLength));
    s.Length -= cut;
    return cut;
}

// A window whose requested place overlaps its predecessors shrinks the chevron windows before it (nearest
// first), never the dragged window or anything before it.
void ShrinkOverlapped(Slots& slots, const std::vector<int>& members, int dragSlot, int& overflow) {
    int excess = 0;
    for (size_t i = 0; i < members.size(); ++i) {
        excess = std::min(excess + slots[members[i]].Overlap, overflow);
        for (size_t k = i; k-- > 0 && excess > 0;) {
            if (members[k] == dragSlot) break;
            TTBArrangeSlot& s = slots[members[k]];
            const int cut = s.ShrinkMode == tbsmChevron ? Shrink(s, excess) : 0;
            overflow -= cut;
            excess -= cut;
        }
    }
}

// What still does not fit is taken from the row's end backwards; a wrapping window gives way only when it
// is alone in its row.
void ShrinkFromEnd(Slots& slots, const std::vector<int>& members, int& overflow) {
    for (size_t k = members.size(); k-- > 0 && overflow > 0;) {
        TTBArrangeSlot& s = slots[members[k]];
        if (s.ShrinkMode == tbsmNone || (s.ShrinkMode == tbsmWrap && members.size() != 1)) continue;
        overflow -= Shrink(s, overflow);
    }
}

void FinalOffsets(Slots& slots, const std::vector<int>& members, int space) {
    int curPos = 0;
    for (size_t k = 0; k < members.size(); ++k) {
        TTBArrangeSlot& s = slots[members[k]];
        if (s.FullSize || s.Stretch) {
            s.Length += s.Gap;
            s.Gap = 0;
        }
        curPos += s.Gap;
        if (s.FullSize) s.Length = std::max(s.Length, space);
        if (s.Stretch) {
            if (k + 1 < members.size()) {
                TTBArrangeSlot& next = slots[members[k + 1]];
                s.Length += next.Gap;
                next.Gap = 0;
            } else {
                s.Length = std::max(s.Length, space - curPos);
            }
        }
        s.Pos = curPos;
        curPos += s.Length;
    }
}

void ArrangeRow(TTBArrangeResult& result, int row, const TTBArrangeRequest& request) {
    Slots& slots = result.Slots;
    const int total = MeasureAndWrap(slots, row, result.HighestRow, request);
    const std::vector<int> members = result.RowMembers(row);
    int overflow = total - request.Space;
    const int dragWant = RequestedOffsets(slots, members, result.DragSlot, overflow);
    const auto dragAt = std::find(members.begin(), members.end(), result.DragSlot);
    const bool draggedHere = result.DragSlot >= 0 && dragAt != members.end();
    if (overflow < 0 && draggedHere)
        MakeRoomForDragged(slots, members, static_cast<size_t>(dragAt - members.begin()), dragWant);
    CloseGapsPastEnd(slots, members, request.Space);
    if (overflow > 0) {
        if (members.size() > 1 && draggedHere) result.DragMaySplit = true;
        ShrinkOverlapped(slots, members, result.DragSlot, overflow);
        ShrinkFromEnd(slots, members, overflow);
    }
    FinalOffsets(slots, members, request.Space);
}

}  // namespace

std::vector<int> TTBArrangeResult::RowMembers(int row) const {
    std::vector<int> members;
    for (size_t i = 0; i < Slots.size(); ++i)
        if (Slots[i].VisibleRow == row) members.push_back(static_cast<int>(i));
    return members;
}

bool ComesBeforeOnDock(int rowA, int posA, int rowB, int posB) {
    if (rowA != rowB) return rowA < rowB;
    return posA < posB;
}

int ArrangeExtentLimit(size_t windows) {
    // A row's running offsets stay below (2 x windows + 2) times the largest value: twice that is room enough.
    const long long limit = std::numeric_limits<int>::max() / (4 * static_cast<long long>(windows) + 8);
    return static_cast<int>(limit);
}

TTBArrangeResult ArrangeRows(const TTBArrangeRequest& given) {
    const TTBArrangeRequest request = Sanitised(given);
    TTBArrangeResult result;
    result.Slots = SortedCopy(request, result.DragSlot);
    Slots& slots = result.Slots;
    for (TTBArrangeSlot& s : slots) {
        s.Pos = s.DockPos;
        s.Gap = s.Length = s.MinLength = s.Overlap = 0;
    }
    NumberRowsByOrder(slots, result.HighestRow);
    if (!request.LimitToOneRow)
        GiveOwnRows(slots, result.HighestRow, [](const TTBArrangeSlot& s) { return s.OwnRowRequested; });
    GiveOwnRows(slots, result.HighestRow, [](const TTBArrangeSlot& s) { return s.FullSize; });
    // Wrapping adds rows while this runs.
    for (int row = 0; row <= result.HighestRow; ++row) ArrangeRow(result, row, request);
    return result;
}

int RowThickness(int largestExtent) { return largestExtent != 0 ? largestExtent + 4 : 0; }

int EmptyDockThickness(bool fixAlign, bool designing) {
    if (designing) return 9;
    return fixAlign ? 1 : 0;
}
