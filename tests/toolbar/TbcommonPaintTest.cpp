/*
 * Checks the GDI helpers of Tbcommon on real device contexts. It covers XOR frames drawn and moved
 * by DrawInvertRect and its halftone form, and the checkerboard brush. It also covers clipping a
 * window DC to a non-client update region, and WM_PRINT and WM_PRINTCLIENT handling that paints a
 * window and its children in order. Last come the loops that pump paint messages or drop a range
 * of messages. Drawing tests paint into a TestSurface, then compare pixels or count differences
 * against a second surface; message tests give TestWindow handlers that record what arrives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/Forms.h"
#include "tests/toolbar/ToolbarTestSupport.h"
#include "toolbar/Tbcommon.h"

using mq::testing::FillColor;
using mq::testing::TestSurface;
using mq::testing::TestWindow;

namespace {

// Exact RGB values, so pixels read back from a surface compare equal to what FillColor painted
// with them.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// ---- XOR frames ----

TEST(DrawInvertRect, DrawsAFrameOfTheGivenThickness) {
    TestSurface surface(40, 40);
    const TRect frame{5, 5, 25, 25};
    // SIZE{2, 3} is the thickness: 2 pixels across for the left and right sides, 3 down for top
    // and bottom. A null last rectangle with an empty last size means no old frame is erased.
    DrawInvertRect(surface.DC(), &frame, nullptr, SIZE{2, 3}, SIZE{}, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), nullptr);
    surface.Save("DrawInvertRect_Frame");
    EXPECT_TRUE(surface.IsDark(5, 5));
    EXPECT_TRUE(surface.IsDark(6, 7));    // two wide, three high
    // Column 7 is just past the two left columns 5 and 6, and row 8 just past the three top rows 5
    // to 7.
    EXPECT_FALSE(surface.IsDark(7, 8));   // inside
    EXPECT_TRUE(surface.IsDark(24, 24));
    EXPECT_FALSE(surface.IsDark(25, 25)); // outside
    EXPECT_FALSE(surface.IsDark(4, 10));
}

TEST(DrawInvertRect, MovingWithOneBrushLeavesOnlyTheNewFrame) {
    TestSurface surface(40, 40);
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    const TRect oldFrame{5, 5, 25, 25};
    const TRect newFrame{10, 10, 30, 30};
    DrawInvertRect(surface.DC(), &oldFrame, nullptr, SIZE{2, 2}, SIZE{}, white, nullptr);
    // The old frame is passed as the last rectangle with the same brush, so the call both takes it
    // away and draws the new one.
    DrawInvertRect(surface.DC(), &newFrame, &oldFrame, SIZE{2, 2}, SIZE{2, 2}, white, nullptr);

    TestSurface expected(40, 40);
    DrawInvertRect(expected.DC(), &newFrame, nullptr, SIZE{2, 2}, SIZE{}, white, nullptr);
    surface.Save("DrawInvertRect_Moved");
    EXPECT_EQ(surface.Differences(expected), 0);
    // The pixel (24, 10) lies in the old frame's right side and in the new frame's top side. Being
    // in both, it keeps the dark it got from the first call, just as the new frame alone shows it.
    EXPECT_TRUE(surface.IsDark(24, 10));  // where the frames cross
}

// A metafile records each PatBlt: one brush for both frames inverts the symmetric difference in one
// go, two brushes need two passes.
int RecordedPatBlts(HBRUSH brush, HBRUSH brushLast) {
    // The screen DC only serves as the metafile's reference device and is released once the
    // recorder exists.
    HDC reference = GetDC(nullptr);
    HDC recorder = CreateEnhMetaFileW(reference, nullptr, nullptr, nullptr);
    ReleaseDC(nullptr, reference);
    const TRect oldFrame{5, 5, 25, 25};
    const TRect newFrame{10, 10, 30, 30};
    DrawInvertRect(recorder, &newFrame, &oldFrame, SIZE{2, 2}, SIZE{2, 2}, brush, brushLast);
    HENHMETAFILE metafile = CloseEnhMetaFile(recorder);
    int count = 0;
    EnumEnhMetaFile(
        nullptr, metafile,
        [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) -> int {
            // A PatBlt is stored as an EMR_BITBLT record, so counting those counts the fills.
            // Returning 1 keeps the enumeration going.
            if (record->iType == EMR_BITBLT) ++*reinterpret_cast<int*>(data);
            return 1;
        },
        &count, nullptr);
    DeleteEnhMetaFile(metafile);
    return count;
}

TEST(DrawInvertRect, OneBrushInvertsOnceTwoBrushesTwice) {
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    HBRUSH gray = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    // A null last brush, or the same brush twice, needs one pass; only two different brushes need
    // a second PatBlt.
    EXPECT_EQ(RecordedPatBlts(white, nullptr), 1);
    EXPECT_EQ(RecordedPatBlts(white, white), 1);
    EXPECT_EQ(RecordedPatBlts(white, gray), 2);
}

TEST(DrawInvertRect, TwoBrushesEraseTheOldFrameWithTheLastBrush) {
    TestSurface surface(40, 40);
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    HBRUSH halftone = CreateHalftoneBrush();
    const TRect oldFrame{5, 5, 25, 25};
    const TRect newFrame{10, 10, 30, 30};
    DrawInvertRect(surface.DC(), &oldFrame, nullptr, SIZE{3, 3}, SIZE{}, white, nullptr);
    // The white old frame is erased with the white last brush while the new frame goes on in
    // halftone. The third call passes no new rectangle and erases the halftone frame, so the
    // result must equal a blank surface.
    DrawInvertRect(surface.DC(), &newFrame, &oldFrame, SIZE{3, 3}, SIZE{3, 3}, halftone, white);
    DrawInvertRect(surface.DC(), nullptr, &newFrame, SIZE{}, SIZE{3, 3}, halftone, nullptr);
    DeleteObject(halftone);
    EXPECT_EQ(surface.Differences(TestSurface(40, 40)), 0);
}

TEST(DrawHalftoneInvertRect, DrawsAGreyFrameAndTakesItAwayAgain) {
    TestSurface surface(40, 40);
    const TRect frame{4, 4, 30, 30};
    DrawHalftoneInvertRect(surface.DC(), &frame, nullptr, SIZE{3, 3}, SIZE{});
    surface.Save("DrawHalftoneInvertRect_Frame");
    // The frame covers pixels 4 to 6 on each side, so (15, 15) is inside it and keeps the
    // surface's white.
    EXPECT_NE(surface.Pixel(4, 4), surface.Pixel(5, 4));  // every other pixel of the frame inverted
    EXPECT_EQ(surface.Pixel(15, 15), RGB(255, 255, 255));
    // Drawing the same frame as the last rectangle inverts the same pattern pixels again, which
    // restores the blank surface.
    DrawHalftoneInvertRect(surface.DC(), nullptr, &frame, SIZE{}, SIZE{3, 3});
    EXPECT_EQ(surface.Differences(TestSurface(40, 40)), 0);
}

TEST(CreateHalftoneBrush, PaintsACheckerboard) {
    TestSurface surface(8, 8);
    HBRUSH brush = CreateHalftoneBrush();
    RECT all{0, 0, 8, 8};
    FillRect(surface.DC(), &all, brush);
    DeleteObject(brush);
    // The loops stop at 6 so that x + 1 and y + 1 stay inside the 8 x 8 surface. Side neighbours
    // must differ and diagonal ones match, which makes a one-pixel checkerboard.
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            EXPECT_NE(surface.Pixel(x, y), surface.Pixel(x + 1, y)) << x << "," << y;
            EXPECT_EQ(surface.Pixel(x, y), surface.Pixel(x + 1, y + 1)) << x << "," << y;
        }
}

// ---- non-client regions and WM_PRINT ----

TEST(SelectNCUpdateRgn, ClipsToTheRegionInWindowCoordinates) {
    TestWindow window(WS_POPUP | WS_BORDER | WS_VISIBLE, RECT{100, 120, 300, 260});
    HDC dc = GetWindowDC(window.Handle());
    HRGN region = CreateRectRgn(110, 140, 130, 170);  // screen coordinates
    // The region is given in screen coordinates and is offset by the window's corner (100, 120).
    // So (110, 140)-(130, 170) becomes the clip box 10, 20 to 30, 50 in the window DC.
    SelectNCUpdateRgn(window.Handle(), dc, region);
    RECT box;
    GetClipBox(dc, &box);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 20);
    EXPECT_EQ(box.right, 30);
    EXPECT_EQ(box.bottom, 50);

    HRGN none = CreateRectRgn(0, 0, 0, 0);
    // The first call's clip is cleared, so the check below sees only what the second call selects.
    SelectClipRgn(dc, nullptr);
    // A region handle of 1 is what WM_NCPAINT passes for the whole window. Here no clip region is
    // selected, and GetClipRgn answers 0 for a DC without one.
    SelectNCUpdateRgn(window.Handle(), dc, reinterpret_cast<HRGN>(1));  // the whole window: no clipping
    EXPECT_EQ(GetClipRgn(dc, none), 0);
    DeleteObject(none);
    DeleteObject(region);
    ReleaseDC(window.Handle(), dc);
}

// A window that prints itself through HandleWMPrint: its non-client area red, its background yellow and
// the left half of its client area blue; it records the messages in order.
struct PrintedWindow {
    // The steps this window received, in arrival order.
    std::vector<std::string> log;
    COLORREF client;
    TestWindow window;

    PrintedWindow(DWORD style, const RECT& bounds, HWND parent, COLORREF clientColor)
        : client(clientColor), window(style, bounds, parent) {
        // The handler returns true when it took the message and set the result; false leaves the
        // message to default processing.
        window.SetHandler([this](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            RECT r;
            GetClientRect(hwnd, &r);
            switch (msg) {
                case WM_PRINT: {
                    TMessage message{msg, wParam, lParam, 0};
                    // The non-client painter goes in as a callback with this object as its data.
                    // Which of the erase, client and children steps follow depends on the PRF
                    // flags in lParam.
                    HandleWMPrint(hwnd, message, &PaintNonClient, this);
                    result = message.Result;
                    return true;
                }
                case WM_ERASEBKGND:
                    log.push_back("erase");
                    FillColor(dc, r, kYellow);
                    // A nonzero result tells the sender the background was erased.
                    result = 1;
                    return true;
                case WM_PRINTCLIENT:
                    log.push_back("client");
                    // Only the left half is painted, so the yellow background stays visible on the
                    // right and the checks can tell client paint from erase.
                    r.right /= 2;
                    FillColor(dc, r, client);
                    return true;
                default:
                    return false;
            }
        });
    }

    static void PaintNonClient(HWND hwnd, HDC dc, void* self) {
        static_cast<PrintedWindow*>(self)->log.push_back("nonclient");
        RECT r;
        GetWindowRect(hwnd, &r);
        // The DC starts at the window's corner here, so the whole window is filled red from 0, 0.
        // The later steps paint over the client part.
        FillColor(dc, RECT{0, 0, r.right - r.left, r.bottom - r.top}, kRed);
    }
};

TEST(HandleWMPrint, PrintsFrameBackgroundClientAndChildrenInOrder) {
    PrintedWindow parent(WS_POPUP | WS_THICKFRAME, RECT{50, 50, 250, 170}, nullptr, kBlue);
    PrintedWindow child(WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{20, 30, 80, 70}, parent.window.Handle(), kGreen);
    RECT windowRect;
    GetWindowRect(parent.window.Handle(), &windowRect);
    POINT origin{0, 0};
    ClientToScreen(parent.window.Handle(), &origin);
    // The frame width is the offset from the window's left edge to the client origin. A popup has
    // no caption, so the pixel checks use the same offset for the top.
    const int border = origin.x - windowRect.left;
    // It must be more than 1 so that the check at border + 1 falls inside the client.
    ASSERT_GT(border, 1);

    TestSurface surface(200, 120);
    const LRESULT result = SendMessageW(parent.window.Handle(), WM_PRINT, reinterpret_cast<WPARAM>(surface.DC()),
                                        PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    surface.Save("HandleWMPrint_WindowWithChild");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(parent.log, (std::vector<std::string>{"nonclient", "erase", "client"}));
    // The child gets the same three steps, so the children flag brings the whole sequence to each
    // child.
    EXPECT_EQ(child.log, (std::vector<std::string>{"nonclient", "erase", "client"}));

    EXPECT_EQ(surface.Pixel(0, 0), kRed);                               // frame
    EXPECT_EQ(surface.Pixel(border + 1, border + 5), kBlue);            // client, left half
    EXPECT_EQ(surface.Pixel(border + 150, border + 5), kYellow);        // client, right half: background
    EXPECT_EQ(surface.Pixel(border + 20, border + 30), kRed);           // the child's border, at its place
    EXPECT_EQ(surface.Pixel(border + 20 + 3, border + 30 + 3), kGreen); // the child's client
    // Inside its one-pixel border the child's client is about 58 wide, so its green half ends near
    // 29. The offset 50 therefore falls on its yellow background.
    EXPECT_EQ(surface.Pixel(border + 20 + 50, border + 30 + 3), kYellow);
    EXPECT_EQ(surface.Pixel(border + 20 + 3, border + 30 + 41), kBlue);  // below the child: the parent again
}

TEST(HandleWMPrint, WithoutTheNonClientAreaTheDcIsTheClientArea) {
    PrintedWindow parent(WS_POPUP | WS_THICKFRAME, RECT{50, 50, 250, 170}, nullptr, kBlue);
    PrintedWindow child(WS_CHILD | WS_VISIBLE, RECT{20, 30, 80, 70}, parent.window.Handle(), kGreen);
    TestSurface surface(200, 120);
    // Without PRF_NONCLIENT the DC origin is the client's corner, and without PRF_ERASEBKGND no
    // erase comes, so the log holds only the client step.
    SendMessageW(parent.window.Handle(), WM_PRINT, reinterpret_cast<WPARAM>(surface.DC()), PRF_CLIENT | PRF_CHILDREN);
    EXPECT_EQ(parent.log, (std::vector<std::string>{"client"}));
    EXPECT_EQ(surface.Pixel(0, 0), kBlue);
    EXPECT_EQ(surface.Pixel(20, 30), kGreen);  // the child at its client position
    EXPECT_EQ(surface.Pixel(19, 29), kBlue);
}

TEST(HandleWMPrint, CheckVisibleSkipsAHiddenWindow) {
    // The window is created without WS_VISIBLE, so PRF_CHECKVISIBLE makes the print return 1
    // without painting.
    PrintedWindow hidden(WS_POPUP, RECT{0, 0, 50, 50}, nullptr, kBlue);
    TestSurface surface(50, 50);
    const LRESULT result = SendMessageW(hidden.window.Handle(), WM_PRINT, reinterpret_cast<WPARAM>(surface.DC()),
                                        PRF_CHECKVISIBLE | PRF_NONCLIENT | PRF_CLIENT);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(hidden.log.empty());
    // The pixel is still the surface's own white.
    EXPECT_EQ(surface.Pixel(10, 10), RGB(255, 255, 255));
}

// A control that answers WM_PRINTCLIENT through HandleWMPrintClient and paints green with a red pen.
class TPrintClientControl : public TCustomControl {
    MQ_CLASS(TPrintClientControl, TCustomControl)
public:
    using TCustomControl::TCustomControl;
    void Dispatch(TMessage& message) override {
        if (message.Msg == WM_PRINTCLIENT) {
            // WM_PRINTCLIENT is taken here before the base class sees it, and HandleWMPrintClient
            // runs Paint into the DC from wParam.
            HandleWMPrintClient(this, message);
            return;
        }
        TCustomControl::Dispatch(message);
    }

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(clLime);
        Canvas()->Pen()->SetColor(clRed);
        Canvas()->Rectangle(ClientRect());
        SetViewportOrgEx(Canvas()->Handle(), 7, 7, nullptr);  // must not leak to the caller
    }
};
MQ_DEFINE_CLASS(TPrintClientControl)

TEST(HandleWMPrintClient, PaintsTheControlIntoTheGivenDcAndRestoresIt) {
    TOwned<TForm> form{New<TForm>(nullptr, TCreateNew{})};
    auto* control = New<TPrintClientControl>(form.get());
    control->SetParent(form.get());
    control->SetBounds(0, 0, 30, 20);
    // The control needs a window handle to receive the message, and HandleNeeded makes one
    // although the form is never shown.
    control->HandleNeeded();
    TestSurface surface(40, 30);
    // The brush is remembered to check that the one Paint selected is taken out of the caller's DC
    // again.
    HGDIOBJ brushBefore = GetCurrentObject(surface.DC(), OBJ_BRUSH);
    SendMessageW(control->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.DC()), PRF_CLIENT);
    EXPECT_EQ(surface.Pixel(10, 10), kGreen);
    // The pen outlines the rectangle, so the corner is red. (35, 25) lies outside the 30 x 20
    // control and stays white.
    EXPECT_EQ(surface.Pixel(0, 0), kRed);
    EXPECT_EQ(surface.Pixel(35, 25), RGB(255, 255, 255));
    POINT origin;
    GetViewportOrgEx(surface.DC(), &origin);
    // Paint moved the viewport origin to 7, 7; the caller's DC is expected back at 0 with its
    // brush.
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(GetCurrentObject(surface.DC(), OBJ_BRUSH), brushBefore);
}

// ---- message pumping ----

TEST(ProcessPaintMessages, PaintsEveryInvalidWindowOnce) {
    int paints[2] = {0, 0};
    // Each window gets a handler that counts its paints in one slot. BeginPaint and EndPaint
    // validate the window so it is not asked to paint again.
    auto painter = [&paints](int index) {
        return [&paints, index](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT&) {
            if (msg != WM_PAINT) return false;
            ++paints[index];
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return true;
        };
    };
    TestWindow first(WS_POPUP | WS_VISIBLE, RECT{0, 0, 40, 40}, nullptr, painter(0));
    TestWindow second(WS_POPUP | WS_VISIBLE, RECT{50, 0, 90, 40}, nullptr, painter(1));
    ProcessPaintMessages();  // what showing them queued
    // The counts are reset so that only the paints caused by the two invalidations below are
    // counted.
    paints[0] = paints[1] = 0;
    InvalidateRect(first.Handle(), nullptr, FALSE);
    InvalidateRect(second.Handle(), nullptr, FALSE);
    ProcessPaintMessages();
    EXPECT_EQ(paints[0], 1);
    EXPECT_EQ(paints[1], 1);
    MSG msg;
    // No WM_PAINT is left in the queue afterwards.
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

TEST(ProcessPaintMessages, StopsAtAWindowThatNeverValidates) {
    int paints = 0;
    TestWindow stubborn(WS_POPUP | WS_VISIBLE, RECT{0, 0, 40, 40}, nullptr,
                        [&paints](HWND, UINT msg, WPARAM, LPARAM, LRESULT& result) {
                            if (msg != WM_PAINT) return false;
                            ++paints;
                            result = 0;  // no BeginPaint: the update region stays
                            return true;
                        });
    InvalidateRect(stubborn.Handle(), nullptr, FALSE);
    ProcessPaintMessages();
    // There is one paint only: the loop stops instead of spinning on a window whose update region
    // never empties.
    EXPECT_EQ(paints, 1);
    // The window is validated by hand so that it stops asking for paint once the test is over.
    ValidateRect(stubborn.Handle(), nullptr);
}

// Takes a pending WM_QUIT off the queue; its exit code, or -1 when there is none.
int TakeQuit() {
    MSG msg;
    if (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) && msg.message == WM_QUIT)
        return static_cast<int>(msg.wParam);
    return -1;
}

TEST(ProcessPaintMessages, KeepsAQuitMessageForTheApplication) {
    TestWindow window(WS_POPUP | WS_VISIBLE, RECT{0, 0, 40, 40});
    ProcessPaintMessages();
    InvalidateRect(window.Handle(), nullptr, FALSE);
    // The quit is posted while a paint is still pending, and ProcessPaintMessages must leave it
    // queued with its exit code 7.
    PostQuitMessage(7);
    ProcessPaintMessages();
    EXPECT_EQ(TakeQuit(), 7);
    ValidateRect(window.Handle(), nullptr);
}

TEST(RemoveMessages, RemovesTheRangeOnly) {
    TestWindow window(WS_POPUP, RECT{0, 0, 10, 10});
    // WM_USER + 10 lies outside the range and must still be there afterwards.
    for (UINT msg : {WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_USER + 10}) PostMessageW(window.Handle(), msg, 0, 0);
    RemoveMessages(WM_USER + 1, WM_USER + 3);
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, window.Handle(), WM_USER + 1, WM_USER + 3, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessageW(&msg, window.Handle(), WM_USER + 10, WM_USER + 10, PM_REMOVE));
}

TEST(RemoveMessages, PostsAQuitMessageAgainAndStops) {
    TestWindow window(WS_POPUP, RECT{0, 0, 10, 10});
    PostMessageW(window.Handle(), WM_USER + 1, 0, 0);
    PostQuitMessage(3);
    RemoveMessages(0, 0xFFFF);  // would spin for ever on the quit message
    // On meeting WM_QUIT, RemoveMessages posts it again and stops, so exit code 3 is still
    // pending.
    EXPECT_EQ(TakeQuit(), 3);
    MSG msg;
    // The rest of the window's queue is drained so later tests start empty.
    while (PeekMessageW(&msg, window.Handle(), 0, 0, PM_REMOVE)) {}
}

}  // namespace
