#include "toolbar/model/TBDockLayout.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// One window as a case gives it: requested row and offset, full and minimum length, how it shrinks and
// its flags. Every window is visible unless `hidden`.
struct Win {
    int row = 0;
    int pos = -1;
    int length = 50;
    int min = -1;  // -1: its full length
    TTBShrinkMode mode = tbsmNone;
    bool fullSize = false;
    bool stretch = false;
    bool ownRow = false;
    bool hidden = false;
};

// Where a window ends up: arranged row, offset and length.
struct Placed {
    int row, pos, length;
    friend bool operator==(const Placed&, const Placed&) = default;
};

void PrintTo(const Placed& p, std::ostream* os) { *os << "{row " << p.row << ", pos " << p.pos << ", len " << p.length << "}"; }

struct RowCase {
    std::string name;
    int space;
    std::vector<Win> windows;       // in the dock's list order
    std::vector<Placed> expected;   // per window, in list order
    int dragged = -1;
    bool splits = false;
    bool oneRow = false;
    bool maySplit = false;
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

TTBArrangeRequest RequestOf(const RowCase& c) {
    TTBArrangeRequest request;
    request.Space = c.space;
    request.DraggedIndex = c.dragged;
    request.DragSplitsRow = c.splits;
    request.LimitToOneRow = c.oneRow;
    for (const Win& w : c.windows) {
        TTBArrangeSlot s;
        s.DockRow = w.row;
        s.DockPos = w.pos;
        s.VisibleOnDock = !w.hidden;
        s.OwnRowRequested = w.ownRow;
        s.FullSize = w.fullSize;
        s.Stretch = w.stretch;
        s.FullLength = w.length;
        s.MinShrinkLength = w.min < 0 ? w.length : w.min;
        s.ShrinkMode = w.mode;
        request.Windows.push_back(s);
    }
    return request;
}

std::vector<Placed> PlacedInListOrder(const TTBArrangeResult& result) {
    std::vector<Placed> placed(result.Slots.size());
    for (const TTBArrangeSlot& s : result.Slots) placed.at(s.ListIndex) = {s.Row, s.Pos, s.Length};
    return placed;
}

class DockRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(DockRows, ArrangesAsTheDockAsks) {
    const RowCase& c = GetParam();
    const TTBArrangeResult result = ArrangeRows(RequestOf(c));
    EXPECT_EQ(PlacedInListOrder(result), c.expected);
    EXPECT_EQ(result.DragMaySplit, c.maySplit);
}

constexpr TTBShrinkMode kChevron = tbsmChevron, kWrap = tbsmWrap;

INSTANTIATE_TEST_SUITE_P(
    Cases, DockRows,
    ::testing::Values(
        RowCase{"GapsAreKeptWhenTheRowFits", 300, {{.pos = 0}, {.pos = 100}}, {{0, 0, 50}, {0, 100, 50}}},
        RowCase{"SortedByRowThenOffset", 300, {{.row = 1, .pos = 0}, {.row = 0, .pos = 40}, {.row = 0, .pos = 0}},
                {{1, 0, 50}, {0, 50, 50}, {0, 0, 50}}},
        RowCase{"EqualPlacesKeepListOrder", 300, {{.pos = 10}, {.pos = 10}, {.pos = 10}}, {{0, 10, 50}, {0, 60, 50}, {0, 110, 50}}},
        RowCase{"WrapsAtTheFirstWindowPastTheSpace", 100, {{.length = 60}, {.length = 60}, {.length = 30}},
                {{0, 0, 60}, {1, 0, 60}, {1, 60, 30}}},
        // Each wrap adds a row that must be arranged too.
        RowCase{"WrapsAgainInARowMadeByAWrap", 100, {{.length = 60}, {.length = 60}, {.length = 60}},
                {{0, 0, 60}, {1, 0, 60}, {2, 0, 60}}},
        RowCase{"TheFirstWindowOfARowNeverWraps", 50, {{.length = 80}, {.length = 30}}, {{0, 0, 80}, {1, 0, 30}}},
        RowCase{"ChevronWindowsWrapOnlyPastTheirMinimum", 100,
                {{.length = 60, .min = 20, .mode = kChevron}, {.length = 60}}, {{0, 0, 40}, {0, 40, 60}}},
        RowCase{"LimitToOneRowNeverWraps", 100, {{.length = 60}, {.length = 60, .min = 10, .mode = kChevron}},
                {{0, 0, 60}, {0, 60, 40}}, -1, false, true},
        // Windows before and after a full-size window move down; it stays alone in its row, as long as the dock.
        RowCase{"FullSizeGetsItsOwnRow", 300, {{.pos = 0}, {.pos = 100, .fullSize = true}, {.pos = 200}},
                {{1, 0, 50}, {0, 0, 300}, {1, 200, 50}}},
        RowCase{"OwnRowRequestPushesTheRestDown", 300, {{.pos = 0}, {.pos = 100, .ownRow = true}, {.row = 1, .pos = 0}},
                {{1, 0, 50}, {0, 100, 50}, {2, 0, 50}}},
        RowCase{"OwnRowRequestIgnoredOnOneRow", 300, {{.pos = 0}, {.pos = 100, .ownRow = true}},
                {{0, 0, 50}, {0, 100, 50}}, -1, false, true},
        RowCase{"EmptyRowsClose", 300, {{.row = 0, .pos = 0}, {.row = 5, .pos = 0}}, {{0, 0, 50}, {1, 0, 50}}},
        // A hidden window keeps its row and requested offset, and its row stays in use.
        RowCase{"HiddenWindowsKeepTheirPlace", 300, {{.row = 0, .pos = 70, .hidden = true}, {.row = 2, .pos = 5}},
                {{0, 70, 0}, {1, 5, 50}}},
        RowCase{"GapsPastTheEndCloseFromTheEnd", 150, {{.pos = 0}, {.pos = 200}}, {{0, 0, 50}, {0, 100, 50}}},
        // A stretched window also takes the gap before it.
        RowCase{"StretchedLastWindowFillsTheRow", 200, {{.pos = 0}, {.pos = 80, .stretch = true}}, {{0, 0, 50}, {0, 50, 150}}},
        RowCase{"StretchedWindowTakesTheGapAfterIt", 200, {{.pos = 30, .stretch = true}, {.pos = 120}},
                {{0, 0, 120}, {0, 120, 50}}},
        // An overlapping request shrinks the chevron window before it first, then the row gives from its end.
        RowCase{"OverlapShrinksTheChevronPredecessor", 150,
                {{.pos = 0, .length = 100, .min = 20, .mode = kChevron}, {.pos = 60, .length = 100}},
                {{0, 0, 50}, {0, 50, 100}}},
        RowCase{"OverlapThenTheRowsEnd", 150,
                {{.pos = 0, .length = 100, .min = 20, .mode = kChevron}, {.pos = 60, .length = 100, .min = 20, .mode = kChevron}},
                {{0, 0, 60}, {0, 60, 90}}},
        RowCase{"NoOverlapShrinksFromTheEnd", 150,
                {{.pos = 0, .length = 100, .min = 20, .mode = kChevron}, {.pos = 100, .length = 100, .min = 20, .mode = kChevron}},
                {{0, 0, 100}, {0, 100, 50}}},
        RowCase{"WrapWindowAloneShrinks", 150, {{.length = 200, .min = 80, .mode = kWrap}}, {{0, 0, 150}}},
        RowCase{"WrapWindowSharingARowKeepsItsLength", 150,
                {{.pos = 0, .length = 100, .min = 40, .mode = kWrap}, {.pos = 100, .length = 60}}, {{0, 0, 100}, {0, 100, 60}},
                -1, false, true},
        RowCase{"ShrinkStopsAtTheMinimum", 100,
                {{.pos = 0, .length = 60, .min = 50, .mode = kChevron}, {.pos = 60, .length = 60, .min = 50, .mode = kChevron}},
                {{0, 0, 50}, {0, 50, 50}}},
        // Dragging: the dragged window is never shrunk by a successor's overlap.
        RowCase{"DraggedOverlapShrinksItsPredecessor", 150,
                {{.pos = 0, .length = 100, .min = 20, .mode = kChevron}, {.pos = 60, .length = 100}},
                {{0, 0, 50}, {0, 50, 100}}, 1, false, false, true},
        RowCase{"DraggedWindowIsNotShrunkByItsSuccessor", 150,
                {{.pos = 0, .length = 100, .min = 20, .mode = kChevron}, {.pos = 60, .length = 100, .min = 20, .mode = kChevron}},
                {{0, 0, 100}, {0, 100, 50}}, 0, false, false, true},
        RowCase{"DraggedWindowAloneMaySplitNothing", 50, {{.length = 100}}, {{0, 0, 100}}, 0},
        // With room to spare the dragged window goes where it is wanted; its successor keeps its place.
        RowCase{"DraggedWindowTakesItsPredecessorsGap", 400,
                {{.pos = 20, .length = 100}, {.pos = 50, .length = 100, .min = 0}, {.pos = 250}},
                {{0, 0, 100}, {0, 100, 100}, {0, 250, 50}}, 1},
        RowCase{"SplittingKeepsTheDraggedListPlace", 300, {{.pos = 100}, {.pos = 0}}, {{0, 100, 50}, {0, 150, 50}}, 0, true},
        RowCase{"WithoutSplittingTheDraggedWindowSorts", 300, {{.pos = 100}, {.pos = 0}}, {{0, 100, 50}, {0, 0, 50}}, 0},
        // A window splitting a row keeps a list place before an earlier row: a wrap in that row still moves
        // the split row down, instead of running into it and pushing the wrapped window below it.
        RowCase{"AWrapMovesDownTheRowOfAWindowSplittingItsRow", 100,
                {{.row = 1, .pos = 0}, {.row = 0, .pos = 0, .length = 60}, {.row = 0, .pos = 60, .length = 60}},
                {{2, 0, 50}, {0, 0, 60}, {1, 40, 60}}, 0, true}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.name; });

// Rows and offsets as a hand-edited or foreign store may hold them: rows count only by their order, and no
// number makes the arrangement slow, overflow or lose a visible window.
class DockRowsFromAnyStore : public ::testing::TestWithParam<RowCase> {};

TEST_P(DockRowsFromAnyStore, EveryVisibleWindowLandsOnTheDock) {
    const RowCase& c = GetParam();
    const TTBArrangeResult result = ArrangeRows(RequestOf(c));
    EXPECT_EQ(PlacedInListOrder(result), c.expected);
    EXPECT_LT(result.HighestRow, static_cast<int>(c.windows.size()));
}

// The length every window is cut to when two of them ask for more than any screen has.
const int kCutForTwo = ArrangeExtentLimit(2);

INSTANTIATE_TEST_SUITE_P(
    Cases, DockRowsFromAnyStore,
    ::testing::Values(
        RowCase{"RowOfIntMaxIsTheNextRow", 300, {{.row = 0, .pos = 0}, {.row = INT_MAX, .pos = 0}}, {{0, 0, 50}, {1, 0, 50}}},
        RowCase{"RowOfAHundredMillionIsTheNextRow", 300, {{.row = 100000000, .pos = 0}, {.row = 0, .pos = 0}},
                {{1, 0, 50}, {0, 0, 50}}},
        RowCase{"NegativeRowIsTheFirstRow", 300, {{.row = 0, .pos = 0}, {.row = -1, .pos = 0}}, {{1, 0, 50}, {0, 0, 50}}},
        RowCase{"RowsAtTheIntLimitsKeepTheirOrder", 300,
                {{.row = INT_MAX, .pos = 0}, {.row = 5, .pos = 0}, {.row = INT_MIN, .pos = 0}, {.row = 5, .pos = 100}},
                {{2, 0, 50}, {1, 0, 50}, {0, 0, 50}, {1, 100, 50}}},
        // A hidden window holds its row by order too.
        RowCase{"HiddenWindowWithANegativeRow", 300, {{.row = -7, .pos = 0, .hidden = true}, {.row = 3, .pos = 0}},
                {{0, 0, 0}, {1, 0, 50}}},
        RowCase{"OffsetsOfIntMaxEndAtTheDocksEnd", 300, {{.pos = INT_MAX}, {.pos = INT_MAX}}, {{0, 200, 50}, {0, 250, 50}}},
        RowCase{"OffsetOfIntMaxInARowThatMustShrink", 100,
                {{.pos = 0, .length = 80, .min = 20, .mode = kChevron}, {.pos = INT_MAX, .length = 60}},
                {{0, 0, 40}, {0, 40, 60}}},
        RowCase{"DraggedToIntMinStartsTheRow", 300, {{.pos = 100}, {.pos = INT_MIN}}, {{0, 100, 50}, {0, 0, 50}}, 1},
        RowCase{"LengthsAndSpaceBeyondAnyScreenWrap", INT_MAX, {{.length = INT_MAX}, {.length = INT_MAX}},
                {{0, 0, kCutForTwo}, {1, 0, kCutForTwo}}},
        RowCase{"NegativeLengthsAndSpaceCountAsNothing", -5, {{.pos = 0, .length = -40}, {.pos = 0, .length = INT_MIN}},
                {{0, 0, 0}, {0, 0, 0}}}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.name; });

TEST(DockRows, ResultListsWindowsInArrangedOrder) {
    RowCase c{"", 300, {{.row = 1, .pos = 0}, {.row = 0, .pos = 9}, {.row = 0, .pos = 3}}, {}};
    const TTBArrangeResult result = ArrangeRows(RequestOf(c));
    ASSERT_EQ(result.Slots.size(), 3u);
    EXPECT_EQ(result.Slots[0].ListIndex, 2);
    EXPECT_EQ(result.Slots[1].ListIndex, 1);
    EXPECT_EQ(result.Slots[2].ListIndex, 0);
    EXPECT_EQ(result.HighestRow, 1);
    EXPECT_EQ(result.RowMembers(0), (std::vector<int>{0, 1}));
}

TEST(DockRows, ShrunkLengthIsZeroAtFullLength) {
    TTBArrangeSlot slot;
    slot.FullLength = 80;
    slot.Length = 80;
    EXPECT_EQ(ShrunkLengthOf(slot), 0);
    slot.Length = 120;  // stretched
    EXPECT_EQ(ShrunkLengthOf(slot), 0);
    slot.Length = 50;
    EXPECT_EQ(ShrunkLengthOf(slot), 50);
}

TEST(DockThickness, NonEmptyRowsHaveRoomAndEmptyDocksAlmostNone) {
    EXPECT_EQ(RowThickness(22), 26);
    EXPECT_EQ(RowThickness(0), 0);
    EXPECT_EQ(EmptyDockThickness(false, false), 0);
    EXPECT_EQ(EmptyDockThickness(true, false), 1);
    EXPECT_EQ(EmptyDockThickness(false, true), 9);
}

}  // namespace
