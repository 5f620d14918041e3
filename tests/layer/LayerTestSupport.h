#pragma once
// Helpers shared by the layer tests: pumping messages until a condition holds, and recording the message
// boxes a test answers.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/Dialogs.h"
#include "forms/Forms.h"
#include "tests/support/RealInput.h"

// Handles queued messages until `done` holds (the shared wait: a wait that runs out says what it awaited).
inline realinput::TWaited PumpUntil(const std::function<bool()>& done, int rounds = realinput::kWaitRounds,
                                    std::source_location where = std::source_location::current()) {
    return realinput::WaitUntil(done, rounds, where);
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
