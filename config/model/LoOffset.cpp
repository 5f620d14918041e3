/*
 * Keeps the five LO offset selector items, maps between item index and stored offset, and reads
 * the custom edit's text. It also folds the offset into or out of every RX N word. For each
 * channel, StepOfReferenceWord gives the step of its RX reference word, DividerOf the word times
 * that step gives the frequency, the shift is added, and dividing by the step again gives the new
 * word, truncated toward zero.
 */
#include "config/model/LoOffset.h"

#include <limits>

#include "config/model/NumberText.h"
#include "config/model/Pll.h"

namespace mq {

namespace {

constexpr LoOffsetChoice kChoices[kLoOffsetChoiceCount] = {
    {"+45M", 45000000}, {"+21.4M", 21400000}, {"自訂", 0}, {"-21.4M", -21400000}, {"-45M", -45000000},
};

void ShiftRxWords(SettingsRecord& settings, std::int64_t shiftHz) {
    for (int ch = 0; ch < kChannelCount; ++ch) {
        const auto step = StepOfReferenceWord(settings.rxRef[ch]);
        if (!step) continue;
        const std::int64_t hz = DividerOf(settings.rxN[ch]) * *step + shiftHz;
        settings.rxN[ch] = NWordOf(hz / *step);
    }
}

}  // namespace

std::span<const LoOffsetChoice, kLoOffsetChoiceCount> LoOffsetChoices() { return kChoices; }

std::int32_t LoOffsetOfChoice(int index, std::int32_t currentOffset) {
    if (index < 0 || index >= kLoOffsetChoiceCount) return currentOffset;
    return kChoices[index].offsetHz;
}

int LoOffsetChoiceOf(std::int32_t offsetHz) {
    for (int i = 0; i < kLoOffsetChoiceCount; ++i) {
        // The custom item's 0 is skipped, so a stored offset of 0 selects the custom item, never a
        // fixed one.
        if (i != kCustomLoOffsetChoice && kChoices[i].offsetHz == offsetHz) return i;
    }
    return kCustomLoOffsetChoice;
}

std::string CustomLoOffsetText(std::int32_t offsetHz) { return std::to_string(offsetHz); }

CustomLoOffset ReadCustomLoOffset(std::string_view text) {
    const std::string_view trimmed = TrimBlanks(text);
    if (trimmed.empty() || trimmed == "-") return {CustomLoOffsetOutcome::RestoreDefaultText, 0};
    const auto value = ParseTruncatedNumber(trimmed);
    // A number outside the int32 range counts as not a number rather than being clipped.
    if (!value || *value < std::numeric_limits<std::int32_t>::min() || *value > std::numeric_limits<std::int32_t>::max()) {
        return {CustomLoOffsetOutcome::NotANumber, 0};
    }
    return {CustomLoOffsetOutcome::Store, static_cast<std::int32_t>(*value)};
}

void AddLoOffsetToRxWords(SettingsRecord& settings) { ShiftRxWords(settings, settings.loOffset); }

void RemoveLoOffsetFromRxWords(SettingsRecord& settings) { ShiftRxWords(settings, -std::int64_t{settings.loOffset}); }

}  // namespace mq
