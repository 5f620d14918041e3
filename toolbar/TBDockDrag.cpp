// TTBCustomDockableWindow: the drag and size loops, and the mouse handling that starts them.

#include "toolbar/TBDock.h"
#include "toolbar/TBDockTracking.h"

void TTBCustomDockableWindow::BeginMoving(int, int) {}

void TTBCustomDockableWindow::BeginSizing(TTBSizeHandle) {}

void TTBCustomDockableWindow::DoubleClick() {
    if (FDocked) {
        if (FDblClickUndock && FDockMode == dmCanFloat) {
            SetFloating(true);
            MoveOnScreen(true);
        }
        return;
    }
    if (!FFloating) return;
    // A floating window with nowhere to go stays floating.
    if (FLastDock) {
        SetParent(FLastDock);
    } else if (FDefaultDock) {
        FDockRow = 0;
        FDockPos = -8;
        SetParent(FDefaultDock);
    }
}

void TTBCustomDockableWindow::ShowNCContextMenu(TPoint) {}
