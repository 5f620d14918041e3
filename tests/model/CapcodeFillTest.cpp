/*
 * Checks filling capcode entries from a start number and a step. The start is accepted only when
 * the last filled value still fits in 21 bits, at most 2097151, and is at least 8. The same test
 * guards both leaving the start edit and the fill itself. The filled group decides which entries
 * change, and the key filter caps the start text at seven characters.
 */
#include "config/model/CapcodeFill.h"

#include <gtest/gtest.h>

#include <cstring>

#include "config/model/CapcodePages.h"
#include "config/model/KeyFilter.h"

namespace mq {
namespace {

// Entries are numbered from 1 while the table is indexed from 0.
std::string Digits(const CapcodeTable& t, int entry) { return CapcodeText(t[static_cast<std::size_t>(entry - 1)]); }

struct AcceptCase {
    std::int64_t start;
    int step;
    FillGroup group;
    bool accepted;
};

class FillAcceptTest : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(FillAcceptTest, StartPlusStepTimesFactorStaysACapcode) {
    const AcceptCase& c = GetParam();
    EXPECT_EQ(FillStartAccepted(c.start, c.step, c.group), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(Bounds, FillAcceptTest,
                         ::testing::Values(AcceptCase{2097051, 1, FillGroup::Listed, true},
                                           AcceptCase{2097052, 1, FillGroup::Listed, false},
                                           AcceptCase{2089951, 8, FillGroup::Numbered, true},
                                           AcceptCase{2089952, 8, FillGroup::Numbered, false},
                                           AcceptCase{2096251, 1, FillGroup::Numbered, true},
                                           AcceptCase{8, 1, FillGroup::Listed, true},
                                           AcceptCase{7, 1, FillGroup::Listed, false},
                                           AcceptCase{-5, 1, FillGroup::Numbered, false},
                                           AcceptCase{1000, 0, FillGroup::Listed, false},
                                           AcceptCase{1000, 9, FillGroup::Listed, false}));

TEST(FillStartEdit, LeavingItFormatsOrRestores) {
    // An accepted start is padded with zeros to seven digits.
    const FillStart ok = LeaveFillStart("100", 1, FillGroup::Numbered);
    EXPECT_EQ(ok.outcome, FillStartOutcome::Accepted);
    EXPECT_EQ(ok.text, "0000100");
    EXPECT_EQ(ok.notice, std::nullopt);

    // A refused start brings back the group's default text together with a notice giving the
    // allowed range.
    const FillStart low = LeaveFillStart("5", 1, FillGroup::Listed);
    EXPECT_EQ(low.outcome, FillStartOutcome::Refused);
    EXPECT_EQ(low.text, "1234560");
    EXPECT_EQ(low.notice, (Notice{"Please insert a number between 8 to 2097151!", "", NoticeStyle::Plain}));

    const FillStart high = LeaveFillStart("2097052", 1, FillGroup::Listed);
    EXPECT_EQ(high.outcome, FillStartOutcome::Refused);
    EXPECT_EQ(high.text, "1234560");

    // Empty text is not refused; it restores the default of the group being filled.
    const FillStart empty = LeaveFillStart("", 3, FillGroup::Numbered);
    EXPECT_EQ(empty.outcome, FillStartOutcome::RestoreDefault);
    EXPECT_EQ(empty.text, "0000100");

    EXPECT_EQ(LeaveFillStart("12x", 1, FillGroup::Listed).outcome, FillStartOutcome::NotANumber);
}

// Item i shows the number i + 1, and CodeOf gives that same number as the step.
TEST(FillStartEdit, StepItemsAndDefaults) {
    const CodedChoice& steps = FillStepChoice();
    ASSERT_EQ(steps.Count(), 8);
    EXPECT_STREQ(steps.Items()[0], "1");
    EXPECT_STREQ(steps.Items()[7], "8");
    EXPECT_EQ(steps.CodeOf(7), 8);
    EXPECT_STREQ(FillDefaultText(FillGroup::Listed), "1234560");
    EXPECT_STREQ(FillDefaultText(FillGroup::Numbered), "0000100");
}

TEST(FillCapcodes, ListedGroupFillsEntriesOneToNinetyNine) {
    CapcodeTable t = DefaultCapcodeTable();
    t[0].type = 3;
    // Spaces around the start are accepted. Entry n then receives the start + (n - 1) × step, so
    // entry 99 holds 2097051 + 98 = 2097149.
    ASSERT_EQ(FillCapcodes(t, FillGroup::Listed, " 2097051 ", 1), FillOutcome::Filled);
    EXPECT_EQ(Digits(t, 1), "2097051");
    EXPECT_EQ(Digits(t, 99), "2097149");
    EXPECT_EQ(Digits(t, 100), "0000100") << "the other group is untouched";
    EXPECT_EQ(t[0].type, 3) << "types, bauds and FunBits stay";
}

// Entry 100 holds the start and each following entry adds the step, so entry 1000 holds 2089951 +
// 900 × 8 = 2097151, the 21-bit maximum.
TEST(FillCapcodes, NumberedGroupWritesEntryOneThousandToo) {
    CapcodeTable t = DefaultCapcodeTable();
    ASSERT_EQ(FillCapcodes(t, FillGroup::Numbered, "2089951", 8), FillOutcome::Filled);
    // Entry 99 keeps the Listed group's default value, which counts up from 1234560.
    EXPECT_EQ(Digits(t, 99), "1234658");
    EXPECT_EQ(Digits(t, 100), "2089951");
    EXPECT_EQ(Digits(t, 101), "2089959");
    EXPECT_EQ(Digits(t, 1000), "2097151");
}

TEST(FillCapcodes, RefusesWhatTheEditWouldRefuseAndLeavesTheTable) {
    // The step may be raised after the start edit was accepted; the fill must not then pass 21 bits.
    CapcodeTable t = DefaultCapcodeTable();
    const CapcodeTable before = t;
    // These starts passed with step 1 or within bounds, but with step 8 their last value would
    // pass 2097151.
    EXPECT_EQ(FillCapcodes(t, FillGroup::Listed, "2097051", 8), FillOutcome::Refused);
    EXPECT_EQ(FillCapcodes(t, FillGroup::Numbered, "2089952", 8), FillOutcome::Refused);
    EXPECT_EQ(FillCapcodes(t, FillGroup::Numbered, "1x", 1), FillOutcome::NotANumber);
    // A refused or non-numeric fill must leave every byte of the table unchanged.
    EXPECT_EQ(std::memcmp(&t, &before, sizeof t), 0);
}

// The second argument is the count checked against seven. At seven any key passes unchanged,
// letters included.
TEST(FillStartKey, OverSevenCharactersEveryKeyBecomesBackspace) {
    const FillKey pass = FilterFillStartKey('x', 7);
    EXPECT_EQ(pass.key, 'x') << "no digit filter";
    EXPECT_FALSE(pass.warnTooManyDigits);
    EXPECT_FALSE(pass.focusSink);
    const FillKey digit = FilterFillStartKey('1', 8);
    EXPECT_EQ(digit.key, kBackspaceKey);
    EXPECT_TRUE(digit.warnTooManyDigits);
    EXPECT_TRUE(digit.focusSink);
    // Backspace past the limit stays backspace without a warning but still moves the focus away.
    const FillKey back = FilterFillStartKey(kBackspaceKey, 8);
    EXPECT_EQ(back.key, kBackspaceKey);
    EXPECT_FALSE(back.warnTooManyDigits);
    EXPECT_TRUE(back.focusSink);
}

}  // namespace
}  // namespace mq
