// The themed toolbar's frame and surroundings: the view margins and floating border it asks the theme for,
// the fill under its docked frame, the repaint of only the background between its items after a size
// message, a submenu that always selects its first item, and the design-time mark its viewers pass on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/ExtCtrls.h"
#include "forms/Forms.h"
#include "tbk/TBKDock.h"
#include "tbk/TBKItemViewer.h"
#include "tbk/TBKItems.h"
#include "tbk/TBKToolWindow.h"
#include "tbk/TBKToolbar.h"
#include "tests/support/RealInput.h"
#include "tests/tbkitems/ItemsTestSupport.h"

namespace {

using tbktest::TRecordingTheme;

bool IsThemedPopup(HWND w) {
    wchar_t name[64] = {};
    GetClassNameW(w, name, 64);
    // A prefix test on the class name, so any class name starting with TTBKPopupWindow matches;
    // only visible windows count.
    return std::wstring(name).rfind(L"TTBKPopupWindow", 0) == 0 && IsWindowVisible(w);
}

// The recording theme that also answers view margins and borders with distinct numbers, remembers the view
// types it was asked about, and notes the brush and the filled pixel its toolbar frame painting starts from.
class TFrameTheme : public TRecordingTheme {
    MQ_CLASS(TFrameTheme, TRecordingTheme)
public:
    using TRecordingTheme::TRecordingTheme;
    // The name under which the theme is registered and chosen.
    static constexpr const char* kName = "ToolbarFrameRecorder";
    struct TLog {
        std::vector<int> MarginTypes, BorderTypes;
        int FrameCalls = 0;
        COLORREF FramePixel = 0;
        TColor BrushColor = clNone;
        TBrushStyle BrushStyle = bsSolid;
    };
    // One log shared by every instance of the theme; the scope and the tests reset it by assigning
    // an empty TLog.
    static TLog& Log() {
        static TLog log;
        return log;
    }
    void GetViewMargins(int viewType, TTBKMargins& margins) override {
        Log().MarginTypes.push_back(viewType);
        // Four distinct numbers show how the view places each field: the test expects
        // TTBKMargins{1, 2, 3, 4} to come back as left 1, top 3, right 2, bottom 4.
        margins = TTBKMargins{1, 2, 3, 4};
    }
    void GetViewBorder(int viewType, TPoint& border) override {
        Log().BorderTypes.push_back(viewType);
        border = TPoint{5, 7};
    }
    // The pixel one step inside the frame's top-left corner is read before this theme paints
    // anything, so it holds what the toolbar filled before calling the theme; the brush shows what
    // the theme is handed.
    void PaintToolbarNCArea(TCanvas* canvas, const TRect& rect, const TTBKToolbarInfo&) override {
        ++Log().FrameCalls;
        Log().FramePixel = GetPixel(canvas->Handle(), rect.Left + 1, rect.Top + 1);
        Log().BrushColor = canvas->Brush()->Color();
        Log().BrushStyle = canvas->Brush()->Style();
    }
};
MQ_DEFINE_CLASS(TFrameTheme)

class TFrameThemeScope {
public:
    TFrameThemeScope() {
        // The recording theme's state and this theme's log are cleared first, and the theme is
        // registered only once however many scopes are made.
        TRecordingTheme::Reset();
        TFrameTheme::Log() = {};
        if (!IsTBKThemeAvailable(TFrameTheme::kName)) RegisterTBKTheme(TFrameTheme::kName, ThemeClassOf<TFrameTheme>());
        TBKSetTheme(TFrameTheme::kName);
    }
    // Always returns to the default theme, so no later test sees this one.
    ~TFrameThemeScope() { TBKSetTheme("Default"); }
    // Not copyable, so the default theme is set back exactly once per scope.
    TFrameThemeScope(const TFrameThemeScope&) = delete;
    TFrameThemeScope& operator=(const TFrameThemeScope&) = delete;
};

class ThemedToolbarFrame : public ::testing::Test {
protected:
    void SetUp() override {
        Form.reset(New<TForm>(Application, TCreateNew{}));
        Form->SetBounds(100, 100, 500, 300);
        Form->SetColor(clBtnFace);
        Dock = New<TTBKDock>(Form.get());
        Dock->SetParent(Form.get());
        Bar = New<TTBKToolbar>(Form.get());
        Bar->SetCaption("Bar");
        Bar->SetBorderStyle(bsNone);
        for (const char* caption : {"One", "Two", "Three"}) {
            auto* item = New<TTBKItem>(Form.get());
            item->SetCaption(caption);
            Bar->Items()->Add(item);
        }
        Bar->SetParent(Dock);
        Form->Show();
        realinput::Activate(Form->Handle());
        // Pumps messages so that docking and layout are done before a test looks at bounds.
        Application->ProcessMessages();
    }
    void TearDown() override {
        realinput::ParkPointer(Form->Handle());
        Form.reset();
        Application->ProcessMessages();
    }
    // A client point that no shown viewer covers ({-1, -1} when the items fill the window).
    TPoint PointOutsideTheItems() {
        for (int y = 0; y < Bar->ClientHeight(); ++y)
            for (int x = 0; x < Bar->ClientWidth(); ++x) {
                bool covered = false;
                for (int i = 0; i < Bar->View()->ViewerCount() && !covered; ++i) {
                    TTBItemViewer* viewer = Bar->View()->Viewers(i);
                    covered = viewer->Show && viewer->BoundsRect.Contains(TPoint{x, y});
                }
                if (!covered) return TPoint{x, y};
            }
        return TPoint{-1, -1};
    }
    // The bounds of the item at this index in the bar's item list.
    TRect BoundsOf(int index) { return Bar->View()->Find(Bar->Items()->Items(index))->BoundsRect; }
    POINT ScreenCentreOf(TTBCustomItem* item) {
        const TRect b = Bar->View()->Find(item)->BoundsRect;
        POINT p{(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
        ClientToScreen(Bar->Handle(), &p);
        return p;
    }

    // Declared before the form, so the frame theme is active while SetUp builds the toolbar.
    TFrameThemeScope Theme;
    TOwned<TForm> Form;
    TTBKDock* Dock = nullptr;
    TTBKToolbar* Bar = nullptr;
};

TEST_F(ThemedToolbarFrame, MarginsAndFloatingBorderComeFromTheTheme) {
    struct Case {
        const char* what;
        bool floatingBar;
        TTBViewOrientation orientation;
        bool wantFloatingBit;
    } cases[] = {
        {"docked, horizontal", false, tbvoHorizontal, false},
        {"docked, asked as floating", false, tbvoFloating, true},
        {"floating, asked as horizontal", true, tbvoHorizontal, false},
        {"floating, floating", true, tbvoFloating, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Floating or docking the bar takes messages to finish, hence the pump before the view is
        // asked.
        Bar->SetFloating(c.floatingBar);
        Application->ProcessMessages();
        TFrameTheme::Log().MarginTypes.clear();
        TRect margins;
        Bar->View()->GetMargins(c.orientation, margins);
        EXPECT_EQ(margins, (TRect{1, 3, 2, 4})) << "left, top, right, bottom";
        // Exactly one theme call per GetMargins, so the single recorded type belongs to this call.
        ASSERT_EQ(TFrameTheme::Log().MarginTypes.size(), 1u);
        const int type = TFrameTheme::Log().MarginTypes[0];
        // The floating bit follows the orientation asked for, not where the bar is: a docked bar
        // asked as floating still sets it. The other bits must equal the bar's own view type.
        EXPECT_EQ((type & TVT_FLOATING) != 0, c.wantFloatingBit);
        EXPECT_EQ(type & ~TVT_FLOATING, Bar->ViewType() & ~TVT_FLOATING);

        // The floating border is always the floating view's, wherever the bar is.
        TFrameTheme::Log().BorderTypes.clear();
        EXPECT_EQ(Bar->GetFloatingBorderSize(), (TPoint{5, 7}));
        ASSERT_FALSE(TFrameTheme::Log().BorderTypes.empty());
        // Whether the bar is docked or floating, the border is asked for with TVT_FLOATING added
        // to the bar's view type.
        EXPECT_EQ(TFrameTheme::Log().BorderTypes.back(), Bar->ViewType() | TVT_FLOATING);
    }
}

TEST_F(ThemedToolbarFrame, DockedFrameFillFollowsTheDockAndTheTheme) {
    // The toolbar's colour from the theme is yellow and the dock's own is teal, so the fill shows
    // which one was used: RGB(0, 128, 128) is teal, RGB(255, 255, 0) yellow.
    TRecordingTheme::ToolbarViewColor() = clYellow;
    Dock->SetColor(clTeal);
    struct Case {
        const char* what;
        bool parentBackground, backgroundOnToolbars, ownColourFlag;
        COLORREF wantFill;  // 0xFFFFFFFF: the dock draws it, not checked
        TBrushStyle wantStyle;
    } cases[] = {
        {"plain dock, the dock's colour", false, true, false, RGB(0, 128, 128), bsSolid},
        {"plain dock, the toolbar's own colour", false, true, true, RGB(255, 255, 0), bsSolid},
        {"background on toolbars: clear brush", true, true, false, 0xFFFFFFFF, bsClear},
        {"background not on toolbars: solid", true, false, false, 0xFFFFFFFF, bsSolid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases expect the yellow fill with flag 6 set and the teal fill without it.
        TRecordingTheme::Flags()[6] = c.ownColourFlag;
        Dock->SetUseParentBackground(c.parentBackground);
        Dock->SetBackgroundOnToolbars(c.backgroundOnToolbars);
        // Switching away and back applies the frame theme again after the flag and the dock
        // settings have changed.
        TBKSetTheme("Default");
        TBKSetTheme(TFrameTheme::kName);
        Application->ProcessMessages();
        ASSERT_TRUE(Bar->IsDocked());
        // The dock uses its background only when it is asked to use its parent's.
        ASSERT_EQ(Dock->UsingBackground(), c.parentBackground);
        ASSERT_EQ(Bar->EffectiveColor(), clYellow);

        RECT wr{};
        GetWindowRect(Bar->Handle(), &wr);
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, wr.right - wr.left, wr.bottom - wr.top);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        // The log is cleared just before painting, so FrameCalls counts this one paint only.
        TFrameTheme::Log() = {};
        Bar->DrawNCArea(true, dc, nullptr);
        SelectObject(dc, old);
        mq::testing::SaveTestShot(std::string("TBKItems_DockedFrame_") + (c.ownColourFlag ? "own" : "dock") +
                                      (c.parentBackground ? "_background" : ""),
                                  bitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);

        ASSERT_EQ(TFrameTheme::Log().FrameCalls, 1);
        if (c.wantFill != 0xFFFFFFFF) {
            EXPECT_EQ(TFrameTheme::Log().FramePixel, c.wantFill);
        }
        // Even when the fill is the dock's teal, the brush the theme receives carries the
        // toolbar's yellow.
        EXPECT_EQ(TFrameTheme::Log().BrushColor, clYellow) << "the theme paints with the toolbar's colour";
        EXPECT_EQ(TFrameTheme::Log().BrushStyle, c.wantStyle);
    }
}

TEST_F(ThemedToolbarFrame, SizeMessageRepaintsOnlyTheBackgroundBetweenItems) {
    // Room between the items, so that a point lies there.
    auto* gap = New<TTBKSeparatorItem>(Form.get());
    // A separator 12 pixels wide at index 1, so the items read One, gap, Two, Three and
    // BoundsOf(2) is Two.
    gap->SetSize(12);
    Bar->Items()->Insert(1, gap);
    Application->ProcessMessages();
    ASSERT_TRUE(Bar->IsDocked());
    const TRect one = BoundsOf(0), between = BoundsOf(1), two = BoundsOf(2);
    ASSERT_GT(between.Width(), 4);

    struct Case {
        const char* what;
        bool parentBackground, backgroundOnToolbars;
        bool wantBetweenOnly;
    } cases[] = {
        {"the dock's background shows on the toolbar", true, true, true},
        {"the dock keeps its background to itself", true, false, false},
        {"a dock without a background", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TRecordingTheme::Flags()[5] = false;
        Dock->SetUseParentBackground(c.parentBackground);
        Dock->SetBackgroundOnToolbars(c.backgroundOnToolbars);
        Application->ProcessMessages();
        // Flushes any pending paint, so the next line can check that the window starts with
        // nothing left to paint.
        UpdateWindow(Bar->Handle());
        ASSERT_EQ(GetUpdateRect(Bar->Handle(), nullptr, FALSE), FALSE);

        TRecordingTheme::Calls().clear();
        // A size message with the current client size: only the handling of WM_SIZE is under test,
        // not a real change of size.
        SendMessageW(Bar->Handle(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(Bar->ClientWidth(), Bar->ClientHeight()));
        // GetUpdateRgn fills this empty region with what is still waiting to be painted and
        // returns NULLREGION when nothing is.
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        const int kind = GetUpdateRgn(Bar->Handle(), region, FALSE);
        // Tests whether the centre of a rectangle is still waiting to be painted.
        auto pending = [&](const TRect& r) {
            return kind != NULLREGION && PtInRegion(region, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2) != 0;
        };
        if (c.wantBetweenOnly) {
            // One, Two and Three each draw a caption while WM_SIZE is handled; the separator draws
            // none.
            EXPECT_EQ(TRecordingTheme::CallsOf("Caption").size(), 3u) << "the items painted at once";
            EXPECT_FALSE(pending(one));
            EXPECT_FALSE(pending(two));
            EXPECT_FALSE(pending(between)) << "a separator is an item too";
            // PointOutsideTheItems returns {-1, -1} when the items cover the client area, which
            // the ASSERT stops on.
            const TPoint free = PointOutsideTheItems();
            ASSERT_GE(free.X, 0);
            EXPECT_TRUE(pending(TRect{free.X, free.Y, free.X + 1, free.Y + 1}))
                << "the background around the items waits for its paint";
        } else {
            // In these cases nothing is painted while the message is handled.
            EXPECT_TRUE(TRecordingTheme::CallsOf("Caption").empty()) << "nothing painted at once";
        }
        DeleteObject(region);
        // Paints what is left, so the next case starts with an empty update region.
        UpdateWindow(Bar->Handle());
    }
}

TEST_F(ThemedToolbarFrame, AlwaysSelectFirstSelectsTheFirstItemOfAClickedSubmenu) {
    auto* menu = New<TTBKSubmenuItem>(Form.get());
    menu->SetCaption("Menu");
    std::vector<TTBKItem*> children;
    for (const char* caption : {"First", "Second"}) {
        auto* child = New<TTBKItem>(Form.get());
        child->SetCaption(caption);
        menu->Add(child);
        children.push_back(child);
    }
    Bar->Items()->Add(menu);
    Application->ProcessMessages();
    const POINT at = ScreenCentreOf(menu);
    // Runs the plain case first, then the one that selects the first item.
    for (bool always : {false, true}) {
        SCOPED_TRACE(always ? "always select first" : "plain");
        menu->SetAlwaysSelectFirst(always);
        TTBCustomItem* selected = nullptr;
        realinput::TInputScript script([&] {
            realinput::ClickAt(at);
            HWND popup = realinput::WaitForWindow(IsThemedPopup);
            ASSERT_NE(popup, nullptr);
            const auto selectedNow = [&]() -> TTBCustomItem* {
                // The view of the popup opened from the bar, or null when none is open.
                TTBView* open = Bar->View()->OpenViewerView();
                TTBItemViewer* viewer = open ? open->Selected() : nullptr;
                return viewer ? viewer->Item() : nullptr;
            };
            // Selected at once, or never (given the time to do it).
            if (always) EXPECT_TRUE(realinput::WaitFor("the popup's selection", selectedNow, children[0]));
            else EXPECT_TRUE(realinput::StaysAt("the popup's selection", selectedNow, static_cast<TTBCustomItem*>(nullptr)));
            selected = selectedNow();
            // The first Esc closes the popup; the second ends the toolbar's keyboard tracking,
            // which goes on after the popup closes.
            realinput::Press(VK_ESCAPE);
            realinput::WaitUntilGone(popup);
            realinput::Press(VK_ESCAPE);
        });
        // No call here blocks in a menu loop as Popup does, so this thread pumps messages itself
        // until the script ends.
        EXPECT_TRUE(script.PumpUntilDone());
        Application->ProcessMessages();
        EXPECT_EQ(selected, always ? children[0] : nullptr);
    }
}

TEST_F(ThemedToolbarFrame, DesignedItemsPassTheDesignMarkToTheTheme) {
    // Supplies the canvas the viewers are painted on, outside any window.
    tbtest::TMeasure measure;
    auto* separator = New<TTBKSeparatorItem>(Form.get());
    separator->SetSize(6);
    Bar->Items()->Add(separator);
    Application->ProcessMessages();
    // Clears the recorded calls, paints the viewer into a rectangle of its own size at the origin,
    // and returns the ItemOptions of the first call named op, or -1 if there was none.
    auto optionsOf = [&](TTBItemViewer* viewer, const char* op) {
        TRecordingTheme::Calls().clear();
        const TRect b = viewer->BoundsRect;
        viewer->Paint(measure.Canvas(), TRect{0, 0, b.Width(), b.Height()}, true, false, false);
        const auto calls = TRecordingTheme::CallsOf(op);
        return calls.empty() ? -1 : calls[0].Info.ItemOptions;
    };
    for (bool designing : {false, true}) {
        SCOPED_TRACE(designing ? "designing" : "running");
        // Both the first button and the separator get the same design mark.
        Bar->Items()->Items(0)->SetDesigning(designing);
        separator->SetDesigning(designing);
        const int button = optionsOf(Bar->View()->Find(Bar->Items()->Items(0)), "Button");
        ASSERT_NE(button, -1);
        EXPECT_EQ((button & IO_DESIGNING) != 0, designing);
        EXPECT_NE(button & IO_TOOLBARSTYLE, 0);
        const int line = optionsOf(Bar->View()->Find(separator), "Separator");
        ASSERT_NE(line, -1);
        // A separator's options hold exactly the toolbar style plus the design bit while
        // designing, and no other bit.
        EXPECT_EQ(line, IO_TOOLBARSTYLE | (designing ? IO_DESIGNING : 0));
    }
}

// The tool window frames itself as the toolbar does: the same floating border and docked fill.
TEST(ThemedToolWindowFrame, FloatingBorderAndDockedFillAsTheToolbars) {
    // A local scope made before the form, so the frame theme outlives form.reset below.
    TFrameThemeScope theme;
    TRecordingTheme::ToolbarViewColor() = clYellow;
    TOwned<TForm> form(New<TForm>(Application, TCreateNew{}));
    form->SetBounds(100, 100, 400, 300);
    auto* dock = New<TTBKDock>(form.get());
    dock->SetParent(form.get());
    dock->SetColor(clTeal);
    auto* window = New<TTBKToolWindow>(form.get());
    window->SetClientAreaSize(100, 50);
    window->SetBorderStyle(bsNone);
    window->SetParent(dock);
    form->Show();
    Application->ProcessMessages();

    EXPECT_EQ(window->GetFloatingBorderSize(), (TPoint{5, 7}));
    ASSERT_FALSE(TFrameTheme::Log().BorderTypes.empty());
    EXPECT_EQ(TFrameTheme::Log().BorderTypes.back(), window->ViewType() | TVT_FLOATING);

    // A dock that does not use its parent's background, the case that fills with the dock's or the
    // tool window's own colour.
    ASSERT_FALSE(dock->UsingBackground());
    ASSERT_EQ(window->EffectiveColor(), clYellow);
    RECT wr{};
    GetWindowRect(window->Handle(), &wr);
    for (bool ownColour : {false, true}) {
        SCOPED_TRACE(ownColour ? "own colour" : "the dock's colour");
        // The same flag as in the toolbar's fill test: set, the fill is yellow, clear, it is the
        // dock's teal.
        TRecordingTheme::Flags()[6] = ownColour;
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, wr.right - wr.left, wr.bottom - wr.top);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        // Only the call count needs resetting; the pixel and the brush are written again by each
        // paint.
        TFrameTheme::Log().FrameCalls = 0;
        window->DrawNCArea(true, dc, nullptr);
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        ASSERT_EQ(TFrameTheme::Log().FrameCalls, 1);
        EXPECT_EQ(TFrameTheme::Log().FramePixel, ownColour ? RGB(255, 255, 0) : RGB(0, 128, 128));
        EXPECT_EQ(TFrameTheme::Log().BrushColor, clYellow);
        EXPECT_EQ(TFrameTheme::Log().BrushStyle, bsSolid);
    }
    // The form goes first, while the frame theme is still current.
    form.reset();
    Application->ProcessMessages();
}

TEST(ThemedVisibilityToggle, ADesignedToggleLeavesItsCheckAlone) {
    TOwned<TForm> form(New<TForm>(Application, TCreateNew{}));
    auto* panel = New<TPanel>(form.get());
    panel->SetParent(form.get());
    auto* toggle = New<TTBKVisibilityToggleItem>(form.get());
    toggle->SetControl(panel);
    // The toggle starts checked because its panel is visible.
    EXPECT_TRUE(toggle->Checked());
    panel->SetVisible(false);
    toggle->SetDesigning(true);
    // With the panel hidden, updating while designing leaves the check alone; once running, the
    // update takes the hidden panel and clears the check.
    toggle->InitiateAction();
    EXPECT_TRUE(toggle->Checked()) << "kept while designing";
    toggle->SetDesigning(false);
    toggle->InitiateAction();
    EXPECT_FALSE(toggle->Checked());
}

}  // namespace
