#pragma once
// The numbers of a spin edit, without any window: reading a value back from its text (unit texts before
// and after it, one optional operation with a second number), writing a value as integer, fixed-point or
// hexadecimal text, the range check, and the steps of the up and down buttons.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tbkcore {

enum class SpinValueType { Integer, Float, Hex };

// What a spin edit shows around its number.
struct SpinTextFormat {
    SpinValueType Type = SpinValueType::Integer;
    int Decimal = 2;  // fraction digits of the fixed-point form
    double MinValue = 0;
    double MaxValue = 0;  // equal to MinValue: no range
    std::string Prefix;
    std::string Postfix;
    bool SpaceAfterPrefix = false;
    bool SpaceBeforePostfix = false;
};

// The unit texts a spin edit writes around its own numbers.
struct SpinUnits {
    std::string Prefix;
    std::string Postfix;
};

// Asked for every number read, with the unit texts found before and after it; may change the number, and
// answers false to refuse the text. Nil accepts any unit texts.
using SpinUnitConverter = std::function<bool(const std::string& prefix, const std::string& postfix, double& value)>;

// `value` brought into MinValue..MaxValue; unchanged when the two are equal.
double CheckSpinRange(double value, double minValue, double maxValue);

// The text of a value: range-checked, written in the format's kind, between its unit texts. `separator`
// is the decimal separator of the fixed-point form. Hexadecimal text holds at most eight digits, as many as
// it reads back: a value beyond them shows as the nearest one that does (FFFFFFFF, -FFFFFFFF).
std::string FormatSpinValue(double value, const SpinTextFormat& format, const std::string& separator);

// The value a text stands for, or nothing when the text is not a number of this kind with unit texts and at
// most one operation (* + - /) with a second number; the whole text must be used. The value is always
// finite: a number too large for a double (1e400), a converter's infinity or NaN, and a result that
// overflows are refused. The first number's sign may also stand right after its unit text ("cm-5").
// `own` are the unit texts the spin edit writes itself, so that every text it writes reads back as its
// value: they are taken as whole words where they stand, although a hexadecimal number reads the letters
// A to F in them as digits ("Freq 1F", "1FBAUD"). A text that does not read so is read without them.
std::optional<double> ParseSpinText(std::string_view text, SpinValueType type, const std::string& separator,
                                    const SpinUnitConverter& convert = {}, const SpinUnits& own = {});

// The value one step up (direction +1) or down (-1) from `current`; with `snap` it lands on the next
// multiple of `increment`. A value less than a ten-thousandth of a step short of a multiple (below it going
// up, above it going down) counts as on it, so that rounding errors do not land a step on the same value.
double SpinStep(double current, double increment, bool snap, int direction);

// `value` rounded to the nearest integer (halves to even), held within the 64-bit range; NaN gives 0.
std::int64_t RoundSpinValue(double value);

// The increment an integer or hexadecimal spin edit keeps: the rounded increment, at least 1.
double WholeIncrement(double increment);

// True when a unit text holds no blank or control character and none of the characters a number is read
// from ("*" through "9" and "^").
bool IsValidUnitText(std::string_view text);

}  // namespace tbkcore
