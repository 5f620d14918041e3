// The page scroller's offsets, buttons, automatic range and hover steps.
#include <gtest/gtest.h>

#include "tbk/core/PageScrollerRules.h"

using namespace tbkcore;

namespace {

TEST(ScrollOffset, ScrolledChildrenAlsoClearTheStartButton) {
    EXPECT_EQ(ScrollOffset(0, 10), 0);
    EXPECT_EQ(ScrollOffset(1, 10), 11);
    EXPECT_EQ(ScrollOffset(200, 10), 210);
    EXPECT_EQ(ScrollOffset(-5, 10), 0);
}

struct ButtonCase {
    int extent, range, position;
    bool start, end;
    int maxPosition, clamped;
};

class ScrollButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ScrollButtons, ShowOnlyWhereThereIsMoreToSee) {
    const ButtonCase& c = GetParam();
    const ScrollButtonState s = UpdateScrollButtons(c.extent, c.range, c.position, 10);
    EXPECT_EQ(s.Start, c.start);
    EXPECT_EQ(s.End, c.end);
    EXPECT_EQ(s.MaxPosition, c.maxPosition);
    EXPECT_EQ(s.Position, c.clamped);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScrollButtons,
    ::testing::Values(ButtonCase{100, 300, 0, false, true, 200, 0},      // at the start: only the end button
                      ButtonCase{100, 300, 100, true, true, 200, 100},   // in between: both
                      ButtonCase{100, 300, 200, true, false, 200, 200},  // at the end: only the start button
                      ButtonCase{100, 300, 250, true, false, 200, 200},  // past the end: pulled back
                      ButtonCase{30, 300, 0, false, false, 270, 0},      // three buttons do not fit in 30
                      ButtonCase{30, 300, 100, false, false, 270, 100},
                      ButtonCase{31, 300, 100, true, true, 269, 100},
                      ButtonCase{100, 80, 50, false, false, 0, 0},       // a range below the extent: back to 0
                      ButtonCase{100, 100, 0, false, false, 0, 0}));

TEST(AutoRange, ExtendingEdgesAddedLengthsAndTheMargin) {
    const std::vector<RangeChild> children{
        {RangeRole::Extends, 10, 100},  // far edge 110
        {RangeRole::Extends, 50, 30},   // far edge 80
        {RangeRole::Ignored, 0, 900},   // anchored at both ends: does not extend the range
        {RangeRole::Adds, 0, 25},       // end-aligned: adds its length
        {RangeRole::Client, 0, 40},     // client-aligned: adds its minimum
    };
    EXPECT_EQ(AutoScrollRange(children, 0, 10, 0), 110 + 25 + 40);
    EXPECT_EQ(AutoScrollRange(children, 0, 10, 7), 110 + 25 + 40 + 7);
}

TEST(AutoRange, StaysSteadyWhileScrolled) {
    // A child at 10..110 of the content: scrolled by 50 it sits at -50 (moved by the offset 50 + 10).
    const int atRest = AutoScrollRange({{RangeRole::Extends, 10, 100}}, 0, 10, 0);
    const int scrolled = AutoScrollRange({{RangeRole::Extends, 10 - ScrollOffset(50, 10), 100}}, 50, 10, 0);
    EXPECT_EQ(atRest, 110);
    EXPECT_EQ(scrolled, atRest);
}

TEST(ScrollToCenter, CentresTheSpanInTheExtent) {
    EXPECT_EQ(CenteredPosition(0, 150, 170, 100), 110);
    EXPECT_EQ(CenteredPosition(40, 0, 20, 100), 0);
    EXPECT_EQ(CenteredPosition(0, 0, 21, 101), -40);  // halves truncate; the caller clamps
}

TEST(HoverSteps, GrowByOneAndRestartOnReversal) {
    int step = 0;
    std::vector<int> steps;
    for (int i = 0; i < 4; ++i) steps.push_back(step = NextScrollStep(step, +1));
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(NextScrollStep(4, -1), -1);  // reversal restarts from one step
    EXPECT_EQ(NextScrollStep(-3, -1), -4);
    EXPECT_EQ(NextScrollStep(-3, +1), 1);
    EXPECT_EQ(NextScrollStep(0, -1), -1);
}

}  // namespace
