// What moves on a dock shows what it now holds once the move is done: after a real drag (or a scroll) the
// screen equals the screen after a forced full redraw of the same windows. Each case waits until painting
// has finished, before and after the redraw, and compares the form's client area pixel by pixel. The form
// is themed ("Default"): its docks carry the theme's background.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "forms/StdCtrls.h"
#include "tbk/TBKDkPanelsCheckBox.h"
#include "tbk/TBKDkPanelsLink.h"
#include "tbk/TBKDkPanelsRadioButton.h"
#include "tbk/TBKDock.h"
#include "tbk/TBKExtItems.h"
#include "tbk/TBKItems.h"
#include "tbk/TBKPageScroller.h"
#include "tbk/TBKToolWindow.h"
#include "tbk/TBKToolbar.h"
#include "toolbar/TBDockBackground.h"
#include "toolbar/TBToolWindow.h"
#include "tests/tbk/DockablePanelSupport.h"

namespace {

namespace ri = realinput;
using mq::testing::TWindowPicture;

constexpr UINT kFullRedraw = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW;

bool PaintPending() {
    MSG msg;
    return PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE) != 0;
}

// Where two pictures of the same window differ, inside `area`.
struct TDifference {
    int Count = 0;
    RECT Bounds{0, 0, 0, 0};
    std::string Describe() const {
        std::ostringstream s;
        s << Count << " pixels differ, within (" << Bounds.left << "," << Bounds.top << ")-(" << Bounds.right << ","
          << Bounds.bottom << ")";
        return s.str();
    }
};

TDifference Compare(const TWindowPicture& a, const TWindowPicture& b, const RECT& area) {
    TDifference d;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            if (a.At(x, y) == b.At(x, y)) continue;
            if (d.Count++ == 0) {
                d.Bounds = {x, y, x + 1, y + 1};
            } else {
                d.Bounds.left = std::min<LONG>(d.Bounds.left, x);
                d.Bounds.top = std::min<LONG>(d.Bounds.top, y);
                d.Bounds.right = std::max<LONG>(d.Bounds.right, x + 1);
                d.Bounds.bottom = std::max<LONG>(d.Bounds.bottom, y + 1);
            }
        }
    return d;
}

// The client area of `wnd` in its window's coordinates.
RECT ClientInWindow(HWND wnd) {
    RECT client, window;
    GetClientRect(wnd, &client);
    GetWindowRect(wnd, &window);
    MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    OffsetRect(&client, -window.left, -window.top);
    return client;
}

class MovedWindowPaint : public ::testing::Test {
protected:
    void SetUp() override {
        TBKSetTheme("Default");
        Application->ProcessMessages();
        ASSERT_TRUE(ri::Activate(F.Form->Handle()));
        ri::Settle();
    }
    void TearDown() override { ri::ParkPointer(F.Form->Handle()); }

    // The form's client area as the screen shows it now, row by row.
    std::vector<COLORREF> ShownClient() const {
        HWND form = F.Form->Handle();
        const TWindowPicture shown(form, TWindowPicture::TSource::Shown);
        const RECT client = ClientInWindow(form);
        std::vector<COLORREF> pixels;
        for (int y = client.top; y < client.bottom; ++y)
            for (int x = client.left; x < client.right; ++x) pixels.push_back(shown.At(x, y));
        return pixels;
    }

    // The form as the screen shows it once painting has finished: nothing waits for a paint, and the
    // pixels have stayed the same for a while.
    std::unique_ptr<TWindowPicture> SettledPicture() {
        EXPECT_TRUE(ri::WaitUntilSteady(
            "a settled picture of the form", [&] { return ShownClient(); },
            [](const std::vector<COLORREF>&) { return !PaintPending(); }, 50));
        return std::make_unique<TWindowPicture>(F.Form->Handle(), TWindowPicture::TSource::Shown);
    }

    // The screen after the move equals the screen after every window of the form painted itself anew.
    void ExpectShownAsRedrawn(const std::string& shotName) {
        // The pointer leaves the windows, so that no hover comes or goes between the two pictures.
        ri::ParkPointer(F.Form->Handle());
        std::unique_ptr<TWindowPicture> moved = SettledPicture();
        RedrawWindow(F.Form->Handle(), nullptr, nullptr, kFullRedraw);
        std::unique_ptr<TWindowPicture> redrawn = SettledPicture();
        ASSERT_TRUE(moved && redrawn);
        moved->Save(shotName + "_AfterMove");
        redrawn->Save(shotName + "_Redrawn");
        const TDifference d = Compare(*moved, *redrawn, ClientInWindow(F.Form->Handle()));
        EXPECT_EQ(d.Count, 0) << "the screen after the move and after a full redraw: " << d.Describe();
    }

    // A floating panel holding a link, a check box and two radio buttons, with room to grab it below them.
    TTBKDockablePanel* FloatingPanelWithControls(const char* name) {
        TTBKDockablePanel* panel = F.AddPanel(nullptr, name);
        panel->SetParent(F.Form.get());
        auto place = [&](TTBKTextObject* control, const char* caption, int top) {
            control->SetBounds(8, top, 120, 17);
            control->SetCaption(caption);
            control->SetParent(panel);
        };
        place(New<TTBKLink>(F.Form.get()), "Visit the site", 8);
        auto* box = New<TTBKCheckBox>(F.Form.get());
        place(box, "Show hidden", 30);
        box->SetChecked(true);
        auto* first = New<TTBKRadioButton>(F.Form.get());
        place(first, "By name", 52);
        first->SetChecked(true);
        place(New<TTBKRadioButton>(F.Form.get()), "By date", 74);
        panel->SetFloatingWidth(150);
        panel->SetFloatingHeight(140);
        panel->SetFloating(true);
        panel->SetFloatingPosition(TPoint{F.FormPoint(260, 200).x, F.FormPoint(260, 200).y});
        Application->ProcessMessages();
        return panel;
    }

    TTBKToolbar* ToolbarWithAnEditBox(TTBDock* dock) {
        auto* bar = New<TTBKToolbar>(F.Form.get());
        bar->SetCaption("Bar");
        auto* open = New<TTBKItem>(F.Form.get());
        open->SetCaption("Open");
        bar->Items()->Add(open);
        auto* edit = New<TTBKEditItem>(F.Form.get());
        edit->SetEditWidth(90);
        edit->SetText("find me");
        bar->Items()->Add(edit);
        auto* save = New<TTBKItem>(F.Form.get());
        save->SetCaption("Save");
        bar->Items()->Add(save);
        bar->SetDockRow(0);
        bar->SetDockPos(0);
        bar->SetParent(dock);
        return bar;
    }

    TPanelForm F;
};

// Dragged into the right dock beside a toolbar, first before it and then behind it, the panel shows its
// controls at its last place, and neither window keeps the other's old image.
TEST_F(MovedWindowPaint, APanelDraggedIntoASideDock) {
    auto* right = F.AddDock<TTBKDock>(dpRight, "Right");
    TTBKToolbar* bar = ToolbarWithAnEditBox(right);
    TTBKDockablePanel* panel = FloatingPanelWithControls("Options");
    Application->ProcessMessages();
    ASSERT_TRUE(panel->Floating());
    ASSERT_TRUE(right->UsingBackground());
    // Grabbed in the middle of its free client area, the panel's docked rectangle is centred on the cursor.
    POINT grab{panel->ClientWidth() - 10, panel->ClientHeight() / 2};
    ClientToScreen(panel->Handle(), &grab);
    const RECT dock = WindowRectOf(right);
    const int y = F.FormPoint(0, 200).y;
    DragAsAPerson(grab, {F.FormPoint(420, 200), POINT{dock.left - 10, y}, POINT{dock.left - 12, y + 4},
                         POINT{dock.right - 4, y + 4}, POINT{dock.right - 3, y + 8}});
    ASSERT_EQ(panel->CurrentDock(), right);
    ASSERT_EQ(bar->Left(), 0);
    ASSERT_GE(panel->Left(), bar->Width());
    ExpectShownAsRedrawn("MovedPaint_PanelIntoSideDock");
}

// Dropped above a toolbar, the panel takes the first row and pushes the toolbar to the next one: neither
// keeps the other's old image.
TEST_F(MovedWindowPaint, APanelDroppedAboveAToolbarPushesItDown) {
    auto* top = F.AddDock<TTBKDock>(dpTop, "Top");
    TTBKToolbar* bar = ToolbarWithAnEditBox(top);
    TTBKDockablePanel* panel = FloatingPanelWithControls("Options");
    Application->ProcessMessages();
    ASSERT_EQ(bar->Top(), 0);
    // Grabbed in the middle of its free client area, the panel's docked rectangle is centred on the cursor.
    POINT grab{panel->ClientWidth() - 10, panel->ClientHeight() / 2};
    ClientToScreen(panel->Handle(), &grab);
    const RECT dock = WindowRectOf(top);
    DragAsAPerson(grab, {F.FormPoint(200, 120), F.FormPoint(200, 60), POINT{grab.x - 60, dock.bottom + 2},
                         POINT{grab.x - 62, dock.bottom + 4}, POINT{grab.x - 70, dock.top + 4},
                         POINT{grab.x - 80, dock.top + 2}});
    ASSERT_EQ(panel->CurrentDock(), top);
    ASSERT_EQ(panel->Top(), 0);
    ASSERT_GE(bar->Top(), panel->Height());
    ExpectShownAsRedrawn("MovedPaint_PanelPushesToolbar");
}

// A tool window dragged along the top dock by its handle shows its button at the new place: a themed one on
// the theme's background, and a plain one on a tiled background object.
struct TToolWindowCase {
    const char* What;
    bool Themed;
};
class ToolWindowAlongADock : public MovedWindowPaint, public ::testing::WithParamInterface<TToolWindowCase> {};

TEST_P(ToolWindowAlongADock, ShowsItsButtonAtTheNewPlace) {
    const TToolWindowCase c = GetParam();
    TTBDock* top = nullptr;
    TTBToolWindow* tools = nullptr;
    TOwned<TBitmap> tile;
    if (c.Themed) {
        top = F.AddDock<TTBKDock>(dpTop, "Top");
        tools = New<TTBKToolWindow>(F.Form.get());
    } else {
        top = F.AddDock<TTBDock>(dpTop, "Top");
        tile.reset(New<TBitmap>());
        tile->SetSize(5, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) tile->ScanLine(y)[x] = ((40 * x + 10) << 16) | ((60 * y + 20) << 8) | 200;
        auto* background = New<TTBBackground>(F.Form.get());
        background->SetBitmap(tile.get());
        top->SetBackground(background);
        tools = New<TTBToolWindow>(F.Form.get());
    }
    tools->SetCaption("Tools");
    tools->SetClientAreaSize(120, 40);
    auto* button = New<TButton>(F.Form.get());
    button->SetCaption("Apply");
    button->SetBounds(8, 8, 80, 24);
    button->SetParent(tools);
    tools->SetDockPos(0);
    tools->SetParent(top);
    Application->ProcessMessages();
    ASSERT_TRUE(top->UsingBackground());
    const RECT r = WindowRectOf(tools);
    const POINT handle{r.left + 4, (r.top + r.bottom) / 2};
    const int left = tools->Left();
    DragAsAPerson(handle, {POINT{handle.x + 20, handle.y}, POINT{handle.x + 90, handle.y},
                           POINT{handle.x + 137, handle.y + 1}});
    ASSERT_EQ(tools->CurrentDock(), top);
    ASSERT_GT(tools->Left(), left + 100);
    ExpectShownAsRedrawn(std::string("MovedPaint_ToolWindowAlongDock_") + c.What);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolWindowAlongADock,
                         ::testing::Values(TToolWindowCase{"Themed", true}, TToolWindowCase{"TiledBackground", false}),
                         [](const ::testing::TestParamInfo<TToolWindowCase>& info) {
                             return std::string(info.param.What);
                         });

// A multi dock of three panels, the first holding a page scroller of check box rows.
class ScrolledPanels : public MovedWindowPaint {
protected:
    // Along a left dock, one above the other.
    void Build(int rows) {
        Multi = F.AddDock<TTBKMultiDock>(dpLeft, "Multi");
        for (int i = 0; i < 3; ++i) {
            const std::string name = "Panel" + std::to_string(i);
            TTBKDockablePanel* p = F.AddPanel(nullptr, name.c_str(), i * 150);
            p->SetSplitHeight(150);
            p->SetDockedWidth(160);
            p->SetParent(Multi);
            Panels.push_back(p);
        }
        Scroller = New<TTBKPageScroller>(F.Form.get());
        Scroller->SetAlign(alClient);
        Scroller->SetParent(Panels[0]);
        for (int i = 0; i < rows; ++i) {
            auto* box = New<TTBKCheckBox>(F.Form.get());
            box->SetBounds(6, 4 + 22 * i, 130, 20);
            box->SetCaption("Option " + std::to_string(i + 1));
            box->SetChecked(i % 3 == 0);
            box->SetParent(Scroller);
        }
        Scroller->SetAutoRange(true);
        Application->ProcessMessages();
    }
    TTBKMultiDock* Multi = nullptr;
    std::vector<TTBKDockablePanel*> Panels;
    TTBKPageScroller* Scroller = nullptr;
};

// Scrolled to its end, the page scroller shows its rows as they now lie.
TEST_F(ScrolledPanels, ScrollingToTheEndShowsTheRowsAsTheyNowLie) {
    Build(14);
    ASSERT_GT(Scroller->MaxPosition(), 100);
    Scroller->SetPosition(Scroller->MaxPosition());
    ExpectShownAsRedrawn("MovedPaint_ScrolledToTheEnd");
}

// A split drag between the first two panels while the first one's page scroller is scrolled to its end: the
// scroller grows, its position is pulled back and, once the content fits, its start button goes. Its rows
// come back as they now lie, with nothing of their old places or of the neighbour's caption among them.
struct TSplitCase {
    const char* What;
    int Rows;
    int Travel;
    bool StartButtonStays;
};
class SplitBesideAScrolledPageScroller : public ScrolledPanels, public ::testing::WithParamInterface<TSplitCase> {};

TEST_P(SplitBesideAScrolledPageScroller, ShowsTheScrollerAsItNowLies) {
    const TSplitCase c = GetParam();
    Build(c.Rows);
    ASSERT_GT(Scroller->MaxPosition(), 0);
    Scroller->SetPosition(Scroller->MaxPosition());
    const int position = Scroller->Position();
    // The drag starts from a screen that shows everything as it is.
    RedrawWindow(F.Form->Handle(), nullptr, nullptr, kFullRedraw);
    ri::Settle();

    const RECT r = WindowRectOf(Panels[0]);
    const POINT split{(r.left + r.right) / 2, r.bottom - 1};
    const int height = Panels[0]->Height();
    DragAsAPerson(split, {POINT{split.x, split.y + c.Travel / 2}, POINT{split.x, split.y + c.Travel}});
    ASSERT_EQ(Panels[0]->Height(), height + c.Travel);
    ASSERT_LT(Scroller->Position(), position);
    ASSERT_EQ(Scroller->StartButtonShown(), c.StartButtonStays);
    ExpectShownAsRedrawn(std::string("MovedPaint_SplitBesideScroller_") + c.What);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitBesideAScrolledPageScroller,
                         ::testing::Values(TSplitCase{"StartButtonGoes", 7, 40, false},
                                           TSplitCase{"PulledBack", 14, 40, true}),
                         [](const ::testing::TestParamInfo<TSplitCase>& info) { return std::string(info.param.What); });

}  // namespace
