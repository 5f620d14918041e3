#pragma once
// The list scroll bar's behaviour without any system header: its five zones, the position clamps, zone
// clicks with their repeat, the thumb drag and the auto-scroll steps. The themed scroll bar adds the
// utility window that delivers the timers, the host callbacks and the painting by overriding the hooks.

#include <array>
#include <cstdint>

#include "rtl/Types.h"

// The bar's hit and paint zones, in the order GetZone tries them after sbzEmpty.
enum TSBZone : std::uint8_t { sbzEmpty, sbzPrev, sbzPagePrev, sbzHandle, sbzPageNext, sbzNext };

namespace tbkcore {

// num / den rounded to the nearest integer, a half going to the even neighbour; exact for any 64-bit
// operands (a double would lose the low bits of a product of two large positions). den must not be 0.
int RoundHalfEven(std::int64_t num, std::int64_t den);

using ScrollBarZones = std::array<TRect, 6>;  // indexed by TSBZone

// An empty zone: its Right is -1, so it contains no point and is never painted.
bool IsEmptyZone(const TRect& r);

// The zones of a bar `width` x `height` pixels (bar-relative) for a range, a position and an effective
// window (units visible at once, above 0). `enabled` is effectiveWindow < range.
ScrollBarZones LayoutScrollBarZones(TScrollBarKind kind, int width, int height, int range, int position,
                                    int effectiveWindow);

// How many units a thumb dragged `distance` pixels along a track of `trackLength` pixels moves. A thumb that
// would be shorter than 8 pixels is drawn 8 long, so then the position maps over trackLength - 8 pixels and
// range - window units. 0 when the track or the range leaves nothing to map.
int ThumbDragDelta(int distance, int trackLength, int range, int effectiveWindow);

// Timer identifiers of the bar.
constexpr int kRepeatTimer = 1;      // repeats arrow and page clicks
constexpr int kAutoScrollTimer = 2;  // drives auto-scrolling
constexpr int kFirstRepeatDelay = 500;
constexpr int kNextRepeatDelay = 100;

// The bar's state machine. Coordinates are bar-relative (0,0 = the bar's top-left corner).
class ScrollBarLogic {
public:
    ScrollBarLogic() = default;
    virtual ~ScrollBarLogic() = default;
    ScrollBarLogic(const ScrollBarLogic&) = delete;
    ScrollBarLogic& operator=(const ScrollBarLogic&) = delete;

    const TRect& GetBounds() const { return FBounds; }
    void SetBounds(const TRect& r);
    TScrollBarKind GetKind() const { return FKind; }
    void SetKind(TScrollBarKind kind);
    int GetWidth() const { return FWidth; }
    int GetHeight() const { return FHeight; }
    int GetIncrement() const { return FIncrement; }
    void SetIncrement(int value);  // kept in 1..1000
    int GetPosition() const { return FPosition; }
    void SetPosition(int value);
    int GetRange() const { return FRange; }
    void SetRange(int value);
    int GetWindow() const { return FWindow; }
    void SetWindow(int value) { FWindow = value; }
    // Window when above 0, else the bar's length in pixels.
    int GetEffectiveWindow() const;
    virtual bool GetEnabled() const;

    // The user-driven setter: clamps to 0 .. Range - effective window and notifies the host.
    void UpdatePosition(int value);
    TSBZone GetZone(int x, int y) const;
    const TRect& Zone(TSBZone zone) const { return FZones[zone]; }
    TSBZone PressedZone() const { return FPressedZone; }
    bool AutoScrolling() const { return FAutoScrolling; }
    int AutoScrollDirection() const { return FAutoScrollDirection; }
    int AutoScrollInterval() const { return FAutoScrollInterval; }

    void UpdateZones();
    void HandleZoneClick(TSBZone zone);
    void StartAutoScroll(int direction, int interval);
    void StopAutoScroll();

    // Mouse input; button 0 is the left button, the only one that counts.
    virtual void MouseDown(int button, int x, int y);
    virtual void MouseMove(int x, int y);
    virtual void MouseUp(int button, int x, int y);
    // A timer fired; `elapse` starts at 0 and comes back as the next period (0 or less: the timer stops).
    virtual void TimerElapsed(int timerId, int& elapse);
    // The bar needs repainting; the host paints it.
    virtual void Redraw() {}

protected:
    // The host's change and auto-scroll callbacks, and the timer service.
    virtual void Changed() {}
    virtual void AutoScrolled(int& direction, int& interval) { (void)direction; (void)interval; }
    virtual void StartTimer(int timerId, int elapse) = 0;
    virtual void StopTimer(int timerId) = 0;

private:
    class UserChange;  // raises the user-change flag for a scope

    TRect FBounds;
    int FHeight = 0;
    int FIncrement = 1;
    TScrollBarKind FKind = sbHorizontal;
    int FPosition = 0;
    int FRange = 0;
    int FWidth = 0;
    int FWindow = 0;
    int FAutoScrollDirection = 0;
    bool FAutoScrolling = false;
    int FAutoScrollInterval = 0;
    ScrollBarZones FZones{};
    TSBZone FPressedZone = sbzEmpty;
    TPoint FPressPoint;
    int FPositionAtPress = 0;
    TPoint FLastMousePoint;
    bool FUserChange = false;
};

}  // namespace tbkcore
