#pragma once
// Accelerator ("&") handling and caption trimming on UTF-8 text. No system header: builds natively too.
//
// A "character" here is one code point: an ampersand never splits a multi-byte sequence, and the
// character after an ampersand is taken whole ("&自" marks 自).

#include <string>
#include <string_view>

// Removes each single "&"; the character after a removed "&" is kept as it is, so "&&" gives "&".
std::string StripAccelChars(std::string_view text);
// Doubles every "&", so that the text shows literally where "&" marks an accelerator.
std::string EscapeAmpersands(std::string_view text);
// Drops one trailing ":" (from a text of at least two characters), otherwise a trailing "..." (from a
// text of at least four characters). A full-width colon is not ":".
std::string StripTrailingPunctuation(std::string_view text);
// The character after the last single "&" (a "&&" pair is a literal ampersand; a "&" at the very end
// marks nothing); 0 when there is none.
char32_t FindAccelChar(std::string_view text);

// Length in bytes of the UTF-8 sequence that starts at text[index] (1 for a malformed or stray byte, and
// never past the end of the text).
size_t Utf8CharLength(std::string_view text, size_t index);
// Number of characters (code points) of a UTF-8 text.
size_t Utf8CharCount(std::string_view text);
// The code point at text[index] (U+FFFD for a malformed sequence).
char32_t Utf8CharAt(std::string_view text, size_t index);
