#pragma once
// Numbers as fixed-point text ("-ddd.ddd"), the way a person reads them in an edit.

#include <string>

// Only the fixed-point form is needed (a spin edit shows its value with a chosen number of decimals).
enum TFloatFormat { ffFixed };

// `value` rounded to `precision` significant digits (1 to 17) and `digits` decimals (0 to 18), half away
// from zero, with `separator` before the decimals and at least one digit before it. A value with more
// integer digits than `precision` is written in exponent form ("1.5E20", "1E-5"). A value that rounds to 0
// carries no minus sign; NaN and the infinities read "NAN", "INF" and "-INF".
std::string FormatFloatFixed(double value, int precision, int digits, const std::string& separator);

// The user's decimal separator (read on each call, so a change of the settings shows at once; "." when the
// system gives none). Parsers of typed numbers take it too.
std::string LocaleDecimalSeparator();

// FormatFloatFixed with the user's decimal separator.
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits);
