// The scrolling container: scroll bars that follow the children's extent, positions that move the
// children, the scroll messages of its own bars (and a real click on one), and bringing a descendant into
// view by the least scroll.

#include <gtest/gtest.h>

#include <windows.h>

#include "forms/ExtCtrls.h"
#include "forms/Forms.h"
#include "forms/ScrollingWinControl.h"
#include "tests/layer/LayerTestSupport.h"
#include "tests/support/RealInput.h"
#include "tests/support/WindowPicture.h"

namespace {

namespace ri = realinput;

// Each test gets a form at (120, 120) holding a 200 x 150 scroll box with no border. Without a
// border, the client width is the full 200 until a bar appears.
class ScrollingWinControls : public ::testing::Test {
protected:
    void SetUp() override {
        Form.reset(New<TForm>(Application, TCreateNew{}));
        Form->SetBounds(120, 120, 400, 300);
        Box = New<TScrollBox>(Form.get());
        Box->SetBorderStyle(bsNone);
        Box->SetBounds(10, 10, 200, 150);
        Box->SetParent(Form.get());
        Form->Show();
        Application->ProcessMessages();
    }
    void TearDown() override {
        // Only tests that moved the real pointer park it, and they do so while the form's handle
        // still exists.
        if (UsedRealInput) ri::ParkPointer(Form->Handle());
        Form.reset();
        Application->ProcessMessages();
    }
    // The panel is owned by the form whatever its parent, and its bounds are set before it is
    // parented.
    TPanel* Child(TWinControl* parent, int left, int top, int width, int height) {
        auto* panel = New<TPanel>(Form.get());
        panel->SetBounds(left, top, width, height);
        panel->SetParent(parent);
        return panel;
    }
    // Content of 600 x 500: more than the client area both ways.
    void FillContent() { Child(Box, 590, 490, 10, 10); }
    // Reads the style bits straight from the box's window, so the check shows what Windows was
    // told, not what the control believes.
    bool HasBar(DWORD style) const { return (GetWindowLongW(Box->Handle(), GWL_STYLE) & style) != 0; }

    TOwned<TForm> Form;
    TScrollBox* Box = nullptr;
    bool UsedRealInput = false;
};

TEST_F(ScrollingWinControls, BarsFollowTheContentAndPositionsMoveTheChildren) {
    // This panel ends at 60 x 50, well inside the 200 x 150 client area, so no bar is expected
    // yet.
    TPanel* small = Child(Box, 10, 20, 50, 30);
    Application->ProcessMessages();
    EXPECT_FALSE(HasBar(WS_HSCROLL));
    EXPECT_FALSE(HasBar(WS_VSCROLL));
    EXPECT_EQ(Box->ClientRect().Width(), 200);

    FillContent();
    Application->ProcessMessages();
    ASSERT_TRUE(HasBar(WS_HSCROLL));
    ASSERT_TRUE(HasBar(WS_VSCROLL));
    EXPECT_EQ(Box->ContentExtent(), (TPoint{600, 500}));
    const TRect client = Box->ClientRect();
    SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(Box->Handle(), SB_VERT, &info);
    // The range is inclusive, 0..499 for a content height of 500. With nPage equal to the client
    // height h, the largest position is 499 - h + 1 = 500 - h, which is where SB_BOTTOM ends
    // below.
    EXPECT_EQ(info.nMax, 499);
    EXPECT_EQ(static_cast<int>(info.nPage), client.Height());

    const struct {
        UINT Msg;
        WORD Code;
        int Horz, Vert;  // positions after the message
    } steps[] = {
        {WM_VSCROLL, SB_LINEDOWN, 0, 16},
        {WM_VSCROLL, SB_PAGEDOWN, 0, 16 + client.Height()},
        {WM_VSCROLL, SB_LINEUP, 0, client.Height()},
        {WM_VSCROLL, SB_BOTTOM, 0, 500 - client.Height()},  // held at the end of the range
        {WM_HSCROLL, SB_PAGEDOWN, client.Width(), 500 - client.Height()},
        {WM_HSCROLL, SB_TOP, 0, 500 - client.Height()},
        {WM_VSCROLL, SB_PAGEUP, 0, 500 - 2 * client.Height()},
        {WM_VSCROLL, SB_TOP, 0, 0},
    };
    // Each message is handled before SendMessageW returns. A step is right only if the position,
    // the child's offset (original minus position) and the bar's own thumb position all agree. For
    // example, after SB_PAGEDOWN from 16, Top is 20 - (16 + h).
    for (const auto& s : steps) {
        SendMessageW(Box->Handle(), s.Msg, s.Code, 0);
        EXPECT_EQ(Box->HorzPosition(), s.Horz) << s.Msg << " " << s.Code;
        EXPECT_EQ(Box->VertPosition(), s.Vert) << s.Msg << " " << s.Code;
        EXPECT_EQ(small->Left(), 10 - s.Horz);
        EXPECT_EQ(small->Top(), 20 - s.Vert);
        EXPECT_EQ(GetScrollPos(Box->Handle(), SB_VERT), s.Vert);
    }

    // The content shrinking back leaves no position past the end and no bars.
    Box->SetVertPosition(200);
    // Controls(1) is the 10 x 10 filler added by FillContent. Without it the content is only 60 x
    // 50, so the vertical position of 200 must be clamped back to 0.
    Box->Controls(1)->Free();
    Application->ProcessMessages();
    EXPECT_EQ(Box->VertPosition(), 0);
    EXPECT_EQ(small->Top(), 20);
    EXPECT_FALSE(HasBar(WS_VSCROLL));
}

// The expected values keep the target's nearest edge at the client edge. For example, "below" has
// a bottom of 320, so the position becomes 320 - h. A target larger than the client is aligned by
// its top-left corner. One partly out by 20 past each edge moves by 20.
TEST_F(ScrollingWinControls, ScrollInViewMovesTheLeastAmount) {
    FillContent();
    TPanel* holder = Child(Box, 300, 250, 200, 200);
    Application->ProcessMessages();
    const TRect client = Box->ClientRect();
    const int w = client.Width(), h = client.Height();
    const struct {
        const char* Name;
        TPoint Start;
        TRect Target;  // in the content, unscrolled
        bool Nested;   // inside `holder` (300, 250)
        TPoint Expected;
    } cases[] = {
        {"below", {0, 0}, {10, 300, 60, 320}, false, {0, 320 - h}},
        {"above", {0, 200}, {10, 50, 60, 70}, false, {0, 50}},
        {"right", {0, 0}, {400, 10, 450, 30}, false, {450 - w, 0}},
        {"left", {300, 0}, {100, 10, 150, 30}, false, {100, 0}},
        {"already visible", {100, 100}, {120, 120, 140, 140}, false, {100, 100}},
        {"larger than the client", {0, 0}, {200, 200, 600, 500}, false, {200, 200}},
        {"partly out below and right", {0, 0}, {w - 10, h - 10, w + 20, h + 20}, false, {20, 20}},
        {"nested, below and right", {0, 0}, {400, 350, 440, 370}, true, {440 - w, 370 - h}},
    };
    for (const auto& c : cases) {
        Box->SetHorzPosition(c.Start.X);
        Box->SetVertPosition(c.Start.Y);
        ASSERT_EQ(Box->HorzPosition(), c.Start.X) << c.Name;
        // Nested targets are placed inside holder, which lies at (300, 250) in the content. Their
        // content rectangle is shifted by that origin: the case at (400, 350) becomes (100, 100)
        // in holder.
        TWinControl* parent = c.Nested ? static_cast<TWinControl*>(holder) : Box;
        const TPoint origin = c.Nested ? TPoint{300, 250} : TPoint{0, 0};
        // Placed where the content puts it, in its parent's current (scrolled) coordinates.
        const int dx = c.Nested ? 0 : -c.Start.X, dy = c.Nested ? 0 : -c.Start.Y;
        TPanel* target = Child(parent, c.Target.Left - origin.X + dx, c.Target.Top - origin.Y + dy,
                               c.Target.Width(), c.Target.Height());
        Box->ScrollInView(target);
        EXPECT_EQ(Box->HorzPosition(), c.Expected.X) << c.Name;
        EXPECT_EQ(Box->VertPosition(), c.Expected.Y) << c.Name;
        // Freed before the next case, so the next target and position start from the same content.
        target->Free();
    }
    // A control outside the box leaves it where it is.
    Box->SetVertPosition(40);
    // Parented to the form, this panel is not a descendant of the box, so ScrollInView has nothing
    // to bring into view.
    TPanel* outside = Child(Form.get(), 250, 10, 20, 20);
    Box->ScrollInView(outside);
    EXPECT_EQ(Box->VertPosition(), 40);
}

TEST_F(ScrollingWinControls, ARealClickOnTheDownArrowScrolls) {
    FillContent();
    TPanel* first = Child(Box, 10, 20, 50, 30);
    Application->ProcessMessages();
    // Set first, so that TearDown parks the pointer even if an assertion below ends the test.
    UsedRealInput = true;
    ASSERT_TRUE(ri::Activate(Form->Handle()));
    RECT window;
    GetWindowRect(Box->Handle(), &window);
    // The down arrow is the lowest cell of the vertical bar. The horizontal bar takes the bottom
    // strip, so its height is subtracted before stepping half an arrow up from there.
    const POINT downArrow{window.right - GetSystemMetrics(SM_CXVSCROLL) / 2,
                          window.bottom - GetSystemMetrics(SM_CYHSCROLL) - GetSystemMetrics(SM_CYVSCROLL) / 2};
    ASSERT_TRUE(ri::ClickAt(downArrow));
    // A real click is handled later, through the message loop, so the test waits for the position
    // to change and then settles before comparing.
    ASSERT_TRUE(ri::WaitUntil([&] { return Box->VertPosition() > 0; }));
    ri::Settle();
    EXPECT_EQ(Box->HorzPosition(), 0);
    EXPECT_EQ(first->Top(), 20 - Box->VertPosition());
    EXPECT_EQ(GetScrollPos(Box->Handle(), SB_VERT), Box->VertPosition());
    const mq::testing::TWindowPicture shown(Form->Handle(), mq::testing::TWindowPicture::TSource::Shown);
    shown.Save("ScrollBox_ScrolledByItsArrow");
}

TEST_F(ScrollingWinControls, TheScrollBoxIsRegisteredForFormFiles) {
    // The lookup by name must return the very class object that TScrollBox reports for itself.
    EXPECT_EQ(GetClass("TScrollBox"), &TScrollBox::StaticClass());
}

}  // namespace
