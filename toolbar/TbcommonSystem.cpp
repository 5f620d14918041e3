// Monitors, run-time bound entry points and reads of user settings.
//
// The program runs on Windows 7 and later only (WINVER 0x0601), so the answers these settings had on
// Windows 95, 98 and NT 4 (a fixed menu delay, keyboard cues always on, sounds always played) are not
// kept: those branches could never run.
#include "toolbar/Tbcommon.h"

#include "rtl/SysUtils.h"
#include "rtl/Text.h"

namespace {

// A function looked up by name; nullptr when the module or the function is missing.
template <class Fn>
Fn BindProc(HMODULE module, const char* name) {
    // A null module yields null without calling GetProcAddress, so a failed LoadLibraryW simply
    // leaves the bound pointer null.
    FARPROC proc = module ? GetProcAddress(module, name) : nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(proc));
}

// An open registry key, closed when the scope ends.
class TRegKey {
public:
    TRegKey(HKEY root, const std::wstring& path) {
        // Only query access is asked; on any failure the key stays null and the object tests
        // false, so callers check it before Get.
        if (RegOpenKeyExW(root, path.c_str(), 0, KEY_QUERY_VALUE, &FKey) != ERROR_SUCCESS) FKey = nullptr;
    }
    ~TRegKey() { if (FKey) RegCloseKey(FKey); }
    TRegKey(const TRegKey&) = delete;
    TRegKey& operator=(const TRegKey&) = delete;
    explicit operator bool() const { return FKey != nullptr; }
    HKEY Get() const { return FKey; }

private:
    HKEY FKey = nullptr;
};

// The monitor functions, looked up on every call.
struct TMonitorApi {
    using FromRect = HMONITOR(WINAPI*)(LPCRECT, DWORD);
    using FromPoint = HMONITOR(WINAPI*)(POINT, DWORD);
    using FromWindow = HMONITOR(WINAPI*)(HWND, DWORD);
    using GetInfo = BOOL(WINAPI*)(HMONITOR, LPMONITORINFO);

    // user32 is only looked up with GetModuleHandleW, never loaded; a missing export leaves its
    // member null, which Complete reports.
    TMonitorApi() {
        HMODULE user32 = GetModuleHandleW(L"user32.dll");
        MonitorFromRect = BindProc<FromRect>(user32, "MonitorFromRect");
        MonitorFromPoint = BindProc<FromPoint>(user32, "MonitorFromPoint");
        MonitorFromWindow = BindProc<FromWindow>(user32, "MonitorFromWindow");
        GetMonitorInfo = BindProc<GetInfo>(user32, "GetMonitorInfoA");  // no text involved
    }
    bool Complete() const { return MonitorFromRect && MonitorFromPoint && MonitorFromWindow && GetMonitorInfo; }

    FromRect MonitorFromRect;
    FromPoint MonitorFromPoint;
    FromWindow MonitorFromWindow;
    GetInfo GetMonitorInfo;
};

template <class Pick>
TRect RectOfMonitor(Pick pick, bool workArea) {
    // With one monitor, a missing function or a failing GetMonitorInfo, the primary monitor's
    // rectangle from GetRectOfPrimaryMonitor is answered instead.
    if (UsingMultipleMonitors()) {
        const TMonitorApi api;
        if (api.Complete()) {
            MONITORINFO info{};
            info.cbSize = sizeof(info);
            if (api.GetMonitorInfo(pick(api), &info)) return FromRECT(workArea ? info.rcWork : info.rcMonitor);
        }
    }
    return GetRectOfPrimaryMonitor(workArea);
}

using TTrackMouseEventProc = BOOL(WINAPI*)(LPTRACKMOUSEEVENT);
// Process-wide binding state written by InitTrackMouseEvent; because gTrackMouseEventBound is set
// first, the lookup is tried once even when it finds nothing.
TTrackMouseEventProc gTrackMouseEvent = nullptr;
HMODULE gComctl32 = nullptr;  // loaded only when user32 lacks TrackMouseEvent
bool gTrackMouseEventBound = false;

constexpr int kDefaultMenuShowDelay = 400;

}  // namespace

bool ApplicationIsActive() { return GetActiveWindow() != nullptr; }

bool UsingMultipleMonitors() {
    const int count = GetSystemMetrics(SM_CMONITORS);
    // A count of 0, as when the metric fails, counts as a single monitor.
    return count != 0 && count != 1;
}

TRect GetRectOfPrimaryMonitor(bool workArea) {
    RECT r;
    // When the work area cannot be read, or the whole screen is asked, the primary screen's size
    // from system metrics is used, with origin 0,0.
    if (workArea && SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) return FromRECT(r);
    return TRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

TRect GetRectOfMonitorContainingRect(const TRect& rect, bool workArea) {
    const RECT r = ToRECT(rect);
    return RectOfMonitor([&r](const TMonitorApi& api) { return api.MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST); },
                         workArea);
}

TRect GetRectOfMonitorContainingPoint(TPoint point, bool workArea) {
    const POINT p{point.X, point.Y};
    return RectOfMonitor([p](const TMonitorApi& api) { return api.MonitorFromPoint(p, MONITOR_DEFAULTTONEAREST); },
                         workArea);
}

TRect GetRectOfMonitorContainingWindow(HWND wnd, bool workArea) {
    return RectOfMonitor(
        [wnd](const TMonitorApi& api) { return api.MonitorFromWindow(wnd, MONITOR_DEFAULTTONEAREST); }, workArea);
}

void InitTrackMouseEvent() {
    if (gTrackMouseEventBound) return;
    gTrackMouseEventBound = true;
    gTrackMouseEvent = BindProc<TTrackMouseEventProc>(GetModuleHandleW(L"user32.dll"), "TrackMouseEvent");
    if (gTrackMouseEvent) return;
    // The error mode is changed only around the load so that a missing comctl32 shows no error
    // box, then restored.
    const UINT oldMode = SetErrorMode(SEM_NOOPENFILEERRORBOX);
    gComctl32 = LoadLibraryW(L"comctl32.dll");
    SetErrorMode(oldMode);
    gTrackMouseEvent = BindProc<TTrackMouseEventProc>(gComctl32, "_TrackMouseEvent");
}

bool CursorHitTestIs(HWND wnd, LRESULT hitCode) {
    POINT p{};
    // The pointer must be over wnd itself, not a child or another window on top, before the hit
    // test is asked.
    if (!wnd || !GetCursorPos(&p) || WindowFromPoint(p) != wnd) return false;
    return SendMessageW(wnd, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)) == hitCode;
}

bool CallTrackMouseEvent(HWND wnd, DWORD flags) {
    InitTrackMouseEvent();  // binds once; callers need not have done it
    if (!gTrackMouseEvent) return false;
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = flags;
    track.hwndTrack = wnd;
    track.dwHoverTime = 0;
    return gTrackMouseEvent(&track) != 0;
}

int GetMenuShowDelay() {
    DWORD delay = 0;
    // The system setting wins; only a failed query falls back to the cached registry read, and
    // negative values are clamped to 0.
    int result = SystemParametersInfoW(SPI_GETMENUSHOWDELAY, 0, &delay, 0) ? static_cast<int>(delay)
                                                                          : Tbcommon::ReadMenuShowDelay();
    return result < 0 ? 0 : result;
}

int Tbcommon::ReadMenuShowDelay() {
    // A function-local static, so the registry is read once, on the first call.
    static const int delay = ReadMenuShowDelayFrom(HKEY_CURRENT_USER, L"Control Panel\\Desktop");
    return delay;
}

int Tbcommon::ReadMenuShowDelayFrom(HKEY root, const std::wstring& subKey) {
    const TRegKey key(root, subKey);
    if (!key) return kDefaultMenuShowDelay;
    // Room for 15 characters and a terminator; a longer value makes RegQueryValueExW fail with
    // ERROR_MORE_DATA, which the next check turns into 0.
    wchar_t buffer[16] = {};  // 32 bytes
    DWORD size = sizeof(buffer);
    DWORD type = 0;
    const LONG status =
        RegQueryValueExW(key.Get(), L"MenuShowDelay", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    if (status == ERROR_FILE_NOT_FOUND) return kDefaultMenuShowDelay;
    if (status != ERROR_SUCCESS || type != REG_SZ) return 0;
    // size is in bytes, so e.g. "400" stored with its terminator gives 8 bytes, 4 characters; the
    // trailing nulls are dropped and "400" parses to 400.
    std::wstring text(buffer, size / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    int value = 0;
    return TryStrToInt(WideToUtf8(text), value) ? value : 0;
}

bool AreFlatMenusEnabled() {
    BOOL flat = FALSE;
    // Flat menus need both the version check and a successful query that answers true.
    return IsWindowsXP() && SystemParametersInfoW(SPI_GETFLATMENU, 0, &flat, 0) && flat;
}

bool AreKeyboardCuesEnabled() {
    BOOL cues = FALSE;
    // A failed query counts as cues on.
    if (!SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &cues, 0)) return true;
    return cues != FALSE;
}

bool IsWindowsXP() {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    if (!GetVersionExW(&version)) return false;
    return version.dwPlatformId == VER_PLATFORM_WIN32_NT &&
           (version.dwMajorVersion > 5 || (version.dwMajorVersion == 5 && version.dwMinorVersion >= 1));
}

UINT GetInputLocaleCodePage() {
    // The low word of the input locale handle is its language identifier.
    const LANGID language = LOWORD(reinterpret_cast<UINT_PTR>(GetKeyboardLayout(0)));
    wchar_t buffer[16] = {};
    if (!GetLocaleInfoW(MAKELCID(language, SORT_DEFAULT), LOCALE_IDEFAULTANSICODEPAGE, buffer, 16)) return 0;
    int codePage = 0;
    // IsValidCodePage rejects code pages not installed here, so those answer 0 like unparsable or
    // negative text.
    if (!TryStrToInt(WideToUtf8(buffer), codePage) || codePage < 0 || !IsValidCodePage(static_cast<UINT>(codePage)))
        return 0;
    return static_cast<UINT>(codePage);
}

bool NeedToPlaySound(const std::string& alias) {
    const TRegKey key(HKEY_CURRENT_USER, L"AppEvents\\Schemes\\Apps\\.Default\\" + Utf8ToWide(alias) + L"\\.Current");
    if (!key) return false;
    // Only whether a sound file is named matters: 8 bytes show it, a longer name answers "more data".
    wchar_t data[4] = {};
    DWORD size = sizeof(data);
    const LONG status = RegQueryValueExW(key.Get(), nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
    // A value present but empty reads as no sound; a missing default value fails the query and
    // also answers false.
    return (status == ERROR_SUCCESS && data[0] != 0) || status == ERROR_MORE_DATA;
}
