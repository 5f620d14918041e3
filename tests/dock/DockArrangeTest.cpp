// Docks arranging real dockable windows on a real form.

#include <gtest/gtest.h>

#include "DockTestSupport.h"

namespace {

// Gives each test a fresh form; docks and windows are added to it through TDockForm's helpers.
class DockArrange : public ::testing::Test {
protected:
    TDockForm F;
};

TEST_F(DockArrange, RowsAreContentPlusFrameAndTheDockFollows) {
    TCountingDock* dock = F.AddDock(dpTop, "TopDock");
    // A dock with no windows takes no height at all.
    EXPECT_EQ(dock->Height(), 0);  // empty
    TTestDockable* a = F.AddWindow(dock, "A", 0, 0);
    TTestDockable* b = F.AddWindow(dock, "B", 0, 100);
    // A and B ask for row 0 at offsets 0 and 100, and C asks for row 1.
    TTestDockable* c = F.AddWindow(dock, "C", 1, 0);
    // 60 x 22 content, a 2-pixel frame and a 6-pixel handle: 70 x 26; a row is 4 pixels thicker than content.
    EXPECT_EQ(a->BoundsRect(), Bounds(0, 0, 70, 26));
    EXPECT_EQ(b->BoundsRect(), Bounds(100, 0, 70, 26));
    // Rows stack by their thickness, so C starts at y 26. The dock is two rows, 52, tall and spans
    // the form's 480-pixel width.
    EXPECT_EQ(c->BoundsRect(), Bounds(0, 26, 70, 26));
    EXPECT_EQ(dock->Height(), 52);
    EXPECT_EQ(dock->Width(), 480);
    EXPECT_EQ(a->ClientWidth(), 60);
    EXPECT_EQ(a->ClientHeight(), 22);
    // Hiding C leaves row 1 empty, and the dock shrinks back to a single row.
    c->Hide();
    EXPECT_EQ(dock->Height(), 26);
}

// A wrapping window alone in a row too short for it is cut to the row and wraps to a taller content; a
// later arrangement that cuts it the same keeps that wrapped client size instead of its one-line size.
TEST_F(DockArrange, AWrappingWindowCutToTheRowKeepsItsWrappedSize) {
    TCountingDock* dock = F.AddDock(dpTop, "TopDock");
    TTestDockable* w = New<TTestDockable>(F.Form.get());
    w->SetName("Wrap");
    w->Content = {600, 22};
    w->Minimum = {100, 22};
    // The window wants one 600-pixel line but may go down to 100 wide. Wrapped, its content
    // becomes 44 tall.
    w->Mode = tbsmWrap;
    w->WrappedHeight = 44;
    w->SetParent(dock);
    // Alone in a 480-pixel row, it is cut to the whole row. Its client is 480 minus 10 (2 + 2
    // frame and a 6-pixel handle), and the wrapped 44 becomes its height.
    EXPECT_EQ(w->Width(), 480);
    EXPECT_EQ(w->ClientWidth(), 480 - 10);
    EXPECT_EQ(w->ClientHeight(), 44);
    // Arranged counts how often the window was measured. An equal count after ArrangeToolbars
    // shows that the cut, wrapped size was reused rather than measured again.
    const int arranged = w->Arranged;
    const int dockHeight = dock->Height();
    EXPECT_EQ(dockHeight, w->Height());
    dock->ArrangeToolbars();
    EXPECT_EQ(w->Arranged, arranged);  // not measured anew
    EXPECT_EQ(w->ClientWidth(), 480 - 10);
    EXPECT_EQ(w->ClientHeight(), 44);
    EXPECT_EQ(dock->Height(), dockHeight);
    // With room for its whole line it is measured from its base size again.
    F.Form->SetClientWidth(700);
    EXPECT_EQ(w->ClientWidth(), 600);
    EXPECT_EQ(w->ClientHeight(), 22);
}

TEST_F(DockArrange, BottomDockGrowsUpwardsAndRightDockLeftwards) {
    TCountingDock* bottom = F.AddDock(dpBottom, "BottomDock");
    TCountingDock* right = F.AddDock(dpRight, "RightDock");
    F.AddWindow(bottom, "A");
    // A bottom dock sits against the form's 360-pixel client bottom, so its Top is 360 minus its
    // height. A second row moves it up by another 26.
    EXPECT_EQ(bottom->Top(), 360 - 26);
    EXPECT_EQ(bottom->Height(), 26);
    F.AddWindow(bottom, "B", 1);
    EXPECT_EQ(bottom->Top(), 360 - 52);
    TTestDockable* v = F.AddWindow(right, "V");
    // On a left-right dock the handle is at the top and the content keeps its shape.
    EXPECT_EQ(v->Width(), 64);
    // The handle adds to the height on a vertical dock: 22 content + 4 frame + 6 handle = 32,
    // while the width is 60 + 4 = 64.
    EXPECT_EQ(v->Height(), 22 + 4 + 6);
    EXPECT_EQ(right->Width(), 64);
    EXPECT_EQ(right->Left(), 480 - 64);
}

TEST_F(DockArrange, NestedUpdatesPlaceOnlyAtTheOuterEnd) {
    TCountingDock* dock = F.AddDock(dpTop, "TopDock");
    TTestDockable* a = F.AddWindow(dock, "A", 0, 0);
    const int before = dock->Arrangements;
    // BeginUpdate nests as a counter. The inner EndUpdate places nothing, and only the outer one
    // arranges, exactly once.
    dock->BeginUpdate();
    dock->BeginUpdate();
    a->SetDockPos(50);
    a->SetDockRow(0);
    dock->EndUpdate();
    EXPECT_EQ(a->Left(), 0);
    EXPECT_EQ(dock->Arrangements, before);
    dock->EndUpdate();
    EXPECT_EQ(a->Left(), 50);
    EXPECT_EQ(dock->Arrangements, before + 1);
    // An extra EndUpdate leaves the lock at 0 rather than below it.
    dock->EndUpdate();  // unbalanced: harmless
    EXPECT_EQ(dock->ArrangeLock(), 0);
}

TEST_F(DockArrange, LoadingArrangesOnceInLoaded) {
    TCountingDock* dock = F.AddDock(dpTop, "TopDock");
    const int before = dock->Arrangements;
    // While the loading state is set, adding windows does not arrange. B stays at 0 until Loaded
    // arranges once and applies its offset of 90.
    dock->SetLoadingState(true);
    F.AddWindow(dock, "A", 0, 0);
    TTestDockable* b = F.AddWindow(dock, "B", 0, 90);
    EXPECT_EQ(dock->Arrangements, before);
    EXPECT_EQ(b->Left(), 0);
    dock->Loaded();
    EXPECT_EQ(dock->Arrangements, before + 1);
    EXPECT_EQ(b->Left(), 90);
}

TEST_F(DockArrange, AnExceptionWhileArrangingLeavesTheDockUnlocked) {
    TCountingDock* dock = F.AddDock(dpTop, "TopDock");
    TTestDockable* a = F.AddWindow(dock, "A", 0, 0);
    // Making the measure step throw checks that the lock and the pending flag are reset on the way
    // out, so later changes such as SetDockPos still arrange.
    a->ThrowOnMeasure = true;
    EXPECT_THROW(dock->ArrangeToolbars(), std::runtime_error);
    EXPECT_EQ(dock->ArrangeLock(), 0);
    EXPECT_FALSE(dock->ArrangePending());
    a->ThrowOnMeasure = false;
    a->SetDockPos(30);
    EXPECT_EQ(a->Left(), 30);
}

TEST_F(DockArrange, ChevronWindowShrinksToWhatTheRowLeaves) {
    TCountingDock* dock = F.AddDock(dpTop, "TopDock");
    TTestDockable* a = F.AddWindow(dock, "A", 0, 0);
    TTestDockable* b = F.AddWindow(dock, "B", 0, 100);
    b->Mode = tbsmChevron;
    b->Minimum = {20, 22};
    b->Content = {500, 22};
    // B asks for 500 at offset 100 beside A's 70 in a 480 row. It closes its gap to sit at 70 and
    // shrinks to 480 - 70 = 410, with a client of 410 - 10 = 400.
    dock->ArrangeToolbars();
    // The row overflows: the gap before B closes and B gives up the rest, 480 - 70.
    EXPECT_EQ(b->BoundsRect(), Bounds(70, 0, 410, 26));
    EXPECT_EQ(b->ShrunkLength(), 410);
    EXPECT_EQ(b->ClientWidth(), 400);  // its content arranged for the shrunk length
    EXPECT_EQ(a->Width(), 70);
    // Once the content (100 + 10) fits in the row, the shrink is dropped and ShrunkLength returns
    // to 0.
    b->Content = {100, 22};
    dock->ArrangeToolbars();
    EXPECT_EQ(b->ShrunkLength(), 0);
}

TEST_F(DockArrange, FullSizeWindowTakesItsOwnRowAcrossTheDock) {
    TCountingDock* dock = F.AddDock(dpTop, "TopDock");
    TTestDockable* a = F.AddWindow(dock, "A", 0, 0);
    TTestDockable* full = F.AddWindow(dock, "Full", 0, 200);
    // A full-size window takes row 0 across the whole dock even though A also asked for row 0, so
    // A moves to the row below and the dock grows to 52.
    full->SetFullSize(true);
    EXPECT_EQ(full->BoundsRect(), Bounds(0, 0, 480, 26));
    EXPECT_EQ(a->Top(), 26);
    EXPECT_EQ(dock->Height(), 52);
}

TEST_F(DockArrange, DockRefusesToSitInADockAndToTurnWhileHoldingWindows) {
    TCountingDock* dock = F.AddDock(dpTop, "TopDock");
    TCountingDock* other = F.AddDock(dpLeft, "LeftDock");
    // A dock inside a dock is refused with this exact message, and a dock holding windows refuses
    // to change side. A dock with no windows may turn, and its Align follows the new side.
    try {
        other->SetParent(dock);
        FAIL() << "no exception";
    } catch (const EInvalidOperation& e) {
        EXPECT_STREQ(e.what(), "A TTBDock control cannot be placed inside a tool window or another TTBDock");
    }
    F.AddWindow(dock, "A");
    try {
        dock->SetPosition(dpBottom);
        FAIL() << "no exception";
    } catch (const EInvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Cannot change Position of a TTBDock if it already contains controls");
    }
    other->SetPosition(dpRight);
    EXPECT_EQ(other->Align(), alRight);
}

}  // namespace

#include "forms/StdCtrls.h"

namespace {

// Logs the dock events in the order they fire. Changing records "floating", or else the target
// dock's name, or "none" when there is no target.
struct TEventLog {
    std::vector<std::string> Events;
    void Changing(TObject*, bool floating, TTBDock* to) {
        Events.push_back(std::string("changing:") + (floating ? "floating" : to ? to->Name() : "none"));
    }
    void Recreating(TObject*) { Events.push_back("recreating"); }
    void Recreated(TObject*) { Events.push_back("recreated"); }
    void Changed(TObject*) { Events.push_back("changed"); }
};

TEST(DockMoves, ReDockingKeepsTheHandlesAndTellsInOrder) {
    TDockForm f;
    TCountingDock* top = f.AddDock(dpTop, "TopDock");
    TCountingDock* left = f.AddDock(dpLeft, "LeftDock");
    TTestDockable* w = f.AddWindow(top, "Bar");
    auto* edit = New<TEdit>(f.Form.get());
    edit->SetParent(w);
    edit->SetBounds(2, 2, 40, 18);
    edit->SetText("kept");
    HWND wnd = w->Handle(), editWnd = edit->Handle();
    TEventLog log;
    w->OnDockChanging = TTBDockChangingEvent(&log, &TEventLog::Changing);
    w->OnRecreating = TNotifyEvent(&log, &TEventLog::Recreating);
    w->OnRecreated = TNotifyEvent(&log, &TEventLog::Recreated);
    w->OnDockChanged = TNotifyEvent(&log, &TEventLog::Changed);

    // Moving from the top dock to the left one fires changing, recreating, recreated and changed
    // in that order. The top dock then empties to 0 and the left dock takes the window's 64 width.
    w->SetParent(left);
    EXPECT_EQ(log.Events, (std::vector<std::string>{"changing:LeftDock", "recreating", "recreated", "changed"}));
    EXPECT_EQ(w->CurrentDock(), left);
    EXPECT_EQ(top->Height(), 0);
    EXPECT_EQ(left->Width(), 64);
    // The frame follows the new dock: the handle is on top now.
    EXPECT_EQ(w->ClientRect(), Rect(0, 0, 60, 22));
    RECT client;
    GetClientRect(wnd, &client);
    POINT origin{0, 0};
    ClientToScreen(wnd, &origin);
    RECT window;
    GetWindowRect(wnd, &window);
    // On a left dock the handle is on top, so the client starts 2 frame + 6 handle pixels below
    // the window's top and 2 pixels in from its left.
    EXPECT_EQ(origin.y - window.top, 2 + 6);
    EXPECT_EQ(origin.x - window.left, 2);

    // After floating and docking again, the window and the edit keep the same handle values and
    // the edit keeps its text. Their parent is the new dock.
    w->SetFloating(true);
    w->SetParent(top);
    EXPECT_EQ(w->Handle(), wnd);
    EXPECT_EQ(edit->Handle(), editWnd);
    EXPECT_EQ(edit->Text(), "kept");
    EXPECT_EQ(GetParent(wnd), top->Handle());
    // The window and what it holds show again.
    EXPECT_TRUE(IsWindowVisible(wnd));
    EXPECT_TRUE(IsWindowVisible(editWnd));
    EXPECT_TRUE(edit->Showing());
}

}  // namespace

namespace {

TEST(DockUnit, TheStartUpStepRegistersTheDockForFormFiles) {
    // The start-up step registers both classes by name, so GetClass can find them when form files
    // are read.
    TBDockInitialize();
    EXPECT_EQ(GetClass("TTBDock"), &TTBDock::StaticClass());
    EXPECT_EQ(GetClass("TTBBackground"), &TTBBackground::StaticClass());
}

}  // namespace
