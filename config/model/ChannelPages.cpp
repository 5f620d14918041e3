/*
 * Maps the three channel pages onto the 16 channels of a SettingsRecord and moves each channel's
 * values between the record and its page row: the RX and TX PLL words behind the frequency edits,
 * and the power, source and protocol bytes behind the combos. For a channel outside 0..15, each
 * accessor returns none or an empty value, or does nothing. A typed frequency is parsed, checked
 * against the record's start and stop frequency and turned into PLL words before it is stored.
 */
#include "config/model/ChannelPages.h"

#include <algorithm>
#include <limits>

#include "config/model/NumberText.h"
#include "config/model/Protocols.h"

namespace mq {

namespace {

constexpr const char* kSelectorItems[kChannelPageCount] = {"Channel#  0 - 5", "Channel#  6 - 10",
                                                           "Channel#  12 - 15"};

constexpr const char* kPowerItems[] = {"Hi", "Lo"};
constexpr int kPowerCodes[] = {0, 1};
constexpr const char* kSourceItems[] = {"WB_MOD", "NB_MOD"};
constexpr int kSourceCodes[] = {3, 4};
constexpr Byte kLowestSourceCode = 3;

// Pages outside 1..3 are pulled to the nearest end, so page 0 acts as page 1 and page 9 as page 3.
int ClampPage(int page) { return std::clamp(page, 1, kChannelPageCount); }

bool IsChannel(int channel) { return channel >= 0 && channel < kChannelCount; }

// The per-channel byte column behind a combo, for const and non-const records alike.
template <typename Record>
auto ColumnBytes(Record& s, ChannelColumn column) -> decltype(&s.power[0]) {
    // Yields Byte* for a mutable record and const Byte* for a const one, so reading and
    // StoreChannelChoice share one mapping. A column value outside the enum falls back to the
    // protocol bytes.
    switch (column) {
        case ChannelColumn::Power: return s.power;
        case ChannelColumn::Source: return s.source;
        case ChannelColumn::Protocol: return s.protocol;
    }
    return s.protocol;
}

}  // namespace

std::optional<int> ChannelOfRow(int page, int row) {
    if (page < 1 || page > kChannelPageCount || row < 0 || row >= kChannelRowsPerPage) return std::nullopt;
    // Six rows per page: page 3, row 3 gives 6 x 2 + 3 = 15, the last channel. Row 4 gives 16,
    // which IsChannel rejects.
    const int channel = kChannelRowsPerPage * (page - 1) + row;
    if (!IsChannel(channel)) return std::nullopt;
    return channel;
}

bool ChannelRowShown(int page, int row) { return ChannelOfRow(page, row).has_value(); }

// Wraps after clamping: page 3 gives 3 % 3 + 1 = 1, and page 2 gives 3.
int NextChannelPage(int page) { return ClampPage(page) % kChannelPageCount + 1; }

int PreviousChannelPage(int page) {
    const int p = ClampPage(page);
    return p == 1 ? kChannelPageCount : p - 1;
}

// Selector index 0 is page 1. An index past the list clamps to page 3, and -1 for no selection
// clamps to page 1.
int ChannelPageOfSelectorIndex(int index) { return ClampPage(index + 1); }

int SelectorIndexOfChannelPage(int page) { return ClampPage(page) - 1; }

std::string ChannelPageCaption(int page) { return "Channel Page " + std::to_string(ClampPage(page)); }

std::string ChannelGroupCaption(int page, int row) {
    // The row is not range-checked, so rows 4 and 5 of page 3 still get captions 16 and 17.
    return "Channel " + std::to_string(kChannelRowsPerPage * (ClampPage(page) - 1) + row);
}

std::span<const char* const> ChannelSelectorItems() { return kSelectorItems; }

PllSetting ChannelPll(const SettingsRecord& settings, ChannelSide side, int channel) {
    // The record is packed: its 32-bit words are read and written by member, never through pointers.
    if (!IsChannel(channel)) return {};
    if (side == ChannelSide::Rx) return {settings.rxRef[channel], settings.rxN[channel]};
    return {settings.txRef[channel], settings.txN[channel]};
}

void SetChannelPll(SettingsRecord& settings, ChannelSide side, int channel, const PllSetting& setting) {
    if (!IsChannel(channel)) return;
    if (side == ChannelSide::Rx) {
        settings.rxRef[channel] = setting.referenceWord;
        settings.rxN[channel] = setting.nWord;
    } else {
        settings.txRef[channel] = setting.referenceWord;
        settings.txN[channel] = setting.nWord;
    }
}

std::optional<std::int64_t> ShownChannelFrequency(const SettingsRecord& settings, ChannelSide side, int channel) {
    if (!IsChannel(channel)) return std::nullopt;
    const auto hz = FrequencyOf(ChannelPll(settings, side, channel));
    if (!hz) return std::nullopt;
    // Integer division drops the part below 100 Hz: 450012550 Hz shows as 4500125.
    return *hz / kShownFrequencyUnitHz;
}

std::string ChannelFrequencyText(const SettingsRecord& settings, ChannelSide side, int channel) {
    const auto shown = ShownChannelFrequency(settings, side, channel);
    return shown ? std::to_string(*shown) : std::string();
}

Notice FrequencyRangeNotice(std::int32_t startHz, std::int32_t stopHz) {
    return {"Frequency setting error( " + std::to_string(startHz) + " < = Frequency < = " + std::to_string(stopHz) + ")",
            "KZB", NoticeStyle::Exclamation};
}

const Notice& ChannelSpacingNotice() {
    static const Notice notice{"Channel Spacing Error!", "MQ860EN", NoticeStyle::Exclamation};
    return notice;
}

EditResult EnterChannelFrequency(SettingsRecord& settings, ChannelSide side, int channel, std::string_view text) {
    // Empty text is reported apart from text that ParseInteger rejects, and neither touches the
    // record.
    if (text.empty() || !IsChannel(channel)) return {EditOutcome::Empty, std::nullopt};
    const auto shown = ParseInteger(text);
    if (!shown) return {EditOutcome::NotANumber, std::nullopt};

    const Notice rangeNotice = FrequencyRangeNotice(settings.startFrequency, settings.stopFrequency);
    // Bounds the shown value before multiplying by 100, so the product cannot overflow int64;
    // anything past the bound gets the same range notice.
    constexpr std::int64_t kLargestShown = std::numeric_limits<std::int64_t>::max() / kShownFrequencyUnitHz;
    if (*shown > kLargestShown || *shown < -kLargestShown) return {EditOutcome::Refused, rangeNotice};
    const std::int64_t hz = *shown * kShownFrequencyUnitHz;
    // With the default limits, 4500000 becomes 450000000 Hz, inside 430000000..470000000, while
    // 4200000 is refused.
    if (hz < settings.startFrequency || hz > settings.stopFrequency) return {EditOutcome::Refused, rangeNotice};

    const auto setting = PllSettingFor(hz);
    // When PllSettingFor yields none, the refusal carries the spacing notice and the record stays
    // unchanged.
    if (!setting) return {EditOutcome::Refused, ChannelSpacingNotice()};
    SetChannelPll(settings, side, channel, *setting);
    return {EditOutcome::Stored, std::nullopt};
}

const CodedChoice& ChannelColumnChoice(ChannelColumn column) {
    // Built once on first call; their spans point at the namespace-scope arrays above, which live
    // for the whole program.
    static const CodedChoice power(kPowerItems, kPowerCodes);
    static const CodedChoice source(kSourceItems, kSourceCodes);
    switch (column) {
        case ChannelColumn::Power: return power;
        case ChannelColumn::Source: return source;
        case ChannelColumn::Protocol: return ProtocolChoice();
    }
    return ProtocolChoice();
}

std::optional<int> ShownChannelChoice(const SettingsRecord& settings, ChannelColumn column, int channel) {
    if (!IsChannel(channel)) return std::nullopt;
    Byte stored = ColumnBytes(settings, column)[channel];
    // Raises source bytes below the lowest code, e.g. 0 to 3, so they show as the first item;
    // bytes above 4 still map to none.
    if (column == ChannelColumn::Source) stored = std::max(stored, kLowestSourceCode);
    return ChannelColumnChoice(column).IndexOf(stored);
}

void StoreChannelChoice(SettingsRecord& settings, ChannelColumn column, int channel, int itemIndex) {
    const auto code = ChannelColumnChoice(column).CodeOf(itemIndex);
    // An index with no code, such as -1 for no selection, leaves the record alone.
    if (!code || !IsChannel(channel)) return;
    ColumnBytes(settings, column)[channel] = static_cast<Byte>(*code);
}

}  // namespace mq
