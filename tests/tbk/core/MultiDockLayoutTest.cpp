// How the panels of a multi dock share its length, and split drags between them.
#include <gtest/gtest.h>

#include <climits>
#include <numeric>

#include "tbk/core/MultiDockLayout.h"

using namespace tbkcore;

namespace {

// Builds a row of panels that share one set of limits, with each requested length clamped into
// those limits, so the tests start from lengths that already obey the rules.
std::vector<PanelSpan> Panels(std::initializer_list<int> lengths, int minimum = 8, int maximum = 0,
                              int available = 0) {
    std::vector<PanelSpan> panels;
    for (int length : lengths) {
        PanelSpan p = PanelLimits(minimum, maximum, available);
        p.Length = ClampToLimits(p, length);
        panels.push_back(p);
    }
    return panels;
}

std::vector<int> Lengths(const std::vector<PanelSpan>& panels) {
    std::vector<int> out;
    for (const PanelSpan& p : panels) out.push_back(p.Length);
    return out;
}

std::vector<int> Positions(const std::vector<PanelSpan>& panels) {
    std::vector<int> out;
    for (const PanelSpan& p : panels) out.push_back(p.Position);
    return out;
}

// The lengths are summed as int, which is enough for the small sizes these tests use.
int Total(const std::vector<PanelSpan>& panels) {
    int sum = 0;
    for (const PanelSpan& p : panels) sum += p.Length;
    return sum;
}

// The lengths to start from, the dock length to fit them into, and the lengths expected once they
// are fitted.
struct SpreadCase {
    const char* name;
    std::vector<int> lengths;
    int available;
    std::vector<int> expected;
};

class Spreading : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(Spreading, RoundsTheRunningTotalToNearestTiesToEven) {
    const SpreadCase& c = GetParam();
    std::vector<PanelSpan> panels;
    // The lengths are set without clamping, so each case starts from exactly the sizes it lists.
    for (int length : c.lengths) {
        PanelSpan p = PanelLimits(8, 0, c.available);
        p.Length = length;
        panels.push_back(p);
    }
    ASSERT_TRUE(FitPanelLengths(panels, c.available));
    EXPECT_EQ(Lengths(panels), c.expected);
    EXPECT_EQ(Total(panels), c.available);
    // The positions must be a running sum from 0, with no gaps or overlaps.
    int position = 0;
    for (const PanelSpan& p : panels) {
        EXPECT_EQ(p.Position, position);
        position += p.Length;
    }
}

// Each panel ends at the rounded running total scaled to the new length. With four panels of 100
// fitted to 402, the ends are 100.5 → 100, 201, 301.5 → 302 and 402, so the lengths are 100, 101,
// 101, 100. From 8, 8, 8 to 100, the ends are 33.3 → 33, 66.7 → 67 and 100, so the lengths are 33,
// 34, 33.
INSTANTIATE_TEST_SUITE_P(
    Cases, Spreading,
    ::testing::Values(SpreadCase{"EvenThirds", {100, 100, 100}, 330, {110, 110, 110}},
                      SpreadCase{"OnePixelToTheMiddle", {100, 100, 100}, 301, {100, 101, 100}},
                      SpreadCase{"TwoPixelsOverFour", {100, 100, 100, 100}, 402, {100, 101, 101, 100}},
                      SpreadCase{"Shrinking", {100, 100, 100}, 299, {100, 99, 100}},
                      SpreadCase{"AlreadyFitting", {50, 250}, 300, {50, 250}},
                      SpreadCase{"FromNothing", {8, 8, 8}, 100, {33, 34, 33}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MultiDockLimits, MaximumBelowMinimumBecomesTheAvailableLength) {
    // A maximum of 0, or one below the minimum, is replaced by the available length. When the
    // available length is itself below the minimum, the minimum is used instead.
    EXPECT_EQ(PanelLimits(40, 0, 300).Maximum, 300);
    EXPECT_EQ(PanelLimits(40, 20, 300).Maximum, 300);
    EXPECT_EQ(PanelLimits(40, 20, 10).Maximum, 40);  // never below the minimum
    EXPECT_EQ(PanelLimits(40, 90, 300).Maximum, 90);
    PanelSpan p = PanelLimits(40, 90, 300);
    EXPECT_EQ(ClampToLimits(p, 0), 40);  // a split size never set starts at the minimum
    EXPECT_EQ(ClampToLimits(p, 500), 90);
}

TEST(MultiDockLimits, APanelAtItsMaximumLeavesTheRestToTheOthers) {
    // Panel 1 stops at 105, so the remaining 295 pixels go to the two other panels, which end up a
    // pixel apart.
    std::vector<PanelSpan> panels = Panels({100, 100, 100}, 8, 0, 400);
    panels[1].Maximum = 105;
    ASSERT_TRUE(FitPanelLengths(panels, 400));
    EXPECT_EQ(Lengths(panels), (std::vector<int>{147, 105, 148}));
    EXPECT_EQ(Total(panels), 400);
}

TEST(MultiDockLimits, MinimumsOverflowingTheDockAllSitAtTheirMinimums) {
    // The minimums add up to 180, more than the 150 available. The fit still succeeds, the total
    // overruns the dock, and the positions still follow the lengths.
    std::vector<PanelSpan> panels = Panels({100, 100, 100}, 60, 0, 150);
    ASSERT_TRUE(FitPanelLengths(panels, 150));
    EXPECT_EQ(Lengths(panels), (std::vector<int>{60, 60, 60}));
    EXPECT_EQ(Positions(panels), (std::vector<int>{0, 60, 120}));
}

TEST(MultiDockLimits, MaximumsShortOfTheDockAllSitAtTheirMaximums) {
    // The maximums add up to only 140 of the 300, so the dock is left partly unfilled.
    std::vector<PanelSpan> panels = Panels({50, 50}, 8, 70, 300);
    ASSERT_TRUE(FitPanelLengths(panels, 300));
    EXPECT_EQ(Lengths(panels), (std::vector<int>{70, 70}));
}

TEST(MultiDockLimits, ShrinkingStopsEachPanelAtItsMinimum) {
    // To shrink 430 to 200, the middle panel stops at its minimum of 30, and the other two share
    // the remaining 170 as 85 each.
    std::vector<PanelSpan> panels = Panels({200, 30, 200}, 8, 0, 200);
    panels[1].Minimum = 30;
    ASSERT_TRUE(FitPanelLengths(panels, 200));
    EXPECT_EQ(panels[1].Length, 30);
    EXPECT_EQ(Total(panels), 200);
    EXPECT_EQ(Lengths(panels), (std::vector<int>{85, 30, 85}));
}

// ---- split drags ----

TEST(SplitDrag, MovesLengthBetweenTheNeighboursAndKeepsTheSum) {
    std::vector<PanelSpan> panels = Panels({100, 100, 100}, 20, 0, 300);
    // The split index i lies between panels i and i+1. A positive travel grows the leading side,
    // and the return value is the travel actually applied. The positions checked here show that
    // MoveSplit also places the panels again.
    EXPECT_EQ(MoveSplit(panels, 0, 30), 30);
    EXPECT_EQ(Lengths(panels), (std::vector<int>{130, 70, 100}));
    EXPECT_EQ(Positions(panels), (std::vector<int>{0, 130, 200}));
    EXPECT_EQ(MoveSplit(panels, 1, -10), -10);
    EXPECT_EQ(Lengths(panels), (std::vector<int>{130, 60, 110}));
}

TEST(SplitDrag, ZeroTravelChangesNothing) {
    std::vector<PanelSpan> panels = Panels({100, 100}, 20, 0, 200);
    PlacePanels(panels);
    EXPECT_EQ(MoveSplit(panels, 0, 0), 0);
    EXPECT_EQ(Lengths(panels), (std::vector<int>{100, 100}));
}

TEST(SplitDrag, PastTheNeighboursLimitsStopsAtTheLimit) {
    std::vector<PanelSpan> panels = Panels({100, 100, 100}, 20, 0, 300);
    // Far to the right: the panels after the split give back down to their minimums, nearest first.
    EXPECT_EQ(MoveSplit(panels, 0, 1000), 160);
    EXPECT_EQ(Lengths(panels), (std::vector<int>{260, 20, 20}));
    EXPECT_EQ(Total(panels), 300);
    // Far to the left from there: the panels up to the split shrink to their minimums, nearest first.
    EXPECT_EQ(MoveSplit(panels, 1, -1000), -240);
    EXPECT_EQ(Lengths(panels), (std::vector<int>{20, 20, 260}));
}

TEST(SplitDrag, TheTakingSideStopsAtItsMaximumsAndTheTravelShortens) {
    std::vector<PanelSpan> panels = Panels({100, 100, 100}, 20, 120, 300);
    // With a maximum of 120, panels 0 and 1 can take only 40 between them, and panel 2 gives up
    // exactly that.
    EXPECT_EQ(MoveSplit(panels, 1, 50), 40);  // panels 0 and 1 can grow by 20 each
    EXPECT_EQ(Lengths(panels), (std::vector<int>{120, 120, 60}));
    EXPECT_EQ(Total(panels), 300);
}

TEST(SplitDrag, PossibleOnlyWhenTheLimitsAllowTheLength) {
    // A split is possible only when the sum of the minimums is at most the length and the sum of
    // the maximums is at least it. Here 240 is above 200, and 180 is below 200.
    EXPECT_TRUE(SplitPossible(Panels({100, 100}, 20, 0, 200), 200));
    EXPECT_FALSE(SplitPossible(Panels({100, 100}, 120, 0, 200), 200));
    EXPECT_FALSE(SplitPossible(Panels({100, 100}, 20, 90, 200), 200));
}

// ---- order ----

TEST(DockOrder, ComparesWithoutOverflowAtTheEndsOfTheRange) {
    // Subtracting INT_MAX from INT_MIN would overflow and give the wrong sign, so CompareKeys has
    // to compare the keys rather than subtract them.
    EXPECT_LT(CompareKeys(INT_MIN, INT_MAX), 0);
    EXPECT_GT(CompareKeys(INT_MAX, INT_MIN), 0);
    EXPECT_GT(CompareKeys(INT_MAX, -1), 0);
    EXPECT_LT(CompareKeys(INT_MIN, 1), 0);
    EXPECT_EQ(CompareKeys(5, 5), 0);
}

TEST(DockOrder, LoadingWindowsWithoutAPositionSortLastOnBothSides) {
    // Only a window that is loading and has no position (-1) is moved to INT_MAX, which is why the
    // overflow-free comparison above matters.
    const int loadingUnplaced = DockSortKey(-1, true);
    EXPECT_EQ(loadingUnplaced, INT_MAX);
    EXPECT_EQ(DockSortKey(-1, false), -1);
    EXPECT_EQ(DockSortKey(40, true), 40);
    // The key is mapped on either side of the comparison, so a loading window compares equal to itself.
    EXPECT_EQ(CompareKeys(loadingUnplaced, DockSortKey(-1, true)), 0);
    EXPECT_GT(CompareKeys(loadingUnplaced, DockSortKey(500, false)), 0);
    EXPECT_LT(CompareKeys(DockSortKey(500, false), loadingUnplaced), 0);
}

TEST(DockOrder, SplitEdgesOfThePanelsOfARow) {
    // The first panel of a row has no leading split edge and the last has no trailing one, so a
    // panel alone in a row has neither.
    EXPECT_FALSE(SplitEdgesOf(0, 3, 0).Leading);
    EXPECT_TRUE(SplitEdgesOf(0, 3, 0).Trailing);
    EXPECT_TRUE(SplitEdgesOf(1, 3, 100).Leading);
    EXPECT_TRUE(SplitEdgesOf(1, 3, 100).Trailing);
    EXPECT_TRUE(SplitEdgesOf(2, 3, 200).Leading);
    EXPECT_FALSE(SplitEdgesOf(2, 3, 200).Trailing);
    EXPECT_FALSE(SplitEdgesOf(0, 1, 0).Leading);
    EXPECT_FALSE(SplitEdgesOf(0, 1, 0).Trailing);
}

}  // namespace

namespace {

// Many seeded random rows: whatever the limits, the fitted lengths keep the rules, and split drags keep the
// total and the limits.
TEST(MultiDockInvariants, FittingAndSplittingKeepTheRulesOnRandomRows) {
    // A fixed seed and a linear congruential step make every run produce the same 2000 rows, so a
    // failing round can be reproduced by its number.
    unsigned seed = 12345;
    auto next = [&](int bound) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(bound));
    };
    for (int round = 0; round < 2000; ++round) {
        const int count = 1 + next(6);
        const int available = next(800);
        std::vector<PanelSpan> panels;
        for (int i = 0; i < count; ++i) {
            const int minimum = next(60);
            // One panel in three gets a maximum of 0, which PanelLimits turns into the available
            // length.
            const int maximum = next(3) == 0 ? 0 : minimum + next(250);
            PanelSpan p = PanelLimits(minimum, maximum, available);
            p.Length = ClampToLimits(p, next(300));
            panels.push_back(p);
        }
        long long sumMin = 0, sumMax = 0;
        for (const PanelSpan& p : panels) {
            sumMin += p.Minimum;
            sumMax += p.Maximum;
        }
        ASSERT_TRUE(FitPanelLengths(panels, available)) << "round " << round;
        int position = 0;
        for (const PanelSpan& p : panels) {
            ASSERT_GE(p.Length, p.Minimum);
            ASSERT_LE(p.Length, p.Maximum);
            ASSERT_EQ(p.Position, position);
            position += p.Length;
        }
        // The total has to equal the available length only when it lies strictly between the sums
        // of the limits. At those sums or beyond them, every panel sits at a limit instead.
        if (sumMin < available && available < sumMax) {
            ASSERT_EQ(Total(panels), available) << "round " << round;
        }

        // A split needs at least two panels.
        if (count < 2) continue;
        const int before = Total(panels);
        // The split index ranges over 0 to count − 2, and the requested travel over −300 to 299.
        const int split = next(count - 1);
        int leading = 0;
        for (int i = 0; i <= split; ++i) leading += panels[static_cast<size_t>(i)].Length;
        const int travel = MoveSplit(panels, split, next(600) - 300);
        int leadingAfter = 0;
        for (int i = 0; i <= split; ++i) leadingAfter += panels[static_cast<size_t>(i)].Length;
        ASSERT_EQ(Total(panels), before) << "round " << round;
        // The returned travel must match exactly the change in the leading side's length.
        ASSERT_EQ(leadingAfter - leading, travel) << "round " << round;
        for (const PanelSpan& p : panels) {
            ASSERT_GE(p.Length, p.Minimum);
            ASSERT_LE(p.Length, p.Maximum);
        }
    }
}

}  // namespace
