/*
 * Tests the combo boxes and check boxes of the system settings pages, each tied to one byte at a
 * fixed offset in the settings record. A combo item stores its own code, which need not equal its
 * index, and ShownSettingsChoice maps the byte back to the index. A byte with no matching code
 * shows no item, and some combos then keep their current selection while others do not. Check
 * boxes store one byte value for checked and another for unchecked. IsChecked matches only the
 * exact checked value.
 */
#include "config/model/SystemPages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mq {
namespace {

struct ChoiceCase {
    SettingsChoice choice;
    // Byte offsets are read through BytesOf, so they must match the record's layout.
    std::size_t offset;  // of the byte in the settings record
    std::vector<std::string> items;
    std::vector<int> codes;
};

class SettingsChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

// Reads the raw byte so the test checks the layout, not just the named field.
Byte ByteAt(const SettingsRecord& s, std::size_t offset) { return BytesOf(s)[offset]; }

TEST_P(SettingsChoiceTest, EachItemStoresItsCodeAndShowsBack) {
    const ChoiceCase& c = GetParam();
    const CodedChoice& choice = SettingsChoiceItems(c.choice);
    ASSERT_EQ(choice.Count(), static_cast<int>(c.items.size()));
    for (int i = 0; i < choice.Count(); ++i) {
        EXPECT_EQ(choice.Items()[static_cast<std::size_t>(i)], c.items[static_cast<std::size_t>(i)]);
        SettingsRecord s = DefaultSettings();
        // Each case starts from fresh defaults, so an item whose code equals the default byte is
        // still checked for storing and showing back.
        StoreSettingsChoice(s, c.choice, i);
        EXPECT_EQ(ByteAt(s, c.offset), c.codes[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(ShownSettingsChoice(s, c.choice), i);
    }
}

// Codes need not match the index: POCSAG baud, POCSAG type and encoder type start at 1, the TX
// timeout step stores 1, 2, 4, 8, and wave-out stores 0x00 then 0x77 through 0xBB.
INSTANTIATE_TEST_SUITE_P(
    Combos, SettingsChoiceTest,
    ::testing::Values(
        ChoiceCase{SettingsChoice::UartBaud, 298,
                   {"1200 bps", "2400 bps", "4800 bps", "9600 bps", "12800 bps", "19200 bps"}, {0, 1, 2, 3, 4, 5}},
        ChoiceCase{SettingsChoice::UartData, 299, {"7,E,1", "8,N,1"}, {0, 1}},
        ChoiceCase{SettingsChoice::PocsagBaud, 586, {"512  bps", "1200 bps", "2400 bps"}, {1, 2, 3}},
        ChoiceCase{SettingsChoice::PocsagType, 587, {"Text", "Numeric"}, {1, 2}},
        ChoiceCase{SettingsChoice::EncoderType, 596, {"Alpha", "Numeric", "Tone Only"}, {1, 2, 3}},
        ChoiceCase{SettingsChoice::FunBit, 597, {"0  0 (A)", "0  1 (B)", "1  0 (C)", "1  1 (D)"}, {0, 1, 2, 3}},
        ChoiceCase{SettingsChoice::TxTimeoutStep, 293, {"1 Second", "2 Second", "4 Second", "8 Second"}, {1, 2, 4, 8}},
        ChoiceCase{SettingsChoice::WaveOut, 585,
                   {"Disable", "1200 Hz", "600  Hz", "256  Hz", "128  Hz", "32   Hz"},
                   {0x00, 0x77, 0x88, 0x99, 0xAA, 0xBB}},
        ChoiceCase{SettingsChoice::TuningStep, 584, {"500 K", "1   M"}, {0, 1}}));

TEST(SettingsChoice, DefaultsShowTheirItems) {
    const SettingsRecord s = DefaultSettings();
    // The default UART byte 3 is 9600 bps, and the default POCSAG byte 2 shows as index 1, 1200
    // bps.
    EXPECT_EQ(ShownSettingsChoice(s, SettingsChoice::UartBaud), 3);    // 9600
    EXPECT_EQ(ShownSettingsChoice(s, SettingsChoice::PocsagBaud), 1);  // 1200
    EXPECT_EQ(ShownSettingsChoice(s, SettingsChoice::TxTimeoutStep), 0);
    EXPECT_EQ(ShownSettingsChoice(s, SettingsChoice::WaveOut), 0);
    EXPECT_EQ(ShownSettingsChoice(s, SettingsChoice::TuningStep), 1);
}

TEST(SettingsChoice, UnknownBytesShowNoItem) {
    SettingsRecord s = DefaultSettings();
    // 0x55, 3 and 0 each match no code in their combo, so no item is shown for them.
    s.waveOut = 0x55;
    s.txTimeoutStep = 3;
    s.pocsagBaud = 0;
    EXPECT_EQ(ShownSettingsChoice(s, SettingsChoice::WaveOut), std::nullopt);
    // Wave-out and the TX timeout step keep whatever item was selected before, while POCSAG baud
    // does not.
    EXPECT_TRUE(KeepsSelectionForUnknownByte(SettingsChoice::WaveOut));
    EXPECT_EQ(ShownSettingsChoice(s, SettingsChoice::TxTimeoutStep), std::nullopt);
    EXPECT_TRUE(KeepsSelectionForUnknownByte(SettingsChoice::TxTimeoutStep));
    EXPECT_EQ(ShownSettingsChoice(s, SettingsChoice::PocsagBaud), std::nullopt);
    EXPECT_FALSE(KeepsSelectionForUnknownByte(SettingsChoice::PocsagBaud));
}

TEST(SettingsChoice, NothingChosenStoresNothing) {
    SettingsRecord s = DefaultSettings();
    // Both -1 and 6, one past the last of six items, are ignored, so the default wave-out byte 0
    // remains.
    StoreSettingsChoice(s, SettingsChoice::WaveOut, -1);
    StoreSettingsChoice(s, SettingsChoice::WaveOut, 6);
    EXPECT_EQ(s.waveOut, 0);
}

struct CheckCase {
    SettingsCheck check;
    std::size_t offset;
    Byte checkedByte;
    Byte uncheckedByte;
};

class SettingsCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(SettingsCheckTest, StoresByNewStateAndShowsBack) {
    const CheckCase& c = GetParam();
    SettingsRecord s = DefaultSettings();
    StoreCheck(s, c.check, true);
    EXPECT_EQ(ByteAt(s, c.offset), c.checkedByte);
    EXPECT_TRUE(IsChecked(s, c.check));
    StoreCheck(s, c.check, false);
    EXPECT_EQ(ByteAt(s, c.offset), c.uncheckedByte);
    EXPECT_FALSE(IsChecked(s, c.check));
}

INSTANTIATE_TEST_SUITE_P(Boxes, SettingsCheckTest,
                         ::testing::Values(CheckCase{SettingsCheck::BusyChannelLockout, 294, 1, 0},
                                           CheckCase{SettingsCheck::InvertPolarity, 317, 0, 1},
                                           CheckCase{SettingsCheck::AudioPowerEnable, 318, 1, 0}));

TEST(SettingsCheck, DefaultsAndOddBytes) {
    SettingsRecord s = DefaultSettings();
    EXPECT_FALSE(IsChecked(s, SettingsCheck::BusyChannelLockout));
    EXPECT_FALSE(IsChecked(s, SettingsCheck::InvertPolarity)) << "byte 1: unchecked";
    EXPECT_TRUE(IsChecked(s, SettingsCheck::AudioPowerEnable));
    // Any byte other than the exact checked value reads as unchecked, even 0xFF or 2.
    s.invertPolarity = 0xFF;
    s.busyChannelLockout = 2;
    EXPECT_FALSE(IsChecked(s, SettingsCheck::InvertPolarity)) << "only 0 checks it";
    EXPECT_FALSE(IsChecked(s, SettingsCheck::BusyChannelLockout)) << "only 1 checks it";
}

TEST(ChannelNumberText, TwoUpperCaseHexDigits) {
    SettingsRecord s = DefaultSettings();
    // The channel number is shown as two upper-case hex digits with a leading zero, so the default
    // byte gives "FF" and 0x0A gives "0A".
    EXPECT_EQ(ChannelNumberText(s), "FF");
    s.channelNumber = 0x0A;
    EXPECT_EQ(ChannelNumberText(s), "0A");
}

}  // namespace
}  // namespace mq
