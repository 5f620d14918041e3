/*
 * Tests reading the RF limits from the fixed-width digit field of the RF info block and formatting
 * them for display. The 18 digits split into start and stop in units of 100 kHz, the channel
 * spacing in hertz, and the oscillator in kHz. A single character that is not a digit anywhere
 * makes the whole parse fail.
 */
#include "config/model/RfLimits.h"

#include <gtest/gtest.h>

#include <cstring>

namespace mq {
namespace {

RfInfoBlock BlockWithDigits(const char* digits) {
    RfInfoBlock block = DefaultRfInfo();
    // Only the given characters overwrite the default digits; no terminator is copied.
    std::memcpy(block.digits, digits, std::strlen(digits));
    return block;
}

TEST(RfLimits, DigitFieldsAndTheirTexts) {
    // 4471 × 100000 Hz is exactly 447100000, shown as 447.1 MHz. 12500 is shown as "12.500" and
    // 14850 as "14.850".
    const auto limits = ParseRfLimits(BlockWithDigits("447147901250014850"));
    ASSERT_TRUE(limits);
    EXPECT_EQ(limits->start, 4471);
    EXPECT_EQ(limits->stop, 4790);
    EXPECT_EQ(limits->start * kHzPerRfUnit, 447100000) << "whole numbers: no rounding to ...99999";
    const RfLimitsText text = RfLimitsTextOf(*limits);
    EXPECT_EQ(text.frequencyRange, "447.1 MHz - 479.0 MHz");
    EXPECT_EQ(text.channelSpacing, "12.500");
    EXPECT_EQ(text.oscillator, "14.850");
}

TEST(RfLimits, AnyFieldThatIsNotDigitsIsRefused) {
    // The literal "\xFF" "0" is split so that the hex escape ends before the trailing '0'.
    for (const char* digits : {"44A047001250014850", "440047001250014 50", "4400470012500148\xFF" "0"}) {
        SCOPED_TRACE(digits);
        EXPECT_FALSE(ParseRfLimits(BlockWithDigits(digits)));
    }
}

}  // namespace
}  // namespace mq
