// The combo boxes and check boxes of the Protocol Setting, System Config and VCO/BPF pages, and the
// stored bytes each one stands for.
#pragma once

#include <optional>
#include <string>

#include "config/model/CodedChoice.h"
#include "config/model/DataImage.h"

namespace mq {

enum class SettingsChoice {
    UartBaud,       // byte 298 = index: "1200 bps" .. "19200 bps"
    UartData,       // byte 299 = index: "7,E,1", "8,N,1"
    PocsagBaud,     // byte 586 = index + 1: "512  bps", "1200 bps", "2400 bps"
    PocsagType,     // byte 587 = index + 1: "Text", "Numeric"
    EncoderType,    // byte 596 = index + 1: "Alpha", "Numeric", "Tone Only"
    FunBit,         // byte 597 = index: "0  0 (A)" .. "1  1 (D)"
    TxTimeoutStep,  // byte 293 = 1, 2, 4, 8: "1 Second" .. "8 Second"
    WaveOut,        // byte 585 = 0x00, 0x77, 0x88, 0x99, 0xAA, 0xBB: "Disable" .. "32   Hz"
    TuningStep,     // byte 584 = index: "500 K", "1   M"
};

const CodedChoice& SettingsChoiceItems(SettingsChoice choice);
// The item that shows the stored byte; none when no item stands for it.
std::optional<int> ShownSettingsChoice(const SettingsRecord& settings, SettingsChoice choice);
// What a combo does with a stored byte no item stands for: the TX timeout step and wave-out combos keep
// their selection; the others show no item.
bool KeepsSelectionForUnknownByte(SettingsChoice choice);
// Stores the chosen item's code; nothing when no item is chosen.
void StoreSettingsChoice(SettingsRecord& settings, SettingsChoice choice, int itemIndex);

enum class SettingsCheck {
    BusyChannelLockout,  // `chkCtl0`, byte 294: 1 when checked
    InvertPolarity,      // `chkCtl1`, byte 317: 0 when checked
    AudioPowerEnable,    // `chkCtl2`, byte 318: 1 when checked
};

bool IsChecked(const SettingsRecord& settings, SettingsCheck check);
void StoreCheck(SettingsRecord& settings, SettingsCheck check, bool checked);

// The hidden channel-number edit: byte 592 as two upper-case hex digits.
std::string ChannelNumberText(const SettingsRecord& settings);

}  // namespace mq
