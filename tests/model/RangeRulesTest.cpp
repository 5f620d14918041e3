/*
 * Tests typed entry into the numeric settings fields, each checked against a table of min/max
 * rules that carries its own refusal message and caption. EnterField parses the text, then either
 * stores the value or returns a reason it did not. An empty text, a non-number and an out-of-range
 * value all leave the record untouched, and only a range refusal carries a notice. FieldText shows
 * the stored value back, which is how each case checks what the field holds afterwards.
 */
#include "config/model/RangeRules.h"

#include <gtest/gtest.h>

#include <cstring>

namespace mq {
namespace {

struct FieldCase {
    SettingsField field;
    const char* text;
    EditOutcome outcome;
    // Message and caption are null for every outcome except Refused.
    const char* message;  // of a refusal
    const char* caption;
    // For a non-stored case this is the default value, because the field must keep it.
    std::int64_t stored;  // the field afterwards
};

class FieldEntryTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldEntryTest, ChecksTheRangeThenStores) {
    const FieldCase& c = GetParam();
    SettingsRecord s = DefaultSettings();
    const SettingsRecord before = s;
    const EditResult r = EnterField(s, c.field, c.text);
    EXPECT_EQ(r.outcome, c.outcome);
    // Only a range refusal produces a notice, and it is always exclamation-style.
    if (c.outcome == EditOutcome::Refused) {
        EXPECT_EQ(r.notice, (Notice{c.message, c.caption, NoticeStyle::Exclamation}));
    } else {
        EXPECT_EQ(r.notice, std::nullopt);
    }
    EXPECT_EQ(FieldText(s, c.field), std::to_string(c.stored));
    // Refused, Empty and NotANumber must change no byte of the record, not just the field being
    // edited.
    if (c.outcome != EditOutcome::Stored) {
        EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0);
    }
}

constexpr const char* kByte = "Please insert 0 to 255 !";
constexpr const char* kFreq = "Please inupt 1 to 999999999 !";

// The ranges are inclusive: Preamble 0–255, OffDelay 50–255 (49 is refused), and frequencies
// 1–999999999 (both 0 and 1000000000 are refused). "1e2" is not a number. A negative value is
// refused by range, not as a non-number. HangTime's refusal caption differs from the others.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldEntryTest,
    ::testing::Values(
        FieldCase{SettingsField::Preamble, "255", EditOutcome::Stored, nullptr, nullptr, 255},
        FieldCase{SettingsField::Preamble, "0", EditOutcome::Stored, nullptr, nullptr, 0},
        FieldCase{SettingsField::Preamble, "256", EditOutcome::Refused, kByte, "MQ860EN", 100},
        FieldCase{SettingsField::Preamble, "", EditOutcome::Empty, nullptr, nullptr, 100},
        FieldCase{SettingsField::Preamble, "1e2", EditOutcome::NotANumber, nullptr, nullptr, 100},
        FieldCase{SettingsField::HangTime, "256", EditOutcome::Refused, kByte, "MQ860", 0},
        FieldCase{SettingsField::HangTime, "12", EditOutcome::Stored, nullptr, nullptr, 12},
        FieldCase{SettingsField::SRssi, "300", EditOutcome::Refused, kByte, "MQ860EN", 90},
        FieldCase{SettingsField::NRssi, "41", EditOutcome::Stored, nullptr, nullptr, 41},
        FieldCase{SettingsField::TxTimeoutCounter, "-1", EditOutcome::Refused, kByte, "MQ860EN", 0},
        FieldCase{SettingsField::OffDelay, "50", EditOutcome::Stored, nullptr, nullptr, 50},
        FieldCase{SettingsField::OffDelay, "49", EditOutcome::Refused, kByte, "MQ860EN", 150},
        FieldCase{SettingsField::OffDelay, "256", EditOutcome::Refused, kByte, "MQ860EN", 150},
        FieldCase{SettingsField::DelayByte1, "0", EditOutcome::Stored, nullptr, nullptr, 0},
        FieldCase{SettingsField::DelayByte4, "255", EditOutcome::Stored, nullptr, nullptr, 255},
        FieldCase{SettingsField::DelayByte2, "300", EditOutcome::Refused, kByte, "MQ860EN", 16},
        FieldCase{SettingsField::StopFrequency, "999999999", EditOutcome::Stored, nullptr, nullptr, 999999999},
        FieldCase{SettingsField::StopFrequency, "1000000000", EditOutcome::Refused, kFreq, "MQ860EN", 470000000},
        FieldCase{SettingsField::StartFrequency, "0", EditOutcome::Refused, kFreq, "MQ860EN", 430000000},
        FieldCase{SettingsField::StartFrequency, "1", EditOutcome::Stored, nullptr, nullptr, 1}));

TEST(RangeRules, TableHoldsOneRulePerField) {
    // Looking up a rule's field must return this same table entry. That means no field appears
    // twice and every lookup lands in the table.
    for (const RangeRule& rule : RangeRules()) {
        EXPECT_EQ(&RangeRuleOf(rule.field), &rule);
        EXPECT_LT(rule.min, rule.max);
    }
    const RangeRule& tuning = RangeRuleOf(SettingsField::TuningValue);
    EXPECT_EQ(tuning.min, 1);
    EXPECT_EQ(tuning.max, 255);
    EXPECT_STREQ(tuning.message, "Please insert 1 to 255 !");
    EXPECT_STREQ(tuning.caption, "MQ860EN");
}

TEST(RangeRules, TagsPickTheirFields) {
    EXPECT_EQ(DelayByteField(0), SettingsField::DelayByte1);
    EXPECT_EQ(DelayByteField(3), SettingsField::DelayByte4);
    EXPECT_EQ(StartStopField(0), SettingsField::StartFrequency);
    EXPECT_EQ(StartStopField(1), SettingsField::StopFrequency);
    SettingsRecord s = DefaultSettings();
    // DelayByteField(2) selects the third delay byte. Storing 77 there must leave its neighbour at
    // its default of 16.
    ASSERT_EQ(EnterField(s, DelayByteField(2), "77").outcome, EditOutcome::Stored);
    EXPECT_EQ(s.delay[2], 77);
    EXPECT_EQ(s.delay[1], 16);
}

}  // namespace
}  // namespace mq
