// Reading the numbers people type into the pages' edits. The edits' key filters let only digits through,
// but pasted text can hold anything, so every reader says "not a number" rather than guessing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace mq {

// The text without leading and trailing blanks and control characters.
std::string_view TrimBlanks(std::string_view text);

// A whole decimal number with an optional sign, blanks around it allowed; none when the text is anything
// else or does not fit 64 bits.
std::optional<std::int64_t> ParseInteger(std::string_view text);

// Decimal digits only (blanks around them allowed): no sign, nothing else.
std::optional<std::int64_t> ParseDigits(std::string_view text);

// A decimal number that may carry a fraction ("-12.75"), truncated toward zero to a whole number.
std::optional<std::int64_t> ParseTruncatedNumber(std::string_view text);

}  // namespace mq
