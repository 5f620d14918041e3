/*
 * Keeps a process-wide map from hook handle to recorder, since the callback gets only the hook and
 * must find the recorder that owns it. The constructor installs the hook and registers it under
 * the global lock. The callback looks the hook up under that lock, then appends to the recorder's
 * own list under the recorder's lock. The destructor unhooks and then unregisters. Events hands
 * out a copy.
 */
#include "tests/support/WinEventRecorder.h"

#include <algorithm>
#include <map>

namespace mq::testing {

namespace {

// The callback carries no context: find the recorder by its hook.
std::mutex gRecordersLock;
std::map<HWINEVENTHOOK, TWinEventRecorder*> gRecorders;

}  // namespace

std::ostream& operator<<(std::ostream& out, const TWinEvent& e) {
    return out << "{event 0x" << std::hex << e.Event << std::dec << ", hwnd " << static_cast<const void*>(e.Wnd)
               << ", object " << e.ObjectId << ", child " << e.ChildId << "}";
}

TWinEventRecorder::TWinEventRecorder(DWORD first, DWORD last, bool inContext) {
    // Held across SetWinEventHook so that a callback from another thread waits until the hook is
    // in the map instead of missing it and dropping the event.
    std::lock_guard<std::mutex> guard(gRecordersLock);
    FHook = inContext ? SetWinEventHook(first, last, GetModuleHandleW(nullptr), &TWinEventRecorder::Callback,
                                        GetCurrentProcessId(), 0, WINEVENT_INCONTEXT)
                      : SetWinEventHook(first, last, nullptr, &TWinEventRecorder::Callback, GetCurrentProcessId(), 0,
                                        WINEVENT_OUTOFCONTEXT);
    // When hooking fails, FHook stays null: Hooked() reports false and the destructor returns at
    // once.
    if (FHook) gRecorders[FHook] = this;
}

TWinEventRecorder::~TWinEventRecorder() {
    if (!FHook) return;
    UnhookWinEvent(FHook);
    std::lock_guard<std::mutex> guard(gRecordersLock);
    // Erasing under the lock waits for a callback that is still using this recorder.
    gRecorders.erase(FHook);
}

void CALLBACK TWinEventRecorder::Callback(HWINEVENTHOOK hook, DWORD event, HWND wnd, LONG objectId, LONG childId,
                                          DWORD, DWORD) {
    // Lock order is global lock, then the recorder's own lock.
    std::lock_guard<std::mutex> guard(gRecordersLock);
    auto found = gRecorders.find(hook);
    if (found == gRecorders.end()) return;
    TWinEventRecorder* self = found->second;
    std::lock_guard<std::mutex> own(self->FLock);
    self->FEvents.push_back(TWinEvent{event, wnd, objectId, childId});
}

std::vector<TWinEvent> TWinEventRecorder::Events() const {
    std::lock_guard<std::mutex> guard(FLock);
    return FEvents;
}

std::vector<TWinEvent> TWinEventRecorder::Events(const std::vector<DWORD>& kinds) const {
    std::vector<TWinEvent> chosen;
    // Filters a snapshot, so FLock is not held while filtering.
    for (const TWinEvent& e : Events())
        if (std::find(kinds.begin(), kinds.end(), e.Event) != kinds.end()) chosen.push_back(e);
    return chosen;
}

void TWinEventRecorder::Clear() {
    std::lock_guard<std::mutex> guard(FLock);
    FEvents.clear();
}

}  // namespace mq::testing
