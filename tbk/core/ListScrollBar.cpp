/*
 * Lays out a list scroll bar's zones using 64-bit intermediate products and drives the bar as a
 * state machine. ScrollBarLogic holds the range, position and window, recomputes its zones through
 * LayoutScrollBarZones when its bounds or kind change, and turns presses, thumb drags and timer
 * ticks into position changes. Inside a UserChange scope a new position redraws the bar and calls
 * Changed; outside one it is only stored. Subclasses supply the timers, painting and host
 * callbacks through the virtual hooks.
 */
#include "tbk/core/ListScrollBar.h"

#include <algorithm>
#include <limits>

namespace tbkcore {

int RoundHalfEven(std::int64_t num, std::int64_t den) {
    // Negating both operands keeps the quotient and leaves den positive, which the floor step
    // below relies on.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    std::int64_t q = num / den;
    std::int64_t r = num % den;
    if (r < 0) {  // floor division, so that the remainder lies in 0 .. den - 1
        --q;
        r += den;
    }
    const std::int64_t twice = 2 * r;
    // 5 / 2 gives q 2 and r 1: twice equals den and q is even, so the result stays 2. 7 / 2 gives
    // q 3, which rises to 4.
    if (twice > den || (twice == den && (q % 2) != 0)) ++q;
    // A product of two ints divided by a small den can fall outside int, so the result is pinned
    // to its limits.
    q = std::clamp<std::int64_t>(q, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return static_cast<int>(q);
}

bool IsEmptyZone(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

namespace {

TRect Span(TScrollBarKind kind, int width, int height, int a, int b) {
    return kind == sbVertical ? Rect(0, a, width, b) : Rect(a, 0, b, height);
}

// A Right of -1 lies below any Left of 0 or more, so IsEmptyZone answers true for it.
void MakeEmpty(TRect& r) { r.Right = -1; }

}  // namespace

ScrollBarZones LayoutScrollBarZones(TScrollBarKind kind, int width, int height, int range, int position,
                                    int effectiveWindow) {
    ScrollBarZones zones{};
    const bool vertical = kind == sbVertical;
    const int length = vertical ? height : width;
    // A vertical bar 17 wide and 30 high has 28 <= 34, so each button becomes 14 pixels and the
    // track is 2 pixels.
    int button = vertical ? width : height;
    // Two buttons and a 2-pixel track must fit; a short bar gets smaller buttons.
    if (length - 2 <= 2 * button) button = (length - 2) / 2;
    zones[sbzPrev] = Span(kind, width, height, 0, button);
    zones[sbzNext] = Span(kind, width, height, length - button, length);
    const int t0 = button;
    const int t1 = length - button;
    const bool enabled = effectiveWindow < range;
    // A disabled bar, or a track of 12 pixels or less, shows no thumb, and the whole track becomes
    // the empty zone.
    if (enabled && t1 - t0 > 12) {
        const std::int64_t n = t1 - t0;
        // The thumb's length is proportional to window / range: a track of 100, a window of 20 and
        // a range of 200 give 10.
        int size = RoundHalfEven(n * effectiveWindow, range);
        int offset;
        if (size >= 8) {
            offset = RoundHalfEven(n * position, range);
        } else {
            size = 8;
            // A thumb raised to 8 pixels maps over n - 8 pixels and range - window units, so it
            // still ends at t1 at the last position. With a track of 100, a window of 5 and a
            // range of 1000, position 995 gives offset 92 and a handle at 92..100. The divisor is
            // above 0 because the bar is enabled.
            offset = RoundHalfEven((n - 8) * position, static_cast<std::int64_t>(range) - effectiveWindow);
        }
        offset += t0;
        zones[sbzHandle] = Span(kind, width, height, offset, offset + size);
        zones[sbzPagePrev] = Span(kind, width, height, t0, offset);
        zones[sbzPageNext] = Span(kind, width, height, offset + size, t1);
        MakeEmpty(zones[sbzEmpty]);
    } else {
        MakeEmpty(zones[sbzPagePrev]);
        MakeEmpty(zones[sbzHandle]);
        MakeEmpty(zones[sbzPageNext]);
        zones[sbzEmpty] = Span(kind, width, height, t0, t1);
    }
    return zones;
}

int ThumbDragDelta(int distance, int trackLength, int range, int effectiveWindow) {
    // The same size test as the layout decides whether the drag maps over the whole track or over
    // the track less 8.
    if (range <= 0 || trackLength <= 0) return 0;
    const std::int64_t n = trackLength;
    if (RoundHalfEven(n * effectiveWindow, range) >= 8) return RoundHalfEven(std::int64_t{distance} * range, n);
    // An 8-pixel thumb has no room to move on a track this short, so the drag moves nothing, and
    // the n - 8 divisor below is never 0 or less.
    if (trackLength <= 8) return 0;
    return RoundHalfEven(std::int64_t{distance} * (static_cast<std::int64_t>(range) - effectiveWindow), n - 8);
}

// Raises the user-change flag for its lifetime and puts the old value back, also after an exception, so that
// a host callback that moves the bar again keeps the outer change a user change.
class ScrollBarLogic::UserChange {
public:
    explicit UserChange(ScrollBarLogic& bar) : FBar(bar), FOld(bar.FUserChange) { bar.FUserChange = true; }
    ~UserChange() { FBar.FUserChange = FOld; }
    UserChange(const UserChange&) = delete;
    UserChange& operator=(const UserChange&) = delete;

private:
    ScrollBarLogic& FBar;
    bool FOld;
};

// The zones depend on the width and height, so they are recomputed at once.
void ScrollBarLogic::SetBounds(const TRect& r) {
    FBounds = r;
    FWidth = r.Right - r.Left;
    FHeight = r.Bottom - r.Top;
    UpdateZones();
}

void ScrollBarLogic::SetKind(TScrollBarKind kind) {
    FKind = kind;
    UpdateZones();
}

void ScrollBarLogic::SetIncrement(int value) { FIncrement = std::clamp(value, 1, 1000); }

int ScrollBarLogic::GetEffectiveWindow() const {
    if (FWindow > 0) return FWindow;
    return FKind == sbVertical ? FHeight : FWidth;
}

bool ScrollBarLogic::GetEnabled() const { return GetEffectiveWindow() < FRange; }

void ScrollBarLogic::SetRange(int value) {
    // A negative range becomes 0, and an unchanged range does nothing. After the redraw, the
    // current position goes back through SetPosition so that it is clamped to the new range.
    if (value < 0) value = 0;
    if (value == FRange) return;
    FRange = value;
    Redraw();
    SetPosition(FPosition);
}

void ScrollBarLogic::SetPosition(int value) {
    // Upper bound first, so that a range smaller than the window still ends at 0.
    if (static_cast<std::int64_t>(value) + GetEffectiveWindow() > FRange) value = FRange - GetEffectiveWindow();
    if (value < 0) value = 0;
    if (value == FPosition) return;
    FPosition = value;
    // Outside a UserChange scope the value is only stored, with no redraw and no Changed callback.
    if (FUserChange) {
        Redraw();
        Changed();
    }
}

void ScrollBarLogic::UpdatePosition(int value) {
    UserChange change(*this);
    // The effective window, as the layout draws it: with Window 0 the raw field would let the position run
    // past what the thumb shows.
    if (value < 0) value = 0;
    if (value > FRange - GetEffectiveWindow()) value = FRange - GetEffectiveWindow();
    SetPosition(value);
}

TSBZone ScrollBarLogic::GetZone(int x, int y) const {
    const TPoint p{x, y};
    // The first zone in this order that contains the point wins; a point in none of them is
    // sbzEmpty.
    for (TSBZone zone : {sbzPrev, sbzPagePrev, sbzHandle, sbzPageNext, sbzNext})
        if (FZones[zone].Contains(p)) return zone;
    return sbzEmpty;
}

void ScrollBarLogic::UpdateZones() {
    FZones = LayoutScrollBarZones(FKind, FWidth, FHeight, FRange, FPosition, GetEffectiveWindow());
}

// Arrows step by Increment and page zones by the effective window. SetPosition clamps the result,
// and the scope makes it a user change.
void ScrollBarLogic::HandleZoneClick(TSBZone zone) {
    UserChange change(*this);
    switch (zone) {
        case sbzPrev: SetPosition(FPosition - FIncrement); break;
        case sbzPagePrev: SetPosition(FPosition - GetEffectiveWindow()); break;
        case sbzPageNext: SetPosition(FPosition + GetEffectiveWindow()); break;
        case sbzNext: SetPosition(FPosition + FIncrement); break;
        default: break;
    }
}

// A running auto-scroll takes the new direction and interval without restarting its timer; the new
// interval takes effect as the elapse of the next tick.
void ScrollBarLogic::StartAutoScroll(int direction, int interval) {
    if (direction == 0) return;
    FAutoScrollDirection = direction;
    FAutoScrollInterval = interval;
    if (!FAutoScrolling) {
        StartTimer(kAutoScrollTimer, interval);
        FAutoScrolling = true;
    }
}

void ScrollBarLogic::StopAutoScroll() {
    if (!FAutoScrolling) return;
    FAutoScrolling = false;
    StopTimer(kAutoScrollTimer);
}

void ScrollBarLogic::MouseDown(int button, int x, int y) {
    // Only the left button presses a zone. The press point and the position at the press are kept
    // for a thumb drag, while arrow and page zones step once and arm the repeat timer with the
    // first delay.
    if (button != 0) return;
    FPressedZone = GetZone(x, y);
    FPressPoint = TPoint{x, y};
    FLastMousePoint = FPressPoint;
    FPositionAtPress = FPosition;
    switch (FPressedZone) {
        case sbzPrev:
        case sbzPagePrev:
        case sbzPageNext:
        case sbzNext:
            HandleZoneClick(FPressedZone);
            StartTimer(kRepeatTimer, kFirstRepeatDelay);
            break;
        default: break;
    }
    Redraw();
}

void ScrollBarLogic::MouseMove(int x, int y) {
    FLastMousePoint = TPoint{x, y};
    if (FPressedZone != sbzHandle) return;
    const bool vertical = FKind == sbVertical;
    const int distance = vertical ? y - FPressPoint.Y : x - FPressPoint.X;
    // While a thumb is shown, the two page zones border it, so together they span the whole track
    // from t0 to t1.
    const int track = vertical ? FZones[sbzPageNext].Bottom - FZones[sbzPagePrev].Top
                               : FZones[sbzPageNext].Right - FZones[sbzPagePrev].Left;
    const int delta = ThumbDragDelta(distance, track, FRange, GetEffectiveWindow());
    // The target is measured from the position at the press, not from the last move, so rounding
    // never builds up over many moves.
    const std::int64_t target = static_cast<std::int64_t>(FPositionAtPress) + delta;
    if (target != FPosition) {
        UserChange change(*this);
        SetPosition(static_cast<int>(std::clamp<std::int64_t>(target, std::numeric_limits<int>::min(),
                                                              std::numeric_limits<int>::max())));
    }
}

void ScrollBarLogic::MouseUp(int button, int x, int y) {
    (void)x;
    (void)y;
    // The repeat timer stops on any button's release.
    StopTimer(kRepeatTimer);
    if (button != 0) return;
    FPressedZone = sbzEmpty;
    Redraw();
}

void ScrollBarLogic::TimerElapsed(int timerId, int& elapse) {
    if (timerId == kRepeatTimer) {
        // Once the press has ended, a repeat tick does nothing and elapse stays 0, which stops the
        // timer.
        if (FPressedZone == sbzEmpty) return;
        const bool pageZone = FPressedZone == sbzPagePrev || FPressedZone == sbzPageNext;
        // A page repeat ends for good once the pointer has left the page area it started in.
        if (pageZone && !FZones[FPressedZone].Contains(FLastMousePoint)) return;
        HandleZoneClick(FPressedZone);
        elapse = kNextRepeatDelay;
    } else if (timerId == kAutoScrollTimer) {
        if (!FAutoScrolling) return;
        int next = FAutoScrollInterval;
        UpdatePosition(FPosition + FAutoScrollDirection);
        // UpdatePosition clamps the step. At either end, the elapse of 0 stops the timer and
        // clears the auto-scrolling flag after the host callback.
        if (FPosition == 0 || FPosition + GetEffectiveWindow() == FRange) next = 0;  // an end is reached
        // The host may change the direction and the interval through these references; the period
        // returned for this tick was read before the call.
        AutoScrolled(FAutoScrollDirection, FAutoScrollInterval);
        FAutoScrolling = next > 0;
        elapse = next;
    }
}

}  // namespace tbkcore
