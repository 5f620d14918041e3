// The "Initial Capcode" dialog's rules: one start capcode and step fill entries 1-99 with an arithmetic
// sequence, another pair entries 100-1000. Only the capcode digits change; types, bauds and FunBits stay.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/model/CodedChoice.h"
#include "config/model/DataImage.h"
#include "config/model/Notice.h"

namespace mq {

enum class FillGroup {
    Listed,    // "Initial Capcode ( 0 ~ 99 )": entries 1..99
    Numbered,  // "Initial Capcode ( 100 ~ 900 )": entries 100..1000
};

// 100 for the listed group, 900 for the numbered one: the start plus step x factor must stay a capcode.
int FillFactor(FillGroup group);
// "1234560" and "0000100": what a start edit shows when it is left empty or refused.
const char* FillDefaultText(FillGroup group);
// The step combo: "1" .. "8", step = item index + 1.
const CodedChoice& FillStepChoice();

// v >= 8 and v + step x factor <= 2097151, with a step of 1..8.
bool FillStartAccepted(std::int64_t start, int step, FillGroup group);

enum class FillStartOutcome {
    RestoreDefault,  // empty text: the edit shows `text` (its default)
    NotANumber,      // the platform's conversion error; the edit keeps its text
    Accepted,        // the edit shows `text` ("%07d" of the number)
    Refused,         // show `notice`, the edit shows `text` (its default), focus to the focus sink
};

struct FillStart {
    FillStartOutcome outcome = FillStartOutcome::RestoreDefault;
    std::string text;
    std::optional<Notice> notice;
};

// Leaving a start edit, with the step now chosen in its group.
FillStart LeaveFillStart(std::string_view text, int step, FillGroup group);

enum class FillOutcome { Filled, NotANumber, Refused };

// OK of a group: entry k of the group gets start + step x (k - first entry of the group). Refused, with the
// table untouched, when the start fails FillStartAccepted: the step may have changed since the edit was
// left, and the capcodes must stay within 21 bits. Refusal shows CapcodeRangeNotice().
FillOutcome FillCapcodes(CapcodeTable& table, FillGroup group, std::string_view startText, int step);

// What the key filter of a start edit does with a key.
struct FillKey {
    char key = 0;                    // the key the edit receives
    bool warnTooManyDigits = false;  // show TooManyDigitsNotice()
    bool focusSink = false;          // give `edtNull` the focus
};
// Over seven characters every key becomes Backspace and moves the focus to the sink (all but Backspace
// warn first); otherwise every key passes.
FillKey FilterFillStartKey(char key, std::size_t textLength);

}  // namespace mq
