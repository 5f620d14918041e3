#include "tbk/TBKDkPanelsDragLoop.h"

#include <climits>

#include "tbk/TBKUtils.h"
#include "toolbar/TBDockTracking.h"

namespace {

bool IsOtherMouseButton(UINT msg) {
    return msg == WM_RBUTTONDOWN || msg == WM_RBUTTONUP || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDOWN ||
           msg == WM_MBUTTONUP || msg == WM_MBUTTONDBLCLK;
}

TPanelDragEnd Loop(const TLoopCapture& capture, const std::function<void(TPoint)>& track) {
    POINT last{INT_MIN, INT_MIN};
    // Tracks the point an input message was sent for, when it is a new one.
    auto trackAt = [&](POINT pt) {
        if (pt.x == last.x && pt.y == last.y) return;
        last = pt;
        track(TPoint{pt.x, pt.y});
    };
    MSG msg;
    while (capture.Held()) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1) return TPanelDragEnd::Stopped;
        if (got == 0) {
            // The application is closing: leave the request for the loop that ends it.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return TPanelDragEnd::Stopped;
        }
        switch (msg.message) {
            case WM_KEYDOWN:
            case WM_KEYUP:
                if (msg.wParam != VK_ESCAPE) continue;
                // The drag ends where the pointer rests: under Wine the last move message can be a stale
                // echo of an earlier place (and a key message's own point is not the pointer's).
                if (last.x != INT_MIN) {
                    POINT cursor;
                    if (GetCursorPos(&cursor)) trackAt(cursor);
                }
                return TPanelDragEnd::Escaped;
            case WM_MOUSEMOVE:
                // Where the mouse was for this message: the pointer may have gone on meanwhile.
                trackAt(msg.pt);
                continue;
            case WM_LBUTTONDOWN:
            case WM_LBUTTONUP:
            case WM_LBUTTONDBLCLK:
                // Likewise the release carries where the pointer is.
                if (last.x != INT_MIN) trackAt(msg.pt);
                return TPanelDragEnd::Released;
            default:
                if (IsOtherMouseButton(msg.message)) continue;
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
        }
    }
    return TPanelDragEnd::Stopped;
}

}  // namespace

TPanelDragEnd RunPanelDragLoop(HWND capture, const std::function<void(TPoint)>& track) {
    TLoopCapture held(capture);
    return Loop(held, track);
}

TRect OutlineBar(const TRect& span, int at, bool vertical) {
    if (vertical) return Rect(span.Left, at - 1, span.Right, at + 1);
    return Rect(at - 1, span.Top, at + 1, span.Bottom);
}

void TOutlineBar::MoveTo(const TRect& bar) {
    if (FShown && bar == FBar) return;
    Tbkutils::DrawDraggingOutline(FDC, &bar, FShown ? &FBar : nullptr);
    FBar = bar;
    FShown = true;
}

void TOutlineBar::Erase() {
    if (!FShown) return;
    Tbkutils::DrawDraggingOutline(FDC, nullptr, &FBar);
    FShown = false;
}

TOutlineBar::~TOutlineBar() { Erase(); }
