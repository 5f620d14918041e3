// The popup show animation on real windows: fades through a recording UpdateLayeredWindow forwarder (the
// screen under Xvfb shows what lies beneath a layered window, so the calls are checked, not the looks),
// slides through the window region read back at each step (a window shown with 0x425F gets no WM_PAINT
// under Wine, so nothing repaints over the steps).

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/support/RealInput.h"
#include "tests/toolbar/ToolbarTestSupport.h"
#include "toolbar/TBAnim.h"

namespace {

using mq::testing::FillColor;
using mq::testing::TestWindow;

// The one colour the window paints; the fade and cursor tests wait for this colour on the screen
// once the run has ended.
constexpr COLORREF kFace = RGB(20, 140, 220);
constexpr int kWidth = 160;
// Every slide step's region box must be exactly this size, offset by the slide level, so the
// window's size sets the offsets SlideLevelOf looks for.
constexpr int kHeight = 120;

// What the animated window saw at one step.
struct TStep {
    // The step message's lParam, kept so that AStaleOrLateStepChangesNothing can send an old step
    // again.
    LPARAM Sequence = 0;
    bool Layered = false;
    std::optional<RECT> Region;  // the window region's box after the step, none without a region
};

// GetWindowRgn copies the window's region into the scratch one and returns ERROR when the window
// has none, so the result is empty exactly then; the scratch region is deleted on both paths.
std::optional<RECT> RegionBox(HWND wnd) {
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    std::optional<RECT> box;
    if (GetWindowRgn(wnd, rgn) != ERROR) {
        RECT r{};
        GetRgnBox(rgn, &r);
        box = r;
    }
    DeleteObject(rgn);
    return box;
}

bool IsLayered(HWND wnd) { return (GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }

// A hidden popup painted in one colour that runs the animation's steps and counts its ends.
class TAnimatedWindow {
public:
    // The tests that make two windows place them at left 200 and 420, so the 160-pixel-wide
    // windows do not overlap.
    explicit TAnimatedWindow(int left = 300, int top = 260)
        : FWindow(WS_POPUP, RECT{left, top, left + kWidth, top + kHeight}, nullptr,
                  [this](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
                      return Handle(hwnd, msg, wParam, lParam, result);
                  }) {}
    // TBEndAnimation only acts when this window is the one animated (ASecondStartFinishesTheFirst
    // shows a call for another window doing nothing), so ending a live run here does not disturb a
    // run on another window.
    ~TAnimatedWindow() { TBEndAnimation(Handle()); }

    HWND Handle() const { return FWindow.Handle(); }
    const std::vector<TStep>& Steps() const { return FSteps; }
    int Ended() const { return FEnded; }
    bool WaitForEnd() { return realinput::WaitUntil([&] { return FEnded > 0; }); }

private:
    // Returns true for the messages it handles; result is set only where the message's answer
    // matters.
    bool Handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        switch (msg) {
            case WM_TB_STEPANIMATION: {
                TMessage m{msg, wParam, lParam, 0};
                // The step runs before it is recorded, so Layered and Region describe the window
                // after the step. Steps handled once the end message has come are left out, which
                // keeps the late step sent by AStaleOrLateStepChangesNothing out of Steps().
                TBStepAnimation(m);
                if (FEnded == 0) FSteps.push_back(TStep{lParam, IsLayered(hwnd), RegionBox(hwnd)});
                return true;
            }
            case WM_TB_ANIMATIONENDED:
                ++FEnded;
                return true;
            // Both fill the whole client area with kFace from the DC in wParam, and result 1
            // reports the background as erased.
            case WM_ERASEBKGND:
            case WM_PRINTCLIENT: {
                RECT r{};
                GetClientRect(hwnd, &r);
                FillColor(reinterpret_cast<HDC>(wParam), r, kFace);
                result = 1;
                return true;
            }
            case WM_PAINT: {
                PAINTSTRUCT ps;
                HDC dc = BeginPaint(hwnd, &ps);
                RECT r{};
                GetClientRect(hwnd, &r);
                FillColor(dc, r, kFace);
                EndPaint(hwnd, &ps);
                return true;
            }
            default:
                return false;
        }
    }

    TestWindow FWindow;
    std::vector<TStep> FSteps;
    // Counts WM_TB_ANIMATIONENDED messages; the tests expect it to stay at 1 after Settle, so a
    // second end message would fail them.
    int FEnded = 0;
};

// Replaces the UpdateLayeredWindow entry with a forwarder that records each call's alpha and whether it
// placed the window; restores the entry at the end.
class TLayeredRecorder {
public:
    // Alpha is -1 for a call without a BLENDFUNCTION; Placed is true when the call passed a
    // position.
    struct TCall {
        HWND Wnd;
        int Alpha;
        bool Placed;
    };
    // The entry is a plain function pointer with no context, so Forward reaches the recorder
    // through the static Current; the previous entry is saved first so that it can be forwarded to
    // and put back.
    TLayeredRecorder() : FSaved(TBUpdateLayeredWindowEntry()) {
        Current() = this;
        TBUpdateLayeredWindowEntry() = &Forward;
    }
    ~TLayeredRecorder() {
        TBUpdateLayeredWindowEntry() = FSaved;
        Current() = nullptr;
    }
    const std::vector<TCall>& Calls() const { return FCalls; }

private:
    static TLayeredRecorder*& Current() {
        static TLayeredRecorder* current = nullptr;
        return current;
    }
    static BOOL WINAPI Forward(HWND wnd, HDC dst, POINT* pos, SIZE* size, HDC src, POINT* srcPos, COLORREF key,
                               BLENDFUNCTION* blend, DWORD flags) {
        TLayeredRecorder* self = Current();
        self->FCalls.push_back(TCall{wnd, blend ? blend->SourceConstantAlpha : -1, pos != nullptr});
        // Forwarding keeps the real layered drawing; with no saved entry the call just reports
        // success.
        return self->FSaved ? self->FSaved(wnd, dst, pos, size, src, srcPos, key, blend, flags) : TRUE;
    }

    TUpdateLayeredWindowProc FSaved;
    std::vector<TCall> FCalls;
};

// Clears the UpdateLayeredWindow entry for one test, as on a system without it.
class TNoLayeredWindows {
public:
    // Saves the entry and clears it; the destructor puts it back, so the clearing lasts one scope.
    TNoLayeredWindows() : FSaved(TBUpdateLayeredWindowEntry()) { TBUpdateLayeredWindowEntry() = nullptr; }
    ~TNoLayeredWindows() { TBUpdateLayeredWindowEntry() = FSaved; }

private:
    TUpdateLayeredWindowProc FSaved;
};

// Moves the cursor 80 pixels past the bottom-right corner, because a cursor in the client area
// ends a run early.
void ParkCursorAwayFrom(HWND wnd) {
    RECT r{};
    GetWindowRect(wnd, &r);
    realinput::MoveTo(POINT{r.right + 80, r.bottom + 80});
}

COLORREF ScreenPixel(POINT p) {
    HDC dc = GetDC(nullptr);
    const COLORREF c = GetPixel(dc, p.x, p.y);
    ReleaseDC(nullptr, dc);
    return c;
}

// The slide level (a multiple of 16 below 255) a step's offset stands for, or -1 when none fits.
int SlideLevelOf(int offset, int size, bool growing) {
    for (int level = 16; level < 255; level += 16) {
        // Example: size 120 growing, level 16 gives MulDiv(120, 16, 255) = 8, so the offset is 8 -
        // 120 = -112; shrinking gives 112. The levels tried run 16, 32, up to 240.
        const int expected = growing ? MulDiv(size, level, 255) - size : size - MulDiv(size, level, 255);
        if (expected == offset) return level;
    }
    return -1;
}

TEST(TBAnimFade, LayeredWhileRunningWithRisingAlphasThenPlainWithItsOwnPixels) {
    TAnimatedWindow window;
    ParkCursorAwayFrom(window.Handle());
    TLayeredRecorder recorder;
    // Duration 300 with fade on and no direction; the window turns layered as soon as the run
    // starts.
    TBStartAnimation(window.Handle(), 300, true, {});
    EXPECT_TRUE(IsLayered(window.Handle()));
    ASSERT_TRUE(window.WaitForEnd());

    const auto& calls = recorder.Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front().Alpha, 32);
    EXPECT_TRUE(calls.front().Placed);
    // Starts at the first call's alpha, so every later alpha must rise above it.
    int previous = 32;
    for (size_t i = 1; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].Wnd, window.Handle());
        EXPECT_FALSE(calls[i].Placed);
        EXPECT_EQ(calls[i].Alpha % 16, 0) << i;
        EXPECT_GT(calls[i].Alpha, previous) << i;
        EXPECT_LT(calls[i].Alpha, 255) << i;
        previous = calls[i].Alpha;
    }
    for (const TStep& step : window.Steps()) EXPECT_TRUE(step.Layered);

    // Lets queued messages run, so that any extra end message or step would show in the checks
    // below.
    realinput::Settle();
    EXPECT_EQ(window.Ended(), 1);
    EXPECT_FALSE(IsLayered(window.Handle()));
    EXPECT_FALSE(RegionBox(window.Handle()).has_value());
    EXPECT_TRUE(IsWindowVisible(window.Handle()));
    // The fade leaves the window plain, unclipped and visible, so its own pixels must show at its
    // centre.
    EXPECT_TRUE(realinput::WaitFor("the window's own pixel on the screen",
                                   [&] { return ScreenPixel(realinput::CentreOf(window.Handle())); }, kFace));
}

struct TSlideCase {
    const char* Name;
    TTBAnimationDirection Direction;
};

class TBAnimSlide : public ::testing::TestWithParam<TSlideCase> {};

TEST_P(TBAnimSlide, RegionRevealsTheWindowFromItsSideStepByStep) {
    const TTBAnimationDirection dir = GetParam().Direction;
    TAnimatedWindow window;
    ParkCursorAwayFrom(window.Handle());
    // With fade off the run uses the window region, so the window is never layered.
    TBStartAnimation(window.Handle(), 300, false, dir);
    // Shown at once, wholly clipped.
    EXPECT_TRUE(IsWindowVisible(window.Handle()));
    const auto first = RegionBox(window.Handle());
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(IsRectEmpty(&*first));
    ASSERT_TRUE(window.WaitForEnd());

    ASSERT_FALSE(window.Steps().empty());
    int previousLevel = 0;
    for (const TStep& step : window.Steps()) {
        EXPECT_FALSE(step.Layered);
        ASSERT_TRUE(step.Region.has_value());
        const RECT r = *step.Region;
        EXPECT_EQ(r.right - r.left, kWidth);
        EXPECT_EQ(r.bottom - r.top, kHeight);
        int level = -1;
        // Down slides the box in from above (negative top rising towards 0); Up from below
        // (positive top falling). Right and Left do the same on the box's left edge.
        if (dir.Contains(tbadDown)) level = SlideLevelOf(r.top, kHeight, true);
        else if (dir.Contains(tbadUp)) level = SlideLevelOf(r.top, kHeight, false);
        else EXPECT_EQ(r.top, 0);
        if (dir.Contains(tbadRight)) level = SlideLevelOf(r.left, kWidth, true);
        else if (dir.Contains(tbadLeft)) level = SlideLevelOf(r.left, kWidth, false);
        else EXPECT_EQ(r.left, 0);
        // Without a direction the level stays -1 and the box sits at 0,0 at every step.
        if (dir.Empty()) continue;  // the whole window at every step
        // Each step must stand for a higher level than the step before it, so the reveal only
        // moves forward.
        EXPECT_GT(level, previousLevel) << "box " << r.left << "," << r.top;
        previousLevel = level;
    }
    realinput::Settle();
    EXPECT_EQ(window.Ended(), 1);
    EXPECT_FALSE(RegionBox(window.Handle()).has_value());
}

// Each case's Name becomes the suffix of its test's name.
INSTANTIATE_TEST_SUITE_P(Directions, TBAnimSlide,
                         ::testing::Values(TSlideCase{"Down", {tbadDown}}, TSlideCase{"Up", {tbadUp}},
                                           TSlideCase{"Left", {tbadLeft}}, TSlideCase{"Right", {tbadRight}},
                                           TSlideCase{"None", {}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// With the entry cleared, a fade request runs as a slide in the given direction: never layered,
// with a region at every step.
TEST(TBAnimEdges, WithoutUpdateLayeredWindowAFadeSlides) {
    TNoLayeredWindows noLayered;
    TAnimatedWindow window;
    ParkCursorAwayFrom(window.Handle());
    TBStartAnimation(window.Handle(), 200, true, {tbadDown});
    EXPECT_FALSE(IsLayered(window.Handle()));
    ASSERT_TRUE(RegionBox(window.Handle()).has_value());
    ASSERT_TRUE(window.WaitForEnd());
    for (const TStep& step : window.Steps()) {
        EXPECT_FALSE(step.Layered);
        EXPECT_TRUE(step.Region.has_value());
    }
    EXPECT_FALSE(RegionBox(window.Handle()).has_value());
}

TEST(TBAnimEdges, CursorEnteringTheClientAreaEndsALongRunWithTheFinalImage) {
    TAnimatedWindow window;
    ParkCursorAwayFrom(window.Handle());
    // The worker looks at the cursor between sleeps of up to 16/255 of the run (about 1.9 s here): the
    // wait outlasts one sleep by far and still ends long before the run would end by itself.
    TBStartAnimation(window.Handle(), 30000, false, {tbadDown});
    // The region exists right after the start, so the run is still going when the cursor moves in.
    ASSERT_TRUE(RegionBox(window.Handle()).has_value());
    realinput::MoveTo(realinput::CentreOf(window.Handle()));
    ASSERT_TRUE(realinput::WaitUntil([&] { return window.Ended() > 0; }, 10000));
    realinput::Settle();
    EXPECT_EQ(window.Ended(), 1);
    EXPECT_FALSE(RegionBox(window.Handle()).has_value());
    // A point 30 pixels right of centre, still inside the 160-pixel-wide window, must show the
    // final image's colour.
    const POINT beside{realinput::CentreOf(window.Handle()).x + 30, realinput::CentreOf(window.Handle()).y};
    EXPECT_TRUE(realinput::WaitFor("the final image's pixel on the screen", [&] { return ScreenPixel(beside); }, kFace));
}

// Starting the second run ends the first at once: the first's end is counted and its region
// removed before TBStartAnimation returns.
TEST(TBAnimEdges, ASecondStartFinishesTheFirst) {
    TAnimatedWindow first(200, 200);
    TAnimatedWindow second(420, 200);
    ParkCursorAwayFrom(second.Handle());
    TBStartAnimation(first.Handle(), 10000, false, {tbadDown});
    TBStartAnimation(second.Handle(), 10000, false, {tbadUp});
    EXPECT_EQ(first.Ended(), 1);
    EXPECT_FALSE(RegionBox(first.Handle()).has_value());
    EXPECT_EQ(second.Ended(), 0);
    EXPECT_TRUE(RegionBox(second.Handle()).has_value());
    TBEndAnimation(first.Handle());  // not the animated window: nothing
    EXPECT_EQ(second.Ended(), 0);
    // A null window ends whichever run is going.
    TBEndAnimation(nullptr);
    EXPECT_EQ(second.Ended(), 1);
    EXPECT_FALSE(RegionBox(second.Handle()).has_value());
    // After the queue drains, the first window still has just one end.
    realinput::Settle();
    EXPECT_EQ(first.Ended(), 1);
}

TEST(TBAnimEdges, AStaleOrLateStepChangesNothing) {
    TAnimatedWindow first(200, 200);
    ParkCursorAwayFrom(first.Handle());
    TBStartAnimation(first.Handle(), 200, false, {tbadDown});
    ASSERT_TRUE(first.WaitForEnd());
    ASSERT_FALSE(first.Steps().empty());
    // The sequence of a run that has already ended, reused below as both the late step and the
    // stale step.
    const LPARAM oldSequence = first.Steps().front().Sequence;

    // Late: the ended animation's own step.
    SendMessageW(first.Handle(), WM_TB_STEPANIMATION, 0, oldSequence);
    // The late step brings no region back and sends no second end.
    EXPECT_FALSE(RegionBox(first.Handle()).has_value());
    EXPECT_EQ(first.Ended(), 1);

    // Stale: an old step while a new animation runs.
    TAnimatedWindow second(420, 200);
    TBStartAnimation(second.Handle(), 10000, false, {tbadDown});
    const auto before = RegionBox(second.Handle());
    SendMessageW(second.Handle(), WM_TB_STEPANIMATION, 0, oldSequence);
    const auto after = RegionBox(second.Handle());
    ASSERT_TRUE(before.has_value());
    ASSERT_TRUE(after.has_value());
    // The stale step leaves the running animation's region as it was and does not end it.
    EXPECT_TRUE(EqualRect(&*before, &*after));
    EXPECT_EQ(second.Ended(), 0);
    TBEndAnimation(nullptr);
    EXPECT_EQ(second.Ended(), 1);
}

}  // namespace
