// The synthesiser words of a channel. The transmitter tunes each RX and TX synthesiser with a reference
// word, which fixes the channel step, and an N word, which packs the divider N; the frequency is N x step.
#pragma once

#include <cstdint>
#include <optional>

namespace mq {

// The only two reference words the program writes: 0x50000 | (R << 1) | 1 with R = 14 850 000 / step.
inline constexpr std::int32_t kReferenceWord12k5 = 330057;  // R = 1188
inline constexpr std::int32_t kReferenceWord10k = 330651;   // R = 1485
inline constexpr std::int32_t kStep12k5Hz = 12500;
inline constexpr std::int32_t kStep10kHz = 10000;

// The two words that set a synthesiser.
struct PllSetting {
    std::int32_t referenceWord = 0;
    std::int32_t nWord = 0;

    friend bool operator==(const PllSetting&, const PllSetting&) = default;
};

// N word of a divider: (N div 64) x 256 + (N mod 64) x 2. The division floors, so that a negative divider
// (an LO offset larger than the frequency) still decodes to itself; for N >= 0 this is the plain formula.
// Values beyond 32 bits wrap: they come only from words that were garbage to begin with.
std::int32_t NWordOf(std::int64_t divider);

// Divider of an N word: (word >> 8) x 64 + (low byte >> 1).
std::int64_t DividerOf(std::int32_t nWord);

// Channel step of a reference word; none for a word the program never writes (a foreign file or device
// image), whose step nobody can know.
std::optional<std::int32_t> StepOfReferenceWord(std::int32_t referenceWord);

// Frequency in Hz the two words select; none when the reference word is unknown.
std::optional<std::int64_t> FrequencyOf(const PllSetting& setting);

// Words for a frequency: 12.5 kHz step when it divides the frequency (preferred also when 10 kHz divides
// it too), else 10 kHz, else none (no step reaches it).
std::optional<PllSetting> PllSettingFor(std::int64_t frequencyHz);

}  // namespace mq
