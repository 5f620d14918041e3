// The page scroller on real windows: buttons in the non-client area, children moved by the offsets, the
// automatic range, hit codes, the buttons handed to the theme, and hover scrolling by delivered ticks.
#include <gtest/gtest.h>

#include <vector>

#include "forms/ExtCtrls.h"
#include "tbk/TBK.h"
#include "tbk/TBKDefaultTheme.h"
#include "tbk/TBKDkPanelsCheckBox.h"
#include "tbk/TBKPageScroller.h"
#include "tests/support/RealInput.h"
#include "tests/support/WindowPicture.h"
#include "tests/tbk/TbkTestSupport.h"

namespace {

namespace ri = realinput;

// The default theme, recording the scroll buttons it is asked to paint (buttons and glyphs drawn as plain
// frames, so that the tests stand on what the scroller hands over).
class TScrollButtonRecorder : public TTBKDefaultTheme {
    MQ_CLASS(TScrollButtonRecorder, TTBKDefaultTheme)
public:
    using TTBKDefaultTheme::TTBKDefaultTheme;
    struct Button {
        TRect Rect;
        int Kind;
        bool Hot;
    };
    void PaintPageScrollButton(TCanvas* canvas, const TRect& rect, int kind, bool hot) override {
        Buttons().push_back(Button{rect, kind, hot});
        canvas->Brush()->SetColor(clBtnShadow);
        canvas->FrameRect(rect);
    }
    void PaintGlyph(TCanvas* canvas, const TRect& rect, int, int) override { canvas->FrameRect(rect); }
    static std::vector<Button>& Buttons() {
        static std::vector<Button> buttons;
        return buttons;
    }
};
MQ_DEFINE_CLASS(TScrollButtonRecorder)

// A scroller that keeps what its hover scrolling did: each start and stop of a direction, with the step
// and the timer's interval it left, and each tick its timer delivered, with the position it reached. Each
// event also notes whether the pointer was still on the button where the test rests it: Wine may echo the
// pointer away for a moment, and what that does is no fault of the scroller.
class TRecordingScroller : public TTBKPageScroller {
    MQ_CLASS(TRecordingScroller, TTBKPageScroller)
public:
    using TTBKPageScroller::TTBKPageScroller;
    enum class TKind { Start, Stop, Tick };
    struct TEvent {
        TKind Kind;
        int Direction, Step, Position;
        UINT Interval;
        bool PointerResting;
    };
    std::vector<TEvent> Events;
    RECT Resting{};  // on the screen

    void HandleScrollTimer() override {
        const bool resting = PointerResting();
        TTBKPageScroller::HandleScrollTimer();
        Events.push_back({TKind::Tick, ScrollDirection(), ScrollStep(), Position(), ScrollTimer()->Interval(), resting});
    }
    // The ticks since the last start of a hover, as positions.
    std::vector<int> PositionsSinceTheStart() const {
        std::vector<int> positions;
        for (const TEvent& e : Events) {
            if (e.Kind == TKind::Start) positions.clear();
            if (e.Kind == TKind::Tick) positions.push_back(e.Position);
        }
        return positions;
    }
    // The last start of a hover.
    const TEvent* LastStart() const {
        const TEvent* start = nullptr;
        for (const TEvent& e : Events)
            if (e.Kind == TKind::Start) start = &e;
        return start;
    }
    // The events, for a failure message.
    std::string Described() const {
        std::string text;
        for (const TEvent& e : Events) {
            text += e.Kind == TKind::Start ? "start" : e.Kind == TKind::Stop ? "stop" : "tick";
            text += " " + std::to_string(e.Direction) + "/" + std::to_string(e.Step) + " at " + std::to_string(e.Position) +
                    " every " + std::to_string(e.Interval) + (e.PointerResting ? "; " : " (pointer away); ");
        }
        return text;
    }
    // Whether the pointer had left its resting place when a tick came or the hover stopped (the events are
    // then Wine's doing). A start comes from the move onto the button itself.
    bool PointerWandered() const {
        for (const TEvent& e : Events)
            if (e.Kind != TKind::Start && !e.PointerResting) return true;
        return false;
    }

protected:
    void Dispatch(TMessage& message) override {
        const int before = ScrollDirection();
        const bool resting = PointerResting();
        TTBKPageScroller::Dispatch(message);
        if (ScrollDirection() != before)
            Events.push_back({ScrollDirection() == 0 ? TKind::Stop : TKind::Start, ScrollDirection(), ScrollStep(),
                              Position(), ScrollTimer()->Interval(), resting});
    }

private:
    bool PointerResting() const {
        POINT p{};
        GetCursorPos(&p);
        return PtInRect(&Resting, p) != FALSE;
    }
};
MQ_DEFINE_CLASS(TRecordingScroller)

class PageScrollers : public ::testing::Test {
protected:
    void SetUp() override {
        if (!IsTBKThemeAvailable("ScrollButtonRecorder"))
            RegisterTBKTheme("ScrollButtonRecorder", ThemeClassOf<TScrollButtonRecorder>());
        TBKSetTheme("ScrollButtonRecorder");
        Form.reset(New<TForm>(Application, TCreateNew{}));
        Form->SetBounds(100, 100, 400, 400);
        Scroller = New<TRecordingScroller>(Form.get());
        Scroller->SetBounds(20, 20, 120, 100);
        Scroller->SetParent(Form.get());
        Form->Show();
        Application->ProcessMessages();
    }
    void TearDown() override {
        if (UsedRealInput) ri::ParkPointer(Form->Handle());
        Form.reset();
        Application->ProcessMessages();
        TBKSetTheme("Default");
    }
    TPanel* Child(int left, int top, int width, int height, TAlign align = alNone) {
        TPanel* panel = New<TPanel>(Form.get());
        panel->SetBounds(left, top, width, height);
        panel->SetAlign(align);
        panel->SetParent(Scroller);
        return panel;
    }
    // Rests the real pointer on `p` until the scroller takes the hover direction; the scroller's record
    // starts there.
    ri::TWaited HoverUntil(POINT p, int direction) {
        RECT w;
        GetWindowRect(Scroller->Handle(), &w);
        const int button = Scroller->ButtonSize();
        Scroller->Resting = direction > 0 ? RECT{w.left, w.bottom - button, w.right, w.bottom}
                                          : RECT{w.left, w.top, w.right, w.top + button};
        Scroller->Events.clear();
        return ri::MoveUntil(p, [&] { return Scroller->ScrollDirection() == direction; });
    }
    std::vector<TScrollButtonRecorder::Button> Painted() {
        TScrollButtonRecorder::Buttons().clear();
        RedrawWindow(Scroller->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        return TScrollButtonRecorder::Buttons();
    }
    TOwned<TForm> Form;
    TRecordingScroller* Scroller = nullptr;
    bool UsedRealInput = false;
};

TEST_F(PageScrollers, Defaults) {
    TOwned<TTBKPageScroller> fresh(New<TTBKPageScroller>(nullptr));
    EXPECT_EQ(fresh->Width(), 64);
    EXPECT_EQ(fresh->Height(), 64);
    EXPECT_EQ(fresh->ButtonSize(), 10);
    EXPECT_TRUE(fresh->ScrollOnHover());
    EXPECT_EQ(fresh->Orientation(), tpsoVertical);
    EXPECT_FALSE(fresh->AutoRange());
    EXPECT_EQ(fresh->ScrollTimer()->Interval(), 60u);
    EXPECT_FALSE(fresh->ScrollTimer()->Enabled());
    // Its size is its own: an OnConstrainedResize handler is never asked to narrow it.
    struct TNarrowing : TObject {
        int Asked = 0;
        void Limit(TObject*, int&, int&, int& maxWidth, int&) {
            ++Asked;
            maxWidth = 40;
        }
    } narrowing;
    fresh->OnConstrainedResize = TConstrainedResizeEvent(&narrowing, &TNarrowing::Limit);
    fresh->SetWidth(90);
    EXPECT_EQ(fresh->Width(), 90);
    EXPECT_EQ(narrowing.Asked, 0);
}

TEST_F(PageScrollers, ButtonsShowWhereThereIsMoreAndTakeTheirRoomFromTheClientArea) {
    Scroller->SetRange(300);
    EXPECT_FALSE(Scroller->StartButtonShown());
    EXPECT_TRUE(Scroller->EndButtonShown());
    EXPECT_EQ(Scroller->MaxPosition(), 200);
    EXPECT_EQ(Scroller->ClientHeight(), 90);
    auto painted = Painted();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].Kind, PSB_VERTEND);
    EXPECT_EQ(painted[0].Rect, Rect(0, 90, 120, 100));
    EXPECT_FALSE(painted[0].Hot);

    Scroller->SetPosition(100);
    EXPECT_TRUE(Scroller->StartButtonShown());
    EXPECT_TRUE(Scroller->EndButtonShown());
    EXPECT_EQ(Scroller->ClientHeight(), 80);
    // Both buttons as the default theme paints them, around the client area in the scroller's colour.
    TBKSetTheme("Default");
    RedrawWindow(Scroller->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    {
        const mq::testing::TWindowPicture shown(Scroller->Handle(), mq::testing::TWindowPicture::TSource::Shown);
        shown.Save("PageScroller_BothButtons");
        const COLORREF face = ColorToRGB(Scroller->Color());
        EXPECT_EQ(shown.Count(RECT{0, 10, 120, 90}, face), 120 * 80);
        EXPECT_LT(shown.Count(RECT{0, 0, 120, 10}, face), 120 * 10);
        EXPECT_LT(shown.Count(RECT{0, 90, 120, 100}, face), 120 * 10);
    }
    TBKSetTheme("ScrollButtonRecorder");
    Scroller->SetPosition(500);  // clamped to the end
    EXPECT_EQ(Scroller->Position(), 200);
    EXPECT_TRUE(Scroller->StartButtonShown());
    EXPECT_FALSE(Scroller->EndButtonShown());
    painted = Painted();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].Kind, PSB_VERTSTART);
    EXPECT_EQ(painted[0].Rect, Rect(0, 0, 120, 10));

    Scroller->SetRange(50);  // below the extent: back to the start, no buttons
    EXPECT_EQ(Scroller->Position(), 0);
    EXPECT_FALSE(Scroller->StartButtonShown());
    EXPECT_FALSE(Scroller->EndButtonShown());

    Scroller->SetHeight(30);  // three buttons do not fit
    Scroller->SetRange(300);
    EXPECT_FALSE(Scroller->EndButtonShown());
}

TEST_F(PageScrollers, ChildrenMoveByTheOffsetsAndComeBack) {
    TPanel* child = Child(5, 0, 50, 300);
    Scroller->SetRange(300);
    Scroller->SetPosition(50);
    EXPECT_EQ(child->Top(), -(50 + 10));
    EXPECT_EQ(child->Left(), 5);
    Scroller->SetPosition(120);
    EXPECT_EQ(child->Top(), -(120 + 10));
    Scroller->SetPosition(0);
    EXPECT_EQ(child->Top(), 0);
    // Pulling the position back by a smaller range moves the child with it.
    Scroller->SetPosition(200);
    Scroller->SetRange(250);
    EXPECT_EQ(Scroller->Position(), 150);
    EXPECT_EQ(child->Top(), -(150 + 10));
}

TEST_F(PageScrollers, AutoRangeFromTheChildrenStaysSteadyWhileScrolled) {
    Scroller->SetOrientation(tpsoHorizontal);
    TPanel* extending = Child(10, 0, 200, 40);
    TPanel* stretched = Child(0, 50, 900, 20);
    stretched->SetAnchors(TAnchors{akLeft, akTop, akRight});
    Child(0, 0, 30, 10, alRight);
    Scroller->SetAutoRange(true);
    EXPECT_EQ(Scroller->Range(), 10 + 200 + 30);  // the stretched child does not count
    Scroller->SetPosition(60);
    EXPECT_EQ(extending->Left(), 10 - 70);
    Scroller->Realign();
    EXPECT_EQ(Scroller->Range(), 240);
    EXPECT_EQ(Scroller->Position(), 60);
    Scroller->SetMargin(5);
    Scroller->Realign();
    EXPECT_EQ(Scroller->Range(), 245);
}

// An invisible child takes no room, except in the designer, which shows it unless it asks not to be shown.
TEST_F(PageScrollers, InvisibleChildrenCountOnlyAtDesignTime) {
    Scroller->SetOrientation(tpsoHorizontal);
    Child(10, 0, 100, 40);
    TPanel* hidden = Child(150, 0, 200, 40);
    hidden->SetVisible(false);
    struct Case {
        bool Designing;
        bool NoDesignVisible;
        int Range;
    };
    for (const Case& c : {Case{false, false, 110}, Case{true, false, 350}, Case{true, true, 110}}) {
        SCOPED_TRACE(std::to_string(c.Designing) + "/" + std::to_string(c.NoDesignVisible));
        Scroller->SetDesigning(c.Designing, false);
        TControlStyle style = hidden->ControlStyle();
        if (c.NoDesignVisible)
            style.Include(csNoDesignVisible);
        else
            style.Exclude(csNoDesignVisible);
        hidden->SetControlStyle(style);
        Scroller->SetAutoRange(false);
        Scroller->SetAutoRange(true);
        EXPECT_EQ(Scroller->Range(), c.Range);
    }
    Scroller->SetDesigning(false, false);
}

TEST_F(PageScrollers, HitCodesOverTheShownButtons) {
    Scroller->SetRange(300);
    Scroller->SetPosition(100);
    RECT w;
    GetWindowRect(Scroller->Handle(), &w);
    auto hit = [&](int x, int y) {
        return SendMessageW(Scroller->Handle(), WM_NCHITTEST, 0, MAKELPARAM(x, y));
    };
    EXPECT_EQ(hit(w.left + 5, w.top + 2), HTSCROLLSTART);
    EXPECT_EQ(hit(w.left + 5, w.top + 9), HTSCROLLSTART);
    EXPECT_EQ(hit(w.left + 5, w.top + 10), HTCLIENT);
    EXPECT_EQ(hit(w.left + 5, w.bottom - 1), HTSCROLLEND);
    EXPECT_EQ(hit(w.left + 5, w.bottom - 10), HTSCROLLEND);
}

// The real pointer resting on the end button: after the longer first interval, every tick of the
// scroller's own timer moves one pixel further than the last, until the end stops the timer. Leaving the
// scroller stops scrolling.
TEST_F(PageScrollers, HoverScrollsByGrowingStepsUntilTheEnd) {
    Scroller->SetRange(130);  // 30 pixels to scroll
    UsedRealInput = true;
    ASSERT_TRUE(ri::Activate(Form->Handle()));
    RECT w;
    GetWindowRect(Scroller->Handle(), &w);
    // A hover that Wine's echo of the pointer broke off is tried again from the start.
    for (int attempt = 0; attempt < 3; ++attempt) {
        ri::ParkPointer(Form->Handle());
        ASSERT_TRUE(ri::WaitUntil("scrolling stopped", [&] { return Scroller->ScrollDirection() == 0; }));
        Scroller->SetPosition(0);
        ASSERT_TRUE(HoverUntil(POINT{w.left + 20, w.bottom - 4}, 1));
        ASSERT_TRUE(ri::WaitUntil("the timer stopped at the end", [&] { return !Scroller->ScrollTimer()->Enabled(); }));
        if (!Scroller->PointerWandered()) break;
    }
    ASSERT_FALSE(Scroller->PointerWandered()) << Scroller->Described();
    ASSERT_FALSE(Scroller->Events.empty());
    const TRecordingScroller::TEvent& start = Scroller->Events.front();
    EXPECT_EQ(start.Kind, TRecordingScroller::TKind::Start);
    EXPECT_EQ(start.Interval, 250u);
    std::vector<int> positions = Scroller->PositionsSinceTheStart();
    // The tick that finds the end reached stops the timer; the pointer, now over the client area where the
    // end button was, may have stopped the hover first.
    if (positions.size() > 8 && positions.back() == 30) positions.pop_back();
    EXPECT_EQ(positions, (std::vector<int>{1, 3, 6, 10, 15, 21, 28, 30})) << Scroller->Described();
    for (const TRecordingScroller::TEvent& e : Scroller->Events) {
        if (e.Kind == TRecordingScroller::TKind::Tick && e.Position < 30) {
            EXPECT_EQ(e.Interval, 75u) << e.Position;
        }
    }
    EXPECT_EQ(Scroller->Position(), 30);
    // Leaving the scroller stops scrolling.
    ASSERT_TRUE(HoverUntil(POINT{w.left + 20, w.top + 4}, -1));
    ri::ParkPointer(Form->Handle());
    ASSERT_TRUE(ri::WaitUntil("scrolling stopped", [&] {
        return Scroller->ScrollDirection() == 0 && Scroller->ScrollStep() == 0 && !Scroller->ScrollTimer()->Enabled();
    }));
}

// Hovering the other button reverses the scrolling, which starts again from a one-pixel step.
TEST_F(PageScrollers, AReverseHoverRestartsFromOneStep) {
    Scroller->SetRange(300);
    Scroller->SetPosition(100);
    UsedRealInput = true;
    ASSERT_TRUE(ri::Activate(Form->Handle()));
    RECT w;
    GetWindowRect(Scroller->Handle(), &w);
    ASSERT_TRUE(HoverUntil(POINT{w.left + 20, w.bottom - 4}, 1));
    ASSERT_TRUE(ri::WaitUntil("two ticks down", [&] { return Scroller->PositionsSinceTheStart().size() >= 2; }));
    ASSERT_TRUE(HoverUntil(POINT{w.left + 20, w.top + 4}, -1));
    ASSERT_TRUE(ri::WaitUntil("a tick up", [&] { return !Scroller->PositionsSinceTheStart().empty(); }));
    ri::ParkPointer(Form->Handle());
    const TRecordingScroller::TEvent* start = Scroller->LastStart();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->Direction, -1);
    EXPECT_EQ(start->Step, 0);
    EXPECT_EQ(Scroller->PositionsSinceTheStart().front(), start->Position - 1);
    ASSERT_TRUE(ri::WaitUntil("scrolling stopped", [&] { return !Scroller->ScrollTimer()->Enabled(); }));
    EXPECT_EQ(Painted().size(), 2u);
}

TEST_F(PageScrollers, AFocusedPanelObjectIsCentred) {
    Scroller->SetRange(300);
    auto* box = New<TTBKCheckBox>(Form.get());
    box->SetBounds(4, 200, 100, 17);
    box->SetCaption("Hidden");
    box->SetTabStop(true);
    box->SetParent(Scroller);
    Application->ProcessMessages();
    const int top = box->Top(), height = box->Height();
    box->SetFocus();
    Application->ProcessMessages();
    EXPECT_EQ(Scroller->Position(), (top + top + height) / 2 - 100 / 2);
}

TEST_F(PageScrollers, FocusByClickDoesNotScrollButTabIntoAHiddenBoxCentresIt) {
    Scroller->SetRange(300);
    auto box = [&](int top) {
        auto* b = New<TTBKCheckBox>(Form.get());
        b->SetBounds(4, top, 100, 17);
        b->SetCaption("Box");
        b->SetTabStop(true);
        b->SetParent(Scroller);
        return b;
    };
    TTBKCheckBox* first = box(10);
    TTBKCheckBox* second = box(50);
    TTBKCheckBox* hidden = box(200);
    Application->ProcessMessages();
    UsedRealInput = true;
    ASSERT_TRUE(ri::Activate(Form->Handle()));
    first->SetFocus();
    ri::Settle();
    ASSERT_EQ(Scroller->Position(), 0);  // centring the first box clamps at the start
    const TPoint onSecond = second->ClientToScreen(TPoint{6, second->Height() / 2});
    ASSERT_TRUE(ri::ClickAt(POINT{onSecond.X, onSecond.Y}));
    ASSERT_TRUE(ri::WaitUntil([&] { return second->Focused(); }));
    EXPECT_EQ(Scroller->Position(), 0);  // focused by a click: no scrolling
    const int top = hidden->Top(), height = hidden->Height();
    ri::Press(VK_TAB);
    ASSERT_TRUE(ri::WaitUntil([&] { return hidden->Focused(); }));
    EXPECT_EQ(Scroller->Position(), (top + top + height) / 2 - 100 / 2);
}

}  // namespace
