// Docks and dockable windows while a form is being designed: hidden windows keep their place, an empty
// dock shows where it is, the designer's moves choose row and offset, nothing floats, and no run-time flag
// is written.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DockTestSupport.h"
#include "rtl/FormReader.h"
#include "rtl/FormText.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct HiddenCase {
    const char* Name;
    bool Designing;
    int ToolbarsLeft;
    int DockHeight;
};

class DockDesignHidden : public ::testing::TestWithParam<HiddenCase> {};

// A designer shows hidden windows where they would be: the dock keeps them and keeps its thickness.
TEST_P(DockDesignHidden, HidingAWindowLeavesTheDockOnlyAtRunTime) {
    const HiddenCase& c = GetParam();
    TDockForm f;
    TCountingDock* top = f.AddDock(dpTop, "TopDock");
    TTestDockable* w = f.AddWindow(top, "Bar");
    ASSERT_EQ(top->Height(), 26);
    f.Form->SetDesigning(c.Designing);
    w->SetVisible(false);
    EXPECT_EQ(top->GetToolbarCount(), c.ToolbarsLeft);
    EXPECT_EQ(top->ToolbarVisibleOnDock(w), c.Designing);
    top->ArrangeToolbars();
    EXPECT_EQ(top->Height(), c.DockHeight);
}

INSTANTIATE_TEST_SUITE_P(Cases, DockDesignHidden,
                         ::testing::Values(HiddenCase{"RunTime", false, 0, 0}, HiddenCase{"Designing", true, 1, 26}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Colour of a printed pixel as the system colour it stands for.
bool Is(COLORREF pixel, TColor color) { return pixel == ColorToRGB(color); }

// An empty dock being designed is 9 pixels thick plus its lines, draws the lines and a dotted outline of
// its client area; at run time the same dock is one line of face colour.
TEST(DockDesign, AnEmptyDesignedDockShowsItsLinesAndOutline) {
    TDockForm f;
    TCountingDock* top = f.AddDock(dpTop, "TopDock");
    top->SetBoundLines(TTBDockBoundLines{blTop, blBottom});
    top->SetFixAlign(true);
    ASSERT_EQ(top->Height(), 1);  // FixAlign's 1 pixel, no lines drawn on it
    {
        TPrinted plain(top->Handle());
        plain.Save("DockDesign_EmptyAtRunTime");
        EXPECT_TRUE(Is(plain.At(20, 0), clBtnFace));
    }
    f.Form->SetDesigning(true);
    top->ArrangeToolbars();
    ASSERT_EQ(top->Height(), 9);
    TPrinted designed(top->Handle());
    designed.Save("DockDesign_EmptyDesigned");
    EXPECT_TRUE(Is(designed.At(20, 0), clBtnShadow));
    EXPECT_TRUE(Is(designed.At(20, 8), clBtnHighlight));
    // The dotted outline: along the client's first row some pixels are shadow and some face; the inside
    // stays face.
    int shadow = 0, face = 0;
    for (int x = 0; x < 40; ++x) {
        shadow += Is(designed.At(x, 1), clBtnShadow);
        face += Is(designed.At(x, 1), clBtnFace);
    }
    EXPECT_GE(shadow, 10);
    EXPECT_GE(face, 10);
    EXPECT_TRUE(Is(designed.At(0, 3), clBtnShadow) || Is(designed.At(0, 4), clBtnShadow));
    EXPECT_TRUE(Is(designed.At(20, 4), clBtnFace));
}

struct MoveCase {
    const char* Name;
    bool Designing;
    int Left, Top;  // where the designer drops the second window
    int Row, Pos;   // its DockRow and DockPos afterwards
    int PlacedLeft, PlacedTop;
};

class DockDesignMove : public ::testing::TestWithParam<MoveCase> {};

// Rows of 26 pixels: the row is the one the window's centre falls in (past every row: a new one), the
// offset is where it was dropped.
TEST_P(DockDesignMove, TheDesignersMoveChoosesRowAndOffset) {
    const MoveCase& c = GetParam();
    TDockForm f;
    TCountingDock* top = f.AddDock(dpTop, "TopDock");
    f.AddWindow(top, "A", 0, 0);
    TTestDockable* b = f.AddWindow(top, "B", 1, 0);
    ASSERT_EQ(b->Top(), 26);
    f.Form->SetDesigning(c.Designing);
    b->SetBounds(c.Left, c.Top, b->Width(), b->Height());
    EXPECT_EQ(b->DockRow(), c.Row);
    EXPECT_EQ(b->DockPos(), c.Pos);
    if (!c.Designing) top->ArrangeToolbars();
    EXPECT_EQ(b->Left(), c.PlacedLeft);
    EXPECT_EQ(b->Top(), c.PlacedTop);
}

INSTANTIATE_TEST_SUITE_P(Cases, DockDesignMove,
                         ::testing::Values(MoveCase{"IntoTheFirstRow", true, 100, 5, 0, 100, 100, 0},
                                           MoveCase{"AlongItsOwnRow", true, 40, 30, 1, 40, 40, 26},
                                           MoveCase{"PastEveryRow", true, 0, 70, 2, 0, 0, 26},
                                           MoveCase{"RunTimeMoveIsUndone", false, 100, 5, 1, 0, 0, 26}),
                         [](const auto& info) { return std::string(info.param.Name); });

// While designing there is no floating form: asked to float, the window goes onto its form.
TEST(DockDesign, FloatingWhileDesigningPutsTheWindowOnItsForm) {
    TDockForm f;
    TCountingDock* top = f.AddDock(dpTop, "TopDock");
    TTestDockable* w = f.AddWindow(top, "Bar");
    f.Form->SetDesigning(true);
    w->SetFloating(true);
    EXPECT_EQ(w->Parent(), f.Form.get());
    EXPECT_FALSE(w->Floating());
    EXPECT_EQ(w->FloatingParent(), nullptr);
    EXPECT_EQ(w->CurrentDock(), nullptr);
    EXPECT_EQ(top->GetToolbarCount(), 0);
}

// The run-time flag marks what a running program wrote; a designer's file carries none.
TEST(DockDesign, ADesignedWindowIsWrittenWithoutTheRunTimeFlag) {
    TDockForm f;
    TCountingDock* top = f.AddDock(dpTop, "TopDock");
    f.AddWindow(top, "Bar");
    EXPECT_THAT(WriteFormText(WriteComponent(f.Form.get())), HasSubstr("SavedAtRunTime = True"));
    f.Form->SetDesigning(true);
    EXPECT_THAT(WriteFormText(WriteComponent(f.Form.get())), Not(HasSubstr("SavedAtRunTime")));
}

}  // namespace
