#pragma once
// Text compared and cased by the user's locale, for the texts a person reads and types (captions, item
// names, file names). UTF-8 in and out; the system does the work on UTF-16, so no character is split and
// letters beyond ASCII ("Ä", "É", Greek, Cyrillic) change case too.

#include <string>
#include <string_view>

std::string AnsiUpperCase(std::string_view text);
std::string AnsiLowerCase(std::string_view text);
// Case-blind comparison in the user's locale order: -1, 0 or 1.
int AnsiCompareText(std::string_view a, std::string_view b);
bool AnsiSameText(std::string_view a, std::string_view b);
// Whether `text` begins with `subText`, compared case-blind in the user's locale (an empty subText: yes).
bool AnsiStartsText(std::string_view subText, std::string_view text);
// File names compared as the file system does: case-blind, by the system's own upper-case table, not by
// locale order: -1, 0 or 1.
int AnsiCompareFileName(std::string_view a, std::string_view b);
