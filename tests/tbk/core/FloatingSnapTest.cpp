// Snapping a floating window to the work area: per edge, strictly nearer than the distance, later edges win.
#include <gtest/gtest.h>

#include "tbk/core/FloatingSnap.h"

namespace {

using tbkcore::SnapToWorkArea;

TEST(FloatingSnap, EachEdgeSnapsOnlyStrictlyInsideTheDistance) {
    const TRect work{0, 0, 1000, 800};
    struct Case {
        const char* what;
        TRect window;
        int distance;
        TPoint want;
    } cases[] = {
        {"left at 5", Bounds(5, 300, 100, 50), 6, {0, 300}},
        {"left at 6", Bounds(6, 300, 100, 50), 6, {6, 300}},
        {"left outside by 5", Bounds(-5, 300, 100, 50), 6, {0, 300}},
        {"top at 5", Bounds(300, 5, 100, 50), 6, {300, 0}},
        {"top at 6", Bounds(300, 6, 100, 50), 6, {300, 6}},
        {"right at 5", Bounds(1000 - 105, 300, 100, 50), 6, {900, 300}},
        {"right at 6", Bounds(1000 - 106, 300, 100, 50), 6, {894, 300}},
        {"bottom at 5", Bounds(300, 800 - 55, 100, 50), 6, {300, 750}},
        {"bottom at 6", Bounds(300, 800 - 56, 100, 50), 6, {300, 744}},
        {"corner", Bounds(3, 800 - 52, 100, 50), 6, {0, 750}},
        {"distance 0 never snaps", Bounds(1, 1, 100, 50), 0, {1, 1}},
        // Wider than the work area: both side rules hold, the left one is applied last.
        {"left wins over right", Bounds(3, 300, 998, 50), 6, {0, 300}},
        {"top wins over bottom", Bounds(300, 3, 50, 798), 6, {300, 0}},
    };
    for (const Case& c : cases) {
        const TPoint p = SnapToWorkArea(c.window, work, c.distance);
        EXPECT_EQ(p.X, c.want.X) << c.what;
        EXPECT_EQ(p.Y, c.want.Y) << c.what;
    }
    // A work area away from the origin (a second monitor).
    const TPoint p = SnapToWorkArea(Bounds(1284, 40, 100, 50), TRect{1280, 0, 2560, 1024}, 6);
    EXPECT_EQ(p.X, 1280);
    EXPECT_EQ(p.Y, 40);
}

}  // namespace
