#include "toolbar/model/TBToolbarSizing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Six buttons 23 x 22 in a floating view with 2-pixel margins: each line holds as many buttons as fit in
// the floating width.
TTBFloatingLayout SixButtons(int floatingWidth) {
    constexpr int button = 23, height = 22, margin = 2, count = 6;
    int perLine = count;
    if (floatingWidth > 0) perLine = std::max(1, (floatingWidth - 2 * margin) / button);
    perLine = std::min(perLine, count);
    const int lines = (count + perLine - 1) / perLine;
    return {perLine * button + 2 * margin, lines * height + 2 * margin, lines};
}

TEST(PotentialSizes, OneSizePerLineCountEachTheNarrowest) {
    const std::vector<TPoint> sizes = BuildPotentialSizes(4, SixButtons);
    // Six, three, two and one button per line: 1, 2, 3 and 6 lines (4 and 5 per line give 2 lines too).
    const std::vector<TPoint> expected{{142, 26}, {73, 48}, {50, 70}, {27, 136}};
    EXPECT_EQ(sizes, expected);
}

TEST(PotentialSizes, ALayoutThatNeverNarrowsGivesOneEntry) {
    int calls = 0;
    const std::vector<TPoint> sizes = BuildPotentialSizes(4, [&](int) {
        ++calls;
        return TTBFloatingLayout{80, 26, 1};
    });
    EXPECT_EQ(sizes, (std::vector<TPoint>{{80, 26}}));
    EXPECT_EQ(calls, 2);  // the widest, then one try that comes out wider
    // Dragged either way, such a toolbar keeps its width.
    for (TTBSizeHandle handle : {twshLeft, twshRight, twshTop, twshBottom}) {
        TTBToolbarResize r = BeginToolbarResize(handle, sizes, {8, 20}, Bounds(100, 100, 88, 46), 4, 0);
        EXPECT_EQ(r.SnapDistance, 12);
        for (int cursor : {0, 150, 400}) {
            TRect rect;
            TrackToolbarResize(r, {cursor, cursor}, rect, r.Start);
            EXPECT_EQ(rect, Bounds(100, 100, 88, 46)) << handle << " " << cursor;
            EXPECT_EQ(r.PendingFloatingWidth, 0);
        }
    }
}

std::vector<TPoint> ClientSizes() { return BuildPotentialSizes(4, SixButtons); }

// A floating form 142 + 8 wide with a 4-pixel frame at (100, 100).
TTBToolbarResize StartOn(TTBSizeHandle handle, TPoint clientSize) {
    const TRect start = Bounds(100, 100, clientSize.X + 8, clientSize.Y + 20);
    return BeginToolbarResize(handle, ClientSizes(), {8, 20}, start, 4, 0);
}

TEST(ToolbarResize, SortsByTheHandlesDimensionAndLowersTheSnap) {
    TTBToolbarResize right = StartOn(twshRight, {142, 26});
    ASSERT_EQ(right.Sizes.size(), 4u);
    EXPECT_EQ(right.Sizes.front(), (TPoint{150, 46}));
    EXPECT_EQ(right.SnapDistance, 12);  // 150 - 81 is far
    TTBToolbarResize bottom = StartOn(twshBottom, {142, 26});
    EXPECT_EQ(bottom.Sizes.front(), (TPoint{35, 156}));
    TTBToolbarResize near = StartOn(twshRight, {73, 48});
    EXPECT_EQ(near.SnapDistance, 12);
    TTBToolbarResize close = StartOn(twshRight, {50, 70});
    EXPECT_EQ(close.SnapDistance, 12);
    // Neighbours 81 and 35 around 58: 23 - 1.
    EXPECT_EQ(StartOn(twshLeft, {50, 70}).SnapDistance, 12);
    const TTBToolbarResize tight = BeginToolbarResize(twshRight, {{40, 10}, {35, 20}}, {0, 0}, Bounds(0, 0, 40, 10), 0, 0);
    EXPECT_EQ(tight.SnapDistance, 4);
}

struct TrackCase {
    const char* name;
    TTBSizeHandle handle;
    TPoint startClient;
    TPoint cursor;
    TRect expected;
    int pendingWidth;
};

class ToolbarResizeTrack : public ::testing::TestWithParam<TrackCase> {};

TEST_P(ToolbarResizeTrack, TakesTheNearestListedSize) {
    const TrackCase& c = GetParam();
    TTBToolbarResize r = StartOn(c.handle, c.startClient);
    TRect rect;
    TrackToolbarResize(r, c.cursor, rect, r.Start);
    EXPECT_EQ(rect, c.expected) << c.name;
    EXPECT_EQ(r.PendingFloatingWidth, c.pendingWidth) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolbarResizeTrack,
    ::testing::Values(
        // The right edge of the 150-wide form pulled to x = 200 (wanted 100): the largest size not above.
        TrackCase{"right shrinks to 81", twshRight, {142, 26}, {200, 110}, Bounds(100, 100, 81, 68), 73},
        // Within the snap distance nothing changes.
        TrackCase{"right small drag", twshRight, {142, 26}, {240, 110}, Bounds(100, 100, 150, 46), 0},
        // Growing from 81: the smallest size above the wanted width, the widest layout stores 0.
        TrackCase{"right grows", twshRight, {73, 48}, {100 + 120, 110}, Bounds(100, 100, 150, 46), 0},
        // The left edge keeps the right edge where it was.
        TrackCase{"left shrinks", twshLeft, {142, 26}, {169, 110}, TRect{169, 100, 250, 168}, 73},
        // The bottom edge pulled down: taller layouts, narrower widths.
        TrackCase{"bottom grows", twshBottom, {142, 26}, {110, 100 + 80}, Bounds(100, 100, 58, 90), 50},
        // Far past the end: the last entry.
        TrackCase{"bottom far", twshBottom, {142, 26}, {110, 900}, Bounds(100, 100, 35, 156), 27},
        // The top edge pulled up far: the tallest, placed above the old bottom.
        TrackCase{"top far", twshTop, {142, 26}, {110, -500}, TRect{100, 146 - 156, 135, 146}, 27}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(ToolbarResize, DeadZoneOnlyUntilTheSizeChanged) {
    TTBToolbarResize r = StartOn(twshRight, {73, 48});  // 81 wide
    TRect previous = r.Start, rect;
    TrackToolbarResize(r, {100 + 70, 0}, rect, previous);  // wanted 70: in the dead zone
    EXPECT_EQ(rect.Width(), 81);
    EXPECT_FALSE(r.SizeChanged);
    TrackToolbarResize(r, {100 + 60, 0}, rect, previous);  // 60: out of it, 58 is taken
    EXPECT_EQ(rect.Width(), 58);
    EXPECT_TRUE(r.SizeChanged);
    previous = rect;
    TrackToolbarResize(r, {100 + 75, 0}, rect, previous);  // back to 75, still shrinking, no dead zone now
    EXPECT_EQ(rect.Width(), 58);
}

}  // namespace
