#pragma once
// Themed popups: the popup window whose frame, background and drop shadow come from the current theme, its
// view, the chevron's popup, and the popup menu that builds themed items. Each window answers the view-type
// query (0x4ED) so that the theme knows what it paints.

#include <windows.h>

#include "tbk/TBKShadows.h"
#include "toolbar/TBItemContainer.h"
#include "toolbar/TBItemPopupWindow.h"

class TTBKPopupView : public TTBPopupView {
    MQ_CLASS(TTBKPopupView, TTBPopupView)
public:
    using TTBPopupView::TTBPopupView;
};

class TTBKPopupWindow : public TTBPopupWindow {
    MQ_CLASS(TTBKPopupWindow, TTBPopupWindow)
public:
    using TTBPopupWindow::TTBPopupWindow;
    void BeforeDestruction() override;

    TTBViewClass GetViewClass() override;
    TPoint GetNCSize() override;
    // The view-type word this popup answers.
    int ViewType();
    // The drop shadow object while one shows (nil otherwise).
    TShadows* Shadow() const { return FShadow; }

    virtual void CreateShadow();
    virtual void DestroyShadow();
    virtual bool GetShowShadow();

protected:
    void CreateParams(TCreateParams& params) override;
    void Dispatch(TMessage& message) override;
    void Paint() override;

private:
    TColor FillColor();
    void EraseBackground(HDC dc);
    void HintShow(TMessage& message);
    friend void TBKPopupNCPaintProc(HWND wnd, HDC dc, void* appData);

    TShadows* FShadow = nullptr;
};

// The chevron's popup: recognised by its class.
class TTBKChevronPopupWindow : public TTBKPopupWindow {
    MQ_CLASS(TTBKChevronPopupWindow, TTBKPopupWindow)
public:
    using TTBKPopupWindow::TTBKPopupWindow;
};

class TTBKPopupMenu : public TTBPopupMenu {
    MQ_CLASS(TTBKPopupMenu, TTBPopupMenu)
public:
    using TTBPopupMenu::TTBPopupMenu;
    void Dispatch(TMessage& message) override;

protected:
    TTBRootItemClass GetRootItemClass() override;
};

// Paints a themed popup's frame (the non-client area); `appData` is the TTBKPopupWindow.
void TBKPopupNCPaintProc(HWND wnd, HDC dc, void* appData);

// The themed placement of a popup: the plain placement, adjusted by one pixel towards the parent item when
// the theme's boolean metric 1 asks for it; with `recordShadow` the record learns whether the popup casts a
// shadow.
void TBKPlacePopup(TTBCustomItem* item, TTBView* parentView, TWinControl* popupWindow, TTBPopupPositionRec& rec,
                   bool recordShadow);
// Whether a popup of this view type casts a shadow (list popups never do).
bool TBKPopupShowsShadow(int viewType);
