#pragma once
// Helpers shared by the layer tests: pumping messages until a condition holds, and recording the message
// boxes a test answers.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/Dialogs.h"
#include "forms/Forms.h"

// Handles queued messages until `done` holds or a generous bound of rounds passes (no clock involved).
inline bool PumpUntil(const std::function<bool()>& done, int rounds = 2000) {
    for (int i = 0; i < rounds; ++i) {
        Application->ProcessMessages();
        if (done()) return true;
        Sleep(1);
    }
    return done();
}

// Answers every message box with `answer` and keeps what was asked.
class TRecordedBoxes {
public:
    explicit TRecordedBoxes(int answer = IDOK)
        : FScope([this, answer](TSystemDialog& d) {
              Boxes.push_back(d);
              return answer;
          }) {}
    std::vector<TSystemDialog> Boxes;

private:
    TSystemDialogResponderScope FScope;
};
