#include "tbk/core/SpinValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "rtl/FloatFormat.h"

namespace tbkcore {

namespace {

// Characters that end a unit text: blanks and control characters (and the end of the text), the
// operators, sign, separators and digits ("*" through "9"), "^", and for hexadecimal "A" to "F".
bool IsNumberChar(char c, SpinValueType type) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= ' ' || (c >= '*' && c <= '9') || c == '^') return true;
    return type == SpinValueType::Hex && c >= 'A' && c <= 'F';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F'); }

constexpr int kLargestExponent = 4999;
// The largest hexadecimal number read back: eight digits, the 32 bits the reader holds.
constexpr std::int64_t kLargestHex = 0xFFFFFFFF;

// A reading position in the text; past its end it reads NUL, which ends every unit text.
class TextCursor {
public:
    explicit TextCursor(std::string_view text) : FText(text) {}
    char At() const { return AtOffset(0); }
    char Next() const { return AtOffset(1); }
    char AtOffset(std::size_t offset) const {
        return offset < FText.size() - std::min(FPos, FText.size()) ? FText[FPos + offset] : '\0';
    }
    // True when the text goes on with `what` `offset` characters ahead.
    bool ContinuesWith(std::size_t offset, std::string_view what) const {
        return FPos + offset <= FText.size() && FText.substr(FPos + offset, what.size()) == what;
    }
    void Skip() { ++FPos; }
    bool AtEnd() const { return FPos >= FText.size(); }
    void SkipBlanks() {
        while (At() == ' ' || At() == '\t') ++FPos;
    }
    bool SkipIf(std::string_view what) {
        if (what.empty() || FText.substr(FPos, what.size()) != what) return false;
        FPos += what.size();
        return true;
    }
    // The unit text here: the spin edit's own one when it stands here as a whole word (a number character
    // follows it), else every character up to the next number character.
    std::string UnitText(SpinValueType type, const std::string& own) {
        if (!own.empty() && ContinuesWith(0, own) && IsNumberChar(AtOffset(own.size()), type)) {
            FPos += own.size();
            return own;
        }
        const std::size_t start = FPos;
        while (!IsNumberChar(At(), type)) ++FPos;
        return std::string(FText.substr(start, FPos - start));
    }

private:
    std::string_view FText;
    std::size_t FPos = 0;
};

// Hexadecimal digits, into 32 bits (more than eight wrap). Where the run of digits reaches into the spin
// edit's own unit text behind the number ("1FBAUD"), the number ends where that text begins: the longest
// number the rest of the text goes on from with it, blanks between allowed ("1F BAUD").
std::optional<double> ReadHex(TextCursor& c, const std::string& ownPostfix) {
    std::size_t run = 0;
    while (IsHexDigit(c.AtOffset(run))) ++run;
    if (run == 0) return std::nullopt;
    const auto postfixFrom = [&](std::size_t at) {
        while (c.AtOffset(at) == ' ' || c.AtOffset(at) == '\t') ++at;
        return c.ContinuesWith(at, ownPostfix);
    };
    std::size_t digits = run;
    if (!ownPostfix.empty()) {
        for (std::size_t end = run; end >= 1; --end)
            if (postfixFrom(end)) {
                digits = end;
                break;
            }
    }
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < digits; ++i, c.Skip()) {
        const char d = c.At();
        value = value * 16 + static_cast<std::uint32_t>(IsDigit(d) ? d - '0' : d - 'A' + 10);
    }
    return static_cast<double>(value);
}

// The run of decimal digits at the cursor.
std::string DigitRun(TextCursor& c) {
    std::string digits;
    for (; IsDigit(c.At()); c.Skip()) digits += c.At();
    return digits;
}

// The nearest double to a decimal number written "digits[.fraction][e exponent]" in the C form. Adding
// digit by digit would round at every step, so that a long number would read back a few units off the
// value it was written from. A number too small for a double is 0; one too large is no number.
std::optional<double> NearestDouble(const std::string& digits, const std::string& fraction, int exponent) {
    std::string number = digits.empty() ? "0" : digits;
    if (!fraction.empty()) number += "." + fraction;
    number += "e" + std::to_string(exponent);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc()) return value;
    if (error != std::errc::result_out_of_range) return std::nullopt;
    // Out of range: below the smallest double when the leading digit stands right of the decimal point.
    const std::string all = digits + fraction;
    const std::size_t lead = all.find_first_not_of('0');
    if (lead == std::string::npos) return 0.0;
    const long long leadPower = static_cast<long long>(digits.size()) - 1 - static_cast<long long>(lead) + exponent;
    if (leadPower < 0) return 0.0;
    return std::nullopt;
}

std::optional<double> ReadDecimal(TextCursor& c) {
    const std::string digits = DigitRun(c);
    if (digits.empty()) return std::nullopt;
    return NearestDouble(digits, "", 0);
}

// Optional sign and at least one digit, at most kLargestExponent.
std::optional<int> ReadExponent(TextCursor& c) {
    int sign = 1;
    if (c.At() == '+' || c.At() == '-') {
        if (c.At() == '-') sign = -1;
        c.Skip();
    }
    if (!IsDigit(c.At())) return std::nullopt;
    int exponent = 0;
    for (; IsDigit(c.At()); c.Skip()) {
        exponent = exponent * 10 + (c.At() - '0');
        if (exponent > kLargestExponent) return std::nullopt;
    }
    return sign * exponent;
}

std::optional<double> ReadFloat(TextCursor& c, const std::string& separator) {
    const std::string digits = DigitRun(c);
    std::string fraction;
    if (c.SkipIf(separator)) fraction = DigitRun(c);
    if (digits.empty() && fraction.empty()) return std::nullopt;
    int exponent = 0;
    const char e = c.At();
    const char after = c.Next();
    if ((e == 'E' || e == 'e') && (after == '+' || after == '-' || IsDigit(after))) {
        c.Skip();
        const std::optional<int> read = ReadExponent(c);
        if (!read) return std::nullopt;
        exponent = *read;
    }
    return NearestDouble(digits, fraction, exponent);
}

struct ReadNumber {
    double Value;
    std::string Prefix, Postfix;
    bool Negative = false;  // a minus sign between the prefix and the number
};

// A number between its unit texts. With `signAfterPrefix` a sign may follow a prefix: a negative value is
// written behind its prefix ("cm-5").
std::optional<ReadNumber> ReadNumberAt(TextCursor& c, SpinValueType type, const std::string& separator,
                                       const SpinUnits& own, bool signAfterPrefix) {
    ReadNumber number{};
    number.Prefix = c.UnitText(type, own.Prefix);
    c.SkipBlanks();
    if (signAfterPrefix && !number.Prefix.empty() && (c.At() == '-' || c.At() == '+')) {
        number.Negative = c.At() == '-';
        c.Skip();
        c.SkipBlanks();
    }
    std::optional<double> value;
    switch (type) {
        case SpinValueType::Hex: value = ReadHex(c, own.Postfix); break;
        case SpinValueType::Integer: value = ReadDecimal(c); break;
        case SpinValueType::Float: value = ReadFloat(c, separator); break;
    }
    if (!value) return std::nullopt;
    number.Value = *value;
    c.SkipBlanks();
    number.Postfix = c.UnitText(type, own.Postfix);
    c.SkipBlanks();
    return number;
}

// A number read and passed through the unit converter; a sign behind the prefix applies after the
// conversion, as one before it does.
// A number that no double holds (1e400 overflows to infinity) or that a converter made no number at all is
// as bad as a misspelt one: nothing computed from it could be shown or stepped.
std::optional<double> ConvertedNumber(TextCursor& c, SpinValueType type, const std::string& separator,
                                      const SpinUnitConverter& convert, const SpinUnits& own, bool signAfterPrefix) {
    std::optional<ReadNumber> number = ReadNumberAt(c, type, separator, own, signAfterPrefix);
    if (!number || !std::isfinite(number->Value)) return std::nullopt;
    if (convert && !convert(number->Prefix, number->Postfix, number->Value)) return std::nullopt;
    if (!std::isfinite(number->Value)) return std::nullopt;
    return number->Negative ? -number->Value : number->Value;
}

std::optional<double> Apply(char operation, double left, double right) {
    switch (operation) {
        case '*': return left * right;
        case '+': return left + right;
        case '-': return left - right;
        default: break;
    }
    if (right == 0) return std::nullopt;
    return left / right;
}

std::string Hexadecimal(std::int64_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // A negative value is written with a sign, which reads back.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), kDigits[magnitude % 16]);
        magnitude /= 16;
    } while (magnitude != 0);
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

double CheckSpinRange(double value, double minValue, double maxValue) {
    if (maxValue == minValue) return value;
    if (value < minValue) return minValue;
    if (value > maxValue) return maxValue;
    return value;
}

std::int64_t RoundSpinValue(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLimit = 9223372036854774784.0;  // the largest double below 2^63
    if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (value <= -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(std::nearbyint(value));
}

std::string FormatSpinValue(double value, const SpinTextFormat& format, const std::string& separator) {
    const double v = CheckSpinRange(value, format.MinValue, format.MaxValue);
    std::string text;
    switch (format.Type) {
        case SpinValueType::Float: text = FormatFloatFixed(v, 15, format.Decimal, separator); break;
        case SpinValueType::Hex: text = Hexadecimal(std::clamp(RoundSpinValue(v), -kLargestHex, kLargestHex)); break;
        case SpinValueType::Integer: text = std::to_string(RoundSpinValue(v)); break;
    }
    if (!format.Prefix.empty()) text = format.Prefix + (format.SpaceAfterPrefix ? " " : "") + text;
    if (!format.Postfix.empty()) text += (format.SpaceBeforePostfix ? " " : "") + format.Postfix;
    return text;
}

namespace {

std::optional<double> ReadSpinText(std::string_view text, SpinValueType type, const std::string& separator,
                                   const SpinUnitConverter& convert, const SpinUnits& own) {
    if (text.empty()) return std::nullopt;
    TextCursor c(text);
    c.SkipBlanks();
    double sign = 1;
    const bool signFirst = c.At() == '-' || c.At() == '+';
    if (signFirst) {
        if (c.At() == '-') sign = -1;
        c.Skip();
        c.SkipBlanks();
    }
    const std::optional<double> first = ConvertedNumber(c, type, separator, convert, own, !signFirst);
    if (!first) return std::nullopt;
    double value = sign * *first;

    const char operation = c.At();
    if (!c.AtEnd() && (operation == '*' || operation == '+' || operation == '-' || operation == '/')) {
        c.Skip();
        c.SkipBlanks();
        const std::optional<double> second = ConvertedNumber(c, type, separator, convert, own, false);
        if (!second) return std::nullopt;
        const std::optional<double> result = Apply(operation, value, *second);
        if (!result) return std::nullopt;
        value = *result;
    }
    if (!c.AtEnd()) return std::nullopt;
    // Two finite numbers can still overflow together (1e300*1e300).
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> ParseSpinText(std::string_view text, SpinValueType type, const std::string& separator,
                                    const SpinUnitConverter& convert, const SpinUnits& own) {
    if (!own.Prefix.empty() || !own.Postfix.empty())
        if (const std::optional<double> value = ReadSpinText(text, type, separator, convert, own)) return value;
    return ReadSpinText(text, type, separator, convert, {});
}

double SpinStep(double current, double increment, bool snap, int direction) {
    if (!snap) return direction > 0 ? current + increment : current - increment;
    // A value a hair short of a multiple (0.3 / 0.1 is 2.9999999999999996) counts as on it. The margin is a
    // fixed share of one step, whatever the increment: a margin that grew with the increment would make a
    // large increment skip a multiple (995 up by 1000 to 2000) or fall back past one (1005 down to 0).
    constexpr double kOnMultiple = 0.0001;
    if (direction > 0) return std::floor(current / increment + 1 + kOnMultiple) * increment;
    return std::ceil(current / increment - 1 - kOnMultiple) * increment;
}

double WholeIncrement(double increment) {
    const double rounded = static_cast<double>(RoundSpinValue(increment));
    return rounded < 1 ? 1 : rounded;
}

bool IsValidUnitText(std::string_view text) {
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || (c >= '*' && c <= '9') || c == '^') return false;
    }
    return true;
}

}  // namespace tbkcore
