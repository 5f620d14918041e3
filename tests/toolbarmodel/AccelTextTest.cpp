/*
 * Table-driven tests of the toolbar model's text helpers: removing and doubling accelerator
 * ampersands, trimming a trailing colon or ellipsis, finding the accelerator character, counting
 * UTF-8 characters, and rounding integer division. Each parameterised suite feeds TextCase,
 * AccelCase or DivCase rows to one function and compares the result, so new cases are added as
 * rows.
 */
#include <gtest/gtest.h>

#include <string>

#include "toolbar/model/AccelText.h"
#include "toolbar/model/Arith.h"

namespace {

struct TextCase {
    std::string input;
    std::string expected;
};

class StripAccelCharsTest : public ::testing::TestWithParam<TextCase> {};
// An ampersand takes the next character whole: "&&" yields one "&", and "&&&x" reads as "&&" then
// "&x", giving "&x". A lone ampersand at the end, as in "abc&", is dropped.
TEST_P(StripAccelCharsTest, RemovesSingleAmpersandsAndHalvesDoubledOnes) {
    EXPECT_EQ(StripAccelChars(GetParam().input), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Table, StripAccelCharsTest,
                         ::testing::Values(TextCase{"&File", "File"}, TextCase{"a&&b", "a&b"}, TextCase{"&&", "&"},
                                           TextCase{"&&&x", "&x"}, TextCase{"abc&", "abc"}, TextCase{"", ""},
                                           TextCase{"&自訂", "自訂"}, TextCase{"&&自", "&自"},
                                           TextCase{"S/N：", "S/N："},
                                           // a character after "&" is taken whole, even a malformed one
                                           TextCase{"&\xE8\x87", "\xE8\x87"}, TextCase{"x&\xFF&y", "x\xFFy"}));

class EscapeAmpersandsTest : public ::testing::TestWithParam<TextCase> {};
TEST_P(EscapeAmpersandsTest, DoublesEveryAmpersand) {
    EXPECT_EQ(EscapeAmpersands(GetParam().input), GetParam().expected);
    // Escaping then stripping must give the input back, so the two functions stay exact inverses
    // for any text.
    EXPECT_EQ(StripAccelChars(EscapeAmpersands(GetParam().input)), GetParam().input);
}
INSTANTIATE_TEST_SUITE_P(Table, EscapeAmpersandsTest,
                         ::testing::Values(TextCase{"a&b", "a&&b"}, TextCase{"&&", "&&&&"}, TextCase{"自&", "自&&"},
                                           TextCase{"plain", "plain"}, TextCase{"", ""}));

class StripTrailingPunctuationTest : public ::testing::TestWithParam<TextCase> {};
// Only one suffix is removed: "x...:" loses the colon but keeps the ellipsis. Text that is only
// the punctuation stays unchanged, and the full-width colon is not treated as a colon.
TEST_P(StripTrailingPunctuationTest, DropsOneColonOrOneEllipsis) {
    EXPECT_EQ(StripTrailingPunctuation(GetParam().input), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Table, StripTrailingPunctuationTest,
    ::testing::Values(TextCase{"Name:", "Name"}, TextCase{":", ":"}, TextCase{"a:", "a"}, TextCase{"Open...", "Open"},
                      TextCase{"...", "..."}, TextCase{"a...", "a"}, TextCase{"x...:", "x..."},
                      TextCase{"x:...", "x:"}, TextCase{"S/N：", "S/N："},
                      // lengths count characters, not bytes
                      TextCase{"自:", "自"}, TextCase{"自...", "自"}, TextCase{"：", "："}));

struct AccelCase {
    std::string input;
    char32_t expected;
};
class FindAccelCharTest : public ::testing::TestWithParam<AccelCase> {};
// The last single ampersand wins: "&a&b" gives 'b'. A doubled one is not an accelerator, so "a&&b"
// gives 0. A trailing "&" has nothing after it, so "&x&" falls back to 'x'. A whole multi-byte
// character is decoded, and a cut one gives U+FFFD.
TEST_P(FindAccelCharTest, AnswersTheCharacterAfterTheLastSingleAmpersand) {
    EXPECT_EQ(FindAccelChar(GetParam().input), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Table, FindAccelCharTest,
                         ::testing::Values(AccelCase{"&File", U'F'}, AccelCase{"&a&b", U'b'}, AccelCase{"a&&b", 0},
                                           AccelCase{"abc&", 0}, AccelCase{"&", 0}, AccelCase{"", 0},
                                           AccelCase{"&&&x", U'x'}, AccelCase{"&x&", U'x'},
                                           AccelCase{"&自訂", U'自'}, AccelCase{"S/N：", 0},
                                           AccelCase{"&\xF0\x9F\x98\x80!", U'\U0001F600'},
                                           AccelCase{"&\xE8", U'\uFFFD'}));

TEST(Utf8Chars, CountAndLengthNeverRunPastTheText) {
    // The full-width colon takes several bytes but counts as one character, so "S/N：" is 4
    // characters.
    EXPECT_EQ(Utf8CharCount("S/N："), 4u);
    EXPECT_EQ(Utf8CharCount("\xE8\x87"), 1u);  // a cut sequence is one character
    // The length reported stops at the end of the two-byte text instead of reaching past it.
    EXPECT_EQ(Utf8CharLength("\xF0\x9F", 0), 2u);
    EXPECT_EQ(Utf8CharAt("\xC0\xAF", 0), U'\uFFFD');  // overlong form
}

struct DivCase {
    int x, y, expected;
};
class DivRoundUpTest : public ::testing::TestWithParam<DivCase> {};
// Inexact quotients move away from zero whatever the signs: 7/2 = 3.5 gives 4, -7/2 and 7/-2 give
// -4, and -7/-2 gives 4, while exact ones such as 6/2 are unchanged.
TEST_P(DivRoundUpTest, RoundsAwayFromZeroWhenInexact) {
    EXPECT_EQ(DivRoundUp(GetParam().x, GetParam().y), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Table, DivRoundUpTest,
                         ::testing::Values(DivCase{7, 2, 4}, DivCase{6, 2, 3}, DivCase{-7, 2, -4}, DivCase{-6, 2, -3},
                                           DivCase{0, 5, 0}, DivCase{1, 3, 1}, DivCase{7, -2, -4},
                                           // the exact quotient -0.5 is negative although the truncated one is 0
                                           DivCase{-1, 2, -1}, DivCase{1, -2, -1}, DivCase{-7, -2, 4}));

TEST(MaxMin, PickTheLargerAndTheSmaller) {
    EXPECT_EQ(Max(-3, 2), 2);
    EXPECT_EQ(Min(-3, 2), -3);
}

}  // namespace
