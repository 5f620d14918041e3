// The mouse on a toolbar: a real press on a menu-bar item enters the menu loop and the pointer tracks on to
// the next menu; hovering makes an item hot and the toolbar's hint its hint, leaving clears it; the hint
// rectangle is the item's; items are no drag area; and a floating toolbar's edge drag between its exact
// sizes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TBToolbarTestSupport.h"
#include "forms/StdCtrls.h"
#include "tests/support/RealInput.h"
#include "toolbar/TBItemToolbarFont.h"

using namespace tbtoolbar;
using realinput::TInputScript;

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
    realinput::Settle();
    ASSERT_TRUE(realinput::WaitUntil([&] { return Tools->View()->Selected() != nullptr; }));
    EXPECT_EQ(Tools->View()->Selected()->Item(), paste);
    EXPECT_EQ(Tools->Hint(), "Paste|Pastes the clipboard");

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
    TTBToolbar* bar = f.MakeToolbar("Bar", 6);
    bar->SetParent(f.Form.get());
    bar->SetFloating(true);
    bar->SetHideWhenInactive(false);
    f.Show();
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
    SetCursorPos(start.Left + sizes[1].X + 5, start.Top + 10);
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
    EXPECT_GT(bar->ClientWidth(), width);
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
