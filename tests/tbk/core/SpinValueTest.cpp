// Spin edit numbers: reading typed texts with unit texts and one operation, writing values of each kind,
// the range, and the up and down steps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tbk/core/SpinValue.h"

using namespace tbkcore;

namespace {

struct ParseCase {
    const char* text;
    SpinValueType type;
    std::optional<double> value;  // nothing: the text does not read
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseSpin : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseSpin, ReadsTheWholeTextOrNothing) {
    const ParseCase& c = GetParam();
    const std::optional<double> value = ParseSpinText(c.text, c.type, ".");
    ASSERT_EQ(value.has_value(), c.value.has_value()) << '"' << c.text << '"';
    if (value) {
        EXPECT_DOUBLE_EQ(*value, *c.value) << '"' << c.text << '"';
    }
}

constexpr auto I = SpinValueType::Integer;
constexpr auto F = SpinValueType::Float;
constexpr auto H = SpinValueType::Hex;
const std::optional<double> kFails;

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseSpin,
    ::testing::Values(ParseCase{"1.5", F, 1.5}, ParseCase{"12 mm", F, 12}, ParseCase{"-   3", F, -3},
                      ParseCase{"- \t3", I, -3}, ParseCase{"+7", I, 7}, ParseCase{"  42  ", I, 42},
                      ParseCase{"2*3", I, 6}, ParseCase{"6/0", I, kFails}, ParseCase{"2+", I, kFails},
                      ParseCase{"7 - 10", I, -3}, ParseCase{"9/2", I, 4.5}, ParseCase{"-2*3", I, -6},
                      ParseCase{"1e5000", F, kFails}, ParseCase{"1e4999", F, kFails}, ParseCase{"0e4999", F, 0},
                      ParseCase{"1e400", F, kFails}, ParseCase{"-1e400", F, kFails}, ParseCase{"1e308", F, 1e308},
                      ParseCase{"1e308*10", F, kFails}, ParseCase{"-1e308-1e308", F, kFails},
                      ParseCase{"1e-400", F, 0}, ParseCase{"1e300/1e-300", F, kFails},
                      ParseCase{"2.5e-1", F, 0.25}, ParseCase{"3E2", F, 300}, ParseCase{"3e", F, 3},
                      ParseCase{"3 em", F, 3}, ParseCase{".5", F, 0.5}, ParseCase{"5.", F, 5},
                      ParseCase{".", F, kFails}, ParseCase{"1.5", I, kFails}, ParseCase{"ff", H, kFails},
                      ParseCase{"FF", H, 255}, ParseCase{"1FFFFFFFF", H, 4294967295.0}, ParseCase{"100000000", H, 0},
                      ParseCase{"cm12", I, 12}, ParseCase{"cm 12 mm", I, 12}, ParseCase{"12mm*2", I, 24},
                      ParseCase{"", I, kFails}, ParseCase{"   ", I, kFails}, ParseCase{"-", I, kFails},
                      ParseCase{"12 3", I, kFails}, ParseCase{"1*2*3", I, kFails}, ParseCase{"2*-3", I, kFails},
                      ParseCase{"1^2", I, kFails}, ParseCase{"0.000000000000000000000000000000000000000001", F, 1e-42},
                      // The first number's sign may stand behind its prefix, but only one sign.
                      ParseCase{"cm-5", I, -5}, ParseCase{"x - 2.5 mm", F, -2.5}, ParseCase{"cm+5", I, 5},
                      ParseCase{"-cm-5", I, kFails}, ParseCase{"-5", H, -5}, ParseCase{"2*cm-3", I, kFails},
                      ParseCase{"0.000000000000000000000000000000000000000000", F, 0}));

// Long numbers read as the nearest double, so that the text written for a value reads back as that value.
TEST(ParseSpin, LongNumbersReadAsTheNearestDouble) {
    EXPECT_EQ(*ParseSpinText("999999999999899904", SpinValueType::Integer, "."), 999999999999899904.0);
    EXPECT_EQ(*ParseSpinText("9223372036854775807", SpinValueType::Integer, "."), 9223372036854775808.0);
    EXPECT_EQ(*ParseSpinText("0.1", SpinValueType::Float, "."), 0.1);
    EXPECT_EQ(*ParseSpinText("123456789012.345", SpinValueType::Float, "."), 123456789012.345);
    EXPECT_EQ(*ParseSpinText("1.79769313486231E308", SpinValueType::Float, "."), 1.79769313486231e308);
    EXPECT_EQ(*ParseSpinText("4.94065645841247E-324", SpinValueType::Float, "."), 4.94065645841247e-324);
    EXPECT_EQ(*ParseSpinText("1e-400", SpinValueType::Float, "."), 0.0);
    EXPECT_FALSE(ParseSpinText(std::string(400, '9'), SpinValueType::Integer, "."));
}

TEST(ParseSpin, TheLocaleSeparatorIsTheOneRead) {
    EXPECT_DOUBLE_EQ(*ParseSpinText("1,25", SpinValueType::Float, ","), 1.25);
    EXPECT_FALSE(ParseSpinText("1.25", SpinValueType::Float, ","));
}

TEST(ParseSpin, TextWithANulInsideDoesNotRead) {
    EXPECT_FALSE(ParseSpinText(std::string_view("1\0" "2", 3), SpinValueType::Integer, "."));
}

TEST(ParseSpin, TheUnitConverterSeesBothUnitsOfEachNumberAndMayRefuse) {
    std::vector<std::pair<std::string, std::string>> seen;
    const SpinUnitConverter toMillimetres = [&](const std::string& prefix, const std::string& postfix, double& v) {
        seen.emplace_back(prefix, postfix);
        if (postfix == "cm") v *= 10;
        return postfix != "in";
    };
    EXPECT_DOUBLE_EQ(*ParseSpinText("2 cm + 5 mm", SpinValueType::Integer, ".", toMillimetres), 25);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::pair<std::string, std::string>{"", "cm"}));
    EXPECT_EQ(seen[1], (std::pair<std::string, std::string>{"", "mm"}));
    EXPECT_FALSE(ParseSpinText("2 in", SpinValueType::Integer, ".", toMillimetres));
    EXPECT_FALSE(ParseSpinText("2 + 3 in", SpinValueType::Integer, ".", toMillimetres));
    // The sign stands before the unit text and is applied after the conversion.
    EXPECT_DOUBLE_EQ(*ParseSpinText("-x3cm", SpinValueType::Integer, ".", toMillimetres), -30);
}

// A hexadecimal number reads the letters A to F as digits: the spin edit's own unit texts are taken as
// whole words where they stand, so that the texts it writes read back.
TEST(ParseSpin, TheOwnUnitTextsAreWholeWordsBesideAHexadecimalNumber) {
    struct Case {
        const char* text;
        SpinUnits own;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"Freq 1F", {"Freq", ""}, 31},
        {"Freq1F", {"Freq", ""}, 31},
        {"1F BAUD", {"", "BAUD"}, 31},
        {"1FBAUD", {"", "BAUD"}, 31},
        {"Freq 1F BAUD", {"Freq", "BAUD"}, 31},
        {"Freq -1F BAUD", {"Freq", "BAUD"}, -31},
        {"AA", {"A", ""}, 10},
        {"ABB", {"A", "B"}, 11},
        {"1FFF", {"", "FF"}, 31},
        {"FreqF BAUD+Freq1BAUD", {"Freq", "BAUD"}, 16},
        // A text that does not read with them is read without them, as before.
        {"F", {"F", ""}, 15},
        {"1B2", {"", "B"}, 0x1B2},
        // Other unit texts still end where a digit starts.
        {"Hz 1F", {"Freq", ""}, 31},
        {"Fr 1F", {"Freq", ""}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> value = ParseSpinText(c.text, SpinValueType::Hex, ".", {}, c.own);
        ASSERT_EQ(value.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (value) {
            EXPECT_EQ(*value, *c.value) << '"' << c.text << '"';
        }
    }
    // The converter hears the unit texts as the spin edit wrote them.
    std::vector<std::pair<std::string, std::string>> seen;
    const SpinUnitConverter listen = [&](const std::string& prefix, const std::string& postfix, double&) {
        seen.emplace_back(prefix, postfix);
        return true;
    };
    EXPECT_EQ(*ParseSpinText("Freq 1F BAUD", SpinValueType::Hex, ".", listen, {"Freq", "BAUD"}), 31);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{{"Freq", "BAUD"}}));
}

TEST(ParseSpin, AConverterThatMakesNoFiniteNumberRefusesTheText) {
    for (double made : {INFINITY, -INFINITY, NAN}) {
        const SpinUnitConverter convert = [made](const std::string&, const std::string& postfix, double& v) {
            if (postfix == "x") v = made;
            return true;
        };
        EXPECT_FALSE(ParseSpinText("2 x", SpinValueType::Integer, ".", convert)) << made;
        EXPECT_FALSE(ParseSpinText("2 + 3 x", SpinValueType::Integer, ".", convert)) << made;
        EXPECT_DOUBLE_EQ(*ParseSpinText("2 y", SpinValueType::Integer, ".", convert), 2) << made;
    }
}

struct FormatCase {
    double value;
    SpinTextFormat format;
    const char* text;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.value << " as \"" << c.text << '"'; }

SpinTextFormat Kind(SpinValueType type, int decimal = 2) {
    SpinTextFormat f;
    f.Type = type;
    f.Decimal = decimal;
    return f;
}

SpinTextFormat WithUnits(SpinTextFormat f, std::string prefix, bool spaceAfter, std::string postfix, bool spaceBefore) {
    f.Prefix = std::move(prefix);
    f.SpaceAfterPrefix = spaceAfter;
    f.Postfix = std::move(postfix);
    f.SpaceBeforePostfix = spaceBefore;
    return f;
}

SpinTextFormat WithRange(SpinTextFormat f, double minValue, double maxValue) {
    f.MinValue = minValue;
    f.MaxValue = maxValue;
    return f;
}

class FormatSpin : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatSpin, WritesTheKindBetweenTheUnitTexts) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatSpinValue(c.value, c.format, "."), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatSpin,
    ::testing::Values(FormatCase{0, Kind(I), "0"}, FormatCase{2.5, Kind(I), "2"}, FormatCase{3.5, Kind(I), "4"},
                      FormatCase{-2.5, Kind(I), "-2"}, FormatCase{1.25, Kind(F), "1.25"},
                      FormatCase{1.005, Kind(F, 0), "1"}, FormatCase{-0.001, Kind(F), "0.00"},
                      FormatCase{255, Kind(H), "FF"}, FormatCase{0, Kind(H), "0"}, FormatCase{10.5, Kind(H), "A"},
                      FormatCase{-255, Kind(H), "-FF"}, FormatCase{1e30, Kind(I), "9223372036854775807"},
                      // Hexadecimal text holds the eight digits it reads back; beyond them the nearest.
                      FormatCase{4294967295, Kind(H), "FFFFFFFF"}, FormatCase{4294967296, Kind(H), "FFFFFFFF"},
                      FormatCase{-1e30, Kind(H), "-FFFFFFFF"}, FormatCase{4294967295.6, Kind(H), "FFFFFFFF"},
                      FormatCase{NAN, Kind(I), "0"},
                      FormatCase{12, WithUnits(Kind(I), "cm", false, "mm", false), "cm12mm"},
                      FormatCase{12, WithUnits(Kind(I), "cm", true, "mm", true), "cm 12 mm"},
                      FormatCase{12, WithUnits(Kind(I), "", true, "", true), "12"},
                      FormatCase{50, WithRange(Kind(I), 0, 10), "10"}, FormatCase{-5, WithRange(Kind(I), 0, 10), "0"},
                      FormatCase{-5, WithRange(Kind(I), 0, 0), "-5"}, FormatCase{7, WithRange(Kind(I), 3, 3), "7"}));

TEST(FormatSpin, WrittenTextsReadBackAsTheShownValue) {
    struct Case {
        SpinTextFormat format;
        double value, shown;
    };
    const Case cases[] = {{WithUnits(Kind(F, 3), "x", true, "mm", true), 12.3456, 12.346},
                          {WithUnits(Kind(H), "", false, "h", true), 4095, 4095},
                          {Kind(I), -17.4, -17},
                          {WithUnits(Kind(F, 1), "", false, "kHz", false), -0.04, 0},
                          {WithUnits(Kind(I), "cm", false, "", false), -5, -5},
                          {WithUnits(Kind(F, 2), "x", true, "mm", true), -2.5, -2.5},
                          {WithUnits(Kind(H), "Freq", true, "", false), 31, 31},
                          {WithUnits(Kind(H), "", false, "BAUD", true), 31, 31},
                          {WithUnits(Kind(H), "", false, "BAUD", false), 31, 31},
                          {WithUnits(Kind(H), "Freq", false, "BAUD", false), -4095, -4095},
                          {WithUnits(Kind(H), "A", false, "B", false), 0xAB, 0xAB},
                          {WithUnits(Kind(H), "", false, "FF", false), 0xFF, 0xFF},
                          {Kind(H), 4294967296.0, 4294967295.0},
                          {WithUnits(Kind(H), "F", true, "F", true), -1e12, -4294967295.0}};
    for (const Case& c : cases) {
        const std::string text = FormatSpinValue(c.value, c.format, ",");
        const std::optional<double> back =
            ParseSpinText(text, c.format.Type, ",", {}, SpinUnits{c.format.Prefix, c.format.Postfix});
        ASSERT_TRUE(back) << text;
        EXPECT_NEAR(*back, c.shown, 1e-9) << text;
        EXPECT_EQ(FormatSpinValue(*back, c.format, ","), text);
    }
}

TEST(CheckSpinRange, EqualLimitsAcceptAnyValue) {
    EXPECT_EQ(CheckSpinRange(1e9, 0, 0), 1e9);
    EXPECT_EQ(CheckSpinRange(-1, 2, 2), -1);
    EXPECT_EQ(CheckSpinRange(-1, 0, 5), 0);
    EXPECT_EQ(CheckSpinRange(6, 0, 5), 5);
    EXPECT_EQ(CheckSpinRange(2.5, 0, 5), 2.5);
}

struct StepCase {
    double current, increment;
    bool snap;
    double up, down;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.current << " by " << c.increment << (c.snap ? " snapped" : "");
}

class SpinSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(SpinSteps, UpAndDown) {
    const StepCase& c = GetParam();
    EXPECT_NEAR(SpinStep(c.current, c.increment, c.snap, +1), c.up, 1e-12);
    EXPECT_NEAR(SpinStep(c.current, c.increment, c.snap, -1), c.down, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Steps, SpinSteps,
                         ::testing::Values(StepCase{7, 5, true, 10, 5}, StepCase{10, 5, true, 15, 5},
                                           StepCase{-7, 5, true, -5, -10}, StepCase{0, 1, true, 1, -1},
                                           StepCase{0.3, 0.1, true, 0.4, 0.2}, StepCase{7, 5, false, 12, 2},
                                           StepCase{2.5, 1, true, 3, 2}, StepCase{2.99995, 1, true, 4, 2},
                                           // A large increment lands on the next multiple too.
                                           StepCase{995, 1000, true, 1000, 0}, StepCase{1005, 1000, true, 2000, 1000},
                                           StepCase{9995000, 1e7, true, 1e7, 0},
                                           StepCase{0.0000995, 0.0001, true, 0.0001, 0}));

TEST(SpinIncrement, WholeKindsKeepARoundedIncrementOfAtLeastOne) {
    EXPECT_EQ(WholeIncrement(0.3), 1);
    EXPECT_EQ(WholeIncrement(2.5), 2);
    EXPECT_EQ(WholeIncrement(3.6), 4);
}

TEST(UnitText, BlanksControlsAndNumberCharactersAreRefused) {
    for (const char* good : {"", "cm", "kHz", "$", "%", "\xC2\xB0" "C"}) EXPECT_TRUE(IsValidUnitText(good)) << good;
    for (const char* bad : {"c m", "m\t", "+", "cm2", "x/y", "^", "a.b", "*"}) EXPECT_FALSE(IsValidUnitText(bad)) << bad;
}

}  // namespace
