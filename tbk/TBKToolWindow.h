#pragma once
// The themed tool window: a tool window whose docked frame, background and floating form come from the
// current theme. It answers the view-type (0x4ED) and effective-colour (0x4EE) queries and follows theme
// changes (0x53A). Its Color stays clNone unless set; the effective colour then comes from the theme.

#include <windows.h>

#include "tbk/TBKDockable.h"
#include "toolbar/TBToolWindow.h"

class TTBKToolWindow : public TTBToolWindow {
    MQ_CLASS(TTBKToolWindow, TTBToolWindow)
public:
    explicit TTBKToolWindow(TComponent* owner);
    void BeforeDestruction() override;

    TColor EffectiveColor() const { return FThemed.EffectiveColor(); }
    int SnapDistance() const { return FThemed.SnapDistance(); }
    void SetSnapDistance(int value) { FThemed.SetSnapDistance(value); }
    // The view-type word this window answers.
    int ViewType();

    virtual void GetToolbarInfo(TTBKToolbarInfo& info);

    void DrawNCArea(bool drawToDC, HDC dc, HRGN clip) override;
    TPoint GetFloatingBorderSize() override;
    TTBFloatingWindowParentClass GetFloatingWindowParentClass() override;
    void SetParent(TWinControl* parent) override;
    void Dispatch(TMessage& message) override;

private:
    void ThemeChange(std::uintptr_t what);

    TThemedDockable FThemed{this};
};

void TBKToolWindowRegisterClasses();
