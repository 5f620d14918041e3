#pragma once
// TTBKMultiDock: a dock that holds only dockable panels and lays them out in one row along its length, each
// panel taking a share given by its split size. The length arithmetic lives in tbk/core/MultiDockLayout.

#include "toolbar/TBDock.h"

class TTBKDockablePanel;

class TTBKMultiDock : public TTBDock {
    MQ_CLASS(TTBKMultiDock, TTBDock)
public:
    explicit TTBKMultiDock(TComponent* owner);

    // The cross size of the row last laid out (the dock's thickness less its non-client size).
    int PanelThickness() const { return FPanelThickness; }
    // Sets the docked cross size of every visible panel.
    void ResizeVisiblePanels(int size);
    // The visible panels in the order of their arranged positions.
    std::vector<TTBKDockablePanel*> PanelsByPosition() const;
    // The dock's available length for its panels.
    int AvailableLength() const;

    bool Accepts(TTBCustomDockableWindow* window) override;
    void ValidateInsert(TComponent* component) override;

protected:
    void Paint() override;
    // One row of panels sharing the length (the dock's lock, pending and commit flags are the base's).
    void ArrangeNow() override;

private:

    int FPanelThickness = 0;
};
