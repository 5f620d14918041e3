// TTBCustomToolbar: where the view wraps and where the chevron starts, arranging, and the sizes a docked
// toolbar reports to its dock.

#include <algorithm>

#include "toolbar/TBToolbar.h"

namespace {

bool AnchoredLeftAndRight(const TControl* c) { return c->Anchors().Contains(akLeft) && c->Anchors().Contains(akRight); }

// The frame a docked toolbar has on `dock`: measured for that dock, so that a layout worked out for a dock
// the toolbar is only being dragged over is right too (on its current dock this is its own frame).
TSize2 FrameOn(const TTBCustomToolbar* toolbar, const TTBDock* dock) { return toolbar->DockedNCSizeOn(dock); }

}  // namespace

int TTBCustomToolbar::CalcWrapOffset(const TTBDock* dock) const {
    if (!dock) return FFloatingWidth;
    if (FShrinkMode != tbsmWrap) return 0;
    const TSize2 frame = FrameOn(this, dock);
    if (dock->IsLeftRight()) return dock->ClientHeight() - frame.cy;
    return dock->ClientWidth() - frame.cx;
}

int TTBCustomToolbar::CalcChevronOffset(const TTBDock* dock, TTBViewOrientation orientation) const {
    if (FShrinkMode != tbsmChevron || !IsDocked() || dock != CurrentDock()) return 0;
    const TSize2 frame = FrameOn(this, dock);
    return std::max(0, FShrunkLength - (orientation == tbvoVertical ? frame.cy : frame.cx));
}

void TTBCustomToolbar::UpdateViewProperties() {
    if (!FView) return;
    // Everything is worked out before the view hears of it: each change invalidates its positions, which
    // forgets the length the dock assigned.
    const TTBViewOrientation orientation = ViewOrientationOf(TBGetDockTypeOf(CurrentDock(), Floating()));
    int chevronOffset = 0, wrapOffset = 0;
    if (IsDocked() || Floating()) {
        chevronOffset = CalcChevronOffset(CurrentDock(), orientation);
        wrapOffset = CalcWrapOffset(Floating() ? nullptr : CurrentDock());
    } else if (!AutoResize() || AnchoredLeftAndRight(this)) {
        // On a bare form the toolbar's own width is the limit, unless it grows to fit its items.
        if (FShrinkMode == tbsmChevron) chevronOffset = ClientWidth();
        else if (FShrinkMode == tbsmWrap) wrapOffset = ClientWidth();
    }
    FView->SetOrientation(orientation);
    FView->SetChevronSize(kToolbarChevronSize);
    FView->SetChevronOffset(chevronOffset);
    FView->SetWrapOffset(wrapOffset);
}

void TTBCustomToolbar::GetMinBarSize(TPoint& size) const {
    size = TPoint{0, 0};
    if (!IsDocked()) return;
    const int rowSize = CurrentDock()->GetMinRowSize(ArrangedRow(), this);
    if (CurrentDock()->IsLeftRight()) size.X = rowSize;
    else size.Y = rowSize;
}

TPoint TTBCustomToolbar::DoArrange(bool canMoveControls, TTBDockType, bool newFloating, TTBDock* newDock) {
    if (!FView) return {0, 0};
    if (canMoveControls) {
        UpdateViewProperties();
        return FView->UpdatePositions();
    }
    const TTBViewOrientation orientation = ViewOrientationOf(TBGetDockTypeOf(newDock, newFloating));
    TPoint baseSize, size;
    int wrappedLines = 1;
    FView->CalculatePositions(false, orientation, CalcWrapOffset(newDock), CalcChevronOffset(newDock, orientation),
                              kToolbarChevronSize, baseSize, size, wrappedLines);
    FLastWrappedLines = wrappedLines;
    return size;
}

TPoint TTBCustomToolbar::GetBaseSize() {
    if (FView) FView->ValidatePositions();
    return FBaseSize;
}

void TTBCustomToolbar::GetMinShrinkSize(TPoint& size) {
    TTBItemViewer* viewer = FView ? FView->HighestPriorityViewer() : nullptr;
    if (!viewer) return;
    const bool leftRight = CurrentDock() && CurrentDock()->IsLeftRight();
    // The frame is the one the toolbar has on the dock that asks, as for the wrap and chevron offsets.
    const TSize2 frame = CurrentDock() ? FrameOn(this, CurrentDock())
                                       : TSize2{Width() - ClientWidth(), Height() - ClientHeight()};
    if (leftRight)
        size.Y = viewer->BoundsRect.Height() + frame.cy + kToolbarChevronSize;
    else
        size.X = viewer->BoundsRect.Width() + frame.cx + kToolbarChevronSize;
}

void TTBCustomToolbar::AlignControls(TRect&) {
    if (FDisableAlignArrange == 0) Arrange();
}
