// Size constraints of controls and scrolling a windowed control's content.

#include "forms/Controls.h"

#include <algorithm>

// ---- TSizeConstraints ----

const TMetaClass& TSizeConstraints::StaticClass() {
    static const TMetaClass info = TClassDef<TSizeConstraints>("TSizeConstraints")
        .Prop("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight, 0)
        .Prop("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth, 0)
        .Prop("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight, 0)
        .Prop("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth, 0);
    return info;
}

// Negative values are clamped to 0, so -5 is stored as 0, which ApplyConstraints treats as no
// limit. OnChange fires only when the stored value really changes.
void TSizeConstraints::SetValue(int& field, int value) {
    value = std::max(value, 0);
    if (value == field) return;
    field = value;
    if (OnChange) OnChange(this);
}

// Copies all four limits and then fires OnChange once, even if nothing differed. A source of any
// other type goes to TPersistent::Assign.
void TSizeConstraints::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TSizeConstraints*>(source)) {
        FMinWidth = other->FMinWidth;
        FMinHeight = other->FMinHeight;
        FMaxWidth = other->FMaxWidth;
        FMaxHeight = other->FMaxHeight;
        if (OnChange) OnChange(this);
        return;
    }
    TPersistent::Assign(source);
}

// ---- TControl ----

void TControl::ConstrainedResize(int& minWidth, int& minHeight, int& maxWidth, int& maxHeight) {
    if (OnConstrainedResize) OnConstrainedResize(this, minWidth, minHeight, maxWidth, maxHeight);
}

// Starts from the stored limits. OnConstrainedResize may then tighten or loosen them for this one
// call without touching the stored values.
void TControl::GetConstraints(int& minWidth, int& minHeight, int& maxWidth, int& maxHeight) {
    minWidth = FConstraints->MinWidth();
    minHeight = FConstraints->MinHeight();
    maxWidth = FConstraints->MaxWidth();
    maxHeight = FConstraints->MaxHeight();
    ConstrainedResize(minWidth, minHeight, maxWidth, maxHeight);
}

void TControl::ApplyConstraints(int& width, int& height) {
    int minWidth, minHeight, maxWidth, maxHeight;
    GetConstraints(minWidth, minHeight, maxWidth, maxHeight);
    // A maximum below the minimum gives way to the minimum.
    if (maxWidth > 0) width = std::min(width, maxWidth);
    if (maxHeight > 0) height = std::min(height, maxHeight);
    // Worked example: min 100, max 80, asked width 120. The max step gives 80, then the min step
    // gives 100.
    if (minWidth > 0) width = std::max(width, minWidth);
    if (minHeight > 0) height = std::max(height, minHeight);
}

void TControl::ConstraintsChanged(TObject*) {
    // While loading, the bounds and limits arrive in any order, so nothing is reapplied. Otherwise
    // SetBounds with the current bounds runs the new limits through ApplyConstraints.
    if (ComponentState().Contains(csLoading)) return;
    SetBounds(FLeft, FTop, FWidth, FHeight);
}

// ---- TWinControl ----

void TWinControl::LimitTrackSize(MINMAXINFO& info) {
    int minWidth, minHeight, maxWidth, maxHeight;
    GetConstraints(minWidth, minHeight, maxWidth, maxHeight);
    if (minWidth > 0) info.ptMinTrackSize.x = minWidth;
    if (minHeight > 0) info.ptMinTrackSize.y = minHeight;
    // The maximum track size never drops below the minimum. For example, max 80 with min 100 gives
    // a maximum track size of 100.
    if (maxWidth > 0) info.ptMaxTrackSize.x = std::max(maxWidth, minWidth);
    if (maxHeight > 0) info.ptMaxTrackSize.y = std::max(maxHeight, minHeight);
}

// A zero offset does nothing. Without a window, only the recorded positions of the children move.
void TWinControl::ScrollBy(int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    if (FHandle) ScrollWindowEx(FHandle, dx, dy, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    // The windows moved with the scroll (their bounds follow through WM_WINDOWPOSCHANGED); the rest here.
    for (TControl* child : FControls) {
        auto* window = dynamic_cast<TWinControl*>(child);
        if (window && window->HandleAllocated()) {
            window->UpdateBoundsFromWindow();
            continue;
        }
        // Windowless children have no window for the scroll to move, so their recorded position is
        // shifted by hand. For example, dx = -10 moves a label at Left 40 to 30.
        child->FLeft += dx;
        child->FTop += dy;
    }
    // Paints the strip that SW_INVALIDATE exposed right away instead of waiting for the next
    // WM_PAINT.
    if (FHandle) UpdateWindow(FHandle);
}
