#include "rtl/FloatFormat.h"

#include <windows.h>

#include "rtl/Text.h"

namespace {

// Read on each call, so a change of the user's settings shows at once.
std::string LocaleDecimalSeparator() {
    wchar_t buffer[8] = {};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 8) <= 1) return ".";
    return WideToUtf8(buffer);
}

}  // namespace

std::string FloatToStrF(double value, TFloatFormat, int precision, int digits) {
    return FormatFloatFixed(value, precision, digits, LocaleDecimalSeparator());
}
