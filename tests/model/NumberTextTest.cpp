/*
 * Tests the number parsers and the key filters behind the numeric edit boxes. ParseInteger takes
 * an optional sign, ParseDigits takes bare digits only, and ParseTruncatedNumber also takes one
 * decimal point and drops the fraction. All three accept surrounding spaces and leading zeros.
 * They reject inner spaces, hex and anything past INT64_MAX. The key filters let digits and
 * backspace through, send Enter to the focus sink, and allow a minus sign only in a signed edit
 * that is still empty.
 */
#include "config/model/NumberText.h"

#include <gtest/gtest.h>

#include "config/model/KeyFilter.h"

namespace mq {
namespace {

// kNone in any column means that parser must refuse the text.
struct ParseCase {
    const char* text;
    std::optional<std::int64_t> integer;
    std::optional<std::int64_t> digits;
    std::optional<std::int64_t> truncated;
};

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, ReadsOnlyWhatIsANumber) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(ParseInteger(c.text), c.integer);
    EXPECT_EQ(ParseDigits(c.text), c.digits);
    EXPECT_EQ(ParseTruncatedNumber(c.text), c.truncated);
}

// A named nullopt keeps the table rows short and aligned.
constexpr std::optional<std::int64_t> kNone = std::nullopt;

// "-.5" truncates to 0 with no digits before the point, while "." alone has no digits at all and
// is refused. 9223372036854775808 is INT64_MAX + 1 and is refused rather than wrapped.
INSTANTIATE_TEST_SUITE_P(Texts, ParseTest,
                         ::testing::Values(ParseCase{"0", 0, 0, 0}, ParseCase{"0000100", 100, 100, 100},
                                           ParseCase{" 42 ", 42, 42, 42}, ParseCase{"-42", -42, kNone, -42},
                                           ParseCase{"+7", 7, kNone, 7}, ParseCase{"", kNone, kNone, kNone},
                                           ParseCase{"-", kNone, kNone, kNone}, ParseCase{"4 2", kNone, kNone, kNone},
                                           ParseCase{"12.75", kNone, kNone, 12}, ParseCase{"-.5", kNone, kNone, 0},
                                           ParseCase{".", kNone, kNone, kNone}, ParseCase{"1.2.3", kNone, kNone, kNone},
                                           ParseCase{"9223372036854775807", INT64_MAX, INT64_MAX, INT64_MAX},
                                           ParseCase{"9223372036854775808", kNone, kNone, kNone},
                                           ParseCase{"0x10", kNone, kNone, kNone}));

struct KeyCase {
    char key;
    KeyAction digit;
    KeyAction signedEmpty;
    KeyAction signedTyped;
};

class KeyFilterTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyFilterTest, PassesDigitsAndSendsEnterToTheSink) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(FilterDigitKey(c.key), c.digit);
    // The second argument says whether the edit is still empty. Only then does '-' pass, so a sign
    // can only be typed first.
    EXPECT_EQ(FilterSignedDigitKey(c.key, true), c.signedEmpty);
    EXPECT_EQ(FilterSignedDigitKey(c.key, false), c.signedTyped);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyFilterTest,
    ::testing::Values(KeyCase{'0', KeyAction::Pass, KeyAction::Pass, KeyAction::Pass},
                      KeyCase{'9', KeyAction::Pass, KeyAction::Pass, KeyAction::Pass},
                      KeyCase{kBackspaceKey, KeyAction::Pass, KeyAction::Pass, KeyAction::Pass},
                      KeyCase{kEnterKey, KeyAction::FocusSink, KeyAction::FocusSink, KeyAction::FocusSink},
                      KeyCase{'-', KeyAction::Refuse, KeyAction::Pass, KeyAction::Refuse},
                      KeyCase{'a', KeyAction::Refuse, KeyAction::Refuse, KeyAction::Refuse},
                      KeyCase{'.', KeyAction::Refuse, KeyAction::Refuse, KeyAction::Refuse},
                      KeyCase{' ', KeyAction::Refuse, KeyAction::Refuse, KeyAction::Refuse}));

// A refused key shows this stop-style warning; Notice equality compares text, caption and style.
TEST(KeyFilter, RefusalNotice) {
    EXPECT_EQ(NumericKeyNotice(), (Notice{"Please insert a numeric  !", "Warning!", NoticeStyle::Stop}));
}

}  // namespace
}  // namespace mq
