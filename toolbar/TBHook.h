#pragma once
// Three thread message hooks shared by the framework's classes, so that each need not install its own.
//
// A client registers one plain callback with the events it wants; the unit installs the system hooks those
// events need (call-window-procedure, CBT, get-message), counts how many registrations use each, and
// removes a hook when none does. Hooks belong to the thread that caused their first installation (the GUI
// thread). Callbacks run in registration order; one that throws is skipped over, one that unregisters
// itself (or another) during the walk shortens it. The wide hook variant is used, so characters in
// retrieved messages arrive as UTF-16.

#include <windows.h>

#include <cstdint>

#include "rtl/Types.h"

enum THookProcCode { hpSendActivateApp, hpSendWindowPosChanged, hpPreDestroy, hpGetMessage };
using THookProcCodes = TSet<THookProcCode>;

// hpSendActivateApp / hpSendWindowPosChanged: a WM_ACTIVATEAPP / WM_WINDOWPOSCHANGED sent to `wnd` with
// its parameters. hpPreDestroy: `wnd` is about to be destroyed. hpGetMessage: wParam is the remove flag
// and lParam points to the MSG retrieved, which the callback may change (a message number of 0 drops it).
using THookProc = void (*)(THookProcCode code, HWND wnd, WPARAM wParam, LPARAM lParam);

// Registers `proc` for `codes`. A callback already registered keeps its first codes and gains one more
// reference; the hooks of its stored codes are counted once more. With onlyIncrementCount (a component
// being designed) no hook is installed or counted.
void InstallHookProc(THookProc proc, THookProcCodes codes, bool onlyIncrementCount);
// Drops one reference of `proc` (the registration goes at zero) and releases the hooks of its codes once,
// unless the references left still account for every counted one (design-time references count nothing).
void UninstallHookProc(THookProc proc);

// The unit's exit step: removes every installed hook, whatever its count, and every registration.
void TBHookFinalize();

// What the tests look at.
namespace TBHookState {
enum THookKind { hkCallWndProc, hkCBT, hkGetMessage };
int UsageCount(THookKind kind);
bool Installed(THookKind kind);
int RegistrationCount();  // -1 when the list does not exist
}  // namespace TBHookState
