/*
 * Creates hidden top-level windows whose messages go to a TWndMethod. AllocateHWnd registers the
 * class once, makes the window and stores a heap copy of the method in GWLP_USERDATA.
 * UtilWindowProc reads that copy for each message, and DeallocateHWnd detaches and deletes it.
 */
#include "forms/UtilWindow.h"

#include "forms/Forms.h"
#include "rtl/SysUtils.h"

namespace {

constexpr wchar_t kUtilClassName[] = L"TPUtilWindow";

LRESULT CALLBACK UtilWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* method = reinterpret_cast<TWndMethod*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // With no method yet (while CreateWindowExW runs), a detached one, or an empty one, the
    // message gets default processing.
    if (!method || !*method) return DefWindowProcW(hwnd, msg, wParam, lParam);
    TMessage message{msg, wParam, lParam, 0};
    try {
        (*method)(message);
    } catch (...) {
        HandleControlException(nullptr);
    }
    // Result starts at 0, so the method must set it itself, for instance from DefWindowProcW.
    return message.Result;
}

void RegisterUtilClass() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    if (GetClassInfoExW(MainInstance(), kUtilClassName, &wc)) return;
    wc.lpfnWndProc = &UtilWindowProc;
    wc.hInstance = MainInstance();
    wc.lpszClassName = kUtilClassName;
    if (!RegisterClassExW(&wc)) throw EOSError("Cannot register the utility window class");
}

}  // namespace

HWND AllocateHWnd(const TWndMethod& method) {
    RegisterUtilClass();
    // WS_EX_TOOLWINDOW keeps it off the task bar; WS_POPUP without WS_VISIBLE keeps it hidden.
    HWND wnd = CreateWindowExW(WS_EX_TOOLWINDOW, kUtilClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               MainInstance(), nullptr);
    if (!wnd) throw EOSError("Cannot create a utility window");
    if (method) SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new TWndMethod(method)));
    return wnd;
}

void DeallocateHWnd(HWND wnd) {
    if (!wnd || !IsWindow(wnd)) return;
    // The method is detached before DestroyWindow, so WM_DESTROY and any later messages get
    // default processing instead of calling the method.
    auto* method = reinterpret_cast<TWndMethod*>(SetWindowLongPtrW(wnd, GWLP_USERDATA, 0));
    DestroyWindow(wnd);
    delete method;
}
