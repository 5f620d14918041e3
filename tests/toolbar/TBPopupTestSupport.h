// Helpers of the menu-loop tests: ending a loop that a script's steps did not end, so that a failing test
// fails instead of holding the whole suite.
#pragma once

#include <windows.h>

#include <functional>

#include "tests/support/RealInput.h"

namespace tbpopuptest {

// On the script's thread, after its steps: presses Esc while `menuShown` holds (up to three times); when
// `guiThread` still holds a capture after that (the keys went elsewhere, or no popup ever showed), takes it
// away with WM_CANCELMODE, which ends the loop as a lost capture does.
inline void EndTheLoop(DWORD guiThread, const std::function<bool()>& menuShown) {
    for (int i = 0; i < 3 && menuShown(); ++i) {
        realinput::Press(VK_ESCAPE);
        realinput::WaitUntil([&] { return !menuShown(); }, 500);
    }
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (GetGUIThreadInfo(guiThread, &info) && info.hwndCapture)
        PostMessageW(info.hwndCapture, WM_CANCELMODE, 0, 0);
}

}  // namespace tbpopuptest
