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

class PageScrollers : public ::testing::Test {
protected:
    void SetUp() override {
        if (!IsTBKThemeAvailable("ScrollButtonRecorder"))
            RegisterTBKTheme("ScrollButtonRecorder", ThemeClassOf<TScrollButtonRecorder>());
        TBKSetTheme("ScrollButtonRecorder");
        Form.reset(New<TForm>(Application, TCreateNew{}));
        Form->SetBounds(100, 100, 400, 400);
        Scroller = New<TTBKPageScroller>(Form.get());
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
    // Rests the real pointer on `p` until the scroller takes the hover direction. Wine may deliver a stale
    // echo of the previous place after the move, so the move is repeated a pixel further on until it does.
    bool HoverUntil(POINT p, int direction) {
        for (int i = 0; i < 5 && Scroller->ScrollDirection() != direction; ++i) {
            ri::MoveTo(POINT{p.x + i, p.y});
            ri::WaitUntil([&] { return Scroller->ScrollDirection() == direction; }, 400);
        }
        return Scroller->ScrollDirection() == direction;
    }
    std::vector<TScrollButtonRecorder::Button> Painted() {
        TScrollButtonRecorder::Buttons().clear();
        RedrawWindow(Scroller->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        return TScrollButtonRecorder::Buttons();
    }
    TOwned<TForm> Form;
    TTBKPageScroller* Scroller = nullptr;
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

TEST_F(PageScrollers, HoverScrollsByGrowingStepsUntilTheEnd) {
    Scroller->SetRange(130);  // 30 pixels to scroll
    UsedRealInput = true;
    ASSERT_TRUE(ri::Activate(Form->Handle()));
    RECT w;
    GetWindowRect(Scroller->Handle(), &w);
    ASSERT_TRUE(HoverUntil(POINT{w.left + 20, w.bottom - 4}, 1));
    EXPECT_EQ(Scroller->ScrollTimer()->Interval(), 250u);
    EXPECT_TRUE(Scroller->ScrollTimer()->Enabled());
    // Every delivered tick moves one step further: 1, 2, 3, ... pixels, until the end stops the timer.
    std::vector<int> positions;
    Scroller->HandleScrollTimer();  // the first tick
    positions.push_back(Scroller->Position());
    EXPECT_EQ(Scroller->ScrollTimer()->Interval(), 75u);
    for (int tick = 0; tick < 12 && Scroller->ScrollTimer()->Enabled(); ++tick) {
        Scroller->HandleScrollTimer();
        positions.push_back(Scroller->Position());
    }
    EXPECT_EQ(positions, (std::vector<int>{1, 3, 6, 10, 15, 21, 28, 30, 30}));
    EXPECT_FALSE(Scroller->ScrollTimer()->Enabled());
    // Leaving the scroller stops scrolling.
    ri::ParkPointer(Form->Handle());
    Scroller->HandleScrollTimer();
    EXPECT_EQ(Scroller->ScrollDirection(), 0);
    EXPECT_EQ(Scroller->ScrollStep(), 0);
}

TEST_F(PageScrollers, AReverseHoverRestartsFromOneStep) {
    Scroller->SetRange(300);
    Scroller->SetPosition(100);
    UsedRealInput = true;
    ASSERT_TRUE(ri::Activate(Form->Handle()));
    RECT w;
    GetWindowRect(Scroller->Handle(), &w);
    ASSERT_TRUE(HoverUntil(POINT{w.left + 20, w.bottom - 4}, 1));
    Scroller->ScrollTimer()->SetEnabled(false);
    Scroller->HandleScrollTimer();
    Scroller->HandleScrollTimer();
    EXPECT_EQ(Scroller->Position(), 103);
    ASSERT_TRUE(HoverUntil(POINT{w.left + 20, w.top + 4}, -1));
    EXPECT_EQ(Scroller->ScrollStep(), 0);
    Scroller->ScrollTimer()->SetEnabled(false);
    Scroller->HandleScrollTimer();
    EXPECT_EQ(Scroller->Position(), 102);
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
