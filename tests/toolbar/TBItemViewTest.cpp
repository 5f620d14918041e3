// Views: layout (separators, chevron, wrapping, right alignment, same width, vertical mirroring, scrolling
// popups), the viewer set following the tree, keys, accelerators, priorities and draw order.

#include <gtest/gtest.h>

#include "tests/support/SpiScope.h"
#include "tests/toolbar/TBItemViewTestSupport.h"

using namespace tbtest;

namespace {

// An item whose viewers record when they paint, and which may ask to stand at the right.
class TRecordingViewer;
// Paint log shared by every TRecordingViewer: while null nothing is recorded, so only the painting
// test sets it, and it puts it back to null before it ends so that later tests paint without
// logging.
std::vector<std::string>* gPaintLog = nullptr;

// A test item whose GetItemViewerClass tells each view to make a TRecordingViewer for it, so its
// paints can be logged; SetRightAlign adds tbisRightAlign to its style, and tests call it before
// the view is laid out.
class TTestItem : public TTBCustomItem {
    MQ_CLASS(TTestItem, TTBCustomItem)
public:
    explicit TTestItem(TComponent* owner) : TTBCustomItem(owner) {}
    void SetRightAlign() { FItemStyle.Include(tbisRightAlign); }
    TTBItemViewerClass GetItemViewerClass(TTBView*) const override;
};

class TRecordingViewer : public TTBItemViewer {
    MQ_CLASS(TRecordingViewer, TTBItemViewer)
public:
    using TTBItemViewer::TTBItemViewer;
    // The caption is logged before the base class paints, so the log order is the order in which
    // the view calls Paint on its viewers.
    void Paint(TCanvas* canvas, const TRect& r, bool selected, bool pushed, bool shadow) override {
        if (gPaintLog) gPaintLog->push_back(Item()->Caption());
        TTBItemViewer::Paint(canvas, r, selected, pushed, shadow);
    }
};

MQ_DEFINE_CLASS(TTestItem)
MQ_DEFINE_CLASS(TRecordingViewer)

TTBItemViewerClass TTestItem::GetItemViewerClass(TTBView*) const { return TTBItemViewerClass::Of<TRecordingViewer>(); }

// A toolbar view with a chevron item, as the toolbar supplies one.
class TChevronView : public TTBView {
    MQ_CLASS(TChevronView, TTBView)
public:
    // Passes the same arguments as MakeView(true, true): a toolbar view with priority ordering,
    // whose chevron item is the one given.
    TChevronView(TTBCustomItem* root, TTBCustomItem* chevron)
        : TTBView(nullptr, nullptr, root, nullptr, true, false, true), FChevron(chevron) {}
    TTBCustomItem* GetChevronItem() override { return FChevron; }

private:
    // Not owned by the view; the chevron test keeps ownership in its own TOwned.
    TTBCustomItem* FChevron;
};

MQ_DEFINE_CLASS(TChevronView)

class Views : public ::testing::Test {
protected:
    // Each test gets a fresh root. Views made in a test body end before the fixture, so they end
    // before Root does unless a test resets Root itself.
    void SetUp() override { Root = MakeOwned<TTBRootItem>(nullptr); }
    // Adds an ownerless TTestItem to the parent, or to Root if none is given. An item with a
    // caption is named I1, I2 and so on, in the order these items are made; an empty caption
    // leaves the name empty.
    TTestItem* Add(const std::string& caption, TTBCustomItem* parent = nullptr) {
        TTestItem* item = New<TTestItem>(nullptr);
        item->SetCaption(caption);
        item->SetName(caption.empty() ? "" : "I" + std::to_string(++FCount));
        (parent ? parent : Root.get())->Add(item);
        return item;
    }
    // Separators always go directly on Root and get no name.
    TTBSeparatorItem* AddSeparator() {
        TTBSeparatorItem* sep = New<TTBSeparatorItem>(nullptr);
        Root->Add(sep);
        return sep;
    }
    // Lays the view out at once, so Show and BoundsRect hold values before any test reads them.
    TOwned<TTBView> MakeView(bool toolbar, bool priority = false) {
        TOwned<TTBView> view(New<TTBView>(nullptr, nullptr, Root.get(), nullptr, toolbar, false, priority));
        view->UpdatePositions();
        return view;
    }
    // One flag per viewer, in viewer order; separators and the chevron count as viewers too.
    static std::vector<bool> Shown(TTBView* view) {
        std::vector<bool> out;
        for (int i = 0; i < view->ViewerCount(); ++i) out.push_back(view->Viewers(i)->Show);
        return out;
    }
    TOwned<TTBRootItem> Root;
    int FCount = 0;
};

}  // namespace

// With nothing but separators, every viewer is hidden and the base size falls back to the 23 by 22
// that the test expects; a new layout may grow past that but never below it.
TEST_F(Views, OnlySeparatorsShowNothingAtTheMinimumSize) {
    AddSeparator();
    AddSeparator();
    TOwned<TTBView> view = MakeView(true);
    EXPECT_EQ(Shown(view.get()), (std::vector<bool>{false, false}));
    EXPECT_EQ(view->BaseSize(), (TPoint{23, 22}));
    const TPoint size = view->UpdatePositions();
    EXPECT_GE(size.X, 23);
    EXPECT_GE(size.Y, 22);
}

// Order is sep, A, sep, sep, B, sep: the leading separator, the second of the pair and the
// trailing one are hidden, which gives false, true, true, false, true, false.
TEST_F(Views, SeparatorsAreNeverDoubledNorAtTheEnds) {
    AddSeparator();
    Add("A");
    AddSeparator();
    AddSeparator();
    Add("B");
    AddSeparator();
    TOwned<TTBView> view = MakeView(true);
    EXPECT_EQ(Shown(view.get()), (std::vector<bool>{false, true, true, false, true, false}));
    // Show is read again with no UpdatePositions call, so hiding B must reach the view's layout at
    // once; the separator at index 2 is then the last shown item and is hidden too.
    Root->Items(4)->SetVisible(false);
    EXPECT_EQ(Shown(view.get()), (std::vector<bool>{false, true, false, false, false, false}))
        << "hiding the last item leaves the separator before it at the end";
}

// Five items plus the chevron viewer give six viewers, the chevron last.
TEST_F(Views, TheChevronHidesTheLowestPriorityFirstAndLeavesTwo) {
    TTBSubmenuItem* chevron = New<TTBSubmenuItem>(nullptr);
    TOwned<TTBSubmenuItem> chevronOwner(chevron);
    std::vector<TTestItem*> items;
    for (const char* c : {"Alpha", "Bravo", "Charlie", "Delta", "Echo"}) items.push_back(Add(c));
    TOwned<TChevronView> view(New<TChevronView>(Root.get(), chevron));
    view->SetChevronSize(12);
    // With no chevron offset set, this X is the width with every item in place; it serves as the
    // base for the offsets below.
    const int full = view->UpdatePositions().X;
    EXPECT_EQ(view->BaseSize(), (TPoint{full, view->Find(items[0])->BoundsRect.Height()}))
        << "the base size: all widths along, the tallest across";
    // Five pixels short of the full width: exactly one item has to go, and Echo, lowest in
    // priority, is marked OffEdge while Delta still shows and the chevron appears enabled.
    view->SetChevronOffset(full - 5);
    view->UpdatePositions();
    EXPECT_TRUE(view->Find(items[4])->OffEdge) << "the last in priority goes first";
    EXPECT_TRUE(view->Find(items[3])->Show);
    EXPECT_TRUE(view->Find(chevron)->Show);
    EXPECT_TRUE(chevron->Enabled());
    // An offset of 20 is narrower than any two items, but Alpha and Bravo stay shown anyway, with
    // the chevron.
    view->SetChevronOffset(20);
    view->UpdatePositions();
    EXPECT_EQ(Shown(view.get()), (std::vector<bool>{true, true, false, false, false, true})) << "two always remain";
    // Giving Echo priority moves it to the front of the priority list; with room for two, Alpha
    // and Echo show and Bravo drops, and no further UpdatePositions is needed.
    view->GivePriority(view->Find(items[4]));
    EXPECT_EQ(Shown(view.get()), (std::vector<bool>{true, false, false, false, true, true}))
        << "priority brings an item back at once";
    EXPECT_EQ(view->PriorityList().front()->Item(), items[4]);
}

// Items Alpha, Bravo, separator, Charlie, Delta: the wrap offset falls 2 pixels inside Charlie's
// right edge, so the group after the separator cannot fit on the first line.
TEST_F(Views, AWrappedToolbarBreaksAtTheSeparatorBeforeAGroupThatDoesNotFit) {
    TTestItem* a = Add("Alpha");
    TTestItem* b = Add("Bravo");
    TTBSeparatorItem* sep = AddSeparator();
    TTestItem* c = Add("Charlie");
    TTestItem* d = Add("Delta");
    TOwned<TTBView> view = MakeView(true);
    const TRect rc = view->Find(c)->BoundsRect;
    view->SetWrapOffset(rc.Right - 2);
    view->UpdatePositions();
    TTBItemViewer* sv = view->Find(sep);
    // The separator turns into a line separator: a band 6 pixels high starting at the left edge,
    // with Charlie starting the next line below it at Alpha's left.
    EXPECT_TRUE(sv->State.Contains(tbisLineSep));
    EXPECT_EQ(sv->BoundsRect.Height(), 6) << "drawn as a band across the toolbar";
    EXPECT_EQ(sv->BoundsRect.Left, 0);
    EXPECT_EQ(view->Find(c)->BoundsRect.Left, view->Find(a)->BoundsRect.Left);
    EXPECT_EQ(view->Find(c)->BoundsRect.Top, sv->BoundsRect.Bottom);
    EXPECT_EQ(view->Find(d)->BoundsRect.Top, view->Find(c)->BoundsRect.Top);
    EXPECT_EQ(view->Find(b)->BoundsRect.Top, view->Find(a)->BoundsRect.Top);
    TPoint base, total;
    int lines = 0;
    // Calling CalculatePositions directly with the same wrap offset reports the line count through
    // its last out parameter: two.
    view->CalculatePositions(false, tbvoHorizontal, rc.Right - 2, 0, 0, base, total, lines);
    EXPECT_EQ(lines, 2);
}

// Alpha plus a right-aligned Help item in a toolbar view with a wrap offset of 300.
TEST_F(Views, RightAlignedItemsMoveToTheEnd) {
    Add("Alpha");
    TTestItem* help = Add("Help");
    help->SetRightAlign();
    TOwned<TTBView> view = MakeView(true);
    view->SetWrapOffset(300);
    TPoint size{300, 0};  // a full-size toolbar asks for its whole width
    // DoUpdatePositions reads and writes size: it comes in as the asked width of 300, Help is
    // pushed so that its right edge meets it, and it comes back unchanged at 300.
    view->DoUpdatePositions(size);
    EXPECT_EQ(view->Find(help)->BoundsRect.Right, 300);
    EXPECT_EQ(size.X, 300);
}

// Without a wrap offset nothing moves: in a menu whose toolbar-sized items start a row of their own, a
// right-aligned item above that row stays in its place instead of sliding down over the row.
TEST_F(Views, RightAlignedItemsStayWithoutAWrapOffset) {
    TTestItem* help = Add("Help");
    help->SetRightAlign();
    TTestItem* after = Add("After");
    TTestItem* cut = Add("Cut");
    TTestItem* copy = Add("Copy");
    // Both options make Cut and Copy toolbar-sized items inside a menu view, so they form a row of
    // their own below the plain menu items.
    for (TTestItem* i : {cut, copy}) i->SetOptions({tboToolbarStyle, tboToolbarSize});
    TOwned<TTBView> view = MakeView(false);
    // A menu view starts with no wrap offset, which is the case this test covers.
    ASSERT_EQ(view->WrapOffset(), 0);
    const TRect rh = view->Find(help)->BoundsRect, ra = view->Find(after)->BoundsRect;
    const TRect rc = view->Find(cut)->BoundsRect;
    EXPECT_EQ(rh.Top, 0) << "Help stays first";
    EXPECT_EQ(ra.Top, rh.Height()) << "the menu items run down in their order";
    EXPECT_EQ(rc.Top, ra.Bottom) << "the toolbar-sized items start a row below them";
    const TRect helpNow = view->Find(help)->BoundsRect;
    EXPECT_EQ(helpNow, rh);
    for (TTestItem* i : {after, cut, copy}) {
        const TRect r = view->Find(i)->BoundsRect;
        // Half-open rectangle intersection: rectangles that only share an edge do not count as
        // overlapping.
        const bool overlaps = r.Left < helpNow.Right && helpNow.Left < r.Right && r.Top < helpNow.Bottom &&
                              helpNow.Top < r.Bottom;
        EXPECT_FALSE(overlaps) << i->Caption() << " lies under Help";
    }
}

// Both items use tboSameWidth, so the short one takes the width of the long caption; the check
// against 60 shows the shared width is the wide one, not the narrow one.
TEST_F(Views, SameWidthItemsTakeTheWidest) {
    TTestItem* a = Add("A");
    TTestItem* b = Add("A much longer caption");
    for (TTestItem* i : {a, b}) i->SetOptions({tboImageAboveCaption, tboSameWidth});
    TOwned<TTBView> view = MakeView(true);
    EXPECT_EQ(view->Find(a)->BoundsRect.Width(), view->Find(b)->BoundsRect.Width());
    EXPECT_GT(view->Find(a)->BoundsRect.Width(), 60);
}

// After SetOrientation, UpdatePositions must be called again before bounds are read.
TEST_F(Views, AVerticalViewStacksAndMirrorsItsColumns) {
    TTestItem* a = Add("A");
    TTestItem* b = Add("B");
    TTestItem* c = Add("C");
    TOwned<TTBView> view = MakeView(true);
    view->SetOrientation(tbvoVertical);
    view->UpdatePositions();
    const TRect ra = view->Find(a)->BoundsRect, rb = view->Find(b)->BoundsRect;
    EXPECT_EQ(rb.Top, ra.Bottom);
    EXPECT_EQ(rb.Left, ra.Left);
    // One pixel below B's bottom leaves room for A and B only; C starts a new column at the top,
    // and in a vertical view that column lies to the left of the first.
    view->SetWrapOffset(rb.Bottom + 1);
    view->UpdatePositions();
    EXPECT_GT(view->Find(a)->BoundsRect.Left, view->Find(c)->BoundsRect.Left)
        << "the second column lies left of the first";
    EXPECT_EQ(view->Find(c)->BoundsRect.Top, 0);
}

// Twenty menu lines capped at 120 pixels: at the top only the down arrow shows, and the test
// expects each arrow band to take 19 pixels.
TEST_F(Views, ATallPopupScrollsBehindItsArrowBands) {
    for (int i = 0; i < 20; ++i) Add("Line " + std::to_string(i));
    TOwned<TTBView> view = MakeView(false);
    view->SetMaxHeight(120);
    view->UpdatePositions();
    EXPECT_FALSE(view->ShowUpArrow());
    EXPECT_TRUE(view->ShowDownArrow());
    int shown = 0;
    for (int i = 0; i < view->ViewerCount(); ++i) {
        TTBItemViewer* v = view->Viewers(i);
        if (v->Show) {
            ++shown;
            EXPECT_LE(v->BoundsRect.Bottom, 120 - 19);
        } else {
            // Lines that do not fit are hidden and marked Clipped, not left off the list.
            EXPECT_TRUE(v->Clipped);
        }
    }
    EXPECT_GT(shown, 0);
    // Scrolling by one step gives a positive offset; the up arrow then appears, so the shown lines
    // start below its band.
    view->Scroll(true);
    EXPECT_TRUE(view->ShowUpArrow());
    EXPECT_GT(view->ScrollOffset(), 0);
    for (int i = 0; i < view->ViewerCount(); ++i) {
        if (view->Viewers(i)->Show) {
            EXPECT_GE(view->Viewers(i)->BoundsRect.Top, 19);
        }
    }
}

// ---- the viewer set follows the tree ----

TEST_F(Views, EmbeddedGroupsShowInline) {
    // Order of viewers: the group's own viewer comes before its items, and its items sit at
    // GroupLevel 1 between A and B.
    TTestItem* a = Add("A");
    TTBGroupItem* group = New<TTBGroupItem>(nullptr);
    Root->Add(group);
    TTestItem* x = Add("X", group);
    TTestItem* b = Add("B");
    TOwned<TTBView> view = MakeView(true, true);
    auto items = [&] {
        std::vector<TTBCustomItem*> out;
        for (int i = 0; i < view->ViewerCount(); ++i) out.push_back(view->Viewers(i)->Item());
        return out;
    };
    EXPECT_EQ(items(), (std::vector<TTBCustomItem*>{a, group, x, b}));
    EXPECT_EQ(view->Find(x)->GroupLevel, 1);
    // Y is added to the group after the view exists; its viewer is inserted after X and before B,
    // not at the end of the list.
    TTestItem* y = Add("Y", group);
    EXPECT_EQ(items(), (std::vector<TTBCustomItem*>{a, group, x, y, b})) << "inserted inside the group";
    EXPECT_EQ(view->Find(y)->GroupLevel, 1);
    EXPECT_FALSE(view->Find(group)->Show) << "the group itself takes no place";
    // Removing the group from Root takes out its viewer and those of all its items; the test then
    // frees the removed group itself.
    Root->Remove(group);
    EXPECT_EQ(items(), (std::vector<TTBCustomItem*>{a, b})) << "deleting the group takes its items' viewers too";
    group->Free();
}

// B's viewer is given priority and then replaced by RecreateItemViewers; the new object takes its
// place both at the front of the priority list and at index 1.
TEST_F(Views, RecreatingAViewerKeepsItsPriority) {
    Add("A");
    TTestItem* b = Add("B");
    Add("C");
    TOwned<TTBView> view = MakeView(true, true);
    view->GivePriority(view->Find(b));
    TTBItemViewer* old = view->Find(b);
    b->RecreateItemViewers();
    TTBItemViewer* fresh = view->Find(b);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(view->PriorityList().front(), fresh);
    EXPECT_EQ(view->IndexOf(fresh), 1);
}

// Between ViewBeginUpdate and ViewEndUpdate, adding an item leaves the view invalid; ending the
// update lays it out again, so B shows without a separate UpdatePositions call.
TEST_F(Views, BeginUpdatePostponesTheLayout) {
    Add("A");
    TOwned<TTBView> view = MakeView(true);
    EXPECT_TRUE(view->Validated());
    Root->ViewBeginUpdate();
    Add("B");
    EXPECT_FALSE(view->Validated());
    Root->ViewEndUpdate();
    EXPECT_TRUE(view->Validated());
    EXPECT_TRUE(view->Viewers(1)->Show);
}

// Root and other link to each other's subitems; making the view must still end and settle on some
// parent item instead of following the links forever.
TEST_F(Views, ALinkCycleStopsAtTheItemAlreadyMet) {
    TOwned<TTBRootItem> other = MakeOwned<TTBRootItem>(nullptr);
    Add("A");
    Root->SetLinkSubitems(other.get());
    other->SetLinkSubitems(Root.get());
    TOwned<TTBView> view = MakeView(true);
    EXPECT_NE(view->CurParentItem(), nullptr);
    // Both links are cleared before the test ends, so neither root refers to the other when they
    // are freed.
    Root->SetLinkSubitems(nullptr);
    other->SetLinkSubitems(nullptr);
}

// A view hears of its parent item's end whatever the item's links did before: linked elsewhere, linked and
// unlinked again, or linked to an item that ends first. It then lets go of both items; a view that still
// pointed at a freed item would touch freed memory when it ends itself.
namespace {

// One order of events for the freeing test; name also labels the instantiated case.
struct FreeingOrder {
    const char* name;
    bool link;             // the parent item shows the subitems of another item
    bool unlinkAgain;      // ... and stops doing so before it ends
    bool linkTargetFirst;  // the other item ends before the parent item
};

// Makes failure messages print the case by its name rather than its raw bytes.
void PrintTo(const FreeingOrder& c, std::ostream* os) { *os << c.name; }

class ViewsFreeing : public Views, public ::testing::WithParamInterface<FreeingOrder> {};

}  // namespace

TEST_P(ViewsFreeing, AParentItemFreedBeforeTheViewIsLetGo) {
    const FreeingOrder& c = GetParam();
    // A second root with one item; when Root links to it, the view shows "Shown" instead of Root's
    // own item "Own".
    TOwned<TTBRootItem> target = MakeOwned<TTBRootItem>(nullptr);
    TTestItem* shown = New<TTestItem>(nullptr);
    shown->SetCaption("Shown");
    target->Add(shown);
    Add("Own");
    TOwned<TTBView> view = MakeView(true);
    if (c.link) {
        Root->SetLinkSubitems(target.get());
        ASSERT_EQ(view->CurParentItem(), target.get());
        ASSERT_EQ(view->Viewers(0)->Item(), shown);
    }
    if (c.unlinkAgain) {
        Root->SetLinkSubitems(nullptr);
        ASSERT_EQ(view->CurParentItem(), Root.get());
    }
    // Freeing the link target first makes the view fall back to Root's own subitems before Root
    // itself is freed.
    if (c.linkTargetFirst) {
        target.reset();
        EXPECT_EQ(view->CurParentItem(), Root.get());
    }
    // Freeing the parent item must empty the view: no parent item, no current parent item, no
    // viewers.
    Root.reset();
    const bool letGo = view->ParentItem() == nullptr;
    EXPECT_TRUE(letGo) << "the view still points at its freed parent item";
    EXPECT_EQ(view->CurParentItem(), nullptr);
    EXPECT_EQ(view->ViewerCount(), 0);
    // A view left pointing at freed memory cannot be freed safely: leave it.
    if (!letGo) (void)view.release();
    // When the target outlives Root, adding to it must not make viewers in the view. After a
    // release the handle is empty, hence the guard in the check.
    if (target) {
        // The item it showed no longer calls it.
        target->Add(New<TTestItem>(nullptr));
        EXPECT_EQ(view ? view->ViewerCount() : 0, 0);
    }
}

// The four orders cover no link, a link in place, a link undone, and a link target freed before
// the parent item.
INSTANTIATE_TEST_SUITE_P(Orders, ViewsFreeing,
                         ::testing::Values(FreeingOrder{"NeverLinked", false, false, false},
                                           FreeingOrder{"Linked", true, false, false},
                                           FreeingOrder{"LinkedThenUnlinked", true, true, false},
                                           FreeingOrder{"LinkTargetFreedFirst", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- keys and accelerators ----

TEST_F(Views, KeysMoveTheSelectionAndEndTheLoop) {
    TTestItem* a = Add("A");
    AddSeparator();
    TTestItem* b = Add("B");
    TTestItem* c = Add("C");
    TOwned<TTBView> view = MakeView(false);
    // KeyDown takes the key by reference and may clear it; the lambda returns what is left, so 0
    // means the view used the key and the key itself means it was passed on.
    auto press = [&](WORD key, TShiftState shift = {}) {
        view->KeyDown(key, shift);
        return key;
    };
    // Starting on C, the last item, Tab wraps to A and Shift+Tab goes back from A to C.
    view->Select(view->Find(c), false);
    EXPECT_EQ(press(VK_TAB), 0);
    EXPECT_EQ(view->Selected()->Item(), a) << "Tab wraps to the first";
    press(VK_TAB, {ssShift});
    EXPECT_EQ(view->Selected()->Item(), c) << "Shift+Tab wraps back";
    press(VK_HOME);
    EXPECT_EQ(view->Selected()->Item(), a);
    press(VK_END);
    EXPECT_EQ(view->Selected()->Item(), c);
    press(VK_UP);
    EXPECT_EQ(view->Selected()->Item(), b) << "the separator is skipped";
    EXPECT_EQ(press('Q'), 'Q') << "other keys are left alone";
    // Return on B ends the loop with a click on B; the done action data is then reset so the Esc
    // check reads only what Esc sets.
    press(VK_RETURN);
    EXPECT_EQ(view->DoneActionData().DoneAction, tbdaClickItem);
    EXPECT_EQ(view->DoneActionData().ClickItem, b);
    view->DoneActionData() = {};
    press(VK_ESCAPE);
    EXPECT_EQ(view->DoneActionData().DoneAction, tbdaCancel) << "Esc at the top ends the loop";
}

// Viewer indexes: 0 &Save, 1 &Open, 2 &Send, 3 Print, 4 E&xit (disabled), 5 Quit.
TEST_F(Views, AcceleratorSearches) {
    Add("&Save");
    Add("&Open");
    Add("&Send");
    Add("Print");
    TTestItem* exit = Add("E&xit");
    exit->SetEnabled(false);
    Add("Quit");
    TOwned<TTBView> view = MakeView(false);
    struct TCase {
        wchar_t Key;
        int From;
        bool Primary;
        int Expected;
        bool Only;
    };
    // Worked cases: 'S' finds Save but Send shares the key, so Only is false; 's' from Save finds
    // Send, so case is ignored; disabled Exit still matches 'x'; 'p' finds Print by its first
    // letter, but a primary search, which takes only marked keys, finds nothing; 'q' from Print
    // reaches Quit.
    const TCase cases[] = {
        {L'o', -1, false, 1, true},  {L'S', -1, false, 0, false}, {L's', 0, false, 2, false},
        {L'x', -1, false, 4, true},  {L'p', -1, false, 3, true},  {L'p', -1, true, -1, false},
        {L'q', 3, false, 5, true},   {L' ', -1, false, -1, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.Key)) + " from " + std::to_string(c.From));
        bool only = false;
        TTBItemViewer* found =
            view->NextSelectableWithAccel(c.From < 0 ? nullptr : view->Viewers(c.From), c.Key, c.Primary, only);
        EXPECT_EQ(found ? view->IndexOf(found) : -1, c.Expected);
        if (found) {
            EXPECT_EQ(only, c.Only);
        }
    }
}

// ---- painting ----

TEST_F(Views, TheSelectionIsDrawnLastUnlessInOrder) {
    std::vector<std::string> log;
    gPaintLog = &log;
    Add("A");
    TTestItem* b = Add("B");
    Add("C");
    // Shoot paints the host window and captures it, so the log holds one paint per viewer in the
    // view's drawing order.
    TViewWindow host(Root.get(), true);
    host.View()->Select(host.View()->Find(b), false);
    host.Shoot("SelectionLast");
    // B is selected, so it is painted after A and C.
    EXPECT_EQ(log, (std::vector<std::string>{"A", "C", "B"}));
    log.clear();
    // vsDrawInOrder paints in list order for one paint only; the view clears the flag afterwards.
    host.View()->SetState(host.View()->State() + vsDrawInOrder);
    host.Shoot("InOrder");
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FALSE(host.View()->State().Contains(vsDrawInOrder)) << "drawing in order is a one-time request";
    gPaintLog = nullptr;
}

// ---- controls and done actions ----

namespace {

// Records the system commands it receives.
class TCommandSink : public TCustomControl {
    MQ_CLASS(TCommandSink, TCustomControl)
public:
    using TCustomControl::TCustomControl;
    std::vector<std::pair<WPARAM, LPARAM>> Commands;

protected:
    void Dispatch(TMessage& m) override {
        if (m.Msg == WM_SYSCOMMAND) {
            Commands.emplace_back(m.WParam, m.LParam);
            return;
        }
        TCustomControl::Dispatch(m);
    }
};

MQ_DEFINE_CLASS(TCommandSink)

}  // namespace

TEST_F(Views, ControlItemsPlaceTheirControls) {
    Add("A");
    TViewWindow host(Root.get(), true);
    // The control is made with the host as its owner and parent; SetDontFreeControl keeps the item
    // from freeing it when the item is freed at the end.
    TCommandSink* control = New<TCommandSink>(host.Host());
    control->SetBounds(0, 0, 50, 20);
    control->SetParent(host.Host());
    TTBControlItem* item = New<TTBControlItem>(nullptr, control);
    item->SetDontFreeControl(true);
    Root->Add(item);
    // After layout the control's left edge follows its viewer, its 50-pixel width is kept, and it
    // comes after button A.
    host.View()->ValidatePositions();
    const TRect r = host.View()->Find(item)->BoundsRect;
    EXPECT_EQ(control->Left(), r.Left);
    EXPECT_EQ(control->Width(), 50);
    EXPECT_GT(r.Left, 0) << "after the button";
    item->Free();
}

TEST_F(Views, DoneActionsReachTheirTargets) {
    TViewWindow host(Root.get(), true);
    TCommandSink* sink = New<TCommandSink>(host.Host());
    sink->SetParent(host.Host());
    // An open-system-menu action sent to the sink reaches it as WM_SYSCOMMAND with SC_KEYMENU and
    // the key as LParam.
    TTBDoneActionData menu;
    menu.DoneAction = tbdaOpenSystemMenu;
    menu.Wnd = sink->Handle();
    menu.Key = ' ';
    TBItemProcessDoneAction(menu);
    ASSERT_EQ(sink->Commands.size(), 1u);
    EXPECT_EQ(sink->Commands[0].first, static_cast<WPARAM>(SC_KEYMENU));
    EXPECT_EQ(sink->Commands[0].second, ' ');

    int clicks = 0;
    // A local TObject whose method is bound as the item's click handler; it counts through the
    // pointer N.
    struct TCount : TObject {
        int* N;
        void Clicked(TObject*) { ++*N; }
    } counter;
    counter.N = &clicks;
    TTestItem* item = Add("Go");
    item->OnClick = TNotifyEvent(&counter, &TCount::Clicked);
    // Processing the click action does not run OnClick at once; the click runs only once messages
    // are pumped, and PumpUntil waits for exactly that.
    host.View()->EndModalWithClick(host.View()->Find(item));
    TBItemProcessDoneAction(host.View()->DoneActionData());
    EXPECT_EQ(clicks, 0) << "the click is queued";
    ASSERT_TRUE(PumpUntil([&] { return clicks == 1; }));
}

TEST_F(Views, AWrappedToolbarDrawsItsBreakAsABand) {
    Add("Alpha");
    Add("Bravo");
    TTBSeparatorItem* sep = AddSeparator();
    Add("Charlie");
    TViewWindow host(Root.get(), true);
    host.View()->ValidatePositions();
    // Ten pixels past the separator's right edge keeps Alpha and Bravo on the first line and sends
    // Charlie to the next.
    const int wrapAt = host.View()->Find(sep)->BoundsRect.Right + 10;
    host.View()->SetWrapOffset(wrapAt);
    TShot shot = host.Shoot("WrappedBand");

    const TRect band = host.View()->Find(sep)->BoundsRect;
    ASSERT_TRUE(host.View()->Find(sep)->State.Contains(tbisLineSep));
    EXPECT_EQ(host.View()->Viewers(1)->BoundsRect.Top, 0) << "Alpha and Bravo share the first line";
    EXPECT_EQ(band.Width(), wrapAt) << "a wrapped toolbar takes the whole wrap width, and the band spans it";
    // An etched horizontal line across the band, indented 4 pixels on a docked toolbar.
    const int lineY = band.Top + band.Height() / 2 - 1;
    EXPECT_EQ(shot.At(band.Left + 10, lineY), ColorToRGB(clBtnShadow));
    EXPECT_EQ(shot.At(band.Left + 10, lineY + 1), ColorToRGB(clBtnHighlight));
    EXPECT_NE(shot.At(band.Left + 2, lineY), ColorToRGB(clBtnShadow)) << "indented";
}

TEST_F(Views, AVerticalToolbarTurnsItsCaptions) {
    Add("Alpha");
    TTestItem* b = Add("Bravo");
    // tboNoRotation keeps Bravo's caption upright in a vertical toolbar while Alpha's is turned,
    // which makes Alpha taller than wide.
    b->SetOptions({tboNoRotation});
    TViewWindow host(Root.get(), true);
    host.View()->SetOrientation(tbvoVertical);
    host.View()->ValidatePositions();
    EXPECT_TRUE(host.View()->Viewers(0)->IsRotated());
    EXPECT_FALSE(host.View()->Find(b)->IsRotated());
    const TRect a = host.View()->Viewers(0)->BoundsRect;
    EXPECT_GT(a.Height(), a.Width()) << "a turned caption runs downwards";
    host.Shoot("VerticalToolbar");
}

// Hiding the accelerators of a view that uses hidden ones leaves them shown while the system always shows
// keyboard cues; a view without that style hides them either way. A change repaints exactly the viewers
// whose captions mark an accelerator.
class HiddenAccelerators : public Views, public ::testing::WithParamInterface<bool> {};

TEST_P(HiddenAccelerators, FollowTheSystemsKeyboardCues) {
    const bool cues = GetParam();
    // The scope sets the system keyboard-cues flag for this case, and the ASSERT checks that the
    // setting took effect.
    mq::testing::TSpiScope spi;
    spi.SetFlag(SPI_GETKEYBOARDCUES, SPI_SETKEYBOARDCUES, cues);
    ASSERT_EQ(AreKeyboardCuesEnabled(), cues);
    Add("&File");
    Add("Plain");
    TViewWindow host(Root.get(), true);
    host.Show();
    TTBView* view = host.View();
    auto invalidated = [view] {
        std::vector<bool> marks;
        for (int i = 0; i < view->ViewerCount(); ++i) marks.push_back(view->Viewers(i)->State.Contains(tbisInvalidated));
        return marks;
    };
    // UseHidden picks the view style, Show is the asked visibility, and Shown is the vsShowAccels
    // state expected after the call.
    struct Step {
        bool UseHidden;
        bool Show;
        bool Shown;
    };
    // Trace with cues on: hiding under the hidden style leaves accels shown, so that step and the
    // next change nothing and mark no viewer; the plain hide then turns them off. With cues off,
    // every step flips the state.
    for (const Step& step : {Step{true, true, true}, Step{true, false, cues}, Step{true, true, true},
                             Step{false, false, false}, Step{false, true, true}}) {
        SCOPED_TRACE(std::string(step.UseHidden ? "hidden accelerators, " : "plain, ") + (step.Show ? "show" : "hide"));
        view->SetStyle(step.UseHidden ? TTBViewStyle{vsUseHiddenAccels} : TTBViewStyle{});
        host.Host()->Update();  // nothing left to repaint
        const bool before = view->State().Contains(vsShowAccels);
        view->SetAccelsVisibility(step.Show);
        EXPECT_EQ(view->State().Contains(vsShowAccels), step.Shown);
        // Only the &File viewer has a marked accelerator, so only it is invalidated, and only when
        // the shown state actually changed; Plain is never marked.
        const bool changed = step.Shown != before;
        EXPECT_EQ(invalidated(), (std::vector<bool>{changed, false}));
    }
}

// Names the two cases by the system setting, on or off.
INSTANTIATE_TEST_SUITE_P(SystemCues, HiddenAccelerators, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "AlwaysShown" : "ShownOnKeys";
                         });

TEST_F(Views, HelpGoesToTheApplication) {
    // Records each help request and clears callHelp, so nothing beyond the record is done for it.
    struct THelp : TObject {
        std::vector<std::pair<WORD, std::intptr_t>> Asked;
        bool Help(WORD command, std::intptr_t data, bool& callHelp) {
            Asked.emplace_back(command, data);
            callHelp = false;
            return true;
        }
    } help;
    Application->OnHelp = TApplication::THelpEvent(&help, &THelp::Help);
    TTestItem* item = Add("Topic");
    item->SetHelpContext(42);
    TViewWindow host(Root.get(), false);
    host.Show();
    host.View()->Select(host.View()->Find(item), false);
    // F1 on the selected item is used up (the key comes back 0) and sets a help-context done
    // action.
    WORD key = VK_F1;
    host.View()->KeyDown(key, {});
    EXPECT_EQ(key, 0);
    EXPECT_EQ(host.View()->DoneActionData().DoneAction, tbdaHelpContext);
    TBItemProcessDoneAction(host.View()->DoneActionData());
    // The handler is cleared before the ASSERT, so a failing check cannot leave the application
    // pointing at the local help object.
    Application->OnHelp = {};
    ASSERT_EQ(help.Asked.size(), 1u);
    EXPECT_EQ(help.Asked[0], (std::pair<WORD, std::intptr_t>{HELP_CONTEXT, 42})) << "a form without the help button";
}
