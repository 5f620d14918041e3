// The popup window itself: how it announces its showing (WM_TB_POPUPSHOWING) with and without the show
// animation, and what a popup taller than the monitor paints: its frame in both styles and the scroll
// arrows in their bands.

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "forms/Forms.h"
#include "tests/support/RealInput.h"
#include "tests/support/SpiScope.h"
#include "tests/toolbar/TBPopupTestSupport.h"
#include "tests/toolbar/ToolbarTestSupport.h"
#include "toolbar/TBItemKinds.h"
#include "toolbar/TBItemPopupWindow.h"
#include "toolbar/TBItemViewer.h"

namespace {

using mq::testing::TestSurface;
using mq::testing::TSpiScope;

// What the popups made by TShowingRoot were told about their showing, and the answer they give to 1.
struct TShowingLog {
    std::mutex Lock;
    std::vector<WPARAM> Seen;
    LRESULT AnswerToAnimationStart = 0;

    void Add(WPARAM w) {
        std::lock_guard<std::mutex> hold(Lock);
        Seen.push_back(w);
    }
    std::vector<WPARAM> Copy() {
        std::lock_guard<std::mutex> hold(Lock);
        return Seen;
    }
};
TShowingLog gShowing;

// A popup window that records WM_TB_POPUPSHOWING, as a themed popup listens to it for its shadow.
class TShowingPopup : public TTBPopupWindow {
    MQ_CLASS(TShowingPopup, TTBPopupWindow)
public:
    using TTBPopupWindow::TTBPopupWindow;

protected:
    void Dispatch(TMessage& m) override {
        if (m.Msg == WM_TB_POPUPSHOWING) {
            gShowing.Add(m.WParam);
            m.Result = m.WParam == TPS_ANIMSTART ? gShowing.AnswerToAnimationStart : 0;
            return;
        }
        TTBPopupWindow::Dispatch(m);
    }
};
MQ_DEFINE_CLASS(TShowingPopup)

class TShowingRoot : public TTBRootItem {
    MQ_CLASS(TShowingRoot, TTBRootItem)
public:
    using TTBRootItem::TTBRootItem;
    TTBPopupWindowClass GetPopupWindowClass() const override { return TTBPopupWindowClass::Of<TShowingPopup>(); }
};
MQ_DEFINE_CLASS(TShowingRoot)

std::vector<HWND> PopupWindows() {
    return realinput::TopLevelWindows(realinput::WindowOfClass("TShowingPopup"));
}

struct TShowingCase {
    const char* Name;
    bool Animation;
    bool Fade;
    LRESULT AnswerToStart;
    std::vector<WPARAM> Expected;
};

class TBPopupShowing : public ::testing::TestWithParam<TShowingCase> {};

// The menu is opened by Popup and closed with Esc once the last announcement (2 or 3) has come; a popup
// that never announced its end would fail the wait, and the Esc still ends the loop.
TEST_P(TBPopupShowing, AnnouncesItsShowing) {
    const TShowingCase& c = GetParam();
    TSpiScope spi;
    spi.SetFlag(SPI_GETMENUANIMATION, SPI_SETMENUANIMATION, c.Animation);
    spi.SetFlag(SPI_GETMENUFADE, SPI_SETMENUFADE, c.Fade);
    TForm* form = New<TForm>(Application, TCreateNew{});
    form->SetBounds(60, 60, 300, 200);
    form->Show();
    realinput::Activate(form->Handle());
    realinput::MoveTo(POINT{700, 700});  // a pointer entering the popup would cut the animation short
    TShowingRoot* root = New<TShowingRoot>(nullptr);
    for (const char* caption : {"&One", "&Two"}) {
        auto* item = New<TTBItem>(nullptr);
        item->SetCaption(caption);
        root->Add(item);
    }
    gShowing.Seen.clear();
    gShowing.AnswerToAnimationStart = c.AnswerToStart;

    bool announced = false;
    const DWORD gui = GetCurrentThreadId();
    realinput::TInputScript script([&] {
        announced = realinput::WaitUntil([] {
            const std::vector<WPARAM> seen = gShowing.Copy();
            return !seen.empty() && (seen.back() == TPS_ANIMFINISHED || seen.back() == TPS_NOANIM);
        });
        tbpopuptest::EndTheLoop(gui, [] { return !PopupWindows().empty(); });
    });
    root->Popup(200, 150, false, tbpaLeft);
    script.Join();

    EXPECT_TRUE(announced);
    EXPECT_EQ(gShowing.Copy(), c.Expected);
    EXPECT_TRUE(PopupWindows().empty());
    root->Free();
    form->Free();
    realinput::Settle();
}

INSTANTIATE_TEST_SUITE_P(
    Animation, TBPopupShowing,
    ::testing::Values(TShowingCase{"Off", false, false, 0, {TPS_NOANIM}},
                      TShowingCase{"Slide", true, false, 0, {TPS_ANIMSTART, TPS_ANIMFINISHED}},
                      TShowingCase{"Fade", true, true, 0, {TPS_ANIMSTART, TPS_ANIMFINISHED}},
                      TShowingCase{"Refused", true, false, 1, {TPS_ANIMSTART, TPS_NOANIM}}),
    [](const ::testing::TestParamInfo<TShowingCase>& info) { return std::string(info.param.Name); });

// ---- a popup taller than the monitor ----

constexpr int kBand = 19;
constexpr int kFrame = 3;

COLORREF Rgb(TColor c) { return ColorToRGB(c); }

// The popup's whole window image, frame included, as WM_PRINT draws it.
void PrintWindowInto(HWND wnd, TestSurface& surface) {
    SendMessageW(wnd, WM_PRINT, reinterpret_cast<WPARAM>(surface.DC()),
                 PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
}

// The box of the pixels in `band` (window coordinates) that are not the menu colour.
RECT InkIn(const TestSurface& s, const RECT& band, COLORREF background) {
    RECT box{band.right, band.bottom, band.left, band.top};
    for (int y = band.top; y < band.bottom; ++y)
        for (int x = band.left; x < band.right; ++x)
            if (s.Pixel(x, y) != background) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box.right > box.left ? box : RECT{};
}

// Number of arrow-coloured pixels in each row of `box`.
std::vector<int> RowWidths(const TestSurface& s, const RECT& box, COLORREF ink) {
    std::vector<int> widths;
    for (int y = box.top; y < box.bottom; ++y) {
        int n = 0;
        for (int x = box.left; x < box.right; ++x) n += s.Pixel(x, y) == ink ? 1 : 0;
        widths.push_back(n);
    }
    return widths;
}

class TBTallPopup : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        FSpi.SetFlag(SPI_GETMENUANIMATION, SPI_SETMENUANIMATION, false);
        FSpi.SetFlag(SPI_GETFLATMENU, SPI_SETFLATMENU, GetParam());
        FRoot = New<TTBRootItem>(nullptr);
        for (int i = 0; i < 90; ++i) {
            auto* item = New<TTBItem>(nullptr);
            item->SetCaption("Entry " + std::to_string(i));
            FRoot->Add(item);
        }
        FWindow = static_cast<TTBPopupWindow*>(
            FRoot->CreatePopup(nullptr, nullptr, false, false, false, TPoint{200, 0}, tbpaLeft));
    }
    void TearDown() override {
        FWindow->Free();
        FRoot->Free();
    }

    TSpiScope FSpi;
    TTBRootItem* FRoot = nullptr;
    TTBPopupWindow* FWindow = nullptr;
};

// Scrolled once, the popup shows both arrows: a 7-px-wide triangle of four rows in the middle of each
// 19-px band, and nothing else there (the entries behind the bands are hidden). The frame is 3 px: with
// flat menus a shadow line and two lines of the menu colour, else a raised edge and a face-coloured line.
TEST_P(TBTallPopup, PaintsItsArrowBandsAndFrame) {
    const bool flat = GetParam();
    TTBView* view = FWindow->View();
    ASSERT_TRUE(view->ShowDownArrow());
    ASSERT_FALSE(view->ShowUpArrow());
    view->Scroll(true);
    ASSERT_TRUE(view->ShowUpArrow());
    ASSERT_TRUE(view->ShowDownArrow());

    RECT wr{};
    GetWindowRect(FWindow->Handle(), &wr);
    const int w = wr.right - wr.left, h = wr.bottom - wr.top;
    RECT monitor{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &monitor, 0);
    EXPECT_EQ(h, monitor.bottom - monitor.top) << "as tall as the monitor's work area";

    TestSurface s(w, h, RGB(255, 0, 255));
    PrintWindowInto(FWindow->Handle(), s);
    mq::testing::SaveTestShot(flat ? "TallPopup_Flat" : "TallPopup_Raised", s.DC(), RECT{0, 0, w, h});

    const COLORREF menu = Rgb(clMenu);
    const COLORREF ink = Rgb(clWindowText);
    const int cw = w - 2 * kFrame, ch = h - 2 * kFrame;
    const int cx = kFrame + cw / 2;

    // The up band: the tip on top.
    const RECT up = InkIn(s, RECT{kFrame, kFrame, kFrame + cw, kFrame + kBand}, menu);
    const int upCentreY = kFrame + kBand / 2 - 1;
    EXPECT_EQ(up.left, cx - 3);
    EXPECT_EQ(up.right, cx + 4);
    EXPECT_EQ(up.top, upCentreY - 1);
    EXPECT_EQ(up.bottom, upCentreY + 3);
    EXPECT_EQ(RowWidths(s, up, ink), (std::vector<int>{1, 3, 5, 7}));

    // The down band: the tip below.
    const int downTop = kFrame + ch - kBand;
    const RECT down = InkIn(s, RECT{kFrame, downTop, kFrame + cw, kFrame + ch}, menu);
    const int downCentreY = (downTop + downTop + kBand) / 2 - 1;
    EXPECT_EQ(down.left, cx - 3);
    EXPECT_EQ(down.right, cx + 4);
    EXPECT_EQ(down.top, downCentreY - 1);
    EXPECT_EQ(down.bottom, downCentreY + 3);
    EXPECT_EQ(RowWidths(s, down, ink), (std::vector<int>{7, 5, 3, 1}));

    // Entries are drawn between the bands.
    const RECT between = InkIn(s, RECT{kFrame, kFrame + kBand, kFrame + cw, downTop}, menu);
    EXPECT_LT(between.top, kFrame + kBand + 20);
    EXPECT_GT(between.bottom, downTop - 20);

    // The frame, read along the middle of the left and top edges.
    const int midY = h / 2, midX = w / 2;
    if (flat) {
        for (const POINT p : {POINT{0, midY}, POINT{midX, 0}, POINT{w - 1, midY}, POINT{midX, h - 1}})
            EXPECT_EQ(s.Pixel(p.x, p.y), Rgb(clBtnShadow)) << p.x << "," << p.y;
        for (int i = 1; i < kFrame; ++i) {
            EXPECT_EQ(s.Pixel(i, midY), menu);
            EXPECT_EQ(s.Pixel(midX, h - 1 - i), menu);
        }
    } else {
        // A raised edge: light outside and highlight inside on the left and top, dark shadow outside and
        // shadow inside on the right and bottom.
        EXPECT_EQ(s.Pixel(0, midY), Rgb(cl3DLight));
        EXPECT_EQ(s.Pixel(1, midY), Rgb(clBtnHighlight));
        EXPECT_EQ(s.Pixel(midX, 1), Rgb(clBtnHighlight));
        EXPECT_EQ(s.Pixel(w - 1, midY), Rgb(cl3DDkShadow));
        EXPECT_EQ(s.Pixel(w - 2, midY), Rgb(clBtnShadow));
        EXPECT_EQ(s.Pixel(midX, h - 1), Rgb(cl3DDkShadow));
        EXPECT_EQ(s.Pixel(midX, h - 2), Rgb(clBtnShadow));
        EXPECT_EQ(s.Pixel(kFrame - 1, midY), Rgb(clBtnFace));
        EXPECT_EQ(s.Pixel(w - kFrame, midY), Rgb(clBtnFace));
    }
}

// A tall menu opened with Popup while a person's steps run on a second thread.
class TBTallPopupUser : public ::testing::Test {
protected:
    void SetUp() override {
        FSpi.SetFlag(SPI_GETMENUANIMATION, SPI_SETMENUANIMATION, false);
        FForm = New<TForm>(Application, TCreateNew{});
        FForm->SetBounds(400, 60, 300, 200);
        FForm->Show();
        realinput::Activate(FForm->Handle());
        realinput::MoveTo(POINT{700, 700});
        FRoot = New<TTBRootItem>(nullptr);
        for (int i = 0; i < 90; ++i) {
            auto* item = New<TTBItem>(nullptr);
            item->SetCaption("Entry " + std::to_string(i));
            FRoot->Add(item);
        }
    }
    void TearDown() override {
        FRoot->Free();
        FForm->Free();
        realinput::Settle();
    }
    // Runs `steps` with the popup's window and view once it shows; the menu is closed afterwards.
    void PopupWhile(const std::function<void(HWND, TTBView*)>& steps) {
        const DWORD gui = GetCurrentThreadId();
        realinput::TInputScript script([&] {
            HWND wnd = realinput::WaitForWindow(realinput::WindowOfClass("TTBPopupWindow"));
            auto menuShown = [&] { return wnd && IsWindow(wnd) && IsWindowVisible(wnd); };
            if (wnd) steps(wnd, static_cast<TTBPopupWindow*>(FindControl(wnd))->View());
            else ADD_FAILURE() << "no popup";
            tbpopuptest::EndTheLoop(gui, menuShown);
        });
        FRoot->Popup(200, 0, false, tbpaLeft);
        script.Join();
    }

    TSpiScope FSpi;
    TForm* FForm = nullptr;
    TTBRootItem* FRoot = nullptr;
};

// Resting the pointer on the down band scrolls the menu (the view's timer, serviced by the menu loop);
// resting it on the up band scrolls it back to the top.
TEST_F(TBTallPopupUser, ThePointerOnABandScrolls) {
    bool scrolledDown = false, scrolledBack = false;
    PopupWhile([&](HWND wnd, TTBView* view) {
        RECT wr{};
        GetWindowRect(wnd, &wr);
        const int x = (wr.left + wr.right) / 2;
        // Rest on the band again when Wine's stale echo of the move took the pointer away.
        auto restUntil = [&](int y, const std::function<bool()>& done) {
            return static_cast<bool>(realinput::MoveUntil(POINT{x, y}, done));
        };
        scrolledDown = restUntil(wr.bottom - kFrame - kBand / 2, [&] { return view->ShowUpArrow(); });
        scrolledBack = restUntil(wr.top + kFrame + kBand / 2, [&] { return !view->ShowUpArrow(); });
    });
    EXPECT_TRUE(scrolledDown);
    EXPECT_TRUE(scrolledBack);
}

// Keys that select an entry behind a band scroll it into view: Up from nothing wraps to the last entry,
// Home goes back to the first.
TEST_F(TBTallPopupUser, KeysScrollTheSelectionIntoView) {
    bool lastShown = false, firstShown = false;
    PopupWhile([&](HWND, TTBView* view) {
        auto selectedShown = [view](int index) {
            TTBItemViewer* sel = view->Selected();
            return sel && sel == view->Viewers(index) && sel->Show;
        };
        realinput::Press(VK_UP);
        lastShown = realinput::WaitUntil([&] { return selectedShown(89) && !view->ShowDownArrow(); });
        EXPECT_TRUE(view->ShowUpArrow());
        realinput::Press(VK_HOME);
        firstShown = realinput::WaitUntil([&] { return selectedShown(0) && !view->ShowUpArrow(); });
        EXPECT_TRUE(view->ShowDownArrow());
    });
    EXPECT_TRUE(lastShown);
    EXPECT_TRUE(firstShown);
}

INSTANTIATE_TEST_SUITE_P(Frames, TBTallPopup, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Flat" : "Raised");
                         });

}  // namespace
