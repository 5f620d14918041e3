// The mouse on a toolbar: a real press on a menu-bar item enters the menu loop and the pointer tracks on to
// the next menu; hovering makes an item hot and the toolbar's hint its hint, leaving clears it; the hint
// rectangle is the item's; items are no drag area; and a floating toolbar's edge drag between its exact
// sizes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TBAccTestSupport.h"
#include "TBToolbarTestSupport.h"
#include "forms/StdCtrls.h"
#include "tests/support/RealInput.h"
#include "toolbar/TBExtItems.h"
#include "toolbar/TBItemPopupWindow.h"
#include "toolbar/TBItemToolbarFont.h"

using namespace tbtoolbar;
using realinput::TInputScript;
using namespace tbacctest;

namespace {

class TPopups : public TObject {
public:
    void Popped(TTBCustomItem* sender, bool) { Events.push_back("popup " + sender->Caption()); }
    void Clicked(TObject* sender) { Events.push_back("click " + static_cast<TTBCustomItem*>(sender)->Caption()); }
    std::vector<std::string> Events;
};

std::vector<HWND> PopupWindows() { return realinput::TopLevelWindows(realinput::WindowOfClass("TTBPopupWindow")); }

POINT ScreenCentre(TTBToolbar* bar, TTBCustomItem* item) {
    bar->View()->ValidatePositions();
    const TRect r = bar->View()->Find(item)->BoundsRect;
    POINT p{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    ClientToScreen(bar->Handle(), &p);
    return p;
}

// A toolbar of six buttons floating over a shown form (the active window when `active`), shown also while
// the application is inactive: its exact sizes wrap the buttons 6, 3, 2 and 1 a line.
TTBToolbar* FloatingToolbarOfSix(TToolbarForm& f, bool active) {
    TTBToolbar* bar = f.MakeToolbar("Bar", 6);
    bar->SetParent(f.Form.get());
    bar->SetHideWhenInactive(false);
    bar->SetFloating(true);
    if (active) f.ShowActive();
    else f.Show();
    return bar;
}

class ToolbarMouse : public ::testing::Test {
protected:
    void SetUp() override {
        Dock = F.AddDock(dpTop, "Top");
        Bar = F.MakeToolbar("MenuBar", 0);
        Bar->SetMenuBar(true);
        File = AddSubmenu("&File", "&Open");
        Edit = AddSubmenu("&Edit", "&Copy");
        Bar->SetParent(Dock);
        Tools = F.MakeToolbar("Tools", 3);
        Tools->SetShowHint(true);
        Tools->Items()->Items(1)->SetHint("Paste|Pastes the clipboard");
        Tools->SetDockRow(1);
        Tools->SetParent(Dock);
    }
    TTBSubmenuItem* AddSubmenu(const std::string& caption, const std::string& child) {
        auto* sub = New<TTBSubmenuItem>(F.Form.get());
        sub->SetCaption(caption);
        sub->OnPopup = TTBPopupEvent(&Rec, &TPopups::Popped);
        auto* item = New<TTBItem>(F.Form.get());
        item->SetCaption(child);
        item->OnClick = TNotifyEvent(&Rec, &TPopups::Clicked);
        sub->Add(item);
        Bar->Items()->Add(sub);
        return sub;
    }
    TToolbarForm F;
    TPopups Rec;
    TTBDock* Dock = nullptr;
    TTBToolbar* Bar = nullptr;
    TTBToolbar* Tools = nullptr;
    TTBSubmenuItem* File = nullptr;
    TTBSubmenuItem* Edit = nullptr;
};

TEST_F(ToolbarMouse, PressOnAMenuOpensItAndThePointerTracksToTheNext) {
    F.ShowActive();
    const POINT file = ScreenCentre(Bar, File), edit = ScreenCentre(Bar, Edit);
    realinput::MoveTo(file);
    TInputScript script([&] {
        realinput::ClickAt(file);
        EXPECT_TRUE(realinput::WaitUntil([] { return PopupWindows().size() == 1; }));
        realinput::MoveTo(POINT{edit.x - 2, edit.y});
        realinput::MoveTo(edit);
        EXPECT_TRUE(realinput::WaitUntil([&] { return Rec.Events.size() >= 2; }));
        realinput::Press(VK_ESCAPE);
        realinput::Press(VK_ESCAPE);
        EXPECT_TRUE(realinput::WaitUntil([&] { return !Bar->View()->State().Contains(vsModal); }));
    });
    EXPECT_TRUE(script.PumpUntilDone());
    Application->ProcessMessages();
    // The pointer may pass over File again on its way (the absolute moves are repeated): what counts is
    // that File opened on the press and Edit took over under the pointer.
    ASSERT_GE(Rec.Events.size(), 2u);
    EXPECT_EQ(Rec.Events.front(), "popup &File");
    EXPECT_EQ(Rec.Events[1], "popup &Edit");
    EXPECT_EQ(Rec.Events.back(), "popup &Edit");
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ToolbarMouse, HoverMakesTheItemHotAndTheHintItsOwnLeavingClearsIt) {
    F.ShowActive();
    TTBCustomItem* paste = Tools->Items()->Items(1);
    realinput::MoveTo(ScreenCentre(Tools, paste));
    ASSERT_TRUE(realinput::WaitUntil("the pasting item hot", [&] {
        return Tools->View()->Selected() && Tools->View()->Selected()->Item() == paste;
    }));
    EXPECT_EQ(Tools->Hint(), "Paste|Pastes the clipboard");
    // The application's hint window comes up with the item's short hint.
    EXPECT_TRUE(realinput::WaitUntil([] {
        HWND hint = Application->HintWindow();
        return hint && IsWindowVisible(hint) && realinput::TextOf(hint) == "Paste";
    }));

    // The hint window shows the short hint over the item's own rectangle.
    THintInfo info;
    info.HintControl = Tools;
    const TRect bounds = Tools->View()->Find(paste)->BoundsRect;
    info.CursorPos = TPoint{bounds.Left + 3, bounds.Top + 3};
    EXPECT_EQ(Tools->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)), 0);
    EXPECT_EQ(info.CursorRect, bounds);
    EXPECT_EQ(info.HintStr, "Paste");
    info.CursorPos = TPoint{-5, -5};
    info.HintStr = "stale";
    Tools->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.HintStr, "");

    // A long hint kept for menus leaves the toolbar's hint empty.
    paste->SetOptions({tboLongHintInMenuOnly});
    realinput::MoveTo(ScreenCentre(Tools, Tools->Items()->Items(0)));
    realinput::MoveTo(ScreenCentre(Tools, paste));
    realinput::Settle();
    EXPECT_EQ(Tools->Hint(), "");

    // Out of the toolbar: nothing is hot any more.
    RECT formRect;
    GetWindowRect(F.Form->Handle(), &formRect);
    realinput::MoveTo(POINT{(formRect.left + formRect.right) / 2, formRect.bottom - 20});
    EXPECT_TRUE(realinput::WaitUntil([&] { return Tools->View()->Selected() == nullptr; }));
}

// A press on the menu bar's empty end starts the drag: pulled into the form, the bar floats.
TEST_F(ToolbarMouse, PressOnEmptySpaceDragsTheToolbar) {
    F.ShowActive();
    RECT r;
    GetWindowRect(Bar->Handle(), &r);
    const POINT from{r.right - 12, (r.top + r.bottom) / 2};
    realinput::DragAsAPerson(from, {POINT{from.x - 40, from.y + 60}, POINT{from.x - 60, from.y + 140}});
    EXPECT_TRUE(Bar->Floating());
    EXPECT_TRUE(Rec.Events.empty());  // no menu opened on the way
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ToolbarMouse, ItemsAreNoDragAreaButEmptySpaceIs) {
    F.Show();
    Tools->View()->ValidatePositions();
    const TRect b = Tools->View()->Find(Tools->Items()->Items(0))->BoundsRect;
    bool canMove = true;
    EXPECT_TRUE(Tools->ControlExistsAtPos(TPoint{b.Left + 2, b.Top + 2}, canMove));
    EXPECT_FALSE(canMove);
    canMove = true;
    Tools->SetAutoResize(false);
    Tools->SetBounds(Tools->Left(), Tools->Top(), Tools->Width() + 40, Tools->Height());
    EXPECT_FALSE(Tools->ControlExistsAtPos(TPoint{Tools->ClientWidth() - 3, 3}, canMove));
    EXPECT_TRUE(canMove);
}

// Edge resizing by the cursor position: each step takes the nearest listed size, and accepting it stores
// the floating width that gives that layout.
TEST(ToolbarResizing, TrackingFollowsTheCursorThroughTheListedSizes) {
    TToolbarForm f;
    TTBToolbar* bar = FloatingToolbarOfSix(f, false);
    TTBFloatingWindowParent* parent = bar->FloatingParent();
    ASSERT_NE(parent, nullptr);
    const TRect start = parent->BoundsRect();
    bar->ResizeBegin(twshRight);
    ASSERT_NE(bar->ResizeRecord(), nullptr);
    const std::vector<TPoint>& sizes = bar->ResizeRecord()->Sizes;
    ASSERT_EQ(sizes.size(), 4u);
    const int nonClient = start.Width() - 146;
    EXPECT_EQ(sizes[1].X, 77 + nonClient);

    // The cursor over the middle of the three-per-line width: that width is taken.
    const POINT cursor{start.Left + sizes[1].X + 5, start.Top + 10};
    // The pointer is shared with the X server: wait until the position is the one set.
    ASSERT_TRUE(realinput::WaitUntil([&] {
        POINT now{};
        GetCursorPos(&now);
        if (now.x == cursor.x && now.y == cursor.y) return true;
        SetCursorPos(cursor.x, cursor.y);
        return false;
    }));
    TRect rect = start;
    bar->ResizeTrack(rect, start);
    EXPECT_EQ(rect.Width(), sizes[1].X);
    EXPECT_EQ(rect.Height(), sizes[1].Y);
    EXPECT_EQ(rect.Left, start.Left);
    bar->ResizeTrackAccept();
    EXPECT_EQ(bar->FloatingWidth(), sizes[1].X - 2 * bar->ResizeRecord()->FrameWidth);
    bar->ResizeEnd();
    EXPECT_EQ(bar->ResizeRecord(), nullptr);
    bar->Arrange();
    EXPECT_EQ(bar->ClientHeight(), 47);  // two lines of three
    EXPECT_EQ(bar->ClientWidth(), 77);
}

TEST(ToolbarMessages, FontAndColourFollowTheSettings) {
    TToolbarForm f;
    TTBToolbar* bar = f.MakeToolbar("Bar", 0);
    f.AddButton(bar, "Caption", -1);
    bar->SetParent(f.Form.get());
    f.Show();
    const int width = bar->ClientWidth();
    // Its own font only counts without the system font.
    bar->Font()->SetSize(ToolbarFont()->Size() * 2);
    EXPECT_EQ(bar->ClientWidth(), width);
    bar->SetSystemFont(false);
    const int ownFontWidth = bar->ClientWidth();
    EXPECT_GT(ownFontWidth, width);
    bar->Font()->SetSize(bar->Font()->Size() * 2);  // the font message arranges it again
    EXPECT_GT(bar->ClientWidth(), ownFontWidth);
    bar->SetSystemFont(true);
    EXPECT_EQ(bar->ClientWidth(), width);
    // A changed menu font re-creates the toolbar font and arranges.
    ToolbarFont()->SetSize(ToolbarFont()->Size() * 3);
    bar->Perform(CM_WININICHANGE, SPI_SETNONCLIENTMETRICS, 0);
    EXPECT_EQ(bar->ClientWidth(), width);
    bar->SetColor(clRed);
    EXPECT_EQ(bar->View()->BackgroundColor(), clRed);
    bar->SetShowHint(true);
    EXPECT_TRUE(bar->View()->Style().Contains(vsAlwaysShowHints));
    bar->SetShowHint(false);
    EXPECT_FALSE(bar->View()->Style().Contains(vsAlwaysShowHints));
}

// Controls on a toolbar are wrapped into control items; a control that leaves takes its wrapper along
// and lives on.
TEST(ToolbarControls, WrappedWhenInsertedAndUnwrappedWhenRemoved) {
    TToolbarForm f;
    TTBToolbar* bar = f.MakeToolbar("Bar", 2);
    bar->SetParent(f.Form.get());
    auto* edit = New<TEdit>(f.Form.get());
    edit->SetBounds(0, 0, 50, 20);
    edit->SetParent(bar);
    TTBControlItem* wrapper = bar->FindWrapper(edit);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(bar->Items()->IndexOf(wrapper), 2);
    EXPECT_EQ(wrapper->Owner(), f.Form.get());
    f.Show();
    EXPECT_EQ(bar->ClientWidth(), 2 * 23 + 50);
    EXPECT_EQ(edit->Left(), 46);
    edit->SetParent(f.Form.get());
    EXPECT_EQ(bar->FindWrapper(edit), nullptr);
    EXPECT_EQ(bar->Items()->Count(), 2);
    EXPECT_EQ(edit->Parent(), f.Form.get());
    // Wrapping all appends the unwrapped ones in control order.
    auto* a = New<TEdit>(f.Form.get());
    a->SetParent(bar);
    bar->Items()->Remove(bar->FindWrapper(a));
    bar->CreateWrappersForAllControls();
    EXPECT_EQ(bar->Items()->Count(), 3);
    EXPECT_NE(bar->FindWrapper(a), nullptr);
}

}  // namespace

namespace {

class TClickLog : public TObject {
public:
    void Clicked(TObject* sender) { Captions.push_back(static_cast<TTBCustomItem*>(sender)->Caption()); }
    std::vector<std::string> Captions;
};

// The centre of `item` in the open popup, on screen (read while the menu loop waits).
POINT PopupItemCentre(TTBCustomItem* item) {
    for (HWND wnd : PopupWindows()) {
        auto* popup = dynamic_cast<TTBPopupWindow*>(FindControl(wnd));
        if (!popup || !popup->View()) continue;
        if (TTBItemViewer* v = popup->View()->Find(item); v && v->Show) {
            POINT p{(v->BoundsRect.Left + v->BoundsRect.Right) / 2, (v->BoundsRect.Top + v->BoundsRect.Bottom) / 2};
            ClientToScreen(wnd, &p);
            return p;
        }
    }
    return POINT{-1, -1};
}

// The chevron's popup lists what the toolbar hides; an item run from there gains priority and comes back.
TEST(ToolbarChevronUser, ChevronPopupListsTheHiddenItemsAndRunningOneBringsItBack) {
    TToolbarForm f(160, 120);
    TTBDock* top = f.AddDock(dpTop, "Top");
    TTBToolbar* bar = f.MakeToolbar("Bar", 10);
    TClickLog log;
    for (int i = 0; i < 10; ++i) bar->Items()->Items(i)->OnClick = TNotifyEvent(&log, &TClickLog::Clicked);
    bar->SetParent(top);
    f.ShowActive();
    TTBView* view = bar->View();
    view->ValidatePositions();
    TTBItemViewer* hidden = view->PriorityList().back();
    ASSERT_TRUE(hidden->OffEdge);
    TTBCustomItem* hiddenItem = hidden->Item();
    const POINT chevron = ScreenCentre(bar, bar->ChevronItem());
    std::vector<TTBCustomItem*> listed;
    realinput::MoveTo(chevron);
    TInputScript script([&] {
        realinput::ClickAt(chevron);
        ASSERT_TRUE(realinput::WaitUntil([&] { return PopupItemCentre(hiddenItem).x >= 0; }));
        for (HWND wnd : PopupWindows())
            if (auto* popup = dynamic_cast<TTBPopupWindow*>(FindControl(wnd)); popup && popup->View())
                for (int i = 0; i < popup->View()->ViewerCount(); ++i)
                    if (popup->View()->Viewers(i)->Show) listed.push_back(popup->View()->Viewers(i)->Item());
        realinput::ClickAt(PopupItemCentre(hiddenItem));
        EXPECT_TRUE(realinput::WaitUntil([] { return PopupWindows().empty(); }));
    });
    EXPECT_TRUE(script.PumpUntilDone());
    realinput::Settle();
    Application->ProcessMessages();
    // Exactly the items off the edge are listed.
    int offEdge = 0;
    for (int i = 0; i < 10; ++i) {
        TTBItemViewer* v = view->Find(bar->Items()->Items(i));
        if (v->OffEdge) ++offEdge;
    }
    EXPECT_EQ(static_cast<int>(listed.size()), offEdge);
    EXPECT_NE(std::find(listed.begin(), listed.end(), hiddenItem), listed.end());
    EXPECT_EQ(log.Captions, (std::vector<std::string>{hiddenItem->Caption()}));
    view->ValidatePositions();
    EXPECT_TRUE(view->Find(hiddenItem)->Show);
    EXPECT_EQ(view->PriorityList().front()->Item(), hiddenItem);
}

TEST(ToolbarAccessibility, TheToolbarAnswersGetObjectThroughItsView) {
    TToolbarForm f;
    TTBToolbar* bar = f.MakeToolbar("Bar", 2);
    bar->SetParent(f.AddDock(dpTop, "Top"));
    f.Show();
    TMessage viaView{WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT), 0};
    const bool supported = bar->View()->HandleWMGetObject(viaView);
    const LRESULT answer = SendMessageW(bar->Handle(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    EXPECT_EQ(answer != 0, supported);
    // Hand both references back to the library.
    for (LRESULT r : {answer, static_cast<LRESULT>(viaView.Result)}) {
        TRef<IAccessible> acc;
        if (r > 0 && OleAccClient().Present()) {
            EXPECT_EQ(OleAccClient().ObjectFromLresult(r, kIID_ITBAccessible, 0, reinterpret_cast<void**>(acc.Out())), S_OK);
        }
    }
}

}  // namespace

namespace {

// A person takes the right edge of a floating toolbar of six buttons.
class ToolbarResizingUser : public ::testing::Test {
protected:
    void SetUp() override {
        Bar = FloatingToolbarOfSix(F, true);
        ASSERT_NE(Bar->FloatingParent(), nullptr);
        Wnd = Bar->FloatingParent()->Handle();
        ASSERT_TRUE(realinput::WaitUntil("the floating toolbar shown", [&] { return IsWindowVisible(Wnd) != FALSE; }));
        GetWindowRect(Wnd, &Start);
        Edge = POINT{Start.right - 1, (Start.top + Start.bottom) / 2};
        ASSERT_EQ(SendMessageW(Wnd, WM_NCHITTEST, 0, MAKELPARAM(Edge.x, Edge.y)), HTRIGHT);
    }
    int WidthNow() const {
        RECT now;
        GetWindowRect(Wnd, &now);
        return now.right - now.left;
    }

    TToolbarForm F;
    TTBToolbar* Bar = nullptr;
    HWND Wnd = nullptr;
    RECT Start{};
    POINT Edge{};
};

// Dragged to the left, the form snaps to the next narrower layout and the toolbar wraps into more lines.
TEST_F(ToolbarResizingUser, DraggingTheRightEdgeSnapsToANarrowerLayout) {
    std::vector<TPoint> sizes;
    Bar->BuildPotentialSizesList(sizes);
    ASSERT_EQ(sizes.size(), 4u);
    const int nonClient = (Start.right - Start.left) - Bar->ClientWidth();
    // Wanted: 40 pixels narrower than the widest, which fits three buttons a line.
    realinput::DragAsAPerson(Edge, {POINT{Edge.x - 20, Edge.y}, POINT{Edge.x - 40, Edge.y}});
    RECT after;
    GetWindowRect(Wnd, &after);
    EXPECT_EQ(after.left, Start.left);
    EXPECT_EQ(after.right - after.left, sizes[1].X + nonClient);
    EXPECT_EQ(Bar->ClientWidth(), sizes[1].X);
    EXPECT_EQ(Bar->ClientHeight(), sizes[1].Y);
    EXPECT_GT(Bar->FloatingWidth(), 0);
    EXPECT_EQ(Bar->ResizeRecord(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
}

// Esc during the edge drag puts back the size and the layout the toolbar had when the drag began; nothing
// the drag took (capture, cursor clip, resize record) stays behind.
TEST_F(ToolbarResizingUser, EscPutsBackTheStartingSizeAndLayout) {
    const int startWidth = Start.right - Start.left, startHeight = Start.bottom - Start.top;
    const int startFloatingWidth = Bar->FloatingWidth();
    const TPoint startClient{Bar->ClientWidth(), Bar->ClientHeight()};
    RECT unclipped;
    GetClipCursor(&unclipped);
    realinput::TWaited narrowed = ::testing::AssertionFailure();
    realinput::DragAsAPerson(Edge, {}, [&] {
        // Esc once the drag has taken the narrower layout. Under Wine a late echo of an earlier place can take
        // the drag back after the move arrived: the hand then goes there again (a pixel aside along the edge,
        // which changes no width).
        narrowed = realinput::MoveUntil(POINT{Edge.x - 40, Edge.y}, [&] { return WidthNow() < startWidth; },
                                        POINT{Edge.x - 20, Edge.y}, POINT{0, 1});
        realinput::Press(VK_ESCAPE);
        realinput::ButtonUp();
    });
    ASSERT_TRUE(narrowed) << "the width stayed " << WidthNow();
    RECT after;
    GetWindowRect(Wnd, &after);
    EXPECT_EQ(after.left, Start.left);
    EXPECT_EQ(after.right - after.left, startWidth);
    EXPECT_EQ(after.bottom - after.top, startHeight);
    EXPECT_EQ(Bar->FloatingWidth(), startFloatingWidth);
    // The layout holds when the toolbar arranges itself again.
    Bar->Arrange();
    realinput::Settle();
    EXPECT_EQ(Bar->ClientWidth(), startClient.X);
    EXPECT_EQ(Bar->ClientHeight(), startClient.Y);
    EXPECT_EQ(WidthNow(), startWidth);
    EXPECT_EQ(Bar->ResizeRecord(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    RECT clip;
    GetClipCursor(&clip);
    EXPECT_TRUE(EqualRect(&clip, &unclipped));
    EXPECT_FALSE(Bar->DragIsSmooth());
}

}  // namespace

namespace {

// Controls the chevron hides are moved off the toolbar but stay visible: Tab, pressed by a person, passes
// them over.
TEST(ToolbarControlsUser, TabSkipsTheControlsBehindTheChevron) {
    TToolbarForm f(150, 120);
    TTBDock* top = f.AddDock(dpTop, "Top");
    TTBToolbar* bar = f.MakeToolbar("Bar", 0);
    std::vector<TEdit*> edits;
    for (int i = 0; i < 6; ++i) {
        auto* edit = New<TEdit>(f.Form.get());
        edit->SetBounds(0, 0, 40, 21);
        edit->SetTabStop(true);
        edit->SetParent(bar);
        edits.push_back(edit);
    }
    bar->SetParent(top);
    f.ShowActive();
    bar->View()->ValidatePositions();
    std::vector<TWinControl*> shown;
    int hidden = 0;
    for (TEdit* e : edits) {
        if (bar->View()->Find(bar->FindWrapper(e))->OffEdge) ++hidden;
        else shown.push_back(e);
    }
    ASSERT_GE(hidden, 2);
    ASSERT_GE(shown.size(), 2u);
    std::vector<TWinControl*> tabs;
    bar->GetTabOrderList(tabs);
    EXPECT_EQ(tabs, shown);

    shown.front()->SetFocus();
    std::vector<HWND> visited;
    for (size_t i = 0; i < shown.size() + 1; ++i) {
        realinput::Press(VK_TAB);
        realinput::Settle();
        visited.push_back(GetFocus());
    }
    for (HWND h : visited) {
        auto* control = dynamic_cast<TWinControl*>(FindControl(h));
        ASSERT_NE(control, nullptr);
        EXPECT_NE(std::find(shown.begin(), shown.end(), control), shown.end()) << "focus went behind the chevron";
    }
    EXPECT_EQ(visited.back(), shown[1]->Handle());  // round once, and on to the second
}

}  // namespace

namespace {

// Over an edit item's box the toolbar shows the I-beam the viewer asks for; elsewhere the arrow.
TEST(ToolbarCursor, TheHoveredViewerSuppliesTheCursor) {
    TToolbarForm f;
    TTBToolbar* bar = f.MakeToolbar("Bar", 1);
    auto* edit = New<TTBEditItem>(f.Form.get());
    edit->SetCaption("Find");
    bar->Items()->Add(edit);
    bar->SetParent(f.AddDock(dpTop, "Top"));
    f.ShowActive();
    bar->View()->ValidatePositions();
    TRect box;
    static_cast<TTBEditItemViewer*>(bar->View()->Find(edit))->GetEditRect(box);
    POINT inside{(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
    ClientToScreen(bar->Handle(), &inside);
    const HCURSOR ibeam = LoadCursorW(nullptr, IDC_IBEAM);
    // The cursor is asked for before the move that makes the item hot: a second move sees it hot.
    realinput::MoveTo(POINT{inside.x - 1, inside.y});
    realinput::Settle();
    realinput::MoveTo(inside);
    EXPECT_TRUE(realinput::WaitUntil("the I-beam over the box", [&] {
        realinput::Settle();
        return GetCursor() == ibeam;
    }));
    const POINT button = ScreenCentre(bar, bar->Items()->Items(0));
    realinput::MoveTo(POINT{button.x - 1, button.y});
    realinput::Settle();
    realinput::MoveTo(button);
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    EXPECT_TRUE(realinput::WaitUntil("the arrow over the button", [&] {
        realinput::Settle();
        return GetCursor() == arrow;
    }));
}

}  // namespace
