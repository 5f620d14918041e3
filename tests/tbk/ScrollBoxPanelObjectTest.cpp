// Panel objects in a scroll box: focus arriving by the keyboard brings the object into view, focus taken
// by a click leaves the content where it is, and only the nearest scrolling parent moves.
#include <gtest/gtest.h>

#include "forms/ExtCtrls.h"
#include "forms/ScrollingWinControl.h"
#include "tbk/TBK.h"
#include "tbk/TBKDkPanelsCheckBox.h"
#include "tbk/TBKPageScroller.h"
#include "tests/support/RealInput.h"
#include "tests/tbk/TbkTestSupport.h"

namespace {

namespace ri = realinput;

class ScrollBoxPanelObjects : public ::testing::Test {
protected:
    void SetUp() override {
        Form.reset(New<TForm>(Application, TCreateNew{}));
        Form->SetBounds(100, 100, 400, 400);
        Box = New<TScrollBox>(Form.get());
        Box->SetBounds(20, 20, 160, 120);
        Box->SetParent(Form.get());
        Form->Show();
        Application->ProcessMessages();
    }
    void TearDown() override {
        if (UsedRealInput) ri::ParkPointer(Form->Handle());
        Form.reset();
        Application->ProcessMessages();
    }
    TTBKCheckBox* CheckBox(TWinControl* parent, int left, int top) {
        auto* box = New<TTBKCheckBox>(Form.get());
        box->SetBounds(left, top, 100, 17);
        box->SetCaption("Box");
        box->SetTabStop(true);
        box->SetParent(parent);
        return box;
    }
    TOwned<TForm> Form;
    TScrollBox* Box = nullptr;
    bool UsedRealInput = false;
};

TEST_F(ScrollBoxPanelObjects, TabIntoAHiddenObjectScrollsItIntoViewButAClickDoesNot) {
    TTBKCheckBox* first = CheckBox(Box, 4, 10);
    TTBKCheckBox* second = CheckBox(Box, 4, 50);
    TTBKCheckBox* hidden = CheckBox(Box, 4, 300);
    Application->ProcessMessages();
    UsedRealInput = true;
    ASSERT_TRUE(ri::Activate(Form->Handle()));
    first->SetFocus();
    ri::Settle();
    ASSERT_EQ(Box->VertPosition(), 0);
    const TPoint onSecond = second->ClientToScreen(TPoint{6, second->Height() / 2});
    ASSERT_TRUE(ri::ClickAt(POINT{onSecond.X, onSecond.Y}));
    ASSERT_TRUE(ri::WaitUntil([&] { return second->Focused(); }));
    EXPECT_EQ(Box->VertPosition(), 0);

    // Scrolled so that the second box is half out at the top: a click on its visible half leaves it so.
    Box->SetVertPosition(58);
    ri::Settle();
    first->SetFocus();
    const int scrolled = Box->VertPosition();
    ASSERT_EQ(scrolled, 10);  // the focus moved by the program brings the first box in at the top
    Box->SetVertPosition(58);
    ri::Settle();
    ASSERT_EQ(second->Top(), 50 - 58);
    const TPoint onVisibleHalf = second->ClientToScreen(TPoint{6, second->Height() - 3});
    ASSERT_TRUE(ri::ClickAt(POINT{onVisibleHalf.X, onVisibleHalf.Y}));
    ASSERT_TRUE(ri::WaitUntil([&] { return second->Focused(); }));
    EXPECT_EQ(Box->VertPosition(), 58);

    // The next Tab goes to the box below the client area: it comes in at the bottom edge.
    ri::Press(VK_TAB);
    ASSERT_TRUE(ri::WaitUntil([&] { return hidden->Focused(); }));
    EXPECT_EQ(Box->VertPosition(), 300 + 17 - Box->ClientRect().Height());
    EXPECT_EQ(hidden->Top() + hidden->Height(), Box->ClientRect().Height());
}

// Scroll box inside a page scroller, and a page scroller inside a scroll box: the object's nearest
// scrolling parent brings it into view, the outer one stays.
TEST_F(ScrollBoxPanelObjects, OnlyTheNearestScrollingParentMoves) {
    const struct {
        const char* Name;
        bool BoxInner;
    } cases[] = {{"scroll box in a page scroller", true}, {"page scroller in a scroll box", false}};
    for (const auto& c : cases) {
        auto* scroller = New<TTBKPageScroller>(Form.get());
        scroller->SetRange(400);
        auto* inner = New<TScrollBox>(Form.get());
        TWinControl* outer = c.BoxInner ? static_cast<TWinControl*>(scroller) : inner;
        TWinControl* nested = c.BoxInner ? static_cast<TWinControl*>(inner) : scroller;
        outer->SetBounds(200, 20, 160, 120);
        outer->SetParent(Form.get());
        nested->SetBounds(0, 0, 140, 400);
        nested->SetParent(outer);
        if (c.BoxInner) inner->SetBounds(0, 0, 140, 100);
        else scroller->SetBounds(0, 0, 140, 100);
        TTBKCheckBox* deep = CheckBox(nested, 4, 250);
        Application->ProcessMessages();
        deep->SetFocus();
        Application->ProcessMessages();
        EXPECT_TRUE(deep->Focused()) << c.Name;
        if (c.BoxInner) {
            EXPECT_GT(inner->VertPosition(), 0) << c.Name;
            EXPECT_EQ(scroller->Position(), 0) << c.Name;
        } else {
            EXPECT_GT(scroller->Position(), 0) << c.Name;
            EXPECT_EQ(inner->VertPosition(), 0) << c.Name;
        }
    }
}

}  // namespace
