// TTBKDockablePanel in a multi dock: which edges are split edges, and the split drag between neighbours.

#include <windowsx.h>

#include <algorithm>

#include "tbk/TBKAssert.h"
#include "tbk/TBKDkPanelsDockable.h"
#include "tbk/TBKDkPanelsDragLoop.h"
#include "tbk/TBKDkPanelsMultiDock.h"
#include "tbk/core/MultiDockLayout.h"

// Finds this panel among the dock's visible panels in position order and asks SplitEdgesOf which
// of its ends border a neighbour. A panel outside a multi dock, without a handle, or not visible
// has no split edge.
bool TTBKDockablePanel::CanSplitResize(TPanelEdge edge) {
    TTBKMultiDock* dock = MultiDock();
    if (!dock || !HandleAllocated()) return false;
    const std::vector<TTBKDockablePanel*> panels = dock->PanelsByPosition();
    const auto at = std::find(panels.begin(), panels.end(), this);
    if (at == panels.end()) return false;
    const tbkcore::SplitEdges edges =
        tbkcore::SplitEdgesOf(static_cast<int>(at - panels.begin()), static_cast<int>(panels.size()), ArrangedPos());
    // In a left/right dock the length runs downwards, so Top and Bottom are the leading and
    // trailing edges. In other docks Left and Right are.
    if (dock->IsLeftRight()) return edge == TPanelEdge::Top ? edges.Leading : edge == TPanelEdge::Bottom && edges.Trailing;
    return edge == TPanelEdge::Left ? edges.Leading : edge == TPanelEdge::Right && edges.Trailing;
}

// Runs a modal drag that moves the boundary between two neighbouring panels. The panels follow the
// cursor when every panel resizes smoothly; otherwise an outline bar follows it and the panels are
// sized once on release.
void TTBKDockablePanel::BeginSplitResizing(int hitCode) {
    const bool trailing = hitCode == HTDPSPLITRIGHT || hitCode == HTDPSPLITBOTTOM;
    const bool leading = hitCode == HTDPSPLITLEFT || hitCode == HTDPSPLITTOP;
    TTBKMultiDock* dock = MultiDock();
    if (!dock || !(trailing || leading) || !HandleAllocated() || !dock->HandleAllocated()) return;
    const std::vector<TTBKDockablePanel*> panels = dock->PanelsByPosition();
    // Returns unless the row holds as many panels as GetToolbarCount reports.
    if (static_cast<int>(panels.size()) != dock->GetToolbarCount()) return;
    // A hidden panel is not in the row: it has no edge to split.
    const auto self = std::find(panels.begin(), panels.end(), this);
    if (self == panels.end()) return;
    const bool vertical = dock->IsLeftRight();
    const int available = dock->AvailableLength();

    // The drag starts from the lengths the panels have now, not from their split sizes.
    std::vector<tbkcore::PanelSpan> start;
    for (TTBKDockablePanel* panel : panels) {
        int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
        panel->ConstrainedResize(minWidth, minHeight, maxWidth, maxHeight);
        tbkcore::PanelSpan span =
            tbkcore::PanelLimits(vertical ? minHeight : minWidth, vertical ? maxHeight : maxWidth, available);
        span.Length = vertical ? panel->Height() : panel->Width();
        span.Position = panel->ArrangedPos();
        start.push_back(span);
    }
    // Nothing starts when SplitPossible rejects the present lengths for the available length.
    if (!tbkcore::SplitPossible(start, available)) return;
    // A single panel without SmoothDockedResize makes the whole drag use the outline.
    const bool live = std::all_of(panels.begin(), panels.end(),
                                  [](const TTBKDockablePanel* p) { return p->SmoothDockedResize(); });
    // A leading split edge is the trailing edge of the panel before.
    const int index = static_cast<int>(self - panels.begin());
    // For example, grabbing panel 2's leading edge moves the split after panel 1, and grabbing its
    // trailing edge moves the split after panel 2.
    const int splitAfter = trailing ? index : index - 1;
    TbkAssert(splitAfter >= 0, "TBKDkPanels", 2082);
    // The trailing edge of the last panel is the dock's end: nothing lies behind it to give or take length.
    if (splitAfter >= static_cast<int>(panels.size()) - 1) return;

    // The dock's client rect is mapped to screen coordinates, so it matches the cursor position
    // that GetMessagePos reports.
    RECT client;
    GetClientRect(dock->Handle(), &client);
    MapWindowPoints(dock->Handle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    const TRect dockClient = Rect(client.left, client.top, client.right, client.bottom);
    const int origin = vertical ? dockClient.Top : dockClient.Left;
    const DWORD pressedAt = GetMessagePos();
    const TPoint cursor{GET_X_LPARAM(pressedAt), GET_Y_LPARAM(pressedAt)};
    // Gives the boundary's screen coordinate. With origin 100 and a span at position 0 with length
    // 150, it returns 250.
    auto splitAt = [&](const std::vector<tbkcore::PanelSpan>& spans) {
        const tbkcore::PanelSpan& s = spans[static_cast<size_t>(splitAfter)];
        return origin + s.Position + s.Length;
    };
    // SizeGuard is raised around each panel's SetBounds and split-size write. If anything throws,
    // every guard is lowered and the dock's update count is balanced before rethrowing.
    auto apply = [&](const std::vector<tbkcore::PanelSpan>& spans) {
        dock->BeginUpdate();
        try {
            for (size_t i = 0; i < panels.size(); ++i) {
                TTBKDockablePanel* panel = panels[i];
                const tbkcore::PanelSpan& s = spans[i];
                panel->SizeGuard = true;
                if (vertical) {
                    panel->SetBounds(panel->Left(), s.Position, panel->Width(), s.Length);
                    panel->SetSplitHeight(s.Length);
                } else {
                    panel->SetBounds(s.Position, panel->Top(), s.Length, panel->Height());
                    panel->SetSplitWidth(s.Length);
                }
                panel->SizeGuard = false;
            }
        } catch (...) {
            for (TTBKDockablePanel* panel : panels) panel->SizeGuard = false;
            dock->EndUpdate();
            throw;
        }
        dock->EndUpdate();
    };

    TScreenDC screen;
    TOutlineBar outline(screen.Get());
    std::vector<tbkcore::PanelSpan> current = start;
    if (!live) outline.MoveTo(OutlineBar(dockClient, splitAt(current), vertical));
    // Each move starts again from the start spans with the total offset from the press point, so
    // earlier steps never add up. A move whose clamped boundary lands where it already was changes
    // nothing.
    auto track = [&](TPoint p) {
        const int delta = vertical ? p.Y - cursor.Y : p.X - cursor.X;
        std::vector<tbkcore::PanelSpan> next = start;
        tbkcore::MoveSplit(next, splitAfter, delta);
        if (splitAt(next) == splitAt(current)) return;
        current = next;
        if (live)
            apply(current);
        else
            outline.MoveTo(OutlineBar(dockClient, splitAt(current), vertical));
    };
    RunPanelDragLoop(Handle(), track);
    // The outline is erased before the final spans are applied once.
    if (!live) {
        outline.Erase();
        apply(current);
    }
}
