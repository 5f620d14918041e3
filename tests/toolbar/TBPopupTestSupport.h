// Helpers of the menu-loop tests: ending a loop that a script's steps did not end, so that a failing test
// fails instead of holding the whole suite; keys typed before a loop starts.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <thread>

#include "tests/support/RealInput.h"

namespace tbpopuptest {

// Whether `guiThread` holds the mouse capture (a menu loop runs there).
inline bool HoldsCapture(DWORD guiThread) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(guiThread, &info) && info.hwndCapture;
}

// Whether the steps before end the loop themselves (a click, Enter, Esc), or leave the menu open for
// EndTheLoop to close.
enum class TSteps { EndTheLoop, LeaveItOpen };

// On the script's thread, after its steps. Steps that end the loop: waits, as long as a loaded machine
// may need, until the GUI thread has taken their input and the loop has ended; only then does it step in
// (a cancel posted earlier would overtake the steps' input). Otherwise, or when the loop still runs: presses
// Esc while `menuShown` holds (each closes the innermost popup), and gives the keys the time to be taken;
// when `guiThread` still holds a capture after that (the keys went elsewhere, or no popup ever showed),
// takes it away with WM_CANCELMODE, which ends the loop as a lost capture does.
inline void EndTheLoop(DWORD guiThread, const std::function<bool()>& menuShown,
                       TSteps steps = TSteps::LeaveItOpen) {
    const auto ended = [&] { return !menuShown() && !HoldsCapture(guiThread); };
    if (steps == TSteps::EndTheLoop && realinput::WaitUntil(ended)) return;
    for (int i = 0; i < 6 && menuShown(); ++i) {
        realinput::Press(VK_ESCAPE);
        realinput::WaitUntil([&] { return !menuShown(); }, 300);
    }
    realinput::WaitUntil(ended);
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (GetGUIThreadInfo(guiThread, &info) && info.hwndCapture) PostMessageW(info.hwndCapture, WM_CANCELMODE, 0, 0);
}

// Waits on the GUI thread, taking nothing, until its queue holds the release of `vk` (false after a
// generous bound). Looking at the queue marks what is in it as seen, as the application's own loop does
// before a menu loop starts.
inline bool KeyReleaseQueued(WORD vk) {
    for (int round = 0; round < 200; ++round) {
        MSG msg{};
        if (PeekMessageW(&msg, nullptr, WM_KEYUP, WM_KEYUP, PM_NOREMOVE) && msg.wParam == vk) return true;
        MsgWaitForMultipleObjectsEx(0, nullptr, 100, QS_KEY, 0);
    }
    return false;
}

// Types `keys` on a second thread and waits until they are queued for the GUI thread, unread: keys a quick
// hand typed before a menu loop starts. All were sent when the typing ends; input is queued in the order
// it was sent, so the first key's release in the queue shows it arrived (a peek sees only the first
// release of the queue).
inline bool TypeAhead(std::initializer_list<WORD> keys) {
    realinput::TInputScript typing([&] {
        for (WORD vk : keys) realinput::Press(vk);
    });
    typing.Join();
    return KeyReleaseQueued(*keys.begin());
}

// Watches a menu loop that should end by itself: when it has not ended after a generous bound, ends it
// (EndTheLoop) and remembers that it had to. Construct it right before the loop; call LoopEnded() after.
class TLoopWatchdog {
public:
    explicit TLoopWatchdog(std::function<bool()> menuShown, DWORD boundMs = 20000)
        : FEnded(CreateEventW(nullptr, TRUE, FALSE, nullptr)), FGui(GetCurrentThreadId()) {
        FThread = std::thread([this, menuShown = std::move(menuShown), boundMs] {
            if (WaitForSingleObject(FEnded, boundMs) == WAIT_OBJECT_0) return;
            FHadToEnd = true;
            EndTheLoop(FGui, menuShown);
        });
    }
    ~TLoopWatchdog() {
        LoopEnded();
        CloseHandle(FEnded);
    }
    TLoopWatchdog(const TLoopWatchdog&) = delete;
    TLoopWatchdog& operator=(const TLoopWatchdog&) = delete;

    // Tells the watchdog that the loop is over; true when it ended by itself within the bound.
    bool LoopEnded() {
        SetEvent(FEnded);
        if (FThread.joinable()) FThread.join();
        return !FHadToEnd;
    }

private:
    HANDLE FEnded;
    DWORD FGui;
    std::atomic<bool> FHadToEnd{false};
    std::thread FThread;
};

}  // namespace tbpopuptest
