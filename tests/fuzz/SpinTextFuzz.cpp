// Spin edit texts: any text reads without touching memory outside it; every text that reads gives a finite
// value, and the text the spin edit writes for that value reads back as a value that writes the same text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tbk/core/SpinValue.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using tbkcore::SpinValueType;

void WrittenTextReadsBack(double value, SpinValueType type, const std::string& separator) {
    // Hexadecimal digits are read into 32 bits: larger values are written but cannot come back.
    if (type == SpinValueType::Hex && std::fabs(value) >= 4294967295.0) return;
    tbkcore::SpinTextFormat format;
    format.Type = type;
    format.Decimal = 3;
    format.Postfix = "mm";
    format.SpaceBeforePostfix = true;
    const std::string text = tbkcore::FormatSpinValue(value, format, separator);
    const std::optional<double> back = tbkcore::ParseSpinText(text, type, separator);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(tbkcore::FormatSpinValue(*back, format, separator) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses the kind and the decimal separator; the rest is the typed text.
    const auto type = static_cast<SpinValueType>(data[0] % 3);
    const std::string separator = (data[0] & 0x80) ? "," : ".";
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::optional<double> value = tbkcore::ParseSpinText(text, type, separator);
    if (!value) return 0;
    FUZZ_CHECK(std::isfinite(*value));
    WrittenTextReadsBack(*value, type, separator);
    return 0;
}
