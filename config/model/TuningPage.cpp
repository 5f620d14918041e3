/*
 * Turns the VCO/BPF page's group selector and rows into entries of the four tuning tables, and
 * reads and writes those entries in a settings record. TuningEntry is the one bounds check. The
 * row label, the value text and the value edit all go through it and give an empty result for a
 * group outside 1..4 or a row outside 0..15. A value edit writes its byte only when the range rule
 * stores it.
 */
#include "config/model/TuningPage.h"

#include <algorithm>

#include "config/model/RangeRules.h"

namespace mq {

namespace {

constexpr const char* kGroupItems[kTuningGroupCount] = {"1 - 16", "17 - 32", "33 - 48", "49 - 64"};

int ClampGroup(int group) { return std::clamp(group, 1, kTuningGroupCount); }

}  // namespace

std::span<const char* const> TuningGroupItems() { return kGroupItems; }
// A selector index of 0..3 gives group 1..4; out-of-range indexes are clamped, so -1 gives 1 and 5
// gives 4.
int TuningGroupOfIndex(int index) { return ClampGroup(index + 1); }
int IndexOfTuningGroup(int group) { return ClampGroup(group) - 1; }
// Tags are clamped to 0..3, so tag 7 selects the same table as tag 3.
TuningTable TuningTableOfTag(int tag) { return static_cast<TuningTable>(std::clamp(tag, 0, 3)); }

std::optional<int> TuningEntry(int group, int row) {
    if (group < 1 || group > kTuningGroupCount || row < 0 || row >= kTuningRowsPerGroup) return std::nullopt;
    // Group 3, row 5 gives (3 - 1) x 16 + 5 = 37.
    return (group - 1) * kTuningRowsPerGroup + row;
}

std::string TuningRowLabel(int group, int row) {
    const auto entry = TuningEntry(group, row);
    return entry ? std::to_string(*entry + 1) : std::string();
}

std::string TuningValueText(const SettingsRecord& settings, TuningTable table, int group, int row) {
    const auto entry = TuningEntry(group, row);
    if (!entry) return std::string();
    return std::to_string(settings.tuning[static_cast<int>(table)][*entry]);
}

EditResult EnterTuningValue(SettingsRecord& settings, TuningTable table, int group, int row, std::string_view text) {
    const auto entry = TuningEntry(group, row);
    // An invalid row or group leaves the record untouched.
    if (!entry) return {EditOutcome::Empty, std::nullopt};
    const RangeCheck check = CheckRange(RangeRuleOf(SettingsField::TuningValue), text);
    // Only a Stored outcome writes the byte; any other outcome is passed back and the table keeps
    // its old value.
    if (check.result.outcome == EditOutcome::Stored) {
        settings.tuning[static_cast<int>(table)][*entry] = static_cast<Byte>(check.value);
    }
    return check.result;
}

}  // namespace mq
