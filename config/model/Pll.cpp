/*
 * Converts between a channel frequency, its divider N and the packed reference and N words.
 * FrequencyOf and PllSettingFor are the two directions, and both are built on NWordOf, DividerOf
 * and StepOfReferenceWord.
 */
#include "config/model/Pll.h"

namespace mq {

std::int32_t NWordOf(std::int64_t divider) {
    const std::int64_t high = divider >> 6;  // floor division by 64
    const std::int64_t low = divider & 63;   // floor remainder, 0..63
    // Example: 446.25 MHz at 12.5 kHz is N = 35700, which splits into high 557 and low 52, giving
    // 557 x 256 + 104 = 142696; DividerOf turns 142696 back into 35700.
    const std::uint64_t word = static_cast<std::uint64_t>(high) * 256u + static_cast<std::uint64_t>(low) * 2u;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(word));
}

std::int64_t DividerOf(std::int32_t nWord) {
    const std::int64_t word = nWord;
    return (word >> 8) * 64 + ((word & 0xFF) >> 1);
}

std::optional<std::int32_t> StepOfReferenceWord(std::int32_t referenceWord) {
    if (referenceWord == kReferenceWord12k5) return kStep12k5Hz;
    if (referenceWord == kReferenceWord10k) return kStep10kHz;
    return std::nullopt;
}

std::optional<std::int64_t> FrequencyOf(const PllSetting& setting) {
    const auto step = StepOfReferenceWord(setting.referenceWord);
    if (!step) return std::nullopt;
    return DividerOf(setting.nWord) * *step;
}

std::optional<PllSetting> PllSettingFor(std::int64_t frequencyHz) {
    if (frequencyHz % kStep12k5Hz == 0) return PllSetting{kReferenceWord12k5, NWordOf(frequencyHz / kStep12k5Hz)};
    if (frequencyHz % kStep10kHz == 0) return PllSetting{kReferenceWord10k, NWordOf(frequencyHz / kStep10kHz)};
    return std::nullopt;
}

}  // namespace mq
