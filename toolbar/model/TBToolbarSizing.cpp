/*
 * Works out a floating toolbar's sizes and steps through them while an edge is dragged.
 * BuildPotentialSizes asks the caller's layout function for ever narrower widths and keeps one
 * size per line count. BeginToolbarResize turns those client sizes into whole-form sizes sorted
 * along the dragged axis and sets the snap distance. TrackToolbarResize then maps each cursor move
 * to a listed size, carrying its state in the TTBToolbarResize between calls.
 */
#include "toolbar/model/TBToolbarSizing.h"

#include <algorithm>
#include <cstdlib>

std::vector<TPoint> BuildPotentialSizes(int minimumWidth,
                                        const std::function<TTBFloatingLayout(int floatingWidth)>& calculate) {
    std::vector<TPoint> sizes;
    const TTBFloatingLayout widest = calculate(0);
    sizes.push_back({widest.Width, widest.Height});
    // The one-line layout counts as one line, so a narrower one-line result replaces it rather
    // than adding an entry.
    int rememberedLines = 1;
    int width = widest.Width - 1;
    while (width >= minimumWidth) {
        const TTBFloatingLayout layout = calculate(width);
        // A layout wider than the width it was given cannot get any narrower, which ends the
        // search.
        if (layout.Width > width) break;
        if (layout.Width == width) {
            const TPoint size{layout.Width, layout.Height};
            // Within one line count the later, narrower size overwrites the earlier one, so each
            // count keeps its narrowest width.
            if (layout.WrappedLines == rememberedLines)
                sizes.back() = size;
            else
                sizes.push_back(size);
            rememberedLines = layout.WrappedLines;
            --width;
        } else {
            width = layout.Width;
        }
    }
    return sizes;
}

namespace {

int Along(const TPoint& size, bool vertical) { return vertical ? size.Y : size.X; }

}  // namespace

TTBToolbarResize BeginToolbarResize(TTBSizeHandle handle, const std::vector<TPoint>& clientSizes, TPoint nonClient,
                                    const TRect& start, int frameWidth, int floatingWidth) {
    TTBToolbarResize r;
    r.Handle = handle;
    r.Start = start;
    r.FrameWidth = frameWidth;
    r.StartFloatingWidth = floatingWidth;
    r.PendingFloatingWidth = floatingWidth;
    const bool vertical = IsVerticalSizeHandle(handle);
    for (const TPoint& s : clientSizes) r.Sizes.push_back({s.X + nonClient.X, s.Y + nonClient.Y});
    std::stable_sort(r.Sizes.begin(), r.Sizes.end(),
                     [vertical](const TPoint& a, const TPoint& b) { return Along(a, vertical) > Along(b, vertical); });
    // A drag shorter than the way to the next size never reaches it: the snap stays below that distance.
    const int current = vertical ? start.Height() : start.Width();
    r.SnapDistance = 12;
    for (size_t i = 0; i < r.Sizes.size(); ++i) {
        if (Along(r.Sizes[i], vertical) != current) continue;
        // With neighbours at 105 and 80 around a current 100 this gives min(12, 4, 19) = 4; a
        // current length not in the list leaves 12.
        if (i > 0) r.SnapDistance = std::min(r.SnapDistance, std::abs(Along(r.Sizes[i - 1], vertical) - current) - 1);
        if (i + 1 < r.Sizes.size())
            r.SnapDistance = std::min(r.SnapDistance, std::abs(Along(r.Sizes[i + 1], vertical) - current) - 1);
        break;
    }
    // A neighbour of equal length gives -1, raised here to 0, which turns the dead zone off.
    r.SnapDistance = std::max(r.SnapDistance, 0);
    return r;
}

void TrackToolbarResize(TTBToolbarResize& r, TPoint cursor, TRect& newRect, const TRect& origRect) {
    const bool vertical = IsVerticalSizeHandle(r.Handle);
    int wanted = 0;
    switch (r.Handle) {
        case twshLeft: wanted = r.Start.Width() - (cursor.X - r.Start.Left); break;
        case twshTop: wanted = r.Start.Height() - (cursor.Y - r.Start.Top); break;
        case twshBottom: wanted = cursor.Y - r.Start.Top; break;
        default: wanted = cursor.X - r.Start.Left; break;
    }
    const int start = vertical ? r.Start.Height() : r.Start.Width();
    const bool shrinking = wanted < start;
    // Reversing direction clears SizeChanged, so the dead zone around the starting length applies
    // again.
    if (shrinking != r.Shrinking) {
        r.Shrinking = shrinking;
        r.SizeChanged = false;
    }
    // With start 200 and snap 4, wanted 196 to 203 keeps 200, but only while no step in this
    // direction has changed the bounds.
    if (!r.SizeChanged && wanted >= start - r.SnapDistance && wanted < start + r.SnapDistance) wanted = start;

    newRect = origRect;
    // Without potential sizes newRect stays the previous bounds.
    if (r.Sizes.empty()) return;
    const int last = static_cast<int>(r.Sizes.size()) - 1;
    // The widest layout is the one with the fewest lines: the lowest under vertical handles, the widest
    // under the others.
    const int widestIndex = vertical ? last : 0;
    auto take = [&](int i) {
        const TPoint& s = r.Sizes[static_cast<size_t>(i)];
        // The widest size stores floating width 0 (one line); any other stores its client width,
        // the whole width less the frame on both sides.
        r.PendingFloatingWidth = i == widestIndex ? 0 : s.X - 2 * r.FrameWidth;
        if (!vertical) {
            // The edge under the handle moves and the opposite one stays; the other axis takes the
            // chosen size from the fixed top or left.
            if (r.Handle == twshRight) newRect.Right = newRect.Left + s.X;
            else newRect.Left = newRect.Right - s.X;
            newRect.Bottom = newRect.Top + s.Y;
        } else {
            if (r.Handle == twshBottom) newRect.Bottom = newRect.Top + s.Y;
            else newRect.Top = newRect.Bottom - s.Y;
            newRect.Right = newRect.Left + s.X;
        }
    };
    // Each loop keeps calling take, so the last qualifying index wins: with widths 300, 200, 120
    // and start 200, wanted 250 ends on 300 and wanted 150 on 120; with none qualifying the first
    // or last entry is used.
    if (wanted > start) {
        // The smallest size above what is wanted.
        for (int i = 0; i <= last; ++i)
            if (i == 0 || Along(r.Sizes[static_cast<size_t>(i)], vertical) > wanted) take(i);
    } else {
        // The largest size not above it.
        for (int i = last; i >= 0; --i)
            if (i == last || Along(r.Sizes[static_cast<size_t>(i)], vertical) <= wanted) take(i);
    }
    // A step that keeps the previous bounds leaves SizeChanged false, so the dead zone stays in
    // effect.
    r.SizeChanged = !(newRect == origRect);
}
