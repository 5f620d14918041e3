// Where the caption, close button and drag handle of floating and docked windows go.
#include "tbk/TBKThemes.h"

TRect GetTBKCaptionRect(const TTBKWindowInfo& info, bool adjustForBorder, bool minusCloseButton) {
    // The caption spans the client width and is one less than the small-caption metric high, so a
    // metric of 16 and width 100 give (0,0,100,15); taking off the close-button square then leaves
    // Right at 85.
    TRect r = Rect(0, 0, info.ClientWidth, GetSystemMetrics(SM_CYSMCAPTION) - 1);
    if (minusCloseButton) r.Right -= r.Height();
    if (adjustForBorder) {
        r.Left += info.FloatingBorderSize.X;
        r.Right += info.FloatingBorderSize.X;
        r.Top += info.FloatingBorderSize.Y;
        r.Bottom += info.FloatingBorderSize.Y;
    }
    return r;
}

TRect GetTBKCloseButtonRect(const TTBKWindowInfo& info, bool adjustForBorder) {
    TRect r = GetTBKCaptionRect(info, adjustForBorder, false);
    // The close button is the caption's right-hand square: with the numbers above it spans 85 to
    // 100.
    r.Left = r.Right - r.Height();
    return r;
}

int GetTBKDragHandleSize(const TTBKToolbarInfo& info) {
    // The arrays are indexed by DragHandleStyle, and any style outside 0 to 2 counts as 0; the
    // close-shown bit picks the second array.
    static constexpr int kWithout[3] = {9, 0, 6}, kWith[3] = {14, 14, 14};
    if (!info.AllowDrag) return 0;
    const int style = info.DragHandleStyle >= 0 && info.DragHandleStyle <= 2 ? info.DragHandleStyle : 0;
    return (info.CloseButtonState & 1) ? kWith[style] : kWithout[style];
}

TRect GetTBKDockedCloseButtonRect(const TTBKToolbarInfo& info) {
    const int s = GetTBKDragHandleSize(info) - 1;
    const int top = info.BorderSize.Y;
    const int left = info.IsVertical ? info.ClientWidth + info.BorderSize.X - s : info.BorderSize.X;
    return Bounds(left, top, s, s);
}
