// The list scroll bar without windows: zone layout, clamps, clicks with their repeat, the thumb drag and
// auto-scrolling, driven through a host that records timers and callbacks and fires the timers itself.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tbk/core/ListScrollBar.h"

using namespace tbkcore;

namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    struct Case { std::int64_t num, den; int expected; };
    for (const Case& c : {Case{5, 2, 2}, Case{7, 2, 4}, Case{-5, 2, -2}, Case{-7, 2, -4}, Case{1, 2, 0},
                          Case{3, 2, 2}, Case{17, 2, 8}, Case{19, 2, 10}, Case{10, 3, 3}, Case{-10, 3, -3},
                          Case{11, 3, 4}, Case{-11, 3, -4}, Case{5, -2, -2}, Case{0, 7, 0}})
        EXPECT_EQ(RoundHalfEven(c.num, c.den), c.expected) << c.num << "/" << c.den;
}

TEST(RoundHalfEven, LargeProductsStayExact) {
    // 2^31-1 squared needs 62 bits: a double would round it before the division.
    const std::int64_t big = 2147483647;
    EXPECT_EQ(RoundHalfEven(big * big, big), 2147483647);
    EXPECT_EQ(RoundHalfEven(big * 1000, 2000), 1073741824);  // 1073741823.5 -> even
}

struct LayoutCase {
    const char* name;
    TScrollBarKind kind;
    int width, height, range, position, window;
    TRect prev, pagePrev, handle, pageNext, next, empty;
};

constexpr TRect kNone{0, 0, -1, 0};  // only the Right of an empty zone is defined; the test checks that

class ZoneLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ZoneLayout, PlacesButtonsTrackAndThumb) {
    const LayoutCase& c = GetParam();
    const ScrollBarZones z = LayoutScrollBarZones(c.kind, c.width, c.height, c.range, c.position, c.window);
    const auto check = [&](TSBZone zone, const TRect& expected) {
        if (expected.Right == -1)
            EXPECT_EQ(z[zone].Right, -1) << "zone " << int(zone);
        else
            EXPECT_EQ(z[zone], expected) << "zone " << int(zone);
    };
    check(sbzPrev, c.prev);
    check(sbzPagePrev, c.pagePrev);
    check(sbzHandle, c.handle);
    check(sbzPageNext, c.pageNext);
    check(sbzNext, c.next);
    check(sbzEmpty, c.empty);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZoneLayout,
    ::testing::Values(
        // Nothing to scroll: one empty track between the buttons.
        LayoutCase{"RangeZero", sbVertical, 17, 100, 0, 0, 100, {0, 0, 17, 17}, kNone, kNone, kNone,
                   {0, 83, 17, 100}, {0, 17, 17, 83}},
        LayoutCase{"RangeEqualsWindow", sbVertical, 17, 100, 8, 0, 8, {0, 0, 17, 17}, kNone, kNone, kNone,
                   {0, 83, 17, 100}, {0, 17, 17, 83}},
        // A 12-pixel track holds no thumb; 13 pixels do.
        LayoutCase{"TwelvePixelTrack", sbVertical, 17, 46, 20, 0, 5, {0, 0, 17, 17}, kNone, kNone, kNone,
                   {0, 29, 17, 46}, {0, 17, 17, 29}},
        LayoutCase{"ThirteenPixelTrack", sbVertical, 17, 47, 20, 0, 10, {0, 0, 17, 17}, {0, 17, 17, 17},
                   {0, 17, 17, 25}, {0, 25, 17, 30}, {0, 30, 17, 47}, kNone},
        // A normal thumb: 100 * 8 / 20 = 40 long at 100 * 12 / 20 = 60.
        LayoutCase{"ThumbAtTheEnd", sbVertical, 17, 134, 20, 12, 8, {0, 0, 17, 17}, {0, 17, 17, 77},
                   {0, 77, 17, 117}, {0, 117, 17, 117}, {0, 117, 17, 134}, kNone},
        // The minimum thumb maps 995 units over 92 pixels.
        LayoutCase{"MinimumThumbAtTheEnd", sbVertical, 17, 134, 1000, 995, 5, {0, 0, 17, 17},
                   {0, 17, 17, 109}, {0, 109, 17, 117}, {0, 117, 17, 117}, {0, 117, 17, 134}, kNone},
        LayoutCase{"MinimumThumbHalfWay", sbVertical, 17, 134, 1000, 500, 5, {0, 0, 17, 17}, {0, 17, 17, 63},
                   {0, 63, 17, 71}, {0, 71, 17, 117}, {0, 117, 17, 134}, kNone},
        // 8.5 rounds to 8 and 9.5 to 10 (half to even, not away from zero).
        LayoutCase{"HalfRoundsDown", sbVertical, 17, 51, 2, 1, 1, {0, 0, 17, 17}, {0, 17, 17, 25},
                   {0, 25, 17, 33}, {0, 33, 17, 34}, {0, 34, 17, 51}, kNone},
        LayoutCase{"HalfRoundsUp", sbVertical, 17, 53, 2, 1, 1, {0, 0, 17, 17}, {0, 17, 17, 27},
                   {0, 27, 17, 37}, {0, 37, 17, 36}, {0, 36, 17, 53}, kNone},
        // Shorter than two buttons plus 2: buttons of (30 - 2) / 2.
        LayoutCase{"ShortBar", sbVertical, 17, 30, 20, 0, 8, {0, 0, 17, 14}, kNone, kNone, kNone,
                   {0, 16, 17, 30}, {0, 14, 17, 16}},
        LayoutCase{"Horizontal", sbHorizontal, 134, 17, 20, 0, 8, {0, 0, 17, 17}, {17, 0, 17, 17},
                   {17, 0, 57, 17}, {57, 0, 117, 17}, {117, 0, 134, 17}, kNone}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// A host that records what the bar asks of it and runs its timers on request.
class RecordingBar : public ScrollBarLogic {
public:
    int Redraws = 0;
    int Changes = 0;
    std::map<int, int> Timers;  // running timers and their periods
    std::vector<int> Started;   // every timer start, by identifier
    std::vector<std::pair<int, int>> AutoScrollCalls;
    int DirectionFromCallback = 0;  // 0: leave the direction alone

    void Redraw() override {
        ++Redraws;
        UpdateZones();  // the host paints, and painting lays the zones out
    }
    // Fires a running timer once; false when it is not running.
    bool Fire(int id) {
        if (!Timers.count(id)) return false;
        int elapse = 0;
        TimerElapsed(id, elapse);
        if (elapse > 0)
            Timers[id] = elapse;
        else
            Timers.erase(id);
        return true;
    }

protected:
    void Changed() override { ++Changes; }
    void AutoScrolled(int& direction, int& interval) override {
        AutoScrollCalls.emplace_back(direction, interval);
        if (DirectionFromCallback != 0) direction = DirectionFromCallback;
    }
    void StartTimer(int id, int elapse) override {
        Timers[id] = elapse;
        Started.push_back(id);
    }
    void StopTimer(int id) override { Timers.erase(id); }
};

// A vertical bar of 17 x 134 (a 100-pixel track) over 20 units, 8 visible.
class Bar : public ::testing::Test {
protected:
    void SetUp() override {
        bar.SetKind(sbVertical);
        bar.SetBounds(Rect(50, 10, 67, 144));
        bar.SetRange(20);
        bar.SetWindow(8);
        bar.UpdateZones();
        bar.Redraws = 0;
    }
    TPoint Centre(TSBZone zone) const {
        const TRect& r = bar.Zone(zone);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    RecordingBar bar;
};

TEST_F(Bar, ConstructionDefaults) {
    RecordingBar fresh;
    EXPECT_EQ(fresh.GetIncrement(), 1);
    EXPECT_EQ(fresh.GetKind(), sbHorizontal);
    EXPECT_EQ(fresh.GetRange(), 0);
    EXPECT_EQ(fresh.GetPosition(), 0);
    EXPECT_FALSE(fresh.GetEnabled());
}

TEST_F(Bar, SetPositionClampsQuietlyUpperBoundFirst) {
    struct Case { int range, window, value, expected; };
    for (const Case& c : {Case{20, 8, 30, 12}, Case{20, 8, -5, 0}, Case{20, 8, 7, 7}, Case{5, 8, 3, 0},
                          Case{0, 8, 100, 0}, Case{1000, 0, 2000, 866}}) {
        bar.SetWindow(c.window);
        bar.SetRange(c.range);
        bar.SetPosition(c.value);
        EXPECT_EQ(bar.GetPosition(), c.expected) << c.range << " " << c.window << " " << c.value;
    }
    EXPECT_EQ(bar.Changes, 0);  // not a user change: the host is not told
}

TEST_F(Bar, SetRangeRedrawsThenClamps) {
    bar.SetPosition(12);
    bar.Redraws = 0;
    bar.SetRange(20);
    EXPECT_EQ(bar.Redraws, 0);  // unchanged: nothing
    bar.SetRange(10);
    EXPECT_EQ(bar.Redraws, 1);
    EXPECT_EQ(bar.GetPosition(), 2);
    bar.SetRange(-4);
    EXPECT_EQ(bar.GetRange(), 0);
    EXPECT_EQ(bar.GetPosition(), 0);
    EXPECT_EQ(bar.Changes, 0);
}

TEST_F(Bar, UpdatePositionTellsTheHostOncePerChange) {
    bar.UpdatePosition(5);
    EXPECT_EQ(bar.GetPosition(), 5);
    EXPECT_EQ(bar.Changes, 1);
    EXPECT_EQ(bar.Redraws, 1);
    bar.UpdatePosition(5);
    EXPECT_EQ(bar.Changes, 1);
    bar.UpdatePosition(100);
    EXPECT_EQ(bar.GetPosition(), 12);
    bar.UpdatePosition(-3);
    EXPECT_EQ(bar.GetPosition(), 0);
    EXPECT_EQ(bar.Changes, 3);
}

TEST_F(Bar, UpdatePositionWithWindowZeroUsesTheBarLength) {
    bar.SetWindow(0);  // 134 pixels visible
    bar.SetRange(1000);
    bar.UpdatePosition(2000);
    EXPECT_EQ(bar.GetPosition(), 866);
}

TEST_F(Bar, ZoneClicksMoveByIncrementOrPage) {
    bar.SetPosition(6);
    bar.UpdateZones();
    struct Case { TSBZone zone; int expected; };
    for (const Case& c : {Case{sbzNext, 7}, Case{sbzPrev, 6}, Case{sbzPageNext, 12}, Case{sbzPagePrev, 4},
                          Case{sbzPagePrev, 0}, Case{sbzHandle, 0}, Case{sbzEmpty, 0}}) {
        bar.HandleZoneClick(c.zone);
        EXPECT_EQ(bar.GetPosition(), c.expected) << int(c.zone);
    }
    EXPECT_EQ(bar.Changes, 5);
}

TEST_F(Bar, GetZoneFindsEachZone) {
    bar.SetPosition(6);
    bar.UpdateZones();
    for (TSBZone zone : {sbzPrev, sbzPagePrev, sbzHandle, sbzPageNext, sbzNext}) {
        const TPoint p = Centre(zone);
        EXPECT_EQ(bar.GetZone(p.X, p.Y), zone);
    }
    EXPECT_EQ(bar.GetZone(17, 5), sbzEmpty);
    EXPECT_EQ(bar.GetZone(-1, 5), sbzEmpty);
}

TEST_F(Bar, DisabledBarClicksLeavePositionAtZero) {
    bar.SetRange(0);
    bar.UpdateZones();
    for (int y : {5, 60, 130}) {
        bar.MouseDown(0, 8, y);
        bar.MouseUp(0, 8, y);
    }
    EXPECT_EQ(bar.GetPosition(), 0);
    EXPECT_EQ(bar.Changes, 0);
}

TEST_F(Bar, HeldArrowRepeatsEvenAfterThePointerLeaves) {
    const TPoint p = Centre(sbzNext);
    bar.MouseDown(0, p.X, p.Y);
    EXPECT_EQ(bar.GetPosition(), 1);
    EXPECT_EQ(bar.Timers[kRepeatTimer], kFirstRepeatDelay);
    EXPECT_EQ(bar.PressedZone(), sbzNext);
    ASSERT_TRUE(bar.Fire(kRepeatTimer));
    EXPECT_EQ(bar.GetPosition(), 2);
    EXPECT_EQ(bar.Timers[kRepeatTimer], kNextRepeatDelay);
    bar.MouseMove(p.X, 5);  // onto the other arrow
    ASSERT_TRUE(bar.Fire(kRepeatTimer));
    EXPECT_EQ(bar.GetPosition(), 3);
    bar.MouseUp(0, p.X, 5);
    EXPECT_FALSE(bar.Timers.count(kRepeatTimer));
    EXPECT_EQ(bar.PressedZone(), sbzEmpty);
}

TEST_F(Bar, HeldPageRepeatStopsOnceLeftAndNeverResumes) {
    // 100 units, 8 visible: an 8-pixel thumb at 17 + position, so 110 stays after it for a while.
    bar.SetRange(100);
    bar.UpdateZones();
    bar.MouseDown(0, 8, 110);
    EXPECT_EQ(bar.GetPosition(), 8);
    ASSERT_TRUE(bar.Fire(kRepeatTimer));
    EXPECT_EQ(bar.GetPosition(), 16);
    bar.MouseMove(8, 5);  // off the page zone
    ASSERT_TRUE(bar.Fire(kRepeatTimer));
    EXPECT_FALSE(bar.Timers.count(kRepeatTimer));  // stopped
    bar.MouseMove(8, 110);                          // back: nothing restarts it
    EXPECT_FALSE(bar.Fire(kRepeatTimer));
    EXPECT_EQ(bar.GetPosition(), 16);
}

TEST_F(Bar, PageRepeatStopsWhenTheThumbReachesThePointer) {
    // Pressing just after the thumb: after one page the thumb covers the pointer, which is then no longer in
    // the page zone, so the repeat ends.
    bar.MouseDown(0, 8, 60);  // page zone 57..117
    EXPECT_EQ(bar.GetPosition(), 8);  // the thumb now covers 57..97
    ASSERT_TRUE(bar.Fire(kRepeatTimer));
    EXPECT_EQ(bar.GetPosition(), 8);
    EXPECT_FALSE(bar.Timers.count(kRepeatTimer));
}

TEST_F(Bar, ThumbDragFollowsThePointer) {
    const TPoint p = Centre(sbzHandle);  // 40-pixel thumb at 17
    bar.MouseDown(0, p.X, p.Y);
    EXPECT_EQ(bar.PressedZone(), sbzHandle);
    EXPECT_TRUE(bar.Started.empty());  // no repeat for the thumb
    bar.MouseMove(p.X, p.Y + 25);       // 25 * 20 / 100 = 5
    EXPECT_EQ(bar.GetPosition(), 5);
    EXPECT_EQ(bar.Changes, 1);
    bar.MouseMove(p.X, p.Y + 27);  // 5.4 -> 5: unchanged
    EXPECT_EQ(bar.Changes, 1);
    bar.MouseMove(p.X, p.Y + 500);
    EXPECT_EQ(bar.GetPosition(), 12);
    bar.MouseMove(p.X, p.Y - 500);
    EXPECT_EQ(bar.GetPosition(), 0);
    bar.MouseUp(0, p.X, p.Y);
    bar.MouseMove(p.X, p.Y + 25);  // released: moves do nothing
    EXPECT_EQ(bar.GetPosition(), 0);
}

TEST(ThumbDrag, MapsPixelsToUnits) {
    struct Case { int distance, track, range, window, expected; };
    for (const Case& c : {Case{25, 100, 20, 8, 5}, Case{-25, 100, 20, 8, -5}, Case{10, 100, 1000, 5, 108},
                          Case{46, 100, 1000, 5, 498}, Case{10, 100, 0, 5, 0}, Case{10, 8, 1000, 0, 0},
                          Case{5, 100, 40, 2, 2}})
        EXPECT_EQ(ThumbDragDelta(c.distance, c.track, c.range, c.window), c.expected)
            << c.distance << " " << c.track << " " << c.range << " " << c.window;
}

TEST_F(Bar, ThumbDragWithWindowZeroMovesAsTheThumbIsDrawn) {
    // Window 0: the bar's 134 pixels are the page. The thumb is 13 pixels, so each pixel dragged is
    // 10 units, and the thumb is drawn where the pointer took it.
    bar.SetWindow(0);
    bar.SetRange(1000);
    bar.UpdateZones();
    const int thumbTop = bar.Zone(sbzHandle).Top;
    EXPECT_EQ(bar.Zone(sbzHandle).Bottom - thumbTop, 13);
    bar.MouseDown(0, 8, thumbTop + 2);
    for (int d : {1, 10, 33, 70}) {
        bar.MouseMove(8, thumbTop + 2 + d);
        bar.UpdateZones();
        EXPECT_EQ(bar.GetPosition(), d * 10);
        EXPECT_EQ(bar.Zone(sbzHandle).Top, thumbTop + d) << d;
    }
}

TEST_F(Bar, RightButtonDoesNothing) {
    const TPoint p = Centre(sbzNext);
    bar.MouseDown(1, p.X, p.Y);
    EXPECT_EQ(bar.GetPosition(), 0);
    EXPECT_EQ(bar.PressedZone(), sbzEmpty);
    EXPECT_EQ(bar.Redraws, 0);
}

TEST_F(Bar, AutoScrollIgnoresDirectionZero) {
    bar.StartAutoScroll(0, 100);
    EXPECT_FALSE(bar.AutoScrolling());
    EXPECT_TRUE(bar.Timers.empty());
}

TEST_F(Bar, AutoScrollStepsUntilTheEnd) {
    bar.StartAutoScroll(4, 100);
    EXPECT_TRUE(bar.AutoScrolling());
    EXPECT_EQ(bar.Timers[kAutoScrollTimer], 100);
    ASSERT_TRUE(bar.Fire(kAutoScrollTimer));
    EXPECT_EQ(bar.GetPosition(), 4);
    EXPECT_EQ(bar.Changes, 1);
    ASSERT_TRUE(bar.Fire(kAutoScrollTimer));
    ASSERT_TRUE(bar.Fire(kAutoScrollTimer));  // 12: the end
    EXPECT_EQ(bar.GetPosition(), 12);
    EXPECT_FALSE(bar.AutoScrolling());
    EXPECT_FALSE(bar.Timers.count(kAutoScrollTimer));
    ASSERT_EQ(bar.AutoScrollCalls.size(), 3u);
    EXPECT_EQ(bar.AutoScrollCalls[0], std::make_pair(4, 100));
}

TEST_F(Bar, AutoScrollStopsAtTheTop) {
    bar.SetPosition(5);
    bar.StartAutoScroll(-2, 150);
    while (bar.Fire(kAutoScrollTimer)) {
    }
    EXPECT_EQ(bar.GetPosition(), 0);
    EXPECT_EQ(bar.AutoScrollCalls.size(), 3u);  // 3, 1, 0
}

TEST_F(Bar, RunningAutoScrollTakesNewValuesFromItsNextStep) {
    bar.StartAutoScroll(1, 150);
    bar.StartAutoScroll(3, 50);  // running: no second timer start
    EXPECT_EQ(bar.Started, std::vector<int>{kAutoScrollTimer});
    EXPECT_EQ(bar.Timers[kAutoScrollTimer], 150);
    ASSERT_TRUE(bar.Fire(kAutoScrollTimer));
    EXPECT_EQ(bar.GetPosition(), 3);
    EXPECT_EQ(bar.Timers[kAutoScrollTimer], 50);
}

TEST_F(Bar, AutoScrollCallbackChangesApplyFromTheFollowingStep) {
    bar.DirectionFromCallback = 2;
    bar.StartAutoScroll(1, 100);
    ASSERT_TRUE(bar.Fire(kAutoScrollTimer));
    EXPECT_EQ(bar.GetPosition(), 1);
    EXPECT_EQ(bar.AutoScrollDirection(), 2);
    ASSERT_TRUE(bar.Fire(kAutoScrollTimer));
    EXPECT_EQ(bar.GetPosition(), 3);
}

TEST_F(Bar, StopAutoScrollStopsTheTimer) {
    bar.StartAutoScroll(1, 100);
    bar.StopAutoScroll();
    EXPECT_FALSE(bar.AutoScrolling());
    EXPECT_FALSE(bar.Fire(kAutoScrollTimer));
    bar.StopAutoScroll();  // twice is harmless
}

TEST_F(Bar, IncrementIsKeptInItsRange) {
    for (auto [value, expected] : {std::pair{0, 1}, std::pair{5, 5}, std::pair{5000, 1000}}) {
        bar.SetIncrement(value);
        EXPECT_EQ(bar.GetIncrement(), expected);
    }
}

}  // namespace
