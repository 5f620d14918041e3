// The VCO/BPF text file as someone else's file reaches it: parsed, put into an image, and written again.
// A file the program writes must read back: the same range start and step, all 64 points, and every
// tuning byte as it was or one lower (the volts carry two decimals and are read back truncated).
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "config/model/Bands.h"
#include "config/model/ChannelPages.h"
#include "config/model/VcoBpfFile.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using namespace mq;

void ApplyAndWriteAgain(const VcoBpfFileContents& contents) {
    FUZZ_CHECK(contents.pointCount >= 2 && contents.pointCount <= kTuningEntries);
    DataImage image;
    ApplyVcoBpfFile(contents, image);
    FUZZ_CHECK(image.vcoFileLoaded);
    // The load goes on to the band the file's start frequency points to, keeping the file's range.
    for (int band = 0; band < kBandCount; ++band) {
        SettingsRecord chosen = image.settings;
        BandDefaultWords defaults;
        defaults.SetBandDefaults(band, chosen);
        ChooseBand(chosen, defaults, band, true);
        FUZZ_CHECK(chosen.startFrequency == image.settings.startFrequency);
        for (int channel = 0; channel < kChannelCount; ++channel) {
            (void)ChannelFrequencyText(chosen, ChannelSide::Rx, channel);
            (void)ChannelFrequencyText(chosen, ChannelSide::Tx, channel);
        }
    }
    const std::string text = FormatVcoBpfFile(image.settings);
    const auto again = ParseVcoBpfFile(text);
    // The written range runs 63 steps on from the start; past 2147 MHz (a foreign file's start, far above
    // any band) its last line no longer fits the record's 32-bit field, and reading it back is refused.
    const std::int64_t stepKHz = image.settings.tuningStep == 1 ? 1000 : 500;
    const std::int64_t lastKHz = image.settings.startFrequency / 1000 + (kTuningEntries - 1) * stepKHz;
    if (lastKHz * 1000 > std::numeric_limits<std::int32_t>::max()) return;
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->pointCount == kTuningEntries);
    FUZZ_CHECK(again->startFrequency == image.settings.startFrequency / 1000 * 1000);
    FUZZ_CHECK(again->tuningStep == image.settings.tuningStep);
    for (int table = 0; table < 4; ++table) {
        for (int i = 0; i < kTuningEntries; ++i) {
            const int before = image.settings.tuning[table][i];
            const int after = again->tuning[table][i];
            FUZZ_CHECK(after == before || after == before - 1);
        }
    }
}

// GetField on its own, with the separator and field number taken from the input's first bytes.
void CutFields(std::string_view text) {
    if (text.size() < 2) return;
    const int n = static_cast<signed char>(text[0]);
    const std::size_t separatorLength = static_cast<unsigned char>(text[1]) % 4;
    text.remove_prefix(2);
    const std::string_view separator = text.substr(0, separatorLength);
    text.remove_prefix(separator.size());
    const std::string field = GetField(text, separator, n);
    if (text.empty() || n <= 0) FUZZ_CHECK(field == " ");
    else FUZZ_CHECK(field.size() <= text.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto contents = ParseVcoBpfFile(text)) ApplyAndWriteAgain(*contents);
    CutFields(text);
    return 0;
}
