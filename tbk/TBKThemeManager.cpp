// The theme manager: watches system changes on a hidden top-level window, refreshes the system variables
// and tells its listeners.
#include <vector>

#include "forms/Forms.h"
#include "forms/UtilWindow.h"
#include "rtl/SysUtils.h"
#include "tbk/TBKAssert.h"
#include "tbk/TBKThemes.h"
#include "tbk/TBKUtils.h"
#include "tbk/TBKUxThemes.h"

namespace Tbkthemes {
TColor clHotLight = ::clHighlight;
}
// These system variables keep their defaults until TBKThemesInit runs the first Update; every
// later Update rewrites them.
TColor clPopup = clMenu, clPopupText = clMenuText, clToolbar = clBtnFace, clToolbarText = clBtnText;
bool TBKLoColor = false, TBKHiContrast = false, TBKNoBlending = false, USE_THEMES = false, USE_FLATMENUS = false;
HTHEME BUTTON_THEME = nullptr, SCROLLBAR_THEME = nullptr, REBAR_THEME = nullptr, TOOLBAR_THEME = nullptr,
       WINDOW_THEME = nullptr, COMBO_THEME = nullptr, EXPLORERBAR_THEME = nullptr, STATUSBAR_THEME = nullptr,
       SPIN_THEME = nullptr;

bool IsWindowsXPOrLater() {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // If the version query fails, the system counts as older, so Update skips visual styles and
    // UpdatePopupColors skips the flat-menu query.
    if (!GetVersionExW(&version)) return false;
#pragma GCC diagnostic pop
    return version.dwPlatformId == VER_PLATFORM_WIN32_NT &&
           (version.dwMajorVersion > 5 || (version.dwMajorVersion == 5 && version.dwMinorVersion >= 1));
}

namespace {

// The visual-style handles in the order they are opened and closed, with their class names.
struct ThemeHandle {
    HTHEME* Handle;
    const wchar_t* ClassName;
};
// Each entry points at one of the global handles, so OpenHandles and CloseHandles write the
// globals directly.
const ThemeHandle kThemeHandles[] = {
    {&BUTTON_THEME, L"BUTTON"},   {&SCROLLBAR_THEME, L"SCROLLBAR"},     {&REBAR_THEME, L"REBAR"},
    {&TOOLBAR_THEME, L"TOOLBAR"}, {&WINDOW_THEME, L"WINDOW"},           {&COMBO_THEME, L"COMBOBOX"},
    {&EXPLORERBAR_THEME, L"EXPLORERBAR"}, {&STATUSBAR_THEME, L"STATUS"}, {&SPIN_THEME, L"SPIN"},
};

// One instance lives in gManager between TBKThemesInit and TBKThemesDone. Every change runs Update
// first and NotifyChange second, so listeners read variables that are already refreshed.
class TTBKThemeManager {
public:
    TTBKThemeManager();
    ~TTBKThemeManager();
    TTBKThemeManager(const TTBKThemeManager&) = delete;
    TTBKThemeManager& operator=(const TTBKThemeManager&) = delete;

    void Update();
    void NotifyChange();
    void Broadcast(std::uintptr_t kind);
    void AddListener(TObject* listener) { FListeners.push_back(listener); }
    void RemoveListener(TObject* listener);

    // ThemesSwitch is set through parameter 2 and FlatMenuStyle through parameter 1 of
    // SetTBKSysParam. Update reads the first and UpdatePopupColors reads the second.
    bool ThemesSwitch = true;
    int FlatMenuStyle = 0;
    HWND Handle() const { return FHandle; }

private:
    void WindowProc(TMessage& message);
    void UpdateScreenFacts();
    void CloseHandles();
    void OpenHandles();
    void UpdateToolbarColors();
    void UpdatePopupColors();

    // The listeners are not owned. AddListener does not check for duplicates, and RemoveListener
    // drops only the first match, so a listener added twice gets each broadcast twice until it is
    // removed twice.
    std::vector<TObject*> FListeners;
    HWND FHandle = nullptr;
};

TTBKThemeManager* gManager = nullptr;

TTBKThemeManager::TTBKThemeManager() {
    // A hidden top-level window: message-only windows do not receive the system's broadcasts.
    FHandle = AllocateHWnd(TWndMethod(this, &TTBKThemeManager::WindowProc));
}

TTBKThemeManager::~TTBKThemeManager() {
    CloseHandles();
    Tbkuxthemes::FreeXPThemes();
    DeallocateHWnd(FHandle);
}

void TTBKThemeManager::WindowProc(TMessage& message) {
    switch (message.Msg) {
        case WM_SYSCOLORCHANGE:
        case WM_DISPLAYCHANGE:
        case WM_THEMECHANGED:
            Update();
            NotifyChange();
            break;
        case WM_ACTIVATEAPP:
            // A nonzero WParam means the application is being activated.
            Broadcast(message.WParam ? SYSCHANGE_APPACTIVATE : SYSCHANGE_APPDEACTIVATE);
            break;
        default:
            break;
    }
    // Every message, handled or not, still goes to the default window procedure.
    message.Result = DefWindowProcW(FHandle, message.Msg, message.WParam, message.LParam);
}

void TTBKThemeManager::RemoveListener(TObject* listener) {
    for (auto it = FListeners.begin(); it != FListeners.end(); ++it)
        if (*it == listener) {
            FListeners.erase(it);
            return;
        }
}

void TTBKThemeManager::Broadcast(std::uintptr_t kind) {
    TMessage message{TBK_SYSCOMMAND, kind, 0, 0};
    // By index, re-reading the count: a listener that leaves during the call must not make the loop read
    // freed memory.
    for (size_t i = 0; i < FListeners.size(); ++i) FListeners[i]->Dispatch(message);
}

void TTBKThemeManager::NotifyChange() {
    // With no listeners, none of the three phases is sent. Otherwise listeners get BEGIN, APPLY
    // and END in that order, each phase going to all of them before the next.
    if (FListeners.empty()) return;
    Broadcast(SYSCHANGE_BEGIN);
    Broadcast(SYSCHANGE_APPLY);
    Broadcast(SYSCHANGE_END);
}

void TTBKThemeManager::UpdateScreenFacts() {
    HDC dc = GetDC(nullptr);
    // The screen counts as low-colour below 12 bits: 8 bits on 1 plane (8) is low, 16 bits on 1
    // plane (16) is not.
    TBKLoColor = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES) < 12;
    ReleaseDC(nullptr, dc);
    // High contrast is taken to mean that the button face is pure white.
    TBKHiContrast = GetSysColor(COLOR_BTNFACE) == 0xFFFFFF;
    TBKNoBlending = TBKLoColor || TBKHiContrast;
}

void TTBKThemeManager::CloseHandles() {
    // Every handle that is open is closed, whether or not visual styles ended up in use.
    for (const ThemeHandle& h : kThemeHandles) {
        // The handle is cleared even when the close function is not loaded, so a later OpenHandles
        // starts from null.
        if (*h.Handle && Tbkuxthemes::CloseThemeData) Tbkuxthemes::CloseThemeData(*h.Handle);
        *h.Handle = nullptr;
    }
}

void TTBKThemeManager::OpenHandles() {
    for (const ThemeHandle& h : kThemeHandles)
        *h.Handle = Tbkuxthemes::OpenThemeData ? Tbkuxthemes::OpenThemeData(FHandle, h.ClassName) : nullptr;
}

void TTBKThemeManager::UpdateToolbarColors() {
    clToolbar = clBtnFace;
    clToolbarText = clBtnText;
    // The system colours are set first, so when themes are off, the function is missing or the
    // toolbar handle is null, the toolbar keeps the button colours.
    if (!USE_THEMES || !Tbkuxthemes::GetThemeColor || !TOOLBAR_THEME) return;
    COLORREF color = 0;
    // Each lookup stands alone: if one fails, only that colour keeps its system value.
    if (SUCCEEDED(Tbkuxthemes::GetThemeColor(TOOLBAR_THEME, 0, 0, 3802, &color))) clToolbar = static_cast<TColor>(color);
    if (SUCCEEDED(Tbkuxthemes::GetThemeColor(TOOLBAR_THEME, 0, 0, 3803, &color)))
        clToolbarText = static_cast<TColor>(color);
}

void TTBKThemeManager::UpdatePopupColors() {
    BOOL systemFlat = FALSE;
    // The flat-menu setting is only asked for on XP or later; otherwise systemFlat stays FALSE and
    // the non-flat branch runs.
    if (IsWindowsXPOrLater()) SystemParametersInfoW(SPI_GETFLATMENU, 0, &systemFlat, 0);
    if (systemFlat) {
        // Following the system (0) or always flat (2) gives flat menus here; never flat (1), and any value
        // outside those three, keeps the toolbar's look.
        USE_FLATMENUS = FlatMenuStyle == 0 || FlatMenuStyle == 2;
        clPopup = USE_FLATMENUS ? clMenu : clToolbar;
        clPopupText = USE_FLATMENUS ? clMenuText : clToolbarText;
    } else {
        // Without system flat menus, only style 2 gives flat menus, and these use the window
        // colours rather than the menu colours.
        USE_FLATMENUS = FlatMenuStyle == 2;
        clPopup = USE_FLATMENUS ? clWindow : clMenu;
        clPopupText = USE_FLATMENUS ? clWindowText : clMenuText;
    }
}

void TTBKThemeManager::Update() {
    // Stock objects and screen facts are refreshed before the theme library is touched.
    RecreateStock();
    UpdateScreenFacts();
    // Old handles are closed and the library freed before the decision is made again, and
    // USE_THEMES is cleared so any failure leaves themes off.
    CloseHandles();
    Tbkuxthemes::FreeXPThemes();
    USE_THEMES = false;
    if (IsWindowsXPOrLater() && ThemesSwitch) {
        try {
            Tbkuxthemes::InitXPThemes();
            USE_THEMES = Tbkuxthemes::CanUseXPThemes();
            OpenHandles();
        } catch (...) {
            CloseHandles();
            Tbkuxthemes::FreeXPThemes();
        }
    }
    // Toolbar colours must come first: with flat system menus, the popup colours may copy
    // clToolbar and clToolbarText.
    UpdateToolbarColors();
    UpdatePopupColors();
}

TTBKThemeManager& Manager() {
    // Calling this before TBKThemesInit or after TBKThemesDone trips the assertion.
    TbkAssert(gManager != nullptr, "TBKThemes", 487);
    return *gManager;
}

}  // namespace

// Parameter 1 is FlatMenuStyle. For parameter 2, a value of 0 turns themes on and any other value
// turns them off. An unchanged value or an unknown parameter returns without Update or
// notification.
void SetTBKSysParam(int param, int value) {
    TTBKThemeManager& manager = Manager();
    switch (param) {
        case 1:
            if (manager.FlatMenuStyle == value) return;
            manager.FlatMenuStyle = value;
            break;
        case 2:
            if (manager.ThemesSwitch == (value == 0)) return;
            manager.ThemesSwitch = value == 0;
            break;
        default:
            return;
    }
    manager.Update();
    manager.NotifyChange();
}

int GetTBKSysParam(int param) {
    TTBKThemeManager& manager = Manager();
    switch (param) {
        case 1: return manager.FlatMenuStyle;
        // Any nonzero value set for parameter 2 reads back as 2: setting 5 turns themes off and
        // GetTBKSysParam(2) returns 2.
        case 2: return manager.ThemesSwitch ? 0 : 2;
        default: return -1;
    }
}

void AddTBKSysChangeNotification(TObject* listener) { Manager().AddListener(listener); }

void RemoveTBKSysChangeNotification(TObject* listener) {
    // Unlike AddTBKSysChangeNotification, this does nothing when the manager is gone, so listeners
    // may remove themselves after TBKThemesDone.
    if (gManager) gManager->RemoveListener(listener);
}

HWND TBKThemeManagerHandle() { return gManager ? gManager->Handle() : nullptr; }

void TBKThemesInit() {
    // When no brush exists for COLOR_HOTLIGHT, the highlight colour is used instead.
    Tbkthemes::clHotLight = GetSysColorBrush(COLOR_HOTLIGHT) ? ::clHotLight : clHighlight;
    gManager = new TTBKThemeManager();
    // The first Update runs at once so the variables are valid; no notification is sent because
    // nothing has subscribed yet.
    gManager->Update();
}

void TBKThemesDone() {
    // The destructor closes the handles, frees the library and destroys the hidden window; the
    // registry is emptied afterwards.
    delete gManager;
    gManager = nullptr;
    ClearTBKThemeRegistry();
}
