// The list scroll bar in a real window: its timers on the utility window, real mouse presses, drags and
// holds, and its painting in both styles.
#include <gtest/gtest.h>

#include <vector>

#include "forms/Forms.h"
#include "rtl/ClassDef.h"
#include "tbk/TBKListsScrollBar.h"
#include "tbk/TBKThemes.h"
#include "tests/support/RealInput.h"
#include "tests/support/TestShots.h"
#include "tests/tbk/ListTestSupport.h"
#include "tests/tbk/TbkTestSupport.h"

namespace {

// A bar that records the timer periods it asks for and the answers of its repeat steps.
class TRecordingScrollBar : public TTBKScrollBar {
public:
    // Only periods passed to StartTimer for the repeat timer are recorded. A single press expects
    // exactly one entry, the 500 initial delay.
    std::vector<int> Started;       // periods of timer 1 starts
    std::vector<int> RepeatAnswers;  // the next period each repeat step asked for (0: stop)
    // Counts auto-scroll timer ticks. The restart test sets it back to zero before each round.
    int AutoScrollSteps = 0;

    // The base runs first, so `elapse` already holds the period the bar's step asked for next.
    // Recording it earlier would capture the incoming period instead.
    void TimerElapsed(int timerId, int& elapse) override {
        TTBKScrollBar::TimerElapsed(timerId, elapse);
        if (timerId == tbkcore::kRepeatTimer) RepeatAnswers.push_back(elapse);
        if (timerId == tbkcore::kAutoScrollTimer) ++AutoScrollSteps;
    }

protected:
    // The period is logged before forwarding, so each repeat-timer start is seen whatever the base
    // does with it.
    void StartTimer(int timerId, int elapse) override {
        if (timerId == tbkcore::kRepeatTimer) Started.push_back(elapse);
        TTBKScrollBar::StartTimer(timerId, elapse);
    }
};

// A window that hosts one bar at (10, 10) and hands it its mouse input, as the list viewer does.
class TBarHost : public TCustomControl {
    MQ_CLASS(TBarHost, TCustomControl)
public:
    // The bar is created and wired here. OnRedraw repaints the host at once, and OnChange only
    // counts changes for the tests to wait on.
    explicit TBarHost(TComponent* owner) : TCustomControl(owner), Bar(New<TRecordingScrollBar>()) {
        Bar->OnRedraw = TNotifyEvent(this, &TBarHost::BarRedraw);
        Bar->OnChange = TNotifyEvent(this, &TBarHost::BarChange);
    }
    TOwned<TRecordingScrollBar> Bar;
    int Changes = 0;

    // Bar coordinates become screen coordinates by adding the bar's offset in the host and then
    // mapping the client point. With the bar at (10, 10), bar point (8, 180) is host point (18,
    // 190).
    POINT ScreenOf(int barX, int barY) {
        const TPoint p = ClientToScreen(TPoint{Bar->GetBounds().Left + barX, Bar->GetBounds().Top + barY});
        return POINT{p.X, p.Y};
    }
    // Uses the integer midpoint of the zone rectangle, so odd sizes round down.
    POINT ScreenCentreOf(TSBZone zone) {
        const TRect& r = Bar->Zone(zone);
        return ScreenOf((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }

protected:
    void Paint() override { Bar->PaintTo(Canvas()); }
    // Each mouse handler runs the base handling first, then gives the bar coordinates relative to
    // its own bounds, the inverse of ScreenOf.
    void DoMouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
        TCustomControl::DoMouseDown(button, shift, x, y);
        Bar->MouseDown(button, x - Bar->GetBounds().Left, y - Bar->GetBounds().Top);
    }
    void DoMouseMove(TShiftState shift, int x, int y) override {
        TCustomControl::DoMouseMove(shift, x, y);
        Bar->MouseMove(x - Bar->GetBounds().Left, y - Bar->GetBounds().Top);
    }
    void DoMouseUp(TMouseButton button, TShiftState shift, int x, int y) override {
        TCustomControl::DoMouseUp(button, shift, x, y);
        Bar->MouseUp(button, x - Bar->GetBounds().Left, y - Bar->GetBounds().Top);
    }

private:
    // Does nothing before the host has a handle. FALSE skips erasing the background, and
    // UpdateWindow paints at once so that a capture right after a change shows it.
    void BarRedraw(TObject*) {
        if (!HandleAllocated()) return;
        InvalidateRect(Handle(), nullptr, FALSE);
        UpdateWindow(Handle());
    }
    void BarChange(TObject*) { ++Changes; }
};
MQ_DEFINE_CLASS(TBarHost)

class ListScrollBar : public ::testing::Test {
protected:
    // SetUp saves system parameter 2 so TearDown can restore it, because several tests set it to 1
    // to force the classic style. The bar is 17 x 200, so two 17-pixel arrows leave a 166-pixel
    // track. Range 1000 with window 10 allows positions 0 to 990.
    void SetUp() override {
        ThemeParam = GetTBKSysParam(2);
        Form.reset(New<TForm>(Application, TCreateNew{}));
        Form->SetBounds(120, 120, 260, 300);
        Host = New<TBarHost>(Form.get());
        Host->SetBounds(0, 0, 200, 240);
        Host->SetParent(Form.get());
        Host->Bar->SetKind(sbVertical);
        Host->Bar->SetBounds(Rect(10, 10, 27, 210));  // 17 x 200: a 166-pixel track
        Host->Bar->SetRange(1000);
        Host->Bar->SetWindow(10);
        Form->Show();
        Application->ProcessMessages();
        UpdateWindow(Host->Handle());
    }
    void TearDown() override {
        // Releasing the button first keeps a press left held by a failed test from reaching the
        // next test.
        realinput::ButtonUp();
        SetTBKSysParam(2, ThemeParam);
        Form.reset();
    }
    int ThemeParam = 0;
    TOwned<TForm> Form;
    TBarHost* Host = nullptr;
};

TEST_F(ListScrollBar, ArrowClickStepsOnceAndThumbDragMovesByTheTrack) {
    ASSERT_TRUE(realinput::Activate(Form->Handle()));
    // A click shorter than the 500 initial delay steps once. Only that first timer start is
    // recorded, with no repeat.
    ASSERT_TRUE(realinput::ClickAt(Host->ScreenCentreOf(sbzNext)));
    ASSERT_TRUE(realinput::WaitUntil([&] { return Host->Bar->PressedZone() == sbzEmpty && Host->Changes > 0; }));
    EXPECT_EQ(Host->Bar->GetPosition(), 1);
    EXPECT_EQ(Host->Bar->Started, std::vector<int>{500});

    // A minimum thumb over 158 pixels and 990 units: 79 pixels down is half way.
    const POINT from = Host->ScreenCentreOf(sbzHandle);
    // 79 pixels of a 158-pixel travel over 990 units is 79 / 158 * 990 = 495 units, added to the 1
    // from the click.
    ASSERT_TRUE(realinput::Drag(from, POINT{from.x, from.y + 79}));
    ASSERT_TRUE(realinput::WaitUntil([&] { return Host->Bar->PressedZone() == sbzEmpty; }));
    EXPECT_EQ(Host->Bar->GetPosition(), 1 + 495);
}

TEST_F(ListScrollBar, HeldPageZoneRepeatsAndStopsForGoodOnceLeft) {
    ASSERT_TRUE(realinput::Activate(Form->Handle()));
    TRecordingScrollBar* bar = Host->Bar.get();
    // Bar point (8, 180) lies in the track below the thumb, which sits at the top at position 0.
    // Holding there pages by the window of 10.
    ASSERT_TRUE(realinput::MoveTo(Host->ScreenOf(8, 180)));
    realinput::ButtonDown();
    ASSERT_TRUE(realinput::WaitUntil([&] { return bar->RepeatAnswers.size() >= 3; }));
    EXPECT_EQ(bar->Started, std::vector<int>{500});
    for (int answer : bar->RepeatAnswers) EXPECT_EQ(answer, 100);
    // The press steps once and each repeat step once more. So 3 answers give 10 * (3 + 1) = 40.
    EXPECT_EQ(bar->GetPosition(), 10 * static_cast<int>(bar->RepeatAnswers.size() + 1));

    // Onto the arrow above the track, still held: the next step finds the pointer gone and ends.
    ASSERT_TRUE(listtest::MoveUntil(Host->ScreenOf(8, 5),
                                    [&] { return !bar->RepeatAnswers.empty() && bar->RepeatAnswers.back() == 0; }));
    // The position and step count are taken once the repeat has ended, so the later wait can show
    // nothing resumes.
    const int stoppedAt = bar->GetPosition();
    const size_t steps = bar->RepeatAnswers.size();
    // Back onto the page zone for several repeat periods: nothing resumes.
    ASSERT_TRUE(realinput::MoveTo(Host->ScreenOf(8, 180)));
    // About 40 x 10 ms, roughly four of the 100 repeat periods. Messages are pumped so that any
    // timer that still existed would fire.
    for (int i = 0; i < 40; ++i) {
        Application->ProcessMessages();
        Sleep(10);
    }
    EXPECT_EQ(bar->RepeatAnswers.size(), steps);
    EXPECT_EQ(bar->GetPosition(), stoppedAt);
    realinput::ButtonUp();
    ASSERT_TRUE(realinput::WaitUntil([&] { return bar->PressedZone() == sbzEmpty; }));
}

TEST_F(ListScrollBar, AutoScrollRunsOnItsTimerAndStopsAtTheEnd) {
    TRecordingScrollBar* bar = Host->Bar.get();
    bar->SetPosition(900);
    // From 900 the end 990 is 90 units away. Steps of 20 reach 980 after four ticks and need a
    // fifth to reach 990, hence the lower bound of 5.
    bar->StartAutoScroll(20, 10);
    ASSERT_TRUE(realinput::WaitUntil([&] { return !bar->AutoScrolling(); }));
    EXPECT_EQ(bar->GetPosition(), 990);
    EXPECT_GE(bar->AutoScrollSteps, 5);  // 900 -> 990 in steps of 20
    EXPECT_LE(bar->AutoScrollSteps, 6);
    // The bar still has its handle after auto-scroll ends, so the later check proves the timer
    // stopped, not that the window went away.
    EXPECT_TRUE(bar->HandleAllocated());
    const int steps = bar->AutoScrollSteps;
    for (int i = 0; i < 10; ++i) {
        Application->ProcessMessages();
        Sleep(10);
    }
    EXPECT_EQ(bar->AutoScrollSteps, steps);  // the timer is gone
}

// Counts the pixels of a colour inside a rectangle of a capture.
int CountColour(TBitmap* shot, const TRect& r, COLORREF colour) {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) n += PixelAt(shot, x, y) == colour;
    return n;
}

// Zones are in bar coordinates while captures are of the host client, so each zone is offset by
// the bar's bounds before pixels are counted.
TRect Shifted(const TRect& zone, const TRect& bounds) {
    return Rect(zone.Left + bounds.Left, zone.Top + bounds.Top, zone.Right + bounds.Left, zone.Bottom + bounds.Top);
}

TEST_F(ListScrollBar, ClassicStyleShowsADisabledBarWithItsTrackAndInactiveArrows) {
    // Parameter 2 set to 1 selects the classic style. The next assertion checks that themes are
    // then off.
    SetTBKSysParam(2, 1);
    ASSERT_FALSE(USE_THEMES);
    TRecordingScrollBar* bar = Host->Bar.get();
    // A range of 5 is not above the window of 10, so the bar has nothing to scroll.
    bar->SetRange(5);  // not above the window: disabled
    InvalidateRect(Host->Handle(), nullptr, TRUE);
    TOwned<TBitmap> shot = CaptureClient(Host->Handle());
    mq::testing::SaveTestShot("ListScrollBar_ClassicDisabled", shot->Handle());
    const TRect bounds = bar->GetBounds();
    const TRect track = Shifted(bar->Zone(sbzEmpty), bounds);
    // Every pixel of the track must be the plain scroll-bar colour, with no checker.
    EXPECT_EQ(CountColour(shot.get(), track, ColorToRGB(clScrollBar)), track.Width() * track.Height());
    // Inactive arrows are drawn etched, without the text colour of an active arrow.
    for (TSBZone zone : {sbzPrev, sbzNext}) {
        const TRect button = Shifted(bar->Zone(zone), bounds);
        EXPECT_EQ(CountColour(shot.get(), button, ColorToRGB(clBtnText)), 0) << int(zone);
        EXPECT_GT(CountColour(shot.get(), button, ColorToRGB(clBtnShadow)), 0) << int(zone);
    }

    bar->SetRange(1000);
    bar->SetPosition(400);
    InvalidateRect(Host->Handle(), nullptr, TRUE);
    shot = CaptureClient(Host->Handle());
    mq::testing::SaveTestShot("ListScrollBar_ClassicEnabled", shot->Handle());
    const TRect next = Shifted(bar->Zone(sbzNext), bounds);
    EXPECT_GT(CountColour(shot.get(), next, ColorToRGB(clBtnText)), 0);  // an active arrow
    const TRect thumb = Shifted(bar->Zone(sbzHandle), bounds);
    // The pixel is 3 pixels inside the thumb to stay clear of its border.
    EXPECT_EQ(PixelAt(shot.get(), thumb.Left + 3, thumb.Top + 3), ColorToRGB(clBtnFace));
    // The tracks are the checker of button highlight and scroll-bar colour.
    const TRect before = Shifted(bar->Zone(sbzPagePrev), bounds);
    EXPECT_GT(CountColour(shot.get(), before, ColorToRGB(clBtnHighlight)), 0);
}

TEST_F(ListScrollBar, PushedTrackIsDarkInTheClassicStyle) {
    SetTBKSysParam(2, 1);
    ASSERT_TRUE(realinput::Activate(Form->Handle()));
    TRecordingScrollBar* bar = Host->Bar.get();
    bar->SetPosition(400);
    UpdateWindow(Host->Handle());
    // With position 400, the thumb lies near y = 17 + 400 / 990 * 158 ≈ 80. Bar point (8, 170) is
    // therefore below it, in the page-next zone.
    ASSERT_TRUE(realinput::MoveTo(Host->ScreenOf(8, 170)));
    realinput::ButtonDown();
    // The capture is taken while the press is still held, so it shows the pushed track.
    ASSERT_TRUE(realinput::WaitUntil([&] { return bar->PressedZone() == sbzPageNext; }));
    TOwned<TBitmap> shot = CaptureClient(Host->Handle());
    mq::testing::SaveTestShot("ListScrollBar_ClassicPushedTrack", shot->Handle());
    realinput::ButtonUp();
    ASSERT_TRUE(realinput::WaitUntil([&] { return bar->PressedZone() == sbzEmpty; }));
    const TRect after = Shifted(bar->Zone(sbzPageNext), bar->GetBounds());
    // The pixel sits 2 pixels inside the lower left of the page-next zone, where the pushed
    // track's dark shadow is expected.
    EXPECT_EQ(PixelAt(shot.get(), after.Left + 2, after.Bottom - 2), ColorToRGB(cl3DDkShadow));
}

TEST_F(ListScrollBar, VisualStylesPaintDifferentlyFromTheClassicStyle) {
    if (!USE_THEMES) GTEST_SKIP() << "no visual styles active";
    TRecordingScrollBar* bar = Host->Bar.get();
    bar->SetPosition(400);
    InvalidateRect(Host->Handle(), nullptr, TRUE);
    TOwned<TBitmap> themed = CaptureClient(Host->Handle());
    mq::testing::SaveTestShot("ListScrollBar_Themed", themed->Handle());
    // The classic capture is taken second. TearDown restores the parameter afterwards.
    SetTBKSysParam(2, 1);
    InvalidateRect(Host->Handle(), nullptr, TRUE);
    TOwned<TBitmap> classic = CaptureClient(Host->Handle());
    const TRect b = bar->GetBounds();
    int differing = 0;
    for (int y = b.Top; y < b.Bottom; ++y)
        for (int x = b.Left; x < b.Right; ++x) differing += PixelAt(themed.get(), x, y) != PixelAt(classic.get(), x, y);
    EXPECT_GT(differing, 0);
}

TEST_F(ListScrollBar, AutoScrollStoppedAndStartedAgainRunsAgain) {
    TRecordingScrollBar* bar = Host->Bar.get();
    for (int round = 0; round < 3; ++round) {
        bar->SetPosition(0);
        bar->AutoScrollSteps = 0;
        // Each round stops auto-scroll straight after starting it, then starts it again. The
        // second start must still bring timer ticks, and three rounds show this holds when
        // repeated.
        bar->StartAutoScroll(4, 20);
        bar->StopAutoScroll();
        bar->StartAutoScroll(4, 20);
        ASSERT_TRUE(realinput::WaitUntil([&] { return bar->AutoScrollSteps > 0; })) << round;
        bar->StopAutoScroll();
    }
}

}  // namespace
