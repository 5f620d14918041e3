/*
 * Tests the pure geometry behind docking and floating toolbars. This covers rounding arithmetic,
 * the sizes and rectangles of a docked frame's handle, grip bars and close button, hit codes for
 * docked and floating frames, and the drag calculations: where a dragged window goes, whether it
 * reaches a dock, which row it drops into, how far it may leave the work area, and how sizing
 * handles move edges within limits. Each test calls free functions or a TTBFloatingFrame value
 * directly, with no windows involved.
 */
#include "toolbar/model/TBDockGeometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A divisor of 0 gives -1, and so does a product past the 32-bit range: 0x40000000 × 4 is 2^32.
TEST(TBMulDiv, RoundsHalvesAwayFromZeroAndGivesMinusOneForNoDivisor) {
    EXPECT_EQ(TBMulDiv(25, 5, 10), 13);   // 12.5
    EXPECT_EQ(TBMulDiv(-25, 5, 10), -13);
    EXPECT_EQ(TBMulDiv(25, 4, 10), 10);
    EXPECT_EQ(TBMulDiv(25, 0, 0), -1);    // a window one pixel wide has far corner 0
    EXPECT_EQ(TBMulDiv(0x40000000, 4, 1), -1);
}

// A close button makes the handle 14 in every style. In DockedNCSize, the first flag picks the
// axis the handle lies along, and the second flag adds the handle size (9) to a 4-pixel frame;
// without it the frame stays 4 by 4. The client rectangle keeps a 2-pixel border and starts after
// the handle: 2 + 6 = 8.
TEST(DockedFrame, HandleSizesAndNonClientArea) {
    EXPECT_EQ(DragHandleSize(dhDouble, false), 9);
    EXPECT_EQ(DragHandleSize(dhNone, false), 0);
    EXPECT_EQ(DragHandleSize(dhSingle, false), 6);
    for (TTBDragHandleStyle style : {dhDouble, dhNone, dhSingle}) EXPECT_EQ(DragHandleSize(style, true), 14);
    EXPECT_EQ(DockedNCSize(false, true, 9), (TSize2{13, 4}));
    EXPECT_EQ(DockedNCSize(true, true, 9), (TSize2{4, 13}));
    EXPECT_EQ(DockedNCSize(false, false, 9), (TSize2{4, 4}));
    EXPECT_EQ(DockedClientRect(100, 30, false, true, 6), Rect(8, 2, 98, 28));
    EXPECT_EQ(DockedClientRect(30, 100, true, true, 6), Rect(2, 8, 28, 98));
    EXPECT_EQ(DockedClientRect(30, 100, true, false, 6), Rect(2, 2, 28, 98));
}

TEST(DockedFrame, CloseButtonSitsInTheHandle) {
    // Both results are 11 by 11 squares; the flag moves the button to the other axis.
    EXPECT_EQ(DockedCloseButtonRect(false, 14, 80), Rect(3, 2, 14, 13));
    EXPECT_EQ(DockedCloseButtonRect(true, 14, 26), Rect(17, 3, 28, 14));
}

struct GripCase {
    std::string name;
    TTBDragHandleStyle style;
    bool closeButton;
    bool leftRight;
    std::vector<TRect> bars;
};
void PrintTo(const GripCase& c, std::ostream* os) { *os << c.name; }

class Grip : public ::testing::TestWithParam<GripCase> {};

// Bars are computed along a 24-pixel edge with the handle size of the case's style. For a
// top-bottom grip, the highlight is the bar's first column at its last row: Rect(4, 2, 7, 24)
// gives (4, 23).
TEST_P(Grip, BarsAndTheirHighlightPixels) {
    const GripCase& c = GetParam();
    const int along = 24, handle = DragHandleSize(c.style, c.closeButton);
    const std::vector<TTBGripBar> bars = GripBars(c.style, c.closeButton, c.leftRight, along, handle);
    ASSERT_EQ(bars.size(), c.bars.size());
    for (size_t i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(bars[i].Bar, c.bars[i]) << "bar " << i;
        // First column (or row) of the bar, last pixel along it.
        const TPoint far = c.leftRight ? TPoint{c.bars[i].Right - 1, c.bars[i].Top} : TPoint{c.bars[i].Left, c.bars[i].Bottom - 1};
        EXPECT_EQ(bars[i].Highlight, far) << "bar " << i;
    }
}

// Double gives two 3-pixel bars side by side, and Single gives one bar a pixel shorter at each
// end. A close button pushes the bars past it, starting at 14 or 15, and LeftRight swaps the axes.
INSTANTIATE_TEST_SUITE_P(
    Styles, Grip,
    ::testing::Values(GripCase{"Double", dhDouble, false, false, {Rect(4, 2, 7, 24), Rect(7, 2, 10, 24)}},
                      GripCase{"Single", dhSingle, false, false, {Rect(3, 3, 6, 23)}},
                      GripCase{"None", dhNone, false, false, {}},
                      GripCase{"DoubleLeftRight", dhDouble, false, true, {Rect(2, 4, 24, 7), Rect(2, 7, 24, 10)}},
                      GripCase{"DoubleWithClose", dhDouble, true, false, {Rect(5, 14, 8, 24), Rect(8, 14, 11, 24)}},
                      GripCase{"SingleWithClose", dhSingle, true, false, {Rect(7, 15, 10, 23)}},
                      GripCase{"SingleWithCloseLeftRight", dhSingle, true, true, {Rect(3, 7, 11, 10)}}),
    [](const ::testing::TestParamInfo<GripCase>& info) { return info.param.name; });

TEST(DockedFrame, CloseCrossRowsAndPressedShift) {
    const std::vector<TPoint> up = CloseCrossPixels(Rect(3, 2, 14, 13), false);
    // Rows CC 78 30 78 CC: 4 + 4 + 2 + 4 + 4 pixels, starting 2 pixels into the button.
    ASSERT_EQ(up.size(), 18u);
    EXPECT_EQ(up.front(), (TPoint{5, 5}));
    EXPECT_EQ(up.back(), (TPoint{10, 9}));
    const std::vector<TPoint> down = CloseCrossPixels(Rect(3, 2, 14, 13), true);
    // Pressing shifts the whole cross one pixel right and down, from (5, 5) to (6, 6).
    EXPECT_EQ(down.front(), (TPoint{6, 6}));
}

TEST(DockedFrame, HitCodesAndTheFourWayArrowArea) {
    const TRect close = DockedCloseButtonRect(false, 14, 80);
    // Inside the close button, the code depends on the button being shown; elsewhere in the handle
    // it is the drag area.
    EXPECT_EQ(DockedHitTest({5, 5}, true, close), HTTBCloseButton);
    EXPECT_EQ(DockedHitTest({5, 5}, false, close), HTTBDragArea);
    EXPECT_EQ(DockedHitTest({5, 20}, true, close), HTTBDragArea);
    // On a horizontal dock with a 6-pixel handle, the four-way arrow area covers coordinates 0 to
    // 7, the 2-pixel border plus the handle, and 8 is outside; the vertical case checks y the same
    // way.
    EXPECT_TRUE(InSizeAllArea({7, 0}, false, 6));
    EXPECT_FALSE(InSizeAllArea({8, 0}, false, 6));
    EXPECT_TRUE(InSizeAllArea({50, 7}, true, 6));
    EXPECT_FALSE(InSizeAllArea({0, 8}, true, 6));
}

// A resizable floating frame 100 x 60 with a 4-pixel border and a 16-pixel caption.
TTBFloatingFrame Frame() {
    // BorderX and BorderY are 4 each, which is how later tests get 4 + 16 = 20 for the client top
    // and 100 - 8 = 92 for the caption width.
    TTBFloatingFrame f;
    f.Width = 100;
    f.Height = 60;
    f.BorderX = f.BorderY = 4;
    f.CaptionHeight = 16;
    return f;
}

struct FloatHitCase {
    std::string name;
    TPoint point;
    bool eightCorner;
    bool resizable;
    int code;
};
void PrintTo(const FloatHitCase& c, std::ostream* os) { *os << c.name; }
class FloatingHit : public ::testing::TestWithParam<FloatHitCase> {};

TEST_P(FloatingHit, Codes) {
    TTBFloatingFrame f = Frame();
    f.EightCorner = GetParam().eightCorner;
    f.Resizable = GetParam().resizable;
    // The second argument is the code returned when no caption, button or sizing edge is hit.
    EXPECT_EQ(f.HitTest(GetParam().point, tbhit::Border), GetParam().code);
}

// With eight corners, each side splits into a corner, middle and corner part, so (1, 10) is
// TopLeft but (1, 30) is Left. With four sides, the corner points (1, 1) and (1, 58) go to Top and
// Bottom. A fixed frame gives the passed default on its border but still reports its caption.
INSTANTIATE_TEST_SUITE_P(
    Points, FloatingHit,
    ::testing::Values(FloatHitCase{"Caption", {20, 8}, true, true, HTTBFloatingCaption},
                      FloatHitCase{"CloseButton", {90, 8}, true, true, HTTBCloseButton},
                      FloatHitCase{"LeftUpper", {1, 10}, true, true, tbhit::TopLeft},
                      FloatHitCase{"LeftMiddle", {1, 30}, true, true, tbhit::Left},
                      FloatHitCase{"LeftLower", {1, 45}, true, true, tbhit::BottomLeft},
                      FloatHitCase{"RightMiddle", {98, 30}, true, true, tbhit::Right},
                      FloatHitCase{"RightUpper", {98, 5}, true, true, tbhit::TopRight},
                      FloatHitCase{"TopLeftPart", {10, 1}, true, true, tbhit::TopLeft},
                      FloatHitCase{"TopMiddle", {50, 1}, true, true, tbhit::Top},
                      FloatHitCase{"TopRightPart", {85, 1}, true, true, tbhit::TopRight},
                      FloatHitCase{"BottomMiddle", {50, 58}, true, true, tbhit::Bottom},
                      FloatHitCase{"BottomRightPart", {90, 58}, true, true, tbhit::BottomRight},
                      FloatHitCase{"FourSidesTop", {1, 1}, false, true, tbhit::Top},
                      FloatHitCase{"FourSidesBottom", {1, 58}, false, true, tbhit::Bottom},
                      FloatHitCase{"FourSidesLeft", {1, 30}, false, true, tbhit::Left},
                      FloatHitCase{"FourSidesRight", {98, 30}, false, true, tbhit::Right},
                      FloatHitCase{"FixedFrameHasNoSizing", {1, 30}, true, false, tbhit::Border},
                      FloatHitCase{"FixedFrameCaption", {20, 8}, true, false, HTTBFloatingCaption}),
    [](const ::testing::TestParamInfo<FloatHitCase>& info) { return info.param.name; });

TEST(FloatingFrameGeometry, CaptionAndCloseButton) {
    const TTBFloatingFrame f = Frame();
    // The client area starts below border plus caption, 4 + 16 = 20, and ends 4 before the far
    // edges: 100 - 4 = 96 and 60 - 4 = 56.
    EXPECT_EQ(f.ClientRect(), Rect(4, 20, 96, 56));
    EXPECT_EQ(f.CaptionRect(false, false), Rect(0, 0, 92, 15));
    // Asking for room for the close button shortens the caption by 15: 92 - 15 = 77. The button is
    // the 15 by 15 square from 77 to 92, and the first flag offsets the caption by the 4-pixel
    // border.
    EXPECT_EQ(f.CaptionRect(false, true), Rect(0, 0, 77, 15));
    EXPECT_EQ(f.CaptionRect(true, false), Rect(4, 4, 96, 19));
    EXPECT_EQ(f.CloseButtonRect(false), Rect(77, 0, 92, 15));
    TTBFloatingFrame noCaption = f;
    noCaption.ShowCaption = false;
    EXPECT_EQ(noCaption.HitTest({20, 8}, tbhit::Border), tbhit::Border);
    EXPECT_EQ(f.HitTest({20, 30}, tbhit::Client), tbhit::Client);
}

// The expected corner is the cursor less 25 and 15, matching 50 × 50 / 100 and 10 × 30 / 20 (grab
// × (size − 1) ÷ far corner). When the far corner is 0, TBMulDiv's -1 makes the offset negative,
// giving 501, 301.
TEST(Drag, RectKeepsTheGrabPointsProportionalPlace) {
    // Grabbed at the middle of a 101 x 21 window; the target size is 51 x 31.
    EXPECT_EQ(DragRect({500, 300}, {50, 10}, {100, 20}, {51, 31}), Bounds(475, 285, 51, 31));
    // One pixel wide: the far corner is 0 and the proportional offset is -1.
    EXPECT_EQ(DragRect({500, 300}, {0, 0}, {0, 0}, {1, 1}), Bounds(501, 301, 1, 1));
}

TEST(Drag, DockIsHitWithinItsReachAroundTheCursor) {
    const TRect dock = Rect(0, 0, 400, 30);  // on screen
    const TPoint grab{0, 0}, far{99, 19};
    // The window is grabbed at its top-left and is 100 × 20, so DragRect places it with its
    // top-left at the cursor.
    auto hits = [&](TPoint cursor, bool leftRight = false) {
        return DragHitsDock(dock, leftRight, cursor, grab, far, DragRect(cursor, grab, far, {100, 20}));
    };
    EXPECT_TRUE(hits({10, 10}));
    EXPECT_TRUE(hits({10, 32}));    // inflated by 3
    EXPECT_FALSE(hits({10, 33}));
    EXPECT_TRUE(hits({-28, 10}));   // 25 before the inflated left edge when grabbed at the left
    EXPECT_FALSE(hits({-29, 10}));
    // At the right edge, at most one of the two neighbouring cursor positions may still hit.
    EXPECT_FALSE(hits({402, 10}) && hits({403, 10}));
    // At y = -22 the 20-pixel-high window spans -22 to -2 and so meets the dock inflated to -3,
    // but at -28 it ends at -8 and does not.
    EXPECT_TRUE(hits({10, -22}));
    EXPECT_FALSE(hits({10, -28}));  // the window's rectangle there would not meet the dock
    EXPECT_FALSE(hits({10, -22}, true));  // a left-right dock wants the cursor within its height
}

TEST(Drag, DropRowByTheCentre) {
    // Rows 26, 0 and 26 pixels deep lie at 0 to 26 and 26 to 52; the empty row 1 is never the
    // answer. A true second member means a new row at that index, and false means joining that
    // row.
    const std::vector<int> rows{26, 0, 26};
    const std::vector<bool> full{false, false, false};
    EXPECT_EQ(DropRow(rows, full, false, 3), (TTBRowTarget{0, true}));    // first quarter: own row before
    EXPECT_EQ(DropRow(rows, full, false, 10), (TTBRowTarget{0, false}));  // joins row 0
    EXPECT_EQ(DropRow(rows, full, false, 24), (TTBRowTarget{2, true}));   // last quarter goes on to row 2
    EXPECT_EQ(DropRow(rows, full, false, 40), (TTBRowTarget{2, false}));
    EXPECT_EQ(DropRow(rows, full, false, 60), (TTBRowTarget{3, false}));  // past every row
    // A row marked full cannot be joined, so a point that would join it gets a new row before it
    // instead.
    EXPECT_EQ(DropRow(rows, {true, false, false}, false, 10), (TTBRowTarget{0, true}));
    EXPECT_EQ(DropRow(rows, full, true, 20), (TTBRowTarget{2, true}));   // a full-size window never joins
    EXPECT_EQ(DropRow({}, {}, false, 5), (TTBRowTarget{0, false}));
}

// Two work areas side by side, the second one left of the primary at negative x.
const TRect kPrimary = Rect(0, 0, 1280, 1024);
// 1024 wide and 768 high, starting 100 below the primary's top.
const TRect kLeftMonitor = Rect(-1024, 100, 0, 868);

TEST(Drag, FloatingRectStaysBorderPlusFourInside) {
    const TSize2 size{100, 40}, border{3, 3};
    // Dragged far past the right edge: the cursor is clamped and 7 pixels stay inside.
    TRect r = FloatingDragRect({2000, 500}, {90, 10}, {99, 39}, size, kPrimary, border, 20);
    // The cursor is clamped to the last column, 1279, and the grab offset of 90 then puts the left
    // edge at 1189.
    EXPECT_EQ(r.Left, 1280 - 91);
    r = FloatingDragRect({-10, 500}, {99, 10}, {99, 39}, size, kLeftMonitor, border, 20);
    // Inside the work area the cursor is left as it is: -10 - 99 = -109.
    EXPECT_EQ(r.Left, -109);
    // Grabbed at the right, dragged to the far left of the left monitor: at least 7 pixels inside.
    r = FloatingDragRect({-1024, 500}, {99, 10}, {99, 39}, size, kLeftMonitor, border, 20);
    EXPECT_EQ(r.Right, -1024 + 7);
    // The top may go above the work area by the caption, less 4.
    r = FloatingDragRect({500, 100}, {50, 30}, {99, 39}, size, kLeftMonitor, border, 20);
    EXPECT_EQ(r.Top, 100 - 20 + 4);
}

TEST(MoveOnScreen, ShiftsBackIntoTheWorkArea) {
    // Without the flag, a window crossing the right edge is shifted fully inside: 1280 - 100 =
    // 1180. With the flag, a window still partly inside stays put, while one wholly outside is
    // brought in against the right and bottom edges: 1024 - 50 = 974.
    EXPECT_EQ(MoveOnScreenRect(Bounds(1250, 10, 100, 50), kPrimary, false), Bounds(1180, 10, 100, 50));
    EXPECT_EQ(MoveOnScreenRect(Bounds(1250, 10, 100, 50), kPrimary, true), Bounds(1250, 10, 100, 50));
    EXPECT_EQ(MoveOnScreenRect(Bounds(3000, 2000, 100, 50), kPrimary, true), Bounds(1180, 974, 100, 50));
    EXPECT_EQ(MoveOnScreenRect(Bounds(-2000, 0, 100, 50), kLeftMonitor, true), Bounds(-1024, 100, 100, 50));
    // Larger than the work area: the left and top edges win.
    EXPECT_EQ(MoveOnScreenRect(Bounds(-900, 50, 2000, 50), kLeftMonitor, false), Bounds(-1024, 100, 2000, 50));
}

struct SizeCase {
    std::string name;
    TTBSizeHandle handle;
    TPoint delta;
    TRect expected;
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
class Sizing : public ::testing::TestWithParam<SizeCase> {};

// From 100,100 - 300,200 with limits 50 x 40 to 260 x 0 (no maximum height).
TEST_P(Sizing, MovesTheHandlesEdgesWithinTheLimits) {
    const TTBSizeLimits limits{50, 40, 260, 0};
    EXPECT_EQ(SizedRect(GetParam().handle, Rect(100, 100, 300, 200), GetParam().delta, limits), GetParam().expected);
}

// Limits are applied by moving the dragged edge back: LeftTooSmall would leave 10 wide, so left
// becomes 300 - 50 = 250. LeftTooLarge would be 300 wide, so left becomes 300 - 260 = 40. TopRight
// clamps both axes to 50 by 40: right 150, top 160.
INSTANTIATE_TEST_SUITE_P(
    Handles, Sizing,
    ::testing::Values(SizeCase{"Left", twshLeft, {-20, 9}, Rect(80, 100, 300, 200)},
                      SizeCase{"LeftTooSmall", twshLeft, {190, 0}, Rect(250, 100, 300, 200)},
                      SizeCase{"LeftTooLarge", twshLeft, {-100, 0}, Rect(40, 100, 300, 200)},
                      SizeCase{"Right", twshRight, {30, 9}, Rect(100, 100, 330, 200)},
                      SizeCase{"RightTooLarge", twshRight, {500, 0}, Rect(100, 100, 360, 200)},
                      SizeCase{"Top", twshTop, {9, -50}, Rect(100, 50, 300, 200)},
                      SizeCase{"TopTooSmall", twshTop, {0, 90}, Rect(100, 160, 300, 200)},
                      SizeCase{"Bottom", twshBottom, {9, 500}, Rect(100, 100, 300, 700)},
                      SizeCase{"TopLeft", twshTopLeft, {-10, -10}, Rect(90, 90, 300, 200)},
                      SizeCase{"TopRight", twshTopRight, {-180, 80}, Rect(100, 160, 150, 200)},
                      SizeCase{"BottomLeft", twshBottomLeft, {10, -70}, Rect(110, 100, 300, 140)},
                      SizeCase{"BottomRight", twshBottomRight, {10, 10}, Rect(100, 100, 310, 210)}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

}  // namespace
