#pragma once
// Hidden utility windows whose window procedure is a method of an object.
//
//   FWnd = AllocateHWnd(TWndMethod(this, &TTimerOwner::WndProc));
//   ...
//   void TTimerOwner::WndProc(TMessage& m) {
//       if (m.Msg == WM_TIMER) { ...; return; }
//       m.Result = DefWindowProcW(FWnd, m.Msg, m.WParam, m.LParam);   // the method answers everything
//   }
//   ...
//   DeallocateHWnd(FWnd);
//
// The window is a hidden top-level window, not a message-only one, so that broadcasts reach it
// (WM_SETTINGCHANGE, WM_SYSCOLORCHANGE, WM_ACTIVATEAPP). Messages that arrive while the window is being
// created, before the method is attached, get the default processing. An exception escaping the method goes
// to Application->HandleException, never through the system's frames.

#include <windows.h>

#include "forms/Controls.h"

HWND AllocateHWnd(const TWndMethod& method);
// Destroys a window made by AllocateHWnd; nullptr is ignored.
void DeallocateHWnd(HWND wnd);

// Sole owner of one utility window.
class TUtilWindow {
public:
    TUtilWindow() = default;
    explicit TUtilWindow(const TWndMethod& method) : FHandle(AllocateHWnd(method)) {}
    ~TUtilWindow() { DeallocateHWnd(FHandle); }
    TUtilWindow(const TUtilWindow&) = delete;
    TUtilWindow& operator=(const TUtilWindow&) = delete;

    HWND Handle() const { return FHandle; }

private:
    HWND FHandle = nullptr;
};
