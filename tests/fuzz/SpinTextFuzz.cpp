// Spin edit texts: any text reads without touching memory outside it; every text that reads gives a finite
// value, and the text the spin edit writes for that value, between its own unit texts (letters a
// hexadecimal number reads as digits among them, a sign behind a prefix), reads back as a value that writes
// the same text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tbk/core/SpinValue.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using tbkcore::SpinValueType;

// Unit texts a spin edit may write: plain words, and words of the letters A to F in front of, behind or on
// both sides of the number.
const tbkcore::SpinUnits kUnits[8] = {{"", "mm"}, {"Freq", "BAUD"}, {"F", "F"},  {"A", "B"},
                                      {"cm", ""}, {"", "FF"},       {"E", "e"}, {"x", "h"}};

void WrittenTextReadsBack(double value, const tbkcore::SpinTextFormat& format, const std::string& separator) {
    const tbkcore::SpinUnits own{format.Prefix, format.Postfix};
    const std::string text = tbkcore::FormatSpinValue(value, format, separator);
    const std::optional<double> back = tbkcore::ParseSpinText(text, format.Type, separator, {}, own);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(tbkcore::FormatSpinValue(*back, format, separator) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses the kind, the unit texts, the blanks beside them and the decimal separator; the
    // rest is the typed text.
    tbkcore::SpinTextFormat format;
    format.Type = static_cast<SpinValueType>(data[0] % 3);
    format.Decimal = 3;
    const tbkcore::SpinUnits& units = kUnits[(data[0] >> 2) & 7];
    format.Prefix = units.Prefix;
    format.Postfix = units.Postfix;
    format.SpaceAfterPrefix = (data[0] & 0x20) != 0;
    format.SpaceBeforePostfix = (data[0] & 0x40) != 0;
    const std::string separator = (data[0] & 0x80) ? "," : ".";
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::optional<double> value = tbkcore::ParseSpinText(text, format.Type, separator, {}, units);
    if (!value) return 0;
    FUZZ_CHECK(std::isfinite(*value));
    WrittenTextReadsBack(*value, format, separator);
    return 0;
}
