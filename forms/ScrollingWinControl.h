#pragma once
// A windowed container whose content may be larger than its client area: real scroll bars, a range from
// the children's extent, and positions that move the children.

#include "forms/Controls.h"

class TScrollingWinControl : public TWinControl {
    MQ_CLASS(TScrollingWinControl, TWinControl)
public:
    explicit TScrollingWinControl(TComponent* owner);

    // How far the content is scrolled (0 = the content's left/top edge shows).
    int HorzPosition() const { return FPosition.X; }
    int VertPosition() const { return FPosition.Y; }
    // Scrolls to the position, held within the range.
    void SetHorzPosition(int position) { ScrollTo(TPoint{position, FPosition.Y}); }
    void SetVertPosition(int position) { ScrollTo(TPoint{FPosition.X, position}); }
    // The size of the content: the furthest right and bottom edge of the visible children, unscrolled.
    TPoint ContentExtent() const;
    // Scrolls the least amount that brings the descendant's rectangle inside the client area; one larger than
    // the client area shows its left and top edges.
    void ScrollInView(TControl* control);
    // Brings the scroll bars in line with the content and the client size.
    void UpdateScrollBars();

    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;

private:
    void ScrollTo(TPoint position);
    void HandleScroll(int bar, WORD code);
    TPoint MaxPosition() const;

    TPoint FPosition{0, 0};
    bool FUpdatingBars = false;
};

// The published scrolling container a form file may hold.
class TScrollBox : public TScrollingWinControl {
    MQ_CLASS(TScrollBox, TScrollingWinControl)
public:
    explicit TScrollBox(TComponent* owner);

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);

protected:
    void CreateParams(TCreateParams& params) override;

private:
    TBorderStyle FBorderStyle = bsSingle;
};
