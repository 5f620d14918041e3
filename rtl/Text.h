#pragma once
// Text is UTF-8 in every std::string of the program; the window layer converts at the system boundary
// with these two functions (hand-written so that this file needs no system header).

#include <string>
#include <string_view>

std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

// Appends the UTF-8 form of one code point (invalid ones become U+FFFD).
void AppendUtf8(std::string& out, char32_t codePoint);
