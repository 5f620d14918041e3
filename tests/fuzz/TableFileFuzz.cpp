// The table file as someone else's file reaches it: parsed, put into an image by File > Open and by the
// start-up load, shown, and saved again. Most mutated files fail the checksum, so each input is also tried
// with its checksum made to fit, which lets the fuzzer reach the code behind the check.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "config/model/Bands.h"
#include "config/model/CapcodePages.h"
#include "config/model/ChannelPages.h"
#include "config/model/CodedChoice.h"
#include "config/model/LoOffset.h"
#include "config/model/Protocols.h"
#include "config/model/RangeRules.h"
#include "config/model/RfLimits.h"
#include "config/model/SystemPages.h"
#include "config/model/TableFile.h"
#include "config/model/TuningPage.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using namespace mq;
using namespace mq::TableFileLayout;

std::vector<Byte> WithFittingChecksum(std::span<const Byte> file) {
    std::vector<Byte> fixed(file.begin(), file.end());
    const std::uint16_t sum = Sum16(std::span<const Byte>(fixed).first(kChecksummedSize));
    fixed[kChecksumOffset] = static_cast<Byte>(sum & 0xFF);
    fixed[kChecksumOffset + 1] = static_cast<Byte>(sum >> 8);
    return fixed;
}

// Whatever a page offers for a stored byte must be one of its items.
void ExpectItem(std::optional<int> shown, const CodedChoice& choice) {
    if (shown) FUZZ_CHECK(*shown >= 0 && static_cast<std::size_t>(*shown) < choice.Items().size());
}

// What the window shows of a loaded image: every page's texts and selections, the band guesses, the RF
// limits, the serial number.
void ShowImage(const DataImage& image) {
    const SettingsRecord& s = image.settings;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        (void)ChannelFrequencyText(s, ChannelSide::Rx, channel);
        (void)ChannelFrequencyText(s, ChannelSide::Tx, channel);
        for (ChannelColumn column : {ChannelColumn::Power, ChannelColumn::Source, ChannelColumn::Protocol})
            ExpectItem(ShownChannelChoice(s, column, channel), ChannelColumnChoice(column));
    }
    for (int page = 1; page <= 3; ++page) (void)GuessBandOfPage(s, page);
    (void)ProtocolRule(s);
    for (int choice = 0; choice <= static_cast<int>(SettingsChoice::TuningStep); ++choice) {
        const auto c = static_cast<SettingsChoice>(choice);
        ExpectItem(ShownSettingsChoice(s, c), SettingsChoiceItems(c));
    }
    for (int field = 0; field < static_cast<int>(SettingsField::TuningValue); ++field)
        (void)FieldText(s, static_cast<SettingsField>(field));
    (void)ChannelNumberText(s);
    (void)LoOffsetChoiceOf(s.loOffset);
    (void)CustomLoOffsetText(s.loOffset);
    for (int group = 1; group <= 4; ++group) {
        for (int row = 0; row < 16; ++row) (void)TuningValueText(s, TuningTable::BpfTx, group, row);
    }
    for (int page = 1; page <= 11; ++page) {
        for (int row = 0; row < 10; ++row) {
            (void)CapcodeAddressText(image.capcodes, page, row);
            for (CapcodeColumn column : {CapcodeColumn::Type, CapcodeColumn::Baud, CapcodeColumn::FunBit})
                ExpectItem(ShownCapcodeChoice(image.capcodes, page, row, column), CapcodeColumnChoice(column));
        }
    }
    if (const auto limits = ParseRfLimits(image.rfInfo)) (void)RfLimitsTextOf(*limits);
    (void)SerialNumberText(image.serial);
    (void)SerialChecksumOk(image.serial);
}

void LoadAndSaveAgain(std::span<const Byte> input, const TableFileContents& contents, TableLoadMode mode) {
    DataImage image;
    const TableLoadOutcome outcome = ApplyTableFile(contents, mode, image);
    // The start-up load takes the file's settings block whole: built again without the LO offset moved,
    // the checksummed part of the file comes back byte for byte.
    if (mode == TableLoadMode::StartUp) {
        const std::vector<Byte> same = BuildTableFile(image);
        FUZZ_CHECK(std::equal(same.begin(), same.begin() + kChecksummedSize, input.begin()));
        if (outcome.rfInfoTaken) {
            FUZZ_CHECK(std::equal(same.begin() + kRfInfoOffset, same.begin() + kSerialOffset,
                                  input.begin() + kRfInfoOffset));
        }
    }

    // The road: the LO offset comes out after the load, the pages show the image, a save folds it in again.
    RemoveLoOffsetFromRxWords(image.settings);
    ShowImage(image);
    for (int band = 0; band < kBandCount; ++band) {
        DataImage chosen = image;
        BandDefaultWords defaults;
        defaults.SetBandDefaults(band, chosen.settings);
        ChooseBand(chosen.settings, defaults, band, band == 1);
        ShowImage(chosen);
    }
    AddLoOffsetToRxWords(image.settings);
    const std::vector<Byte> saved = BuildTableFile(image);
    FUZZ_CHECK(saved.size() == kFileSize);
    const auto again = ParseTableFile(saved);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(std::memcmp(&again->capcodes, &contents.capcodes, kCapcodeTableSize) == 0);
    RemoveLoOffsetFromRxWords(image.settings);
}

void TryFile(std::span<const Byte> file) {
    const auto contents = ParseTableFile(file);
    if (!contents) return;
    FUZZ_CHECK(file.size() >= kMinimumSize && file.size() <= kFileSize);
    FUZZ_CHECK(contents->rfInfo.has_value() == (file.size() >= kRfInfoOffset + kRfInfoBlockSize));
    LoadAndSaveAgain(file, *contents, TableLoadMode::Open);
    LoadAndSaveAgain(file, *contents, TableLoadMode::StartUp);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const Byte> file(data, size);
    TryFile(file);
    if (size >= kMinimumSize && size <= kFileSize) TryFile(WithFittingChecksum(file));
    return 0;
}
