// List items inside real popup menus, driven by real mouse and keys while the menu loop runs: hover and its
// partial repaints, auto-scrolling by a pressed pointer beyond the rows, the scroll-bar strip, a click and
// Enter; and the list popup's view type, which never casts a shadow.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "forms/Forms.h"
#include "rtl/ClassDef.h"
#include "tbk/TBK.h"
#include "tbk/TBKDefaultTheme.h"
#include "tbk/TBKExtItemsCombo.h"
#include "tbk/TBKItems.h"
#include "tbk/TBKPopup.h"
#include "tbk/TBKLists.h"
#include "tbk/TBKShadows.h"
#include "tbk/TBKThemes.h"
#include "tests/support/RealInput.h"
#include "tests/tbk/ListTestSupport.h"
#include "tests/toolbar/TBPopupTestSupport.h"
#include "tests/support/SpiScope.h"
#include "tests/support/TestShots.h"
#include "tests/support/WindowPicture.h"
#include "toolbar/TBItemPopupWindow.h"
#include "toolbar/Tbcommon.h"
#include "toolbar/TBItemView.h"

namespace {

using realinput::TInputScript;

// What the lists and their viewers report, from the GUI thread, read by the steps' thread.
struct TPopupLog {
    std::mutex Lock;
    std::vector<int> Drawn;                     // rows drawn through OnDrawItem
    std::vector<std::pair<int, int>> AutoSteps;  // direction and interval of each auto-scroll step
    std::atomic<int> Clicks{0};
    std::atomic<int> WheelsTaken{0};  // wheel turns a recording viewer has handled to the end

    void ClearDrawn() {
        std::lock_guard<std::mutex> g(Lock);
        Drawn.clear();
    }
    std::vector<int> DrawnRows() {
        std::lock_guard<std::mutex> g(Lock);
        return Drawn;
    }
    std::vector<std::pair<int, int>> Steps() {
        std::lock_guard<std::mutex> g(Lock);
        return AutoSteps;
    }
};

TPopupLog* CurrentLog = nullptr;

// A list viewer that records its auto-scroll steps and counts the wheel turns it has handled.
class TRecordingListViewer : public TTBKCustomListViewer {
    MQ_CLASS(TRecordingListViewer, TTBKCustomListViewer)
public:
    using TTBKCustomListViewer::TTBKCustomListViewer;
    void HandleAutoScroll(int& direction, int& interval) override {
        {
            std::lock_guard<std::mutex> g(CurrentLog->Lock);
            CurrentLog->AutoSteps.emplace_back(direction, interval);
        }
        TTBKCustomListViewer::HandleAutoScroll(direction, interval);
    }
    void MouseWheel(int wheelDelta, int x, int y) override {
        TTBKCustomListViewer::MouseWheel(wheelDelta, x, y);
        ++CurrentLog->WheelsTaken;
    }
};
MQ_DEFINE_CLASS(TRecordingListViewer)

class TRecordingList : public TTBKStringList {
    MQ_CLASS(TRecordingList, TTBKStringList)
public:
    using TTBKStringList::TTBKStringList;
    TTBItemViewerClass GetItemViewerClass(TTBView*) const override {
        return TTBItemViewerClass::Of<TRecordingListViewer>();
    }
};
MQ_DEFINE_CLASS(TRecordingList)

class TRecordingUndoViewer : public TTBKUndoListViewer {
    MQ_CLASS(TRecordingUndoViewer, TTBKUndoListViewer)
public:
    using TTBKUndoListViewer::TTBKUndoListViewer;
    void HandleAutoScroll(int& direction, int& interval) override {
        {
            std::lock_guard<std::mutex> g(CurrentLog->Lock);
            CurrentLog->AutoSteps.emplace_back(direction, interval);
        }
        TTBKUndoListViewer::HandleAutoScroll(direction, interval);
    }
};
MQ_DEFINE_CLASS(TRecordingUndoViewer)

class TRecordingUndoList : public TTBKUndoList {
    MQ_CLASS(TRecordingUndoList, TTBKUndoList)
public:
    using TTBKUndoList::TTBKUndoList;
    TTBItemViewerClass GetItemViewerClass(TTBView*) const override {
        return TTBItemViewerClass::Of<TRecordingUndoViewer>();
    }
};
MQ_DEFINE_CLASS(TRecordingUndoList)

// The default theme with a chosen popup shadow type.
class TShadowTheme : public TTBKDefaultTheme {
    MQ_CLASS(TShadowTheme, TTBKDefaultTheme)
public:
    using TTBKDefaultTheme::TTBKDefaultTheme;
    static int& Type() {
        static int type = 0;
        return type;
    }
    int GetPopupShadowType() override { return Type(); }
};
MQ_DEFINE_CLASS(TShadowTheme)

std::vector<TTBPopupWindow*> OpenPopups() {
    std::vector<TTBPopupWindow*> popups;
    for (HWND wnd : realinput::TopLevelWindows([](HWND w) {
             return IsWindowVisible(w) && dynamic_cast<TTBPopupWindow*>(FindControl(w)) != nullptr;
         }))
        popups.push_back(static_cast<TTBPopupWindow*>(FindControl(wnd)));
    return popups;
}

// The viewer of `item` in an open popup, or nil (the view's Find raises for an item it does not show).
TTBItemViewer* FindViewer(TTBCustomItem* item) {
    for (TTBPopupWindow* popup : OpenPopups())
        if (TTBView* view = popup->View())
            for (int i = 0; i < view->ViewerCount(); ++i)
                if (view->Viewers(i)->Item() == item) return view->Viewers(i);
    return nullptr;
}

TTBKCustomListViewer* FindViewerOf(TTBKCustomList* list) {
    return dynamic_cast<TTBKCustomListViewer*>(FindViewer(list));
}


// The screen point of a viewer point of the list's open viewer.
POINT ScreenOf(TTBKCustomListViewer* viewer, int x, int y) {
    POINT p{viewer->BoundsRect.Left + x, viewer->BoundsRect.Top + y};
    ClientToScreen(viewer->View()->Window()->Handle(), &p);
    return p;
}
POINT RowCentre(TTBKCustomListViewer* viewer, int row) {
    const TRect r = viewer->GetItemRect(row);
    return ScreenOf(viewer, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

using listtest::MoveUntil;

class ListPopup : public ::testing::Test {
protected:
    void SetUp() override {
        CurrentLog = &Log;
        Spi.SetFlag(SPI_GETMENUANIMATION, SPI_SETMENUANIMATION, false);
        Form = New<TForm>(Application, TCreateNew{});
        Form->SetBounds(60, 60, 300, 200);
        Form->Show();
        realinput::Activate(Form->Handle());
        realinput::MoveTo(POINT{900, 900});
        Root = New<TTBKRootItem>(nullptr);
    }
    void TearDown() override {
        Root->Free();
        Form->Free();
        realinput::Settle();
        CurrentLog = nullptr;
    }
    template <class L>
    L* AddList(int rows, int itemIndex) {
        auto* list = New<L>(nullptr);
        for (int i = 0; i < rows; ++i) list->Strings()->Add("Entry " + std::to_string(i));
        list->SetItemIndex(itemIndex);
        list->OnDrawItem = TTBKLPaintEvent(this, &ListPopup::Drawn);
        list->OnClick = TNotifyEvent(this, &ListPopup::Clicked);
        Root->Add(list);
        return list;
    }
    // Opens the root's popup at (200, 150) while `steps` act on a second thread; returns after the loop.
    void PopupWhile(const std::function<void()>& steps) {
        const DWORD gui = GetCurrentThreadId();
        TInputScript script([&] {
            ASSERT_TRUE(realinput::WaitUntil([] { return !OpenPopups().empty(); }));
            // Whatever the steps did, the loop must not be left waiting.
            std::exception_ptr error;
            try {
                steps();
            } catch (...) {
                error = std::current_exception();
            }
            realinput::ButtonUp();
            tbpopuptest::EndTheLoop(gui, [] { return !OpenPopups().empty(); });
            if (error) std::rethrow_exception(error);
        });
        Root->Popup(200, 150, false, tbpaLeft);
        script.Join();
    }
    // The viewer of `list` once its popup has painted it, as a person sees it before pointing at it (the rows'
    // hit test works from the painted size): shown, nothing of it left to paint; nil when it never shows.
    TTBKCustomListViewer* OpenViewerOf(TTBKCustomList* list) {
        TTBKCustomListViewer* viewer = nullptr;
        const realinput::TWaited painted = realinput::WaitUntil("the list's popup painted", [&] {
            viewer = FindViewerOf(list);
            if (!viewer || !(viewer->ScrollBarWidth() == 0 || viewer->ScrollBar())) return false;
            HWND wnd = viewer->View()->Window()->Handle();
            return IsWindowVisible(wnd) && !GetUpdateRect(wnd, nullptr, FALSE);
        });
        if (!painted) ADD_FAILURE() << painted.message();
        return painted ? viewer : nullptr;
    }
    void Drawn(TTBKCustomList*, TCanvas*, const TRect&, int index, int, bool&) {
        std::lock_guard<std::mutex> g(Log.Lock);
        Log.Drawn.push_back(index);
    }
    void Clicked(TObject*) { ++Log.Clicks; }

    TPopupLog Log;
    mq::testing::TSpiScope Spi;
    TForm* Form = nullptr;
    TTBKRootItem* Root = nullptr;
};

TEST_F(ListPopup, HoverFollowsThePointerRepaintingOnlyTheRowsBetween) {
    TTBKStringList* list = AddList<TTBKStringList>(20, -1);
    std::atomic<int> hoverAfterLeaving{-2};
    std::vector<int> between;
    PopupWhile([&] {
        TTBKCustomListViewer* v = OpenViewerOf(list);
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(MoveUntil(RowCentre(v, 2), [&] { return v->HoverIndex() == 2; }));
        Log.ClearDrawn();
        ASSERT_TRUE(MoveUntil(RowCentre(v, 5), [&] { return v->HoverIndex() == 5; }));
        between = Log.DrawnRows();
        // Off the rows without a button: the hover stays where it was.
        const POINT outside = ScreenOf(v, -40, 10);
        ASSERT_TRUE(realinput::MoveTo(outside));
        realinput::Settle();
        hoverAfterLeaving = v->HoverIndex();
    });
    // Rows 2 to 5, each at least once (a stale pointer echo may move the hover back and forth between them),
    // and nothing else.
    ASSERT_FALSE(between.empty());
    for (int row : between) EXPECT_TRUE(row >= 2 && row <= 5) << row;
    for (int row = 2; row <= 5; ++row) EXPECT_NE(std::count(between.begin(), between.end(), row), 0) << row;
    EXPECT_EQ(hoverAfterLeaving, 5);
    EXPECT_EQ(list->ItemIndex(), -1);  // hovering does not choose in a string list
    EXPECT_EQ(Log.Clicks, 0);
}

TEST_F(ListPopup, TheWheelScrollsWholeRows) {
    TTBKStringList* list = AddList<TRecordingList>(20, 15);
    std::vector<int> offsets;
    PopupWhile([&] {
        TTBKCustomListViewer* v = OpenViewerOf(list);
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(MoveUntil(RowCentre(v, 12), [&] { return v->HoverIndex() == 12; }));
        offsets.push_back(v->Offset());
        int turns = 0;
        for (int delta : {60, 60, -240}) {
            realinput::Wheel(delta);
            // Read once the viewer has handled the turn: a half notch changes nothing to wait for.
            ASSERT_TRUE(realinput::WaitFor("the wheel turns handled", [&] { return Log.WheelsTaken.load(); }, ++turns));
            offsets.push_back(v->Offset());
        }
    });
    // Half a notch does nothing yet; the second half scrolls one row up; two notches down scroll two rows.
    EXPECT_EQ(offsets, (std::vector<int>{8, 8, 7, 9}));
}

TEST_F(ListPopup, ClickingARowChoosesItAndClosesThePopup) {
    TTBKStringList* list = AddList<TTBKStringList>(20, -1);
    PopupWhile([&] {
        TTBKCustomListViewer* v = OpenViewerOf(list);
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(realinput::ClickAt(RowCentre(v, 3)));
        ASSERT_TRUE(realinput::WaitUntil([] { return OpenPopups().empty(); }));
    });
    EXPECT_EQ(list->ItemIndex(), 3);
    Application->ProcessMessages();  // the queued click
    EXPECT_EQ(Log.Clicks, 1);
}

TEST_F(ListPopup, AReleaseInTheStripKeepsThePopupOpen) {
    TTBKStringList* list = AddList<TTBKStringList>(20, -1);
    std::atomic<int> offsetAfterClick{-1};
    std::atomic<bool> stillOpen{false};
    PopupWhile([&] {
        TTBKCustomListViewer* v = OpenViewerOf(list);
        ASSERT_NE(v, nullptr);
        // The strip's down arrow: its bottom button.
        const int w = v->BoundsRect.Width(), h = v->BoundsRect.Height();
        const int strip = v->ScrollBarWidth();
        ASSERT_TRUE(realinput::ClickAt(ScreenOf(v, w - strip / 2, h - strip / 2)));
        ASSERT_TRUE(realinput::WaitUntil([&] { return v->Offset() == 1; }));
        realinput::Settle();
        offsetAfterClick = v->Offset();
        stillOpen = !OpenPopups().empty();
    });
    EXPECT_EQ(offsetAfterClick, 1);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(list->ItemIndex(), -1);
    Application->ProcessMessages();
    EXPECT_EQ(Log.Clicks, 0);
}

TEST_F(ListPopup, KeysMoveTheIndexAndEnterClicksOnce) {
    TTBKStringList* list = AddList<TTBKStringList>(20, 3);
    PopupWhile([&] {
        TTBKCustomListViewer* v = OpenViewerOf(list);
        ASSERT_NE(v, nullptr);
        // The popup opened by the mouse selects nothing: the first Down selects the list, the next moves in it.
        realinput::Press(VK_DOWN);
        ASSERT_TRUE(realinput::WaitUntil([&] { return v->View()->Selected() == v; }));
        EXPECT_EQ(list->ItemIndex(), 3);
        realinput::Press(VK_DOWN);
        ASSERT_TRUE(realinput::WaitUntil([&] { return list->ItemIndex() == 4; }));
        realinput::Press(VK_RETURN);
        ASSERT_TRUE(realinput::WaitUntil([] { return OpenPopups().empty(); }));
    });
    EXPECT_EQ(list->ItemIndex(), 4);
    Application->ProcessMessages();
    EXPECT_EQ(Log.Clicks, 1);
}

// A pressed pointer dragged beyond the rows: distance 60 scrolls 4 rows a step every 100 ms, distance 5
// one row every 150 ms; the string list's hover goes, the undo list's sticks to the edge row.
struct DragCase {
    const char* name;
    bool undo;
    int below;  // pixels below the rows (negative: above)
    int start;  // chosen row when the popup opens
    int direction, interval;
    int hoverWhileScrolling;  // -1, or for an undo list: the last (or first) visible row at the end
};

class ListPopupDrag : public ListPopup, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ListPopupDrag, AutoScrollsAtTheSpeedOfTheDistance) {
    const DragCase& c = GetParam();
    TTBKStringList* list = c.undo ? static_cast<TTBKStringList*>(AddList<TRecordingUndoList>(20, c.start))
                                  : AddList<TRecordingList>(20, c.start);
    std::atomic<int> hover{-2}, offset{-2};
    std::atomic<bool> stopped{false};
    PopupWhile([&] {
        TTBKCustomListViewer* v = OpenViewerOf(list);
        ASSERT_NE(v, nullptr);
        const int row = c.below > 0 ? v->Offset() + 2 : v->Offset() + 5;
        ASSERT_TRUE(MoveUntil(RowCentre(v, row), [&] { return v->HoverIndex() == row; }));
        realinput::ButtonDown();
        ASSERT_TRUE(realinput::WaitUntil([&] { return v->HoverIndex() == row; }));
        const int y = c.below > 0 ? v->BoundsRect.Height() - 1 + c.below : c.below;
        // One pixel aside (see MoveUntil) is the same distance.
        ASSERT_TRUE(MoveUntil(ScreenOf(v, 20, y),
                              [&] { return !Log.Steps().empty() || v->ScrollBar()->AutoScrolling(); }));
        const int end = c.below > 0 ? 12 : 0;
        ASSERT_TRUE(realinput::WaitUntil([&] { return v->Offset() == end && !v->ScrollBar()->AutoScrolling(); }));
        realinput::Settle();
        hover = v->HoverIndex();
        offset = v->Offset();
        stopped = !v->ScrollBar()->AutoScrolling();
    });
    EXPECT_TRUE(stopped);
    EXPECT_EQ(offset, c.below > 0 ? 12 : 0);
    EXPECT_EQ(hover, c.hoverWhileScrolling);
    const std::vector<std::pair<int, int>> steps = Log.Steps();
    ASSERT_FALSE(steps.empty());
    for (const auto& step : steps) EXPECT_EQ(step, std::make_pair(c.direction, c.interval));
    // Loose bound: 12 rows at 4 a step take 3 steps, at 1 a step 12 (one more when the pointer's first move
    // lands on the way).
    const int rows = 12;
    EXPECT_LE(static_cast<int>(steps.size()), rows / std::abs(c.direction) + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ListPopupDrag,
    ::testing::Values(DragCase{"Far", false, 60, -1, 4, 100, -1}, DragCase{"Near", false, 5, -1, 1, 150, -1},
                      DragCase{"FarAboveFromTheEnd", false, -60, 19, -4, 100, -1},
                      DragCase{"UndoFar", true, 60, -1, 4, 100, 19}, DragCase{"UndoNearAbove", true, -5, 19, -1, 150, 0}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return info.param.name; });

class ListPopupShadow : public ListPopup, public ::testing::WithParamInterface<int> {};

TEST_P(ListPopupShadow, AListPopupAnswersItsViewTypeAndCastsNoShadow) {
    TShadowTheme::Type() = GetParam();
    if (!IsTBKThemeAvailable("ListShadowTest")) RegisterTBKTheme("ListShadowTest", ThemeClassOf<TShadowTheme>());
    TBKSetTheme("ListShadowTest");
    AddList<TTBKStringList>(5, -1);
    std::atomic<int> viewType{0};
    std::atomic<bool> shadowClass{true};
    std::atomic<int> shadows{-1};
    PopupWhile([&] {
        ASSERT_TRUE(realinput::WaitUntil([] { return !OpenPopups().empty(); }));
        realinput::Settle();
        TTBPopupWindow* popup = OpenPopups().front();
        viewType = static_cast<int>(SendMessageW(popup->Handle(), 0x4ED, 0, 0));
        wchar_t name[128] = {};
        GetClassNameW(popup->Handle(), name, 128);
        const std::wstring cls(name);
        shadowClass = !cls.empty() && cls.back() == L'S';
        shadows = static_cast<int>(realinput::TopLevelWindows([](HWND w) {
                                        return IsWindowVisible(w) && dynamic_cast<TShadow*>(FindControl(w)) != nullptr;
                                    }).size());
    });
    TBKSetTheme("Default");
    EXPECT_EQ(viewType, 0x2002);
    EXPECT_FALSE(shadowClass);
    EXPECT_EQ(shadows, 0);
}

INSTANTIATE_TEST_SUITE_P(ShadowTypes, ListPopupShadow, ::testing::Values(1, 2, 3));

// ---- the look of a list in its popup ----

// What a person sees of a list popup, read on the steps' thread while the popup is up.
struct TListLook {
    int HoveredHighlight = 0, HoveredArea = 0;  // pixels of the hovered row in the highlight colour
    int OtherWindow = 0, OtherArea = 0;         // pixels of another row in the window colour
    TRect Bar;                                  // the bar's bounds, viewer-relative
    int Range = 0, Window = 0, Position = 0;
    std::vector<COLORREF> Strip;                // the bar's pixels on the screen, row by row
};

// Rows keep the fixed system colours in both styles; only the scroll-bar strip follows the style, and it
// is the bar drawn at the right edge for the rows shown.
class ListPopupLook : public ListPopup, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ThemeParam = GetTBKSysParam(2);
        ListPopup::SetUp();
    }
    void TearDown() override {
        ListPopup::TearDown();
        SetTBKSysParam(2, ThemeParam);
    }
    int ThemeParam = 0;
};

TEST_P(ListPopupLook, RowsInSystemColoursAndTheStripIsTheBarInTheSystemStyle) {
    const bool visualStyles = GetParam();
    SetTBKSysParam(2, visualStyles ? 0 : 1);
    if (visualStyles && !USE_THEMES) GTEST_SKIP() << "no visual styles active";
    ASSERT_EQ(USE_THEMES, visualStyles);
    TTBKStringList* list = AddList<TTBKStringList>(20, -1);
    TListLook look;
    PopupWhile([&] {
        TTBKCustomListViewer* v = OpenViewerOf(list);
        ASSERT_NE(v, nullptr);
        ASSERT_NE(v->ScrollBar(), nullptr);
        ASSERT_TRUE(MoveUntil(RowCentre(v, 2), [&] { return v->HoverIndex() == 2; }));
        HWND wnd = v->View()->Window()->Handle();
        // The hovered row drawn: nothing left to paint, and the popup's pixels at rest.
        RECT frame;
        GetWindowRect(wnd, &frame);
        ASSERT_TRUE(realinput::WaitUntilSteady(
            "the popup painted", [&] { return mq::testing::ScreenPixels(frame); },
            [&](const std::vector<COLORREF>&) { return !GetUpdateRect(wnd, nullptr, FALSE); }, 50));
        mq::testing::TWindowPicture shown(wnd, mq::testing::TWindowPicture::TSource::Shown);
        shown.Save(visualStyles ? "ListPopup_VisualStyles" : "ListPopup_Classic");
        POINT client{0, 0};
        ClientToScreen(wnd, &client);
        // Viewer-relative rectangles in picture coordinates.
        const int dx = client.x - frame.left + v->BoundsRect.Left, dy = client.y - frame.top + v->BoundsRect.Top;
        auto inPicture = [&](const TRect& r) { return RECT{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; };
        auto area = [](const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); };
        const RECT hovered = inPicture(v->GetItemRect(2)), other = inPicture(v->GetItemRect(5));
        look.HoveredHighlight = shown.Count(hovered, ColorToRGB(clHighlight));
        look.HoveredArea = area(hovered);
        look.OtherWindow = shown.Count(other, ColorToRGB(clWindow));
        look.OtherArea = area(other);
        TTBKScrollBar* bar = v->ScrollBar();
        look.Bar = bar->GetBounds();
        look.Range = bar->GetRange();
        look.Window = bar->GetWindow();
        look.Position = bar->GetPosition();
        const RECT strip = inPicture(look.Bar);
        for (int y = strip.top; y < strip.bottom; ++y)
            for (int x = strip.left; x < strip.right; ++x) look.Strip.push_back(shown.At(x, y));
    });
    // Most of each row is its background (the text takes the rest).
    EXPECT_GT(look.HoveredHighlight * 2, look.HoveredArea);
    EXPECT_GT(look.OtherWindow * 2, look.OtherArea);
    EXPECT_EQ(look.Range, 20);
    EXPECT_EQ(look.Window, 8);
    EXPECT_EQ(look.Position, 0);
    EXPECT_EQ(look.Bar.Width(), GetSystemMetrics(SM_CXVSCROLL));

    // The same bar drawn on its own, in the same style.
    TOwned<TTBKScrollBar> alone(New<TTBKScrollBar>());
    alone->SetKind(sbVertical);
    alone->SetBounds(Rect(0, 0, look.Bar.Width(), look.Bar.Height()));
    alone->SetRange(look.Range);
    alone->SetWindow(look.Window);
    alone->SetPosition(look.Position);
    TOwned<TBitmap> picture = MakeOwned<TBitmap>();
    picture->SetSize(look.Bar.Width(), look.Bar.Height());
    alone->PaintTo(picture->Canvas());
    ASSERT_EQ(look.Strip.size(), static_cast<size_t>(look.Bar.Width() * look.Bar.Height()));
    int differing = 0;
    for (int y = 0; y < look.Bar.Height(); ++y)
        for (int x = 0; x < look.Bar.Width(); ++x)
            differing += look.Strip[static_cast<size_t>(y * look.Bar.Width() + x)] !=
                         static_cast<COLORREF>(picture->Canvas()->Pixel(x, y));
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Styles, ListPopupLook, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "VisualStyles" : "Classic";
                         });

// ---- the combo box item's drop-down ----

class ComboPopup : public ListPopup {
protected:
    TTBKComboBoxItem* AddCombo() {
        auto* combo = New<TTBKComboBoxItem>(nullptr);
        combo->SetEditWidth(100);
        for (const char* s : {"Apple", "Apricot", "Cherry"}) combo->Strings()->Add(s);
        combo->OnDrawItem() = TTBKLPaintEvent(this, &ComboPopup::Drawn);
        combo->OnItemClick = TNotifyEvent(this, &ComboPopup::Clicked);
        Root->Add(combo);
        return combo;
    }
    // Opens the combo's drop-down by a real click on its arrow part; the list's viewer once painted.
    TTBKCustomListViewer* DropDown(TTBKComboBoxItem* combo) {
        TTBItemViewer* cv = nullptr;
        if (!realinput::WaitUntil([&] { return (cv = FindViewer(combo)) != nullptr; })) return nullptr;
        POINT arrow{cv->BoundsRect.Right - 3, (cv->BoundsRect.Top + cv->BoundsRect.Bottom) / 2};
        ClientToScreen(cv->View()->Window()->Handle(), &arrow);
        if (!realinput::ClickAt(arrow)) return nullptr;
        return OpenViewerOf(combo->List());
    }
    // Opens the combo's drop-down from the keyboard: the pointer selects the combo, Right opens it.
    TTBKCustomListViewer* DropDownByKey(TTBKComboBoxItem* combo) {
        TTBItemViewer* cv = nullptr;
        if (!realinput::WaitUntil([&] { return (cv = FindViewer(combo)) != nullptr; })) return nullptr;
        POINT centre{(cv->BoundsRect.Left + cv->BoundsRect.Right) / 2, (cv->BoundsRect.Top + cv->BoundsRect.Bottom) / 2};
        ClientToScreen(cv->View()->Window()->Handle(), &centre);
        if (!MoveUntil(centre, [&] { return cv->View()->Selected() == cv; })) return nullptr;
        realinput::Press(VK_RIGHT);
        return OpenViewerOf(combo->List());
    }
};

TEST_F(ComboPopup, AComboMadeInCodeShowsItsListAndAClickedEntryBecomesItsText) {
    TTBKComboBoxItem* combo = AddCombo();
    EXPECT_EQ(combo->Count(), 0);
    PopupWhile([&] {
        TTBKCustomListViewer* v = DropDown(combo);
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(realinput::ClickAt(RowCentre(v, 2)));
        ASSERT_TRUE(realinput::WaitUntil([] { return OpenPopups().empty(); }));
    });
    EXPECT_EQ(combo->Text(), "Cherry");
    EXPECT_EQ(combo->ItemIndex(), 2);
    Application->ProcessMessages();  // the queued click of the list
    EXPECT_EQ(Log.Clicks, 1);
    EXPECT_EQ(combo->Count(), 1);
}

// A press on the middle of the combo, away from its arrow: an ordinary combo edits its text in place; a
// drop-down list opens its list there too, since it has no text of its own to edit.
class ComboPopupPress : public ComboPopup, public ::testing::WithParamInterface<bool> {};

TEST_P(ComboPopupPress, TheMiddleEditsAnOrdinaryComboAndOpensADropDownList) {
    const bool dropDownList = GetParam();
    TTBKComboBoxItem* combo = AddCombo();
    combo->SetDropDownList(dropDownList);
    std::atomic<bool> editing{false}, listed{false};
    PopupWhile([&] {
        TTBItemViewer* cv = nullptr;
        ASSERT_TRUE(realinput::WaitUntil([&] { return (cv = FindViewer(combo)) != nullptr; }));
        POINT middle{(cv->BoundsRect.Left + cv->BoundsRect.Right) / 2, (cv->BoundsRect.Top + cv->BoundsRect.Bottom) / 2};
        ClientToScreen(cv->View()->Window()->Handle(), &middle);
        ASSERT_TRUE(realinput::ClickAt(middle));
        const auto nowEditing = [&] {
            auto* ev = dynamic_cast<TTBEditItemViewer*>(FindViewer(combo));
            return ev && ev->EditControl() && ev->EditControl()->HandleAllocated();
        };
        const auto nowListed = [&] { return FindViewerOf(combo->List()) != nullptr; };
        // One of the two comes, and the other does not follow.
        EXPECT_TRUE(realinput::WaitUntil("editing or the list", [&] { return nowEditing() || nowListed(); }));
        editing = nowEditing();
        listed = nowListed();
        EXPECT_TRUE(realinput::StaysAt("editing and the list shown", [&] { return std::make_pair(nowEditing(), nowListed()); },
                                       std::make_pair(editing.load(), listed.load())));
    });
    EXPECT_EQ(listed, dropDownList);
    EXPECT_EQ(editing, !dropDownList);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ComboPopupPress, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "DropDownList" : "Ordinary";
                         });

TEST_F(ComboPopup, ADropDownListRefusesTypingAndChoosesFromItsListByKeys) {
    TTBKComboBoxItem* combo = AddCombo();
    combo->SetDropDownList(true);
    combo->SetText("Apple");
    std::atomic<bool> editedAfterTyping{true};
    std::string textAfterTyping;
    PopupWhile([&] {
        TTBItemViewer* cv = nullptr;
        ASSERT_TRUE(realinput::WaitUntil([&] { return (cv = FindViewer(combo)) != nullptr; }));
        POINT middle{(cv->BoundsRect.Left + cv->BoundsRect.Right) / 2, (cv->BoundsRect.Top + cv->BoundsRect.Bottom) / 2};
        ClientToScreen(cv->View()->Window()->Handle(), &middle);
        ASSERT_TRUE(MoveUntil(middle, [&] { return cv->View()->Selected() == cv; }));
        realinput::TypeText("Ch");
        // The keyboard opens the list; it starts on the combo's entry, Down moves on, Enter chooses. Once
        // the list shows, the typed keys before it have been taken.
        realinput::Press(VK_RIGHT);
        TTBKCustomListViewer* v = OpenViewerOf(combo->List());
        ASSERT_NE(v, nullptr);
        auto* ev = dynamic_cast<TTBEditItemViewer*>(FindViewer(combo));
        editedAfterTyping = ev && ev->EditControl() != nullptr;
        textAfterTyping = combo->Text();
        ASSERT_TRUE(realinput::WaitUntil([&] { return combo->List()->ItemIndex() == 0; }));
        realinput::Press(VK_DOWN);
        realinput::Press(VK_DOWN);
        ASSERT_TRUE(realinput::WaitUntil([&] { return combo->List()->ItemIndex() == 2; }));
        realinput::Press(VK_RETURN);
        ASSERT_TRUE(realinput::WaitUntil([] { return OpenPopups().empty(); }));
    });
    EXPECT_FALSE(editedAfterTyping);
    EXPECT_EQ(textAfterTyping, "Apple");
    EXPECT_EQ(combo->Text(), "Cherry");
    EXPECT_EQ(combo->ItemIndex(), 2);
}

class ComboPopupShadow : public ComboPopup, public ::testing::WithParamInterface<int> {};

TEST_P(ComboPopupShadow, TheDropDownIsAListPopupAndCastsNoShadow) {
    TShadowTheme::Type() = GetParam();
    if (!IsTBKThemeAvailable("ListShadowTest")) RegisterTBKTheme("ListShadowTest", ThemeClassOf<TShadowTheme>());
    TBKSetTheme("ListShadowTest");
    TTBKComboBoxItem* combo = AddCombo();
    std::atomic<int> viewType{0};
    std::atomic<bool> shadowClass{true};
    std::atomic<bool> listShadow{true}, menuShadow{false};
    PopupWhile([&] {
        TTBKCustomListViewer* v = DropDownByKey(combo);
        ASSERT_NE(v, nullptr);
        realinput::Settle();
        HWND popup = v->View()->Window()->Handle();
        viewType = static_cast<int>(SendMessageW(popup, 0x4ED, 0, 0));
        wchar_t name[128] = {};
        GetClassNameW(popup, name, 128);
        const std::wstring cls(name);
        shadowClass = !cls.empty() && cls.back() == L'S';
        // The menu holding the combo is a plain popup: it casts its shadow by the window class (type 1) or
        // by shadow windows (types 2 and 3); the list popup never does.
        auto* listPopup = dynamic_cast<TTBKPopupWindow*>(v->View()->Window());
        listShadow = !listPopup || listPopup->Shadow() != nullptr;
        for (TTBPopupWindow* p : OpenPopups()) {
            auto* themed = dynamic_cast<TTBKPopupWindow*>(p);
            if (!themed || themed == listPopup) continue;
            wchar_t menuClass[128] = {};
            GetClassNameW(themed->Handle(), menuClass, 128);
            const std::wstring mc(menuClass);
                menuShadow = GetParam() == 1 ? (!mc.empty() && mc.back() == L'S') : themed->Shadow() != nullptr;
        }
    });
    TBKSetTheme("Default");
    EXPECT_EQ(viewType, 0x2002);
    EXPECT_FALSE(shadowClass);
    EXPECT_FALSE(listShadow);
    if (GetParam() != 1 || IsWindowsXP()) {
        EXPECT_TRUE(menuShadow);  // the theme casts shadows at all
    }
}

INSTANTIATE_TEST_SUITE_P(ShadowTypes, ComboPopupShadow, ::testing::Values(1, 2, 3));

}  // namespace
