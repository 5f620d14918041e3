// The multi dock on real windows: only dockable panels enter, the row is shared by the split sizes, split
// edges are dragged with the real mouse, a docked drag keeps one thickness for the row, and a panel dragged
// out floats and comes back.

#include <gtest/gtest.h>

#include <numeric>

#include "forms/ExtCtrls.h"
#include "rtl/SysUtils.h"
#include "tests/tbk/DockablePanelSupport.h"
#include "tbk/TBKDock.h"
#include "tbk/TBKItems.h"
#include "tbk/TBKToolbar.h"
#include "tests/tbk/TbkTestSupport.h"
#include "toolbar/TBToolWindow.h"

namespace {

namespace ri = realinput;

class MultiDocks : public ::testing::Test {
protected:
    void SetUp() override { Dock = F.AddDock<TTBKMultiDock>(dpTop, "Multi"); }
    void TearDown() override {
        if (UsedRealInput) ri::ParkPointer(F.Form->Handle());
    }
    // Panels with the given split widths, in this order along the dock.
    std::vector<TTBKDockablePanel*> AddPanels(std::initializer_list<int> splitWidths) {
        std::vector<TTBKDockablePanel*> panels;
        int pos = 0;
        for (int split : splitWidths) {
            const std::string name = "Panel" + std::to_string(panels.size());
            TTBKDockablePanel* p = F.AddPanel(nullptr, name.c_str(), pos);
            p->SetSplitWidth(split);
            p->SetMinClientWidth(8);
            p->SetParent(Dock);
            panels.push_back(p);
            pos += split > 0 ? split : 1;
        }
        Application->ProcessMessages();
        return panels;
    }
    static std::vector<int> Widths(const std::vector<TTBKDockablePanel*>& panels) {
        std::vector<int> widths;
        for (TTBKDockablePanel* p : panels) widths.push_back(p->Width());
        return widths;
    }
    static std::vector<int> Lefts(const std::vector<TTBKDockablePanel*>& panels) {
        std::vector<int> lefts;
        for (TTBKDockablePanel* p : panels) lefts.push_back(p->Left());
        return lefts;
    }
    TPanelForm F;
    TTBKMultiDock* Dock = nullptr;
    bool UsedRealInput = false;
};

// Anything but a dockable panel is refused by name before anything changes; a themed toolbar too, also
// when it is dropped there in the designer.
TEST_F(MultiDocks, RefusesAnythingButDockablePanels) {
    TTBToolWindow* toolWindow = New<TTBToolWindow>(F.Form.get());
    toolWindow->SetParent(F.Form.get());
    TPanel* plain = New<TPanel>(F.Form.get());
    TTBKToolbar* themedBar = New<TTBKToolbar>(F.Form.get());
    TTBKToolbar* designedBar = New<TTBKToolbar>(F.Form.get());
    designedBar->SetDesigning(true);
    struct Case {
        TControl* Control;
        const char* Message;
    };
    for (const Case& c : {Case{toolWindow, "Cannot insert TTBToolWindow into TTBKMultiDock"},
                          Case{plain, "Cannot insert TPanel into TTBKMultiDock"},
                          Case{themedBar, "Cannot insert TTBKToolbar into TTBKMultiDock"},
                          Case{designedBar, "Cannot insert TTBKToolbar into TTBKMultiDock"}}) {
        SCOPED_TRACE(c.Message);
        TWinControl* before = c.Control->Parent();
        try {
            c.Control->SetParent(Dock);
            ADD_FAILURE() << "accepted " << c.Message;
        } catch (const EInvalidOperation& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
        EXPECT_EQ(c.Control->Parent(), before);
    }
    EXPECT_EQ(Dock->ControlCount(), 0);
    EXPECT_FALSE(Dock->Accepts(toolWindow));
    EXPECT_FALSE(Dock->Accepts(themedBar));
}

// The dock's length is spread over the panels, running total rounded to nearest with ties to even.
TEST_F(MultiDocks, SplitSizesShareTheLength) {
    struct Case {
        int Length;
        std::vector<int> Expected;
    };
    const Case cases[] = {{330, {110, 110, 110}}, {301, {100, 101, 100}}, {300, {100, 100, 100}}};
    std::vector<TTBKDockablePanel*> panels = AddPanels({100, 100, 100});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Length);
        F.Form->SetClientWidth(c.Length);
        Application->ProcessMessages();
        EXPECT_EQ(Widths(panels), c.Expected);
        EXPECT_EQ(Lefts(panels), (std::vector<int>{0, c.Expected[0], c.Expected[0] + c.Expected[1]}));
        EXPECT_EQ(panels[1]->ArrangedPos(), c.Expected[0]);
    }
    // One panel held at its maximum: the rest goes to the others.
    F.Form->SetClientWidth(400);
    panels[0]->SetMaxClientWidth(100 - (panels[0]->Width() - panels[0]->ClientWidth()));
    Dock->ArrangeToolbars();
    EXPECT_EQ(Widths(panels), (std::vector<int>{100, 150, 150}));
    // Minimums above the length: every panel at its minimum, overflowing.
    for (TTBKDockablePanel* p : panels) p->SetMinClientWidth(200);
    Dock->ArrangeToolbars();
    const int minimum = 200 + panels[0]->Width() - panels[0]->ClientWidth();
    EXPECT_EQ(Widths(panels), (std::vector<int>{minimum, minimum, minimum}));
}

// Along a left dock the panels share its height the same way, and take the thickest panel's width.
TEST_F(MultiDocks, ALeftDockSharesItsHeight) {
    auto* left = F.AddDock<TTBKMultiDock>(dpLeft, "LeftMulti");
    F.Form->SetClientHeight(301);
    std::vector<TTBKDockablePanel*> panels;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Side" + std::to_string(i);
        TTBKDockablePanel* p = F.AddPanel(nullptr, name.c_str(), i * 100);
        p->SetSplitHeight(100);
        p->SetMinClientHeight(8);
        p->SetDockedWidth(60 + 10 * i);
        p->SetParent(left);
        panels.push_back(p);
    }
    Application->ProcessMessages();
    std::vector<int> heights, tops;
    for (TTBKDockablePanel* p : panels) {
        heights.push_back(p->Height());
        tops.push_back(p->Top());
        EXPECT_EQ(p->ClientWidth(), 80);
        EXPECT_EQ(p->Left(), 0);
    }
    EXPECT_EQ(heights, (std::vector<int>{100, 101, 100}));
    EXPECT_EQ(tops, (std::vector<int>{0, 100, 201}));
    EXPECT_EQ(left->ClientWidth(), panels[0]->Width());
    EXPECT_TRUE(panels[0]->CanSplitResize(TPanelEdge::Bottom));
    EXPECT_FALSE(panels[0]->CanSplitResize(TPanelEdge::Right));
    // Shrinking every panel at once.
    left->ResizeVisiblePanels(50);
    Application->ProcessMessages();
    for (TTBKDockablePanel* p : panels) EXPECT_EQ(p->ClientWidth(), 50);
}

// In the designer the dock keeps 16 pixels of its length free and an empty dock stays 7 pixels thick.
TEST_F(MultiDocks, DesignTimeLengthAndEmptyThickness) {
    F.Form->SetClientWidth(316);
    std::vector<TTBKDockablePanel*> panels = AddPanels({100, 100, 100});
    Dock->SetDesigning(true, false);
    Dock->ArrangeToolbars();
    EXPECT_EQ(Widths(panels), (std::vector<int>{100, 100, 100}));
    for (TTBKDockablePanel* p : panels) p->SetVisible(false);
    Dock->ArrangeToolbars();
    EXPECT_EQ(Dock->Height(), 7);
    Dock->SetDesigning(false, false);
    Dock->ArrangeToolbars();
    EXPECT_EQ(Dock->Height(), 0);
}

TEST_F(MultiDocks, SplitEdgesAreTheInnerEdges) {
    std::vector<TTBKDockablePanel*> panels = AddPanels({100, 100, 100});
    EXPECT_FALSE(panels[0]->CanSplitResize(TPanelEdge::Left));
    EXPECT_TRUE(panels[0]->CanSplitResize(TPanelEdge::Right));
    EXPECT_TRUE(panels[1]->CanSplitResize(TPanelEdge::Left));
    EXPECT_TRUE(panels[1]->CanSplitResize(TPanelEdge::Right));
    EXPECT_TRUE(panels[2]->CanSplitResize(TPanelEdge::Left));
    EXPECT_FALSE(panels[2]->CanSplitResize(TPanelEdge::Right));
    EXPECT_FALSE(panels[1]->CanSplitResize(TPanelEdge::Top));
    const RECT r = WindowRectOf(panels[1]);
    const int y = (r.top + r.bottom) / 2;
    EXPECT_EQ(SendMessageW(panels[1]->Handle(), WM_NCHITTEST, 0, MAKELPARAM(r.right - 1, y)), HTDPSPLITRIGHT);
    EXPECT_EQ(SendMessageW(panels[1]->Handle(), WM_NCHITTEST, 0, MAKELPARAM(r.left, y)), HTDPSPLITLEFT);
}

class SplitDragging : public MultiDocks {
protected:
    void SetUp() override {
        MultiDocks::SetUp();
        F.Form->SetClientWidth(330);
        Panels = AddPanels({100, 100, 100});
        UsedRealInput = true;
        ri::Activate(F.Form->Handle());
        ri::Settle();
    }
    // On the split edge after panel `index`, at half its height.
    POINT SplitPoint(size_t index) const {
        const RECT r = WindowRectOf(Panels[index]);
        return {r.right - 1, (r.top + r.bottom) / 2};
    }
    int Sum() const {
        const std::vector<int> w = Widths(Panels);
        return std::accumulate(w.begin(), w.end(), 0);
    }
    std::vector<TTBKDockablePanel*> Panels;
};

// The edge follows the mouse; the panels behind the split give the length back nearest first, within
// their limits, and the split sizes keep the result.
TEST_F(SplitDragging, LiveAndOutlineDragsMoveLengthBetweenNeighbours) {
    for (bool smooth : {true, false}) {
        SCOPED_TRACE(smooth ? "live" : "outline");
        Panels[2]->SetSmoothDockedResize(smooth);
        Dock->ArrangeToolbars();
        const std::vector<int> before = Widths(Panels);
        const POINT from = SplitPoint(0);
        DragAsAPerson(from, {POINT{from.x + 10, from.y}, POINT{from.x + 25, from.y + 3}});
        EXPECT_EQ(Widths(Panels), (std::vector<int>{before[0] + 25, before[1] - 25, before[2]}));
        EXPECT_EQ(Panels[0]->SplitWidth(), before[0] + 25);
        EXPECT_EQ(Panels[1]->SplitWidth(), before[1] - 25);
        EXPECT_EQ(Sum(), 330);
        EXPECT_EQ(GetCapture(), nullptr);
        // Back again, by the left split edge of the second panel.
        const RECT r = WindowRectOf(Panels[1]);
        const POINT leading{r.left, (r.top + r.bottom) / 2};
        DragAsAPerson(leading, {POINT{leading.x - 10, leading.y}, POINT{leading.x - 25, leading.y}});
        EXPECT_EQ(Widths(Panels), before);
    }
}

// Esc ends a split drag like a release: the last result stands, drawn live or applied from the outline.
TEST_F(SplitDragging, EscEndsItWithTheLastResult) {
    for (bool smooth : {true, false}) {
        SCOPED_TRACE(smooth ? "live" : "outline");
        Panels[1]->SetSmoothDockedResize(smooth);
        const std::vector<int> before = Widths(Panels);
        const POINT from = SplitPoint(1);
        DragAsAPerson(from, {POINT{from.x - 8, from.y}, POINT{from.x - 20, from.y}}, [&] {
            // Esc ends the drag where the pointer is when the key comes. Wine's echo of the previous place
            // can land after the last move arrived: the hand comes to rest on the last point again first.
            ri::MoveTo(POINT{from.x - 20, from.y});
            ri::Press(VK_ESCAPE);
            ri::ButtonUp();
        });
        EXPECT_EQ(Widths(Panels), (std::vector<int>{before[0], before[1] - 20, before[2] + 20}));
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

// Split calls for an edge that is no split edge start nothing: a hidden panel's edges (it is not in the
// row), the trailing edge of the last panel, a code that is no split code. The leading edge of the first
// panel is a caller's mistake, reported.
TEST_F(SplitDragging, EdgesOutsideTheRowStartNothing) {
    Panels[2]->SetVisible(false);
    Application->ProcessMessages();
    const std::vector<int> before = Widths(Panels);
    struct Call {
        size_t Panel;
        int Code;
    };
    for (const Call c : {Call{2, HTDPSPLITRIGHT}, Call{2, HTDPSPLITLEFT}, Call{1, HTDPSPLITRIGHT}, Call{0, HTCLIENT},
                         Call{0, HTRIGHT}}) {
        SCOPED_TRACE(std::to_string(c.Panel) + " " + std::to_string(c.Code));
        TTBKDockablePanel* p = Panels[c.Panel];
        EXPECT_FALSE(StartsADrag(p->Handle(), [&] { p->BeginSplitResizing(c.Code); }));
        EXPECT_EQ(Widths(Panels), before);
    }
    EXPECT_EQ(RaisedMessage([&] { Panels[0]->BeginSplitResizing(HTDPSPLITLEFT); }),
              "Assertion failure (TBKDkPanels, line 2082)");
    EXPECT_EQ(GetCapture(), nullptr);
    // The inner edge still splits.
    const POINT from = SplitPoint(0);
    DragAsAPerson(from, {POINT{from.x + 10, from.y}, POINT{from.x + 20, from.y}});
    EXPECT_EQ(Widths(Panels)[0], before[0] + 20);
}

// Far past the neighbours' limits: the edge stops where the last panel behind it reaches its minimum.
TEST_F(SplitDragging, StopsAtTheLimits) {
    const int frame = Panels[0]->Width() - Panels[0]->ClientWidth();
    const int minimum = 8 + frame;
    const POINT from = SplitPoint(0);
    DragAsAPerson(from, {POINT{from.x + 100, from.y}, POINT{from.x + 300, from.y}});
    EXPECT_EQ(Widths(Panels), (std::vector<int>{330 - 2 * minimum, minimum, minimum}));
    EXPECT_EQ(Sum(), 330);
    const POINT back = SplitPoint(0);
    DragAsAPerson(back, {POINT{back.x - 100, back.y}, POINT{back.x - 300, back.y}});
    EXPECT_EQ(Widths(Panels)[0], minimum);
    EXPECT_EQ(Sum(), 330);
    for (TTBKDockablePanel* p : Panels) EXPECT_GE(p->ClientWidth(), 8);
}

// A docked drag of one panel's free edge sets the thickness of the whole row, and the row keeps it.
TEST_F(SplitDragging, ADockedDragSetsTheThicknessOfTheRow) {
    const int thickness = Panels[0]->Height();
    EXPECT_EQ(Dock->PanelThickness(), thickness);
    for (int travel : {30, -50}) {
        SCOPED_TRACE(travel);
        const int expected = Panels[0]->Height() + travel;
        const RECT r = WindowRectOf(Panels[1]);
        const POINT from{(r.left + r.right) / 2, r.bottom - 1};
        DragAsAPerson(from, {POINT{from.x, from.y + travel / 2}, POINT{from.x, from.y + travel}});
        for (TTBKDockablePanel* p : Panels) EXPECT_EQ(p->Height(), expected);
        EXPECT_EQ(Dock->ClientHeight(), expected);
        // Another arrangement leaves it so.
        Panels[2]->SetSplitWidth(90);
        Application->ProcessMessages();
        for (TTBKDockablePanel* p : Panels) EXPECT_EQ(p->Height(), expected);
        EXPECT_EQ(Dock->PanelThickness(), expected);
    }
    TOwned<TBitmap> shot = CaptureClient(F.Form->Handle());
    mq::testing::SaveTestShot("MultiDock_AfterDrags", shot->Handle());
}

// Dragged by its caption along the dock, a panel changes places with its neighbour; the row stays full.
TEST_F(SplitDragging, APanelDraggedAlongTheDockChangesPlaces) {
    const RECT r = WindowRectOf(Panels[0]);
    const POINT caption{r.left + 6, r.top + 20};
    DragAsAPerson(caption, {POINT{caption.x + 60, caption.y}, POINT{caption.x + 150, caption.y}});
    EXPECT_EQ(Panels[0]->CurrentDock(), Dock);
    EXPECT_GT(Panels[0]->Left(), Panels[1]->Left());
    EXPECT_EQ(Panels[1]->Left(), 0);
    EXPECT_EQ(Sum(), 330);
    std::vector<TTBKDockablePanel*> byPosition = Dock->PanelsByPosition();
    EXPECT_EQ(byPosition.front(), Panels[1]);
}

// On a left or a right dock the panels stand one above the other: a person drags the split edge between
// two of them up or down, and the length moves between the neighbours as it does along a top dock.
class SideSplitDragging : public MultiDocks, public ::testing::WithParamInterface<TTBDockPosition> {
protected:
    void SetUp() override {
        MultiDocks::SetUp();
        Side = F.AddDock<TTBKMultiDock>(GetParam(), "SideMulti");
        F.Form->SetClientHeight(330);
        for (int i = 0; i < 3; ++i) {
            const std::string name = "Side" + std::to_string(i);
            TTBKDockablePanel* p = F.AddPanel(nullptr, name.c_str(), i * 100);
            p->SetSplitHeight(100);
            p->SetMinClientHeight(8);
            p->SetDockedWidth(80);
            p->SetParent(Side);
            Panels.push_back(p);
        }
        Application->ProcessMessages();
        UsedRealInput = true;
        ri::Activate(F.Form->Handle());
        ri::Settle();
    }
    std::vector<int> Heights() const {
        std::vector<int> heights;
        for (TTBKDockablePanel* p : Panels) heights.push_back(p->Height());
        return heights;
    }
    TTBKMultiDock* Side = nullptr;
    std::vector<TTBKDockablePanel*> Panels;
};

TEST_P(SideSplitDragging, TheSplitEdgeBetweenStackedPanelsFollowsTheMouse) {
    ASSERT_EQ(Heights(), (std::vector<int>{110, 110, 110}));
    for (bool smooth : {true, false}) {
        SCOPED_TRACE(smooth ? "live" : "outline");
        for (TTBKDockablePanel* p : Panels) p->SetSmoothDockedResize(smooth);
        const std::vector<int> before = Heights();
        // Down by the bottom edge of the first panel.
        const RECT first = WindowRectOf(Panels[0]);
        const POINT bottom{(first.left + first.right) / 2, first.bottom - 1};
        ASSERT_EQ(SendMessageW(Panels[0]->Handle(), WM_NCHITTEST, 0, MAKELPARAM(bottom.x, bottom.y)), HTDPSPLITBOTTOM);
        DragAsAPerson(bottom, {POINT{bottom.x, bottom.y + 10}, POINT{bottom.x + 3, bottom.y + 25}});
        EXPECT_EQ(Heights(), (std::vector<int>{before[0] + 25, before[1] - 25, before[2]}));
        EXPECT_EQ(Panels[0]->SplitHeight(), before[0] + 25);
        EXPECT_EQ(GetCapture(), nullptr);
        // Up by the top edge of the last panel: it grows, its nearest neighbour gives the length.
        const RECT last = WindowRectOf(Panels[2]);
        const POINT top{(last.left + last.right) / 2, last.top};
        ASSERT_EQ(SendMessageW(Panels[2]->Handle(), WM_NCHITTEST, 0, MAKELPARAM(top.x, top.y)), HTDPSPLITTOP);
        DragAsAPerson(top, {POINT{top.x, top.y - 10}, POINT{top.x, top.y - 40}});
        EXPECT_EQ(Heights(), (std::vector<int>{before[0] + 25, before[1] - 65, before[2] + 40}));
        EXPECT_EQ(Panels[0]->Height() + Panels[1]->Height() + Panels[2]->Height(), 330);
        // Back as it was, by the two edges again.
        const RECT middle = WindowRectOf(Panels[1]);
        DragAsAPerson(POINT{(middle.left + middle.right) / 2, middle.top},
                      {POINT{(middle.left + middle.right) / 2, middle.top - 12}, POINT{(middle.left + middle.right) / 2, middle.top - 25}});
        const RECT again = WindowRectOf(Panels[1]);
        DragAsAPerson(POINT{(again.left + again.right) / 2, again.bottom - 1},
                      {POINT{(again.left + again.right) / 2, again.bottom + 19}, POINT{(again.left + again.right) / 2, again.bottom + 39}});
        EXPECT_EQ(Heights(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Docks, SideSplitDragging, ::testing::Values(dpLeft, dpRight),
                         [](const ::testing::TestParamInfo<TTBDockPosition>& info) {
                             return info.param == dpLeft ? "Left" : "Right";
                         });

// A multi dock that notes whether an arrangement was asked to keep a dragged panel in its list place.
class TWatchedMultiDock : public TTBKMultiDock {
    MQ_CLASS(TWatchedMultiDock, TTBKMultiDock)
public:
    using TTBKMultiDock::TTBKMultiDock;
    void ArrangeToolbars() override {
        if (DraggedWindow) ++DragArrangements;
        SawRowSplit = SawRowSplit || DragSplitsRow || DragMaySplit;
        TTBKMultiDock::ArrangeToolbars();
    }
    int DragArrangements = 0;
    bool SawRowSplit = false;
};

const TMetaClass& TWatchedMultiDock::StaticClass() {
    static const TMetaClass info = TClassDef<TWatchedMultiDock>("TWatchedMultiDock");
    return info;
}

// The multi dock spreads its length by the panels' shares, so a row never splits while a panel is dragged
// along it, even a crowded one: the panel changes places by where it is dropped.
TEST_F(MultiDocks, ACrowdedRowNeverSplitsUnderADraggedPanel) {
    auto* crowded = F.AddDock<TWatchedMultiDock>(dpBottom, "Crowded");
    F.Form->SetClientWidth(330);
    std::vector<TTBKDockablePanel*> panels;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Crowd" + std::to_string(i);
        TTBKDockablePanel* p = F.AddPanel(nullptr, name.c_str(), i * 100);
        p->SetSplitWidth(100);
        p->SetMinClientWidth(120);
        p->SetParent(crowded);
        panels.push_back(p);
    }
    Application->ProcessMessages();
    const int minimum = panels[0]->Width();
    ASSERT_GT(3 * minimum, 330);
    ASSERT_EQ(Lefts(panels), (std::vector<int>{0, minimum, 2 * minimum}));

    UsedRealInput = true;
    ri::Activate(F.Form->Handle());
    ri::Settle();
    const RECT r = WindowRectOf(panels[0]);
    const POINT caption{r.left + 6, r.top + 20};
    const int travel = minimum + minimum / 2;
    DragAsAPerson(caption, {POINT{caption.x + 12, caption.y}, POINT{caption.x + travel / 2, caption.y},
                            POINT{caption.x + travel, caption.y}});

    EXPECT_GT(crowded->DragArrangements, 1);
    EXPECT_FALSE(crowded->SawRowSplit);
    EXPECT_EQ(panels[0]->CurrentDock(), crowded);
    EXPECT_EQ(crowded->PanelsByPosition(), (std::vector<TTBKDockablePanel*>{panels[1], panels[0], panels[2]}));
    EXPECT_EQ(Lefts(std::vector<TTBKDockablePanel*>{panels[1], panels[0], panels[2]}),
              (std::vector<int>{0, minimum, 2 * minimum}));
}

// A themed toolbar dragged by its handle over the multi dock finds no place there: it floats instead.
TEST_F(SplitDragging, AThemedToolbarDroppedOnItFloats) {
    auto* bottom = F.AddDock<TTBKDock>(dpBottom, "Bottom");
    auto* bar = New<TTBKToolbar>(F.Form.get());
    bar->SetCaption("Bar");
    auto* item = New<TTBKItem>(F.Form.get());
    item->SetCaption("Item");
    bar->Items()->Add(item);
    bar->SetParent(bottom);
    Application->ProcessMessages();
    ASSERT_EQ(bar->CurrentDock(), bottom);
    const RECT r = WindowRectOf(bar);
    const POINT handle{r.left + 4, (r.top + r.bottom) / 2};
    const RECT multi = WindowRectOf(Dock);
    const POINT onMulti{(multi.left + multi.right) / 2, (multi.top + multi.bottom) / 2};
    DragAsAPerson(handle, {POINT{handle.x + 20, handle.y - 40}, onMulti, POINT{onMulti.x + 2, onMulti.y}});
    EXPECT_TRUE(bar->Floating());
    EXPECT_EQ(bar->CurrentDock(), nullptr);
    EXPECT_EQ(Dock->ControlCount(), 3);
    EXPECT_EQ(Dock->GetToolbarCount(), 3);
    EXPECT_EQ(Sum(), 330);
}

// Out of the multi dock to float by the caption, and back onto it.
TEST_F(SplitDragging, APanelDraggedOutFloatsAndComesBack) {
    TTBKDockablePanel* p = Panels[1];
    const RECT r = WindowRectOf(p);
    // The caption runs down the left side in a top dock.
    const POINT caption{r.left + 6, r.top + 20};
    DragAsAPerson(caption, {F.FormPoint(200, 300), F.FormPoint(210, 320)});
    ASSERT_TRUE(p->Floating());
    EXPECT_EQ(Dock->GetToolbarCount(), 2);
    EXPECT_EQ(Sum() - p->Width(), 330);
    ASSERT_NE(p->FloatingParent(), nullptr);

    const RECT floating = WindowRectOf(p->FloatingParent());
    const POINT floatingCaption{floating.left + 10, floating.top + 8};
    DragAsAPerson(floatingCaption, {F.FormPoint(150, 60), F.FormPoint(160, 20)});
    EXPECT_EQ(p->CurrentDock(), Dock);
    EXPECT_EQ(Dock->GetToolbarCount(), 3);
    EXPECT_EQ(Sum(), 330);
    EXPECT_EQ(p->Height(), Panels[0]->Height());
}

}  // namespace
