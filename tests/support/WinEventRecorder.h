#pragma once
// Records the WinEvents this process raises (SetWinEventHook on this process only): event, window, object id
// and child id.
//
// In context (the default) the hook runs inside the raising call, so every event is kept, also those of a
// window destroyed right after (a closing menu's popup-end and menu-end). Out of context, as a screen
// reader in another process hears them, the events are called back on the recorder's thread while it
// pumps messages; Wine drops those whose window is gone by then.
//
//   TWinEventRecorder events({EVENT_SYSTEM_MENUSTART, EVENT_SYSTEM_MENUEND});
//   ... open and close a menu ...
//   EXPECT_EQ(events.Events(), ...);

#include <windows.h>

#include <mutex>
#include <ostream>
#include <vector>

namespace mq::testing {

struct TWinEvent {
    DWORD Event = 0;
    HWND Wnd = nullptr;
    LONG ObjectId = 0;
    LONG ChildId = 0;
    bool operator==(const TWinEvent&) const = default;
};
std::ostream& operator<<(std::ostream& out, const TWinEvent& e);

class TWinEventRecorder {
public:
    // Records the events in [first, last] (by default every event).
    explicit TWinEventRecorder(DWORD first = EVENT_MIN, DWORD last = EVENT_MAX, bool inContext = true);
    ~TWinEventRecorder();
    TWinEventRecorder(const TWinEventRecorder&) = delete;
    TWinEventRecorder& operator=(const TWinEventRecorder&) = delete;

    bool Hooked() const { return FHook != nullptr; }
    std::vector<TWinEvent> Events() const;
    // Only the events whose number is one of `kinds`, in order.
    std::vector<TWinEvent> Events(const std::vector<DWORD>& kinds) const;
    void Clear();

private:
    static void CALLBACK Callback(HWINEVENTHOOK hook, DWORD event, HWND wnd, LONG objectId, LONG childId,
                                  DWORD thread, DWORD time);
    HWINEVENTHOOK FHook = nullptr;
    mutable std::mutex FLock;
    std::vector<TWinEvent> FEvents;
};

}  // namespace mq::testing
