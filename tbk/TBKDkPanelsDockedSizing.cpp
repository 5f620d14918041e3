// TTBKDockablePanel: the docked resize drag at the panel's free edge, and its stages for OnDockedResizing.

#include <windowsx.h>

#include "tbk/TBKAssert.h"
#include "tbk/TBKDkPanelsDockable.h"
#include "tbk/TBKDkPanelsDragLoop.h"
#include "tbk/TBKUtils.h"
#include "tbk/core/DockedResize.h"

// The first and the last stage: the handler sees the current size and may set another one (taken when it
// allows the drag).
bool TTBKDockablePanel::FireEdgeStage(bool vertical, TTBKResizingStage stage) {
    int newSize = vertical ? Height() : Width();
    bool allow = true;
    if (OnDockedResizing) OnDockedResizing(this, vertical, newSize, stage, allow);
    if (allow && newSize != (vertical ? Height() : Width()))
        SetBounds(Left(), Top(), vertical ? Width() : newSize, vertical ? newSize : Height());
    return allow;
}

bool TTBKDockablePanel::DoBeginDockedResizing(bool vertical) { return FireEdgeStage(vertical, rsBeginResizing); }

bool TTBKDockablePanel::DoEndDockedResizing(bool vertical) { return FireEdgeStage(vertical, rsEndResizing); }

// The edge stays on the dock's parent, then the size is kept within the client limits. A parent's client area
// holds the dock itself: the size is capped at its extent less 32, whatever size the panel has reached. An
// MDI parent form's client window is the room its docks leave: the panel may take all of it but 32 pixels on
// top of its own size.
bool TTBKDockablePanel::DoDockedResizing(bool vertical, int& newSize) {
    TWinControl* parent = CurrentDock() ? CurrentDock()->Parent() : nullptr;
    TbkAssert(parent != nullptr, "TBKDkPanels", 2352);
    const TPoint extent = GetClientSizeEx(parent);
    const int own = MDIClientWindowOf(parent) ? (vertical ? Height() : Width()) : 0;
    const TPoint nc = CalcNCSizes();
    newSize = vertical ? tbkcore::ClampDockedSize(newSize, nc.Y, own + extent.Y, FMinClientHeight, FMaxClientHeight)
                       : tbkcore::ClampDockedSize(newSize, nc.X, own + extent.X, FMinClientWidth, FMaxClientWidth);
    bool allow = true;
    if (OnDockedResizing) OnDockedResizing(this, vertical, newSize, rsResizing, allow);
    return allow;
}

namespace {

tbkcore::ResizeEdge EdgeOf(int hitCode) {
    switch (hitCode) {
        case HTLEFT:
            return tbkcore::ResizeEdge::Left;
        case HTTOP:
            return tbkcore::ResizeEdge::Top;
        case HTRIGHT:
            return tbkcore::ResizeEdge::Right;
        default:
            return tbkcore::ResizeEdge::Bottom;
    }
}

// The edge of `r` that moves.
int MovingEdge(const TRect& r, tbkcore::ResizeEdge edge) {
    switch (edge) {
        case tbkcore::ResizeEdge::Left:
            return r.Left;
        case tbkcore::ResizeEdge::Top:
            return r.Top;
        case tbkcore::ResizeEdge::Right:
            return r.Right;
        default:
            return r.Bottom;
    }
}

// `start` with its moving edge placed `size` pixels from the fixed one.
TRect WithSize(const TRect& start, tbkcore::ResizeEdge edge, int size) {
    TRect r = start;
    switch (edge) {
        case tbkcore::ResizeEdge::Left:
            r.Left = r.Right - size;
            break;
        case tbkcore::ResizeEdge::Top:
            r.Top = r.Bottom - size;
            break;
        case tbkcore::ResizeEdge::Right:
            r.Right = r.Left + size;
            break;
        default:
            r.Bottom = r.Top + size;
    }
    return r;
}

TRect ScreenClientRect(HWND wnd) {
    RECT r;
    GetClientRect(wnd, &r);
    MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return Rect(r.left, r.top, r.right, r.bottom);
}

}  // namespace

void TTBKDockablePanel::BeginDockedSizing(int hitCode) {
    // Only a docked panel has a free edge; a sizing code that reaches a floating or unplaced panel (sent,
    // or left over from before it left its dock) starts nothing.
    TTBDock* dock = CurrentDock();
    if (!dock || !HandleAllocated() || !dock->HandleAllocated()) return;
    const bool vertical = hitCode == HTTOP || hitCode == HTBOTTOM;
    if (!DoBeginDockedResizing(vertical)) return;
    const tbkcore::ResizeEdge edge = EdgeOf(hitCode);
    RECT window;
    GetWindowRect(Handle(), &window);
    const TRect start = Rect(window.left, window.top, window.right, window.bottom);
    const TRect dockClient = ScreenClientRect(dock->Handle());
    const TPoint nc = CalcNCSizes();
    const DWORD pressedAt = GetMessagePos();
    const TPoint cursor{GET_X_LPARAM(pressedAt), GET_Y_LPARAM(pressedAt)};
    const bool smooth = FSmoothDockedResize;

    TScreenDC screen;
    TOutlineBar outline(screen.Get());
    FDockedResizingActive = true;
    struct TActiveFlag {
        bool& Flag;
        ~TActiveFlag() { Flag = false; }
    } active{FDockedResizingActive};
    TRect last = start;
    auto apply = [&](const TRect& r) {
        dock->BeginUpdate();
        try {
            if (vertical)
                SetDockedHeight(r.Height() - nc.Y);
            else
                SetDockedWidth(r.Width() - nc.X);
            dock->ArrangeToolbars();
        } catch (...) {
            dock->EndUpdate();
            throw;
        }
        dock->EndUpdate();
    };
    if (!smooth) outline.MoveTo(OutlineBar(dockClient, MovingEdge(start, edge), vertical));
    auto track = [&](TPoint p) {
        const int travel = vertical ? p.Y - cursor.Y : p.X - cursor.X;
        int newSize = tbkcore::DockedDragSize(edge, vertical ? start.Height() : start.Width(), travel);
        if (!DoDockedResizing(vertical, newSize)) return;
        const TRect r = WithSize(start, edge, newSize);
        if (r == last) return;
        last = r;
        if (smooth)
            apply(r);
        else
            outline.MoveTo(OutlineBar(dockClient, MovingEdge(r, edge), vertical));
    };
    auto finish = [&] {
        const bool allowed = DoEndDockedResizing(vertical);
        if (!smooth) {
            outline.Erase();
            if (allowed) apply(last);
        } else if (!allowed) {
            apply(start);
        }
    };
    try {
        RunPanelDragLoop(Handle(), track);
    } catch (...) {
        // The drag still ends (the end stage fires); the first failure is the one reported.
        try {
            finish();
        } catch (...) {
        }
        throw;
    }
    // A resize ended by Esc keeps the last size, as a release does.
    finish();
}
