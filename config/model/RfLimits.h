// The RF limits carried by the digit string of the RF limits block, and the texts the window shows for them.
#pragma once

#include <optional>
#include <string>

#include "config/model/DataImage.h"

namespace mq {

// The limits in the units the digit string uses.
struct RfLimits {
    int start = 0;       // 0.1 MHz
    int stop = 0;        // 0.1 MHz
    int spacing = 0;     // 0.001 kHz
    int oscillator = 0;  // 0.001 MHz
};

// The texts of edtFreqRange, edtChannelSpace and edtOSCFreq.
struct RfLimitsText {
    std::string frequencyRange;  // "440.0 MHz - 470.0 MHz"
    std::string channelSpacing;  // "12.500"
    std::string oscillator;      // "14.850"

    friend bool operator==(const RfLimitsText&, const RfLimitsText&) = default;
};

inline constexpr std::int32_t kHzPerRfUnit = 100000;  // 0.1 MHz, in whole numbers: 447.1 MHz is exact

// nullopt when any field is not plain decimal digits: such a block would put nonsense into the image.
std::optional<RfLimits> ParseRfLimits(const RfInfoBlock& block);
RfLimitsText RfLimitsTextOf(const RfLimits& limits);

}  // namespace mq
