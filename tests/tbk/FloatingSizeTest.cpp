// A floating dockable panel or themed tool window keeps the size the person gives it by its frame: docked and
// floated again, or saved and loaded into a new form, it comes back at that size. Every step by the real
// mouse.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "rtl/Text.h"
#include "tbk/TBKToolWindow.h"
#include "tests/tbk/DockablePanelSupport.h"
#include "toolbar/TBDockPositions.h"

namespace {

namespace ri = realinput;

enum class TKind { Panel, ToolWindow };

struct TSizingCase {
    const char* Name;
    TKind Kind;
    int HitCode;  // where the frame is taken
    POINT Travel;
};

void PrintTo(const TSizingCase& c, std::ostream* os) { *os << c.Name; }

// The window's client size, which is the floating form's client area while it floats.
TPoint ClientSizeOf(TTBCustomDockableWindow* w) { return TPoint{w->ClientWidth(), w->ClientHeight()}; }

// The size the window remembers for floating.
TPoint RememberedFloatingSize(TTBCustomDockableWindow* w) {
    if (auto* panel = dynamic_cast<TTBKDockablePanel*>(w)) return {panel->FloatingWidth(), panel->FloatingHeight()};
    auto* tool = static_cast<TTBToolWindow*>(w);
    return {tool->BarWidth(), tool->BarHeight()};
}

std::string Shown(TPoint p) { return std::to_string(p.X) + " x " + std::to_string(p.Y); }

// A form with a left dock holding the window of the case, named as the saved positions name them.
struct TSizingForm : TPanelForm {
    TTBDock* Left = nullptr;
    TTBCustomDockableWindow* Window = nullptr;

    explicit TSizingForm(TKind kind) {
        Left = AddDock(dpLeft, "LeftDock");
        if (kind == TKind::Panel) {
            Window = AddPanel(Left, "Sized");
            return;
        }
        auto* tool = New<TTBKToolWindow>(Form.get());
        tool->SetName("Sized");
        tool->SetCaption("Sized");
        tool->SetHideWhenInactive(false);
        tool->SetClientAreaSize(120, 90);
        tool->SetParent(Left);
        Window = tool;
    }
};

// A point where `wnd` answers `code` to the hit test, searched along the given line of its window.
POINT PointWithHitCode(HWND wnd, int code, bool alongTop) {
    RECT r;
    GetWindowRect(wnd, &r);
    for (int i = 1; i < 40; ++i) {
        const POINT p = alongTop ? POINT{r.left + 12, r.top + i} : POINT{r.left + i, r.top + 12};
        if (SendMessageW(wnd, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)) == code) return p;
    }
    return POINT{-1, -1};
}

// A point of the floating form's frame for the hit code, and the client size the travel should give.
POINT FramePoint(HWND form, int code) {
    RECT r;
    GetWindowRect(form, &r);
    const int midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
    switch (code) {
        case HTLEFT:
            return {r.left, midY};
        case HTRIGHT:
            return {r.right - 1, midY};
        case HTBOTTOM:
            return {midX, r.bottom - 1};
        case HTBOTTOMRIGHT:
            return {r.right - 1, r.bottom - 1};
        default:
            return {r.left, r.bottom - 1};  // HTBOTTOMLEFT
    }
}

TPoint SizedBy(TPoint client, int code, POINT travel) {
    const bool left = code == HTLEFT || code == HTBOTTOMLEFT;
    const bool right = code == HTRIGHT || code == HTBOTTOMRIGHT;
    const bool bottom = code == HTBOTTOM || code == HTBOTTOMLEFT || code == HTBOTTOMRIGHT;
    return {client.X + (left ? -travel.x : right ? travel.x : 0), client.Y + (bottom ? travel.y : 0)};
}

class FloatingSize : public ::testing::TestWithParam<TSizingCase> {
protected:
    void TearDown() override {
        if (!Path.empty()) DeleteFileW(Utf8ToWide(Path).c_str());
    }
    // Off the dock by its drag area, into the middle of the form.
    static void FloatByHand(TSizingForm& f) {
        const POINT from = PointWithHitCode(f.Window->Handle(), HTTBDragArea, true);
        ASSERT_NE(from.x, -1) << "no drag area along the docked window's top";
        DragAsAPerson(from, {f.FormPoint(260, 180), f.FormPoint(280, 200)});
        ASSERT_TRUE(f.Window->Floating());
    }
    // Back onto the left dock by the floating caption.
    static void DockByHand(TSizingForm& f) {
        HWND form = f.Window->FloatingParent()->Handle();
        const POINT from = PointWithHitCode(form, HTTBFloatingCaption, true);
        ASSERT_NE(from.x, -1) << "no caption on the floating form";
        DragAsAPerson(from, {f.FormPoint(40, 200), f.FormPoint(2, 220)});
        ASSERT_EQ(f.Window->CurrentDock(), f.Left);
    }
    // The floating form's frame where the case takes it, in a form whose window the person has floated.
    static POINT FloatedFrameOfTheCase(TSizingForm& f, int hitCode) {
        ri::Activate(f.Form->Handle());
        ri::Settle();
        FloatByHand(f);
        if (HasFailure()) return POINT{-1, -1};
        HWND form = f.Window->FloatingParent()->Handle();
        const POINT from = FramePoint(form, hitCode);
        EXPECT_EQ(SendMessageW(form, WM_NCHITTEST, 0, MAKELPARAM(from.x, from.y)), hitCode);
        return from;
    }
    std::string Path;
};

TEST_P(FloatingSize, TheSizeGivenByTheFrameComesBackOnFloatingAndFromTheSavedPositions) {
    const TSizingCase& c = GetParam();
    TSizingForm f(c.Kind);
    const POINT from = FloatedFrameOfTheCase(f, c.HitCode);
    ASSERT_FALSE(HasFailure());

    // The person takes the floating form's frame.
    const TPoint given = SizedBy(ClientSizeOf(f.Window), c.HitCode, c.Travel);
    DragAsAPerson(from, {POINT{from.x + c.Travel.x / 2, from.y + c.Travel.y / 2},
                         POINT{from.x + c.Travel.x, from.y + c.Travel.y}});
    ASSERT_EQ(Shown(ClientSizeOf(f.Window)), Shown(given));
    EXPECT_EQ(Shown(RememberedFloatingSize(f.Window)), Shown(given));

    DockByHand(f);
    FloatByHand(f);
    EXPECT_EQ(Shown(ClientSizeOf(f.Window)), Shown(given)) << "floated again";

    // Saved, and loaded into a new form.
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    Path = WideToUtf8(folder) + "mq_floating_size.ini";
    TBIniSavePositions(f.Form.get(), Path, "");
    TSizingForm again(c.Kind);
    TBIniLoadPositions(again.Form.get(), Path, "");
    ri::Settle();
    ASSERT_TRUE(again.Window->Floating());
    EXPECT_EQ(Shown(ClientSizeOf(again.Window)), Shown(given)) << "loaded into a new form";
    ri::ParkPointer(f.Form->Handle());
}

// Esc ends the sizing with the size the window had, remembered as well as shown.
TEST_P(FloatingSize, EscKeepsTheSizeTheWindowHad) {
    const TSizingCase& c = GetParam();
    TSizingForm f(c.Kind);
    const POINT from = FloatedFrameOfTheCase(f, c.HitCode);
    ASSERT_FALSE(HasFailure());
    const TPoint before = ClientSizeOf(f.Window);
    const TPoint given = SizedBy(before, c.HitCode, c.Travel);
    const auto sizedAsGiven = [&] { return ClientSizeOf(f.Window) == given; };
    const POINT halfway{from.x + c.Travel.x / 2, from.y + c.Travel.y / 2};
    const POINT to{from.x + c.Travel.x, from.y + c.Travel.y};
    ri::TWaited sized = ::testing::AssertionFailure();
    DragAsAPerson(from, {halfway, to}, [&] {
        // Esc once the drag has given the window the new size. Under Wine a late echo of an earlier place can
        // take the drag back after the move arrived: the hand then goes there again, by the same way.
        sized = ri::MoveUntil(to, sizedAsGiven, halfway, POINT{0, 0});
        ri::Press(VK_ESCAPE);
        ri::ButtonUp();
    });
    ASSERT_TRUE(sized) << "awaited " << Shown(given) << ", saw " << Shown(ClientSizeOf(f.Window));
    EXPECT_EQ(Shown(ClientSizeOf(f.Window)), Shown(before));
    EXPECT_EQ(Shown(RememberedFloatingSize(f.Window)), Shown(before));
    ri::ParkPointer(f.Form->Handle());
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FloatingSize,
    ::testing::Values(TSizingCase{"PanelByTheRightEdge", TKind::Panel, HTRIGHT, {40, 0}},
                      TSizingCase{"PanelByTheBottomRightCorner", TKind::Panel, HTBOTTOMRIGHT, {60, 60}},
                      TSizingCase{"PanelByTheLeftEdge", TKind::Panel, HTLEFT, {-30, 0}},
                      TSizingCase{"ToolWindowByTheBottomEdge", TKind::ToolWindow, HTBOTTOM, {0, 50}},
                      TSizingCase{"ToolWindowByTheBottomLeftCorner", TKind::ToolWindow, HTBOTTOMLEFT, {-40, 30}}),
    [](const ::testing::TestParamInfo<TSizingCase>& info) { return std::string(info.param.Name); });

}  // namespace
