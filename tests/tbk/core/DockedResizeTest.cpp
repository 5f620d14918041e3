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

TEST(LoadedSizes, ClampedAsTheSettersDoAndNonNumbersKeepTheCurrentValue) {
    EXPECT_EQ(LoadedSize("150", 128, 32), 150);
    EXPECT_EQ(LoadedSize("-40", 128, 32), 32);
    EXPECT_EQ(LoadedSize("5", 128, 32), 32);
    EXPECT_EQ(LoadedSize("2147483647", 128, 32), kMaxStoredSize);
    EXPECT_EQ(LoadedSize("99999999999999999999", 128, 32), kMaxStoredSize);
    EXPECT_EQ(LoadedSize("-99999999999999999999", 128, 32), 32);
    EXPECT_EQ(LoadedSize("abc", 128, 32), 128);
    EXPECT_EQ(LoadedSize("12px", 128, 32), 128);
    EXPECT_EQ(LoadedSize("", 128, 32), 128);
    EXPECT_EQ(LoadedSize("0", 128, 0), 0);  // floating sizes: 0 means not yet known
    EXPECT_EQ(ClampLoadedSize(-1, 0), 0);
    EXPECT_EQ(ClampLoadedSize(40000, 8), kMaxStoredSize);
}

}  // namespace
