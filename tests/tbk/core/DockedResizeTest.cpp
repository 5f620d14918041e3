// The dockable panel's docked drag sizes and the sizes it loads.
#include <gtest/gtest.h>

#include "tbk/core/DockedResize.h"

using namespace tbkcore;

namespace {

TEST(DockedDrag, TheSizeFollowsTheCursorExactlyOnEveryEdge) {
    EXPECT_EQ(DockedDragSize(ResizeEdge::Right, 132, 20), 152);
    EXPECT_EQ(DockedDragSize(ResizeEdge::Bottom, 132, -20), 112);
    EXPECT_EQ(DockedDragSize(ResizeEdge::Left, 132, -20), 152);  // moving the left edge left grows
    EXPECT_EQ(DockedDragSize(ResizeEdge::Top, 132, 20), 112);
    EXPECT_EQ(DockedDragSize(ResizeEdge::Left, 132, 0), 132);    // no stray pixel on the leading edges
    EXPECT_EQ(DockedDragSize(ResizeEdge::Top, 132, 0), 132);
}

struct ClampCase {
    int size, nonClient, parentExtent, minClient, maxClient, expected;
};

class DockedClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(DockedClamp, KeepsTheEdgeOnTheFormAndTheClientWithinItsBounds) {
    const ClampCase& c = GetParam();
    EXPECT_EQ(ClampDockedSize(c.size, c.nonClient, c.parentExtent, c.minClient, c.maxClient), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DockedClamp,
    ::testing::Values(ClampCase{200, 4, 500, 32, 0, 200},    // free
                      ClampCase{600, 4, 500, 32, 0, 468},    // capped at the parent's extent less 32
                      ClampCase{20, 4, 500, 32, 0, 36},      // raised to the minimum client size
                      ClampCase{300, 4, 500, 32, 100, 104},  // capped at the maximum client size
                      ClampCase{300, 4, 500, 32, 20, 300},   // a maximum below the minimum is no cap
                      ClampCase{300, 4, 40, 32, 0, 36}));    // a tiny parent: the minimum still wins

struct LoadedCase {
    long long value;
    int minimum, expected;
    friend void PrintTo(const LoadedCase& c, std::ostream* os) { *os << c.value << " at least " << c.minimum; }
};

class LoadedSizes : public ::testing::TestWithParam<LoadedCase> {};

TEST_P(LoadedSizes, AreRaisedToTheMinimumAndCappedWhereTheFrameCannotOverflow) {
    const LoadedCase& c = GetParam();
    EXPECT_EQ(ClampLoadedSize(c.value, c.minimum), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoadedSizes,
    ::testing::Values(LoadedCase{150, 32, 150},                    // kept
                      LoadedCase{32, 32, 32},                      // the minimum itself
                      LoadedCase{5, 32, 32},                       // raised to the minimum
                      LoadedCase{-40, 32, 32},                     // a negative size too
                      LoadedCase{-1, 0, 0},                        // floating sizes: 0 means not yet known
                      LoadedCase{0, 0, 0},
                      LoadedCase{kMaxStoredSize, 32, kMaxStoredSize},
                      LoadedCase{40000, 8, kMaxStoredSize},        // capped
                      LoadedCase{2147483647, 32, kMaxStoredSize},  // the largest stored number
                      LoadedCase{9000000000LL, 32, kMaxStoredSize},
                      LoadedCase{-9000000000LL, 32, 32},
                      LoadedCase{100, 40000, 40000}));             // a minimum above the cap wins

}  // namespace
