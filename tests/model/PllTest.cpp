#include "config/model/Pll.h"

#include <gtest/gtest.h>

namespace mq {
namespace {

struct WordCase {
    std::int64_t divider;
    std::int32_t word;
};

// Words from the default tables, the group boundaries of the packing and a negative divider.
class NWordTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(NWordTest, EncodesAndDecodesBothWays) {
    EXPECT_EQ(NWordOf(GetParam().divider), GetParam().word);
    EXPECT_EQ(DividerOf(GetParam().word), GetParam().divider);
}

INSTANTIATE_TEST_SUITE_P(Words, NWordTest,
                         ::testing::Values(WordCase{0, 0}, WordCase{1, 2}, WordCase{63, 126}, WordCase{64, 256},
                                           WordCase{65, 258}, WordCase{35200, 140800},   // 440.000 MHz at 12.5 kHz
                                           WordCase{11600, 46368},                      // 145.000 MHz at 12.5 kHz
                                           WordCase{35600, 142368}, WordCase{44001, 175938},
                                           WordCase{-1, -130}, WordCase{-3600, -14496}));

TEST(ReferenceWord, KnownWordsGiveTheirStepAndOthersNone) {
    EXPECT_EQ(StepOfReferenceWord(330057), 12500);
    EXPECT_EQ(StepOfReferenceWord(330651), 10000);
    EXPECT_EQ(StepOfReferenceWord(0), std::nullopt);
    EXPECT_EQ(StepOfReferenceWord(-1), std::nullopt);
    EXPECT_EQ(StepOfReferenceWord(330058), std::nullopt);
}

TEST(ReferenceWord, WordsFollowTheSynthesiserFormula) {
    // 0x50000 | (R << 1) | 1 with R = 14 850 000 / step.
    EXPECT_EQ(kReferenceWord12k5, 0x50000 | ((14850000 / 12500) << 1) | 1);
    EXPECT_EQ(kReferenceWord10k, 0x50000 | ((14850000 / 10000) << 1) | 1);
}

struct FrequencyCase {
    std::int64_t hz;
    std::optional<PllSetting> setting;
};

class PllSettingForTest : public ::testing::TestWithParam<FrequencyCase> {};

TEST_P(PllSettingForTest, PicksTheStepThatReachesTheFrequency) {
    EXPECT_EQ(PllSettingFor(GetParam().hz), GetParam().setting);
    if (GetParam().setting) {
        EXPECT_EQ(FrequencyOf(*GetParam().setting), GetParam().hz);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frequencies, PllSettingForTest,
    ::testing::Values(FrequencyCase{440000000, PllSetting{330057, 140800}},  // both steps divide: 12.5 kHz wins
                      FrequencyCase{440010000, PllSetting{330651, NWordOf(44001)}},
                      FrequencyCase{440012500, PllSetting{330057, NWordOf(35201)}},
                      FrequencyCase{440005000, std::nullopt},
                      FrequencyCase{439950000, PllSetting{330057, NWordOf(35196)}},
                      FrequencyCase{439957500, std::nullopt}));  // band 1's upper limit is no channel

TEST(FrequencyOf, UnknownReferenceWordHasNoFrequency) {
    EXPECT_EQ(FrequencyOf(PllSetting{0x12345, 140800}), std::nullopt);
}

TEST(NWordOf, GarbageWordsWrapInsteadOfOverflowing) {
    // Words of a never-programmed device or a foreign file decode to dividers whose word no longer fits 32
    // bits; re-encoding them must wrap (the sanitizer build would stop on an overflow).
    EXPECT_EQ(NWordOf(DividerOf(0x7FFFFFFF)), static_cast<std::int32_t>(0x8000007Eu));
    EXPECT_EQ(DividerOf(NWordOf(DividerOf(-1))), DividerOf(-1));
}

}  // namespace
}  // namespace mq
