/*
 * Holds one range rule per numeric settings field and applies it. CheckRange parses the edit's
 * text and classifies it. EnterField finds the field's byte or 32-bit frequency in the settings
 * record and writes it only when the check says Stored, and FieldText formats the same storage
 * back for the edit. DelayByteField and StartStopField map an edit's Tag to its field. Nothing is
 * written for Empty, NotANumber or Refused text, so the record keeps its previous value.
 */
#include "config/model/RangeRules.h"

#include <algorithm>

#include "config/model/NumberText.h"

namespace mq {

namespace {

constexpr const char kByteMessage[] = "Please insert 0 to 255 !";
constexpr const char kTuningMessage[] = "Please insert 1 to 255 !";
constexpr const char kFrequencyMessage[] = "Please inupt 1 to 999999999 !";
constexpr const char kCaption[] = "MQ860EN";

// The OFF delay has always been refused below 50 (with the 0..255 text all the same); the transmitter's
// firmware was only ever given 50..255, so the bound stays. Delay bytes are single bytes: a three-digit
// value above 255 is refused rather than stored cut down to its low byte.
constexpr RangeRule kRules[] = {
    {SettingsField::HangTime, 0, 255, kByteMessage, "MQ860"},
    {SettingsField::SRssi, 0, 255, kByteMessage, kCaption},
    {SettingsField::NRssi, 0, 255, kByteMessage, kCaption},
    {SettingsField::TxTimeoutCounter, 0, 255, kByteMessage, kCaption},
    {SettingsField::Preamble, 0, 255, kByteMessage, kCaption},
    {SettingsField::OffDelay, 50, 255, kByteMessage, kCaption},
    {SettingsField::DelayByte1, 0, 255, kByteMessage, kCaption},
    {SettingsField::DelayByte2, 0, 255, kByteMessage, kCaption},
    {SettingsField::DelayByte3, 0, 255, kByteMessage, kCaption},
    {SettingsField::DelayByte4, 0, 255, kByteMessage, kCaption},
    {SettingsField::StartFrequency, 1, 999999999, kFrequencyMessage, kCaption},
    {SettingsField::StopFrequency, 1, 999999999, kFrequencyMessage, kCaption},
    {SettingsField::TuningValue, 1, 255, kTuningMessage, kCaption},
};

// The byte behind a byte field, for const and non-const records alike; none for the other fields.
template <typename Record>
auto ByteOf(Record& s, SettingsField field) -> decltype(&s.hangTime) {
    switch (field) {
        case SettingsField::HangTime: return &s.hangTime;
        case SettingsField::SRssi: return &s.sRssi;
        case SettingsField::NRssi: return &s.nRssi;
        case SettingsField::TxTimeoutCounter: return &s.txTimeoutCounter;
        case SettingsField::Preamble: return &s.preamble;
        case SettingsField::OffDelay: return &s.offDelay;
        case SettingsField::DelayByte1: return &s.delay[0];
        case SettingsField::DelayByte2: return &s.delay[1];
        case SettingsField::DelayByte3: return &s.delay[2];
        case SettingsField::DelayByte4: return &s.delay[3];
        // The frequencies and TuningValue have no single byte; callers tell the frequency fields
        // apart with IsFrequencyField.
        default: return nullptr;
    }
}

bool IsFrequencyField(SettingsField field) {
    return field == SettingsField::StartFrequency || field == SettingsField::StopFrequency;
}

// The record is packed: its 32-bit fields are read and written by member, never through pointers.
std::int32_t FrequencyField(const SettingsRecord& s, SettingsField field) {
    return field == SettingsField::StopFrequency ? s.stopFrequency : s.startFrequency;
}

void SetFrequencyField(SettingsRecord& s, SettingsField field, std::int32_t value) {
    if (field == SettingsField::StopFrequency) {
        s.stopFrequency = value;
    } else {
        s.startFrequency = value;
    }
}

}  // namespace

std::span<const RangeRule> RangeRules() { return kRules; }

const RangeRule& RangeRuleOf(SettingsField field) {
    // Linear search over the thirteen entries; a field with no entry gets the first rule
    // (HangTime, 0..255).
    const auto* rule = std::find_if(std::begin(kRules), std::end(kRules), [&](const RangeRule& r) { return r.field == field; });
    return rule != std::end(kRules) ? *rule : kRules[0];
}

SettingsField DelayByteField(int tag) {
    constexpr SettingsField kDelays[] = {SettingsField::DelayByte1, SettingsField::DelayByte2, SettingsField::DelayByte3,
                                         SettingsField::DelayByte4};
    // Out-of-range Tags are clamped: Tag -1 edits the first delay byte, Tag 7 the fourth.
    return kDelays[std::clamp(tag, 0, 3)];
}

// Any Tag but 1, negative ones included, selects the start frequency.
SettingsField StartStopField(int tag) { return tag == 1 ? SettingsField::StopFrequency : SettingsField::StartFrequency; }

RangeCheck CheckRange(const RangeRule& rule, std::string_view text) {
    // Only truly empty text is Empty; "  " trims to nothing, so ParseInteger returns NotANumber
    // for it.
    if (text.empty()) return {{EditOutcome::Empty, std::nullopt}, 0};
    const auto value = ParseInteger(text);
    if (!value) return {{EditOutcome::NotANumber, std::nullopt}, 0};
    // Bounds are inclusive. Under the OffDelay rule, "300" is Refused with value 300 and the
    // 0..255 notice, "49" is Refused too, and "50" is Stored.
    if (*value < rule.min || *value > rule.max) {
        return {{EditOutcome::Refused, Notice{rule.message, rule.caption, NoticeStyle::Exclamation}}, *value};
    }
    return {{EditOutcome::Stored, std::nullopt}, *value};
}

EditResult EnterField(SettingsRecord& settings, SettingsField field, std::string_view text) {
    Byte* byte = ByteOf(settings, field);
    // TuningValue ends here: it has neither a byte nor a frequency, so its text is ignored and
    // Empty is returned.
    if (!byte && !IsFrequencyField(field)) return {EditOutcome::Empty, std::nullopt};
    const RangeCheck check = CheckRange(RangeRuleOf(field), text);
    if (check.result.outcome == EditOutcome::Stored) {
        // The casts cannot cut: every byte field's rule caps it at 255, and the frequencies are
        // capped at 999999999, which fits 32 bits.
        if (byte) {
            *byte = static_cast<Byte>(check.value);
        } else {
            SetFrequencyField(settings, field, static_cast<std::int32_t>(check.value));
        }
    }
    return check.result;
}

std::string FieldText(const SettingsRecord& settings, SettingsField field) {
    if (const Byte* byte = ByteOf(settings, field)) return std::to_string(*byte);
    if (IsFrequencyField(field)) return std::to_string(FrequencyField(settings, field));
    // TuningValue and unknown fields give an empty string.
    return std::string();
}

}  // namespace mq
