#pragma once
// The window a submenu, drop-down or context menu shows in (TTBPopupWindow, a top-most borderless window
// owning a TTBPopupView), and the modal handler that holds the mouse capture and runs the menu loop,
// routing mouse, keyboard and timer messages to the chain of open views until one records a done action.

#include <windows.h>

#include "forms/Controls.h"
#include "toolbar/TBAnim.h"
#include "toolbar/TBItemView.h"

// Sent by a popup window about its showing: WParam 1 = about to animate (a non-zero answer suppresses the
// animation), 2 = the show animation ended, 3 = shown without animation.
constexpr UINT WM_TB_POPUPSHOWING = 0x62A;
constexpr WPARAM TPS_ANIMSTART = 1;
constexpr WPARAM TPS_ANIMFINISHED = 2;
constexpr WPARAM TPS_NOANIM = 3;

// How long the show animation runs.
constexpr DWORD kPopupAnimationTime = 150;

using TTBViewClass = TClassRef<TTBView, TComponent*, TTBView*, TTBCustomItem*, TWinControl*, bool, bool, bool>;

// A popup's view: it sizes its window to what it needs (plus the frame) and draws in the window's font.
class TTBPopupView : public TTBView {
    MQ_CLASS(TTBPopupView, TTBView)
public:
    using TTBView::TTBView;
    void AutoSize(int width, int height) override;
    TFont* GetFont() override;
};

class TTBPopupWindow : public TCustomControl {
    MQ_CLASS(TTBPopupWindow, TCustomControl)
public:
    TTBPopupWindow(TComponent* owner, TTBView* parentView, TTBCustomItem* item, bool customizing);
    void AfterConstruction() override;
    void BeforeDestruction() override;

    TTBView* View() const { return FView; }
    TTBAnimationDirection AnimationDirection() const { return FAnimationDirection; }
    void SetAnimationDirection(TTBAnimationDirection direction) { FAnimationDirection = direction; }

    // The frame's thickness on each side.
    virtual TPoint GetNCSize();
    // The class of the view the window owns.
    virtual TTBViewClass GetViewClass();
    virtual void PaintScrollArrows();

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Paint() override;
    void Dispatch(TMessage& message) override;

private:
    void ShowingChanged();
    void DestroyWindowHandle();
    void PaintFrame(HDC dc);
    static void NCPaintProc(HWND wnd, HDC dc, void* appData);

    bool FAccelsVisibilitySet = false;
    TTBAnimationDirection FAnimationDirection;
    TTBView* FView = nullptr;
    // Construction arguments, used once the window is whole (the view comes from a virtual factory).
    TTBView* FParentView = nullptr;
    TTBCustomItem* FItem = nullptr;
    bool FCustomizing = false;
};

// Holds the mouse capture on a window (an existing one, or a hidden one of its own) for a modal menu loop.
class TTBModalHandler {
public:
    explicit TTBModalHandler(HWND existingWnd);
    ~TTBModalHandler();
    TTBModalHandler(const TTBModalHandler&) = delete;
    TTBModalHandler& operator=(const TTBModalHandler&) = delete;

    HWND Wnd() const { return FWnd; }
    // Runs the menu loop on the chain of views from `rootView` until a done action is recorded, the capture
    // is lost, or a press lands outside the menus. Every exit, also by an exception, undoes the loop's state.
    void Loop(TTBView* rootView, bool mouseDown, bool trackRightButton, bool fromAccessibility,
              bool executeSelected);

private:
    void WndProc(TMessage& message);

    bool FCreatedWnd = false;
    bool FInited = false;
    HWND FWnd = nullptr;
    // Where the mouse was when the loop last looked: taken when the handler is made, before any popup
    // shows, so that a move onto a fresh popup is never mistaken for no move at all.
    POINT FLastPos{};
};
