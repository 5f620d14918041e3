// Showing and hiding windowed controls, and moving them between parents with their windows kept.
//
// Showing is a logical state kept by every windowed control: visible and its parent showing (a parentless
// window: visible). A change of it goes out as CM_SHOWINGCHANGED, whose default shows or hides the window,
// so that a class can take the showing over (a popup that animates, a floating window that shows without
// activation). The window's own visibility follows that state: a window is made hidden and shown once it
// comes to show.

#include "forms/Controls.h"
#include "forms/Forms.h"

bool TWinControl::CanShowWithoutParent() {
    if (FParentWindow) return true;
    if (FHandle) return (GetWindowLongW(FHandle, GWL_STYLE) & WS_CHILD) == 0;
    TCreateParams params;
    CreateParams(params);
    return (params.Style & WS_CHILD) == 0;
}

void TWinControl::UpdateShowState() {
    const bool show = Visible() && (Parent() ? Parent()->Showing() : CanShowWithoutParent());
    if (show && !FHandle) {
        CreateHandle();
        if (Parent()) return;  // a child's new window came back here itself
    }
    SetShowing(show && FHandle);
}

void TWinControl::SetShowing(bool showing) {
    if (showing == FShowing) return;
    FShowing = showing;
    auto children = [this] {
        for (TControl* child : std::vector<TControl*>(FControls))
            if (auto* window = dynamic_cast<TWinControl*>(child); window && window->HandleAllocated())
                window->UpdateShowState();
    };
    try {
        // Children are ready inside before the parent appears, and disappear after it.
        if (showing) children();
        Perform(CM_SHOWINGCHANGED);
        if (!showing) children();
    } catch (...) {
        FShowing = !showing;
        throw;
    }
}

void TWinControl::ShowingChangedDefault() {
    if (!FHandle) return;
    SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (FShowing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void TWinControl::SetParent(TWinControl* parent) {
    if (parent == Parent()) return;
    const bool childWindow = FHandle && (GetWindowLongW(FHandle, GWL_STYLE) & WS_CHILD);
    if (!parent && FHandle && !FParentWindow && !FKeepingHandle) DestroyHandle();
    const bool keep = FKeepingHandle || (parent && childWindow);
    const bool wasKeeping = FKeepingHandle;
    FKeepingHandle = keep;
    try {
        TControl::SetParent(parent);
    } catch (...) {
        FKeepingHandle = wasKeeping;
        throw;
    }
    FKeepingHandle = wasKeeping;
    // Parentless for a moment: the window waits under the hidden application window.
    if (!parent && FHandle && (GetWindowLongW(FHandle, GWL_STYLE) & WS_CHILD) && Application)
        ::SetParent(FHandle, Application->Handle());
    // A control being destroyed leaves quietly: no class code runs on it any more.
    if (ComponentState().Contains(csDestroying)) FShowing = false;
    else UpdateShowState();
}

void TWinControl::SetParentKeepingHandle(TWinControl* parent) {
    const bool wasKeeping = FKeepingHandle;
    FKeepingHandle = true;
    try {
        SetParent(parent);
    } catch (...) {
        FKeepingHandle = wasKeeping;
        throw;
    }
    FKeepingHandle = wasKeeping;
}
