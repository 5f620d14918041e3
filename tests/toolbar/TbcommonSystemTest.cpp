/*
 * Checks the system queries of Tbcommon against the registry and system settings. It covers the
 * menu show delay, read from a registry string with fallbacks, from SystemParametersInfo and from
 * a once-per-process read. It also covers whether a sound alias has a scheme entry, monitor
 * rectangles with one screen, and mouse-leave tracking. Last come flat menus and keyboard cues,
 * the Windows version and input code page, and whether the application is active. Registry tests
 * write through scope objects that put back or remove what they touched, and system parameters are
 * set through TSpiScope.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/SpiScope.h"
#include "tests/toolbar/ToolbarTestSupport.h"
#include "toolbar/Tbcommon.h"

using mq::testing::TestWindow;

namespace {

// A registry key under HKCU of the test's own, removed with everything under it at the end.
class ScratchKey {
public:
    explicit ScratchKey(std::wstring path) : FPath(std::move(path)) {
        // Any leftover tree is deleted first so each test starts from an empty key, which is then
        // created with full access.
        RegDeleteTreeW(HKEY_CURRENT_USER, FPath.c_str());
        RegCreateKeyExW(HKEY_CURRENT_USER, FPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &FKey, nullptr);
    }
    ~ScratchKey() {
        RegCloseKey(FKey);
        // The common root is removed, so every key made under it goes too. The sound test's key
        // lies outside that root and is deleted by the test itself.
        RegDeleteTreeW(HKEY_CURRENT_USER, FRoot.c_str());
    }
    ScratchKey(const ScratchKey&) = delete;
    ScratchKey& operator=(const ScratchKey&) = delete;

    const std::wstring& Path() const { return FPath; }
    void SetString(const wchar_t* name, const std::wstring& value) {
        // The byte count includes the terminating null that REG_SZ data carries.
        RegSetValueExW(FKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
    void SetDword(const wchar_t* name, DWORD value) {
        RegSetValueExW(FKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    }
    void DeleteValue(const wchar_t* name) { RegDeleteValueW(FKey, name); }

private:
    std::wstring FRoot = L"Software\\MQ860EN Toolbar Tests";
    std::wstring FPath;
    HKEY FKey = nullptr;
};

TEST(MenuShowDelay, RegistryValueFallsBackAsDocumented) {
    ScratchKey key(L"Software\\MQ860EN Toolbar Tests\\Desktop");
    struct Case {
        const wchar_t* text;
        int expected;
    };
    // Digits give their number, while text that is not a number gives 0. Twenty characters plus
    // the null take 42 bytes in UTF-16, which is more than the 32-byte buffer, so that value also
    // gives 0.
    for (const Case& c : {Case{L"250", 250}, Case{L"0", 0}, Case{L"abc", 0}, Case{L"", 0}, Case{L"-5", -5},
                          Case{L"12345678901234567890", 0} /* longer than the 32-byte buffer */}) {
        key.SetString(L"MenuShowDelay", c.text);
        EXPECT_EQ(Tbcommon::ReadMenuShowDelayFrom(HKEY_CURRENT_USER, key.Path()), c.expected) << "text " << c.expected;
    }
    key.SetDword(L"MenuShowDelay", 100);
    EXPECT_EQ(Tbcommon::ReadMenuShowDelayFrom(HKEY_CURRENT_USER, key.Path()), 0);  // not a string
    key.DeleteValue(L"MenuShowDelay");
    // With the value gone, or with the key missing, the reader falls back to 400.
    EXPECT_EQ(Tbcommon::ReadMenuShowDelayFrom(HKEY_CURRENT_USER, key.Path()), 400);
    EXPECT_EQ(Tbcommon::ReadMenuShowDelayFrom(HKEY_CURRENT_USER, key.Path() + L"\\Missing"), 400);
}

TEST(MenuShowDelay, IsTheSystemSettingAndNeverNegative) {
    mq::testing::TSpiScope spi;
    for (const UINT delay : {123u, 0u, 400u}) {
        spi.SetValue(SPI_GETMENUSHOWDELAY, SPI_SETMENUSHOWDELAY, delay);
        // Each delay set through SPI comes back unchanged.
        EXPECT_EQ(GetMenuShowDelay(), static_cast<int>(delay));
    }
    spi.SetValue(SPI_GETMENUSHOWDELAY, SPI_SETMENUSHOWDELAY, static_cast<UINT>(-5));
    DWORD stored = 0;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETMENUSHOWDELAY, 0, &stored, 0));
    ASSERT_EQ(static_cast<int>(stored), -5) << "the system keeps what it was given";
    // The system stores -5 as given, as checked directly through SPI, and GetMenuShowDelay turns
    // it into 0.
    EXPECT_EQ(GetMenuShowDelay(), 0);
}

// The value under "Control Panel\Desktop" of the user, put back as it was when the scope ends.
class TDesktopValueScope {
public:
    explicit TDesktopValueScope(const wchar_t* name) : FName(name) {
        RegCreateKeyExW(HKEY_CURRENT_USER, kDesktop, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &FKey, nullptr);
        DWORD size = sizeof FOld;
        // Up to 256 bytes of the current value are saved with its type and size. When the read
        // fails, the value counts as absent and is deleted when the scope ends.
        FHadValue = RegQueryValueExW(FKey, FName, nullptr, &FType, FOld, &size) == ERROR_SUCCESS;
        FOldSize = size;
    }
    ~TDesktopValueScope() {
        if (FHadValue) RegSetValueExW(FKey, FName, 0, FType, FOld, FOldSize);
        else RegDeleteValueW(FKey, FName);
        RegCloseKey(FKey);
    }
    TDesktopValueScope(const TDesktopValueScope&) = delete;
    TDesktopValueScope& operator=(const TDesktopValueScope&) = delete;
    void SetString(const std::wstring& value) {
        RegSetValueExW(FKey, FName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
    static constexpr const wchar_t* kDesktop = L"Control Panel\\Desktop";

private:
    const wchar_t* FName;
    HKEY FKey = nullptr;
    bool FHadValue = false;
    DWORD FType = REG_SZ;
    BYTE FOld[256] = {};
    DWORD FOldSize = 0;
};

// The registry's delay, the fallback when the system does not answer, is read once per process: a later
// change of the value does not reach it.
TEST(MenuShowDelay, TheRegistryDelayIsReadOncePerProcess) {
    // This is read before the value changes, so it is what the process had before the test.
    const int first = Tbcommon::ReadMenuShowDelay();
    TDesktopValueScope value(L"MenuShowDelay");
    value.SetString(std::to_wstring(first + 37));
    ASSERT_EQ(Tbcommon::ReadMenuShowDelayFrom(HKEY_CURRENT_USER, TDesktopValueScope::kDesktop), first + 37);
    // The direct reader sees the new value while ReadMenuShowDelay still answers with the first
    // one.
    EXPECT_EQ(Tbcommon::ReadMenuShowDelay(), first);
}

TEST(NeedToPlaySound, FollowsTheSchemeEntryOfTheAlias) {
    const std::string alias = "MQ860ENTestSound";
    EXPECT_FALSE(NeedToPlaySound(alias));  // no such event
    ScratchKey key(L"AppEvents\\Schemes\\Apps\\.Default\\MQ860ENTestSound\\.Current");
    // A null name sets the key's default value, which is the entry the alias lookup reads.
    key.SetString(nullptr, L"");
    EXPECT_FALSE(NeedToPlaySound(alias));  // event without a sound
    key.SetString(nullptr, L"ab");
    EXPECT_TRUE(NeedToPlaySound(alias));   // fits the 8 bytes read
    key.SetString(nullptr, L"C:\\Windows\\Media\\ding.wav");
    EXPECT_TRUE(NeedToPlaySound(alias));   // longer: "more data" still means a sound
    // The scheme key lies outside the scratch root, so it is removed here by its own path.
    RegDeleteTreeW(HKEY_CURRENT_USER, L"AppEvents\\Schemes\\Apps\\.Default\\MQ860ENTestSound");
}

TEST(Monitors, OneMonitorAnswersThePrimaryRectangles) {
    // The rectangle checks assume a single monitor, and the test stops here when there are more.
    ASSERT_FALSE(UsingMultipleMonitors());
    const TRect screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT work;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(GetRectOfPrimaryMonitor(false), screen);
    EXPECT_EQ(GetRectOfPrimaryMonitor(true), FromRECT(work));
    // A point far off the screen still answers with the primary monitor's rectangle.
    EXPECT_EQ(GetRectOfMonitorContainingPoint(TPoint{5000, 5000}, false), screen);
    EXPECT_EQ(GetRectOfMonitorContainingRect(TRect{10, 10, 20, 20}, true), FromRECT(work));
    TestWindow window(WS_POPUP, RECT{10, 10, 50, 50});
    EXPECT_EQ(GetRectOfMonitorContainingWindow(window.Handle(), false), screen);
}

TEST(CallTrackMouseEvent, AsksForALeaveNotice) {
    bool left = false;
    TestWindow window(WS_POPUP | WS_VISIBLE, RECT{600, 600, 640, 640}, nullptr,
                      [&left](HWND, UINT msg, WPARAM, LPARAM, LRESULT&) {
                          if (msg == WM_MOUSELEAVE) left = true;
                          return false;
                      });
    // Messages are pumped for up to 2000 rounds of about a millisecond until the condition holds,
    // and the lambda reports whether it did.
    auto pumpUntil = [](const std::function<bool()>& done) {
        MSG msg;
        for (int i = 0; i < 2000 && !done(); ++i) {
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
            if (!done()) Sleep(1);
        }
        return done();
    };
    SetCursorPos(620, 620);
    // This waits until the cursor is seen over the window before tracking is requested.
    ASSERT_TRUE(pumpUntil([&window] {
        POINT p;
        GetCursorPos(&p);
        return WindowFromPoint(p) == window.Handle();
    }));
    ASSERT_TRUE(CallTrackMouseEvent(window.Handle(), TME_LEAVE));
    // Moving the cursor away should deliver WM_MOUSELEAVE to the handler.
    SetCursorPos(10, 10);
    EXPECT_TRUE(pumpUntil([&left] { return left; }));
}

// Flat menus and keyboard cues follow the system's settings both ways.
TEST(SystemSettings, FlatMenusAndKeyboardCuesFollowTheSystem) {
    mq::testing::TSpiScope spi;
    // The two settings are switched in opposite directions and back, so a value stuck in either
    // state fails.
    for (const bool on : {true, false, true}) {
        SCOPED_TRACE(on);
        spi.SetFlag(SPI_GETFLATMENU, SPI_SETFLATMENU, on);
        spi.SetFlag(SPI_GETKEYBOARDCUES, SPI_SETKEYBOARDCUES, !on);
        EXPECT_EQ(AreFlatMenusEnabled(), on);
        EXPECT_EQ(AreKeyboardCuesEnabled(), !on);
    }
}

// Wine reports Windows NT 6.1, and the test prefix types with the US English keyboard.
TEST(SystemSettings, TheSystemIsXPOrLaterAndTheKeyboardTypesInItsLanguagesCodePage) {
    EXPECT_TRUE(IsWindowsXP());
    // The low word of the keyboard layout handle is the input language.
    const LANGID language = LOWORD(reinterpret_cast<UINT_PTR>(GetKeyboardLayout(0)));
    ASSERT_EQ(language, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    // 1252 is the ANSI code page used for US English.
    EXPECT_EQ(GetInputLocaleCodePage(), 1252u);
}

TEST(ApplicationIsActive, FollowsTheThreadsActiveWindow) {
    TestWindow window(WS_POPUP | WS_VISIBLE, RECT{0, 0, 40, 40});
    // SetActiveWindow on a window of this thread is expected to make ApplicationIsActive true.
    SetActiveWindow(window.Handle());
    EXPECT_TRUE(ApplicationIsActive());
}

}  // namespace
