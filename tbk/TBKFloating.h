#pragma once
// The themed floating parent: the small form that carries a floating toolbar, tool window or panel, with
// its frame, caption and close button painted by the theme, the close button's hover tracked outside the
// client area, and the form snapping to the work area's edges when moved near them.

#include <windows.h>

#include "toolbar/TBDock.h"

class TTBKFloatingWindowParent : public TTBFloatingWindowParent {
    MQ_CLASS(TTBKFloatingWindowParent, TTBFloatingWindowParent)
public:
    using TTBFloatingWindowParent::TTBFloatingWindowParent;

    bool CloseButtonHover() const { return FCloseButtonHover; }
    int SnapDistance() const { return FSnapDistance; }
    // Negative distances count as 0 (no snapping).
    void SetSnapDistance(int value) { FSnapDistance = value < 0 ? 0 : value; }

    void DrawNCArea(bool drawToDC, HDC dc, TTBToolWindowNCRedrawWhat redrawWhat, HRGN clip) override;
    void Dispatch(TMessage& message) override;

private:
    void SetCloseButtonHover(bool value);
    void Snap(WINDOWPOS& pos);

    bool FCloseButtonHover = false;
    int FSnapDistance = 0;
};
