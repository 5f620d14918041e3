// The docked frame: hit codes, cursor, pixels of border, grip and close button, and hover.

#include <gtest/gtest.h>

#include <string>

#include "DockTestSupport.h"
#include "tests/support/RealInput.h"

namespace {

using namespace realinput;

class Frame : public ::testing::Test {
protected:
    void SetUp() override {
        Top = F.AddDock(dpTop, "TopDock");
        Left = F.AddDock(dpLeft, "LeftDock");
        W = F.AddWindow(Top, "Bar", 0, 0);
    }
    LRESULT HitAt(int x, int y) {
        RECT r;
        GetWindowRect(W->Handle(), &r);
        return SendMessageW(W->Handle(), WM_NCHITTEST, 0, MAKELPARAM(r.left + x, r.top + y));
    }
    POINT FormPointOutside() {
        POINT p{300, 300};
        ClientToScreen(F.Form->Handle(), &p);
        return p;
    }
    POINT ScreenOf(int x, int y) {
        RECT r;
        GetWindowRect(W->Handle(), &r);
        return POINT{r.left + x, r.top + y};
    }

    TDockForm F;
    TCountingDock* Top = nullptr;
    TCountingDock* Left = nullptr;
    TTestDockable* W = nullptr;
};

TEST_F(Frame, HitCodesBySideDraggingHandleAndCloseButton) {
    for (TTBDockPosition side : {dpTop, dpLeft})
        for (bool allowDrag : {true, false})
            for (TTBDragHandleStyle style : {dhDouble, dhNone, dhSingle})
                for (bool close : {false, true}) {
                    SCOPED_TRACE(::testing::Message() << "side " << side << " drag " << allowDrag << " style " << style
                                                      << " close " << close);
                    TCountingDock* dock = side == dpTop ? Top : Left;
                    dock->SetAllowDrag(allowDrag);
                    W->SetDragHandleStyle(style);
                    W->SetCloseButtonWhenDocked(close);
                    W->SetParent(dock);
                    const int handle = allowDrag ? DragHandleSize(style, close) : 0;
                    const bool leftRight = side == dpLeft;
                    // The frame and the handle answer 2000, the client area stays the client's.
                    EXPECT_EQ(HitAt(0, 0), HTTBDragArea);
                    EXPECT_EQ(HitAt(leftRight ? 10 : handle + 4, leftRight ? handle + 4 : 10), HTCLIENT);
                    EXPECT_EQ(W->ClientWidth(), 60);
                    EXPECT_EQ(W->ClientHeight(), 22);
                    const TRect button = DockedCloseButtonRect(leftRight, DragHandleSize(style, close), W->ClientWidth());
                    const LRESULT onButton = HitAt(button.Left + 2, button.Top + 2);
                    EXPECT_EQ(onButton, close && allowDrag ? HTTBCloseButton : (handle > 0 ? HTTBDragArea : onButton));
                    dock->SetAllowDrag(true);
                }
}

TEST_F(Frame, PixelsOfBorderGripAndCloseButton) {
    W->SetDragHandleStyle(dhDouble);
    W->SetCloseButtonWhenDocked(true);
    TPrinted printed(W->Handle());
    printed.Save("DockFrame_DoubleWithClose");
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF face = ColorToRGB(clBtnFace), text = GetSysColor(COLOR_BTNTEXT);
    // Raised inner edge around the window.
    EXPECT_EQ(printed.At(0, 0), highlight);
    EXPECT_EQ(printed.At(W->Width() - 1, W->Height() - 1), shadow);
    EXPECT_EQ(printed.At(1, 1), face);
    // Grip bars below the close button, each with its highlight pixel at the far end.
    const int along = W->ClientHeight() + 2;
    for (const TTBGripBar& bar : GripBars(dhDouble, true, false, along, 14)) {
        EXPECT_EQ(printed.At(bar.Highlight.X, bar.Highlight.Y), highlight);
        EXPECT_EQ(printed.At(bar.Bar.Left, bar.Bar.Top), highlight);        // the bar's raised edge
        EXPECT_EQ(printed.At(bar.Bar.Right - 1, bar.Bar.Top + 2), shadow);
    }
    // The cross, and nothing around it but the face (no edge when neither hot nor pressed).
    const TRect button = DockedCloseButtonRect(false, 14, W->ClientWidth());
    for (const TPoint& p : CloseCrossPixels(button, false)) EXPECT_EQ(printed.At(p.X, p.Y), text);
    EXPECT_EQ(printed.At(button.Left, button.Top), face);
    EXPECT_EQ(printed.At(button.Left + 2, button.Top + 2), face);  // row 00 of the cross

    // The same on the screen, once the form is in front and painted.
    Activate(F.Form->Handle());
    RedrawWindow(W->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    Settle();
    RECT r;
    GetWindowRect(W->Handle(), &r);
    HDC screen = GetDC(nullptr);
    for (const TTBGripBar& bar : GripBars(dhDouble, true, false, along, 14))
        EXPECT_EQ(GetPixel(screen, r.left + bar.Highlight.X, r.top + bar.Highlight.Y), highlight);
    for (const TPoint& p : CloseCrossPixels(button, false)) EXPECT_EQ(GetPixel(screen, r.left + p.X, r.top + p.Y), text);
    EXPECT_EQ(GetPixel(screen, r.left, r.top), highlight);
    ReleaseDC(nullptr, screen);
}

TEST_F(Frame, HoverOverTheCloseButtonAndLeavingIt) {
    W->SetCloseButtonWhenDocked(true);
    Activate(F.Form->Handle());
    const TRect button = DockedCloseButtonRect(false, 14, W->ClientWidth());
    // Each place is reached by two moves a pixel apart: the stale echo of a move then lands where it should.
    auto moveTo = [&](int x, int y) {
        MoveTo(ScreenOf(x, y));
        MoveTo(ScreenOf(x + 1, y));
    };
    moveTo(button.Left + 4, button.Top + 5);
    EXPECT_TRUE(WaitUntil([&] { return W->CloseButtonHot(); }));
    {
        TPrinted hot(W->Handle());
        hot.Save("DockFrame_CloseHot");
        EXPECT_EQ(hot.At(button.Left, button.Top), GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    // The client area's leave notice may come after the move onto the button: the pointer rests on the
    // button, so the hover stays.
    W->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(W->CloseButtonHot());
    moveTo(40, 12);  // into the client area
    EXPECT_TRUE(WaitUntil([&] { return !W->CloseButtonHot(); }));
    moveTo(button.Left + 4, button.Top + 5);
    EXPECT_TRUE(WaitUntil([&] { return W->CloseButtonHot(); }));
    moveTo(4, 20);  // onto the grip below the button: another non-client code
    EXPECT_TRUE(WaitUntil([&] { return !W->CloseButtonHot(); }));
    // Leaving the window: the system's non-client leave notice clears it. (Sent here: under Wine the
    // notice of a real leave may come late or not at all when a stale echo of the last move follows.)
    moveTo(button.Left + 4, button.Top + 5);
    ASSERT_TRUE(WaitUntil([&] { return W->CloseButtonHot(); }));
    SendMessageW(W->Handle(), WM_NCMOUSELEAVE, 0, 0);
    EXPECT_FALSE(W->CloseButtonHot());
    const POINT outside = FormPointOutside();
    MoveTo(outside);
}

TEST_F(Frame, ClickingTheDockedCloseButtonHidesTheWindow) {
    W->SetCloseButtonWhenDocked(true);
    Activate(F.Form->Handle());
    bool closed = false;
    struct Handler {
        bool* Closed;
        void OnClose(TObject*) { *Closed = true; }
    } handler{&closed};
    W->OnClose = TNotifyEvent(&handler, &Handler::OnClose);
    const TRect button = DockedCloseButtonRect(false, 14, W->ClientWidth());
    MoveTo(ScreenOf(button.Left + 5, button.Top + 5));
    bool pressedSeen = false;
    TInputScript script([&] {
        ButtonDown();
        WaitUntil([&] { return W->CloseButtonPressed(); }, kScriptWaitRounds);
        pressedSeen = W->CloseButtonPressed();
        ButtonUp();
    });
    ASSERT_TRUE(script.PumpUntilDone());
    Settle();
    EXPECT_TRUE(pressedSeen);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(W->Visible());
    EXPECT_FALSE(W->CloseButtonPressed());
    EXPECT_EQ(Top->Height(), 0);
}

TEST_F(Frame, FourWayArrowOnlyOverTheHandle) {
    Activate(F.Form->Handle());
    const HCURSOR sizeAll = LoadCursorW(nullptr, IDC_SIZEALL);
    auto shape = [] {
        CURSORINFO info{};
        info.cbSize = sizeof(info);
        GetCursorInfo(&info);
        return info.hCursor;
    };
    // Each place is reached by two moves a pixel apart: a stale echo of a move then lands where it should.
    MoveTo(ScreenOf(4, 12));  // on the handle
    MoveTo(ScreenOf(4, 13));
    EXPECT_TRUE(WaitUntil([&] { return shape() == sizeAll; }));
    MoveTo(ScreenOf(40, W->Height() - 1));  // bottom frame, far from the leading edge: also code 2000
    MoveTo(ScreenOf(41, W->Height() - 1));
    EXPECT_EQ(HitAt(40, W->Height() - 1), HTTBDragArea);
    EXPECT_TRUE(WaitUntil("the arrow over the frame", [&] { return shape() == LoadCursorW(nullptr, IDC_ARROW); }));
}

}  // namespace
