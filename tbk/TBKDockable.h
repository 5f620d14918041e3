#pragma once
// What themed toolbars and tool windows share: their colour, the toolbar-info record the theme reads, the
// docked frame and the background painted by the theme, the answer to a theme change, and handing the snap
// distance to their floating form. Each window keeps one TThemedDockable and forwards to it.

#include <windows.h>

#include "tbk/TBKThemes.h"
#include "toolbar/TBDock.h"

class TThemedDockable {
public:
    explicit TThemedDockable(TTBCustomDockableWindow* window) : FWindow(window) {}

    TColor EffectiveColor() const { return FEffectiveColor; }
    void SetEffectiveColor(TColor color) { FEffectiveColor = color; }
    // Color unless clNone; else the parent's effective colour for an embedded window (`embedded`), else the
    // theme's colour of `viewType`.
    void RecomputeEffectiveColor(bool embedded, int viewType);
    // CM_PARENTCOLORCHANGED (WParam 1, LParam the effective colour) to every child control.
    void PushChildColors();

    // The docked window's record: `closeState` is its close-button state.
    void FillToolbarInfo(TTBKToolbarInfo& info, int viewType, int closeState);
    void DrawNCArea(bool drawToDC, HDC dc, HRGN clip, const TTBKToolbarInfo& info);
    // WM_ERASEBKGND: the dock's background under a colourless window, then the theme's background.
    void EraseBackground(HDC dc, int viewType, bool embedded);

    int SnapDistance() const { return FSnapDistance; }
    // Negative distances count as 0; a themed floating form gets the new value.
    void SetSnapDistance(int value);
    // After the window moved to `parent` (a themed floating form takes the distance).
    void ParentChanged(TWinControl* parent);
    // The window's floating form, when it is a themed one with a handle and the window is not being destroyed.
    TWinControl* ThemedFloatingParent() const;

    // Embedded: neither floating nor docked.
    bool Embedded() const;

private:
    TTBCustomDockableWindow* FWindow;
    TColor FEffectiveColor = clBtnFace;
    int FSnapDistance = 0;
};
