// The system services the accessibility objects lean on, bound at run time: the accessibility library
// (absent on some systems, and then every view answers WM_GETOBJECT as if no support existed) and
// NotifyWinEvent.

#include <windows.h>

#include <oleacc.h>

#include <iterator>
#include <string_view>

#include "rtl/Libraries.h"
#include "rtl/Text.h"
#include "toolbar/TBAcc.h"

namespace {

struct TOleAccEntries {
    LPFNLRESULTFROMOBJECT LresultFromObject = nullptr;
    LPFNACCESSIBLEOBJECTFROMWINDOW AccessibleObjectFromWindow = nullptr;
    bool Present() const { return LresultFromObject && AccessibleObjectFromWindow; }
};

// Loaded on the first call from any thread, once; the library stays loaded for the process.
const TOleAccEntries& OleAcc() {
    static const TOleAccEntries entries = [] {
        TOleAccEntries e;
        if (HMODULE lib = SafeLoadLibrary("oleacc.dll", SEM_NOOPENFILEERRORBOX)) {
            e.LresultFromObject =
                reinterpret_cast<LPFNLRESULTFROMOBJECT>(reinterpret_cast<void*>(GetProcAddress(lib, "LresultFromObject")));
            e.AccessibleObjectFromWindow = reinterpret_cast<LPFNACCESSIBLEOBJECTFROMWINDOW>(
                reinterpret_cast<void*>(GetProcAddress(lib, "AccessibleObjectFromWindow")));
        }
        return e;
    }();
    return entries;
}

using TNotifyWinEventProc = void(WINAPI*)(DWORD, HWND, LONG, LONG);

TNotifyWinEventProc NotifyWinEventEntry() {
    static const TNotifyWinEventProc entry = [] {
        HMODULE user32 = GetModuleHandleW(L"user32.dll");
        return user32 ? reinterpret_cast<TNotifyWinEventProc>(
                            reinterpret_cast<void*>(GetProcAddress(user32, "NotifyWinEvent")))
                      : nullptr;
    }();
    return entry;
}

}  // namespace

bool InitializeOleAcc() { return OleAcc().Present(); }

// Answers WM_GETOBJECT with `object`; only called once InitializeOleAcc said yes.
LRESULT TBAccLresultFromObject(WPARAM wParam, IUnknown* object) {
    return OleAcc().LresultFromObject(kIID_ITBAccessible, wParam, object);
}

void CallNotifyWinEvent(DWORD event, HWND wnd, LONG objectId, LONG childId) {
    if (TNotifyWinEventProc notify = NotifyWinEventEntry()) notify(event, wnd, objectId, childId);
}

IDispatch* TBAccStandardWindowObject(HWND wnd) {
    if (!InitializeOleAcc()) return nullptr;
    void* object = nullptr;
    if (FAILED(OleAcc().AccessibleObjectFromWindow(wnd, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch, &object)))
        return nullptr;
    return static_cast<IDispatch*>(object);
}

std::string TBAccAltKeyName() {
    // The wide call: the layout's name for the key may lie outside the ANSI code page.
    wchar_t name[64] = {};
    const UINT scanCode = MapVirtualKeyW(VK_MENU, MAPVK_VK_TO_VSC);
    const int length = GetKeyNameTextW(static_cast<LONG>(scanCode << 16), name, static_cast<int>(std::size(name)));
    if (length > 0) return WideToUtf8(std::wstring_view(name, static_cast<size_t>(length)));
    return "Alt";
}
