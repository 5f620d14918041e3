// Helpers of the menu-loop tests: ending a loop that a script's steps did not end, so that a failing test
// fails instead of holding the whole suite.
#pragma once

#include <windows.h>

#include <functional>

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

}  // namespace tbpopuptest
