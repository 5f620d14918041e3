#pragma once
// The themed toolbar, its view and its chevron: the docked frame, background, margins and floating form come
// from the current theme; the toolbar answers the view-type (0x4ED) and effective-colour (0x4EE) queries,
// follows theme changes (0x53A), passes its colour on to its child controls, and keeps Color at clNone
// unless set.

#include <windows.h>

#include "tbk/TBKDockable.h"
#include "toolbar/TBToolbar.h"

MQ_ENUM(TTBKItemTransparency, itAuto, itEnable, itDisable)

class TTBKChevronItem : public TTBChevronItem {
    MQ_CLASS(TTBKChevronItem, TTBChevronItem)
public:
    using TTBChevronItem::TTBChevronItem;
    TTBItemViewerClass GetItemViewerClass(TTBView* view) const override;
    TTBPopupWindowClass GetPopupWindowClass() const override;
    void GetPopupPosition(TTBView* parentView, TWinControl* popupWindow, TTBPopupPositionRec& positionRec) override;
};

class TTBKToolbarView : public TTBToolbarView {
    MQ_CLASS(TTBKToolbarView, TTBToolbarView)
public:
    using TTBToolbarView::TTBToolbarView;
    void GetMargins(TTBViewOrientation orientation, TRect& margins) override;
};

class TTBKToolbar : public TTBCustomToolbar {
    MQ_CLASS(TTBKToolbar, TTBCustomToolbar)
public:
    explicit TTBKToolbar(TComponent* owner);
    void AfterConstruction() override;
    void BeforeDestruction() override;

    TColor EffectiveColor() const { return FThemed.EffectiveColor(); }
    TTBKItemTransparency ItemTransparency() const { return FItemTransparency; }
    void SetItemTransparency(TTBKItemTransparency value);
    int SnapDistance() const { return FThemed.SnapDistance(); }
    void SetSnapDistance(int value) { FThemed.SetSnapDistance(value); }
    // The view-type word this toolbar answers.
    int ViewType();
    // Neither floating nor docked (placed on a form like any control).
    bool Embedded() const { return FThemed.Embedded(); }

    virtual void GetToolbarInfo(TTBKToolbarInfo& info);
    // Repaints only the background between the items (the viewers keep what they painted).
    void RedrawBackgroundBetweenItems();

    TTBChevronItemClass GetChevronItemClass() override;
    TTBToolbarViewClass GetViewClass() override;
    TTBFloatingWindowParentClass GetFloatingWindowParentClass() override;
    void DrawNCArea(bool drawToDC, HDC dc, HRGN clip) override;
    TPoint GetFloatingBorderSize() override;
    void SetParent(TWinControl* parent) override;
    void Dispatch(TMessage& message) override;

private:
    void ThemeChange(std::uintptr_t what);
    void Recompute() { FThemed.RecomputeEffectiveColor(Embedded(), ViewType()); }

    TThemedDockable FThemed{this};
    TTBKItemTransparency FItemTransparency = itAuto;
};

void TBKToolbarRegisterClasses();
