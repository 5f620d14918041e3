/*
 * Tests how the local-oscillator offset is picked from a five-item list, typed into a custom edit,
 * and folded into or out of the receive PLL words. Each list item maps to a fixed offset in hertz,
 * and a stored offset maps back to its item or to the custom one. Typed text is sorted into three
 * outcomes: restore the edit's text, store an offset, or not a number. Adding and then removing an
 * offset must leave the whole settings record as it was, byte for byte, whenever the offset is a
 * multiple of the channel's step.
 */
#include "config/model/LoOffset.h"

#include <gtest/gtest.h>

#include <cstring>

#include "config/model/ChannelPages.h"
#include "config/model/Pll.h"

namespace mq {
namespace {

TEST(LoOffsetChoices, CaptionsAndOffsets) {
    const auto c = LoOffsetChoices();
    EXPECT_STREQ(c[0].caption, "+45M");
    EXPECT_STREQ(c[1].caption, "+21.4M");
    EXPECT_STREQ(c[2].caption, "自訂");
    EXPECT_STREQ(c[3].caption, "-21.4M");
    EXPECT_STREQ(c[4].caption, "-45M");
    // The second argument is the offset currently stored; a listed item ignores it and returns its
    // own value.
    EXPECT_EQ(LoOffsetOfChoice(0, 7), 45000000);
    EXPECT_EQ(LoOffsetOfChoice(1, 7), 21400000);
    // Choosing the custom item yields zero; the typed value only counts once it is read from the
    // edit.
    EXPECT_EQ(LoOffsetOfChoice(2, 7), 0) << "custom: zero until its edit is left";
    EXPECT_EQ(LoOffsetOfChoice(3, 7), -21400000);
    EXPECT_EQ(LoOffsetOfChoice(4, 7), -45000000);
    // An index of -1 means nothing is selected, so the stored offset passed in comes back
    // unchanged.
    EXPECT_EQ(LoOffsetOfChoice(-1, 7), 7);
}

TEST(LoOffsetChoices, StoredOffsetSelectsItsItemOrCustom) {
    EXPECT_EQ(LoOffsetChoiceOf(-45000000), 4);
    EXPECT_EQ(LoOffsetChoiceOf(-21400000), 3);
    EXPECT_EQ(LoOffsetChoiceOf(21400000), 1);
    EXPECT_EQ(LoOffsetChoiceOf(45000000), 0);
    // Zero matches no listed item, so it shows as custom rather than as a selectable value.
    EXPECT_EQ(LoOffsetChoiceOf(0), kCustomLoOffsetChoice);
    EXPECT_EQ(LoOffsetChoiceOf(-10700000), kCustomLoOffsetChoice);
    // A custom offset is shown as its plain signed number of hertz.
    EXPECT_EQ(CustomLoOffsetText(-10700000), "-10700000");
}

// One row of the parameterised test; offset is checked only when the outcome is Store.
struct CustomCase {
    const char* text;
    CustomLoOffsetOutcome outcome;
    std::int32_t offset;
};

class CustomLoOffsetTest : public ::testing::TestWithParam<CustomCase> {};

TEST_P(CustomLoOffsetTest, ReadsTheEditText) {
    const CustomLoOffset r = ReadCustomLoOffset(GetParam().text);
    EXPECT_EQ(r.outcome, GetParam().outcome);
    if (r.outcome == CustomLoOffsetOutcome::Store) {
        EXPECT_EQ(r.offsetHz, GetParam().offset);
    }
}

// Blank, lone-sign and padded-sign texts restore the default text instead of failing. Surrounding
// spaces are allowed, and a fraction is cut toward zero: 12.9 gives 12 and -12.9 gives -12. A
// doubled sign, trailing letters and 3000000000 (beyond int32) are all rejected.
INSTANTIATE_TEST_SUITE_P(Texts, CustomLoOffsetTest,
                         ::testing::Values(CustomCase{"", CustomLoOffsetOutcome::RestoreDefaultText, 0},
                                           CustomCase{"-", CustomLoOffsetOutcome::RestoreDefaultText, 0},
                                           CustomCase{" - ", CustomLoOffsetOutcome::RestoreDefaultText, 0},
                                           CustomCase{"-10700000", CustomLoOffsetOutcome::Store, -10700000},
                                           CustomCase{" 455000 ", CustomLoOffsetOutcome::Store, 455000},
                                           CustomCase{"12.9", CustomLoOffsetOutcome::Store, 12},
                                           CustomCase{"-12.9", CustomLoOffsetOutcome::Store, -12},
                                           CustomCase{"--5", CustomLoOffsetOutcome::NotANumber, 0},
                                           CustomCase{"12a", CustomLoOffsetOutcome::NotANumber, 0},
                                           CustomCase{"3000000000", CustomLoOffsetOutcome::NotANumber, 0}));

TEST(LoOffsetWords, AddThenRemoveRestoresEveryWord) {
    for (std::int32_t offset : {-45000000, -21400000, 21400000, 45000000}) {
        SettingsRecord s = DefaultSettings();
        // The text is in units of 100 Hz, so 4400100 is 440.010 MHz, which only the 10 kHz step
        // reaches; that exercises the second reference word.
        ASSERT_EQ(EnterChannelFrequency(s, ChannelSide::Rx, 3, "4400100").outcome, EditOutcome::Stored);  // 10 kHz
        s.loOffset = offset;
        const SettingsRecord before = s;
        AddLoOffsetToRxWords(s);
        // The receive words must actually change, or the round trip below would prove nothing.
        EXPECT_NE(std::memcmp(s.rxN, before.rxN, sizeof s.rxN), 0);
        EXPECT_EQ(std::memcmp(s.txN, before.txN, sizeof s.txN), 0) << "TX words hold the TX frequency everywhere";
        RemoveLoOffsetFromRxWords(s);
        // Comparing the whole record also catches any stray write outside rxN.
        EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0) << offset;
    }
}

TEST(LoOffsetWords, AddFoldsTheOffsetIntoTheFrequency) {
    // Channel 0 at 440.000 MHz minus 45 MHz gives 395.000 MHz, shown as 3950000. Channel 1 at
    // 440.010 MHz gives 3950100 and keeps its 10 kHz reference word.
    SettingsRecord s = DefaultSettings();  // channel 0 RX 440.000 MHz, offset -45 MHz
    ASSERT_EQ(EnterChannelFrequency(s, ChannelSide::Rx, 1, "4400100").outcome, EditOutcome::Stored);
    AddLoOffsetToRxWords(s);
    EXPECT_EQ(ChannelFrequencyText(s, ChannelSide::Rx, 0), "3950000");
    EXPECT_EQ(ChannelFrequencyText(s, ChannelSide::Rx, 1), "3950100");
    EXPECT_EQ(s.rxRef[1], kReferenceWord10k);
}

TEST(LoOffsetWords, OffsetOffTheStepTruncatesTowardZero) {
    SettingsRecord s = DefaultSettings();
    // Add: 440000000 + 455000 = 440455000, and 440455000 / 12500 = 35236.4 is truncated to 35236.
    // Remove: 35236 × 12500 − 455000 = 439995000, and 439995000 / 12500 = 35199.6 is truncated to
    // 35199. So an offset that is not a whole number of steps does not round-trip.
    s.loOffset = 455000;  // 36.4 steps of 12.5 kHz
    AddLoOffsetToRxWords(s);
    EXPECT_EQ(DividerOf(s.rxN[0]), 35200 + 36);
    RemoveLoOffsetFromRxWords(s);
    EXPECT_EQ(DividerOf(s.rxN[0]), 35200 - 1) << "the truncation moves the word by one step";
}

TEST(LoOffsetWords, OffsetLargerThanTheFrequencyStillRoundTrips) {
    SettingsRecord s = DefaultSettings();
    // 800 steps of 12.5 kHz is 10 MHz. Subtracting 45 MHz gives −35 MHz, a divider of −2800. The
    // offset is exactly 3600 steps, so removing it restores the word.
    s.rxN[0] = NWordOf(800);  // 10 MHz
    s.loOffset = -45000000;
    const SettingsRecord before = s;
    AddLoOffsetToRxWords(s);
    EXPECT_EQ(DividerOf(s.rxN[0]), -2800);
    RemoveLoOffsetFromRxWords(s);
    EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0);
}

TEST(LoOffsetWords, UnknownReferenceWordKeepsItsWord) {
    SettingsRecord s = DefaultSettings();
    // A reference word that matches no known step gives no step size, so the channel's N word is
    // left alone in both directions.
    s.rxRef[6] = -1;
    s.rxN[6] = -1;
    AddLoOffsetToRxWords(s);
    EXPECT_EQ(s.rxN[6], -1);
    RemoveLoOffsetFromRxWords(s);
    EXPECT_EQ(s.rxN[6], -1);
}

}  // namespace
}  // namespace mq
