/*
 * Checks the channel pages. Sixteen channels spread over three pages of six, six and four rows,
 * and page stepping wraps around. Frequencies and combo choices are read from and entered into a
 * SettingsRecord. Frequencies are typed and shown in hundreds of hertz and stored as a reference
 * word and an N word for each side. A typed value is checked against the record's start and stop
 * frequencies, then against the channel spacing, before anything is written.
 */
#include "config/model/ChannelPages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "config/model/Protocols.h"

namespace mq {
namespace {

// The channel is (page - 1) x 6 + row, so page 2 row 0 is channel 6; page 3 stops at row 3,
// channel 15.
TEST(ChannelRows, PagesShowSixChannelsAndPageThreeOnlyFour) {
    EXPECT_EQ(ChannelOfRow(1, 0), 0);
    EXPECT_EQ(ChannelOfRow(1, 5), 5);
    EXPECT_EQ(ChannelOfRow(2, 0), 6);
    EXPECT_EQ(ChannelOfRow(3, 0), 12);
    EXPECT_EQ(ChannelOfRow(3, 3), 15);
    EXPECT_EQ(ChannelOfRow(3, 4), std::nullopt);
    EXPECT_EQ(ChannelOfRow(3, 5), std::nullopt);
    EXPECT_EQ(ChannelOfRow(0, 0), std::nullopt);
    EXPECT_EQ(ChannelOfRow(4, 0), std::nullopt);
    EXPECT_EQ(ChannelOfRow(1, 6), std::nullopt);
    for (int row = 0; row < kChannelRowsPerPage; ++row) {
        EXPECT_TRUE(ChannelRowShown(1, row));
        EXPECT_TRUE(ChannelRowShown(2, row));
        EXPECT_EQ(ChannelRowShown(3, row), row < 4) << row;
    }
}

// Channels past 15 read as empty, and writes to them leave every byte of the record unchanged.
TEST(ChannelRows, PageThreeReadsNothingBeyondChannelFifteen) {
    SettingsRecord s = DefaultSettings();
    EXPECT_EQ(ChannelFrequencyText(s, ChannelSide::Rx, 16), "");
    EXPECT_EQ(ShownChannelChoice(s, ChannelColumn::Power, 16), std::nullopt);
    const SettingsRecord before = s;
    EXPECT_EQ(EnterChannelFrequency(s, ChannelSide::Tx, 16, "4400000").outcome, EditOutcome::Empty);
    StoreChannelChoice(s, ChannelColumn::Protocol, 17, 0);
    EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0);
}

// Unlike the capcode pages, stepping wraps, so page 1 follows page 3. The selector index is the
// page minus one.
TEST(ChannelNavigation, NextAndPreviousWrapAroundThreePages) {
    EXPECT_EQ(NextChannelPage(1), 2);
    EXPECT_EQ(NextChannelPage(2), 3);
    EXPECT_EQ(NextChannelPage(3), 1);
    EXPECT_EQ(PreviousChannelPage(1), 3);
    EXPECT_EQ(PreviousChannelPage(3), 2);
    EXPECT_EQ(PreviousChannelPage(2), 1);
    EXPECT_EQ(ChannelPageOfSelectorIndex(2), 3);
    EXPECT_EQ(SelectorIndexOfChannelPage(3), 2);
}

TEST(ChannelNavigation, CaptionsAndSelectorTexts) {
    EXPECT_EQ(ChannelPageCaption(1), "Channel Page 1");
    EXPECT_EQ(ChannelPageCaption(3), "Channel Page 3");
    EXPECT_EQ(ChannelGroupCaption(1, 0), "Channel 0");
    // The group caption shows the channel number, here (2 - 1) x 6 + 5 = 11.
    EXPECT_EQ(ChannelGroupCaption(2, 5), "Channel 11");
    EXPECT_EQ(ChannelGroupCaption(3, 3), "Channel 15");
    const auto items = ChannelSelectorItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_STREQ(items[0], "Channel#  0 - 5");
    EXPECT_STREQ(items[1], "Channel#  6 - 10");
    EXPECT_STREQ(items[2], "Channel#  12 - 15");
}

TEST(ChannelFrequencyText, ShowsHundredsOfHertzForBothSteps) {
    SettingsRecord s = DefaultSettings();
    EXPECT_EQ(ChannelFrequencyText(s, ChannelSide::Rx, 0), "4400000");  // 140800 at 12.5 kHz
    EXPECT_EQ(ChannelFrequencyText(s, ChannelSide::Tx, 15), "4700000");  // 150336 = N 37600
    // The 10 kHz reference word with N 44001 shows as 4400100: 44001 steps of 10 kHz is 440010000
    // Hz.
    s.txRef[3] = kReferenceWord10k;
    s.txN[3] = NWordOf(44001);
    EXPECT_EQ(ChannelFrequencyText(s, ChannelSide::Tx, 3), "4400100");
    EXPECT_EQ(ShownChannelFrequency(s, ChannelSide::Tx, 3), 4400100);
}

TEST(ChannelFrequencyText, UnknownReferenceWordShowsNothing) {
    SettingsRecord s = DefaultSettings();
    s.rxRef[2] = -1;  // all 0xFF: a never-programmed device
    // A reference word that matches neither step gives no text and no value.
    EXPECT_EQ(ChannelFrequencyText(s, ChannelSide::Rx, 2), "");
    EXPECT_EQ(ShownChannelFrequency(s, ChannelSide::Rx, 2), std::nullopt);
}

// Typed frequencies against the default limits 430000000..470000000 unless the case sets others.
struct TypedCase {
    const char* text;
    std::int32_t start;
    std::int32_t stop;
    EditOutcome outcome;
    std::optional<Notice> notice;
    PllSetting stored;  // the TX words of channel 4 afterwards
};

// Channel 4's default words; any case that stores nothing must leave both sides at these.
const PllSetting kUntouched{330057, 147200};
const Notice kDefaultRange{"Frequency setting error( 430000000 < = Frequency < = 470000000)", "KZB",
                           NoticeStyle::Exclamation};
const Notice kBand1Range{"Frequency setting error( 430000000 < = Frequency < = 439957500)", "KZB",
                         NoticeStyle::Exclamation};
const Notice kSpacing{"Channel Spacing Error!", "MQ860EN", NoticeStyle::Exclamation};

class TypedFrequencyTest : public ::testing::TestWithParam<TypedCase> {};

// The typed value times 100 is checked against start and stop, inclusive, before the spacing
// check. So 4700001 gets the range notice even though it fits no step either.
TEST_P(TypedFrequencyTest, ChecksRangeAndSpacingBeforeStoring) {
    const TypedCase& c = GetParam();
    SettingsRecord s = DefaultSettings();
    s.startFrequency = c.start;
    s.stopFrequency = c.stop;
    const EditResult result = EnterChannelFrequency(s, ChannelSide::Tx, 4, c.text);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.notice, c.notice);
    EXPECT_EQ(ChannelPll(s, ChannelSide::Tx, 4), c.stored);
    EXPECT_EQ(ChannelPll(s, ChannelSide::Rx, 4), kUntouched) << "the other side must not change";
}

// 4300000 is 430000000 Hz, 34400 steps of 12.5 kHz, and is stored with the 12.5 kHz reference.
// 4400100 fits 10 kHz but not 12.5 kHz, so it takes reference 330651. 4400050 fits neither step
// and is refused for spacing. A stop of 439957500 makes 4399600 too high, while 4399500 is 35196
// steps. A number too large to hold is refused as out of range, not as not-a-number.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedFrequencyTest,
    ::testing::Values(
        TypedCase{"4400000", 430000000, 470000000, EditOutcome::Stored, std::nullopt, {330057, 140800}},
        TypedCase{"4400100", 430000000, 470000000, EditOutcome::Stored, std::nullopt, {330651, NWordOf(44001)}},
        TypedCase{"4400050", 430000000, 470000000, EditOutcome::Refused, kSpacing, kUntouched},
        TypedCase{"4300000", 430000000, 470000000, EditOutcome::Stored, std::nullopt, {330057, NWordOf(34400)}},
        TypedCase{"4700000", 430000000, 470000000, EditOutcome::Stored, std::nullopt, {330057, NWordOf(37600)}},
        TypedCase{"4299999", 430000000, 470000000, EditOutcome::Refused, kDefaultRange, kUntouched},
        TypedCase{"4700001", 430000000, 470000000, EditOutcome::Refused, kDefaultRange, kUntouched},
        TypedCase{"4399500", 430000000, 439957500, EditOutcome::Stored, std::nullopt, {330057, NWordOf(35196)}},
        TypedCase{"4399600", 430000000, 439957500, EditOutcome::Refused, kBand1Range, kUntouched},
        TypedCase{"", 430000000, 470000000, EditOutcome::Empty, std::nullopt, kUntouched},
        TypedCase{"44x0000", 430000000, 470000000, EditOutcome::NotANumber, std::nullopt, kUntouched},
        TypedCase{"999999999999999999", 430000000, 470000000, EditOutcome::Refused, kDefaultRange, kUntouched}));

// Each stored value shows back as the same text for both steps: 4412500 and 4350000 lie on the
// 12.5 kHz grid and 4400100 on the 10 kHz grid.
TEST(TypedFrequency, StoredFrequencyShowsAsTyped) {
    SettingsRecord s = DefaultSettings();
    for (const char* text : {"4400000", "4400100", "4412500", "4350000"}) {
        ASSERT_EQ(EnterChannelFrequency(s, ChannelSide::Rx, 7, text).outcome, EditOutcome::Stored);
        EXPECT_EQ(ChannelFrequencyText(s, ChannelSide::Rx, 7), text);
    }
}

TEST(ChannelCombos, ItemsAndStoredBytes) {
    const auto power = ChannelColumnChoice(ChannelColumn::Power).Items();
    ASSERT_EQ(power.size(), 2u);
    EXPECT_STREQ(power[0], "Hi");
    EXPECT_STREQ(power[1], "Lo");
    const auto source = ChannelColumnChoice(ChannelColumn::Source).Items();
    ASSERT_EQ(source.size(), 2u);
    EXPECT_STREQ(source[0], "WB_MOD");
    EXPECT_STREQ(source[1], "NB_MOD");

    SettingsRecord s = DefaultSettings();
    // Source item 1 is stored as byte 4, power stores the item index itself (0 for Hi), and
    // protocol stores the index as given.
    StoreChannelChoice(s, ChannelColumn::Source, 9, 1);
    EXPECT_EQ(s.source[9], 4);
    StoreChannelChoice(s, ChannelColumn::Power, 9, 0);
    EXPECT_EQ(s.power[9], 0);
    StoreChannelChoice(s, ChannelColumn::Protocol, 9, 10);
    EXPECT_EQ(s.protocol[9], 10);
    StoreChannelChoice(s, ChannelColumn::Protocol, 9, -1);  // nothing chosen: nothing stored
    EXPECT_EQ(s.protocol[9], 10);
}

// Source bytes 0 and 4 show as items 0 and 1, while byte 9 shows nothing. A power byte of 0xFF
// shows nothing. The defaults show power 1 (Lo) and protocol 4.
TEST(ChannelCombos, SourceBelowThreeShowsAsWideBand) {
    SettingsRecord s = DefaultSettings();
    s.source[0] = 0;
    s.source[1] = 4;
    s.source[2] = 9;
    s.power[3] = 0xFF;
    EXPECT_EQ(ShownChannelChoice(s, ChannelColumn::Source, 0), 0);
    EXPECT_EQ(ShownChannelChoice(s, ChannelColumn::Source, 1), 1);
    EXPECT_EQ(ShownChannelChoice(s, ChannelColumn::Source, 2), std::nullopt);
    EXPECT_EQ(ShownChannelChoice(s, ChannelColumn::Power, 3), std::nullopt);
    EXPECT_EQ(ShownChannelChoice(s, ChannelColumn::Power, 0), 1);
    EXPECT_EQ(ShownChannelChoice(s, ChannelColumn::Protocol, 0), 4);
}

}  // namespace
}  // namespace mq
