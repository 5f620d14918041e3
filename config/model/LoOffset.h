// The receiver's LO offset. In memory the RX N words hold the RX channel frequency; the transmitter and
// table files expect RX frequency + LO offset. Every road that sends the image out folds the offset in
// first and takes it out again afterwards; every road that brings data in takes it out.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "config/model/DataImage.h"

namespace mq {

inline constexpr int kLoOffsetChoiceCount = 5;
inline constexpr int kCustomLoOffsetChoice = 2;  // "自訂": the value typed into `edtFreq`
inline constexpr const char kCustomLoOffsetDefaultText[] = "-45000000";

struct LoOffsetChoice {
    const char* caption;   // "+45M", "+21.4M", "自訂", "-21.4M", "-45M"
    std::int32_t offsetHz;  // 0 for the custom item until its edit is left
};

std::span<const LoOffsetChoice, kLoOffsetChoiceCount> LoOffsetChoices();

// The offset the selector sets for an item (the custom item sets 0; out-of-range items leave it, giving
// the current value back).
std::int32_t LoOffsetOfChoice(int index, std::int32_t currentOffset);
// The item that shows a stored offset: one of the four fixed values, else the custom item.
int LoOffsetChoiceOf(std::int32_t offsetHz);
// The custom edit's text: the offset in decimal.
std::string CustomLoOffsetText(std::int32_t offsetHz);

enum class CustomLoOffsetOutcome {
    RestoreDefaultText,  // empty or "-" alone: the edit shows kCustomLoOffsetDefaultText, offset unchanged
    NotANumber,          // the platform's conversion error; offset unchanged
    Store,               // `offsetHz` is the new offset
};

struct CustomLoOffset {
    CustomLoOffsetOutcome outcome = CustomLoOffsetOutcome::RestoreDefaultText;
    std::int32_t offsetHz = 0;
};

// Leaving the custom edit: the trimmed text read as a number and truncated to an integer.
CustomLoOffset ReadCustomLoOffset(std::string_view text);

// f := N x step + offset; N' := f div step (toward zero). Channels whose RX reference word is unknown keep
// their word: without a step the offset cannot be folded in, and a guess would corrupt it.
void AddLoOffsetToRxWords(SettingsRecord& settings);
// The same with f := N x step - offset.
void RemoveLoOffsetFromRxWords(SettingsRecord& settings);

}  // namespace mq
