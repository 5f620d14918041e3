/*
 * Reads the user's decimal separator from the Windows locale on each call and hands it to
 * FormatFloatFixed.
 */
#include "rtl/FloatFormat.h"

#include <windows.h>

#include "rtl/Text.h"

std::string LocaleDecimalSeparator() {
    wchar_t buffer[8] = {};
    // A result of 0 is failure and 1 is only the terminator, an empty separator.
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 8) <= 1) return ".";
    return WideToUtf8(buffer);
}

std::string FloatToStrF(double value, TFloatFormat, int precision, int digits) {
    return FormatFloatFixed(value, precision, digits, LocaleDecimalSeparator());
}
