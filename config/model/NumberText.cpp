/*
 * Turns typed or pasted edit text into a 64-bit integer, or none. Every reader first trims blanks
 * with TrimBlanks. ParseInteger and ParseTruncatedNumber then split off one sign with SplitSign.
 * All three leave the digits to ReadDigitRun, which alone refuses stray characters and overflow.
 */
#include "config/model/NumberText.h"

#include <limits>

namespace mq {

namespace {

// Every byte up to space counts as blank, tabs and line breaks included; the unsigned cast keeps
// bytes 0x80 and above from counting.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of digits into a non-negative value; none when it is empty or overflows.
std::optional<std::int64_t> ReadDigitRun(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        if (!IsDigit(c)) return std::nullopt;
        const int d = c - '0';
        // Checks before multiplying. With d = 8 the limit is (9223372036854775807 - 8) / 10 =
        // 922337203685477579, so a value of 922337203685477580 followed by an 8 is refused rather
        // than wrapped.
        if (value > (std::numeric_limits<std::int64_t>::max() - d) / 10) return std::nullopt;
        value = value * 10 + d;
    }
    return value;
}

struct Signed {
    bool negative = false;
    std::string_view rest;
};

Signed SplitSign(std::string_view text) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        return {text.front() == '-', text.substr(1)};
    }
    return {false, text};
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
    const Signed s = SplitSign(TrimBlanks(text));
    const auto magnitude = ReadDigitRun(s.rest);
    if (!magnitude) return std::nullopt;
    return s.negative ? -*magnitude : *magnitude;
}

std::optional<std::int64_t> ParseDigits(std::string_view text) { return ReadDigitRun(TrimBlanks(text)); }

std::optional<std::int64_t> ParseTruncatedNumber(std::string_view text) {
    const Signed s = SplitSign(TrimBlanks(text));
    const std::size_t point = s.rest.find('.');
    std::string_view whole = s.rest.substr(0, point);
    // Only the first point splits: "1.2.3" leaves the fraction "2.3", which the digit loop below
    // refuses.
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : s.rest.substr(point + 1);
    // A lone sign or a lone "." has neither part and is not a number; "7." keeps its whole part
    // and gives 7.
    if (whole.empty() && fraction.empty()) return std::nullopt;
    for (char c : fraction) {
        if (!IsDigit(c)) return std::nullopt;
    }
    // "-.5" is a number too: its whole part is zero.
    const auto magnitude = whole.empty() ? std::optional<std::int64_t>(0) : ReadDigitRun(whole);
    if (!magnitude) return std::nullopt;
    return s.negative ? -*magnitude : *magnitude;
}

}  // namespace mq
