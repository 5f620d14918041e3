/*
 * Checks the band table and the per-band default channel words, guessing a band from a page's
 * first channel, and ChooseBand. ChooseBand sets the band's frequency limits, unless limits from a
 * VCO/BPF file are kept. It then replaces only the channel words lying outside those limits.
 * Frequencies given as text are in units of 100 Hz, so "4350000" is 435.000 MHz.
 */
#include "config/model/Bands.h"

#include <gtest/gtest.h>

#include <cstring>

#include "config/model/ChannelPages.h"
#include "config/model/LoOffset.h"
#include "config/model/Pll.h"

namespace mq {
namespace {

TEST(BandTable, CaptionsLimitsAndLoChoices) {
    const auto bands = Bands();
    EXPECT_STREQ(bands[0].caption, "135 MHz - 174 MHz");
    EXPECT_STREQ(bands[1].caption, "430 MHz - 439 MHz");
    EXPECT_STREQ(bands[2].caption, "440 MHz - 470 MHz");
    EXPECT_STREQ(LoOffsetChoices()[bands[0].loOffsetChoice].caption, "+45M");
    EXPECT_STREQ(LoOffsetChoices()[bands[1].loOffsetChoice].caption, "-45M");
    EXPECT_STREQ(LoOffsetChoices()[bands[2].loOffsetChoice].caption, "-45M");
    EXPECT_EQ(bands[0].lowLimitHz, 135000000);
    EXPECT_EQ(bands[0].highLimitHz, 174000000);
    EXPECT_EQ(bands[1].lowLimitHz, 430000000);
    EXPECT_EQ(bands[1].highLimitHz, 439957500);
    // Band 2's low limit is expected to equal band 1's, 430000000, while its caption says 440 MHz.
    EXPECT_EQ(bands[2].lowLimitHz, 430000000);
    EXPECT_EQ(bands[2].highLimitHz, 470000000);
}

TEST(BandDefaultWords, InitialTables) {
    const BandDefaultWords d;
    const std::int32_t band0[8] = {46368, 47152, 47936, 48720, 49504, 50208, 51200, 51984};
    const std::int32_t band2[8] = {140800, 142368, 143936, 145504, 147200, 148768, 150336, 153600};
    for (int ch = 0; ch < kChannelCount; ++ch) {
        EXPECT_EQ(d.Word(0, ch), band0[ch % 8]) << ch;
        EXPECT_EQ(d.Word(2, ch), band2[ch % 8]) << ch;
        // In band 1 the default words differ by channel: channel 5 and every channel from 8 up
        // hold 140384, and the rest hold 137536.
        EXPECT_EQ(d.Word(1, ch), (ch == 5 || ch >= 8) ? 140384 : 137536) << ch;
    }
}

TEST(BandDefaultWords, SetBandDefaultsAddsSpacingToTheWord) {
    BandDefaultWords d;
    SettingsRecord s = DefaultSettings();
    s.startFrequency = 440000000;  // word of 35200 = 140800
    d.SetBandDefaults(2, s);
    // By the same rule, 440 MHz is N 35200, or 550 × 256 + 0 × 2. Each step between channels then
    // adds 1568 = 6 × 256 + 16 × 2 in band 2 and 784 = 3 × 256 + 8 × 2 in band 0.
    s.startFrequency = 135000000;  // word of 10800 = 168 x 256 + 48 x 2 = 43104
    d.SetBandDefaults(0, s);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(d.Word(2, k), 140800 + k * 1568) << k;
        // Channels k and k + 8 are given the same word, so the second half of the channels repeats
        // the first.
        EXPECT_EQ(d.Word(2, k + 8), 140800 + k * 1568) << k;
        EXPECT_EQ(d.Word(0, k), 43104 + k * 784) << k;
        EXPECT_EQ(d.Word(0, k + 8), 43104 + k * 784) << k;
    }
    EXPECT_EQ(d.Word(1, 0), 137536) << "other bands keep their words";
}

struct GuessCase {
    std::int64_t rx;
    std::int64_t tx;
    int band;
};

class BandGuessTest : public ::testing::TestWithParam<GuessCase> {};

TEST_P(BandGuessTest, FromRowZero) { EXPECT_EQ(GuessBand(GetParam().rx, GetParam().tx), GetParam().band); }

// Values are in units of 100 Hz. These cases give band 0 only when both RX and TX are at or below
// 174 MHz. They give band 1 when RX lies in 430..439.9575 MHz whatever TX is, and band 2
// otherwise.
INSTANTIATE_TEST_SUITE_P(Boundaries, BandGuessTest,
                         ::testing::Values(GuessCase{1740000, 1740000, 0}, GuessCase{1350000, 1740001, 2},
                                           GuessCase{1740001, 1000000, 2}, GuessCase{4300000, 4400000, 1},
                                           GuessCase{4399575, 4399575, 1}, GuessCase{4299999, 4300000, 2},
                                           GuessCase{4399576, 4300000, 2}, GuessCase{4400000, 4400000, 2}));

TEST(BandGuess, OfPageUsesRowZeroAndGivesUpOnUnknownSteps) {
    SettingsRecord s = DefaultSettings();
    EXPECT_EQ(GuessBandOfPage(s, 1), 2);  // 440 MHz
    // Channel 6 is the first row of page 2, so only its RX is changed to 435 MHz. The 440 MHz TX
    // then still gives band 1.
    ASSERT_EQ(EnterChannelFrequency(s, ChannelSide::Rx, 6, "4350000").outcome, EditOutcome::Stored);
    EXPECT_EQ(GuessBandOfPage(s, 2), 1);
    // A zero reference word is not a known step, so the first row of page 3, channel 12, cannot be
    // placed in any band.
    s.txRef[12] = 0;
    EXPECT_EQ(GuessBandOfPage(s, 3), std::nullopt);
}

class ChooseBandTest : public ::testing::Test {
protected:
    SettingsRecord s = DefaultSettings();
    BandDefaultWords defaults;
};

TEST_F(ChooseBandTest, SetsLimitsAndReplacesOnlyWordsOutsideThem) {
    ASSERT_EQ(EnterChannelFrequency(s, ChannelSide::Rx, 0, "4350000").outcome, EditOutcome::Stored);
    ASSERT_EQ(EnterChannelFrequency(s, ChannelSide::Tx, 0, "4399500").outcome, EditOutcome::Stored);
    const SettingsRecord before = s;
    // False means the limits are taken from band 1: 430 MHz to 439.9575 MHz.
    ChooseBand(s, defaults, 1, false);
    EXPECT_EQ(s.startFrequency, 430000000);
    EXPECT_EQ(s.stopFrequency, 439957500);
    EXPECT_EQ(s.rxN[0], before.rxN[0]) << "435.000 MHz lies in band 1";
    EXPECT_EQ(s.txN[0], before.txN[0]) << "439.950 MHz lies in band 1";
    for (int ch = 1; ch < kChannelCount; ++ch) {
        // The defaults (440..470 MHz) lie above band 1; 440.000 MHz too.
        EXPECT_EQ(s.rxN[ch], defaults.Word(1, ch)) << ch;
        EXPECT_EQ(s.txN[ch], defaults.Word(1, ch)) << ch;
    }
}

TEST_F(ChooseBandTest, KeepsLimitsAVcoBpfFileGave) {
    s.startFrequency = 400000000;
    s.stopFrequency = 480000000;
    const SettingsRecord before = s;
    // True keeps the 400..480 MHz limits already in the record instead of band 0's.
    ChooseBand(s, defaults, 0, true);
    EXPECT_EQ(s.startFrequency, 400000000);
    EXPECT_EQ(s.stopFrequency, 480000000);
    EXPECT_EQ(std::memcmp(s.rxN, before.rxN, sizeof s.rxN), 0) << "every default word lies in 400..480 MHz";
    EXPECT_EQ(s.loOffset, before.loOffset) << "the stored offset is not changed by a band choice";
}

// A word lying exactly on the start or the stop limit counts as inside and is kept.
TEST_F(ChooseBandTest, BoundsAreInclusive) {
    ASSERT_EQ(EnterChannelFrequency(s, ChannelSide::Rx, 1, "4300000").outcome, EditOutcome::Stored);
    ASSERT_EQ(EnterChannelFrequency(s, ChannelSide::Rx, 2, "4700000").outcome, EditOutcome::Stored);
    const SettingsRecord before = s;
    ChooseBand(s, defaults, 2, false);
    EXPECT_EQ(s.rxN[1], before.rxN[1]);
    EXPECT_EQ(s.rxN[2], before.rxN[2]);
}

TEST_F(ChooseBandTest, TenKilohertzChannelsAreMeasuredWithTheirOwnStep) {
    // RX at 12.5 kHz, TX at 10 kHz, both well inside band 2: neither may be replaced.
    ASSERT_EQ(EnterChannelFrequency(s, ChannelSide::Rx, 3, "4500000").outcome, EditOutcome::Stored);
    // "4500100" is 450.010 MHz, which is not a multiple of 12.5 kHz, so this TX word uses the 10
    // kHz reference.
    ASSERT_EQ(EnterChannelFrequency(s, ChannelSide::Tx, 3, "4500100").outcome, EditOutcome::Stored);
    ChooseBand(s, defaults, 2, false);
    EXPECT_EQ(ChannelFrequencyText(s, ChannelSide::Rx, 3), "4500000");
    EXPECT_EQ(ChannelFrequencyText(s, ChannelSide::Tx, 3), "4500100");
}

TEST_F(ChooseBandTest, ReplacedTenKilohertzWordLandsOnTheDefaultFrequency) {
    // A 10 kHz TX channel outside band 0 gets the 12.5 kHz default word; keeping the 10 kHz reference word
    // would put it at 0.8 x the default frequency, outside the band again.
    ASSERT_EQ(EnterChannelFrequency(s, ChannelSide::Tx, 4, "4500100").outcome, EditOutcome::Stored);
    ChooseBand(s, defaults, 0, false);
    EXPECT_EQ(s.txRef[4], kReferenceWord12k5);
    EXPECT_EQ(s.txN[4], defaults.Word(0, 4));
    // The replaced channel reads back as 155.0000 MHz, band 0's default for channel 4, with the
    // 12.5 kHz reference.
    EXPECT_EQ(ChannelFrequencyText(s, ChannelSide::Tx, 4), "1550000");  // 49504 = N 12400
}

TEST_F(ChooseBandTest, UnknownReferenceWordsAreLeftAlone) {
    // A reference word that matches neither known step leaves the RX word unreplaced, even though
    // it lies outside band 0.
    s.rxRef[5] = 0x01020304;
    s.rxN[5] = 77;
    ChooseBand(s, defaults, 0, false);
    EXPECT_EQ(s.rxRef[5], 0x01020304);
    EXPECT_EQ(s.rxN[5], 77);
    EXPECT_EQ(s.txN[5], defaults.Word(0, 5)) << "the channel's TX side has a known step";
}

}  // namespace
}  // namespace mq
