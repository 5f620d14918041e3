/*
 * Registers the runtime's exception classes and provides helpers that raise them, integer and
 * floating-point parsing, ASCII trimming and case mapping, splitting of hint text, and file-name
 * splitting. StrToInt and StrToIntDef both go through TryStrToInt and ParseInt, which accepts
 * decimal or hexadecimal and checks 32-bit range. Trim, TrimLeft and TrimRight share IsBlank. The
 * file-name helpers share AfterLastDelimiter to find where the final name part begins.
 */
#include "rtl/SysUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include "rtl/ClassDef.h"

MQ_DEFINE_CLASS(Exception)
MQ_DEFINE_CLASS(EAbort)
MQ_DEFINE_CLASS(EConvertError)
MQ_DEFINE_CLASS(EListError)
MQ_DEFINE_CLASS(EInvalidOperation)
MQ_DEFINE_CLASS(EComponentError)
MQ_DEFINE_CLASS(EClassNotFound)
MQ_DEFINE_CLASS(EReadError)
MQ_DEFINE_CLASS(EOSError)
MQ_DEFINE_CLASS(EInvalidGraphic)
MQ_DEFINE_CLASS(EOutOfResources)
MQ_DEFINE_CLASS(EAbstractError)
MQ_DEFINE_CLASS(EPropertyError)
MQ_DEFINE_CLASS(EAssertionFailed)

EAssertionFailed::EAssertionFailed(std::string text, std::string source, int line)
    : Exception(text + " (" + source + ", line " + std::to_string(line) + ")"),
      FText(std::move(text)),
      FSource(std::move(source)),
      FLine(line) {}

void Abort() { throw EAbort("Operation aborted"); }

void AbstractError() { throw EAbstractError("Abstract Error"); }

void Assert(bool condition, const char* text, const char* source, int line) {
    // The exception is built only when the condition fails.
    if (!condition) throw EAssertionFailed(text, source, line);
}

void RaiseNilClassReference(const char* hierarchy) {
    throw EInvalidOperation(std::string("No class given for ") + hierarchy);
}

std::string IntToStr(long long value) { return std::to_string(value); }

std::string IntToHex(unsigned long long value, int digits) {
    // `digits` is a minimum width padded with zeros, and upper-case hex digits are used:
    // IntToHex(255, 4) gives "00FF", and wider values are not cut.
    return Format("%0*llX", digits, value);
}

namespace {

// Every byte up to space, control characters included, counts as blank; the unsigned cast keeps
// UTF-8 bytes at or above 0x80 from counting as blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool ParseInt(std::string_view text, long long& out) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    // A sign comes before any hex prefix; a sign after the prefix fails as a non-digit.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int base = 10;
    // "0x" needs two characters to remain, which the i + 1 test ensures.
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Text that ends after the blanks, sign or prefix fails, as do "", "-" and "$".
    if (i >= text.size()) return false;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return false;
        value = value * base + digit;
        // Checking after each digit keeps the value at or below 0xFFFFFFFF, so the next multiply
        // cannot overflow a long long, and longer digit strings fail.
        if (value > 0xFFFFFFFFLL) return false;
    }
    if (negative) value = -value;
    // Hexadecimal text may name the full 32-bit pattern ($FFFFFFFF is -1), as the platform allows.
    if (base == 16 && value > std::numeric_limits<int>::max()) value = static_cast<int>(static_cast<unsigned>(value));
    // Decimal keeps plain range: "2147483648" fails, while "-2147483648" passes; "-$FFFFFFFF" is
    // negative, skips the reinterpretation and fails here.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    out = value;
    return true;
}

}  // namespace

bool TryStrToInt(std::string_view text, int& value) {
    long long v;
    if (!ParseInt(text, v)) return false;
    // ParseInt returns only values in int range, so the cast keeps the value.
    value = static_cast<int>(v);
    return true;
}

int StrToInt(std::string_view text) {
    int value;
    // The message quotes the text exactly as passed, before any trimming.
    if (!TryStrToInt(text, value)) throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

int StrToIntDef(std::string_view text, int fallback) {
    int value;
    // Any parse failure, including overflow, yields the fallback.
    return TryStrToInt(text, value) ? value : fallback;
}

double StrToFloat(std::string_view text) {
    const std::string s = Trim(text);
    char* end = nullptr;
    // strtod sets errno only on error, so errno is cleared first so that an earlier value is not
    // read.
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    // The end pointer must reach the end of the trimmed text, so "1.5x" fails; ERANGE rejects
    // values strtod reports as out of range.
    if (s.empty() || end != s.c_str() + s.size() || errno == ERANGE)
        throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return v;
}

std::string TrimLeft(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    return std::string(text.substr(i));
}

std::string TrimRight(std::string_view text) {
    size_t n = text.size();
    while (n > 0 && IsBlank(text[n - 1])) --n;
    return std::string(text.substr(0, n));
}

// Trims the right end first, then the left.
std::string Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

std::string UpperCase(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string LowerCase(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

int CompareText(std::string_view a, std::string_view b) {
    const auto upper = [](char c) {
        // Bytes are read as unsigned, so bytes at or above 0x80 sort after ASCII.
        const auto u = static_cast<unsigned char>(c);
        return u >= 'a' && u <= 'z' ? u - ('a' - 'A') : u;
    };
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int d = upper(a[i]) - upper(b[i]);
        // The first differing byte decides: "abc" against "ABD" gives 'C' - 'D' = -1.
        if (d != 0) return d;
    }
    // On a common prefix the shorter string comes first: "ab" against "abc" gives -1.
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

// "|" is ASCII, so it never sits inside a UTF-8 sequence: a byte search splits no character.
std::string GetShortHint(std::string_view hint) {
    const size_t bar = hint.find('|');
    // "Open|Open a file" gives "Open".
    return std::string(bar == std::string_view::npos ? hint : hint.substr(0, bar));
}

std::string GetLongHint(std::string_view hint) {
    const size_t bar = hint.find('|');
    // Only the first "|" splits, so "a|b|c" gives "b|c".
    return std::string(bar == std::string_view::npos ? hint : hint.substr(bar + 1));
}

namespace {
size_t AfterLastDelimiter(const std::string& fileName) {
    // Colon counts as a delimiter so that a drive prefix such as "C:" ends the path part.
    const size_t pos = fileName.find_last_of("\\/:");
    return pos == std::string::npos ? 0 : pos + 1;
}
}  // namespace

// "C:\dir\file.txt" splits into "C:\dir\" and "file.txt".
std::string ExtractFilePath(const std::string& fileName) { return fileName.substr(0, AfterLastDelimiter(fileName)); }
std::string ExtractFileName(const std::string& fileName) { return fileName.substr(AfterLastDelimiter(fileName)); }

std::string ExtractFileExt(const std::string& fileName) {
    const size_t dot = fileName.find_last_of('.');
    // The last dot is used, so "a.tar.gz" gives ".gz"; a dot before the last delimiter belongs to
    // a folder, so "C:\my.dir\file" gives "".
    if (dot == std::string::npos || dot < AfterLastDelimiter(fileName)) return {};
    return fileName.substr(dot);
}

std::string ChangeFileExt(const std::string& fileName, const std::string& extension) {
    const std::string ext = ExtractFileExt(fileName);
    // ChangeFileExt("a.txt", ".bak") gives "a.bak"; a name without an extension simply gets
    // `extension` appended.
    return fileName.substr(0, fileName.size() - ext.size()) + extension;
}

std::string IncludeTrailingPathDelimiter(const std::string& path) {
    // A path that already ends in either slash is returned unchanged; any other path gets a
    // backslash.
    if (!path.empty() && (path.back() == '\\' || path.back() == '/')) return path;
    return path + "\\";
}
