/*
 * Converts UTF-8 to UTF-16, lets the Windows locale functions change case or compare, and converts
 * results back. The comparisons pass the system's answer through Sign to return -1, 0 or 1.
 */
#include "rtl/AnsiText.h"

#include <windows.h>

#include "rtl/Text.h"

namespace {

std::string MapCase(std::string_view text, DWORD flag) {
    const std::wstring wide = Utf8ToWide(text);
    // An empty conversion returns an empty string without a system call.
    if (wide.empty()) return {};
    // The first call, with no buffer, only asks for the mapped length, which need not equal the
    // input's.
    const int size = LCMapStringW(LOCALE_USER_DEFAULT, flag, wide.c_str(), static_cast<int>(wide.size()), nullptr, 0);
    // If sizing fails, the text comes back unchanged.
    if (size <= 0) return std::string(text);
    std::wstring mapped(static_cast<size_t>(size), L'\0');
    LCMapStringW(LOCALE_USER_DEFAULT, flag, wide.c_str(), static_cast<int>(wide.size()), mapped.data(), size);
    return WideToUtf8(mapped);
}

// CSTR_LESS_THAN, CSTR_EQUAL, CSTR_GREATER_THAN are 1, 2, 3. A failed call (0) must not read as "equal":
// then the code units decide.
int Sign(int systemResult, const std::wstring& x, const std::wstring& y) {
    // For example, CSTR_LESS_THAN gives 1 - 2 = -1 and CSTR_GREATER_THAN gives 3 - 2 = 1.
    if (systemResult != 0) return systemResult - CSTR_EQUAL;
    const int order = x.compare(y);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace

std::string AnsiUpperCase(std::string_view text) { return MapCase(text, LCMAP_UPPERCASE); }
std::string AnsiLowerCase(std::string_view text) { return MapCase(text, LCMAP_LOWERCASE); }

int AnsiCompareText(std::string_view a, std::string_view b) {
    const std::wstring x = Utf8ToWide(a);
    const std::wstring y = Utf8ToWide(b);
    return Sign(CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, x.c_str(), static_cast<int>(x.size()), y.c_str(),
                               static_cast<int>(y.size())),
                x, y);
}

bool AnsiSameText(std::string_view a, std::string_view b) { return AnsiCompareText(a, b) == 0; }

bool AnsiStartsText(std::string_view subText, std::string_view text) {
    const std::wstring sub = Utf8ToWide(subText);
    const std::wstring whole = Utf8ToWide(text);
    // A subText longer than text in UTF-16 units cannot be its head.
    if (sub.size() > whole.size()) return false;
    // The head of the text as long as subText in UTF-16 units, so that no character is split.
    const std::wstring head = whole.substr(0, sub.size());
    return Sign(CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, head.c_str(), static_cast<int>(head.size()),
                               sub.c_str(), static_cast<int>(sub.size())),
                head, sub) == 0;
}

int AnsiCompareFileName(std::string_view a, std::string_view b) {
    const std::wstring x = Utf8ToWide(a);
    const std::wstring y = Utf8ToWide(b);
    // TRUE asks for case-blind ordinal order, so the locale takes no part.
    return Sign(CompareStringOrdinal(x.c_str(), static_cast<int>(x.size()), y.c_str(), static_cast<int>(y.size()), TRUE),
                x, y);
}
