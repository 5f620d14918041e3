// The three frequency bands of the band selector: their limits, the LO offset each implies and the default
// N words that replace channel words outside a newly chosen band.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "config/model/DataImage.h"

namespace mq {

inline constexpr int kBandCount = 3;

struct Band {
    const char* caption;            // "135 MHz - 174 MHz", ..
    int loOffsetChoice;             // item of the LO offset selector the band selects
    std::int32_t lowLimitHz;        // start frequency set when no VCO/BPF file was loaded
    std::int32_t highLimitHz;       // stop frequency likewise
    std::int32_t defaultWordSpacing;  // step between the default words SetBandDefaults lays out
};

std::span<const Band, kBandCount> Bands();

// The default N words of each band, one per channel. They are program state, not settings: the VCO/BPF
// file reader re-derives a band's words from the loaded start frequency.
class BandDefaultWords {
public:
    BandDefaultWords();

    std::int32_t Word(int band, int channel) const;
    // For k = 0..7, channels k and k + 8 get (word of start div 12500) + k x the band's word spacing.
    void SetBandDefaults(int band, const SettingsRecord& settings);

private:
    std::array<std::array<std::int32_t, kChannelCount>, kBandCount> words_;
};

// Band guess from row 0 of a channel page, in the edits' units of 100 Hz: both at most 1740000 is band 0;
// RX within 4300000..4399575 is band 1; anything else band 2.
int GuessBand(std::int64_t rxShown, std::int64_t txShown);
// The guess for the shown page; none when row 0's step is unknown (the selection then stays as it is).
std::optional<int> GuessBandOfPage(const SettingsRecord& settings, int page);

// Choosing a band: sets the start and stop frequency to the band's limits unless `keepLimits` (a VCO/BPF
// file gave them), then replaces every RX and TX N word outside start..stop with the band's default word.
// Each side is measured with its own step; a replaced word gets the 12.5 kHz reference word the default
// words are computed for. A channel side whose reference word is unknown is left untouched.
void ChooseBand(SettingsRecord& settings, const BandDefaultWords& defaults, int band, bool keepLimits);

}  // namespace mq
