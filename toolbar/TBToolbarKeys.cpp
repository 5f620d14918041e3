// TTBCustomToolbar: menu-bar mode, opening items from the keyboard (Alt, accelerators, the menu key) and
// the form short-cuts that toolbars process through a hook on the application window.
//
// Windows here are wide, so the menu key's character arrives as UTF-16 and is matched as it is: there is
// no conversion through the input locale's ANSI code page.

#include <algorithm>

#include "toolbar/TBToolbar.h"
#include "toolbar/Tbcommon.h"

namespace {

// Toolbars that use the application-window hook, in the order they asked for it.
std::vector<TTBCustomToolbar*>& HookList() {
    static std::vector<TTBCustomToolbar*> list;
    return list;
}
int gHookCount = 0;
// Set while the hook offers a menu key to the controls of a form: a control that does not take it asks the
// application window again from its own WM_SYSCOMMAND handling.
bool gInSysCommandWalk = false;

// The hook is a class operation; the application's hook list wants an object to name it by.
struct TMainWindowHookTarget {
    bool Hook(TMessage& message) { return TTBCustomToolbar::MainWindowHook(message); }
};
TMainWindowHookTarget gHookTarget;

TApplication::TWindowHook MainHook() { return TApplication::TWindowHook(&gHookTarget, &TMainWindowHookTarget::Hook); }

bool IsListed(const TTBCustomToolbar* toolbar) {
    const auto& list = HookList();
    return std::find(list.begin(), list.end(), toolbar) != list.end();
}

}  // namespace

// ---- menu bar ----

void TTBCustomToolbar::SetMenuBar(bool value) {
    FMenuBar = value;
    TTBViewStyle style = FView->Style();
    if (value) {
        FControlStyle.Include(csMenuEvents);
        style = style + vsMenuBar + vsUseHiddenAccels;
    } else {
        FControlStyle.Exclude(csMenuEvents);
        style = style - vsMenuBar - vsUseHiddenAccels;
    }
    FView->SetStyle(style);
    if (!Loading()) {
        SetFullSize(value);
        SetShrinkMode(value ? tbsmWrap : tbsmChevron);
        SetCloseButton(!value);
        SetProcessShortCuts(value);
    }
    // By the registered flag: setting true twice registers once.
    SetMenuBarHook(value);
    SetMainWindowHook();
}

void TTBCustomToolbar::SetMenuBarHook(bool registered) {
    if (registered == FHookRegistered) return;
    if (registered)
        InstallHookProc(&TTBCustomToolbar::GetMessageHook, {hpGetMessage}, Designing());
    else
        UninstallHookProc(&TTBCustomToolbar::GetMessageHook);
    FHookRegistered = registered;
}

void TTBCustomToolbar::SetProcessShortCuts(bool value) {
    if (value == FProcessShortCuts) return;
    FProcessShortCuts = value;
    SetMainWindowHook();
}

// Alt+character in an MDI child goes to the main form's menu bar when it is Alt+"-" or addressed to the MDI
// client window itself; other characters stay with the child.
void TTBCustomToolbar::GetMessageHook(THookProcCode code, HWND, WPARAM wParam, LPARAM lParam) {
    if (code != hpGetMessage || !(wParam & PM_REMOVE)) return;
    MSG* msg = reinterpret_cast<MSG*>(lParam);
    if (!msg || msg->message != WM_SYSCHAR || !msg->hwnd) return;
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    if (!main || !main->HandleAllocated() || GetCapture()) return;
    HWND client = main->ClientHandle();
    if (!client) return;
    if (msg->hwnd != client && !(msg->wParam == '-' && IsChild(client, msg->hwnd))) return;
    SendMessageW(main->Handle(), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(msg->wParam));
    msg->message = 0;
}

bool TTBCustomToolbar::SysCommand(TMessage& message) {
    if (!FMenuBar || !Enabled() || !Showing()) return false;
    if ((message.WParam & 0xFFF0) != SC_KEYMENU || message.LParam == VK_SPACE || GetCapture()) return false;
    const auto key = static_cast<wchar_t>(message.LParam);
    if (!KeyboardOpen(key, false) && key != L'-') MessageBeep(0);
    message.Result = 1;
    return true;
}

bool TTBCustomToolbar::KeyboardOpen(wchar_t key, bool requirePrimaryAccel) {
    FView->SetAccelsVisibility(true);
    TTBItemViewer* viewer = nullptr;
    bool opened = false;
    try {
        if (key == 0) {
            viewer = FView->FirstSelectable();
            if (viewer) {
                FView->Select(viewer, false);
                FView->EnterToolbarLoop({});
                opened = true;
            }
        } else {
            bool onlyOne = false;
            viewer = FView->NextSelectableWithAccel(nullptr, key, requirePrimaryAccel, onlyOne);
            if (viewer && viewer->Item()->Enabled()) {
                if (onlyOne) {
                    FView->Select(viewer, false);
                    FView->EnterToolbarLoop({tbetExecuteSelected});
                    opened = true;
                } else if (FMenuBar) {
                    FView->Select(viewer, false);
                    FView->EnterToolbarLoop({});
                    opened = true;
                }
            }
        }
    } catch (...) {
        if (viewer && FView) FView->SetAccelsVisibility(false);
        throw;
    }
    // With nothing found the underlines stay, showing which letters there are.
    if (viewer && FView) FView->SetAccelsVisibility(false);
    return opened;
}

// ---- short-cuts through the application window ----

bool TTBCustomToolbar::IsShortCut(TWMKey& message) {
    bool handled = false;
    if (OnShortCut) OnShortCut(message, handled);
    if (!handled && FItem) handled = FItem->IsShortCut(message);
    return handled;
}

void TTBCustomToolbar::InstallMainWindowHook() {
    if (FMainWindowHookInstalled) return;
    HookList().push_back(this);
    if (gHookCount++ == 0 && Application) Application->HookMainWindow(MainHook());
    FMainWindowHookInstalled = true;
}

void TTBCustomToolbar::UninstallMainWindowHook() {
    if (!FMainWindowHookInstalled) return;
    std::erase(HookList(), this);
    if (--gHookCount == 0 && Application) Application->UnhookMainWindow(MainHook());
    FMainWindowHookInstalled = false;
}

void TTBCustomToolbar::SetMainWindowHook() {
    if ((FProcessShortCuts || FMenuBar) && !Designing())
        InstallMainWindowHook();
    else
        UninstallMainWindowHook();
}

int TTBCustomToolbar::MainWindowHookCount() { return gHookCount; }

bool TTBCustomToolbar::AppSysCommandWalk(TWinControl* parent, TMessage& message) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* control = parent->Controls(i);
        auto* window = dynamic_cast<TWinControl*>(control);
        if (!control->Visible() || !control->Enabled() || (window && !window->Showing())) continue;
        if (control->ControlStyle().Contains(csMenuEvents) &&
            (control->Is<TTBDock>() || control->Is<TTBCustomToolbar>()) &&
            control->Perform(WM_SYSCOMMAND, message.WParam, message.LParam) != 0)
            return true;
        if (window && AppSysCommandWalk(window, message)) return true;
    }
    return false;
}

bool TTBCustomToolbar::MainWindowHook(TMessage& message) {
    switch (message.Msg) {
        case CM_APPKEYDOWN: {
            TCustomForm* active = Screen ? Screen->ActiveForm() : nullptr;
            TCustomForm* main = Application ? Application->MainForm() : nullptr;
            TCustomForm* forms[] = {active, main != active ? main : nullptr};
            for (TCustomForm* form : forms) {
                if (!form) continue;
                // Short-cut code may free or create toolbars: walk a copy and skip the ones gone meanwhile.
                const std::vector<TTBCustomToolbar*> toolbars = HookList();
                for (TTBCustomToolbar* toolbar : toolbars) {
                    if (!IsListed(toolbar) || !toolbar->ProcessShortCuts()) continue;
                    TCustomForm* parentForm = TBGetToolWindowParentForm(toolbar);
                    if (parentForm != form || !form->HandleAllocated() || !IsWindowEnabled(form->Handle())) continue;
                    TWMKey key{WM_KEYDOWN, static_cast<std::uint16_t>(message.WParam), message.LParam, 0};
                    if (toolbar->IsShortCut(key)) {
                        message.Result = 1;
                        return true;
                    }
                }
            }
            return false;
        }
        case CM_APPSYSCOMMAND: {
            // A control the walk offered the key to and that did not take it asks again through its own
            // handling: answered here, so that it neither starts a second walk nor falls to the system's
            // menu mode, and the walk goes on with the next control.
            if (gInSysCommandWalk) {
                message.Result = 1;
                return true;
            }
            TCustomForm* active = Screen ? Screen->ActiveForm() : nullptr;
            if (!active || !active->Showing() || !active->Enabled()) return false;
            gInSysCommandWalk = true;
            bool used = false;
            try {
                used = AppSysCommandWalk(active, message);
            } catch (...) {
                gInSysCommandWalk = false;
                throw;
            }
            gInSysCommandWalk = false;
            if (!used) return false;
            message.Result = 1;
            return true;
        }
        default:
            return false;
    }
}
