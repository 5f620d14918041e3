// The themed toolbar on a real form: the classes it builds through, its view-type and colour answers, the
// close button's states and the drag handle beside it on every dock side, a theme switch repainting it, one
// real click executing once, and its chevron popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/ExtCtrls.h"
#include "forms/Forms.h"
#include "tbk/TBKDock.h"
#include "tbk/TBKExtItems.h"
#include "tbk/TBKFloating.h"
#include "tbk/TBKItems.h"
#include "tbk/TBKPopup.h"
#include "tbk/TBKToolbar.h"
#include "tests/support/RealInput.h"
#include "tests/support/WindowPicture.h"
#include "tests/tbkitems/ItemsTestSupport.h"

namespace {

using tbktest::TRecordingTheme;

int ViewTypeOf(TControl* control) {
    // The message goes straight to Dispatch, so no window handle or message queue is involved; the
    // view type comes back in Result.
    TMessage m{TBM_GETVIEWTYPE, 0, 0, 0};
    control->Dispatch(m);
    return static_cast<int>(m.Result);
}

TColor EffectiveColourOf(TControl* control) {
    TMessage m{TBM_GETEFFECTIVECOLOR, 0, 0, 0};
    control->Dispatch(m);
    // A non-zero Result means the control answered, and the colour is in WParam; without an answer
    // the result is clNone.
    return m.Result ? static_cast<TColor>(m.WParam) : clNone;
}

// Keeps the close-button state of every record the toolbar fills.
class TLoggingToolbar : public TTBKToolbar {
    MQ_CLASS(TLoggingToolbar, TTBKToolbar)
public:
    using TTBKToolbar::TTBKToolbar;
    // One entry for each GetToolbarInfo call, the test's own calls included.
    std::vector<int> CloseStates;
    void GetToolbarInfo(TTBKToolbarInfo& info) override {
        // The base fills the record first, so the state logged is the one it chose.
        TTBKToolbar::GetToolbarInfo(info);
        CloseStates.push_back(info.CloseButtonState);
    }
};
MQ_DEFINE_CLASS(TLoggingToolbar)

class ThemedToolbar : public ::testing::Test {
protected:
    void SetUp() override {
        Form.reset(New<TForm>(Application, TCreateNew{}));
        Form->SetBounds(100, 100, 500, 300);
        Form->SetColor(clBtnFace);
        Dock = New<TTBKDock>(Form.get());
        Dock->SetParent(Form.get());
        Bar = New<TLoggingToolbar>(Form.get());
        Bar->SetCaption("Bar");
        // The default theme's single border meets a fault of Wine's themed edge drawing.
        Bar->SetBorderStyle(bsNone);
        for (const char* caption : {"One", "Two", "Three"}) {
            auto* item = New<TTBKItem>(Form.get());
            item->SetCaption(caption);
            // Each click appends the clicked item's caption to Clicks.Names, so the tests see both
            // which item ran and how many times.
            item->OnClick = TNotifyEvent(&Clicks, &TClicks::Clicked);
            Bar->Items()->Add(item);
        }
        Bar->SetParent(Dock);
        Form->Show();
        realinput::Activate(Form->Handle());
        Application->ProcessMessages();
    }
    void TearDown() override {
        realinput::ParkPointer(Form->Handle());
        Form.reset();
        Application->ProcessMessages();
    }
    // The screen point at the centre of the item's viewer, for real mouse input.
    POINT CentreOf(TTBCustomItem* item) {
        const TRect b = Bar->View()->Find(item)->BoundsRect;
        POINT p{(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
        ClientToScreen(Bar->Handle(), &p);
        return p;
    }
    struct TClicks : TObject {
        std::vector<std::string> Names;
        // The sender is the clicked item, whose caption is recorded.
        void Clicked(TObject* sender) { Names.push_back(static_cast<TTBCustomItem*>(sender)->Caption()); }
    } Clicks;
    TOwned<TForm> Form;
    TTBKDock* Dock = nullptr;
    TLoggingToolbar* Bar = nullptr;
};

TEST_F(ThemedToolbar, BuildsThroughTheThemedClasses) {
    // No colour of its own: clNone.
    EXPECT_EQ(Bar->Color(), clNone);
    EXPECT_NE(dynamic_cast<TTBKToolbarView*>(Bar->View()), nullptr);
    ASSERT_NE(Bar->ChevronItem(), nullptr);
    EXPECT_EQ(Bar->ChevronItem()->ClassType(), &TTBKChevronItem::StaticClass());
    EXPECT_TRUE(Bar->ChevronItem()->GetItemViewerClass(Bar->View()) ==
                TTBItemViewerClass::Of<TTBKChevronItemViewer>());
    EXPECT_TRUE(Bar->ChevronItem()->GetPopupWindowClass() == TTBPopupWindowClass::Of<TTBKChevronPopupWindow>());
    EXPECT_TRUE(Bar->GetFloatingWindowParentClass() ==
                TTBFloatingWindowParentClass::Of<TTBKFloatingWindowParent>());
    EXPECT_EQ(Bar->View()->Find(Bar->Items()->Items(0))->ClassType(), &TTBKItemViewer::StaticClass());

    // An edit item in a vertical toolbar is a plain themed button unless its options ask for the box.
    auto* edit = New<TTBKEditItem>(Form.get());
    Bar->Items()->Add(edit);
    // The viewer class is chosen when a viewer is made, so the viewers are made again after the
    // orientation changes and after the edit options change.
    Bar->View()->SetOrientation(tbvoVertical);
    Bar->View()->RecreateAllViewers();
    EXPECT_EQ(Bar->View()->Find(edit)->ClassType(), &TTBKItemViewer::StaticClass());
    edit->SetEditOptions({tboUseEditWhenVertical});
    Bar->View()->RecreateAllViewers();
    EXPECT_EQ(Bar->View()->Find(edit)->ClassType(), &TTBKEditItemViewer::StaticClass());
}

TEST_F(ThemedToolbar, ViewTypeAnswersFollowPlaceAndSettings) {
    struct Case {
        const char* what;
        // menuBar, resizable and transparency are set on the bar; embedded parents it straight on
        // the form, floating floats it, and otherwise it goes back on the dock.
        bool menuBar, floating, resizable, embedded;
        TTBKItemTransparency transparency;
        int want;
    } cases[] = {
        {"docked", false, false, false, false, itAuto, TVT_NORMALTOOLBAR},
        {"menu bar", true, false, false, false, itAuto, TVT_MENUBAR},
        {"opaque items", false, false, false, false, itDisable, TVT_NORMALTOOLBAR | TVT_EMBEDDED},
        {"floating, resizable", false, true, true, false, itAuto, TVT_NORMALTOOLBAR | TVT_FLOATING | TVT_RESIZABLE},
        {"embedded", false, false, false, true, itAuto, TVT_NORMALTOOLBAR | TVT_EMBEDDED},
        {"embedded, transparent items", false, false, false, true, itEnable, TVT_NORMALTOOLBAR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bar->SetMenuBar(c.menuBar);
        Bar->SetResizable(c.resizable);
        Bar->SetItemTransparency(c.transparency);
        if (c.embedded) Bar->SetParent(Form.get());
        else if (c.floating) Bar->SetFloating(true);
        else Bar->SetParent(Dock);
        Application->ProcessMessages();
        EXPECT_EQ(ViewTypeOf(Bar), c.want);
        // The message's colour answer agrees with EffectiveColor in every case.
        EXPECT_EQ(EffectiveColourOf(Bar), Bar->EffectiveColor());
    }
    // Embedded and colourless: the parent's colour.
    Bar->SetParent(Form.get());
    Form->SetColor(clTeal);
    // Switching to the default theme makes the colourless embedded bar take up the form's new
    // teal.
    TBKSetTheme("Default");
    Application->ProcessMessages();
    EXPECT_EQ(Bar->EffectiveColor(), clTeal);
    EXPECT_EQ(Bar->SnapDistance(), 0);
    Bar->SetSnapDistance(-3);
    // A negative snap distance leaves the distance at 0.
    EXPECT_EQ(Bar->SnapDistance(), 0);
}

TEST_F(ThemedToolbar, CloseButtonStatesAndARealClick) {
    Bar->SetCloseButtonWhenDocked(true);
    Application->ProcessMessages();
    TTBKToolbarInfo info;
    Bar->GetToolbarInfo(info);
    // 1: the close button shows, neither hot nor pressed.
    EXPECT_EQ(info.CloseButtonState, 1);
    EXPECT_EQ(info.ViewType, TVT_NORMALTOOLBAR | TVT_RESIZABLE);
    EXPECT_FALSE(info.IsVertical);
    EXPECT_TRUE(info.AllowDrag);

    // A real click on a themed button queues one click.
    TTBCustomItem* two = Bar->Items()->Items(1);
    realinput::ClickAt(CentreOf(two));
    ASSERT_TRUE(realinput::WaitUntil([&] { return !Clicks.Names.empty(); }));
    // After the first click arrives the test waits and pumps further, so a second click would show
    // up in Names.
    realinput::Settle();
    Application->ProcessMessages();
    EXPECT_EQ(Clicks.Names, std::vector<std::string>{"Two"});

    // Hovering the docked close button: 3.
    const TRect button = GetTBKDockedCloseButtonRect(info);
    RECT wr{};
    GetWindowRect(Bar->Handle(), &wr);
    const POINT onButton{wr.left + (button.Left + button.Right) / 2, wr.top + (button.Top + button.Bottom) / 2};
    // Starts from a point 60 pixels below the bar and moves onto the button until the bar reports
    // the button hot.
    const bool hot =
        tbktest::HoverUntil(POINT{wr.left + 10, wr.bottom + 60}, onButton, [&] { return Bar->CloseButtonHot(); });
    ASSERT_TRUE(hot);
    Bar->GetToolbarInfo(info);
    EXPECT_EQ(info.CloseButtonState, 3);

    // Pressed: 5 (a toolbar does not add the hover while pressed). Released off the button: not closed.
    Bar->CloseStates.clear();
    // The button goes down on the close button, the pointer leaves it while the button is held,
    // and it is released away from it.
    realinput::TInputScript script([&] {
        realinput::ButtonDown();
        realinput::WaitUntil([&] { return Bar->CloseButtonPressed(); });
        realinput::Settle();
        realinput::MoveTo(POINT{wr.left + 10, wr.bottom + 60});
        realinput::ButtonUp();
    });
    EXPECT_TRUE(script.PumpUntilDone());
    EXPECT_NE(std::find(Bar->CloseStates.begin(), Bar->CloseStates.end(), 5), Bar->CloseStates.end());
    // 7, which would be the pressed state with the hover's bit as well (3 is 1 plus 2, 5 is 1 plus
    // 4), never appears.
    EXPECT_EQ(std::find(Bar->CloseStates.begin(), Bar->CloseStates.end(), 7), Bar->CloseStates.end());
    // Releasing away from the button leaves the toolbar shown.
    EXPECT_TRUE(Bar->Visible());
}

// The visual-styles switch, turned off for the scope's life.
class TClassicScope {
public:
    TClassicScope() { SetTBKSysParam(2, 1); }
    ~TClassicScope() { SetTBKSysParam(2, 0); }
    TClassicScope(const TClassicScope&) = delete;
    TClassicScope& operator=(const TClassicScope&) = delete;
};

// The close button sits at the start of a horizontal toolbar's handle (its top) but at the end of a vertical
// toolbar's (the right end of the strip across its top): the gripper (themed) or the bevels (classic) leave
// the button its place and reach the other end of the handle.
TEST_F(ThemedToolbar, TheDragHandleLeavesTheCloseButtonItsPlaceOnEveryDockSide) {
    auto* side = New<TTBKDock>(Form.get());
    // A dock on the left side, where the toolbar is vertical.
    side->SetPosition(dpLeft);
    side->SetParent(Form.get());
    // A wide box keeps a vertical toolbar wide enough for a handle beside the button.
    auto* wide = New<TTBKEditItem>(Form.get());
    wide->SetEditOptions({tboUseEditWhenVertical});
    wide->SetEditWidth(90);
    Bar->Items()->Add(wide);
    Bar->SetCloseButtonWhenDocked(true);

    // The window as it paints itself with the given handle style; the handle's geometry is the same for
    // every style while the close button shows, so that only the gripper or the bevels differ.
    auto paintedWith = [&](TTBDragHandleStyle style, const std::string& shot) {
        // Sets the handle style, lets the window repaint, then captures and saves it; the picture
        // is returned in a unique_ptr so it can be held while the next one is taken.
        Bar->SetDragHandleStyle(style);
        Application->ProcessMessages();
        auto picture = std::make_unique<mq::testing::TWindowPicture>(Bar->Handle());
        picture->Save(shot);
        return picture;
    };
    // Counts the pixels in r where the two pictures differ.
    auto differing = [](const mq::testing::TWindowPicture& a, const mq::testing::TWindowPicture& b, const TRect& r) {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) n += a.At(x, y) != b.At(x, y);
        return n;
    };
    // The left dock gives the vertical case, the fixture's dock the horizontal one.
    for (TTBKDock* dock : {static_cast<TTBKDock*>(side), Dock}) {
        Bar->SetParent(dock);
        Application->ProcessMessages();
        TTBKToolbarInfo info;
        Bar->GetToolbarInfo(info);
        const bool vertical = dock == side;
        ASSERT_EQ(info.IsVertical, vertical);
        // Bit 1 of the state is set: the close button shows.
        ASSERT_EQ(info.CloseButtonState & 1, 1);
        const int handle = GetTBKDragHandleSize(info);
        const TRect button = GetTBKDockedCloseButtonRect(info);
        RECT window{};
        GetWindowRect(Bar->Handle(), &window);
        // The window's extent along the handle: its width when vertical, its height when
        // horizontal.
        const int along = vertical ? window.right - window.left : window.bottom - window.top;
        // The handle's far end from the button: the first columns of a vertical toolbar's strip, the last rows
        // of a horizontal toolbar's.
        const TPoint border = info.BorderSize;
        // For a horizontal bar with border {2, 2} in a window 100 high, farEnd is the columns from
        // 2 to 2 plus the handle size, over rows 94 to 98, the last four rows inside the bottom
        // border.
        const TRect farEnd = vertical ? TRect{border.X, border.Y, border.X + 4, border.Y + handle}
                                      : TRect{border.X, along - border.Y - 4, border.X + handle, along - border.Y};
        // The button must lie wholly beyond farEnd, or the two regions would overlap and the
        // checks below would contradict each other.
        ASSERT_GE(vertical ? button.Left - farEnd.Right : farEnd.Top - button.Bottom, 0)
            << "room for a handle beside the button";
        for (const bool themed : {true, false}) {
            std::optional<TClassicScope> classic;
            // The optional holds the classic scope only for the second pass; it is destroyed at
            // the end of that iteration, turning visual styles back on.
            if (!themed) classic.emplace();
            Application->ProcessMessages();
            ASSERT_EQ(USE_THEMES, themed);
            for (const TTBDragHandleStyle style : {dhSingle, dhDouble}) {
                const std::string name = std::string(vertical ? "Vertical" : "Horizontal") +
                                         (themed ? "Themed" : "Classic") + (style == dhSingle ? "Single" : "Double");
                SCOPED_TRACE(name);
                // The picture without any handle is the baseline, so the two pictures differ only
                // where the grip or the bevels are drawn.
                const auto bare = paintedWith(dhNone, "TBKItems_Handle" + name + "Bare");
                const auto gripped = paintedWith(style, "TBKItems_Handle" + name);
                // The button as painted: shortened by 1 (themed) or 2 (classic) at the bottom and on the side
                // away from the handle's start.
                const int cut = themed ? 1 : 2;
                // With cut 1 (themed) a horizontal bar's button loses one row at the bottom and
                // one column on the right; with cut 2 (classic) two of each. A vertical bar's
                // button loses its columns on the left instead.
                TRect painted = button;
                painted.Bottom -= cut;
                if (vertical) painted.Left += cut;
                else painted.Right -= cut;
                EXPECT_EQ(differing(*bare, *gripped, painted), 0) << "the grip reaches under the close button";
                EXPECT_GT(differing(*bare, *gripped, farEnd), 0) << "the grip leaves the far end of the handle bare";
            }
        }
    }
}

TEST_F(ThemedToolbar, ThemeSwitchRepaintsTheDockedToolbarInTheNewColour) {
    auto backgroundColour = [&](const char* shot) {
        // Erases and paints the client area into a memory bitmap and returns the pixel two columns
        // from the right edge at mid-height.
        const int w = Bar->ClientWidth(), h = Bar->ClientHeight();
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        SendMessageW(Bar->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        SendMessageW(Bar->Handle(), WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
        const COLORREF c = GetPixel(dc, w - 2, h / 2);
        SelectObject(dc, old);
        mq::testing::SaveTestShot(shot, bitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return c;
    };
    Bar->SetFloatingWidth(0);
    Dock->SetBounds(0, 0, 500, 40);
    Application->ProcessMessages();
    const COLORREF before = backgroundColour("TBKItems_ToolbarDefault");
    {
        // The recording theme stays current only until the closing brace; its destruction brings
        // the theme back for the last check.
        tbktest::TRecordingThemeScope theme;
        TRecordingTheme::ToolbarViewColor() = clLime;
        TRecordingTheme::Flags()[5] = false;
        // Choosing the default theme and then the recording one again makes the toolbar take up
        // lime as its colour.
        TBKSetTheme("Default");
        TBKSetTheme(TRecordingTheme::kName);
        Application->ProcessMessages();
        EXPECT_EQ(Bar->EffectiveColor(), clLime);
        // RGB(0, 255, 0) is lime.
        EXPECT_EQ(backgroundColour("TBKItems_ToolbarLime"), RGB(0, 255, 0));
    }
    Application->ProcessMessages();
    // With the theme set back, the background matches the colour measured first.
    EXPECT_EQ(backgroundColour("TBKItems_ToolbarBack"), before);
}

// Esc closes the popup; the toolbar then still tracks the keyboard until a second Esc.
void CloseMenus(HWND popup) {
    realinput::Press(VK_ESCAPE);
    realinput::WaitUntilGone(popup);
    realinput::Press(VK_ESCAPE);
    // Lets the second Esc be handled before the script ends.
    realinput::Settle();
}

bool IsWindowOfClassPrefix(HWND w, const wchar_t* prefix) {
    wchar_t name[64] = {};
    GetClassNameW(w, name, 64);
    // A prefix test on the class name plus visibility, as the other predicates here use.
    return std::wstring(name).rfind(prefix, 0) == 0 && IsWindowVisible(w);
}

TEST_F(ThemedToolbar, ChevronOpensTheThemedChevronPopup) {
    // Twelve more items overflow the row, so the chevron shows.
    for (int i = 0; i < 12; ++i) {
        auto* item = New<TTBKItem>(Form.get());
        item->SetCaption("More " + std::to_string(i));
        Bar->Items()->Add(item);
    }
    Application->ProcessMessages();
    TTBItemViewer* chevron = Bar->View()->Find(Bar->ChevronItem());
    ASSERT_NE(chevron, nullptr);
    ASSERT_TRUE(chevron->Show) << "the row is too short for every item";
    const TRect b = chevron->BoundsRect;
    POINT at{(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
    ClientToScreen(Bar->Handle(), &at);
    LRESULT viewType = 0;
    realinput::TInputScript script([&] {
        realinput::ClickAt(at);
        // The chevron's popup has its own class, so this prefix does not match the plain popup.
        HWND popup = realinput::WaitForWindow([](HWND w) { return IsWindowOfClassPrefix(w, L"TTBKChevronPopupWindow"); });
        ASSERT_NE(popup, nullptr);
        viewType = SendMessageW(popup, TBM_GETVIEWTYPE, 0, 0);
        CloseMenus(popup);
    });
    EXPECT_TRUE(script.PumpUntilDone());
    EXPECT_EQ(viewType, TVT_CHEVRONMENU);
}

TEST_F(ThemedToolbar, ThemedPlacementOverlapsTheParentButtonByOnePixel) {
    tbktest::TRecordingThemeScope theme;
    auto* menu = New<TTBKSubmenuItem>(Form.get());
    menu->SetCaption("Menu");
    auto* child = New<TTBKItem>(Form.get());
    child->SetCaption("Child");
    menu->Add(child);
    Bar->Items()->Add(menu);
    Application->ProcessMessages();
    const POINT at = CentreOf(menu);
    auto popupRect = [&](bool adjust) {
        // Flag 1 is the only thing that differs between the two openings; the checks below expect
        // a 1-pixel overlap when it is set.
        TRecordingTheme::Flags()[1] = adjust;
        RECT r{};
        realinput::TInputScript script([&] {
            realinput::ClickAt(at);
            // Opens the submenu by a real click, reads the popup's window rectangle, then closes
            // the menus.
            HWND popup = realinput::WaitForWindow([](HWND w) { return IsWindowOfClassPrefix(w, L"TTBKPopupWindow"); });
            ASSERT_NE(popup, nullptr);
            realinput::Settle();
            GetWindowRect(popup, &r);
            CloseMenus(popup);
        });
        EXPECT_TRUE(script.PumpUntilDone());
        Application->ProcessMessages();
        return r;
    };
    const RECT plain = popupRect(false);
    const RECT themed = popupRect(true);
    RECT button{};
    const TRect b = Bar->View()->Find(menu)->BoundsRect;
    POINT bottom{b.Left, b.Bottom};
    ClientToScreen(Bar->Handle(), &bottom);
    EXPECT_EQ(plain.top, bottom.y) << "the plain popup starts under the button";
    // With the button's bottom at screen y 200, the plain popup's top is 200 and the themed one's
    // is 199; the themed popup is also one pixel wider and one pixel higher.
    EXPECT_EQ(themed.top, bottom.y - 1) << "the themed one covers the button's last row";
    EXPECT_EQ(themed.right - themed.left, plain.right - plain.left + 1);
    EXPECT_EQ(themed.bottom - themed.top, plain.bottom - plain.top + 1);
    (void)button;
}

TEST_F(ThemedToolbar, DropDownItemOpensItsListFromTheButtonOrAnywhere) {
    auto* drop = New<TTBKDropDownItem>(Form.get());
    drop->SetText("pick");
    drop->SetEditWidth(100);
    for (const char* caption : {"Alpha", "Beta"}) {
        auto* item = New<TTBKItem>(Form.get());
        item->SetCaption(caption);
        item->OnClick = TNotifyEvent(&Clicks, &TClicks::Clicked);
        drop->Add(item);
    }
    Bar->Items()->Add(drop);
    Application->ProcessMessages();
    const TRect b = Bar->View()->Find(drop)->BoundsRect;
    auto screen = [&](int x, int y) {
        POINT p{x, y};
        ClientToScreen(Bar->Handle(), &p);
        return p;
    };
    // Read from the current theme; halved, it puts the first click in the middle of a strip that
    // wide at the item's right edge: with 13 and a right edge of 200, x is 200 - 6 - 1 = 193.
    const int button = CurrentTheme->GetIntegerMetrics(65);
    struct Case {
        const char* what;
        bool dropDownList;
        POINT at;
    } cases[] = {
        {"the button", false, screen(b.Right - button / 2 - 1, (b.Top + b.Bottom) / 2)},
        {"anywhere on a drop-down list", true, screen(b.Left + 8, (b.Top + b.Bottom) / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // As a drop-down list the item opens its list from a click anywhere on it, so the second
        // case clicks 8 pixels from its left edge.
        drop->SetDropDownList(c.dropDownList);
        Clicks.Names.clear();
        LRESULT viewType = 0;
        realinput::TInputScript script([&] {
            realinput::ClickAt(c.at);
            HWND popup = realinput::WaitForWindow([](HWND w) { return IsWindowOfClassPrefix(w, L"TTBKPopupWindow"); });
            ASSERT_NE(popup, nullptr);
            viewType = SendMessageW(popup, TBM_GETVIEWTYPE, 0, 0);
            // The first entry is selected; Down and Enter choose the second.
            realinput::Press(VK_DOWN);
            realinput::Press(VK_RETURN);
            realinput::WaitUntilGone(popup);
        });
        EXPECT_TRUE(script.PumpUntilDone());
        realinput::Settle();
        Application->ProcessMessages();
        // The list of an edit item answers the tool-box view type.
        EXPECT_EQ(viewType, TVT_TOOLBOX) << "an edit item's list is a tool-box popup";
        // Only Beta's click arrives, and it arrives once.
        EXPECT_EQ(Clicks.Names, std::vector<std::string>{"Beta"});
    }
}

TEST_F(ThemedToolbar, F4InTheBoxOpensTheList) {
    auto* drop = New<TTBKDropDownItem>(Form.get());
    drop->SetText("pick");
    drop->SetEditWidth(100);
    auto* entry = New<TTBKItem>(Form.get());
    entry->SetCaption("Alpha");
    drop->Add(entry);
    Bar->Items()->Add(drop);
    Application->ProcessMessages();
    bool listOpened = false;
    realinput::TInputScript script([&] {
        HWND bar = Bar->Handle();
        // The script waits until the bar has a TTBKEdit child, a sign that StartEditing below is
        // running.
        const bool editing =
            realinput::WaitUntil([bar] { return FindWindowExW(bar, nullptr, L"TTBKEdit", nullptr) != nullptr; });
        EXPECT_TRUE(editing);
        if (editing) {
            realinput::Press(VK_F4);
            listOpened = realinput::WaitForWindow(
                             [](HWND w) { return IsWindowOfClassPrefix(w, L"TTBKPopupWindow"); }) != nullptr;
        }
        // Whatever happened, the edit loop ends.
        realinput::Press(VK_ESCAPE);
        realinput::Press(VK_ESCAPE);
    });
    // Runs the edit loop on this thread; it returns once the script's Esc presses have ended it.
    drop->StartEditing(Bar->View());
    script.Join();
    // Closes any list that is still open before the checks.
    Bar->View()->CloseChildPopups();
    Application->ProcessMessages();
    EXPECT_TRUE(listOpened);
    // The text stays as it was set, so F4 opened the list instead of reaching the box.
    EXPECT_EQ(drop->Text(), "pick") << "F4 is not typed into the box";
}

TEST_F(ThemedToolbar, AnEmbeddedToolbarTakesItsParentsColourAndPassesItOn) {
    Bar->SetParent(Form.get());
    Form->SetColor(clTeal);
    Application->ProcessMessages();
    // Embedded on the form, the bar still has no colour of its own; its effective colour and the
    // message's answer are the form's teal.
    EXPECT_EQ(Bar->Color(), clNone);
    EXPECT_EQ(Bar->EffectiveColor(), clTeal);
    EXPECT_EQ(EffectiveColourOf(Bar), clTeal);
    // A control put on the colourless toolbar takes its colour.
    auto* panel = New<TPanel>(Form.get());
    panel->SetParent(Bar);
    // The panel takes the toolbar's effective colour when it is put on it.
    EXPECT_EQ(panel->Color(), clTeal);
    // A colour of its own is the toolbar's colour and reaches its controls.
    Bar->SetColor(clMaroon);
    EXPECT_EQ(Bar->EffectiveColor(), clMaroon);
    // Setting the toolbar's own colour changes its effective colour and reaches the panel already
    // on it.
    EXPECT_EQ(panel->Color(), clMaroon);
}

}  // namespace
