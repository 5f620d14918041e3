#pragma once
// Geometry of docked and floating windows, window-free: the docked frame with its grip and close button,
// the floating form's hit codes, where a drag lands (which dock, which row, where a floating window may
// go), keeping a floating window on screen, and sizing a floating window by an edge or corner.
// Points and rectangles are in window coordinates unless a name says screen.

#include <vector>

#include "rtl/Types.h"
#include "toolbar/model/TBDockTypes.h"

// The system's non-client hit codes, which the docked frame and the floating form answer.
namespace tbhit {
constexpr int Nowhere = 0, Client = 1, Left = 10, Right = 11, Top = 12, TopLeft = 13, TopRight = 14, Bottom = 15,
              BottomLeft = 16, BottomRight = 17, Border = 18;
}

// a * b / c rounded to the nearest integer (halves away from zero), -1 when c is 0 or the result does not
// fit: the arithmetic the drag keeps for the proportional grab point, whose far corner is 0 for a window one
// pixel wide.
int TBMulDiv(int a, int b, int c);

struct TSize2 {
    int cx = 0, cy = 0;
    friend bool operator==(const TSize2&, const TSize2&) = default;
};

// ---- docked frame ----
constexpr int kDockedBorder = 2;

// The size of the drag handle: by style, or 14 for every style with a close button on it.
int DragHandleSize(TTBDragHandleStyle style, bool closeButtonWhenDocked);

// What a docked window adds around its client area: 2 on each side plus the handle (only on a dock that
// allows dragging) before the client area: on the left of a top-bottom dock, at the top of a left-right one.
TSize2 DockedNCSize(bool leftRight, bool allowDrag, int handleSize);
// The client rectangle of a docked window of the given size.
TRect DockedClientRect(int width, int height, bool leftRight, bool allowDrag, int handleSize);

// The docked close button: a square of handleSize - 3.
TRect DockedCloseButtonRect(bool leftRight, int handleSize, int clientWidth);

// The grip's bars and the highlight pixel at the far end of each.
struct TTBGripBar {
    TRect Bar;
    TPoint Highlight;
};
// `along` is E: the client length along the handle plus 2.
std::vector<TTBGripBar> GripBars(TTBDragHandleStyle style, bool closeButton, bool leftRight, int along, int handleSize);
// The handle strip that is filled around the bars when no background shows through.
TRect HandleStrip(bool leftRight, int along, int handleSize);

// Rows of the 8x8 cross on the docked close button; set bits are drawn, the high bit leftmost.
constexpr unsigned char kCloseCross[8] = {0x00, 0xCC, 0x78, 0x30, 0x78, 0xCC, 0x00, 0x00};
// The pixels of the cross inside a close button at `button`, pressed or not.
std::vector<TPoint> CloseCrossPixels(const TRect& button, bool pressed);

// Hit code of a docked window at `p` (the system said: not the client area): the close button or the
// drag area.
int DockedHitTest(TPoint p, bool closeButtonShown, const TRect& closeButton);
// The four-way arrow shows only over the handle: within handle size + 2 of the leading edge.
bool InSizeAllArea(TPoint p, bool leftRight, int handleSize);

// ---- floating form ----
struct TTBFloatingFrame {
    int Width = 0, Height = 0;          // the floating form's window
    int BorderX = 0, BorderY = 0;       // GetFloatingBorderSize
    int CaptionHeight = 0;              // SM_CYSMCAPTION
    bool ShowCaption = true;
    bool CloseButton = true;
    bool Resizable = true;
    bool EightCorner = true;            // tbdsResizeEightCorner

    // The caption, in client coordinates of the frame (offset by the border when `offset`); without the
    // close button when `withoutClose`.
    TRect CaptionRect(bool offset, bool withoutClose) const;
    TRect CloseButtonRect(bool offset) const;
    // The client area of the form in window coordinates.
    TRect ClientRect() const;
    // The hit code at `p` (window coordinates) when the system's code was not the client area:
    // 2001/2002 in the caption, a sizing code on a resizable frame, else `inherited`.
    int HitTest(TPoint p, int inherited) const;
};

// ---- dragging ----
// The rectangle a window of `size` takes when the cursor is at `cursor` and it was grabbed at `grab` of a
// window whose far corner is `farCorner`: the grab point keeps its proportional place.
TRect DragRect(TPoint cursor, TPoint grab, TPoint farCorner, TSize2 size);
// Whether a drag reaches a dock at `dockScreen` (its screen rectangle): see the dock's drag rules.
bool DragHitsDock(const TRect& dockScreen, bool leftRight, TPoint cursor, TPoint grab, TPoint farCorner,
                  const TRect& windowForDock);

// Where a drop lands across a dock's rows. `rows` are the arranged row thicknesses, `fullSizeRows` which of
// them hold a full-size window; `centre` is the dropped rectangle's centre on the thickness axis,
// dock-relative.
struct TTBRowTarget {
    int Row = 0;
    bool OwnRow = false;
    friend bool operator==(const TTBRowTarget&, const TTBRowTarget&) = default;
};
TTBRowTarget DropRow(const std::vector<int>& rows, const std::vector<bool>& fullSizeRows, bool draggedFullSize, int centre);

// A floating drag: the cursor is kept in the work area and the rectangle reaches at least border + 4
// pixels into it on each axis; its top may rise above the work area by the top non-client height less 4.
TRect FloatingDragRect(TPoint cursor, TPoint grab, TPoint farCorner, TSize2 size, const TRect& workArea,
                       TSize2 border, int topNonClient);

// Brings a floating form's rectangle back into the work area: left when past the right edge, up when past
// the bottom, then right and down (which win). With `onlyIfFullyOffscreen` a rectangle that meets the work
// area stays.
TRect MoveOnScreenRect(const TRect& form, const TRect& workArea, bool onlyIfFullyOffscreen);

// ---- sizing ----
struct TTBSizeLimits {
    int MinWidth = 0, MinHeight = 0;
    int MaxWidth = 0, MaxHeight = 0;  // 0: no maximum
};
// The rectangle after the cursor moved by `delta` from the start of sizing by `handle`; the size is kept
// within the limits by moving the dragged edge back.
TRect SizedRect(TTBSizeHandle handle, const TRect& start, TPoint delta, const TTBSizeLimits& limits);
