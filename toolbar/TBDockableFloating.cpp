// TTBCustomDockableWindow: floating, and keeping floating windows shown or hidden with their parent form
// and the application.

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "rtl/SysUtils.h"
#include "toolbar/TBDock.h"
#include "toolbar/TBDockTracking.h"
#include "toolbar/TBHook.h"
#include "toolbar/Tbcommon.h"

namespace {

constexpr UINT kShowFlags = 0x57;  // SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW
constexpr UINT kHideFlags = 0x97;  // the same with SWP_HIDEWINDOW

// Every floating window of the process, for the window hooks.
std::vector<TTBCustomDockableWindow*>& FloatingWindows() {
    // A function-local static holding raw pointers; UpdateFloatingList keeps membership in step
    // with FFloating.
    static std::vector<TTBCustomDockableWindow*> windows;
    return windows;
}

// The application counts as minimised while its main form is iconic.
bool ApplicationMinimised() {
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    return main && main->HandleAllocated() && IsIconic(main->Handle());
}

}  // namespace

TTBFloatingWindowParentClass TTBCustomDockableWindow::GetFloatingWindowParentClass() {
    return TTBFloatingWindowParentClass::Of<TTBFloatingWindowParent>();
}

TCustomForm* TTBCustomDockableWindow::ToolWindowParentForm() const { return TBGetToolWindowParentForm(this); }

TCustomForm* TTBCustomDockableWindow::ValidToolWindowParentForm() const { return TBValidToolWindowParentForm(this); }

// The three events of the shared window hooks that keep floating windows with their parent forms.
void TTBCustomDockableWindow::WindowHookProc(THookProcCode code, HWND wnd, WPARAM, LPARAM lParam) {
    switch (code) {
        case hpSendActivateApp:
            // A copy is walked, so the loop is not disturbed if the list changes while windows
            // update.
            for (TTBCustomDockableWindow* w : std::vector<TTBCustomDockableWindow*>(FloatingWindows())) w->UpdateVisibility();
            break;
        case hpSendWindowPosChanged: {
            const UINT flags = reinterpret_cast<const WINDOWPOS*>(lParam)->flags;
            if (flags <= 63 && !(flags & SWP_FRAMECHANGED)) break;
            for (TTBCustomDockableWindow* w : std::vector<TTBCustomDockableWindow*>(FloatingWindows())) {
                if (w->FFloatingMode != fmOnTopOfParentForm || !w->HandleAllocated()) continue;
                TCustomForm* form = w->ToolWindowParentForm();
                if (!form || !form->HandleAllocated()) continue;
                // A window updates when the changed window is its parent form or an ancestor of
                // that form.
                if (form->Handle() == wnd || IsChild(wnd, form->Handle())) w->UpdateVisibility();
            }
            break;
        }
        case hpPreDestroy:
            // Floating forms outlive an owner window that goes: the application window takes them.
            for (TTBCustomDockableWindow* w : FloatingWindows()) {
                TTBFloatingWindowParent* form = w->FFloatParent;
                if (!form || !form->HandleAllocated()) continue;
                // Only forms whose owner is the window being destroyed are handed to the
                // application window.
                if (reinterpret_cast<HWND>(GetWindowLongPtrW(form->Handle(), GWLP_HWNDPARENT)) == wnd)
                    SetWindowLongPtrW(form->Handle(), GWLP_HWNDPARENT,
                                      reinterpret_cast<LONG_PTR>(Application ? Application->Handle() : nullptr));
            }
            break;
        default:
            break;
    }
}

// Safe to call repeatedly: it adds or removes this window only when the list disagrees with
// FFloating.
void TTBCustomDockableWindow::UpdateFloatingList() {
    auto& list = FloatingWindows();
    const bool listed = std::find(list.begin(), list.end(), this) != list.end();
    if (FFloating && !listed) list.push_back(this);
    if (!FFloating && listed) std::erase(list, this);
}

// ---- becoming floating ----

void TTBCustomDockableWindow::SetFloating(bool v) {
    // Unfloating, or any request at design time, puts the window back on its valid parent form;
    // outside design time, a window that is already docked is left alone.
    if (ComponentState().Contains(csDesigning) || !v) {
        if (v == FFloating && !ComponentState().Contains(csDesigning)) return;
        SetParent(ValidToolWindowParentForm());
        return;
    }
    if (FFloating) return;
    TCustomForm* parentForm = ValidToolWindowParentForm();
    TTBFloatingWindowParent* form = FFloatParent;
    // The existing floating form is reused only when it belongs to the same parent form.
    if (!form || form->OwnerForm() != parentForm) {
        form = GetFloatingWindowParentClass().Create(nullptr, TCreateNew{});
        try {
            form->FOwnerForm = parentForm;
            form->FFloatedWindow = this;
            // The name carries the form's address in at least eight hex digits, e.g. address
            // 0x1a2b gives "NBFloatingWindowParent_00001a2b".
            char name[64];
            std::snprintf(name, sizeof(name), "NBFloatingWindowParent_%.8llx",
                          static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(form)));
            form->SetName(name);
            form->SetCaption(Caption());
            form->SetBorderStyle(bsToolWindow);
            TTBFloatingFrame frame = form->Frame();
            // With a zero-size frame, ClientRect holds the non-client insets: left inset 3 and
            // right inset 3 give Left 3 and Right -3, so the form width is ClientWidth + 6.
            frame.Width = frame.Height = 0;
            const TRect nc = frame.ClientRect();
            form->SetBounds(0, 0, ClientWidth() + nc.Left - nc.Right, ClientHeight() + nc.Top - nc.Bottom);
            form->SetShowHint(true);
            form->Show();
            form->HandleNeeded();
        } catch (...) {
            form->Free();
            throw;
        }
        // The old form is freed unless it is still this window's parent.
        if (FFloatParent && FFloatParent != Parent()) {
            FFloatParent->FFloatedWindow = nullptr;
            FFloatParent->Free();
        }
        FFloatParent = form;
    }
    // Makes the parent form notify this window when it is freed.
    parentForm->FreeNotification(this);
    SetParent(form);
    SetBounds(0, 0, Width(), Height());
}

void TTBCustomDockableWindow::PlaceFloatingForm() {
    if (!FFloatParent) return;
    // Only the position is taken from FFloatingPosition; the form keeps its size.
    FFloatParent->SetBounds(FFloatingPosition.X, FFloatingPosition.Y, FFloatParent->Width(), FFloatParent->Height());
}

void TTBCustomDockableWindow::SetFloatingPosition(TPoint p) {
    FFloatingPosition = p;
    if (FFloating) PlaceFloatingForm();
}

void TTBCustomDockableWindow::MoveOnScreen(bool onlyIfFullyOffscreen) {
    if (!FFloating || !FFloatParent) return;
    const TRect form = FFloatParent->BoundsRect();
    const TRect moved = MoveOnScreenRect(form, GetRectOfMonitorContainingRect(form, true), onlyIfFullyOffscreen);
    // An unchanged rectangle means nothing is stored or moved.
    if (moved == form) return;
    SetFloatingPosition({moved.Left, moved.Top});
}

// ---- floating frame properties ----

void TTBCustomDockableWindow::SetCloseButton(bool v) {
    if (v == FCloseButton) return;
    FCloseButton = v;
    if (FFloatParent) FFloatParent->RedrawNCArea({twrdCaption, twrdCloseButton});
}

void TTBCustomDockableWindow::SetShowCaption(bool v) {
    if (v == FShowCaption) return;
    FShowCaption = v;
    // SWP_FRAMECHANGED makes the system recompute the form's frame for the caption change.
    if (FFloating && FFloatParent && FFloatParent->HandleAllocated())
        SetWindowPos(FFloatParent->Handle(), nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Arrange();
}

void TTBCustomDockableWindow::SetResizable(bool v) {
    if (v == FResizable) return;
    FResizable = v;
    if (FFloating && FFloatParent && FFloatParent->HandleAllocated()) {
        // The form's window is recreated, and UpdateVisibility brings the show state in line with
        // the new handle.
        FFloatParent->RecreateWnd();
        UpdateVisibility();
    }
}

void TTBCustomDockableWindow::SetFloatingMode(TTBFloatingMode v) {
    if (v == FFloatingMode) return;
    FFloatingMode = v;
    // ShowingChanged then reassigns the floating form's owner and topmost state for the new mode.
    Perform(CM_SHOWINGCHANGED);
}

void TTBCustomDockableWindow::SetHideWhenInactive(bool v) {
    if (v == FHideWhenInactive) return;
    FHideWhenInactive = v;
    UpdateVisibility();
}

// ---- visibility ----

bool TTBCustomDockableWindow::GetShowingState() {
    // Any nonzero FHideNesting hides the window whatever else holds.
    const bool showing = Showing() && FHideNesting == 0;
    // Docked windows and design time use only the plain showing state.
    if (!showing || !FFloating || ComponentState().Contains(csDesigning)) return showing;
    if (FFloatingMode == fmOnTopOfParentForm) {
        TCustomForm* form = ToolWindowParentForm();
        if (!form || !form->HandleAllocated() || ApplicationMinimised()) return false;
        if (!IsWindowVisible(form->Handle()) || IsIconic(form->Handle())) return false;
    }
    // Applies in both floating modes.
    if (FHideWhenInactive && !ApplicationIsActive()) return false;
    return true;
}

void TTBCustomDockableWindow::UpdateVisibility() {
    // The inactive caption shows only for a floating window that stays visible while the
    // application is inactive.
    const bool inactive = FFloating && !FHideWhenInactive && !ApplicationIsActive();
    if (inactive != FInactiveCaption) {
        FInactiveCaption = inactive;
        if (FFloatParent) FFloatParent->RedrawNCArea({twrdCaption, twrdCloseButton});
    }
    if (!HandleAllocated()) return;
    // WS_VISIBLE is read directly because IsWindowVisible would also depend on the window's
    // parents.
    const bool actual = (GetWindowLongW(Handle(), GWL_STYLE) & WS_VISIBLE) != 0;
    // The floating form's own wanted state must agree too, or a mismatch there alone triggers an
    // update.
    const bool formAgrees = !FFloating || !FFloatParent || FFloatParent->FShouldShow == actual;
    if (actual != GetShowingState() || !formAgrees) Perform(CM_SHOWINGCHANGED);
}

void TTBCustomDockableWindow::ShowingChanged() {
    const bool show = GetShowingState();
    TTBFloatingWindowParent* form = FFloating ? FFloatParent : nullptr;
    if (form && show) {
        TCustomForm* parentForm = ToolWindowParentForm();
        HWND owner = nullptr;
        // On top of all forms the application window owns the form; otherwise the parent form
        // does.
        if (FFloatingMode == fmOnTopOfAllForms)
            owner = Application ? Application->Handle() : nullptr;
        else if (parentForm)
            owner = parentForm->Handle();
        HWND formWnd = form->Handle();
        if (owner && reinterpret_cast<HWND>(GetWindowLongPtrW(formWnd, GWLP_HWNDPARENT)) != owner)
            SetWindowLongPtrW(formWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
        if (FFloatingMode == fmOnTopOfParentForm && parentForm) form->PlaceAboveOwnerForm();
        UpdateTopmostFlag();
    }
    if (HandleAllocated()) SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, show ? kShowFlags : kHideFlags);
    if (form) {
        // Read before hiding, since a hidden form can no longer be the active window.
        const bool wasActive = form->HandleAllocated() && GetActiveWindow() == form->Handle();
        form->FShouldShow = show;
        form->ShowingChanged();
        // Hiding the active form hands activation to another window of this thread.
        if (!show && wasActive) ActivateFirstVisibleWindow(form->Handle());
    }
}

void TTBCustomDockableWindow::UpdateTopmostFlag() {
    if (!FFloatParent || !FFloatParent->HandleAllocated()) return;
    HWND formWnd = FFloatParent->Handle();
    bool wanted = false;
    // On top of all forms, the form is topmost while this window is enabled; otherwise it copies
    // its owner's topmost flag.
    if (FFloatingMode == fmOnTopOfAllForms) {
        wanted = HandleAllocated() && IsWindowEnabled(Handle());
    } else if (HWND owner = GetWindow(formWnd, GW_OWNER)) {
        wanted = (GetWindowLongW(owner, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    }
    const bool topmost = (GetWindowLongW(formWnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    // SetWindowPos is called only when the flag has to change.
    if (wanted != topmost)
        SetWindowPos(formWnd, wanted ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
