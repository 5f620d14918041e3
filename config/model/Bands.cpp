/*
 * Holds the band table and the default N words of each band, and applies a band choice to a
 * settings record. ChooseBand can reset start and stop to the band's limits. It then compares each
 * channel side's N word with the words of start and stop at that side's own step, and swaps an
 * out-of-range word for the band default. SetBandDefaults rebuilds a band's defaults from a start
 * frequency. GuessBand maps shown RX and TX values back to a band index.
 */
#include "config/model/Bands.h"

#include "config/model/ChannelPages.h"
#include "config/model/Pll.h"

namespace mq {

namespace {

constexpr int kLoOffsetPlus45M = 0;
constexpr int kLoOffsetMinus45M = 4;

constexpr Band kBands[kBandCount] = {
    {"135 MHz - 174 MHz", kLoOffsetPlus45M, 135000000, 174000000, 784},
    {"430 MHz - 439 MHz", kLoOffsetMinus45M, 430000000, 439957500, 1568},
    {"440 MHz - 470 MHz", kLoOffsetMinus45M, 430000000, 470000000, 1568},
};

constexpr int kHalfChannels = kChannelCount / 2;
// Only the first half of the channels is listed here; the constructor repeats each row for the
// second half.
constexpr std::int32_t kInitialWords[kBandCount][kHalfChannels] = {
    {46368, 47152, 47936, 48720, 49504, 50208, 51200, 51984},
    {137536, 137536, 137536, 137536, 137536, 140384, 137536, 137536},
    {140800, 142368, 143936, 145504, 147200, 148768, 150336, 153600},
};
constexpr std::int32_t kBand1UpperWord = 140384;  // band 1 uses it for channel 5 and all of 8..15

constexpr std::int64_t kBand0ShownLimit = 1740000;
constexpr std::int64_t kBand1ShownLow = 4300000;
constexpr std::int64_t kBand1ShownHigh = 4399575;

bool IsBand(int band) { return band >= 0 && band < kBandCount; }

// Replaces a channel side's N word with the band default when it lies outside start..stop.
void FitIntoBand(SettingsRecord& s, ChannelSide side, int channel, std::int32_t defaultWord) {
    const PllSetting setting = ChannelPll(s, side, channel);
    const auto step = StepOfReferenceWord(setting.referenceWord);
    if (!step) return;
    const std::int32_t low = NWordOf(s.startFrequency / *step);
    const std::int32_t high = NWordOf(s.stopFrequency / *step);
    if (setting.nWord >= low && setting.nWord <= high) return;
    SetChannelPll(s, side, channel, PllSetting{kReferenceWord12k5, defaultWord});
}

}  // namespace

std::span<const Band, kBandCount> Bands() { return kBands; }

BandDefaultWords::BandDefaultWords() {
    for (int band = 0; band < kBandCount; ++band) {
        for (int ch = 0; ch < kChannelCount; ++ch) words_[band][ch] = kInitialWords[band][ch % kHalfChannels];
    }
    // Band 1's second half does not repeat its first half: all eight upper channels take
    // kBand1UpperWord.
    for (int ch = kHalfChannels; ch < kChannelCount; ++ch) words_[1][ch] = kBand1UpperWord;
}

std::int32_t BandDefaultWords::Word(int band, int channel) const {
    if (!IsBand(band) || channel < 0 || channel >= kChannelCount) return 0;
    return words_[band][channel];
}

void BandDefaultWords::SetBandDefaults(int band, const SettingsRecord& settings) {
    if (!IsBand(band)) return;
    const std::int64_t base = NWordOf(settings.startFrequency / kStep12k5Hz);
    // For band 0, with a spacing of 784, channels 2 and 10 both get base + 1568.
    for (int k = 0; k < kHalfChannels; ++k) {
        // The spacing is added to the word itself, not to the divider.
        const auto word = static_cast<std::int32_t>(base + std::int64_t{k} * kBands[band].defaultWordSpacing);
        words_[band][k] = word;
        words_[band][k + kHalfChannels] = word;
    }
}

int GuessBand(std::int64_t rxShown, std::int64_t txShown) {
    // Band 0 is tested first and needs both values within its limit. An RX value in band 1's span
    // still gives band 1 when TX is above 1740000; everything else falls to band 2.
    if (rxShown <= kBand0ShownLimit && txShown <= kBand0ShownLimit) return 0;
    if (rxShown >= kBand1ShownLow && rxShown <= kBand1ShownHigh) return 1;
    return 2;
}

std::optional<int> GuessBandOfPage(const SettingsRecord& settings, int page) {
    const auto channel = ChannelOfRow(page, 0);
    if (!channel) return std::nullopt;
    const auto rx = ShownChannelFrequency(settings, ChannelSide::Rx, *channel);
    const auto tx = ShownChannelFrequency(settings, ChannelSide::Tx, *channel);
    if (!rx || !tx) return std::nullopt;
    return GuessBand(*rx, *tx);
}

void ChooseBand(SettingsRecord& settings, const BandDefaultWords& defaults, int band, bool keepLimits) {
    if (!IsBand(band)) return;
    if (!keepLimits) {
        settings.startFrequency = kBands[band].lowLimitHz;
        settings.stopFrequency = kBands[band].highLimitHz;
    }
    for (int ch = 0; ch < kChannelCount; ++ch) {
        const std::int32_t defaultWord = defaults.Word(band, ch);
        FitIntoBand(settings, ChannelSide::Rx, ch, defaultWord);
        FitIntoBand(settings, ChannelSide::Tx, ch, defaultWord);
    }
}

}  // namespace mq
