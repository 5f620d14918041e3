// The theme registry, the theme manager's system variables and notifications, and the nexus.
#include <gtest/gtest.h>

#include "tbk/TBK.h"
#include "tbk/TBKDefaultTheme.h"
#include "tbk/TBKThemes.h"
#include "tbk/TBKUtils.h"
#include "tbk/TBKUxThemes.h"
#include "tests/tbk/TbkTestSupport.h"

namespace {

// Keeps only the WParam of each message dispatched to it, so a test can see which system notice a
// newly made theme received.
class TProbeTheme : public TTBKTheme {
    MQ_CLASS(TProbeTheme, TTBKTheme)
public:
    using TTBKTheme::TTBKTheme;
    void Dispatch(TMessage& message) override { Received.push_back(message.WParam); }
    std::vector<std::uintptr_t> Received;
};
MQ_DEFINE_CLASS(TProbeTheme)

// Records every message it is dispatched, with the toolbar colour the current theme answers at that moment.
class TListener : public TObject {
public:
    struct Seen {
        std::uint32_t Msg;
        std::uintptr_t WParam;
        std::intptr_t LParam;
        TColor ToolbarColor;
    };
    // The toolbar colour is read during dispatch, which shows what the current theme answers at
    // that step of a notification; it is clNone when no theme is current.
    void Dispatch(TMessage& message) override {
        Log.push_back(Seen{message.Msg, message.WParam, message.LParam,
                           CurrentTheme ? CurrentTheme->GetViewColor(TVT_TOOLBAR) : clNone});
    }
    std::vector<Seen> Log;
};

TEST(ThemeRegistry, RefusesBadAndDuplicateNamesWithTheirTexts) {
    EXPECT_EQ(RaisedMessage([] { RegisterTBKTheme("", ThemeClassOf<TProbeTheme>()); }), "Cannot register theme");
    EXPECT_EQ(RaisedMessage([] { RegisterTBKTheme("X", nullptr); }), "Cannot register theme");
    EXPECT_EQ(RaisedMessage([] { RegisterTBKTheme("default", ThemeClassOf<TProbeTheme>()); }),
              "Theme default is already registered");
    EXPECT_EQ(RaisedMessage([] { GetTBKTheme("Nothing"); }), "Unknown theme Nothing");
    // Made directly rather than through GetTBKTheme, so the registry does not know it and refuses
    // to release it. The test frees it itself.
    TTBKTheme* stranger = New<TProbeTheme>("Stranger");
    EXPECT_EQ(RaisedMessage([&] { ReleaseTBKTheme(stranger); }), "Cannot release theme");
    stranger->Free();
    EXPECT_EQ(RaisedMessage([] { GetAvailableTBKThemes(nullptr); }), "Assertion failure (TBKThemes, line 541)");
}

TEST(ThemeRegistry, SharesOneInstanceUntilTheLastRelease) {
    // The registry outlives a single test, and registering a known name raises, so registration
    // happens only once.
    if (!IsTBKThemeAvailable("Probe")) RegisterTBKTheme("Probe", ThemeClassOf<TProbeTheme>());
    // Lookups ignore case, while Name() keeps the case used at registration.
    TTBKTheme* first = GetTBKTheme("probe");
    TTBKTheme* second = GetTBKTheme("PROBE");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->Name(), "Probe");
    // Made with the activation state as its first system notice.
    ASSERT_EQ(static_cast<TProbeTheme*>(first)->Received.size(), 1u);
    // Received[0] is the WParam of that first notice, and it is 0 or 1.
    EXPECT_LE(static_cast<TProbeTheme*>(first)->Received[0], 1u);
    // This release leaves the instance alive and the variable untouched. Only the release that
    // drops the last hold sets the caller's pointer to null.
    ReleaseTBKTheme(second);
    EXPECT_EQ(second, first);  // still held: the caller's variable is left alone
    ReleaseTBKTheme(first);
    EXPECT_EQ(first, nullptr);
    TStringList names;
    GetAvailableTBKThemes(&names);
    // "Default" is listed first, and other registered names come after it.
    EXPECT_EQ(names.IndexOf("Default"), 0);
    EXPECT_GE(names.IndexOf("Probe"), 1);
}

TEST(ThemeRegistry, BaseOperationsAreAbstract) {
    TOwned<TTBKTheme> base(New<TTBKTheme>("Base"));
    TTBKItemInfo info{};
    EXPECT_EQ(RaisedMessage([&] { base->GetItemColor(info); }), "Abstract Error");
    EXPECT_EQ(RaisedMessage([&] { base->GetIntegerMetrics(10); }), "Abstract Error");
    EXPECT_EQ(RaisedMessage([&] { base->PaintStatusBar(nullptr, TRect{}, 0); }), "Abstract Error");
}

// Without a close button the handle is 9, 0 or 6 for styles 0, 1 and 2. With a close button it is
// 14 for every style. With AllowDrag off it is 0.
TEST(ThemeGeometry, DragHandleSizesByStyleAndCloseButton) {
    TTBKToolbarInfo info{};
    info.AllowDrag = true;
    const int expectedWithout[3] = {9, 0, 6};
    for (int style = 0; style < 3; ++style) {
        info.DragHandleStyle = style;
        info.CloseButtonState = 0;
        EXPECT_EQ(GetTBKDragHandleSize(info), expectedWithout[style]);
        info.CloseButtonState = 1;
        EXPECT_EQ(GetTBKDragHandleSize(info), 14);
    }
    info.AllowDrag = false;
    EXPECT_EQ(GetTBKDragHandleSize(info), 0);
}

class ThemeManager : public ::testing::Test {
protected:
    // Both system parameters go back to 0 so later tests start with visual styles and the default
    // menu style.
    void TearDown() override {
        SetTBKSysParam(2, 0);
        SetTBKSysParam(1, 0);
        RemoveTBKSysChangeNotification(&Listener);
    }
    TListener Listener;
};

// Parameter 2 starts at 0 with visual styles on. Setting it to 1 reads back as 2, turns the styles
// off, unbinds OpenThemeData and makes clToolbar follow clBtnFace.
TEST_F(ThemeManager, VisualStylesAreActiveUnderWineAndSwitchOff) {
    EXPECT_EQ(GetTBKSysParam(2), 0);
    EXPECT_TRUE(USE_THEMES);
    EXPECT_NE(TOOLBAR_THEME, nullptr);
    EXPECT_EQ(EXPLORERBAR_THEME, nullptr);  // the one class Wine's style lacks
    EXPECT_EQ(static_cast<COLORREF>(clToolbar), 0xF4F4F4u);
    AddTBKSysChangeNotification(&Listener);
    SetTBKSysParam(2, 1);
    EXPECT_EQ(GetTBKSysParam(2), 2);
    EXPECT_FALSE(USE_THEMES);
    EXPECT_EQ(TOOLBAR_THEME, nullptr);
    EXPECT_EQ(Tbkuxthemes::OpenThemeData, nullptr);
    EXPECT_EQ(clToolbar, clBtnFace);
    ASSERT_EQ(Listener.Log.size(), 3u);
    // One change of the parameter sends three notices with WParam 1, 2 and 3, in that order.
    for (std::uintptr_t kind = 1; kind <= 3; ++kind) EXPECT_EQ(Listener.Log[kind - 1].WParam, kind);
    SetTBKSysParam(2, 1);  // no change: no notice
    EXPECT_EQ(Listener.Log.size(), 3u);
    EXPECT_EQ(GetTBKSysParam(7), -1);
}

// Under both system settings, USE_FLATMENUS decides whether the popup colours come from the menu,
// toolbar or window colours, as the cases below show.
TEST_F(ThemeManager, FlatMenuStyleDecidesThePopupColours) {
    BOOL systemFlat = FALSE;
    SystemParametersInfoW(SPI_GETFLATMENU, 0, &systemFlat, 0);
    ASSERT_TRUE(systemFlat);  // Wine's default
    // With the system's flat menus on, styles 0 and 2 are flat in the menu colours; every other style,
    // also one out of the usual range, keeps the toolbar colours.
    struct Case {
        int style;
        bool flat;
    } cases[] = {{1, false}, {2, true}, {0, true}, {3, false}, {-1, false}, {7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        SetTBKSysParam(1, c.style);
        EXPECT_EQ(USE_FLATMENUS, c.flat);
        EXPECT_EQ(clPopup, c.flat ? clMenu : clToolbar);
        EXPECT_EQ(clPopupText, c.flat ? clMenuText : clToolbarText);
    }
    SetTBKSysParam(1, 2);
    // With the system's flat menus off, only style 2 is flat and uses the window colours.
    SystemParametersInfoW(SPI_SETFLATMENU, 0, reinterpret_cast<PVOID>(static_cast<intptr_t>(FALSE)), 0);
    SendMessageW(TBKThemeManagerHandle(), WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_TRUE(USE_FLATMENUS);
    EXPECT_EQ(clPopup, clWindow);
    EXPECT_EQ(clPopupText, clWindowText);
    SetTBKSysParam(1, 0);
    EXPECT_FALSE(USE_FLATMENUS);
    EXPECT_EQ(clPopup, clMenu);
    // The flat-menu setting goes back to Wine's default, and the manager is told again.
    SystemParametersInfoW(SPI_SETFLATMENU, 0, reinterpret_cast<PVOID>(static_cast<intptr_t>(TRUE)), 0);
    SendMessageW(TBKThemeManagerHandle(), WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_TRUE(USE_FLATMENUS);
}

// Two activation notices plus the three of a theme change give five. Notice 3 is not checked; all
// five arrive as TBK_SYSCOMMAND.
TEST_F(ThemeManager, SystemMessagesReachTheListenersAndTheDefaultProcedure) {
    HWND manager = TBKThemeManagerHandle();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(GetParent(manager), nullptr);  // top level: it gets the system's broadcasts
    // With nobody listening the message still ends in the default procedure.
    EXPECT_EQ(SendMessageW(manager, WM_ACTIVATEAPP, TRUE, 0), 0);
    AddTBKSysChangeNotification(&Listener);
    SendMessageW(manager, WM_ACTIVATEAPP, TRUE, 0);
    SendMessageW(manager, WM_ACTIVATEAPP, FALSE, 0);
    SendMessageW(manager, WM_THEMECHANGED, 0, 0);
    ASSERT_EQ(Listener.Log.size(), 5u);
    EXPECT_EQ(Listener.Log[0].WParam, SYSCHANGE_APPACTIVATE);
    EXPECT_EQ(Listener.Log[1].WParam, SYSCHANGE_APPDEACTIVATE);
    EXPECT_EQ(Listener.Log[2].WParam, SYSCHANGE_BEGIN);
    EXPECT_EQ(Listener.Log[4].WParam, SYSCHANGE_END);
    for (const auto& seen : Listener.Log) EXPECT_EQ(seen.Msg, TBK_SYSCOMMAND);
}

// A real change of a system colour: the system broadcasts WM_SYSCOLORCHANGE to every top-level window, the
// manager's hidden one among them, which tells its listeners in three steps.
TEST_F(ThemeManager, ARealSystemColourChangeReachesTheListenersWithTheNewColour) {
    // In classic mode the toolbar colour follows the button face, so the colour seen during the
    // notices shows whether the new system colour was already in use.
    SetTBKSysParam(2, 1);
    AddTBKSysChangeNotification(&Listener);
    const COLORREF oldFace = GetSysColor(COLOR_BTNFACE);
    const COLORREF newFace = RGB(10, 20, 30);
    const int index = COLOR_BTNFACE;
    ASSERT_TRUE(SetSysColors(1, &index, &newFace));
    Application->ProcessMessages();
    // The log is copied before the old colour is restored, because restoring sends another
    // broadcast that adds notices of its own. Only the first three entries are checked.
    const std::vector<TListener::Seen> seen = Listener.Log;
    SetSysColors(1, &index, &oldFace);
    Application->ProcessMessages();
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0].WParam, SYSCHANGE_BEGIN);
    EXPECT_EQ(seen[1].WParam, SYSCHANGE_APPLY);
    EXPECT_EQ(seen[2].WParam, SYSCHANGE_END);
    for (const auto& notice : seen) EXPECT_EQ(notice.Msg, TBK_SYSCOMMAND);
    EXPECT_EQ(seen[1].ToolbarColor, clBtnFace);  // classic: the live button face, now the new colour
}

class Nexus : public ::testing::Test {
protected:
    // Nexus listeners register with AddThemeNotification, not with the manager's system-change
    // list.
    void SetUp() override { AddThemeNotification(&Listener); }
    void TearDown() override {
        RemoveThemeNotification(&Listener);
        SetTBKSysParam(2, 0);
    }
    TListener Listener;
};

// The nexus relays the three steps. The middle one is TBM_THEMECHANGE with TSC_VIEWCHANGE and
// LParam 0, and the toolbar colour it carries is already the button face.
TEST_F(Nexus, RelaysSystemChangesWithTheNewToolbarColourInPlace) {
    SetTBKSysParam(2, 1);  // classic: the toolbar colour becomes the button face
    ASSERT_EQ(Listener.Log.size(), 3u);
    EXPECT_EQ(Listener.Log[1].Msg, TBM_THEMECHANGE);
    EXPECT_EQ(Listener.Log[1].WParam, TSC_VIEWCHANGE);
    EXPECT_EQ(Listener.Log[1].LParam, 0);
    EXPECT_EQ(Listener.Log[1].ToolbarColor, clBtnFace);
}

// A theme switch sends the same three kinds, 1 to 3, but with LParam 1, against the 0 that a
// system change carries.
TEST_F(Nexus, SetThemeReacquiresAndBroadcastsWithLParam1) {
    TBKSetTheme("Default");
    ASSERT_EQ(Listener.Log.size(), 3u);
    for (std::uintptr_t kind = 1; kind <= 3; ++kind) {
        EXPECT_EQ(Listener.Log[kind - 1].WParam, kind);
        EXPECT_EQ(Listener.Log[kind - 1].LParam, 1);
    }
    EXPECT_EQ(TBKCurrentTheme(), "Default");
    // After the switch the re-made theme still takes a system change before the controls hear of it.
    Listener.Log.clear();
    SetTBKSysParam(2, 1);
    ASSERT_EQ(Listener.Log.size(), 3u);
    EXPECT_EQ(Listener.Log[1].ToolbarColor, clBtnFace);
    Listener.Log.clear();
    // An empty name and an unregistered one both produce no notices at all.
    TBKSetTheme("");
    TBKSetTheme("Unregistered");
    EXPECT_TRUE(Listener.Log.empty());
}

// The fixture has already added the listener, so adding it again leaves the count as it was, and
// one removal takes it away.
TEST_F(Nexus, NotificationListHasNoDuplicates) {
    const int before = ThemeNexus()->NotificationCount();
    AddThemeNotification(&Listener);
    EXPECT_EQ(ThemeNexus()->NotificationCount(), before);
    RemoveThemeNotification(&Listener);
    EXPECT_EQ(ThemeNexus()->NotificationCount(), before - 1);
}

// Colours without a name are written as "$" and eight hex digits; named colours are written as
// their identifiers.
TEST(ColourNames, TheHotLightVariableAndHexText) {
    TColor color{};
    EXPECT_TRUE(TBKIdentToColor("CLHOTLIGHT", color));
    EXPECT_EQ(color, Tbkthemes::clHotLight);
    EXPECT_EQ(TBKColorToString(static_cast<TColor>(0x00123456)), "$00123456");
    EXPECT_EQ(TBKColorToString(clBtnFace), "clBtnFace");
    EXPECT_EQ(TBKStringToColor("$00ABCDEF"), static_cast<TColor>(0x00ABCDEF));
}

// With size 150, a 9-point font becomes 14 (9 × 150 / 100 = 13.5). The second SetBold repeats the
// value, so only two change events are counted.
TEST(FontSettings, ApplyScalesAndOverrides) {
    TOwned<TFont> font(New<TFont>());
    font->SetSize(9);
    TFontSettings settings;
    int changes = 0;
    // A local object whose method is bound into the TNotifyEvent, counting through the pointer
    // into the test's variable.
    struct Counter : TObject {
        int* Count;
        void Changed(TObject*) { ++*Count; }
    } counter;
    counter.Count = &changes;
    settings.OnChange = TNotifyEvent(&counter, &Counter::Changed);
    settings.SetSize(150);
    settings.SetBold(tsTrue);
    settings.SetBold(tsTrue);  // no change, no event
    EXPECT_EQ(changes, 2);
    settings.Apply(font.get());
    EXPECT_EQ(font->Size(), 14);
    EXPECT_TRUE(font->Style().Contains(fsBold));
    TFontSettings copy;
    copy.Assign(&settings);
    EXPECT_EQ(copy.Size(), 150);
}

// A null control answers clBtnFace. A form with no theme colour of its own answers the colour it
// was given.
TEST(EffectiveColour, NilIsButtonFaceAndControlsFallBackToTheirColour) {
    EXPECT_EQ(GetEffectiveColor(nullptr), clBtnFace);
    TOwned<TForm> form(New<TForm>(Application, TCreateNew{}));
    form->SetColor(clAqua);
    EXPECT_EQ(GetEffectiveColor(form.get()), clAqua);
}

}  // namespace

namespace {

// Setting parameter 2 to 1 makes the manager free the library. Two InitXPThemes calls then return
// the same handle, and FreeXPThemes nulls every one of the kFunctionCount pointers.
TEST(VisualStylesBinding, LoadsOnceAndClearsEveryPointerWhenFreed) {
    SetTBKSysParam(2, 1);  // the manager lets go of the library
    ASSERT_EQ(Tbkuxthemes::ThemeLibrary(), nullptr);
    ASSERT_TRUE(Tbkuxthemes::InitXPThemes());
    HMODULE first = Tbkuxthemes::ThemeLibrary();
    ASSERT_TRUE(Tbkuxthemes::InitXPThemes());
    EXPECT_EQ(Tbkuxthemes::ThemeLibrary(), first);
    for (int i = 0; i < Tbkuxthemes::kFunctionCount; ++i) EXPECT_NE(*Tbkuxthemes::FunctionPointers(i), nullptr) << i;
    EXPECT_TRUE(Tbkuxthemes::CanUseXPThemes());
    Tbkuxthemes::FreeXPThemes();
    EXPECT_EQ(Tbkuxthemes::ThemeLibrary(), nullptr);
    for (int i = 0; i < Tbkuxthemes::kFunctionCount; ++i) EXPECT_EQ(*Tbkuxthemes::FunctionPointers(i), nullptr) << i;
    EXPECT_FALSE(Tbkuxthemes::CanUseXPThemes());
    // Setting the parameter back to 0 switches visual styles on again for the tests that follow.
    SetTBKSysParam(2, 0);
    EXPECT_TRUE(USE_THEMES);
}

}  // namespace
