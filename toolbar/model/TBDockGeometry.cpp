/*
 * Computes, without any window, the rectangles, pixels and hit codes that the docked frame, the
 * floating form, dragging and sizing need. Most functions take everything as parameters and keep
 * no state. TTBFloatingFrame carries the floating form's measurements: HitTest and CloseButtonRect
 * build on CaptionRect, which builds on ClientRect. Drag rectangles go through TBMulDiv so that
 * the grab point keeps its proportional place, and FloatingDragRect builds on DragRect.
 */
#include "toolbar/model/TBDockGeometry.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

int TBMulDiv(int a, int b, int c) {
    // A zero divisor gives -1 instead of dividing: for a window one pixel wide, DragRect then
    // subtracts -1.
    if (c == 0) return -1;
    const long long product = static_cast<long long>(a) * b;
    const long long divisor = c;
    // Round the exact quotient half away from zero.
    const bool negative = (product < 0) != (divisor < 0);
    // Rounds half away from zero: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and -7 * 1 / 2 gives -4.
    const long long magnitude = (std::llabs(product) + std::llabs(divisor) / 2) / std::llabs(divisor);
    const long long result = negative ? -magnitude : magnitude;
    if (result > INT_MAX || result < INT_MIN) return -1;
    return static_cast<int>(result);
}

// ---- docked frame ----

int DragHandleSize(TTBDragHandleStyle style, bool closeButtonWhenDocked) {
    // A close button sets the size whatever the style.
    if (closeButtonWhenDocked) return 14;
    switch (style) {
        case dhDouble: return 9;
        case dhNone: return 0;
        case dhSingle: return 6;
    }
    return 0;
}

TSize2 DockedNCSize(bool leftRight, bool allowDrag, int handleSize) {
    TSize2 size{2 * kDockedBorder, 2 * kDockedBorder};
    // The handle lies across the dragging axis: at the top of a left-right dock it adds height, on
    // the left of a top-bottom dock it adds width.
    if (allowDrag) (leftRight ? size.cy : size.cx) += handleSize;
    return size;
}

TRect DockedClientRect(int width, int height, bool leftRight, bool allowDrag, int handleSize) {
    TRect r = Rect(kDockedBorder, kDockedBorder, width - kDockedBorder, height - kDockedBorder);
    if (allowDrag) (leftRight ? r.Top : r.Left) += handleSize;
    return r;
}

TRect DockedCloseButtonRect(bool leftRight, int handleSize, int clientWidth) {
    const int size = handleSize - 3;
    // On a left-right dock the button sits at the right end of the top handle: handleSize 14 and
    // clientWidth 100 give an 11-pixel square with its left edge at 91.
    if (leftRight) return Bounds(clientWidth + 2 - size, 3, size, size);
    return Bounds(3, 2, size, size);
}

std::vector<TTBGripBar> GripBars(TTBDragHandleStyle style, bool closeButton, bool leftRight, int along, int handleSize) {
    std::vector<TTBGripBar> bars;
    if (style == dhNone) return bars;
    const bool isDouble = style == dhDouble;
    // across is where the first bar starts across the handle, and a close button pushes it further
    // out: 7 for double bars and 9 for a single bar.
    int across = 2 + (closeButton ? (isDouble ? 3 : 5) : (isDouble ? 2 : 1));
    int from = 2, to = along;
    // With a close button the bars stop short of it: on a left-right dock they end at along -
    // handleSize + 2, on a top-bottom dock they start at handleSize.
    if (closeButton) (leftRight ? to : from) = leftRight ? along - handleSize + 2 : handleSize;
    // A single bar is one pixel shorter at each end.
    if (!isDouble) {
        ++from;
        --to;
    }
    // Double bars lie 3 pixels apart. For double, no close button, top-bottom and along 50, they
    // are Rect(4,2,7,50) and Rect(7,2,10,50), with highlights (4,49) and (7,49).
    for (int i = 0; i < (isDouble ? 2 : 1); ++i, across += 3) {
        TTBGripBar bar;
        if (leftRight) {
            bar.Bar = Rect(from, across, to, across + 3);
            bar.Highlight = {to - 1, across};
        } else {
            bar.Bar = Rect(across, from, across + 3, to);
            bar.Highlight = {across, to - 1};
        }
        bars.push_back(bar);
    }
    return bars;
}

TRect HandleStrip(bool leftRight, int along, int handleSize) {
    return leftRight ? Rect(2, 2, along, handleSize + 2) : Rect(2, 2, handleSize + 2, along);
}

std::vector<TPoint> CloseCrossPixels(const TRect& button, bool pressed) {
    std::vector<TPoint> pixels;
    const int x0 = button.Left + 2 + (pressed ? 1 : 0);
    const int y0 = button.Top + 2 + (pressed ? 1 : 0);
    // 0x80 >> col tests the high bit first, so column 0 is the leftmost pixel. Pressing moves the
    // cross one pixel right and down.
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            if (kCloseCross[row] & (0x80 >> col)) pixels.push_back({x0 + col, y0 + row});
    return pixels;
}

int DockedHitTest(TPoint p, bool closeButtonShown, const TRect& closeButton) {
    if (closeButtonShown && closeButton.Contains(p)) return HTTBCloseButton;
    return HTTBDragArea;
}

bool InSizeAllArea(TPoint p, bool leftRight, int handleSize) {
    // Only the coordinate along the handle's axis is compared.
    return (leftRight ? p.Y : p.X) < handleSize + 2;
}

// ---- floating form ----

TRect TTBFloatingFrame::ClientRect() const {
    TRect r = Rect(BorderX, BorderY, Width - BorderX, Height - BorderY);
    if (ShowCaption) r.Top += CaptionHeight;
    return r;
}

TRect TTBFloatingFrame::CaptionRect(bool offset, bool withoutClose) const {
    // The caption is CaptionHeight - 1 tall, as wide as the client area.
    TRect r = Rect(0, 0, ClientRect().Width(), CaptionHeight - 1);
    // The close button is a square as wide as the caption is tall, so removing one height from the
    // right leaves the text area.
    if (withoutClose) r.Right -= r.Height();
    if (offset) r = Rect(r.Left + BorderX, r.Top + BorderY, r.Right + BorderX, r.Bottom + BorderY);
    return r;
}

TRect TTBFloatingFrame::CloseButtonRect(bool offset) const {
    TRect r = CaptionRect(offset, false);
    r.Left = r.Right - CaptionHeight + 1;
    return r;
}

int TTBFloatingFrame::HitTest(TPoint p, int inherited) const {
    if (inherited == tbhit::Client) return inherited;
    // The caption is tested before the borders, so it wins where the two meet.
    if (ShowCaption && CaptionRect(true, false).Contains(p))
        return CloseButton && CloseButtonRect(true).Contains(p) ? HTTBCloseButton : HTTBFloatingCaption;
    if (!Resizable) return inherited;
    const bool left = p.X < BorderX, right = p.X >= Width - BorderX;
    const bool top = p.Y < BorderY, bottom = p.Y >= Height - BorderY;
    // In four-edge mode top and bottom win over left and right at the corners.
    if (!EightCorner) {
        if (top) return tbhit::Top;
        if (bottom) return tbhit::Bottom;
        if (left) return tbhit::Left;
        if (right) return tbhit::Right;
        return inherited;
    }
    // Corner zones reach CaptionHeight + border - 1 along each edge: CaptionHeight 16 and BorderY
    // 4 give 19, so a left-border point with Y below 19 is TopLeft.
    const int cornerY = CaptionHeight + BorderY - 1, cornerX = CaptionHeight + BorderX - 1;
    if (left || right) {
        if (p.Y < cornerY) return left ? tbhit::TopLeft : tbhit::TopRight;
        if (p.Y >= Height - cornerY) return left ? tbhit::BottomLeft : tbhit::BottomRight;
        return left ? tbhit::Left : tbhit::Right;
    }
    if (top || bottom) {
        if (p.X < cornerX) return top ? tbhit::TopLeft : tbhit::BottomLeft;
        if (p.X >= Width - cornerX) return top ? tbhit::TopRight : tbhit::BottomRight;
        return top ? tbhit::Top : tbhit::Bottom;
    }
    return inherited;
}

// ---- dragging ----

TRect DragRect(TPoint cursor, TPoint grab, TPoint farCorner, TSize2 size) {
    // For size.cx 101, grab.X 50 and farCorner.X 100, the left edge is 50 pixels left of the
    // cursor.
    const int left = cursor.X - TBMulDiv(size.cx - 1, grab.X, farCorner.X);
    const int top = cursor.Y - TBMulDiv(size.cy - 1, grab.Y, farCorner.Y);
    return Bounds(left, top, size.cx, size.cy);
}

namespace {
bool Intersect(const TRect& a, const TRect& b) {
    return std::max(a.Left, b.Left) < std::min(a.Right, b.Right) && std::max(a.Top, b.Top) < std::min(a.Bottom, b.Bottom);
}
TRect Offset(const TRect& r, int dx, int dy) { return Rect(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy); }
}  // namespace

bool DragHitsDock(const TRect& dockScreen, bool leftRight, TPoint cursor, TPoint grab, TPoint farCorner,
                  const TRect& windowForDock) {
    // The dock is grown by 3 pixels on each side.
    const TRect r = Rect(dockScreen.Left - 3, dockScreen.Top - 3, dockScreen.Right + 3, dockScreen.Bottom + 3);
    // a and c move the accepted band by up to 25 pixels with the grab point's place: a grab at the
    // far right gives a = 25, so X may range from r.Left up to r.Right + 25.
    const int a = TBMulDiv(25, grab.X, farCorner.X);
    const int c = TBMulDiv(25, grab.Y, farCorner.Y);
    if (!(r.Left - 25 + a <= cursor.X && cursor.X < r.Right + a)) return false;
    if (!(r.Top - 25 + c <= cursor.Y && cursor.Y < r.Bottom + c)) return false;
    // On a left-right dock the cursor must also be inside the grown dock vertically.
    if (leftRight && !(r.Top <= cursor.Y && cursor.Y < r.Bottom)) return false;
    return Intersect(windowForDock, r);
}

TTBRowTarget DropRow(const std::vector<int>& rows, const std::vector<bool>& fullSizeRows, bool draggedFullSize, int centre) {
    int offset = 0;
    for (size_t row = 0; row < rows.size(); ++row) {
        const int thickness = rows[row];
        // An empty row is skipped and adds nothing to the offset.
        if (thickness == 0) continue;
        const bool full = draggedFullSize || (row < fullSizeRows.size() && fullSizeRows[row]);
        // A full-size row splits at its half: the first half gives a row of its own. Otherwise a
        // row of 20 at offset 0 splits at 5 and 15: below 5 an own row, below 15 joining it, else
        // on to the next. Past all rows comes a new last row.
        if (centre < offset + (full ? thickness / 2 : thickness / 4)) return {static_cast<int>(row), true};
        if (!full && centre < offset + thickness - thickness / 4) return {static_cast<int>(row), false};
        offset += thickness;
    }
    return {static_cast<int>(rows.size()), false};
}

TRect FloatingDragRect(TPoint cursor, TPoint grab, TPoint farCorner, TSize2 size, const TRect& workArea,
                       TSize2 border, int topNonClient) {
    // The max keeps the upper bound at least the lower one, so clamp stays defined for an empty
    // work area.
    cursor.X = std::clamp(cursor.X, workArea.Left, std::max(workArea.Left, workArea.Right - 1));
    cursor.Y = std::clamp(cursor.Y, workArea.Top, std::max(workArea.Top, workArea.Bottom - 1));
    TRect r = DragRect(cursor, grab, farCorner, size);
    const int inX = border.cx + 4, inY = border.cy + 4;
    // Each axis keeps border + 4 pixels of the rectangle inside the work area.
    if (r.Right < workArea.Left + inX) r = Offset(r, workArea.Left + inX - r.Right, 0);
    if (r.Left > workArea.Right - inX) r = Offset(r, workArea.Right - inX - r.Left, 0);
    if (r.Bottom < workArea.Top + inY) r = Offset(r, 0, workArea.Top + inY - r.Bottom);
    if (r.Top > workArea.Bottom - inY) r = Offset(r, 0, workArea.Bottom - inY - r.Top);
    const int highest = workArea.Top - topNonClient + 4;
    // This is applied last, so the top limit wins over the bottom push above it.
    if (r.Top < highest) r = Offset(r, 0, highest - r.Top);
    return r;
}

TRect MoveOnScreenRect(const TRect& form, const TRect& workArea, bool onlyIfFullyOffscreen) {
    if (onlyIfFullyOffscreen && Intersect(form, workArea)) return form;
    TRect r = form;
    if (r.Right > workArea.Right) r = Offset(r, workArea.Right - r.Right, 0);
    if (r.Bottom > workArea.Bottom) r = Offset(r, 0, workArea.Bottom - r.Bottom);
    if (r.Left < workArea.Left) r = Offset(r, workArea.Left - r.Left, 0);
    // Left and top are applied last, so a form larger than the work area lines up with its left
    // and top edges.
    if (r.Top < workArea.Top) r = Offset(r, 0, workArea.Top - r.Top);
    return r;
}

// ---- sizing ----

TRect SizedRect(TTBSizeHandle handle, const TRect& start, TPoint delta, const TTBSizeLimits& limits) {
    // A corner handle sets two flags, one per axis.
    const bool movesLeft = handle == twshLeft || handle == twshTopLeft || handle == twshBottomLeft;
    const bool movesRight = handle == twshRight || handle == twshTopRight || handle == twshBottomRight;
    const bool movesTop = handle == twshTop || handle == twshTopLeft || handle == twshTopRight;
    const bool movesBottom = handle == twshBottom || handle == twshBottomLeft || handle == twshBottomRight;
    TRect r = start;
    if (movesLeft) r.Left += delta.X;
    if (movesRight) r.Right += delta.X;
    if (movesTop) r.Top += delta.Y;
    if (movesBottom) r.Bottom += delta.Y;
    // Too small or too large: the dragged edge goes back.
    auto clampAxis = [](int& low, int& high, bool lowMoves, int minimum, int maximum) {
        int size = high - low;
        if (size < minimum) size = minimum;
        if (maximum > 0 && size > maximum) size = maximum;
        // Only the dragged edge moves back. With the left handle, start 100..300 and delta +250,
        // left becomes 350; MinWidth 50 then puts it back at 250.
        if (lowMoves)
            low = high - size;
        else
            high = low + size;
    };
    if (movesLeft || movesRight) clampAxis(r.Left, r.Right, movesLeft, limits.MinWidth, limits.MaxWidth);
    if (movesTop || movesBottom) clampAxis(r.Top, r.Bottom, movesTop, limits.MinHeight, limits.MaxHeight);
    return r;
}
