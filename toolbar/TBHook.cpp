#include "toolbar/TBHook.h"

#include <array>
#include <memory>
#include <vector>

using TBHookState::THookKind;

namespace {

struct THookRegistration {
    THookProc Proc;
    int RefCount;
    THookProcCodes Codes;
    // How many of the references counted their hooks (a design-time one does not). A removal releases
    // hooks only while more counted references remain than references: the references are alike, and a
    // design-time removal must not take away the hooks a run-time user of the same callback still needs.
    int Counted;
};

using TKinds = TSet<THookKind>;

LRESULT CALLBACK CallWndProcHook(int code, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK CBTHook(int code, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam);

struct THookKindInfo {
    int HookId;
    HOOKPROC Proc;
};
constexpr std::array<THookKindInfo, 3> kKinds{{
    {WH_CALLWNDPROC, &CallWndProcHook},
    {WH_CBT, &CBTHook},
    {WH_GETMESSAGE, &GetMessageHook},
}};
constexpr std::array<THookKind, 4> kKindOfCode{TBHookState::hkCallWndProc, TBHookState::hkCallWndProc,
                                               TBHookState::hkCBT, TBHookState::hkGetMessage};

// The registrations (created with the first, dropped with the last) and, per hook kind, the installed
// hook and how many registrations use it.
std::unique_ptr<std::vector<THookRegistration>> gRegistrations;
std::array<HHOOK, 3> gHooks{};
std::array<int, 3> gUsage{};

TKinds KindsOf(THookProcCodes codes) {
    TKinds kinds;
    for (int code = hpSendActivateApp; code <= hpGetMessage; ++code)
        if (codes.Contains(static_cast<THookProcCode>(code))) kinds.Include(kKindOfCode[static_cast<size_t>(code)]);
    return kinds;
}

void InstallKinds(TKinds kinds) {
    for (size_t kind = 0; kind < kKinds.size(); ++kind) {
        if (!kinds.Contains(static_cast<THookKind>(kind))) continue;
        ++gUsage[kind];
        if (!gHooks[kind])
            gHooks[kind] = SetWindowsHookExW(kKinds[kind].HookId, kKinds[kind].Proc, nullptr, GetCurrentThreadId());
    }
}

void ReleaseKinds(TKinds kinds, bool force) {
    for (size_t kind = 0; kind < kKinds.size(); ++kind) {
        if (!kinds.Contains(static_cast<THookKind>(kind))) continue;
        if (gUsage[kind] >= 1) --gUsage[kind];
        if ((force || gUsage[kind] == 0) && gHooks[kind]) {
            UnhookWindowsHookEx(gHooks[kind]);
            gHooks[kind] = nullptr;
        }
    }
}

// Calls every callback registered for `code`, in list order. The list is looked at afresh for each
// entry: a callback may unregister itself or others, and the last unregistration frees the list.
void CallHookProcs(THookProcCode code, HWND wnd, WPARAM wParam, LPARAM lParam) {
    for (size_t i = 0; gRegistrations && i < gRegistrations->size(); ++i) {
        const THookRegistration registration = (*gRegistrations)[i];
        if (!registration.Codes.Contains(code)) continue;
        try {
            registration.Proc(code, wnd, wParam, lParam);
        } catch (...) {
            // A failing client must not break the others, nor unwind through the system's hook chain.
        }
    }
}

LRESULT CALLBACK CallWndProcHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && gRegistrations) {
        const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (sent.message == WM_ACTIVATEAPP)
            CallHookProcs(hpSendActivateApp, sent.hwnd, sent.wParam, sent.lParam);
        else if (sent.message == WM_WINDOWPOSCHANGED)
            CallHookProcs(hpSendWindowPosChanged, sent.hwnd, sent.wParam, sent.lParam);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK CBTHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_DESTROYWND && gRegistrations)
        CallHookProcs(hpPreDestroy, reinterpret_cast<HWND>(wParam), 0, 0);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && gRegistrations) CallHookProcs(hpGetMessage, nullptr, wParam, lParam);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

THookRegistration* FindRegistration(THookProc proc) {
    if (!gRegistrations) return nullptr;
    for (THookRegistration& registration : *gRegistrations)
        if (registration.Proc == proc) return &registration;
    return nullptr;
}

}  // namespace

void InstallHookProc(THookProc proc, THookProcCodes codes, bool onlyIncrementCount) {
    if (!gRegistrations) gRegistrations = std::make_unique<std::vector<THookRegistration>>();
    THookProcCodes counted = codes;
    THookRegistration* registration = FindRegistration(proc);
    if (registration) {
        ++registration->RefCount;
        // The stored codes are the ones released later, so they are the ones counted again; counting the
        // new codes would leave a hook installed for good and let another go while still needed.
        counted = registration->Codes;
    } else {
        gRegistrations->push_back(THookRegistration{proc, 1, codes, 0});
        registration = &gRegistrations->back();
    }
    if (!onlyIncrementCount) {
        ++registration->Counted;
        InstallKinds(KindsOf(counted));
    }
}

void UninstallHookProc(THookProc proc) {
    if (!gRegistrations) return;
    TKinds kinds;
    for (size_t i = 0; i < gRegistrations->size(); ++i) {
        THookRegistration& registration = (*gRegistrations)[i];
        if (registration.Proc != proc) continue;
        kinds = KindsOf(registration.Codes);
        const int remaining = --registration.RefCount;
        const bool release = registration.Counted > remaining;
        if (release) --registration.Counted;
        if (remaining == 0) gRegistrations->erase(gRegistrations->begin() + static_cast<long>(i));
        if (release) ReleaseKinds(kinds, false);
        break;
    }
    if (gRegistrations->empty()) gRegistrations.reset();
}

void TBHookFinalize() {
    ReleaseKinds(TKinds{TBHookState::hkCallWndProc, TBHookState::hkCBT, TBHookState::hkGetMessage}, true);
    gUsage = {};  // nothing is registered any more
    gRegistrations.reset();
}

int TBHookState::UsageCount(THookKind kind) { return gUsage[static_cast<size_t>(kind)]; }
bool TBHookState::Installed(THookKind kind) { return gHooks[static_cast<size_t>(kind)] != nullptr; }
int TBHookState::RegistrationCount() {
    return gRegistrations ? static_cast<int>(gRegistrations->size()) : -1;
}
