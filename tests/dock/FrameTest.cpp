// The docked frame: hit codes, cursor, pixels of border, grip and close button, and hover.

#include <gtest/gtest.h>

#include <string>

#include "DockTestSupport.h"
#include "tests/support/RealInput.h"
#include "tests/support/TestShots.h"

namespace {

using namespace realinput;

// A 32-bit picture of what a window prints of itself (non-client and client area).
class TPrinted {
public:
    explicit TPrinted(HWND wnd) {
        RECT r;
        GetWindowRect(wnd, &r);
        FWidth = r.right - r.left;
        FHeight = r.bottom - r.top;
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), FWidth, -FHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        FDC = CreateCompatibleDC(nullptr);
        FBitmap = CreateDIBSection(FDC, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&FBits), nullptr, 0);
        FOld = SelectObject(FDC, FBitmap);
        SendMessageW(wnd, WM_PRINT, reinterpret_cast<WPARAM>(FDC), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
        GdiFlush();
    }
    ~TPrinted() {
        SelectObject(FDC, FOld);
        DeleteObject(FBitmap);
        DeleteDC(FDC);
    }
    // As COLORREF (0x00BBGGRR).
    COLORREF At(int x, int y) const {
        const std::uint32_t p = FBits[y * FWidth + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    void Save(const std::string& name) const {
        SelectObject(FDC, FOld);
        mq::testing::SaveTestShot(name, FBitmap);
        SelectObject(FDC, FBitmap);
    }

private:
    int FWidth = 0, FHeight = 0;
    HDC FDC = nullptr;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FOld = nullptr;
    std::uint32_t* FBits = nullptr;
};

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
}

TEST_F(Frame, HoverOverTheCloseButtonAndLeavingIt) {
    W->SetCloseButtonWhenDocked(true);
    Activate(F.Form->Handle());
    const TRect button = DockedCloseButtonRect(false, 14, W->ClientWidth());
    MoveTo(ScreenOf(button.Left + 5, button.Top + 5));
    EXPECT_TRUE(WaitUntil([&] { return W->CloseButtonHot(); }));
    {
        TPrinted hot(W->Handle());
        hot.Save("DockFrame_CloseHot");
        EXPECT_EQ(hot.At(button.Left, button.Top), GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    MoveTo(ScreenOf(40, 12));  // into the client area
    EXPECT_TRUE(WaitUntil([&] { return !W->CloseButtonHot(); }));
    MoveTo(ScreenOf(button.Left + 5, button.Top + 5));
    EXPECT_TRUE(WaitUntil([&] { return W->CloseButtonHot(); }));
    MoveTo(FormPointOutside());
    EXPECT_TRUE(WaitUntil([&] { return !W->CloseButtonHot(); }));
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
        WaitUntil([&] { return W->CloseButtonPressed(); });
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
    MoveTo(ScreenOf(4, 12));  // on the handle
    EXPECT_TRUE(WaitUntil([&] { return shape() == sizeAll; }));
    MoveTo(ScreenOf(40, W->Height() - 1));  // bottom frame, far from the leading edge: also code 2000
    EXPECT_EQ(HitAt(40, W->Height() - 1), HTTBDragArea);
    EXPECT_TRUE(WaitUntil([&] { return shape() != sizeAll; }));
}

}  // namespace
