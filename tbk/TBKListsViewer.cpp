/*
 * Measures, paints and drives the popup list viewers, whose rows are a window onto a list starting
 * at FOffset with FVisibleItems rows of FItemHeight. CalcSize fixes the row count, row height and
 * scroll bar strip width. Paint records the client rectangle, draws the rows and makes or updates
 * the vertical scroll bar in the strip. Later changes from the keyboard, mouse, wheel, scroll bar
 * events or hover changes are painted at once on the view window's DC through TViewCanvas, using
 * the recorded rectangle. A press on the rows auto-scrolls through the scroll bar's timer, and the
 * undo-list viewer moves the hover to the edge row as it scrolls.
 */
#include <algorithm>
#include <cstdlib>

#include "forms/ImgList.h"
#include "rtl/ClassDef.h"
#include "tbk/TBKLists.h"
#include "toolbar/Tbcommon.h"
#include "toolbar/TBItemView.h"

MQ_DEFINE_CLASS(TTBKCustomListViewer)
MQ_DEFINE_CLASS(TTBKUndoListViewer)

namespace {

// One standard wheel notch; smaller deltas add up until they make a full step.
constexpr int kWheelStep = 120;

// How far and how fast the list auto-scrolls for a pressed pointer `distance` pixels beyond its rows.
void AutoScrollSpeed(int distance, int& direction, int& interval) {
    // For example a pointer 40 pixels below the rows gives interval 100 and turns direction 1 into
    // 2, so each tick moves two rows.
    if (distance < 10) {
        interval = 150;
    } else if (distance < 30) {
        interval = 100;
    } else if (distance < 51) {
        interval = 100;
        direction *= 2;
    } else {
        interval = 100;
        direction *= 4;
    }
}

}  // namespace

// A canvas on the view window's device context with the origin moved to the viewer's top-left corner, for
// painting at once outside the window's paint cycle. The DC goes back and the canvas lets go of it on every
// way out.
class TTBKCustomListViewer::TViewCanvas {
public:
    // Any early return leaves Canvas() null, and callers then skip painting.
    explicit TViewCanvas(TTBKCustomListViewer& viewer) {
        TWinControl* window = viewer.View()->Window();
        if (!window || !window->HandleAllocated()) return;
        FWnd = window->Handle();
        FDC = GetDC(FWnd);
        if (!FDC) return;
        // A window origin of minus the viewer's corner maps logical (0,0) to that corner on the
        // device, so viewer-relative rectangles paint in place.
        SetWindowOrgEx(FDC, -viewer.BoundsRect.Left, -viewer.BoundsRect.Top, nullptr);
        FCanvas = MakeOwned<TCanvas>();
        FCanvas->SetHandle(FDC);
    }
    ~TViewCanvas() {
        // The canvas is detached before it goes so that the DC is released only here, by
        // ReleaseDC.
        if (FCanvas) FCanvas->SetHandle(nullptr);
        FCanvas.reset();
        if (FDC) ReleaseDC(FWnd, FDC);
    }
    TViewCanvas(const TViewCanvas&) = delete;
    TViewCanvas& operator=(const TViewCanvas&) = delete;

    // Nil when the view has no window to paint on.
    TCanvas* Canvas() const { return FCanvas.get(); }

private:
    HWND FWnd = nullptr;
    HDC FDC = nullptr;
    TOwned<TCanvas> FCanvas;
};

TTBKCustomListViewer::TTBKCustomListViewer(TTBView* view, TTBCustomItem* item, int groupLevel)
    : TTBKItemViewer(view, item, groupLevel) {
    TTBKCustomList* list = List();
    const int index = list->ItemIndex();
    FItemCount = list->GetCount();
    // FItemCount is set before the check so that a stale ItemIndex past the end counts as no row
    // and leaves the hover at -1.
    const bool isRow = index >= 0 && index < FItemCount;
    if (isRow) {
        // The chosen row shows, as the last visible row when it lies beyond the first page.
        FVisibleItems = std::min(FItemCount, list->EffectiveMaxVisibleItems());
        if (index < FOffset) FOffset = index;
        // For example with 20 items, 8 visible and row 12 chosen, FOffset becomes 5 and rows 5 to
        // 12 show.
        if (index >= FOffset + FVisibleItems) FOffset = index - FVisibleItems + 1;
    }
    FHoverIndex = isRow ? index : -1;
    // Registered on the list so the list can reach its open viewers; the destructor removes it
    // again.
    AddToList(list->FViewers, this);
}

TTBKCustomListViewer::~TTBKCustomListViewer() {
    RemoveFromList(List()->FViewers, this);
    FScrollBar.reset();
}

// ---- sizes ----

int TTBKCustomListViewer::GetItemHeight(TCanvas* canvas) {
    TTBKCustomList* list = List();
    // The height of "Q" plus two pixels sets the text row; with images shown, a taller image plus
    // two wins. The list's measure handler gets the last word.
    int height = canvas->TextHeight("Q") + 2;
    TCustomImageList* images = GetImageList();
    if (list->ShowImages() && images) height = std::max(height, images->Height() + 2);
    list->DoMeasureHeight(canvas, height);
    return height;
}

int TTBKCustomListViewer::GetItemWidth(TCanvas* canvas, int index) {
    TTBKCustomList* list = List();
    const std::string text = list->GetItemText(index);
    int width = canvas->TextWidth(text);
    TCustomImageList* images = GetImageList();
    if (list->ShowImages() && images) {
        width += images->Width();
        // The four-pixel gap separates image and text only when there is text; for example text 50
        // wide with a 16-pixel image gives 50 + 16 + 4 + 8 = 78.
        if (!text.empty()) width += 4;
    }
    width += 8;
    list->DoMeasureWidth(canvas, index, width);
    return width;
}

void TTBKCustomListViewer::CalcSize(TCanvas* canvas, int& width, int& height) {
    TTBKCustomList* list = List();
    canvas->Font()->Assign(View()->GetFont());
    FItemCount = list->GetCount();
    // A handler may measure any height; rows under one pixel would leave the hit test dividing by zero.
    FItemHeight = std::max(1, GetItemHeight(canvas));
    const int maxVisible = list->EffectiveMaxVisibleItems();
    // An empty list still reserves one row of height; for example 3 items of height 18 give a
    // height of 54, while 30 items with a maximum of 8 give 144.
    if (FItemCount > maxVisible)
        FVisibleItems = maxVisible;
    else
        FVisibleItems = FItemCount <= 0 ? 1 : FItemCount;
    height = FVisibleItems * FItemHeight;
    width = 0;
    for (int i = 0; i < FItemCount; ++i) width = std::max(width, GetItemWidth(canvas, i));
    // The strip width is taken only when rows are hidden, and it widens the measured width rather
    // than cutting into the text.
    FScrollBarWidth = FItemCount > FVisibleItems ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    width += FScrollBarWidth;
    if (list->MinWidth() > width) width = list->MinWidth();
    // MaxWidth limits the width only when it is larger than MinWidth, so a MaxWidth of 0 or below
    // MinWidth imposes no limit.
    if (list->MaxWidth() > list->MinWidth() && list->MaxWidth() < width) width = list->MaxWidth();
}

// ---- painting ----

void TTBKCustomListViewer::Paint(TCanvas* canvas, const TRect& clientAreaRect, bool, bool, bool) {
    // Kept for painting outside the paint cycle: UpdateItems, GetItemRect and the hover repaint
    // all work from this rectangle.
    FLastClientRect = clientAreaRect;
    FWidth = clientAreaRect.Width();
    FHeight = clientAreaRect.Height();
    DrawItems(canvas, clientAreaRect);
    if (FScrollBarWidth <= 0) return;
    // The scroll bar is made only on the first paint that needs a strip, so until then MouseDown,
    // MakeVisible and MouseWheel find no bar and do nothing.
    if (!FScrollBar) {
        FScrollBar.reset(New<TTBKScrollBar>());
        FScrollBar->SetKind(sbVertical);
        FScrollBar->OnRedraw = TNotifyEvent(this, &TTBKCustomListViewer::SBRedrawHandler);
        FScrollBar->OnChange = TNotifyEvent(this, &TTBKCustomListViewer::SBChangeHandler);
        FScrollBar->OnAutoScroll = TSBAutoScrollEvent(this, &TTBKCustomListViewer::SBAutoScrollHandler);
    }
    FScrollBar->SetBounds(Rect(clientAreaRect.Right - FScrollBarWidth, clientAreaRect.Top, clientAreaRect.Right,
                               clientAreaRect.Bottom));
    // Range, window and position are pushed on every paint so the bar matches the current count
    // and offset, in rows.
    FScrollBar->SetRange(FItemCount);
    FScrollBar->SetWindow(FVisibleItems);
    FScrollBar->SetPosition(FOffset);
    FScrollBar->PaintTo(canvas);
}

void TTBKCustomListViewer::DrawItems(TCanvas* canvas, const TRect& rect) {
    canvas->Font()->Assign(View()->GetFont());
    TTBKCustomList* list = List();
    const int right = rect.Right - FScrollBarWidth;
    int top = rect.Top;
    // Rows start at FOffset at the top of rect; a row ending below FHeight stops the loop.
    for (int i = FOffset; i < FItemCount; ++i) {
        const TRect row = Rect(rect.Left, top, right, top + FItemHeight);
        if (row.Bottom > FHeight) break;  // a partly visible last row is not drawn
        const RECT r = ToRECT(row);
        // Rows outside the DC's clip region are skipped, so a partial repaint draws only what it
        // must.
        if (RectVisible(canvas->Handle(), &r)) list->DrawItem(canvas, this, row, i, FHoverIndex);
        top += FItemHeight;
    }
    // Whatever lies below the last full row, or below an empty list, is filled with the window
    // colour.
    if (rect.Bottom > top) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clWindow);
        canvas->FillRect(Rect(rect.Left, top, right, rect.Bottom));
    }
}

void TTBKCustomListViewer::UpdateItems() {
    // The scroll bar's position is the source of truth for the offset when there is a bar.
    FOffset = FScrollBar ? FScrollBar->GetPosition() : 0;
    TViewCanvas paint(*this);
    if (paint.Canvas()) DrawItems(paint.Canvas(), FLastClientRect);
}

void TTBKCustomListViewer::SBRedrawHandler(TObject*) {
    TViewCanvas paint(*this);
    // The bar paints itself at once on the window DC; its bounds come from the last Paint.
    if (paint.Canvas()) FScrollBar->PaintTo(paint.Canvas());
}

void TTBKCustomListViewer::SBChangeHandler(TObject*) {
    FOffset = FScrollBar->GetPosition();
    UpdateItems();
}

void TTBKCustomListViewer::SBAutoScrollHandler(TObject*, int& direction, int& interval) {
    HandleAutoScroll(direction, interval);
}

// ---- rows ----

int TTBKCustomListViewer::GetItemIndexAt(int x, int y) const {
    if (x < 0 || x > StripLeft()) return -1;
    // For example with FOffset 5, rows 18 high and y 40, the index is 5 + 2 = 7.
    const int index = FOffset + y / FItemHeight;  // truncating: just above the top still gives the first row
    // Anything above the first visible row by a full row or more, past the visible rows or past
    // the end of the list gives -1.
    if (index >= FOffset && index < FOffset + FVisibleItems && index < FItemCount) return index;
    return -1;
}

TRect TTBKCustomListViewer::GetItemRect(int index) const {
    TRect r = FLastClientRect;
    // Rows above the offset get a top above the client rectangle, and rows past the visible ones
    // lie below it; callers filter these.
    r.Top = FLastClientRect.Top + (index - FOffset) * FItemHeight;
    r.Bottom = r.Top + FItemHeight;
    r.Right = FLastClientRect.Right - FScrollBarWidth;
    return r;
}

void TTBKCustomListViewer::MakeVisible(int index) {
    if (index < 0 || index >= FItemCount || !FScrollBar) return;
    // The smallest move that shows the row: for example with offset 5, 8 visible and index 15, the
    // position becomes 8 so row 15 is the last visible one.
    if (index < FOffset)
        FScrollBar->UpdatePosition(index);
    else if (index >= FOffset + FVisibleItems)
        FScrollBar->UpdatePosition(index - FVisibleItems + 1);
}

void TTBKCustomListViewer::ListChangeHandler(int newIndex) {
    // FChanging keeps this from running again while the hover is applied, and an unchanged index
    // does nothing.
    if (FChanging || newIndex == FHoverIndex) return;
    FChanging = true;
    try {
        FHoverIndex = newIndex;
        List()->HandleHover(FHoverIndex);
        MakeVisible(FHoverIndex);
        UpdateItems();
    } catch (...) {
        // The guard is lowered on the way out of a failure too, or no later change would get
        // through.
        FChanging = false;
        throw;
    }
    FChanging = false;
}

// ---- keys ----

void TTBKCustomListViewer::KeyDown(WORD& key, TShiftState shift) {
    int index;
    switch (key) {
        case VK_UP: index = FHoverIndex - 1; break;
        case VK_DOWN: index = FHoverIndex + 1; break;
        // Page keys move by one page of visible rows; for example hover 3 with 8 visible and Page
        // Up gives -5, clamped to row 0.
        case VK_PRIOR: index = FHoverIndex - FVisibleItems; break;
        case VK_NEXT: index = FHoverIndex + FVisibleItems; break;
        case VK_HOME: index = 0; break;
        case VK_END: index = FItemCount - 1; break;
        case VK_RETURN:
            // The view goes on to handle Enter, which clicks the item.
            List()->SetItemIndex(FHoverIndex);
            return;
        // Other keys go to the base viewer untouched; the keys above are consumed by setting key
        // to 0.
        default: TTBKItemViewer::KeyDown(key, shift); return;
    }
    key = 0;
    if (index < 0) index = 0;
    if (index > FItemCount - 1) index = FItemCount - 1;  // -1 in an empty list
    List()->SetItemIndex(index);
}

// ---- mouse ----

void TTBKCustomListViewer::MouseDown(TShiftState shift, int x, int y, bool& mouseDownOnMenu) {
    // StripLeft marks the left edge of the scroll bar strip; a press right of it belongs to the
    // bar.
    if (FScrollBarWidth > 0 && x > StripLeft()) {
        // In the strip: before the first paint has made the scroll bar there is nothing to press.
        if (!FScrollBar) return;
        // The bar works in bar-relative coordinates, and the base viewer below receives this
        // shifted x as well.
        x -= StripLeft();
        FMouseDownOnScrollBar = true;
        FScrollBar->MouseDown(mbLeft, x, y);
        mouseDownOnMenu = false;
    } else {
        FMouseDownOnList = true;
        // A press on the rows hovers the row under the pointer at once, as a move would.
        MouseMove(x, y);
    }
    TTBKItemViewer::MouseDown(shift, x, y, mouseDownOnMenu);
    // Capture keeps the moves and the release coming when the pointer leaves the viewer, which the
    // auto-scroll below depends on.
    View()->SetCapture();
}

void TTBKCustomListViewer::MouseMove(int x, int y) {
    if (FMouseDownOnScrollBar) {
        if (FScrollBar) FScrollBar->MouseMove(x - StripLeft(), y);
        return;
    }
    // A button already held when the pointer arrives, with no capture, is taken as a press on the
    // list from here on.
    if (!View()->Capture() && GetKeyState(VK_LBUTTON) < 0) {
        View()->SetCapture();
        FMouseDownOnList = true;
    }
    int index = GetItemIndexAt(x, y);
    if (FScrollBar) {
        // Auto-scroll runs only during a press on the list with the pointer above or below the
        // rows, at a speed set by its distance from them.
        if (FMouseDownOnList && (y < 0 || y > FHeight - 1)) {
            const bool above = y < 0;
            int direction = above ? -1 : 1;
            int interval = 0;
            // For example with FHeight 144 and y 180 the distance is 37, giving interval 100 and
            // direction 2.
            AutoScrollSpeed(above ? -y : y - FHeight + 1, direction, interval);
            // At either end of the list the scroll stops instead of running on with nothing to
            // show.
            const bool canMove = above ? FOffset > 0 : FOffset + FVisibleItems < FItemCount;
            if (canMove)
                FScrollBar->StartAutoScroll(direction, interval);
            else
                FScrollBar->StopAutoScroll();
            AdjustAutoScrollHover(index, direction);
        } else {
            FScrollBar->StopAutoScroll();
        }
    }
    // During a press, leaving the rows clears the hover to -1 unless AdjustAutoScrollHover picked
    // an edge row.
    if (!FMouseDownOnList && index == -1) return;  // off the rows without a press: the hover stays
    if (index == FHoverIndex) return;
    const int old = FHoverIndex;
    FHoverIndex = index;
    {
        // Only the rows between the old and the new hover change.
        TViewCanvas paint(*this);
        if (TCanvas* canvas = paint.Canvas()) {
            canvas->Font()->Assign(View()->GetFont());
            TTBKCustomList* list = List();
            // Only rows between the old and new hover, both included, are repainted; rows outside
            // the visible area are skipped by the bounds test.
            for (int i = std::min(old, index); i <= std::max(old, index); ++i) {
                const TRect r = GetItemRect(i);
                const RECT rect = ToRECT(r);
                if (r.Top >= 0 && r.Bottom <= FHeight && RectVisible(canvas->Handle(), &rect))
                    list->DrawItem(canvas, this, r, i, FHoverIndex);
            }
        }
    }
    List()->HandleHover(FHoverIndex);
}

void TTBKCustomListViewer::MouseUp(int x, int y, bool mouseWasDownOnMenu) {
    // Any auto-scroll ends with the release, wherever the press began.
    if (FScrollBar) FScrollBar->StopAutoScroll();
    if (FMouseDownOnScrollBar) {
        TTBKItemViewer::MouseUp(x, y, mouseWasDownOnMenu);
        if (FScrollBar) FScrollBar->MouseUp(mbLeft, x - StripLeft(), y);
        // A release in the strip neither clicks the item nor closes the popup.
        View()->GetRootView()->DoneActionData().DoneAction = tbdaNone;
        FMouseDownOnScrollBar = false;
    } else if (FMouseDownOnList) {
        FMouseDownOnList = false;
        // The hover at release becomes the chosen item before the base viewer handles the release.
        List()->SetItemIndex(FHoverIndex);
        TTBKItemViewer::MouseUp(x, y, mouseWasDownOnMenu);
        // The click that follows is a choice in a list, not a menu command: no menu sound.
        View()->GetRootView()->DoneActionData().Sound = false;
    }
}

void TTBKCustomListViewer::MouseWheel(int wheelDelta, int, int) {
    if (!FScrollBar) return;
    FWheelAccumulator += wheelDelta;
    // For example three deltas of 40 move nothing until the third, which moves one row up;
    // positive deltas scroll up and any remainder waits for the next turn.
    while (std::abs(FWheelAccumulator) >= kWheelStep) {
        if (FWheelAccumulator > 0) {
            FWheelAccumulator -= kWheelStep;
            FScrollBar->UpdatePosition(FScrollBar->GetPosition() - 1);
        } else {
            FWheelAccumulator += kWheelStep;
            FScrollBar->UpdatePosition(FScrollBar->GetPosition() + 1);
        }
    }
}

// ---- auto-scrolling ----

void TTBKCustomListViewer::AdjustAutoScrollHover(int& index, int) { index = -1; }

void TTBKCustomListViewer::HandleAutoScroll(int&, int&) {}

// Under auto-scroll the hover sits on the visible row at the edge being scrolled towards.
void TTBKUndoListViewer::AdjustAutoScrollHover(int& index, int direction) {
    index = direction < 0 ? Offset() : Offset() + VisibleItems() - 1;
}

void TTBKUndoListViewer::HandleAutoScroll(int& direction, int&) {
    // On each auto-scroll tick the hover follows the edge row and the rows are repainted; a zero
    // direction changes nothing.
    if (direction == 0) return;
    SetHoverIndex(direction < 0 ? Offset() : Offset() + VisibleItems() - 1);
    List()->HandleHover(HoverIndex());
    UpdateItems();
}
