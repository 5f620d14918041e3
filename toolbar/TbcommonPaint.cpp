// Non-client painting support, WM_PRINT, paint-message pumping and XOR drag frames.
#include "toolbar/Tbcommon.h"

namespace {

// Saves a DC's state and puts it back when the scope ends, whatever happens in between.
class TSavedDC {
public:
    explicit TSavedDC(HDC dc) : FDC(dc), FSaved(SaveDC(dc)) {}
    ~TSavedDC() { if (FSaved) RestoreDC(FDC, FSaved); }
    TSavedDC(const TSavedDC&) = delete;
    TSavedDC& operator=(const TSavedDC&) = delete;

private:
    HDC FDC;
    int FSaved;
};

// Sole owner of a region.
class TRegion {
public:
    explicit TRegion(HRGN rgn) : FRgn(rgn) {}
    ~TRegion() { if (FRgn) DeleteObject(FRgn); }
    TRegion(const TRegion&) = delete;
    TRegion& operator=(const TRegion&) = delete;
    HRGN Get() const { return FRgn; }

private:
    HRGN FRgn;
};

struct TPrintTarget {
    HWND Printed;
    HDC DC;
    LPARAM Flags;
};

// Prints one child (or owned) window of the printed window at its place.
BOOL CALLBACK PrintChildWindowProc(HWND wnd, LPARAM data) {
    const auto& target = *reinterpret_cast<const TPrintTarget*>(data);
    if (reinterpret_cast<HWND>(GetWindowLongPtrW(wnd, GWLP_HWNDPARENT)) != target.Printed ||
        !(GetWindowLongW(wnd, GWL_STYLE) & WS_VISIBLE))
        return TRUE;
    RECT r;
    GetWindowRect(wnd, &r);
    MapWindowPoints(HWND_DESKTOP, target.Printed, reinterpret_cast<POINT*>(&r), 2);
    TSavedDC saved(target.DC);
    OffsetViewportOrgEx(target.DC, r.left, r.top, nullptr);
    IntersectClipRect(target.DC, 0, 0, r.right - r.left, r.bottom - r.top);
    SendMessageW(wnd, WM_PRINT, reinterpret_cast<WPARAM>(target.DC), target.Flags);
    return TRUE;
}

// Sends a client-area message with the DC's origin at the client area when the DC holds the whole window.
void SendClientPrint(HWND wnd, HDC dc, UINT msg, LPARAM lParam, bool wholeWindow, POINT clientOffset) {
    TSavedDC saved(dc);
    if (wholeWindow) OffsetViewportOrgEx(dc, clientOffset.x, clientOffset.y, nullptr);
    SendMessageW(wnd, msg, reinterpret_cast<WPARAM>(dc), lParam);
}

// The frame of `rect`, `size` thick: the rectangle minus its inside (nothing of it when the frame is
// thicker than half the rectangle).
HRGN FrameRegion(const TRect& rect, SIZE size) {
    const RECT outer = ToRECT(rect);
    const RECT deflated{rect.Left + size.cx, rect.Top + size.cy, rect.Right - size.cx, rect.Bottom - size.cy};
    RECT inner{};
    IntersectRect(&inner, &deflated, &outer);
    HRGN frame = CreateRectRgnIndirect(&outer);
    TRegion hole(CreateRectRgnIndirect(&inner));
    CombineRgn(frame, frame, hole.Get(), RGN_XOR);
    return frame;
}

void InvertRegion(HDC dc, HRGN rgn, HBRUSH brush) {
    SelectClipRgn(dc, rgn);
    RECT box;
    GetClipBox(dc, &box);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    PatBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, PATINVERT);
    SelectObject(dc, oldBrush);
}

// Generous bound on the paint messages one ProcessPaintMessages handles: windows that invalidate each
// other while painting would otherwise keep it going for ever.
constexpr int kMaxPaintMessages = 10000;

}  // namespace

void SelectNCUpdateRgn(HWND wnd, HDC dc, HRGN rgn) {
    if (reinterpret_cast<UINT_PTR>(rgn) <= 1) return;  // 1: the whole window
    RECT r;
    GetWindowRect(wnd, &r);
    if (SelectClipRgn(dc, rgn) == ERROR) {
        TRegion whole(CreateRectRgnIndirect(&r));
        SelectClipRgn(dc, whole.Get());
    }
    OffsetClipRgn(dc, -r.left, -r.top);  // the region is in screen coordinates
}

void HandleWMPrint(HWND wnd, TMessage& message, TTBNCPaintProc ncPaintProc, void* appData) {
    message.Result = 1;
    const LPARAM flags = message.LParam;
    HDC dc = reinterpret_cast<HDC>(message.WParam);
    if ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(wnd)) return;
    TSavedDC saved(dc);
    const bool wholeWindow = (flags & PRF_NONCLIENT) != 0;
    if (wholeWindow && ncPaintProc) {
        TSavedDC ncSaved(dc);
        ncPaintProc(wnd, dc, appData);
    }
    POINT clientOffset{0, 0};
    ClientToScreen(wnd, &clientOffset);
    RECT windowRect;
    GetWindowRect(wnd, &windowRect);
    clientOffset.x -= windowRect.left;
    clientOffset.y -= windowRect.top;
    if (flags & PRF_CLIENT) {
        if (flags & PRF_ERASEBKGND) SendClientPrint(wnd, dc, WM_ERASEBKGND, 0, wholeWindow, clientOffset);
        SendClientPrint(wnd, dc, WM_PRINTCLIENT, 0, wholeWindow, clientOffset);
    }
    // Children are placed in client coordinates. Without the non-client area the DC's origin already is
    // the client origin, so it moves only when the DC holds the whole window.
    if (wholeWindow) OffsetViewportOrgEx(dc, clientOffset.x, clientOffset.y, nullptr);
    if (flags & PRF_CHILDREN) {
        TPrintTarget target{wnd, dc, PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN};
        EnumChildWindows(wnd, &PrintChildWindowProc, reinterpret_cast<LPARAM>(&target));
    }
    if (flags & PRF_OWNED) {
        TPrintTarget target{wnd, dc, flags};
        EnumWindows(&PrintChildWindowProc, reinterpret_cast<LPARAM>(&target));
    }
}

void HandleWMPrintClient(TWinControl* control, TMessage& message) {
    HDC dc = reinterpret_cast<HDC>(message.WParam);
    TSavedDC saved(dc);
    control->Perform(WM_PAINT, message.WParam, 0);
}

void ProcessPaintMessages() {
    MSG msg;
    for (int handled = 0; handled < kMaxPaintMessages; ++handled) {
        if (!PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE)) return;
        const BOOL got = GetMessageW(&msg, nullptr, WM_PAINT, WM_PAINT);
        if (got == -1) return;
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // the application's loop must still see it
            return;
        }
        DispatchMessageW(&msg);
        // A window that did not validate its update region would get the same WM_PAINT again at once.
        if (msg.hwnd && GetUpdateRect(msg.hwnd, nullptr, FALSE)) return;
    }
}

void RemoveMessages(UINT minMsg, UINT maxMsg) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, minMsg, maxMsg, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
    }
}

HRGN CreateNullRegion() { return CreateRectRgn(0, 0, 0, 0); }

HBRUSH CreateHalftoneBrush() {
    static const WORD kRows[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, kRows);
    HBRUSH brush = CreatePatternBrush(pattern);
    DeleteObject(pattern);
    return brush;
}

void DrawInvertRect(HDC dc, const TRect* newRect, const TRect* oldRect, SIZE newSize, SIZE oldSize,
                    HBRUSH brush, HBRUSH brushLast) {
    if (!brushLast) brushLast = brush;
    TRegion newFrame(newRect ? FrameRegion(*newRect, newSize) : CreateNullRegion());
    TRegion oldFrame(oldRect ? FrameRegion(*oldRect, oldSize) : nullptr);
    TSavedDC saved(dc);
    if (brush == brushLast && oldRect) {
        // Inverting twice would restore the overlap: invert only where the frames differ.
        TRegion changed(CreateNullRegion());
        CombineRgn(changed.Get(), newFrame.Get(), oldFrame.Get(), RGN_XOR);
        InvertRegion(dc, changed.Get(), brush);
    } else {
        if (oldRect) InvertRegion(dc, oldFrame.Get(), brushLast);
        InvertRegion(dc, newFrame.Get(), brush);
    }
}

void DrawHalftoneInvertRect(HDC dc, const TRect* newRect, const TRect* oldRect, SIZE newSize, SIZE oldSize) {
    HBRUSH brush = CreateHalftoneBrush();
    DrawInvertRect(dc, newRect, oldRect, newSize, oldSize, brush, brush);
    DeleteObject(brush);
}

void DrawDesignClientFrame(TCanvas* canvas, const TRect& clientRect) {
    canvas->Pen()->SetColor(clBtnShadow);
    canvas->Pen()->SetStyle(psDot);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Rectangle(clientRect);
}
