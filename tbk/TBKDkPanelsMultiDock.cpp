// TTBKMultiDock: one row of dockable panels sharing the dock's length.

#include "tbk/TBKDkPanelsMultiDock.h"

#include <algorithm>

#include "rtl/SysUtils.h"
#include "tbk/TBKAssert.h"
#include "tbk/TBKDkPanelsDockable.h"
#include "tbk/core/MultiDockLayout.h"
#include "toolbar/model/TBDockLayout.h"

namespace {

bool Designing(const TComponent* c) { return c->ComponentState().Contains(csDesigning); }

// The arrangement order: by DockPos, a window still loading with no position last; equal keys keep their
// list order (the sort is stable).
bool ComesFirst(const TTBCustomDockableWindow* a, const TTBCustomDockableWindow* b) {
    return tbkcore::CompareKeys(tbkcore::DockSortKey(a->DockPos(), a->ComponentState().Contains(csLoading)),
                                tbkcore::DockSortKey(b->DockPos(), b->ComponentState().Contains(csLoading))) < 0;
}

}  // namespace

const TMetaClass& TTBKMultiDock::StaticClass() {
    static const TMetaClass info = TClassDef<TTBKMultiDock>("TTBKMultiDock");
    return info;
}

TTBKMultiDock::TTBKMultiDock(TComponent* owner) : TTBDock(owner) {}

void TTBKMultiDock::ValidateInsert(TComponent* component) {
    if (!component->Is<TTBKDockablePanel>())
        throw EInvalidOperation("Cannot insert " + component->ClassName() + " into TTBKMultiDock");
    TTBDock::ValidateInsert(component);
}

bool TTBKMultiDock::Accepts(TTBCustomDockableWindow* window) {
    return window->Is<TTBKDockablePanel>() && TTBDock::Accepts(window);
}

int TTBKMultiDock::AvailableLength() const {
    int length = std::max(0, IsLeftRight() ? ClientHeight() : ClientWidth());
    if (Designing(this)) length = std::max(0, length - 16);
    return length;
}

std::vector<TTBKDockablePanel*> TTBKMultiDock::PanelsByPosition() const {
    std::vector<TTBKDockablePanel*> panels;
    for (TTBCustomDockableWindow* w : FVisibleWindows)
        if (auto* panel = dynamic_cast<TTBKDockablePanel*>(w)) panels.push_back(panel);
    std::stable_sort(panels.begin(), panels.end(), [](const TTBKDockablePanel* a, const TTBKDockablePanel* b) {
        return tbkcore::CompareKeys(a->ArrangedPos(), b->ArrangedPos()) < 0;
    });
    return panels;
}

void TTBKMultiDock::ResizeVisiblePanels(int size) {
    BeginUpdate();
    try {
        for (TTBKDockablePanel* panel : PanelsByPosition()) {
            if (IsLeftRight())
                panel->SetDockedWidth(size);
            else
                panel->SetDockedHeight(size);
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TTBKMultiDock::ArrangeNow() {
    const bool vertical = IsLeftRight();
    const int available = AvailableLength();

    for (size_t i = FDockedWindows.size(); i-- > 0;) {
        TTBCustomDockableWindow* w = FDockedWindows[i];
        if (!w->ComponentState().Contains(csDestroying)) continue;
        FDockedWindows.erase(FDockedWindows.begin() + static_cast<std::ptrdiff_t>(i));
        std::erase(FVisibleWindows, w);
    }
    for (TTBCustomDockableWindow* w : FDockedWindows) w->SetDockRow(0);

    std::vector<TTBCustomDockableWindow*> sorted = FDockedWindows;
    const auto draggedAt = std::find(sorted.begin(), sorted.end(), DraggedWindow);
    const std::ptrdiff_t draggedIndex = draggedAt == sorted.end() ? -1 : draggedAt - sorted.begin();
    std::stable_sort(sorted.begin(), sorted.end(), ComesFirst);
    // The row is fitted to the length by the panels' shares, so it never overflows the way a standard dock's
    // row does: this arrangement never sets DragMaySplit, a drag along the dock never turns row splitting on,
    // and a dragged panel changes places by where it is dropped. The rule below stays for a drag state set
    // from outside.
    if (draggedIndex >= 0 && DragSplitsRow) {
        // A window dragged along its row keeps its place in the list.
        std::erase(sorted, DraggedWindow);
        sorted.insert(sorted.begin() + draggedIndex, DraggedWindow);
    }
    std::stable_sort(FVisibleWindows.begin(), FVisibleWindows.end(), ComesFirst);

    std::vector<TTBKDockablePanel*> panels;
    std::vector<tbkcore::PanelSpan> spans;
    for (TTBCustomDockableWindow* w : FVisibleWindows) {
        auto* panel = dynamic_cast<TTBKDockablePanel*>(w);
        if (!panel) continue;
        int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
        panel->ConstrainedResize(minWidth, minHeight, maxWidth, maxHeight);
        tbkcore::PanelSpan span =
            tbkcore::PanelLimits(vertical ? minHeight : minWidth, vertical ? maxHeight : maxWidth, available);
        span.Length = tbkcore::ClampToLimits(span, vertical ? panel->SplitHeight() : panel->SplitWidth());
        panels.push_back(panel);
        spans.push_back(span);
    }
    TbkAssert(tbkcore::FitPanelLengths(spans, available), "TBKDkPanels", 1208);

    for (size_t i = 0; i < panels.size(); ++i) {
        TTBKDockablePanel* panel = panels[i];
        panel->FArrangedRow = 0;
        panel->FArrangedPos = spans[i].Position;
        if (CommitOnArrange) {
            panel->SetDockRow(0);
            panel->SetDockPos(spans[i].Position);
        }
    }
    if (CommitOnArrange) FDockedWindows = sorted;

    if (panels.empty()) {
        const int thickness = Designing(this) ? 7 : EmptyDockThickness(FixAlign(), false);
        if (vertical)
            ChangeWidthHeight(thickness, Height());
        else
            ChangeWidthHeight(Width(), thickness);
        return;
    }

    // The thickness: the thickest panel, or, while a panel's free edge is dragged, that panel's size.
    int thickness = 0;
    const auto resizing = std::find_if(panels.begin(), panels.end(),
                                       [](const TTBKDockablePanel* p) { return p->DockedResizingActive(); });
    if (resizing != panels.end()) {
        thickness = vertical ? (*resizing)->Width() : (*resizing)->Height();
        for (TTBKDockablePanel* panel : panels) {
            int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
            panel->ConstrainedResize(minWidth, minHeight, maxWidth, maxHeight);
            thickness = std::max(thickness, vertical ? minWidth : minHeight);
        }
    } else {
        for (TTBKDockablePanel* panel : panels) {
            if (panel == DraggedWindow && panels.size() > 1 && FPanelThickness > 0) continue;
            const TPoint base = panel->GetBaseSize();
            const TSize2 nc = panel->DockedNCSizeOn(this);
            thickness = std::max(thickness, vertical ? base.X + nc.cx : base.Y + nc.cy);
        }
    }
    if (thickness > 0) FPanelThickness = thickness;

    for (size_t i = 0; i < panels.size(); ++i) {
        TTBKDockablePanel* panel = panels[i];
        // Every panel takes the shared thickness as its docked size, so that the row keeps it after a drag
        // that made it thinner.
        const TSize2 nc = panel->DockedNCSizeOn(this);
        if (vertical)
            panel->FDockedWidth = std::max(thickness - nc.cx, panel->MinClientWidth());
        else
            panel->FDockedHeight = std::max(thickness - nc.cy, panel->MinClientHeight());
        ++panel->FBoundsUpdateDepth;
        try {
            if (vertical)
                panel->SetBounds(0, spans[i].Position, thickness, spans[i].Length);
            else
                panel->SetBounds(spans[i].Position, 0, spans[i].Length, thickness);
        } catch (...) {
            --panel->FBoundsUpdateDepth;
            throw;
        }
        --panel->FBoundsUpdateDepth;
        if (Designing(this) && panel->HandleAllocated())
            MoveWindow(panel->Handle(), panel->Left(), panel->Top(), panel->Width(), panel->Height(), TRUE);
    }
    if (vertical)
        ChangeWidthHeight(Width() - ClientWidth() + thickness, Height());
    else
        ChangeWidthHeight(Width(), Height() - ClientHeight() + thickness);
}

void TTBKMultiDock::Paint() {
    if (!Designing(this)) return;
    TCanvas* canvas = Canvas();
    canvas->Pen()->SetColor(clBtnHighlight);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Brush()->SetColor(clBtnHighlight);
    canvas->Brush()->SetStyle(bsFDiagonal);
    canvas->Rectangle(ClientRect());
}
