// TTBCustomDockableWindow: properties, arranging and sizing, moving between docks.

#include <algorithm>

#include "rtl/SysUtils.h"
#include "toolbar/TBDock.h"
#include "toolbar/Tbcommon.h"

namespace {

// Manages a toolbar-style window that moves between docks, a floating form and an ordinary parent,
// and keeps the docks' lists, the last-dock record and the floating list in step with where it
// sits. Property setters store a value and, when docked, either refresh the non-client frame with
// a frame-only SetWindowPos or ask the current dock to rearrange its toolbars. SetParent is the
// central path: it fires the changing events, holds moves, bounds and both docks' updates, unlinks
// the old dock, sets FCurrentDock, FFloating and FDocked before the real reparent, frees a
// floating form left behind, then relinks and arranges. Arrange defers while locked, loading or
// parentless, and EndUpdate replays a pending arrange. FBoundsUpdateDepth marks size changes the
// window makes itself, so SetBounds neither takes them for designer moves nor reports them through
// SizeChanging while docked.
bool Loading(const TComponent* c) { return c->ComponentState().Contains(csLoading); }

// These flags make SetWindowPos only recompute the non-client frame, leaving position, size,
// z-order and activation alone; it follows every property that changes the docked frame.
constexpr UINT kFrameChanged = SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;

}  // namespace

const TMetaClass& TTBCustomDockableWindow::StaticClass() {
    // A default given here is a value that is not streamed. CurrentDock is never stored, since the
    // parent decides it. LastDock is stored only while UseLastDock is on and the window is not
    // docked, and Width and Height are skipped when auto-resize computes them.
    static const TMetaClass info = TClassDef<TTBCustomDockableWindow>("TTBCustomDockableWindow")
        .Prop("ActivateParent", &Self::ActivateParent, &Self::SetActivateParent, true)
        .Prop("BorderStyle", &Self::BorderStyle, &Self::SetBorderStyle, bsSingle)
        .Prop("CloseButton", &Self::CloseButton, &Self::SetCloseButton, true)
        .Prop("CloseButtonWhenDocked", &Self::CloseButtonWhenDocked, &Self::SetCloseButtonWhenDocked, false)
        .Prop("CurrentDock", &Self::CurrentDock, &Self::SetCurrentDock).Stored(false)
        .Prop("DefaultDock", &Self::DefaultDock, &Self::SetDefaultDock)
        .Prop("DockableTo", &Self::DockableTo, &Self::SetDockableTo, TTBDockableTo{dpTop, dpBottom, dpLeft, dpRight})
        .Prop("DockMode", &Self::DockMode, &Self::SetDockMode, dmCanFloat)
        .Prop("DockPos", &Self::DockPos, &Self::SetDockPos, -1)
        .Prop("DockRow", &Self::DockRow, &Self::SetDockRow, 0)
        .Prop("DragHandleStyle", &Self::DragHandleStyle, &Self::SetDragHandleStyle, dhSingle)
        .Prop("FloatingMode", &Self::FloatingMode, &Self::SetFloatingMode, fmOnTopOfParentForm)
        .Prop("FullSize", &Self::FullSize, &Self::SetFullSize, false)
        .Prop("HideWhenInactive", &Self::HideWhenInactive, &Self::SetHideWhenInactive, true)
        .Prop("LastDock", &Self::LastDock, &Self::SetLastDock).Stored(&Self::IsLastDockStored)
        .Prop("Resizable", &Self::Resizable, &Self::SetResizable, true)
        .Prop("ShowCaption", &Self::ShowCaption, &Self::SetShowCaption, true)
        .Prop("SmoothDrag", &Self::SmoothDrag, &Self::SetSmoothDrag, true)
        .Prop("Stretch", &Self::Stretch, &Self::SetStretch, false)
        .Prop("UseLastDock", &Self::UseLastDock, &Self::SetUseLastDock, true)
        .Redeclare("Width").Stored(&Self::IsSizeStored)
        .Redeclare("Height").Stored(&Self::IsSizeStored)
        .Event("OnClose", &Self::OnClose)
        .Event("OnCloseQuery", &Self::OnCloseQuery)
        .Event("OnDockChanged", &Self::OnDockChanged)
        .Event("OnDockChanging", &Self::OnDockChanging)
        .Event("OnDockChangingHidden", &Self::OnDockChangingHidden)
        .Event("OnMove", &Self::OnMove)
        .Event("OnRecreated", &Self::OnRecreated)
        .Event("OnRecreating", &Self::OnRecreating)
        .Event("OnVisibleChanged", &Self::OnVisibleChanged);
    return info;
}

TTBCustomDockableWindow::TTBCustomDockableWindow(TComponent* owner) : TCustomControl(owner) {
    // Child controls may be dropped on the window and it receives clicks and double clicks; mouse
    // capture and the opaque flag are removed from the base style.
    FControlStyle = (FControlStyle + TControlStyle{csAcceptsControls, csClickEvents, csDoubleClicks, csSetCaption}) -
                    TControlStyle{csCaptureMouse, csOpaque};
    SetColor(clBtnFace);
    // The hook receives the activate-app, window-pos-changed and pre-destroy messages;
    // BeforeDestruction removes it.
    InstallHookProc(&TTBCustomDockableWindow::WindowHookProc, {hpSendActivateApp, hpSendWindowPosChanged, hpPreDestroy},
                    ComponentState().Contains(csDesigning));
    InitTrackMouseEvent();
}

TTBCustomDockableWindow::~TTBCustomDockableWindow() = default;

void TTBCustomDockableWindow::BeforeDestruction() {
    // Unlinked here, while the object is whole (a virtual call from the C++ destructor would not reach the
    // overrides): the docks' lists and the floating list must not keep a window being torn down.
    if (FCurrentDock) {
        // The same pair of calls SetParent makes on the dock it leaves.
        FCurrentDock->ChangeDockList(false, this);
        FCurrentDock->ToolbarVisibilityChanged(this, true);
    }
    // SetLastDock adds the window to its last dock's list even when that is not the current dock,
    // so it is removed separately; when both are the same dock it was already removed above.
    if (FLastDock && FLastDock != FCurrentDock) FLastDock->ChangeDockList(false, this);
    // Clearing FFloating first makes UpdateFloatingList drop the window.
    FFloating = false;
    UpdateFloatingList();
    UninstallHookProc(&TTBCustomDockableWindow::WindowHookProc);
    // Leaving the floating form (in the base) frees it; a form kept for a drag goes here.
    TCustomControl::BeforeDestruction();
    if (TTBFloatingWindowParent* floatParent = FFloatParent) {
        // Both back links are cut before the form is freed, so its teardown cannot reach this
        // window; a form already being destroyed is not freed a second time.
        FFloatParent = nullptr;
        floatParent->FFloatedWindow = nullptr;
        if (!floatParent->ComponentState().Contains(csDestroying)) floatParent->Free();
    }
}

// ---- properties ----

void TTBCustomDockableWindow::SetBorderStyle(TBorderStyle v) {
    if (v == FBorderStyle) return;
    FBorderStyle = v;
    // Only a docked frame is refreshed, and only when a window handle exists to receive the
    // message.
    if (FDocked && HandleAllocated()) SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, kFrameChanged);
}


void TTBCustomDockableWindow::SetCloseButtonWhenDocked(bool v) {
    if (v == FCloseButtonWhenDocked) return;
    FCloseButtonWhenDocked = v;
    if (FDocked && HandleAllocated()) SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, kFrameChanged);
    // The close button counts in DragHandleSizeNow, so the dock must reflow as well as the frame
    // being redrawn.
    if (FDocked) FCurrentDock->ArrangeToolbars();
}

void TTBCustomDockableWindow::SetDragHandleStyle(TTBDragHandleStyle v) {
    if (v == FDragHandleStyle) return;
    FDragHandleStyle = v;
    if (FDocked && HandleAllocated()) SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, kFrameChanged);
    if (FDocked) FCurrentDock->ArrangeToolbars();
}

void TTBCustomDockableWindow::SetDockPos(int v) {
    // There is no equality check: each assignment, even of the same value, rearranges the dock.
    FDockPos = v;
    if (FDocked) FCurrentDock->ArrangeToolbars();
}

void TTBCustomDockableWindow::SetDockRow(int v) {
    FDockRow = v;
    if (FDocked) FCurrentDock->ArrangeToolbars();
}

void TTBCustomDockableWindow::SetFullSize(bool v) {
    if (v == FFullSize) return;
    FFullSize = v;
    if (FDocked) FCurrentDock->ArrangeToolbars();
}

void TTBCustomDockableWindow::SetStretch(bool v) {
    if (v == FStretch) return;
    FStretch = v;
    if (FDocked) FCurrentDock->ArrangeToolbars();
}

void TTBCustomDockableWindow::SetAutoResize(bool v) {
    if (v == FAutoResize) return;
    FAutoResize = v;
    // Switching auto-resize off keeps the current size; switching it on fits the window to its
    // contents at once.
    if (v) Arrange();
}

void TTBCustomDockableWindow::SetDefaultDock(TTBDock* dock) {
    if (dock == FDefaultDock) return;
    FDefaultDock = dock;
    // With the free notification, Notification clears FDefaultDock when that dock is freed.
    if (dock) dock->FreeNotification(this);
}

void TTBCustomDockableWindow::SetLastDock(TTBDock* dock) {
    // While UseLastDock is on and the window is docked, the last dock is pinned to the current
    // dock. Example: docked on A, SetLastDock(B) turns into A and changes nothing.
    if (FUseLastDock && FCurrentDock) dock = FCurrentDock;
    if (dock == FLastDock) return;
    // A previous last dock that is also the parent keeps the window, because it is still its
    // current dock.
    if (FLastDock && FLastDock != Parent()) FLastDock->ChangeDockList(false, this);
    FLastDock = dock;
    if (dock) {
        // Recording a non-null last dock switches UseLastDock on.
        FUseLastDock = true;
        dock->FreeNotification(this);
        dock->ChangeDockList(true, this);
    }
}

void TTBCustomDockableWindow::SetUseLastDock(bool v) {
    FUseLastDock = v;
    // Switched off, the null clears the record and takes the window off that dock's list.
    SetLastDock(v ? FCurrentDock : nullptr);
}

void TTBCustomDockableWindow::SetCurrentDock(TTBDock* dock) {
    // Ignored while loading, because the property is never streamed and the parent read with the
    // window stands. Null sends the window to the valid tool-window parent form.
    if (Loading(this)) return;
    if (dock)
        SetParent(dock);
    else
        SetParent(ValidToolWindowParentForm());
}

void TTBCustomDockableWindow::Notification(TComponent* component, TOperation operation) {
    TCustomControl::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FDefaultDock) FDefaultDock = nullptr;
    if (component == FLastDock) FLastDock = nullptr;
    // The forms come from AddDockForm, which asks to be told when they are freed.
    std::erase(FDockForms, component);
    if (FFloatParent && component == FFloatParent->OwnerForm()) {
        // The form the window floats for goes: under fmOnTopOfAllForms the floating form forgets it;
        // otherwise the window leaves the floating form, which is freed.
        if (FFloatingMode == fmOnTopOfAllForms && Parent() == FFloatParent) {
            // Under fmOnTopOfAllForms the floating form outlives the owner form, so only its
            // reference to that form is cleared.
            FFloatParent->FOwnerForm = nullptr;
        } else if (Parent() == FFloatParent) {
            // Going through SetParent frees the floating form that is left, unless a smooth drag
            // keeps it.
            SetParent(nullptr);
        } else {
            // The floating form does not host the window (a form kept for a drag), so it is
            // unlinked and freed directly.
            TTBFloatingWindowParent* form = FFloatParent;
            FFloatParent = nullptr;
            form->FFloatedWindow = nullptr;
            form->Free();
        }
    }
}

void TTBCustomDockableWindow::AddDockForm(TCustomForm* form) {
    // Null and already-listed forms are ignored, so each form is listed and notified once.
    if (!form || std::find(FDockForms.begin(), FDockForms.end(), form) != FDockForms.end()) return;
    FDockForms.push_back(form);
    form->FreeNotification(this);
}

void TTBCustomDockableWindow::RemoveDockForm(TCustomForm* form) {
    std::erase(FDockForms, form);
}

void TTBCustomDockableWindow::DefineProperties(TFiler& filer) {
    TCustomControl::DefineProperties(filer);
    // The flag is written only outside design mode, and its value is always true. Loaded reads its
    // absence as a design-time stream whose floating position is relative to the form.
    filer.DefineProperty<bool>(
        "SavedAtRunTime", [this](const bool& v) { FSavedAtRunTime = v; }, [] { return true; },
        !ComponentState().Contains(csDesigning));
}

// While docked the last dock equals the current dock and can be rebuilt from the parent, so it is
// not stored.
bool TTBCustomDockableWindow::IsLastDockStored() const { return FUseLastDock && !FCurrentDock; }

bool TTBCustomDockableWindow::IsSizeStored() const { return !(FAutoResize && (FDocked || FFloating)); }

TComponent* TTBCustomDockableWindow::GetParentComponent() const {
    // A floating window streams as a child of the form it belongs to.
    if (Parent() && Parent()->Is<TTBFloatingWindowParent>()) return nullptr;
    return TCustomControl::GetParentComponent();
}

// ---- virtual hooks: the base behaviour ----

TPoint TTBCustomDockableWindow::CalcNCSizes() {
    // Outside a dock there is no extra frame; inside, it depends on the dock's orientation,
    // whether the dock allows dragging, and the drag-handle size.
    if (!FDocked) return {0, 0};
    const TSize2 nc = DockedNCSizeOn(FCurrentDock);
    return {nc.cx, nc.cy};
}

bool TTBCustomDockableWindow::CanDockTo(TTBDock* dock) { return FDockableTo.Contains(dock->Position()); }

// canMove is written only on a hit, so the caller must set it beforehand. Transparent and hidden
// children let the point through to the window.
bool TTBCustomDockableWindow::ControlExistsAtPos(TPoint p, bool& canMove) {
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (!c->Visible() || ChildControlTransparent(c)) continue;
        if (c->BoundsRect().Contains(p)) {
            canMove = false;
            return true;
        }
    }
    return false;
}

TRect TTBCustomDockableWindow::GetDockedCloseButtonRect(bool leftRight) {
    return DockedCloseButtonRect(leftRight, DragHandleSizeNow(), ClientWidth());
}

// The base hooks do nothing: the shrink mode is tbsmNone, the sizes passed by reference come back
// unchanged, and resizing, ordering and position data get no handling.
void TTBCustomDockableWindow::GetMinShrinkSize(TPoint&) {}
void TTBCustomDockableWindow::GetMinMaxSize(int&, int&, int&, int&) {}
TTBShrinkMode TTBCustomDockableWindow::GetShrinkMode() { return tbsmNone; }
void TTBCustomDockableWindow::SizeChanging(int, int) {}

TPoint TTBCustomDockableWindow::GetFloatingBorderSize() {
    // A resizable floating window gets the sizing-frame metrics; otherwise it gets the thinner
    // fixed-frame metrics.
    if (FResizable) return {GetSystemMetrics(SM_CXSIZEFRAME), GetSystemMetrics(SM_CYSIZEFRAME)};
    return {GetSystemMetrics(SM_CXFIXEDFRAME), GetSystemMetrics(SM_CYFIXEDFRAME)};
}

bool TTBCustomDockableWindow::ChildControlTransparent(TControl*) { return false; }
void TTBCustomDockableWindow::DoDockChangingHidden(bool newFloating, TTBDock* dockingTo) {
    if (OnDockChangingHidden) OnDockChangingHidden(this, newFloating, dockingTo);
}
void TTBCustomDockableWindow::InitializeOrdering() {}
void TTBCustomDockableWindow::ResizeBegin(TTBSizeHandle) {}
void TTBCustomDockableWindow::ResizeEnd() {}
void TTBCustomDockableWindow::ResizeTrack(TRect&, const TRect&) {}
void TTBCustomDockableWindow::ResizeTrackAccept() {}
void TTBCustomDockableWindow::ResizeCancel() {}
void TTBCustomDockableWindow::DoneReadingPositionData(const TTBReadPositionData&) {}
void TTBCustomDockableWindow::ReadPositionData(const TTBReadPositionData&) {}
void TTBCustomDockableWindow::WritePositionData(const TTBWritePositionData&) {}

// ---- frame sizes ----

int TTBCustomDockableWindow::DragHandleSizeNow() const { return DragHandleSize(FDragHandleStyle, FCloseButtonWhenDocked); }

TSize2 TTBCustomDockableWindow::DockedNCSizeOn(const TTBDock* dock) const {
    return DockedNCSize(dock->IsLeftRight(), dock->AllowDrag(), DragHandleSizeNow());
}

bool TTBCustomDockableWindow::IsMovable() const { return FFloating || DockAllowsDrag(); }

// ---- arranging and sizing ----

void TTBCustomDockableWindow::Arrange() {
    // Arranging is deferred while updates are held, while loading and without a parent. EndUpdate,
    // Loaded and SetParent each call Arrange later.
    if (FArrangeLock > 0 || Loading(this) || !Parent()) {
        FArrangePending = true;
        return;
    }
    FArrangePending = false;
    // DoArrange returns the content size; ChangeSize adds the non-client frame to it.
    const TPoint size = DoArrange(true, TBGetDockTypeOf(FCurrentDock, FFloating), FFloating, FCurrentDock);
    if (FAutoResize && (FDocked || FFloating)) ChangeSize(size.X, size.Y);
}

void TTBCustomDockableWindow::EndUpdate() {
    // Surplus EndUpdate calls are ignored, so the lock never goes below zero.
    if (FArrangeLock <= 0) return;
    if (--FArrangeLock == 0 && FArrangePending) Arrange();
}

void TTBCustomDockableWindow::ChangeSize(int width, int height) {
    if (FDocked) {
        // A docked window is sized by its dock, so no bounds are set here.
        FCurrentDock->ArrangeToolbars();
        return;
    }
    const TPoint nc = CalcNCSizes();
    width += nc.X;
    height += nc.Y;
    if (!FFloating) {
        // On an ordinary parent, a window anchored on both opposite sides keeps its current
        // dimension along that axis.
        if (Anchors().Contains(akLeft) && Anchors().Contains(akRight)) width = Width();
        if (Anchors().Contains(akTop) && Anchors().Contains(akBottom)) height = Height();
    }
    // The raised depth marks the resize as the window's own; the handler lowers it again if
    // SetBounds throws.
    ++FBoundsUpdateDepth;
    try {
        SetBounds(Left(), Top(), width, height);
    } catch (...) {
        --FBoundsUpdateDepth;
        throw;
    }
    --FBoundsUpdateDepth;
}

void TTBCustomDockableWindow::SetBounds(int left, int top, int width, int height) {
    // Any real size change is reported except a docked resize the window makes itself.
    if ((width != Width() || height != Height()) && !(FDocked && FBoundsUpdateDepth > 0))
        SizeChanging(width, height);
    // A designer moving a docked window at design time is turned into row and position values
    // instead of free bounds.
    if (FDocked && FBoundsUpdateDepth == 0 && ComponentState().Contains(csDesigning) && !Loading(this)) {
        // Moved by the designer: the row from the centre across the rows, the offset along the row.
        const bool leftRight = FCurrentDock->IsLeftRight();
        // Example on a left/right dock: left 30 and width 20 give a centre at x 40, which picks
        // the row, and the top becomes the position along it.
        FDockRow = FCurrentDock->GetDesignModeRowOf(leftRight ? left + width / 2 : top + height / 2);
        FDockPos = leftRight ? top : left;
        TCustomControl::SetBounds(left, top, width, height);
        FCurrentDock->ArrangeToolbars();
        return;
    }
    if (FFloating && FFloatParent && !ComponentState().Contains(csDesigning)) {
        // The floating form takes the size around the window, which stays in its corner.
        TTBFloatingFrame frame = FFloatParent->Frame();
        // With a zero-sized frame, ClientRect gives only the border insets. Example: insets 4, 20,
        // -4, -4 make the form width + 8 wide and height + 24 high.
        frame.Width = 0;
        frame.Height = 0;
        const TRect nc = frame.ClientRect();  // the frame's left and top, and (negative) right and bottom
        const int formWidth = width + nc.Left - nc.Right;
        const int formHeight = height + nc.Top - nc.Bottom;
        FFloatParent->SetBounds(FFloatParent->Left(), FFloatParent->Top(), formWidth, formHeight);
        // The window always sits at the floating form's client origin.
        left = 0;
        top = 0;
    }
    TCustomControl::SetBounds(left, top, width, height);
}

void TTBCustomDockableWindow::Moved() {
    // Suppressed while loading and while SetParent holds FMoveEventLock; SetParent reports the
    // move once afterwards.
    if (Loading(this) || FMoveEventLock > 0) return;
    if (OnMove) OnMove(this);
}

void TTBCustomDockableWindow::Loaded() {
    TCustomControl::Loaded();
    // FSavedAtRunTime is unset for a design-time stream.
    if (FFloating && !FSavedAtRunTime && !ComponentState().Contains(csDesigning)) {
        // Streamed inside a floating form: its place was kept relative to its form; it becomes a screen point.
        if (TCustomForm* form = ToolWindowParentForm(); form && form->HandleAllocated()) {
            // The floating form's own position is used when one exists; otherwise the window's.
            POINT screen{FFloatParent ? FFloatParent->Left() : Left(), FFloatParent ? FFloatParent->Top() : Top()};
            ::ClientToScreen(form->Handle(), &screen);
            SetFloatingPosition({screen.x, screen.y});
        }
        MoveOnScreen(false);
    }
    // Ordering is set up before the first arrange.
    InitializeOrdering();
    Arrange();
}

// ---- moving between docks ----

void TTBCustomDockableWindow::SetParent(TWinControl* newParent) {
    auto* newDock = dynamic_cast<TTBDock*>(newParent);
    auto* newFloatParent = dynamic_cast<TTBFloatingWindowParent*>(newParent);
    const bool newFloating = newFloatParent != nullptr;
    // Same parent: only the cached flags are synced with it, and no events fire.
    if (newParent == Parent()) {
        FCurrentDock = newDock;
        FFloating = newFloating;
        FDocked = newDock != nullptr;
        UpdateFloatingList();
        return;
    }
    const bool destroying = ComponentState().Contains(csDestroying);
    // Events fire only for a real move to a parent, never during destruction or on removal to
    // null.
    if (!destroying && newParent) {
        if (OnDockChanging) OnDockChanging(this, newFloating, newDock);
        if (OnRecreating) OnRecreating(this);
    }
    // The counters stay raised for the whole move; release lowers them in reverse order and
    // re-runs UpdateVisibility.
    ++FHideNesting;
    ++FMoveEventLock;
    UpdateVisibility();
    TTBDock* oldDock = FCurrentDock;
    auto* oldFloatParent = dynamic_cast<TTBFloatingWindowParent*>(Parent());
    // Each dock holds its updates so it rearranges once at the end; the new dock gets its own pair
    // only when it is a different dock, which keeps the counts balanced.
    if (oldDock) oldDock->BeginUpdate();
    if (newDock && newDock != oldDock) newDock->BeginUpdate();
    ++FBoundsUpdateDepth;
    // Called on both the normal and the failure path, so the counts and locks always return to
    // their starting values.
    auto release = [&] {
        --FBoundsUpdateDepth;
        if (newDock && newDock != oldDock) newDock->EndUpdate();
        if (oldDock) oldDock->EndUpdate();
        --FMoveEventLock;
        --FHideNesting;
        UpdateVisibility();
    };
    try {
        if (newParent) DoDockChangingHidden(newFloating, newDock);
        BeginUpdate();
        FShrunkLength = 0;
        if (oldDock) {
            // A dock that is also the last dock in use keeps the window on its list.
            if (!(FUseLastDock && oldDock == FLastDock)) oldDock->ChangeDockList(false, this);
            oldDock->ToolbarVisibilityChanged(this, true);
        }
        // The new frame must be known before the window meets its new parent (its non-client size follows).
        FCurrentDock = newDock;
        FFloating = newFloating;
        FDocked = newDock != nullptr;
        try {
            MoveToParent(newParent);
        } catch (...) {
            // If the reparent fails, the flags are rebuilt from the parent actually in place.
            FCurrentDock = dynamic_cast<TTBDock*>(Parent());
            FDocked = FCurrentDock != nullptr;
            FFloating = Parent() && Parent()->Is<TTBFloatingWindowParent>();
            throw;
        }
        // -1 makes the row be worked out again on the next arrange.
        FArrangedRow = -1;
        // A smooth drag keeps the old floating form; the window frees it in BeforeDestruction.
        if (oldFloatParent && oldFloatParent != newFloatParent && !FDragIsSmooth) {
            if (FFloatParent == oldFloatParent) FFloatParent = nullptr;
            oldFloatParent->FFloatedWindow = nullptr;
            if (!oldFloatParent->ComponentState().Contains(csDestroying)) oldFloatParent->Free();
        }
        if (newFloatParent) FFloatParent = newFloatParent;
        if (newDock) {
            // Without last-dock tracking, or during a smooth drag, the window is just added to the
            // list; otherwise SetLastDock adds it and records the dock.
            if (!FUseLastDock || FDragIsSmooth) {
                newDock->ChangeDockList(true, this);
            } else {
                SetLastDock(newDock);
                newDock->ToolbarVisibilityChanged(this, false);
            }
        }
        UpdateFloatingList();
        if (FFloating) PlaceFloatingForm();
        Arrange();
        EndUpdate();
    } catch (...) {
        // The matching EndUpdate was skipped, so the lock is cleared outright.
        FArrangeLock = 0;
        release();
        throw;
    }
    release();
    // One OnMove after all locks are released replaces the moves suppressed during the reparent.
    if (Parent()) Moved();
    if (!destroying && newParent) {
        if (OnRecreated) OnRecreated(this);
        if (OnDockChanged) OnDockChanged(this);
    }
}

void TTBCustomDockableWindow::MoveToParent(TWinControl* newParent) {
    TCustomControl::SetParent(newParent);
    // The new parent changes the non-client size, so the frame is recomputed.
    if (HandleAllocated()) SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, kFrameChanged);
}

// ---- closing ----

void TTBCustomDockableWindow::Close() {
    bool canClose = true;
    // The handler may set canClose false to veto; the window is hidden before OnClose runs.
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    if (!canClose) return;
    Hide();
    if (OnClose) OnClose(this);
}

// ---- window ----

void TTBCustomDockableWindow::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    // Without these class styles, a resize no longer invalidates the whole window.
    params.ClassStyle &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

