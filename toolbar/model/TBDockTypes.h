#pragma once
// Types that the dock, every dockable window and the toolbar share. Window-free, so that the row layout
// (TBDockLayout) builds natively too.

// Where a dockable window is: nowhere, floating in its own small form, or on a dock of one orientation.
enum TTBDockType { dtNotDocked, dtFloating, dtTopBottom, dtLeftRight };

// The form edge a dock stands along.
enum TTBDockPosition { dpTop, dpBottom, dpLeft, dpRight };

// How a docked window gives way when its row is too short: not at all, by wrapping its content (only when
// it is alone in its row), or by hiding its tail behind a chevron.
enum TTBShrinkMode { tbsmNone, tbsmWrap, tbsmChevron };

// Non-client hit-test codes of the framework's windows; the system passes codes this high unchanged to
// WM_SETCURSOR and WM_NCLBUTTONDOWN.
constexpr int HTTBDragArea = 2000;        // drag handle and frame of a docked window
constexpr int HTTBCloseButton = 2001;     // close button, docked or floating
constexpr int HTTBFloatingCaption = 2002; // caption of a floating window

// Rows of a top-bottom dock run horizontally, rows of a left-right dock vertically.
constexpr bool IsLeftRightPosition(TTBDockPosition position) { return position == dpLeft || position == dpRight; }
constexpr TTBDockType DockTypeOfPosition(TTBDockPosition position) {
    return IsLeftRightPosition(position) ? dtLeftRight : dtTopBottom;
}

// The grip drawn in a docked window's handle.
enum TTBDragHandleStyle { dhDouble, dhNone, dhSingle };

// How far a window may leave its dock.
enum TTBDockMode { dmCanFloat, dmCannotFloat, dmCannotFloatOrChangeDocks };

// Whether a floating window stays above its parent form only, or above every form.
enum TTBFloatingMode { fmOnTopOfParentForm, fmOnTopOfAllForms };

// The edge or corner a floating window is sized by; in the order of the system's sizing hit codes
// (HTLEFT = 10 is twshLeft ... HTBOTTOMRIGHT = 17 is twshBottomRight).
enum TTBSizeHandle {
    twshLeft, twshRight, twshTop, twshTopLeft, twshTopRight, twshBottom, twshBottomLeft, twshBottomRight
};
