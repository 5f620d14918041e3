// TTBCustomToolbar: ordinary controls on a toolbar, each shown through a control item that wraps it, and
// the toolbar's children in form files.

#include <algorithm>

#include "toolbar/TBToolbar.h"

// Scans only the direct children of FItem and returns the first control item whose control is this
// one, or null when there is no FItem or no item wraps it.
TTBControlItem* TTBCustomToolbar::FindWrapper(TControl* control) const {
    if (!FItem) return nullptr;
    for (int i = 0; i < FItem->Count(); ++i)
        if (auto* wrapper = dynamic_cast<TTBControlItem*>(FItem->Items(i)); wrapper && wrapper->Control() == control)
            return wrapper;
    return nullptr;
}

// The wrapper belongs to the toolbar's owner. At design time it takes the first free
// "TBControlItemN" name: with TBControlItem1 and TBControlItem2 taken, it becomes TBControlItem3.
TTBControlItem* TTBCustomToolbar::CreateWrapper(int index, TControl* control) {
    TComponent* owner = Owner();
    auto* wrapper = New<TTBControlItem>(owner, control);
    try {
        if (Designing() && owner) {
            for (int n = 1;; ++n) {
                const std::string name = "TBControlItem" + std::to_string(n);
                if (!owner->FindComponent(name)) {
                    wrapper->SetName(name);
                    break;
                }
            }
        }
        FItem->Insert(index, wrapper);
    } catch (...) {
        // If naming or inserting fails, the control is still the toolbar's child, so only the
        // wrapper is freed before the error passes on.
        wrapper->SetDontFreeControl(true);
        wrapper->Free();
        throw;
    }
    return wrapper;
}

void TTBCustomToolbar::CreateWrappersForAllControls() {
    // Gathers every unwrapped control before creating any wrapper. The new wrappers are appended
    // at the end of FItem in the order of the controls.
    std::vector<TControl*> unwrapped;
    for (int i = 0; i < ControlCount(); ++i)
        if (!FindWrapper(Controls(i))) unwrapped.push_back(Controls(i));
    for (TControl* control : unwrapped) CreateWrapper(FItem->Count(), control);
}

void TTBCustomToolbar::ControlChange(TControl* control, bool inserting) {
    // Acts only on insertion and only once per control. While loading or updating nothing is
    // wrapped here, because Loaded wraps them all at once.
    if (!inserting || Loading() || ComponentState().Contains(csUpdating) || !FItem || FindWrapper(control)) return;
    CreateWrapper(FItem->Count(), control);
}

void TTBCustomToolbar::ControlListChange(TControl* control, bool inserting) {
    if (inserting || !FItem) return;
    // The control leaves the toolbar but lives on: its wrappers go without it.
    while (TTBControlItem* wrapper = FindWrapper(control)) {
        wrapper->SetDontFreeControl(true);
        wrapper->Free();
    }
}

void TTBCustomToolbar::Loaded() {
    // Wrappers exist before the inherited Loaded runs.
    CreateWrappersForAllControls();
    TTBCustomDockableWindow::Loaded();
}

void TTBCustomToolbar::GetChildren(const TGetChildProc& proc, const TComponent* root) const {
    // Items are streamed first. After them come only the windowed controls that the root owns.
    if (FItem) FItem->GetChildren(proc, root);
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        if (control->Owner() == root && dynamic_cast<TWinControl*>(control)) proc(control);
    }
}

void TTBCustomToolbar::SetChildOrder(TComponent* child, int order) {
    // Only items are reordered; any other child is ignored.
    if (FItem && dynamic_cast<TTBCustomItem*>(child)) FItem->SetChildOrder(child, order);
}

void TTBCustomToolbar::GetTabOrderList(std::vector<TWinControl*>& list) {
    TTBCustomDockableWindow::GetTabOrderList(list);
    // Drops from the tab order every control the view reports off its edge, and each control
    // inside an off-edge windowed control.
    if (!FView) return;
    std::vector<TControl*> offEdge;
    FView->GetOffEdgeControlList(offEdge);
    for (TControl* hidden : offEdge) {
        const auto* hiddenWindow = dynamic_cast<TWinControl*>(hidden);
        std::erase_if(list, [&](TWinControl* c) {
            return c == hidden || (hiddenWindow && hiddenWindow->ContainsControl(c));
        });
    }
}
