/*
 * Paints the list viewers' window-less vertical or horizontal scroll bar and gives its timers a
 * window. The shared scroll bar logic owns the zones, position and mouse tracking, and calls back
 * here through Redraw, Changed, AutoScrolled, StartTimer and StopTimer, which pass each call to
 * the host's events or to the utility window. PaintTo refreshes the zones and then draws arrows,
 * track pieces, the empty area and the thumb. Each piece is drawn with visual styles when a scroll
 * bar theme and its drawing function are loaded, and with classic frame-control drawing otherwise.
 */
#include "tbk/TBKListsScrollBar.h"

#include "forms/UtilWindow.h"
#include "rtl/ClassDef.h"
#include "tbk/TBKThemes.h"
#include "tbk/TBKUtils.h"
#include "tbk/TBKUxThemes.h"

MQ_DEFINE_CLASS(TTBKScrollBar)

namespace {

// Arrow directions as the classic frame control numbers them; the themed states follow the same order.
enum { kUp = 0, kDown = 1, kLeft = 2, kRight = 3 };

// Visual-styles parts and states of the scroll bar class.
constexpr int kArrowPart = 1;
// State of an arrow is its base for normal, base + 2 pushed and base + 3 disabled; for example a
// pushed down arrow draws state 7 and a disabled one state 8.
constexpr int kArrowStateBase[] = {1, 5, 9, 13};  // up, down, left, right
constexpr int kThumbPartHorz = 2, kThumbPartVert = 3;
constexpr int kTrackBeforePartHorz = 4, kTrackAfterPartHorz = 5;
constexpr int kTrackBeforePartVert = 6, kTrackAfterPartVert = 7;
// Classic frame-control state bits.
constexpr UINT kInactive = 0x100;        // DFCS_INACTIVE
constexpr UINT kPushedFlat = 0x4200;     // DFCS_PUSHED | DFCS_FLAT
constexpr UINT kEdgeAllAdjust = 0x200F;  // BF_RECT | BF_ADJUST

// Checked on every paint, so a theme that comes or goes takes effect on the next paint.
bool Themed() { return USE_THEMES && SCROLLBAR_THEME && Tbkuxthemes::DrawThemeBackground; }

void DrawThemed(HDC dc, int part, int state, const TRect& r) {
    const RECT rect = ToRECT(r);
    Tbkuxthemes::DrawThemeBackground(SCROLLBAR_THEME, dc, part, state, &rect, nullptr);
}

// Maps the thumb and track pieces to a state: 4 when disabled, whether pressed or not, else 3 when
// pressed and 1 otherwise.
int ElementState(bool enabled, bool pushed) {
    if (!enabled) return 4;
    return pushed ? 3 : 1;
}

void FillSolid(HDC dc, const TRect& r, TColor color) {
    const RECT rect = ToRECT(r);
    HBRUSH brush = CreateSolidBrush(ColorToRGB(color));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// Moves the canvas's window origin so that bar-relative zones land on the bar's bounds, and back again on
// every way out.
class OriginShift {
public:
    // Moving the origin by minus the offset makes logical (0,0) land on the bar's top-left corner,
    // so zones stored relative to the bar paint in place.
    OriginShift(HDC dc, TPoint offset) : FDC(dc), FOffset(offset) {
        OffsetWindowOrgEx(FDC, -FOffset.X, -FOffset.Y, nullptr);
    }
    // Undoes exactly the shift made in the constructor, also when painting throws.
    ~OriginShift() { OffsetWindowOrgEx(FDC, FOffset.X, FOffset.Y, nullptr); }
    OriginShift(const OriginShift&) = delete;
    OriginShift& operator=(const OriginShift&) = delete;

private:
    HDC FDC;
    TPoint FOffset;
};

}  // namespace

TTBKScrollBar::~TTBKScrollBar() { DeallocateHWnd(FHandle); }

HWND TTBKScrollBar::GetHandle() {
    // Made lazily, so a bar whose timers never run never makes a window.
    if (!FHandle) FHandle = AllocateHWnd(TWndMethod(this, &TTBKScrollBar::SBWndProc));
    return FHandle;
}

void TTBKScrollBar::SBWndProc(TMessage& message) {
    // Only timers are handled here; everything else gets default window handling.
    if (message.Msg != WM_TIMER) {
        message.Result = DefWindowProcW(FHandle, message.Msg, message.WParam, message.LParam);
        return;
    }
    int elapse = 0;
    // The logic sets elapse to ask for another tick; a positive value re-arms the same timer id
    // with that interval, while zero or less stops it.
    TimerElapsed(static_cast<int>(message.WParam), elapse);
    if (elapse > 0)
        SetTimer(FHandle, message.WParam, static_cast<UINT>(elapse), nullptr);
    else
        KillTimer(FHandle, message.WParam);
    message.Result = 0;
}

void TTBKScrollBar::StartTimer(int timerId, int elapse) {
    SetTimer(GetHandle(), static_cast<UINT_PTR>(timerId), static_cast<UINT>(elapse), nullptr);
}

void TTBKScrollBar::StopTimer(int timerId) {
    // Without a window no timer can have been started, since StartTimer always makes one first.
    if (FHandle) KillTimer(FHandle, static_cast<UINT_PTR>(timerId));
}

void TTBKScrollBar::Redraw() {
    if (OnRedraw) OnRedraw(this);
}

void TTBKScrollBar::Changed() {
    if (OnChange) OnChange(this);
}

void TTBKScrollBar::AutoScrolled(int& direction, int& interval) {
    if (OnAutoScroll) OnAutoScroll(this, direction, interval);
}

void TTBKScrollBar::PaintTo(TCanvas* canvas) {
    // The zones follow the current range, window and position, so they are recomputed before
    // anything is drawn from them.
    UpdateZones();
    const bool enabled = GetEnabled();
    const bool vertical = GetKind() == sbVertical;
    HDC dc = canvas->Handle();
    OriginShift shift(dc, TPoint{GetBounds().Left, GetBounds().Top});
    const TSBZone pressed = PressedZone();
    PaintButton(dc, Zone(sbzPrev), vertical ? kUp : kLeft, enabled, pressed == sbzPrev);
    PaintButton(dc, Zone(sbzNext), vertical ? kDown : kRight, enabled, pressed == sbzNext);
    if (!tbkcore::IsEmptyZone(Zone(sbzEmpty))) FillSolid(dc, Zone(sbzEmpty), clScrollBar);
    // Both track pieces are drawn when either has room, so an empty piece on one side of the thumb
    // still gets a call.
    if (!tbkcore::IsEmptyZone(Zone(sbzPagePrev)) || !tbkcore::IsEmptyZone(Zone(sbzPageNext))) {
        PaintTrack(dc, Zone(sbzPagePrev), false, enabled, pressed == sbzPagePrev);
        PaintTrack(dc, Zone(sbzPageNext), true, enabled, pressed == sbzPageNext);
    }
    if (!tbkcore::IsEmptyZone(Zone(sbzHandle))) PaintHandle(dc, Zone(sbzHandle), enabled, pressed == sbzHandle);
}

void TTBKScrollBar::PaintButton(HDC dc, const TRect& r, int direction, bool enabled, bool pushed) {
    if (Themed()) {
        const int base = kArrowStateBase[direction];
        DrawThemed(dc, kArrowPart, !enabled ? base + 3 : pushed ? base + 2 : base, r);
        return;
    }
    // The classic state holds the direction in its low bits and the flags above them; for example
    // a pushed left arrow is 2 | 0x4200.
    UINT state = static_cast<UINT>(direction);
    if (!enabled) state |= kInactive;
    if (pushed) state |= kPushedFlat;
    RECT rect = ToRECT(r);
    DrawFrameControl(dc, &rect, DFC_SCROLL, state);
}

void TTBKScrollBar::PaintHandle(HDC dc, const TRect& r, bool enabled, bool pushed) {
    if (Themed()) {
        DrawThemed(dc, GetKind() == sbVertical ? kThumbPartVert : kThumbPartHorz, ElementState(enabled, pushed), r);
        return;
    }
    RECT rect = ToRECT(r);
    // With BF_ADJUST the edge call shrinks rect to the area inside the border, so the fill covers
    // only the face and leaves the raised edge.
    DrawEdge(dc, &rect, EDGE_RAISED, kEdgeAllAdjust);
    FillSolid(dc, TRect{rect.left, rect.top, rect.right, rect.bottom}, clBtnFace);
}

void TTBKScrollBar::PaintTrack(HDC dc, const TRect& r, bool afterThumb, bool enabled, bool pushed) {
    if (Themed()) {
        const bool vertical = GetKind() == sbVertical;
        const int part = afterThumb ? (vertical ? kTrackAfterPartVert : kTrackAfterPartHorz)
                                    : (vertical ? kTrackBeforePartVert : kTrackBeforePartHorz);
        DrawThemed(dc, part, ElementState(enabled, pushed), r);
        return;
    }
    // A pressed track piece is filled solid; an unpressed one gets the two-colour pattern brush.
    if (pushed) {
        FillSolid(dc, r, cl3DDkShadow);
        return;
    }
    const RECT rect = ToRECT(r);
    HBRUSH brush = CreatePatternBrush(AllocPatternBitmap(clBtnHighlight, clScrollBar)->Handle());
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}
