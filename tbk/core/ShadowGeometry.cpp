/*
 * Places and fills the drop shadow of a popup made of one rectangle or two joined ones.
 * ShadowStrips puts strips right of and below the rectangles, offset by the shadow size, and marks
 * which ends get rounded corners. HorzShadowPixels and VertShadowPixels fill a strip of a given
 * size from those Edges, fitting the corners with CornerLengths and fading them with FillCorner
 * and CornerAlpha.
 */
#include "tbk/core/ShadowGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace tbkcore {

namespace {

bool IsEmpty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

ShadowStrip Vert(int l, int t, int r, int b, unsigned edges) { return ShadowStrip{Rect(l, t, r, b), true, edges}; }
ShadowStrip Horz(int l, int t, int r, int b, unsigned edges) { return ShadowStrip{Rect(l, t, r, b), false, edges}; }

void OneRect(std::vector<ShadowStrip>& out, const TRect& r, int s) {
    // A lone rectangle gets a strip down its right side starting s below its top, and one along
    // its bottom shifted s right and reaching s past its right edge, so it covers the bottom-right
    // corner.
    out.push_back(Vert(r.Right, r.Top + s, r.Right + s, r.Bottom, seStart));
    out.push_back(Horz(r.Left + s, r.Bottom, r.Right + s, r.Bottom + s, seStart | seEnd));
}

void SideBySide(std::vector<ShadowStrip>& out, const TRect& l, const TRect& q, int s) {
    // l is the left rectangle and q the right one; l's right side is shaded only where q does not
    // cover it, above q's top and below q's bottom.
    if (l.Top + s < q.Top) out.push_back(Vert(l.Right, l.Top + s, l.Right + s, q.Top, seStart));
    out.push_back(Vert(q.Right, q.Top + s, q.Right + s, q.Bottom + s, seStart | seEnd));
    out.push_back(Horz(l.Left + s, l.Bottom, l.Right, l.Bottom + s, seStart));
    if (q.Bottom < l.Bottom) out.push_back(Vert(l.Right, q.Bottom, l.Right + s, l.Bottom + s, seStart | seEnd));
    if (l.Bottom + s < q.Bottom)
        out.push_back(Horz(q.Left + s, q.Bottom, q.Right, q.Bottom + s, seStart));
    else
        out.push_back(Horz(q.Left, q.Bottom, q.Right, q.Bottom + s, 0));
}

void Stacked(std::vector<ShadowStrip>& out, const TRect& u, const TRect& w, int s) {
    // u is the upper rectangle and w the lower one; u's bottom is shaded only where w does not lie
    // under it.
    if (u.Left + s < w.Left) out.push_back(Horz(u.Left + s, u.Bottom, w.Left, u.Bottom + s, seStart));
    out.push_back(Horz(w.Left + s, w.Bottom, w.Right + s, w.Bottom + s, seStart | seEnd));
    out.push_back(Vert(u.Right, u.Top + s, u.Right + s, u.Bottom, seStart));
    if (w.Right < u.Right) out.push_back(Horz(w.Right, u.Bottom, u.Right + s, u.Bottom + s, seStart | seEnd));
    if (u.Right + s < w.Right)
        out.push_back(Vert(w.Right, w.Top + s, w.Right + s, w.Bottom, seStart));
    else
        out.push_back(Vert(w.Right, w.Top + 1, w.Right + s, w.Bottom, 0));
}

std::uint32_t Alpha(int a) { return static_cast<std::uint32_t>(a) << 24; }

// A rounded corner of w x h; (dx, dy) is the pixel's distance from the corner's inner point.
int CornerAlpha(int dx, int dy, int m) {
    // e grows from 0 at the inner point; with m = 4, dx = 3, dy = 0 gives e = 192 and alpha 63,
    // and dx = dy = 3 gives 288, fully transparent.
    const int e = (std::max(dx, dy) + dx + dy) * 128 / m;
    return e > 254 ? 0 : 255 - e;
}

enum class Corner { BottomLeft, BottomRight, TopRight };

// Paints a corner of w x h whose top-left is (x0, y0) into the buffer of the given row width.
void FillCorner(std::vector<std::uint32_t>& px, int stride, int x0, int y0, int w, int h, Corner corner) {
    const int m = std::max(w, h);
    if (m <= 0) return;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int dx = 0, dy = 0;
            switch (corner) {
                // Offsets are taken from the inner point of a full m x m corner, so a corner
                // shortened below m pixels keeps its outer, fainter part.
                case Corner::BottomLeft: dx = std::abs(x - m + 1); dy = std::abs(y + m - h); break;
                case Corner::BottomRight: dx = std::abs(x + m - w); dy = std::abs(y + m - h); break;
                case Corner::TopRight: dx = std::abs(x + m - w); dy = std::abs(y - m + 1); break;
            }
            px[static_cast<size_t>((y0 + y) * stride + x0 + x)] = Alpha(CornerAlpha(dx, dy, m));
        }
}

// Corner lengths along a strip of `length`, each `depth` long when it fits.
void CornerLengths(int length, int depth, unsigned edges, int& start, int& end) {
    start = (edges & seStart) ? depth : 0;
    end = (edges & seEnd) ? depth : 0;
    if (start + end <= length) return;
    if (start && end) {
        // Two corners that do not fit share the length, an odd pixel staying in the straight part:
        // length 5 with depth 4 gives 2 and 2.
        start = end = length / 2;
    } else if (start) {
        start = length;
    } else {
        end = length;
    }
}

}  // namespace

std::vector<ShadowStrip> ShadowStrips(const TRect& rect1, const TRect& rect2, int s) {
    std::vector<ShadowStrip> out;
    const bool empty1 = IsEmpty(rect1), empty2 = IsEmpty(rect2);
    if (empty1 && empty2) return out;
    if (empty1 || empty2) {
        OneRect(out, empty1 ? rect2 : rect1, s);
        return out;
    }
    // Rectangles overlapping vertically by more than 2 pixels are side by side when one lies left
    // of the other within 2 pixels; when they also overlap horizontally no strips are made.
    if (rect2.Top + 2 < rect1.Bottom && rect1.Top < rect2.Bottom - 2) {
        if (rect1.Left + 2 >= rect2.Right)
            SideBySide(out, rect2, rect1, s);
        else if (rect2.Left + 2 >= rect1.Right)
            SideBySide(out, rect1, rect2, s);
        return out;
    }
    if (rect1.Top <= rect2.Top)
        Stacked(out, rect1, rect2, s);
    else
        Stacked(out, rect2, rect1, s);
    return out;
}

int EffectiveShadowSize(int size, bool lowColor, bool canBlend) { return lowColor || !canBlend ? size / 2 : size; }

std::vector<std::uint32_t> HorzShadowPixels(int width, int height, unsigned edges) {
    if (width <= 0 || height <= 0) return {};
    std::vector<std::uint32_t> px(static_cast<size_t>(width) * static_cast<size_t>(height));
    int start = 0, end = 0;
    CornerLengths(width, height, edges, start, end);
    FillCorner(px, width, 0, 0, start, height, Corner::BottomLeft);
    for (int y = 0; y < height; ++y)
        for (int x = start; x < width - end; ++x)
            px[static_cast<size_t>(y * width + x)] = Alpha(255 - y * 256 / height);
    FillCorner(px, width, width - end, 0, end, height, Corner::BottomRight);
    return px;
}

std::vector<std::uint32_t> VertShadowPixels(int width, int height, unsigned edges) {
    if (width <= 0 || height <= 0) return {};
    std::vector<std::uint32_t> px(static_cast<size_t>(width) * static_cast<size_t>(height));
    int start = 0, end = 0;
    CornerLengths(height, width, edges, start, end);
    FillCorner(px, width, 0, 0, width, start, Corner::TopRight);
    for (int y = start; y < height - end; ++y)
        for (int x = 0; x < width; ++x) px[static_cast<size_t>(y * width + x)] = Alpha(255 - x * 256 / width);
    FillCorner(px, width, 0, height - end, width, end, Corner::BottomRight);
    return px;
}

}  // namespace tbkcore
