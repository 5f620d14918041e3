// Painting a view's viewers: draw order, colours, the disabled shadow and pending invalidations.

#include "forms/Graphics.h"
#include "toolbar/TBItemAccEvents.h"
#include "toolbar/TBItemCustom.h"
#include "toolbar/TBItemKinds.h"
#include "toolbar/TBItemView.h"
#include "toolbar/TBItemViewer.h"
#include "toolbar/Tbcommon.h"

namespace {

// Passed to TBAccNotifyEvent in NotifyFocusEvent as the event kind when the selection's focus is
// reported.
constexpr DWORD kAccEventFocus = 0x8005;
// Passed to TBAccNotifyEvent as the object id, with the selection's place among the accessible
// viewers as the child id.
constexpr LONG kAccObjectClient = -4;

}  // namespace

// Lays the view out, then draws every viewer onto the canvas. Unless vsDrawInOrder is set, the
// selection is skipped in the loop and drawn after all the others.
void TTBView::DrawSubitems(TCanvas* canvas) {
    // A layout that runs now must not paint the window once more from inside this paint.
    const bool wasPainting = FPainting;
    FPainting = true;
    try {
        ValidatePositions();
    } catch (...) {
        // FPainting is restored on both paths, so a layout that throws does not leave later paints
        // blocked.
        FPainting = wasPainting;
        throw;
    }
    FPainting = wasPainting;
    const bool inOrder = FState.Contains(vsDrawInOrder);
    for (TTBItemViewer* v : FViewers)
        if (inOrder || v != FSelected) DrawItem(v, canvas, false);
    // The selection last, so that its frame lies over its neighbours.
    if (!inOrder && FSelected) DrawItem(FSelected, canvas, false);
    // vsDrawInOrder holds for one call only, and every later paint puts the selection last again.
    FState.Exclude(vsDrawInOrder);
}

// Hidden viewers, viewers with an empty rectangle, and control items are skipped. Everything else
// is drawn either through a bitmap the size of the viewer, which is then copied onto the canvas,
// or straight onto the canvas with the origin moved. In both cases the viewer paints at (0,0).
void TTBView::DrawItem(TTBItemViewer* viewer, TCanvas* canvas, bool offscreen) {
    const TRect bounds = viewer->BoundsRect;
    if (!viewer->Show || bounds.Width() <= 0 || bounds.Height() <= 0 || viewer->Item()->Is<TTBControlItem>()) return;
    // Only the first draw after Invalidate goes through a bitmap, because the mark is cleared
    // here.
    if (viewer->State.Contains(tbisInvalidated)) {
        offscreen = true;
        viewer->State.Exclude(tbisInvalidated);
    }
    const int w = bounds.Width(), h = bounds.Height();
    TOwned<TBitmap> bitmap;
    TCanvas* target = canvas;
    POINT oldOrigin{};
    HDC dc = canvas->Handle();
    // Without a window handle no background can be fetched. The draw then falls back to the
    // canvas, and offscreen is reset so that the tail restores the origin instead of copying.
    if (offscreen && FWindow && FWindow->HandleAllocated()) {
        bitmap = MakeOwned<TBitmap>();
        bitmap->SetSize(w, h);
        target = bitmap->Canvas();
        HDC bdc = target->Handle();
        // The background comes from the window itself, shifted so that it lines up.
        SetWindowOrgEx(bdc, bounds.Left, bounds.Top, &oldOrigin);
        SendMessageW(FWindow->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(bdc), 0);
        SetWindowOrgEx(bdc, oldOrigin.x, oldOrigin.y, nullptr);
    } else {
        offscreen = false;
        // Moving the origin by minus the corner makes logical (0,0) land on the viewer's corner. A
        // viewer at (40,2) paints its (0,0) at device (40,2).
        OffsetWindowOrgEx(dc, -bounds.Left, -bounds.Top, &oldOrigin);
    }

    const bool selected = viewer == FSelected;
    const bool toolbarStyle = viewer->IsToolbarStyle();
    const bool enabled = viewer->Item()->Enabled();
    if (TFont* font = GetFont()) target->Font()->Assign(font);
    // Only menu-style selections get a solid highlight brush, using the flat-menu highlight when
    // flat menus are on. Toolbar-style viewers keep a clear brush whether selected or not.
    if (selected && !toolbarStyle) {
        target->Brush()->SetStyle(bsSolid);
        target->Brush()->SetColor(AreFlatMenusEnabled() ? clMenuHighlight : clHighlight);
        target->Font()->SetColor(clHighlightText);
    } else {
        target->Brush()->SetStyle(bsClear);
        target->Font()->SetColor(toolbarStyle ? clBtnText : clMenuText);
    }
    bool useDisabledShadow = false;
    if (!enabled) {
        target->Font()->SetColor(clGrayText);
        if (toolbarStyle) {
            useDisabledShadow = true;
        } else {
            // The background to compare against is the selection brush when selected. Otherwise it
            // is the view's background colour, where clDefault stands for clMenu.
            const COLORREF background = ColorToRGB(selected ? target->Brush()->Color() : FBackgroundColor == clDefault ? clMenu : FBackgroundColor);
            // A disabled menu item gets the shadow when its background matches the gray text
            // colour, or when it is unselected on button face. A disabled toolbar-style item
            // always gets it.
            useDisabledShadow = background == ColorToRGB(clGrayText) ||
                                (!selected && background == ColorToRGB(clBtnFace));
        }
    }
    // A selection is drawn pushed while its own popup is open, or while the mouse is over it
    // during a capture.
    const bool pushed = selected && (FOpenViewer == viewer || (FMouseOverSelected && FCapture));
    viewer->Paint(target, Rect(0, 0, w, h), selected, pushed, useDisabledShadow);

    if (offscreen) {
        BitBlt(dc, bounds.Left, bounds.Top, w, h, target->Handle(), 0, 0, SRCCOPY);
    } else {
        SetWindowOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    }
}

// Marks a viewer so that its next DrawItem goes through a bitmap, then asks the window to repaint
// its rectangle. Nothing happens before the layout is valid, without a window handle, or for
// viewers that DrawItem would skip.
void TTBView::Invalidate(TTBItemViewer* viewer) {
    if (!FValidated || !FWindow || !FWindow->HandleAllocated()) return;
    if (!viewer || !viewer->Show || viewer->BoundsRect.Width() <= 0 || viewer->BoundsRect.Height() <= 0 ||
        viewer->Item()->Is<TTBControlItem>())
        return;
    viewer->State.Include(tbisInvalidated);
    const RECT r = ToRECT(viewer->BoundsRect);
    // The rectangle is invalidated without an erase, since DrawItem's bitmap fetches its own
    // background with WM_ERASEBKGND.
    InvalidateRect(FWindow->Handle(), &r, FALSE);
}

void TTBView::SetAccelsVisibility(bool show) {
    // With vsUseHiddenAccels, a request to hide accelerators still shows them when keyboard cues
    // are enabled.
    if (FStyle.Contains(vsUseHiddenAccels) && !show) show = AreKeyboardCuesEnabled();
    if (show == FState.Contains(vsShowAccels)) return;
    if (show) FState.Include(vsShowAccels);
    else FState.Exclude(vsShowAccels);
    // Only viewers whose shown caption has an accelerator character are repainted. An unchanged
    // state returns before this.
    for (TTBItemViewer* v : FViewers)
        if (v->CaptionShown() && FindAccelChar(v->GetCaptionText()) != 0) Invalidate(v);
}

void TTBView::NotifyFocusEvent() {
    TTBView* root = GetRootView();
    // Focus is reported only while both this view and its root are modal, and only when this
    // view's window is visible.
    if (!FState.Contains(vsModal) || !root->FState.Contains(vsModal)) return;
    if (!FWindow || !FWindow->HandleAllocated() || !IsWindowVisible(FWindow->Handle())) return;
    if (!FSelected || !FSelected->IsAccessible()) {
        // With no selection, the report moves up to the parent view. A selection that is not
        // accessible reports nothing.
        if (!FSelected && FParentView) FParentView->NotifyFocusEvent();
        return;
    }
    // The child id is the selection's 1-based place among the accessible viewers.
    LONG child = 0;
    // For example, with viewers A (accessible), B (not accessible) and C (accessible and
    // selected), child becomes 2.
    for (TTBItemViewer* v : FViewers) {
        if (v->IsAccessible()) ++child;
        if (v == FSelected) break;
    }
    TBAccNotifyEvent(kAccEventFocus, FWindow->Handle(), kAccObjectClient, child);
}
