#pragma once
// The window-less scroll bar of the list viewers: the host draws it into its own canvas (PaintTo) and feeds
// it mouse input in bar-relative coordinates. It never repaints or scrolls the host itself: it calls the
// host's redraw, change and auto-scroll callbacks. Its repeat and auto-scroll timers run on a utility window
// made the first time a timer starts.

#include <windows.h>

#include "forms/Controls.h"
#include "forms/Graphics.h"
#include "tbk/core/ListScrollBar.h"

using TSBAutoScrollEvent = TEvent<void(TObject* Sender, int& Direction, int& Interval)>;
using tbkcore::ScrollBarLogic;

class TTBKScrollBar : public TObject, public ScrollBarLogic {
    MQ_CLASS(TTBKScrollBar, TObject)
public:
    TTBKScrollBar() = default;
    ~TTBKScrollBar() override;

    // The utility window that receives the timers, made on first need.
    HWND GetHandle();
    bool HandleAllocated() const { return FHandle != nullptr; }

    using ScrollBarLogic::MouseDown;
    using ScrollBarLogic::MouseUp;
    void MouseDown(TMouseButton button, int x, int y) { MouseDown(static_cast<int>(button), x, y); }
    void MouseUp(TMouseButton button, int x, int y) { MouseUp(static_cast<int>(button), x, y); }

    void Redraw() override;
    // Paints the whole bar into Bounds of the canvas, with visual styles when they are in use.
    void PaintTo(TCanvas* canvas);

    TNotifyEvent OnChange;
    TNotifyEvent OnRedraw;
    TSBAutoScrollEvent OnAutoScroll;

protected:
    void Changed() override;
    void AutoScrolled(int& direction, int& interval) override;
    void StartTimer(int timerId, int elapse) override;
    void StopTimer(int timerId) override;

private:
    void SBWndProc(TMessage& message);
    void PaintButton(HDC dc, const TRect& r, int direction, bool enabled, bool pushed);
    void PaintHandle(HDC dc, const TRect& r, bool enabled, bool pushed);
    void PaintTrack(HDC dc, const TRect& r, bool afterThumb, bool enabled, bool pushed);

    HWND FHandle = nullptr;
};
