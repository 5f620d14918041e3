#pragma once
// The themed dock: its background comes from the theme (or from its parent) when no background object is
// set and its Color is clNone; it answers the effective-colour query (0x4EE) and repaints on theme changes.

#include <windows.h>

#include "toolbar/TBDock.h"

class TTBKDock : public TTBDock {
    MQ_CLASS(TTBKDock, TTBDock)
public:
    explicit TTBKDock(TComponent* owner);
    void BeforeDestruction() override;

    bool UseParentBackground() const { return FUseParentBackground; }
    void SetUseParentBackground(bool value);
    // The theme paints this dock's background.
    virtual bool ThemedBackground();
    // Inside its own size handling (docked windows then leave their repainting to it).
    bool Sizing() const { return FSizing; }

    void DrawBackground(HDC dc, const TRect& drawRect) override;
    bool UsingBackground() override;
    void Dispatch(TMessage& message) override;

protected:
    void Resize() override;

private:
    TColor EffectiveColor();
    void EraseBackground(HDC dc);
    void RedrawDockedWindows();

    bool FUseParentBackground = false;
    bool FMoving = false;
    bool FSizing = false;
};

void TBKDockRegisterClasses();
