// The three channel pages: six channel rows per page (four on page 3), the RX and TX frequency edits in
// units of 100 Hz, and the power, source and protocol combos of each row.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "config/model/CodedChoice.h"
#include "config/model/DataImage.h"
#include "config/model/EditResult.h"
#include "config/model/Notice.h"
#include "config/model/Pll.h"

namespace mq {

inline constexpr int kChannelPageCount = 3;
inline constexpr int kChannelRowsPerPage = 6;
inline constexpr int kShownFrequencyUnitHz = 100;  // the edits show and take frequencies in 100 Hz

enum class ChannelSide { Rx, Tx };

// --- Page and row arithmetic -------------------------------------------------------------------------

// Channel of row 0..5 of page 1..3; none for rows past channel 15 (rows 4 and 5 of page 3).
std::optional<int> ChannelOfRow(int page, int row);
bool ChannelRowShown(int page, int row);
// "Next Page": 1 -> 2 -> 3 -> 1. "Previous Page": 1 -> 3 -> 2 -> 1.
int NextChannelPage(int page);
int PreviousChannelPage(int page);
// The channel selector picks page index + 1.
int ChannelPageOfSelectorIndex(int index);
int SelectorIndexOfChannelPage(int page);
// "Channel Page 1" .. "Channel Page 3".
std::string ChannelPageCaption(int page);
// "Channel " + the row's channel number (counted from 0), also for the hidden rows of page 3.
std::string ChannelGroupCaption(int page, int row);
// "Channel#  0 - 5", "Channel#  6 - 10", "Channel#  12 - 15".
std::span<const char* const> ChannelSelectorItems();

// --- Frequencies ---------------------------------------------------------------------------------------

PllSetting ChannelPll(const SettingsRecord& settings, ChannelSide side, int channel);
void SetChannelPll(SettingsRecord& settings, ChannelSide side, int channel, const PllSetting& setting);

// The frequency a row's edit shows, in units of 100 Hz; none when the reference word is unknown.
std::optional<std::int64_t> ShownChannelFrequency(const SettingsRecord& settings, ChannelSide side, int channel);
// The edit's text: the shown frequency in decimal; empty when the reference word is unknown, so that no
// made-up frequency is shown for words the program cannot read.
std::string ChannelFrequencyText(const SettingsRecord& settings, ChannelSide side, int channel);

// "Frequency setting error( <start> < = Frequency < = <stop>)", caption "KZB", exclamation.
Notice FrequencyRangeNotice(std::int32_t startHz, std::int32_t stopHz);
// "Channel Spacing Error!", caption "MQ860EN", exclamation.
const Notice& ChannelSpacingNotice();

// A frequency typed into a row's RX or TX edit (units of 100 Hz): checked against the start and stop
// frequency of the settings, then stored with a 12.5 kHz step when it divides the frequency, else 10 kHz.
EditResult EnterChannelFrequency(SettingsRecord& settings, ChannelSide side, int channel, std::string_view text);

// --- Power, source and protocol combos -----------------------------------------------------------------

enum class ChannelColumn { Power, Source, Protocol };

// "Hi", "Lo" (codes 0, 1); "WB_MOD", "NB_MOD" (codes 3, 4); the twelve protocols (codes 0..11).
const CodedChoice& ChannelColumnChoice(ChannelColumn column);
// The item a channel's combo shows; a source byte below 3 shows as WB_MOD. None when no item stands for it.
std::optional<int> ShownChannelChoice(const SettingsRecord& settings, ChannelColumn column, int channel);
// Stores the code of the chosen item; nothing when no item is chosen.
void StoreChannelChoice(SettingsRecord& settings, ChannelColumn column, int channel, int itemIndex);

}  // namespace mq
