#pragma once
// Window-free arithmetic of a floating toolbar's sizing: the list of exact sizes it can take (one per line
// count, each the narrowest layout with that many lines) and the edge drag that moves between them, with a
// snap distance and a dead zone so that a small drag keeps the size.

#include <functional>
#include <vector>

#include "rtl/Types.h"
#include "toolbar/model/TBDockTypes.h"

// One calculated floating layout: its size and how many lines it wrapped into.
struct TTBFloatingLayout {
    int Width = 0;
    int Height = 0;
    int WrappedLines = 1;
};

// The sizes a floating toolbar can take, from wide to narrow. `calculate` lays the toolbar out for a
// floating width (0: one line) without moving anything; `minimumWidth` is the narrowest width worth trying
// (the view's margins).
std::vector<TPoint> BuildPotentialSizes(int minimumWidth, const std::function<TTBFloatingLayout(int floatingWidth)>& calculate);

// Top and bottom edges size by height; every other handle by width.
constexpr bool IsVerticalSizeHandle(TTBSizeHandle handle) { return handle == twshTop || handle == twshBottom; }

// What a floating toolbar keeps while one of its edges is dragged.
struct TTBToolbarResize {
    TTBSizeHandle Handle = twshLeft;
    // Whole floating-form sizes, sorted descending by the handle's dimension.
    std::vector<TPoint> Sizes;
    TRect Start;            // the floating form's bounds when the drag began
    int FrameWidth = 0;     // the floating frame's width on one side
    int StartFloatingWidth = 0;
    int SnapDistance = 12;
    bool SizeChanged = false;
    bool Shrinking = false;
    // What ResizeTrackAccept stores as the floating width.
    int PendingFloatingWidth = 0;
};

// Starts the drag: `clientSizes` are the potential sizes of the toolbar, `nonClient` the floating form's
// frame (whole minus client size), `start` the floating form's bounds.
TTBToolbarResize BeginToolbarResize(TTBSizeHandle handle, const std::vector<TPoint>& clientSizes, TPoint nonClient,
                                    const TRect& start, int frameWidth, int floatingWidth);

// One step of the drag: the cursor (screen) picks the listed size nearest what it asks for; `newRect`
// becomes `origRect` (the previous bounds) resized to it.
void TrackToolbarResize(TTBToolbarResize& resize, TPoint cursor, TRect& newRect, const TRect& origRect);
