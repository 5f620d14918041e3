/*
 * Reads four fixed-width decimal fields out of the RF block's digit string and formats them for
 * the three read-only edits. Parsing refuses the whole block if any one of the eighteen characters
 * is not a digit.
 */
#include "config/model/RfLimits.h"

#include <cstdio>

namespace mq {

namespace {

std::optional<int> DigitsValue(const char* digits, std::size_t count) {
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (digits[i] < '0' || digits[i] > '9') return std::nullopt;
        value = value * 10 + (digits[i] - '0');
    }
    return value;
}

std::string Formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

std::optional<RfLimits> ParseRfLimits(const RfInfoBlock& block) {
    const auto start = DigitsValue(block.digits, 4);
    const auto stop = DigitsValue(block.digits + 4, 4);
    const auto spacing = DigitsValue(block.digits + 8, 5);
    const auto oscillator = DigitsValue(block.digits + 13, 5);
    if (!start || !stop || !spacing || !oscillator) return std::nullopt;
    return RfLimits{*start, *stop, *spacing, *oscillator};
}

// Example: digits 4400, 4700, 12500 and 14850 give "440.0 MHz - 470.0 MHz", "12.500" and "14.850";
// the widths in the formats are minimums and never cut a value.
RfLimitsText RfLimitsTextOf(const RfLimits& limits) {
    return RfLimitsText{
        Formatted("%03.1f", limits.start / 10.0) + " MHz - " + Formatted("%03.1f", limits.stop / 10.0) + " MHz",
        Formatted("%02.3f", limits.spacing / 1000.0),
        Formatted("%02.3f", limits.oscillator / 1000.0),
    };
}

}  // namespace mq
