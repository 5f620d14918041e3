// The VCO/BPF page's four tuning tables, each shown sixteen entries at a time: the group selector picks
// entries 1-16, 17-32, 33-48 or 49-64, and row r of group g edits entry (g - 1) x 16 + r.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "config/model/DataImage.h"
#include "config/model/EditResult.h"

namespace mq {

inline constexpr int kTuningGroupCount = 4;
inline constexpr int kTuningRowsPerGroup = 16;

// "1 - 16", "17 - 32", "33 - 48", "49 - 64".
std::span<const char* const> TuningGroupItems();
int TuningGroupOfIndex(int index);
int IndexOfTuningGroup(int group);
// The table a group selector or value edit belongs to, from its Tag 0..3 (VCO RX, VCO TX, BPF RX, BPF TX).
TuningTable TuningTableOfTag(int tag);

// 0-based entry of row 0..15 in group 1..4; none for a row or group outside.
std::optional<int> TuningEntry(int group, int row);
// The row label: the entry counted from 1 ("49" .. "64" for group 4).
std::string TuningRowLabel(int group, int row);
// The row's edit: the entry's byte in decimal.
std::string TuningValueText(const SettingsRecord& settings, TuningTable table, int group, int row);

// Leaving a row's edit: 1..255 is stored ("Please insert 1 to 255 !", caption "MQ860EN", otherwise).
EditResult EnterTuningValue(SettingsRecord& settings, TuningTable table, int group, int row, std::string_view text);

}  // namespace mq
