#pragma once
// A container whose children may be longer than it along one axis. Instead of scroll bars it shows a themed
// button at each end, in the non-client area, only when there is more to see that way; holding the mouse
// over a button scrolls, faster the longer it is held. Focused panel objects ask it to centre them.

#include "forms/Controls.h"
#include "forms/ExtCtrls.h"
#include "rtl/ClassDef.h"

MQ_ENUM(TTBKPageScrollerOrientation, tpsoVertical, tpsoHorizontal)

// Non-client hit codes of the scroll buttons, and the button kinds handed to the theme.
constexpr int HTSCROLLSTART = 30, HTSCROLLEND = 31;
constexpr int PSB_VERTSTART = 1, PSB_VERTEND = 2, PSB_HORZSTART = 3, PSB_HORZEND = 4;

class TTBKCustomPageScroller : public TWinControl {
    MQ_CLASS(TTBKCustomPageScroller, TWinControl)
public:
    explicit TTBKCustomPageScroller(TComponent* owner);
    void Dispatch(TMessage& message) override;
    void Loaded() override;
    void AdjustClientRect(TRect& rect) const override;
    bool CanAutoSize(int& newWidth, int& newHeight) override;

    bool AutoRange() const { return FAutoRange; }
    void SetAutoRange(bool value);
    int ButtonSize() const { return FButtonSize; }
    void SetButtonSize(int value);
    int Margin() const { return FMargin; }
    void SetMargin(int value) { FMargin = value; }
    TTBKPageScrollerOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TTBKPageScrollerOrientation value);
    int Position() const { return FPosition; }
    void SetPosition(int value);
    int MaxPosition() const { return FMaxPosition; }
    int Range() const { return FRange; }
    void SetRange(int value);
    bool IsRangeStored() const { return !FAutoRange; }
    bool ScrollOnHover() const { return FScrollOnHover; }
    void SetScrollOnHover(bool value) { FScrollOnHover = value; }

    bool StartButtonShown() const { return FStartButton; }
    bool EndButtonShown() const { return FEndButton; }
    int ScrollDirection() const { return FScrollDirection; }
    int ScrollStep() const { return FScrollStep; }
    TTimer* ScrollTimer() const { return FScrollTimer; }

    void DisableAutoRange() { ++FAutoRangeLock; }
    void EnableAutoRange();
    bool AutoScrollEnabled() const { return !AutoSize(); }
    void ScrollToCenter(const TRect& rect);
    void ScrollToCenter(TControl* control);
    void StopScrolling();
    void UpdateButtons();

    virtual void DoSetRange(int value);
    virtual void DrawNCArea(bool drawToDC, HDC dc, HRGN clip);
    virtual void HandleScrollTimer();
    virtual void Resizing() {}

protected:
    void CreateParams(TCreateParams& params) override;
    void AlignControls(TRect& rect) override;
    void ConstrainedResize(int& minWidth, int& minHeight, int& maxWidth, int& maxHeight) override;

private:
    void CalcAutoRange();
    void ScrollChildren(int delta);
    int Extent() const { return FOrientation == tpsoHorizontal ? Width() : Height(); }
    void ScrollTimerTimer(TObject* sender);
    void NCMouseMove(TMessage& message);
    int HitTest(TPoint screen);
    void RepaintButtons();

    int FAutoRangeLock = 0;
    bool FAutoRange = false;
    bool FScrollOnHover = true;
    int FButtonSize = 10;
    int FMargin = 0;
    TTBKPageScrollerOrientation FOrientation = tpsoVertical;
    int FPosition = 0;
    int FMaxPosition = 0;
    int FRange = 0;
    int FScrollDirection = 0;
    int FScrollStep = 0;
    bool FFirstScrollTick = false;
    TTimer* FScrollTimer = nullptr;
    bool FUpdatingButtons = false;
    bool FStartButton = false;
    bool FEndButton = false;
    bool FAligning = false;
};

class TTBKPageScroller : public TTBKCustomPageScroller {
    MQ_CLASS(TTBKPageScroller, TTBKCustomPageScroller)
public:
    using TTBKCustomPageScroller::TTBKCustomPageScroller;
};
