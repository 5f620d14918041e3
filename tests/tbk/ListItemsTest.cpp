// List items and their viewers in a real view window: sizes, the chosen row on opening, keys, the index
// hooks, painting of string and undo rows, the wheel and the mended faults. The popup roads with real
// input are in ListPopupTest.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/ImgList.h"
#include "tbk/TBKLists.h"
#include "tests/toolbar/TBItemViewTestSupport.h"

namespace {

using tbtest::TMeasure;
using tbtest::TShot;
using tbtest::TViewWindow;

// Records what the list hooks report.
class TListLog : public TObject {
public:
    // Tests zero this right before the step they count, so only changes from that step are
    // counted.
    int Changes = 0;
    std::vector<int> Drawn;  // rows drawn through OnDrawItem, in order
    bool Measure = false;  // replace the measured row height with MeasuredHeight
    int MeasuredHeight = 0;
    // Counts every call, whatever the sender, so repeated or no-op index changes still add one
    // each.
    void Change(TObject*) { ++Changes; }
    void Draw(TTBKCustomList*, TCanvas*, const TRect&, int index, int, bool&) { Drawn.push_back(index); }
    // Leaves the height the list measured unless Measure is set, so only
    // RowHeightsBelowOneAreTakenAsOne changes row heights.
    void Height(TTBKCustomList*, TCanvas*, int& height) {
        if (Measure) height = MeasuredHeight;
    }
};

// Gives "Row 0" up to "Row count-1", and nothing for a count of 0. The width checks measure these
// exact strings.
std::vector<std::string> Numbered(int count) {
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i) rows.push_back("Row " + std::to_string(i));
    return rows;
}

// Each test builds its lists under one fresh root item, and every list reports to the shared Log.
// Show then puts the root's items into a real view window.
class ListItems : public ::testing::Test {
protected:
    void SetUp() override {
        Root = New<TTBRootItem>(nullptr);
    }
    // The window is reset before the root is freed, so the view that shows the root's items is
    // gone first.
    void TearDown() override {
        Window.reset();
        Root->Free();
    }
    // The index is set before the hooks are attached, so a change fired by that first SetItemIndex
    // cannot reach Log.
    template <class L = TTBKStringList>
    L* AddList(int rows, int itemIndex = -1) {
        auto* list = New<L>(nullptr);
        list->Strings()->SetStrings(Numbered(rows));
        list->SetItemIndex(itemIndex);
        list->OnChange = TNotifyEvent(&Log, &TListLog::Change);
        list->OnDrawItem = TTBKLPaintEvent(&Log, &TListLog::Draw);
        list->OnMeasureHeight = TTBKLMeasureHeight(&Log, &TListLog::Height);
        Root->Add(list);
        return list;
    }
    // Shows the root's items in a popup-style view and returns the list's viewer.
    TTBKCustomListViewer* Show(TTBKCustomList* list) {
        Window = std::make_unique<TViewWindow>(Root, false);
        Window->Show();
        // Null if the view has no viewer for the list or it is not a list viewer. EXPECT_NE does
        // not stop the test, so callers still get the null.
        auto* viewer = dynamic_cast<TTBKCustomListViewer*>(Window->View()->Find(list));
        EXPECT_NE(viewer, nullptr);
        return viewer;
    }
    // The expected row height is the text height of "Q" plus 2. For example, 3 rows of 16-pixel
    // text give a height of 54.
    int RowHeight() {
        TMeasure measure;
        return measure.Canvas()->TextHeight("Q") + 2;
    }
    // Measures on a separate measuring canvas, not on the shown window, through the viewer's own
    // CalcSize.
    void Size(TTBKCustomListViewer* viewer, int& width, int& height) {
        TMeasure measure;
        viewer->CalcSize(measure.Canvas(), width, height);
    }

    // A member of the fixture, so the object behind the hooks lives as long as any list that calls
    // it.
    TListLog Log;
    TTBRootItem* Root = nullptr;
    std::unique_ptr<TViewWindow> Window;
};

TEST_F(ListItems, DefaultsAndClassReference) {
    TTBKStringList* list = AddList(0);
    EXPECT_EQ(list->MinWidth(), 32);
    EXPECT_EQ(list->MaxWidth(), 0);
    EXPECT_EQ(list->MaxVisibleItems(), 8);
    EXPECT_FALSE(list->ShowImages());
    EXPECT_EQ(TTBKStringListClass::Of<TTBKUndoList>().ClassName(), "TTBKUndoList");
    // The made list is never added to Root; TOwned releases it when the test returns.
    TOwned<TTBKStringList> made(TTBKStringListClass::Of<TTBKUndoList>().Create(nullptr));
    EXPECT_TRUE(made->Is<TTBKUndoList>());
}

TEST_F(ListItems, StringsAreCopiedOnAssignment) {
    TTBKStringList* list = AddList(0);
    TOwned<TStringList> source = MakeOwned<TStringList>();
    source->Add("Apple");
    // The list keeps its own copy. The "Cherry" added to the source afterwards is not seen, and
    // the list's Strings object is not the source.
    list->SetStrings(source.get());
    source->Add("Cherry");
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_NE(list->Strings(), source.get());
}

TEST_F(ListItems, SetItemIndexStoresUncheckedAndAlwaysFiresOnChange) {
    TTBKStringList* list = AddList(3);
    Log.Changes = 0;
    struct Case { int value, stored; };
    // A repeated 1 is stored again, and any negative value becomes -1. 99 is kept although there
    // are only 3 rows. Each of the four calls fires OnChange.
    for (const Case& c : {Case{1, 1}, Case{1, 1}, Case{-7, -1}, Case{99, 99}}) {
        list->SetItemIndex(c.value);
        EXPECT_EQ(list->ItemIndex(), c.stored);
    }
    EXPECT_EQ(Log.Changes, 4);
}

// visibleRows is the expected height in rows. strip says whether a scroll bar width is reserved.
// name labels the generated test.
struct SizeCase {
    const char* name;
    int rows, maxVisible, minWidth, maxWidth;
    int visibleRows;
    bool strip;
    int fixedWidth;  // 0: measured from the rows
};

class ListSizes : public ListItems, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ListSizes, FollowRowsLimitsAndTheStrip) {
    const SizeCase& c = GetParam();
    TTBKStringList* list = AddList(c.rows);
    list->SetMaxVisibleItems(c.maxVisible);
    list->SetMinWidth(c.minWidth);
    list->SetMaxWidth(c.maxWidth);
    TTBKCustomListViewer* viewer = Show(list);
    int width = 0, height = 0;
    Size(viewer, width, height);
    // Even an empty list is one row tall, as the Empty case expects.
    EXPECT_EQ(height, c.visibleRows * RowHeight());
    const int strip = c.strip ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    EXPECT_EQ(viewer->ScrollBarWidth(), strip);
    if (c.fixedWidth) {
        EXPECT_EQ(width, c.fixedWidth);
    } else {
        TMeasure measure;
        int widest = 0;
        // Each row needs its text width plus 8. The width is the larger of MinWidth and the widest
        // row plus the strip. For example, if "Row 19" measures 40, then 48 plus a 17-pixel strip
        // gives 65, which beats 32.
        for (int i = 0; i < c.rows; ++i) widest = std::max(widest, measure.Canvas()->TextWidth(list->GetItemText(i)) + 8);
        EXPECT_EQ(width, std::max(c.minWidth, widest + strip));
    }
}

// MaxWidth 20 is not above MinWidth 32, so it has no effect. MaxWidth 40 caps the width at 40,
// strip included. MinWidth 300 wins over three short rows.
INSTANTIATE_TEST_SUITE_P(
    Table, ListSizes,
    ::testing::Values(SizeCase{"Empty", 0, 8, 32, 0, 1, false, 32},
                      SizeCase{"ThreeRows", 3, 8, 32, 0, 3, false, 0},
                      SizeCase{"TwentyOfEight", 20, 8, 32, 0, 8, true, 0},
                      SizeCase{"MaxWidthNotAboveMinWidthIgnored", 20, 8, 32, 20, 8, true, 0},
                      SizeCase{"MaxWidthCaps", 20, 8, 32, 40, 8, true, 40},
                      SizeCase{"MinWidthWins", 3, 8, 300, 0, 3, false, 300},
                      // MaxVisibleItems 0 or less still shows one row at a time.
                      SizeCase{"MaxVisibleZero", 5, 0, 32, 0, 1, true, 0},
                      SizeCase{"MaxVisibleNegative", 5, -3, 32, 0, 1, true, 0}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

TEST_F(ListItems, RowsWithImagesMakeRoomForThem) {
    TTBKStringList* list = AddList(2);
    TOwned<TCustomImageList> images = MakeOwned<TCustomImageList>(nullptr);
    images->SetWidth(16);
    images->SetHeight(40);
    list->SetImages(images.get());
    list->SetShowImages(true);
    TTBKCustomListViewer* viewer = Show(list);
    int width = 0, height = 0;
    Size(viewer, width, height);
    // A 40-pixel image makes the row 42 high. This is the image height plus 2, as RowHeight adds 2
    // to the text height.
    EXPECT_EQ(viewer->ItemHeight(), 42);
    TMeasure measure;
    // The width is the widest text, plus the 16-pixel image, plus 4, plus the usual 8.
    EXPECT_EQ(width, std::max(measure.Canvas()->TextWidth("Row 0"), measure.Canvas()->TextWidth("Row 1")) + 16 + 4 + 8);
    // images is destroyed when the test returns, but the list lives on until TearDown, so the link
    // is cut first.
    list->SetImages(nullptr);
}

TEST_F(ListItems, OpeningWithIndex15Of20ShowsRows8To15WithTheChosenRowAtTheBottom) {
    TTBKStringList* list = AddList(20, 15);
    TTBKCustomListViewer* viewer = Show(list);
    // With 8 visible rows, showing row 15 at the bottom puts 15 - 8 + 1 = 8 at the top.
    EXPECT_EQ(viewer->Offset(), 8);
    EXPECT_EQ(viewer->HoverIndex(), 15);
    // Cleared so that only rows drawn by this paint are recorded: 8 rows from the offset.
    Log.Drawn.clear();
    const TShot shot = Window->Shoot("List_Index15Of20");
    EXPECT_EQ(Log.Drawn, (std::vector<int>{8, 9, 10, 11, 12, 13, 14, 15}));
    const TRect r = viewer->BoundsRect;
    const int h = viewer->ItemHeight();
    const int x = r.Left + 2;
    // The chosen row is painted in the highlight colour; its neighbour above keeps the window
    // colour.
    EXPECT_EQ(shot.At(x, r.Top + 7 * h + h / 2), ColorToRGB(clHighlight));  // row 15, the bottom row
    EXPECT_EQ(shot.At(x, r.Top + 6 * h + h / 2), ColorToRGB(clWindow));     // row 14
    // The scroll bar stands at the right, scrolled to 8.
    ASSERT_NE(viewer->ScrollBar(), nullptr);
    EXPECT_EQ(viewer->ScrollBar()->GetPosition(), 8);
    // Bounds are within the viewer, so the bar's left edge is the viewer's width minus the system
    // scroll bar width.
    EXPECT_EQ(viewer->ScrollBar()->GetBounds().Left, r.Width() - GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(ListItems, AnEmptyListIsOneWindowColouredRow) {
    TTBKStringList* list = AddList(0);
    TTBKCustomListViewer* viewer = Show(list);
    const TShot shot = Window->Shoot("List_Empty");
    EXPECT_TRUE(shot.AllOf(viewer->BoundsRect, ColorToRGB(clWindow)));
    // One empty row, as wide as the default MinWidth of 32.
    EXPECT_EQ(viewer->BoundsRect.Width(), 32);
}

struct KeyCase {
    const char* name;
    int rows, start;
    WORD key;
    int expected;
    bool consumed;
};

class ListKeys : public ListItems, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ListKeys, MoveTheIndexWithinTheRows) {
    const KeyCase& c = GetParam();
    TTBKStringList* list = AddList(c.rows, c.start);
    TTBKCustomListViewer* viewer = Show(list);
    Window->Shoot(std::string("ListKeys_") + c.name);  // paints, which makes the scroll bar
    // Zeroed after painting, so only the key's change is counted.
    Log.Changes = 0;
    WORD key = c.key;
    // The key goes by reference. A key the viewer handles comes back as 0, and an unhandled one
    // comes back unchanged.
    viewer->KeyDown(key, TShiftState{});
    EXPECT_EQ(list->ItemIndex(), c.expected);
    EXPECT_EQ(key == 0, c.consumed);
    // Exactly one change, even when the index cannot move, as with UpAtTheTop or
    // HomeInAnEmptyList.
    EXPECT_EQ(Log.Changes, 1);
    // With no row (-1) there is nothing to hover or to keep in view.
    if (c.expected >= 0) {
        EXPECT_EQ(viewer->HoverIndex(), c.expected);
        EXPECT_GE(c.expected, viewer->Offset());  // kept in view
        EXPECT_LT(c.expected, viewer->Offset() + viewer->VisibleItems());
    }
}

// Paging moves by the 8 visible rows and stops at the ends. 3 goes to 11 and 10 goes to 2, but 15
// stops at 19 and 5 stops at 0. Down with no row chosen goes to 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ListKeys,
    ::testing::Values(KeyCase{"Down", 20, 3, VK_DOWN, 4, true}, KeyCase{"Up", 20, 3, VK_UP, 2, true},
                      KeyCase{"UpAtTheTop", 20, 0, VK_UP, 0, true}, KeyCase{"DownAtTheEnd", 20, 19, VK_DOWN, 19, true},
                      KeyCase{"DownWithNoRowChosen", 20, -1, VK_DOWN, 0, true},
                      KeyCase{"PageDown", 20, 3, VK_NEXT, 11, true}, KeyCase{"PageDownPastTheEnd", 20, 15, VK_NEXT, 19, true},
                      KeyCase{"PageUp", 20, 10, VK_PRIOR, 2, true}, KeyCase{"PageUpPastTheTop", 20, 5, VK_PRIOR, 0, true},
                      KeyCase{"Home", 20, 10, VK_HOME, 0, true}, KeyCase{"End", 20, 2, VK_END, 19, true},
                      KeyCase{"HomeInAnEmptyList", 0, -1, VK_HOME, -1, true},
                      KeyCase{"EndInAnEmptyList", 0, -1, VK_END, -1, true},
                      KeyCase{"EnterIsLeftToTheView", 20, 4, VK_RETURN, 4, false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST_F(ListItems, OtherKeysAreLeftAlone) {
    TTBKStringList* list = AddList(5, 2);
    TTBKCustomListViewer* viewer = Show(list);
    Log.Changes = 0;
    // A letter is not a list key: it stays unconsumed, fires nothing and leaves the index at 2.
    WORD key = 'A';
    viewer->KeyDown(key, TShiftState{});
    EXPECT_EQ(key, 'A');
    EXPECT_EQ(Log.Changes, 0);
    EXPECT_EQ(list->ItemIndex(), 2);
}

TEST_F(ListItems, TheWheelScrollsWholeRowsAndKeepsTheRemainder) {
    TTBKStringList* list = AddList(20, 15);
    TTBKCustomListViewer* viewer = Show(list);
    Window->Shoot("List_Wheel");
    ASSERT_EQ(viewer->Offset(), 8);
    // 60 is half of the 120 notch, so the first call only keeps a remainder and the second
    // completes one row up (8 to 7).
    viewer->MouseWheel(60, 5, 5);
    EXPECT_EQ(viewer->Offset(), 8);
    viewer->MouseWheel(60, 5, 5);
    EXPECT_EQ(viewer->Offset(), 7);
    // -240 scrolls two rows down, from 7 to 9.
    viewer->MouseWheel(-240, 5, 5);
    EXPECT_EQ(viewer->Offset(), 9);
    // -1200 would go ten rows down, to 19, but stops at 20 - 8 = 12, where the last page fills the
    // view.
    viewer->MouseWheel(-1200, 5, 5);
    EXPECT_EQ(viewer->Offset(), 12);  // the last page
}

TEST_F(ListItems, ASetItemIndexFromOutsideScrollsEveryViewerToTheRow) {
    TTBKStringList* list = AddList(20, 0);
    TTBKCustomListViewer* viewer = Show(list);
    Window->Shoot("List_Outside");
    // Row 17 goes to the bottom: 17 - 8 + 1 = 10 at the top.
    list->SetItemIndex(17);
    EXPECT_EQ(viewer->HoverIndex(), 17);
    EXPECT_EQ(viewer->Offset(), 10);
    // Row 2 lies above the view, so it becomes the top row.
    list->MakeVisible(2);
    EXPECT_EQ(viewer->Offset(), 2);
}

TEST_F(ListItems, UndoListHoverMovesItsIndexAndAnOutsideChangeFiresTwice) {
    auto* list = AddList<TTBKUndoList>(10, 2);
    TTBKCustomListViewer* viewer = Show(list);
    ASSERT_TRUE(viewer->Is<TTBKUndoListViewer>());
    Window->Shoot("UndoList_Before");
    Log.Changes = 0;
    list->SetItemIndex(5);
    // The undo list fires twice for one outside SetItemIndex, while the plain list below fires
    // once.
    EXPECT_EQ(Log.Changes, 2);  // through the hover hook, then from the call itself
    EXPECT_EQ(viewer->HoverIndex(), 5);

    // The plain list has no viewer here, since the window was built before it was added; it only
    // shows the single OnChange.
    TTBKStringList* plain = AddList(10, 2);
    Log.Changes = 0;
    plain->SetItemIndex(5);
    EXPECT_EQ(Log.Changes, 1);
}

TEST_F(ListItems, UndoRowsAreHighlightedDownToTheHoveredOne) {
    auto* list = AddList<TTBKUndoList>(6, 3);
    TTBKCustomListViewer* viewer = Show(list);
    const TShot shot = Window->Shoot("UndoList_Rows");
    const TRect r = viewer->BoundsRect;
    const int h = viewer->ItemHeight();
    // In an undo list, every row from 0 down to the hovered row 3 is highlighted, and rows 4 and 5
    // keep the window colour.
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(shot.At(r.Left + 1, r.Top + row * h + h / 2), ColorToRGB(row <= 3 ? clHighlight : clWindow)) << row;
}

// The columns of a row that carry text ink.
int InkColumns(const TShot& shot, const TRect& row, COLORREF background) {
    // A column counts once if any pixel in it differs from the background. The inner loop stops at
    // the first such pixel.
    int columns = 0;
    for (int x = row.Left; x < row.Right; ++x) {
        bool ink = false;
        for (int y = row.Top; y < row.Bottom && !ink; ++y) ink = shot.At(x, y) != background;
        columns += ink;
    }
    return columns;
}

// The lowest row of a row rectangle that carries ink.
int LowestInk(const TShot& shot, const TRect& row, COLORREF background) {
    // Scans from the bottom up and returns the first y with ink, or -1 if the row is blank.
    for (int y = row.Bottom - 1; y >= row.Top; --y)
        for (int x = row.Left; x < row.Right; ++x)
            if (shot.At(x, y) != background) return y;
    return -1;
}

TEST_F(ListItems, AnAmpersandIsLiteralInAStringListAndAnAcceleratorInAnUndoList) {
    TTBKStringList* plain = AddList(0);
    plain->Strings()->Add("&W");
    // With no row chosen, neither first row is highlighted, so both are measured against the
    // window colour.
    plain->SetItemIndex(-1);
    auto* undo = AddList<TTBKUndoList>(0);
    undo->Strings()->Add("&W");
    undo->Strings()->Add("x");
    undo->SetItemIndex(-1);
    Show(plain);
    auto* plainViewer = dynamic_cast<TTBKCustomListViewer*>(Window->View()->Find(plain));
    auto* undoViewer = dynamic_cast<TTBKCustomListViewer*>(Window->View()->Find(undo));
    const TShot shot = Window->Shoot("List_Ampersand");
    const COLORREF back = ColorToRGB(clWindow);
    // Both row rectangles use the plain list's row height, taking the two lists' rows as equally
    // high.
    const int h = plainViewer->ItemHeight();
    const TRect plainRow = Rect(plainViewer->BoundsRect.Left, plainViewer->BoundsRect.Top,
                                plainViewer->BoundsRect.Right, plainViewer->BoundsRect.Top + h);
    const TRect undoRow = Rect(undoViewer->BoundsRect.Left, undoViewer->BoundsRect.Top,
                               undoViewer->BoundsRect.Right, undoViewer->BoundsRect.Top + h);
    // "&W" shows both characters; "W" alone with a line under it.
    EXPECT_GT(InkColumns(shot, plainRow, back), InkColumns(shot, undoRow, back));
    // The underline under "W" reaches lower in its row than any glyph of the plain "&W".
    EXPECT_GT(LowestInk(shot, undoRow, back) - undoRow.Top, LowestInk(shot, plainRow, back) - plainRow.Top);
}

TEST_F(ListItems, RowHeightsBelowOneAreTakenAsOne) {
    // Each round builds, measures and frees its own list with the measured height forced to 0,
    // then -5.
    for (int measured : {0, -5}) {
        TTBKStringList* list = AddList(20, 4);
        Log.Measure = true;
        Log.MeasuredHeight = measured;
        TTBKCustomListViewer* viewer = Show(list);
        int width = 0, height = 0;
        Size(viewer, width, height);
        EXPECT_EQ(viewer->ItemHeight(), 1) << measured;
        // Each row is taken as 1 pixel, so 8 visible rows make the list 8 high.
        EXPECT_EQ(height, 8);
        Window->Shoot("List_TinyRows");
        // At 1 pixel a row, y 3 is the fourth visible row. y 500 lies beyond every row and hits
        // nothing.
        EXPECT_EQ(viewer->GetItemIndexAt(2, 3), viewer->Offset() + 3);
        EXPECT_EQ(viewer->GetItemIndexAt(2, 500), -1);
        // The window is dropped and the list is taken out of the root, so the next round starts
        // with only its own list.
        Window.reset();
        Root->Remove(list);
        list->Free();
    }
}

TEST_F(ListItems, HitTestTruncatesAndStopsAtTheStrip) {
    TTBKStringList* list = AddList(20, 0);
    TTBKCustomListViewer* viewer = Show(list);
    Window->Shoot("List_HitTest");
    const int h = viewer->ItemHeight();
    // The x where the scroll bar begins: the viewer's width minus the bar's width.
    const int strip = viewer->BoundsRect.Width() - viewer->ScrollBarWidth();
    struct Case { int x, y, expected; };
    // y divided by h truncates toward zero, so -(h-1) still gives row 0. 8h is past the 8 visible
    // rows. x -1 misses. The strip's first column still counts as row 0, and one column further
    // does not.
    for (const Case& c : {Case{2, 0, 0}, Case{2, h - 1, 0}, Case{2, h, 1}, Case{2, -(h - 1), 0}, Case{2, 7 * h, 7},
                          Case{2, 8 * h, -1}, Case{-1, 5, -1}, Case{strip, 5, 0}, Case{strip + 1, 5, -1}})
        EXPECT_EQ(viewer->GetItemIndexAt(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(ListItems, APressInTheStripBeforeTheFirstPaintDoesNothing) {
    TTBKStringList* list = AddList(20, 0);
    Window = std::make_unique<TViewWindow>(Root, false);
    // Positions without painting: a width is reserved for the strip, but no scroll bar object
    // exists yet.
    Window->View()->ValidatePositions();  // sized, never painted
    auto* viewer = dynamic_cast<TTBKCustomListViewer*>(Window->View()->Find(list));
    ASSERT_NE(viewer, nullptr);
    ASSERT_GT(viewer->ScrollBarWidth(), 0);
    ASSERT_EQ(viewer->ScrollBar(), nullptr);
    const int x = viewer->BoundsRect.Width() - 2;
    bool onMenu = true;
    // A press, drag and release in the strip must not make a scroll bar, move the index or leave a
    // done action.
    viewer->MouseDown(TShiftState{}, x, 5, onMenu);
    viewer->MouseMove(x, 40);
    viewer->MouseUp(x, 40, false);
    EXPECT_EQ(viewer->ScrollBar(), nullptr);
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_EQ(Window->View()->DoneActionData().DoneAction, tbdaNone);
}

// Takes over the background or the content of row 1 (red), leaving the others to the list.
class TTakeOver : public TObject {
public:
    // Clear and Draw choose which of the two hooks takes over row 1.
    bool Clear = false, Draw = false;
    // Paints row 1 red itself and turns off the default background. The list still draws the text
    // on top.
    void ClearItem(TTBKCustomList*, TCanvas* canvas, const TRect& rect, int index, int, bool& drawDefault) {
        if (!Clear || index != 1) return;
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clRed);
        canvas->FillRect(rect);
        drawDefault = false;
    }
    // Only turns off the default content for row 1, so its text is not drawn.
    void DrawItem(TTBKCustomList*, TCanvas*, const TRect&, int index, int, bool& drawDefault) {
        if (Draw && index == 1) drawDefault = false;
    }
};

struct HookCase {
    const char* name;
    bool clear, draw;
    bool redBackground, text;
};

class ListHooks : public ListItems, public ::testing::WithParamInterface<HookCase> {};

TEST_P(ListHooks, MayTakeOverARowsBackgroundOrContent) {
    const HookCase& c = GetParam();
    TTBKStringList* list = AddList(3, -1);
    TTakeOver takeOver;
    takeOver.Clear = c.clear;
    takeOver.Draw = c.draw;
    // These replace the Log hooks that AddList attached, so Log records nothing here.
    list->OnClearItem = TTBKLPaintEvent(&takeOver, &TTakeOver::ClearItem);
    list->OnDrawItem = TTBKLPaintEvent(&takeOver, &TTakeOver::DrawItem);
    TTBKCustomListViewer* viewer = Show(list);
    const TShot shot = Window->Shoot(std::string("ListHooks_") + c.name);
    const int h = viewer->ItemHeight();
    const TRect row1 = Rect(viewer->BoundsRect.Left, viewer->BoundsRect.Top + h, viewer->BoundsRect.Right,
                            viewer->BoundsRect.Top + 2 * h);
    // Row 1's expected background is pure red when the clear hook takes it, and the window colour
    // otherwise.
    const COLORREF background = c.redBackground ? RGB(255, 0, 0) : ColorToRGB(clWindow);
    EXPECT_EQ(shot.At(row1.Left + 1, row1.Top + 1), background);
    // Ink is counted against that background, so text shows as ink only when the default content
    // was drawn.
    EXPECT_EQ(InkColumns(shot, row1, background) > 0, c.text);
}

// Taking the background keeps the text, and taking the content removes it, whatever the
// background.
INSTANTIATE_TEST_SUITE_P(Table, ListHooks,
                         ::testing::Values(HookCase{"Neither", false, false, false, true},
                                           HookCase{"Background", true, false, true, true},
                                           HookCase{"Content", false, true, false, false},
                                           HookCase{"Both", true, true, true, false}),
                         [](const ::testing::TestParamInfo<HookCase>& info) { return info.param.name; });

// Rows show the image of their own index in colour while the list is enabled, and greyed while disabled.
TEST_F(ListItems, RowImagesAreDrawnInColourOrGreyed) {
    TOwned<TBitmap> strip(New<TBitmap>());
    // A 32 by 16 bitmap, red on the left half and blue on the right. Added to a 16-pixel image
    // list, it gives image 0 in red and image 1 in blue.
    strip->SetSize(32, 16);
    strip->Canvas()->Brush()->SetColor(clRed);
    strip->Canvas()->FillRect(Rect(0, 0, 16, 16));
    strip->Canvas()->Brush()->SetColor(clBlue);
    strip->Canvas()->FillRect(Rect(16, 0, 32, 16));
    TOwned<TImageList> images(New<TImageList>(nullptr));
    images->SetWidth(16);
    images->SetHeight(16);
    images->AddMasked(strip.get(), clFuchsia);
    TTBKStringList* list = AddList(2, -1);
    list->SetImages(images.get());
    list->SetShowImages(true);
    TTBKCustomListViewer* viewer = Show(list);
    const int h = viewer->ItemHeight();
    const TRect r = viewer->BoundsRect;
    // The image starts 4 pixels in and is centred in the row's text area.
    const auto imageCentre = [&](int row) { return TPoint{r.Left + 4 + 8, r.Top + row * h + h / 2}; };
    TShot shot = Window->Shoot("List_ImagesEnabled");
    EXPECT_EQ(shot.At(imageCentre(0).X, imageCentre(0).Y), RGB(255, 0, 0));
    EXPECT_EQ(shot.At(imageCentre(1).X, imageCentre(1).Y), RGB(0, 0, 255));
    // Disabled, the images are greyed, so neither centre keeps pure red or pure blue.
    list->SetEnabled(false);
    shot = Window->Shoot("List_ImagesDisabled");
    for (int row : {0, 1}) {
        const COLORREF c = shot.At(imageCentre(row).X, imageCentre(row).Y);
        EXPECT_NE(c, RGB(255, 0, 0)) << row;
        EXPECT_NE(c, RGB(0, 0, 255)) << row;
    }
    // The image list goes when the test returns, but the list stays until TearDown, so the link is
    // cut first.
    list->SetImages(nullptr);
}

}  // namespace
