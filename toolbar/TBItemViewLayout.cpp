// A view's layout: which viewers show, their sizes, lines, wrapping, the chevron, right alignment,
// mirroring of vertical views and scrolling of tall popups; and the immediate repaint after a change.

#include <algorithm>

#include "forms/Graphics.h"
#include "toolbar/TBItemCustom.h"
#include "toolbar/TBItemKinds.h"
#include "toolbar/TBItemView.h"
#include "toolbar/TBItemViewer.h"

namespace {

// What the layout works out for one viewer before it is stored.
struct TSlot {
    // Where the viewer ends up, in window client coordinates; a clipped slot keeps its place even
    // though it is hidden.
    TRect Bounds;
    bool Show = false;
    // Hidden behind the chevron to make the rest fit; a chevron popup view shows exactly these
    // items.
    bool OffEdge = false;
    // Hidden because scrolling moved it into an arrow band or past the popup's height limit.
    bool Clipped = false;
    // A separator that breaks the line: it becomes a band kLineSepBand thick across the wrapped
    // toolbar instead of a normal separator.
    bool LineSep = false;
    // Measured size; every viewer that UsesSameWidth gets the widest of their widths here.
    int W = 0;
    int H = 0;
};

bool IsSeparator(TTBItemViewer* v) { return v->Item()->ItemStyle().Contains(tbisSeparator); }

// A screen-compatible canvas for measuring.
class TMeasureCanvas {
public:
    // The DC is a memory DC compatible with the screen, so text measured here matches what the
    // screen would draw.
    TMeasureCanvas() : FDC(CreateCompatibleDC(nullptr)), FCanvas(MakeOwned<TCanvas>()) { FCanvas->SetHandle(FDC); }
    ~TMeasureCanvas() {
        // Detaches the DC from the canvas before deleting it, so the canvas never keeps a deleted
        // handle.
        FCanvas->SetHandle(nullptr);
        DeleteDC(FDC);
    }
    // Copying is blocked because each copy would delete the same DC.
    TMeasureCanvas(const TMeasureCanvas&) = delete;
    TMeasureCanvas& operator=(const TMeasureCanvas&) = delete;
    TCanvas* Canvas() const { return FCanvas.get(); }

private:
    HDC FDC;
    TOwned<TCanvas> FCanvas;
};

}  // namespace

// Lays out all viewers for the given orientation and offsets and returns whether the result
// differs from what the viewers now store. Only when canMoveControls is true are viewers
// recreated, controls moved, the chevron enabled or disabled and results written to the viewers;
// otherwise the call only measures. totalSize is read as a minimum on entry and returns the full
// size; baseSize returns the unwrapped size.
bool TTBView::CalculatePositions(bool canMoveControls, TTBViewOrientation orientation, int wrapOffset,
                                 int chevronOffset, int chevronSize, TPoint& baseSize, TPoint& totalSize,
                                 int& wrappedLines) {
    // The requested orientation stays in FOrientation while the layout runs, so code it calls that
    // reads the view's orientation sees the one being laid out; it is restored before returning.
    const TTBViewOrientation savedOrientation = FOrientation;
    FOrientation = orientation;
    const bool vertical = orientation == tbvoVertical;
    const bool designing = ComponentState().Contains(csDesigning);
    // Counts lines: each wrap or line-breaking separator adds one.
    wrappedLines = 1;
    TMeasureCanvas measure;
    TCanvas* canvas = measure.Canvas();

    const int count = ViewerCount();
    // Slots run parallel to FViewers by index.
    std::vector<TSlot> slots(static_cast<size_t>(count));
    TTBCustomItem* chevronItem = GetChevronItem();
    auto slot = [&](int i) -> TSlot& { return slots[static_cast<size_t>(i)]; };
    auto viewer = [&](int i) { return FViewers[static_cast<size_t>(i)]; };

    // The double-separator rule over what is shown: no separator first or after another.
    auto hideDoubledSeparators = [&]() {
        // Starting as true hides a separator that would be the first thing shown. Example: shown
        // [sep, A, sep, sep, B] keeps A, the middle sep and B.
        bool previousWasSeparator = true;
        for (int i = 0; i < count; ++i) {
            if (!slot(i).Show) continue;
            const bool sep = IsSeparator(viewer(i));
            if (sep && previousWasSeparator) slot(i).Show = false;
            else previousWasSeparator = sep;
        }
    };
    // Walks back from the end and hides separators until the first shown non-separator.
    auto hideTrailingSeparators = [&]() {
        for (int i = count - 1; i >= 0; --i) {
            if (!slot(i).Show) continue;
            if (!IsSeparator(viewer(i))) break;
            slot(i).Show = false;
        }
    };

    // Which viewers show.
    for (int i = 0; i < count; ++i) {
        TTBCustomItem* item = viewer(i)->Item();
        // The chevron's slot stays hidden here; it is placed at the end only if something went
        // behind it.
        if (item == chevronItem) continue;
        auto* controlItem = dynamic_cast<TTBControlItem*>(item);
        bool show;
        // In a chevron popup, an item shows when its counterpart in the parent view went off edge;
        // the parent's index is offset by its internal viewers at the front. Separators are kept
        // so groups stay apart, and the doubled ones are dropped below.
        if (FChevronParentView) {
            // Control items never show in a chevron popup, which is why the chevron is enabled
            // only when a non-control item is hidden.
            if (controlItem) continue;
            const int parentIndex = i + FChevronParentView->FInternalViewersAtFront;
            const bool hiddenThere = parentIndex < FChevronParentView->ViewerCount() &&
                                     FChevronParentView->Viewers(parentIndex)->OffEdge;
            show = (hiddenThere || IsSeparator(viewer(i))) && item->Visible();
        } else if (controlItem) {
            TControl* control = controlItem->Control();
            // A control takes part only if its parent is this view's window; at design time it
            // counts even when hidden.
            show = control && control->Parent() == FWindow && (control->Visible() || designing);
        } else if (item->ItemStyle().Contains(tbisEmbeddedGroup) && !FCustomizing) {
            show = false;
        } else {
            show = item->Visible();
        }
        slot(i).Show = show;
    }
    hideDoubledSeparators();
    hideTrailingSeparators();

    // Sizes.
    TFont* font = GetFont();
    for (int i = 0; i < count; ++i) {
        if (!slot(i).Show) continue;
        TTBItemViewer* v = viewer(i);
        TTBCustomItem* item = v->Item();
        if (auto* controlItem = dynamic_cast<TTBControlItem*>(item)) {
            slot(i).W = controlItem->Control()->Width();
            slot(i).H = controlItem->Control()->Height();
            continue;
        }
        // The font is assigned again for each viewer, which also clears the bold a default item
        // added for the one before.
        if (font) canvas->Font()->Assign(font);
        if (item->EffectiveOptions().Contains(tboDefault)) canvas->Font()->SetStyle(canvas->Font()->Style() + fsBold);
        int w = 0, h = 0;
        // When the viewer must be recreated, a moving pass replaces it and measures the new one
        // (so viewer(i) is read again, v is stale); a measuring pass uses a temporary viewer freed
        // at the end of the block, leaving the stored viewers as they are.
        if (item->NeedToRecreateViewer(v)) {
            if (canMoveControls) {
                RecreateItemViewer(i);
                viewer(i)->CalcSize(canvas, w, h);
            } else {
                TOwned<TTBItemViewer> temp(item->GetItemViewerClass(this).Create(this, item, v->GroupLevel));
                temp->CalcSize(canvas, w, h);
            }
        } else {
            v->CalcSize(canvas, w, h);
        }
        slot(i).W = w;
        slot(i).H = h;
    }
    // Example: same-width viewers measured 60, 85 and 70 all become 85.
    int sameWidth = 0;
    for (int i = 0; i < count; ++i)
        if (slot(i).Show && viewer(i)->UsesSameWidth()) sameWidth = std::max(sameWidth, slot(i).W);
    for (int i = 0; i < count; ++i)
        if (slot(i).Show && viewer(i)->UsesSameWidth()) slot(i).W = sameWidth;

    auto along = [&](const TSlot& s) { return vertical ? s.H : s.W; };
    auto sumShown = [&]() {
        int sum = 0;
        for (const TSlot& s : slots)
            if (s.Show) sum += along(s);
        return sum;
    };
    // The base size: the sum along the line, and the largest viewer across it.
    int baseCross = 0;
    // The base size is taken before the chevron and wrapping remove or move anything. Example:
    // horizontal items 23, 23 and 40 wide and 22, 22 and 24 high give (86, 24).
    for (const TSlot& s : slots)
        if (s.Show) baseCross = std::max(baseCross, vertical ? s.W : s.H);
    const int baseSum = sumShown();
    baseSize = vertical ? TPoint{baseCross, baseSum} : TPoint{baseSum, baseCross};

    // The chevron: what does not fit goes behind it, lowest priority first.
    int chevronLimit = 0;
    bool chevronUsed = false, chevronEnabled = false;
    // Only an offset inside the content makes room for a chevron. Example: baseSum 300, offset
    // 200, chevron 13 gives a limit of 187 for the items.
    if (chevronItem && chevronOffset > 0 && chevronOffset < baseSum) {
        chevronLimit = chevronOffset - chevronSize;
        auto shownNonSeparators = [&]() {
            int n = 0;
            for (int i = 0; i < count; ++i)
                if (slot(i).Show && !IsSeparator(viewer(i))) ++n;
            return n;
        };
        // Stops once the items fit or only two non-separators remain shown.
        while (sumShown() > chevronLimit && shownNonSeparators() > 2) {
            int lastShown = -1;
            for (int i = count - 1; i >= 0; --i)
                if (slot(i).Show) {
                    lastShown = i;
                    break;
                }
            // A trailing separator goes first and is not marked off edge, since the chevron popup
            // shows separators on its own terms.
            if (lastShown >= 0 && IsSeparator(viewer(lastShown))) {
                slot(lastShown).Show = false;
            } else {
                int victim = -1;
                // The victim is the last shown non-separator in priority order when a priority
                // list is in use, else the last in viewer order.
                const std::vector<TTBItemViewer*>& order = FUsePriorityList ? FPriorityList : FViewers;
                for (auto it = order.rbegin(); it != order.rend(); ++it) {
                    const int i = IndexOf(*it);
                    if (i >= 0 && slot(i).Show && !IsSeparator(*it)) {
                        victim = i;
                        break;
                    }
                }
                // Nothing left to hide; leaving avoids an endless loop.
                if (victim < 0) break;
                slot(victim).Show = false;
                slot(victim).OffEdge = true;
                chevronUsed = true;
                if (!viewer(victim)->Item()->Is<TTBControlItem>()) chevronEnabled = true;
            }
            // Hiding an item can leave two separators next to each other.
            hideDoubledSeparators();
        }
        hideTrailingSeparators();
    }

    // Cross size and margins.
    int crossSize = 0;
    for (const TSlot& s : slots)
        if (s.Show) crossSize = std::max(crossSize, vertical ? s.W : s.H);
    TRect margins;
    GetMargins(orientation, margins);
    // The right margin is taken off the wrap offset, but a positive offset stays at least 1, since
    // 0 means no wrapping. Example: 200 with a right margin of 2 gives 198.
    if (wrapOffset > 0) wrapOffset = std::max(1, wrapOffset - margins.Right);

    // Placement in lines. A line runs along X for toolbar-sized viewers of a non-vertical view, else down.
    struct TLine {
        int First = -1, Last = -1;
        bool AlongX = true;
        int CrossStart = 0, Cross = 0;
    };
    std::vector<TLine> lines;
    TPoint pen{margins.Left, margins.Top};
    int maxRight = 0, maxBottom = 0;
    bool lineOpen = false, wrapPending = false, wrapped = false, previousToolbarSized = false;
    auto closeLine = [&]() { lineOpen = false; };
    // The cross coordinate at which the next line begins.
    auto lineEnd = [&](TLine& l) { return l.AlongX ? l.CrossStart + l.Cross : l.CrossStart + l.Cross; };
    for (int i = 0; i < count; ++i) {
        TSlot& s = slot(i);
        if (!s.Show) continue;
        TTBItemViewer* v = viewer(i);
        const bool toolbarSized = FIsToolbar || v->Item()->EffectiveOptions().Contains(tboToolbarSize);
        const bool alongX = toolbarSized && !vertical;
        // Going from toolbar-sized items to normal ones, or changing direction, starts a new line
        // at the left margin below everything placed so far.
        if (lineOpen && ((previousToolbarSized && !toolbarSized) || lines.back().AlongX != alongX)) {
            closeLine();
            pen = TPoint{margins.Left, std::max(maxBottom, pen.Y)};
        }
        previousToolbarSized = toolbarSized;
        if (!lineOpen) {
            // CrossStart is the row's top for a line along X, or its left edge for a line running
            // down.
            lines.push_back(TLine{i, i, alongX, alongX ? pen.Y : pen.X, 0});
            lineOpen = true;
        }
        TLine* line = &lines.back();
        int& penAlong = alongX ? pen.X : pen.Y;
        const int lineStart = alongX ? margins.Left : margins.Top;
        const int size = alongX ? s.W : s.H;
        // Wrapping is only considered after the first item of a line, so an item wider than the
        // offset still gets its own line instead of wrapping forever.
        if (wrapOffset > 0 && penAlong > lineStart) {
            if (IsSeparator(v)) {
                // Right after an item wrapped, the next separator also breaks the line unless its
                // style forbids it.
                bool breaks = wrapPending && !v->Item()->ItemStyle().Contains(tbisNoLineBreak);
                if (!breaks) {
                    // The run of items after it, up to the next separator, would end past the wrap offset.
                    int runEnd = penAlong + size;
                    for (int j = i + 1; j < count; ++j) {
                        if (!slot(j).Show) continue;
                        if (IsSeparator(viewer(j))) break;
                        runEnd += alongX ? slot(j).W : slot(j).H;
                    }
                    // Example: pen at 150, separator 6 wide, then items 30 and 40 wide up to the
                    // next separator: 226 is past 198, so the separator breaks the line.
                    breaks = runEnd > wrapOffset;
                }
                if (breaks) {
                    s.LineSep = true;
                    const int nextCross = lineEnd(*line);
                    // The band has no length along the line yet; for toolbars it is stretched
                    // across the whole window further down.
                    s.Bounds = alongX ? Bounds(lineStart, nextCross, 0, kLineSepBand)
                                      : Bounds(nextCross, lineStart, kLineSepBand, 0);
                    closeLine();
                    ++wrappedLines;
                    wrapped = true;
                    wrapPending = false;
                    pen = alongX ? TPoint{lineStart, nextCross + kLineSepBand} : TPoint{nextCross + kLineSepBand, lineStart};
                    maxRight = std::max(maxRight, s.Bounds.Right);
                    maxBottom = std::max(maxBottom, s.Bounds.Bottom);
                    continue;
                }
            } else if (penAlong + size > wrapOffset) {
                const int nextCross = lineEnd(*line);
                closeLine();
                ++wrappedLines;
                wrapped = true;
                wrapPending = true;
                pen = alongX ? TPoint{lineStart, nextCross} : TPoint{nextCross, lineStart};
                lines.push_back(TLine{i, i, alongX, nextCross, 0});
                lineOpen = true;
                line = &lines.back();
            }
        }
        line->Last = i;
        line->Cross = std::max(line->Cross, alongX ? s.H : s.W);
        s.Bounds = Bounds(pen.X, pen.Y, s.W, s.H);
        if (alongX) pen.X += s.W;
        else pen.Y += s.H;
        maxRight = std::max(maxRight, s.Bounds.Right);
        maxBottom = std::max(maxBottom, s.Bounds.Bottom);
    }

    // Closing the lines: cross sizes, stretching, centring and right alignment.
    int totalAlongX = maxRight;
    // A wrapped view, other than a chevron popup, is at least as long as the wrap offset.
    if (wrapped && !FChevronParentView && !vertical) totalAlongX = std::max(totalAlongX, wrapOffset);
    int totalAlongY = maxBottom;
    if (wrapped && !FChevronParentView && vertical) totalAlongY = std::max(totalAlongY, wrapOffset);
    for (size_t li = 0; li < lines.size(); ++li) {
        TLine& l = lines[li];
        int cross = l.Cross;
        // The single line of an unwrapped docked toolbar fills the caller's minimum size and the
        // tallest item across.
        if (FIsToolbar && li + 1 == lines.size() && !wrapped && orientation != tbvoFloating)
            cross = std::max(cross, std::max(crossSize, l.AlongX ? totalSize.Y - margins.Top - margins.Bottom
                                                                 : totalSize.X - margins.Left - margins.Right));
        // In a column of menu items, every item gets the width of the widest content.
        if (!l.AlongX && !FIsToolbar) cross = std::max(cross, maxRight - margins.Left);
        l.Cross = cross;
        int lastEnd = 0, firstRight = -1;
        for (int i = l.First; i <= l.Last; ++i) {
            TSlot& s = slot(i);
            if (!s.Show || s.LineSep) continue;
            TTBItemViewer* v = viewer(i);
            const bool toolbarSized = FIsToolbar || v->Item()->EffectiveOptions().Contains(tboToolbarSize);
            const bool stretch = IsSeparator(v) || v->Item()->ItemStyle().Contains(tbisStretch);
            if (FIsToolbar) {
                if (l.AlongX) {
                    if (stretch) s.Bounds.Bottom = s.Bounds.Top + cross;
                    else s.Bounds = Bounds(s.Bounds.Left, l.CrossStart + (cross - s.H) / 2, s.W, s.H);
                } else {
                    if (stretch) s.Bounds.Right = s.Bounds.Left + cross;
                    else s.Bounds = Bounds(l.CrossStart + (cross - s.W) / 2, s.Bounds.Top, s.W, s.H);
                }
            } else if (!toolbarSized) {
                // Menu-style items take the full width of their line.
                s.Bounds.Right = s.Bounds.Left + cross;
            }
            // The first right-aligned item and all after it on the line move together.
            if (firstRight < 0 && v->Item()->ItemStyle().Contains(tbisRightAlign)) firstRight = i;
            lastEnd = l.AlongX ? s.Bounds.Right : s.Bounds.Bottom;
            maxRight = std::max(maxRight, s.Bounds.Right);
            maxBottom = std::max(maxBottom, s.Bounds.Bottom);
        }
        if (firstRight >= 0) {
            const int total = l.AlongX ? std::max({totalSize.X, totalAlongX, maxRight})
                                       : std::max({totalSize.Y, totalAlongY, maxBottom});
            // Without a wrap offset there is no far end to move to.
            const int limit = std::min(wrapOffset, total);
            // Example: limit 198, last item ends at 150: those items move 48 toward the far end.
            const int shift = limit - lastEnd;
            if (shift > 0)
                for (int i = firstRight; i <= l.Last; ++i) {
                    TSlot& s = slot(i);
                    if (!s.Show) continue;
                    s.Bounds = l.AlongX ? Bounds(s.Bounds.Left + shift, s.Bounds.Top, s.W, s.Bounds.Height())
                                        : Bounds(s.Bounds.Left, s.Bounds.Top + shift, s.Bounds.Width(), s.H);
                }
        }
    }
    totalSize.X = std::max(totalSize.X, std::max(totalAlongX, maxRight) + margins.Right);
    totalSize.Y = std::max(totalSize.Y, std::max(totalAlongY, maxBottom) + margins.Bottom);
    // Vertical views are mirrored across the total width. Example: width 30, item from 2 to 24
    // becomes 6 to 28.
    if (vertical)
        for (TSlot& s : slots)
            if (s.Show) s.Bounds = TRect{totalSize.X - s.Bounds.Right, s.Bounds.Top, totalSize.X - s.Bounds.Left, s.Bounds.Bottom};

    // A popup taller than its limit scrolls: what lies behind the arrow bands is hidden.
    if (FMaxHeight > 0 && totalSize.Y > FMaxHeight) {
        const int excess = totalSize.Y - FMaxHeight;
        FScrollOffset = std::clamp(FScrollOffset, 0, excess);
        FShowUpArrow = FScrollOffset > 0;
        FShowDownArrow = FScrollOffset < excess;
        const int top = FShowUpArrow ? kScrollArrowBand : 0;
        const int bottom = FMaxHeight - (FShowDownArrow ? kScrollArrowBand : 0);
        for (TSlot& s : slots) {
            if (!s.Show) continue;
            s.Bounds.Top -= FScrollOffset;
            s.Bounds.Bottom -= FScrollOffset;
            if (s.Bounds.Top < top || s.Bounds.Bottom > bottom) {
                s.Show = false;
                s.Clipped = true;
            }
        }
        totalSize.Y = FMaxHeight;
    } else {
        FScrollOffset = 0;
        FShowUpArrow = FShowDownArrow = false;
    }

    // A control that is off edge or clipped moves to the window's bottom-right client corner,
    // keeping its size; controls hidden for other reasons stay where they are.
    if (canMoveControls) {
        for (int i = 0; i < count; ++i) {
            auto* controlItem = dynamic_cast<TTBControlItem*>(viewer(i)->Item());
            if (!controlItem || !controlItem->Control()) continue;
            TControl* control = controlItem->Control();
            const TSlot& s = slot(i);
            if (s.Show) {
                if (control->BoundsRect() != s.Bounds)
                    control->SetBounds(s.Bounds.Left, s.Bounds.Top, s.Bounds.Width(), s.Bounds.Height());
            } else if (s.OffEdge || s.Clipped) {
                control->SetBounds(FWindow ? FWindow->ClientWidth() : 0, FWindow ? FWindow->ClientHeight() : 0,
                                   control->Width(), control->Height());
            }
        }
    }
    if (FIsToolbar)
        for (TSlot& s : slots)
            if (s.Show && s.LineSep) {
                if (vertical) s.Bounds = TRect{s.Bounds.Left, 0, s.Bounds.Right, totalSize.Y};
                else s.Bounds = TRect{0, s.Bounds.Top, totalSize.X, s.Bounds.Bottom};
            }

    // The chevron sits where the hidden items begin.
    if (chevronItem) {
        for (int i = 0; i < count; ++i) {
            if (viewer(i)->Item() != chevronItem) continue;
            if (chevronUsed) {
                // After the last shown item, or at the limit when that lies further on.
                int contentEnd = 0;
                for (int j = 0; j < count; ++j)
                    if (j != i && slot(j).Show)
                        contentEnd = std::max(contentEnd, vertical ? slot(j).Bounds.Bottom : slot(j).Bounds.Right);
                // Example: limit 187, shown content ending at 170: the chevron starts at 187.
                const int at = std::max(chevronLimit, contentEnd);
                TSlot& s = slot(i);
                s.Show = true;
                if (vertical) {
                    s.Bounds = Bounds(0, at, totalSize.X, chevronSize);
                    totalSize.Y = std::max(totalSize.Y, at + chevronSize);
                } else {
                    s.Bounds = Bounds(at, 0, chevronSize, totalSize.Y);
                    totalSize.X = std::max(totalSize.X, at + chevronSize);
                }
            }
        }
        // Changing the chevron item is left to moving passes, like every other stored change.
        if (canMoveControls) chevronItem->SetEnabled(chevronEnabled);
    }

    // The comparison runs on every pass, so a measuring pass still reports whether the stored
    // layout would change.
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        TTBItemViewer* v = viewer(i);
        const TSlot& s = slot(i);
        // A clipped viewer keeps where it would be: scrolling looks for it there.
        const TRect bounds = s.Show || s.Clipped ? s.Bounds : TRect{};
        if (v->BoundsRect != bounds || v->Show != s.Show || v->State.Contains(tbisLineSep) != s.LineSep) changed = true;
        if (canMoveControls) {
            v->BoundsRect = bounds;
            v->Show = s.Show;
            v->OffEdge = s.OffEdge;
            v->Clipped = s.Clipped;
            if (s.LineSep) v->State.Include(tbisLineSep);
            else v->State.Exclude(tbisLineSep);
        }
    }
    // A view with nothing shown keeps a minimum size instead of collapsing to zero.
    if (baseSize.X == 0 || baseSize.Y == 0) {
        baseSize = TPoint{kMinBaseWidth, kMinBaseHeight};
        totalSize.X = std::max(totalSize.X, kMinBaseWidth);
        totalSize.Y = std::max(totalSize.Y, kMinBaseHeight);
    }
    FOrientation = savedOrientation;
    return changed;
}

// Runs a storing layout with the view's own settings and marks the view validated. An unchanged
// layout only lets the window resize; at design time a changed one is invalidated for an ordinary
// repaint; otherwise pending invalid areas are dropped, the window may resize, and it is repainted
// at once.
void TTBView::DoUpdatePositions(TPoint& size) {
    int wrapped = 0;
    const bool changed =
        CalculatePositions(true, FOrientation, FWrapOffset, FChevronOffset, FChevronSize, FBaseSize, size, wrapped);
    FValidated = true;
    if (!changed) {
        AutoSize(size.X, size.Y);
        return;
    }
    if (ComponentState().Contains(csDesigning)) {
        if (FWindow) FWindow->Invalidate();
        return;
    }
    if (FWindow && FWindow->HandleAllocated()) ValidateRect(FWindow->Handle(), nullptr);
    AutoSize(size.X, size.Y);
    DoUpdatePositionsPaint();
}

// Paints the whole window at once through an off-screen bitmap, so that a re-layout never flickers.
void TTBView::DoUpdatePositionsPaint() {
    // A layout set off while DrawSubitems paints must not start another paint inside it.
    if (FPainting) return;
    if (!FWindow || !FWindow->HandleAllocated() || !IsWindowVisible(FWindow->Handle())) return;
    HWND wnd = FWindow->Handle();
    RECT client{};
    GetClientRect(wnd, &client);
    // A zero-sized client area would need a zero-sized bitmap, so there is nothing to paint.
    if (client.right <= 0 || client.bottom <= 0) return;
    HDC windowDC = GetDC(wnd);
    HDC memDC = CreateCompatibleDC(windowDC);
    // The bitmap is made compatible with the window DC, since a new memory DC holds only a
    // one-pixel monochrome bitmap.
    HBITMAP bitmap = CreateCompatibleBitmap(windowDC, client.right, client.bottom);
    HGDIOBJ old = SelectObject(memDC, bitmap);
    // Relies on the window's erase and paint handlers drawing into the DC passed in wParam rather
    // than the window's own.
    SendMessageW(wnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memDC), 0);
    SendMessageW(wnd, WM_PAINT, reinterpret_cast<WPARAM>(memDC), 0);
    BitBlt(windowDC, 0, 0, client.right, client.bottom, memDC, 0, 0, SRCCOPY);
    // The old object goes back before deleting, since a bitmap still selected into a DC cannot be
    // deleted.
    SelectObject(memDC, old);
    DeleteObject(bitmap);
    DeleteDC(memDC);
    ReleaseDC(wnd, windowDC);
    // The window already shows the new image, so any invalidation raised while painting is
    // dropped.
    ValidateRect(wnd, nullptr);
}
