// The range every numeric edit of the Protocol Setting, System Config and VCO/BPF pages enforces, with
// the exact message and caption of its refusal, kept as one table so that a rule is read in one place.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "config/model/DataImage.h"
#include "config/model/EditResult.h"

namespace mq {

enum class SettingsField {
    HangTime,          // byte 295
    SRssi,             // byte 296
    NRssi,             // byte 297
    TxTimeoutCounter,  // byte 292
    Preamble,          // byte 300
    OffDelay,          // byte 319
    DelayByte1,        // bytes 0..3 (`edtDelay1`..`edtDelay4`, Tag 0..3)
    DelayByte2,
    DelayByte3,
    DelayByte4,
    StartFrequency,    // Hz, `edtStartFreq` (Tag 0)
    StopFrequency,     // Hz, `edtStopFreq` (Tag 1)
    TuningValue,       // an entry of one of the four tuning tables (see TuningPage.h)
};

struct RangeRule {
    SettingsField field;
    std::int64_t min;
    std::int64_t max;
    const char* message;
    const char* caption;
};

std::span<const RangeRule> RangeRules();
const RangeRule& RangeRuleOf(SettingsField field);

// The delay-byte field of a delay edit's Tag (0..3).
SettingsField DelayByteField(int tag);
// The start or stop field of a frequency edit's Tag (0 start, 1 stop).
SettingsField StartStopField(int tag);

// The value an edit's text holds under a rule: Empty, NotANumber, Refused (out of range, with the rule's
// notice) or Stored (the caller stores `value`).
struct RangeCheck {
    EditResult result;
    std::int64_t value = 0;
};
RangeCheck CheckRange(const RangeRule& rule, std::string_view text);

// Leaving the edit of a field (all but TuningValue): checks the text and stores a value in range.
EditResult EnterField(SettingsRecord& settings, SettingsField field, std::string_view text);
// The field's value as its edit shows it (decimal).
std::string FieldText(const SettingsRecord& settings, SettingsField field);

}  // namespace mq
