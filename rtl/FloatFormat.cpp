#include "rtl/FloatFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The decimal digits of |value| (as many as the exact binary value needs to decide every rounding of up to
// 18 significant digits) and the power of ten of the first one.
struct TDecimal {
    std::string Digits;
    int Exponent = 0;
};

TDecimal Decompose(double magnitude) {
    TDecimal d;
    if (magnitude == 0) {
        d.Digits.assign(41, '0');
        return d;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.40e", magnitude);  // d.ddd...e±xx
    const std::string text = buffer;
    const size_t e = text.find('e');
    d.Digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.Exponent = std::atoi(text.c_str() + e + 1);
    return d;
}

// Keeps `count` significant digits, rounding half away from zero; a carry out of the first digit raises the
// exponent. count may be 0 (only the carry can survive) or negative (nothing survives).
TDecimal Round(const TDecimal& d, int count) {
    TDecimal r;
    r.Exponent = d.Exponent;
    if (count < 0) return r;
    r.Digits = d.Digits.substr(0, static_cast<size_t>(count));
    const bool up = static_cast<size_t>(count) < d.Digits.size() && d.Digits[static_cast<size_t>(count)] >= '5';
    if (!up) return r;
    int i = count - 1;
    for (; i >= 0; --i) {
        if (r.Digits[static_cast<size_t>(i)] != '9') {
            ++r.Digits[static_cast<size_t>(i)];
            break;
        }
        r.Digits[static_cast<size_t>(i)] = '0';
    }
    if (i < 0) {
        r.Digits.insert(r.Digits.begin(), '1');
        ++r.Exponent;
    }
    return r;
}

bool AllZero(const std::string& digits) {
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
}

char DigitAt(const TDecimal& d, int power) {
    const int index = d.Exponent - power;
    return index >= 0 && index < static_cast<int>(d.Digits.size()) ? d.Digits[static_cast<size_t>(index)] : '0';
}

std::string ExponentForm(const TDecimal& d, int precision, const std::string& separator) {
    TDecimal r = Round(d, precision);
    std::string digits = r.Digits.substr(0, static_cast<size_t>(precision));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out(1, digits[0]);
    if (digits.size() > 1) out += separator + digits.substr(1);
    return out + "E" + std::to_string(r.Exponent);
}

}  // namespace

std::string FormatFloatFixed(double value, int precision, int digits, const std::string& separator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    precision = std::clamp(precision, 1, 17);
    digits = std::clamp(digits, 0, 18);
    const bool negative = std::signbit(value);
    const TDecimal exact = Decompose(std::fabs(value));
    std::string body;
    if (!AllZero(exact.Digits) && exact.Exponent + 1 > precision) {
        body = ExponentForm(exact, precision, separator);
    } else {
        const TDecimal r = AllZero(exact.Digits) ? exact : Round(exact, std::min(precision, exact.Exponent + 1 + digits));
        if (!r.Digits.empty() && !AllZero(r.Digits) && r.Exponent + 1 > precision) {
            body = ExponentForm(r, precision, separator);  // rounding carried past the precision
        } else {
            for (int power = std::max(r.Exponent, 0); power >= 0; --power) body += DigitAt(r, power);
            if (digits > 0) {
                body += separator;
                for (int power = -1; power >= -digits; --power) body += DigitAt(r, power);
            }
            if (AllZero(r.Digits)) return body;  // no "-0.00"
        }
    }
    return negative ? "-" + body : body;
}
