/*
 * Checks the tuning page helpers: how four groups of 16 entries map to entries and row labels, the
 * text shown for a value of each table, and how a typed value is checked and stored in the
 * settings record.
 */
#include "config/model/TuningPage.h"

#include <gtest/gtest.h>

#include <cstring>

namespace mq {
namespace {

// Group numbers start at 1 and combo indices at 0. Row r of group g is entry (g − 1) × 16 + r, and
// its label is one higher: group 4, row 15 is entry 63, labelled 64. A group past 4 or a row past
// 15 gives no entry.
TEST(TuningGroups, ItemsAndRowLabels) {
    const auto items = TuningGroupItems();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_STREQ(items[0], "1 - 16");
    EXPECT_STREQ(items[1], "17 - 32");
    EXPECT_STREQ(items[2], "33 - 48");
    EXPECT_STREQ(items[3], "49 - 64");
    EXPECT_EQ(TuningGroupOfIndex(3), 4);
    EXPECT_EQ(IndexOfTuningGroup(4), 3);
    EXPECT_EQ(TuningRowLabel(1, 0), "1");
    EXPECT_EQ(TuningRowLabel(2, 15), "32");
    EXPECT_EQ(TuningRowLabel(4, 0), "49");
    EXPECT_EQ(TuningRowLabel(4, 15), "64");
    EXPECT_EQ(TuningEntry(4, 0), 48);
    EXPECT_EQ(TuningEntry(4, 15), 63);
    EXPECT_EQ(TuningEntry(5, 0), std::nullopt);
    EXPECT_EQ(TuningEntry(1, 16), std::nullopt);
    EXPECT_EQ(TuningTableOfTag(2), TuningTable::BpfRx);
}

TEST(TuningValues, ShowTheGroupOfTheirOwnTable) {
    const SettingsRecord s = DefaultSettings();
    // Each call reads its own table's row of tuning, so VCO RX and VCO TX show different defaults
    // at the same group and row.
    EXPECT_EQ(TuningValueText(s, TuningTable::VcoRx, 1, 0), "17");
    EXPECT_EQ(TuningValueText(s, TuningTable::VcoTx, 1, 0), "81");
    EXPECT_EQ(TuningValueText(s, TuningTable::BpfRx, 3, 8), "213");  // entry 40
    EXPECT_EQ(TuningValueText(s, TuningTable::BpfTx, 4, 15), "128");
}

TEST(TuningValues, GroupFourOfBpfRxEditsEntriesFortyEightToSixtyThree) {
    SettingsRecord s = DefaultSettings();
    ASSERT_EQ(EnterTuningValue(s, TuningTable::BpfRx, 4, 0, "200").outcome, EditOutcome::Stored);
    ASSERT_EQ(EnterTuningValue(s, TuningTable::BpfRx, 4, 15, "1").outcome, EditOutcome::Stored);
    // Group 4, row 0 lands at index 48 of tuning[2], the BpfRx row, while index 47 and table 0
    // keep their default of 128.
    EXPECT_EQ(s.tuning[2][48], 200);
    EXPECT_EQ(s.tuning[2][63], 1);
    EXPECT_EQ(s.tuning[2][47], 128);
    EXPECT_EQ(s.tuning[0][48], 128) << "other tables untouched";
}

struct ValueCase {
    const char* text;
    EditOutcome outcome;
};

class TuningValueRangeTest : public ::testing::TestWithParam<ValueCase> {};

// Any outcome other than Stored must leave the whole record unchanged, byte for byte under memcmp,
// and only a refusal carries the notice.
TEST_P(TuningValueRangeTest, OneToTwoFiftyFiveInEveryTable) {
    for (int table = 0; table < 4; ++table) {
        SettingsRecord s = DefaultSettings();
        const SettingsRecord before = s;
        const EditResult r = EnterTuningValue(s, static_cast<TuningTable>(table), 2, 5, GetParam().text);
        EXPECT_EQ(r.outcome, GetParam().outcome) << table;
        if (r.outcome == EditOutcome::Refused) {
            EXPECT_EQ(r.notice, (Notice{"Please insert 1 to 255 !", "MQ860EN", NoticeStyle::Exclamation}));
        }
        if (r.outcome != EditOutcome::Stored) {
            EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Values, TuningValueRangeTest,
                         ::testing::Values(ValueCase{"0", EditOutcome::Refused}, ValueCase{"1", EditOutcome::Stored},
                                           ValueCase{"255", EditOutcome::Stored},
                                           ValueCase{"256", EditOutcome::Refused}, ValueCase{"", EditOutcome::Empty},
                                           ValueCase{"x", EditOutcome::NotANumber}));

}  // namespace
}  // namespace mq
