#pragma once
// Exceptions, conversions and text helpers of the runtime.
//
// Exception is a TObject (so the error box can name any class) and a std::exception (so test frameworks
// print it). The application's message loop shows every Exception that escapes an event handler in its
// error box; EAbort (raised by Abort()) ends the handler silently.

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "rtl/Object.h"

class Exception : public TObject, public std::exception {
    MQ_CLASS(Exception, TObject)
public:
    explicit Exception(std::string message = {}) : FMessage(std::move(message)) {}
    const std::string& Message() const { return FMessage; }
    void SetMessage(std::string message) { FMessage = std::move(message); }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};

#define MQ_EXCEPTION(Name_, Base_)                  \
    class Name_ : public Base_ {                    \
        MQ_CLASS(Name_, Base_)                      \
    public:                                         \
        using Base_::Base_;                         \
    };

MQ_EXCEPTION(EAbort, Exception)
MQ_EXCEPTION(EConvertError, Exception)
MQ_EXCEPTION(EListError, Exception)
MQ_EXCEPTION(EInvalidOperation, Exception)
MQ_EXCEPTION(EComponentError, Exception)
MQ_EXCEPTION(EClassNotFound, Exception)
MQ_EXCEPTION(EReadError, Exception)
MQ_EXCEPTION(EOSError, Exception)
MQ_EXCEPTION(EInvalidGraphic, Exception)
MQ_EXCEPTION(EOutOfResources, Exception)
MQ_EXCEPTION(EAbstractError, Exception)
MQ_EXCEPTION(EPropertyError, Exception)

// A broken internal assumption: the text, the source unit and the line that checked it. Its message reads
// "Assertion failure (TBKThemes, line 487)".
class EAssertionFailed : public Exception {
    MQ_CLASS(EAssertionFailed, Exception)
public:
    EAssertionFailed(std::string text, std::string source, int line);
    const std::string& Text() const { return FText; }
    const std::string& Source() const { return FSource; }
    int Line() const { return FLine; }

private:
    std::string FText;
    std::string FSource;
    int FLine;
};

// Raises EAbort: leaves the current event handler without an error box.
[[noreturn]] void Abort();
// Raises EAbstractError ("Abstract Error"): an operation a class must provide and did not.
[[noreturn]] void AbstractError();
// Raises EAssertionFailed(text, source, line) unless `condition` holds.
void Assert(bool condition, const char* text, const char* source, int line);

std::string IntToStr(long long value);
std::string IntToHex(unsigned long long value, int digits);
// Decimal (with optional sign and surrounding blanks) or hexadecimal with "$" or "0x"; EConvertError with
// "'<text>' is not a valid integer value" otherwise or when it does not fit 32 bits.
int StrToInt(std::string_view text);
int StrToIntDef(std::string_view text, int fallback);
bool TryStrToInt(std::string_view text, int& value);
double StrToFloat(std::string_view text);  // EConvertError on bad text

std::string Trim(std::string_view text);       // blanks and control characters at both ends
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
std::string UpperCase(std::string_view text);  // ASCII letters only, as the platform does
std::string LowerCase(std::string_view text);
// Compares ASCII-case-blind, byte by byte after upper-casing a..z: negative, 0 or positive.
int CompareText(std::string_view a, std::string_view b);

// The two parts of a hint "short|long": the text before the first "|" (all of it without one), and the
// text after it (all of it without one).
std::string GetShortHint(std::string_view hint);
std::string GetLongHint(std::string_view hint);

// printf-style formatting ("%07d", "%03.1f", "%s" with const char*). Only numbers and C strings are allowed,
// which the static check enforces; pass std::string through .c_str().
template <class... A>
std::string Format(const char* format, A... args) {
    static_assert(((std::is_arithmetic_v<A> || std::is_pointer_v<A>) && ...), "Format takes numbers and C strings");
    const int size = std::snprintf(nullptr, 0, format, args...);
    if (size < 0) throw EConvertError(std::string("Format '") + format + "' invalid or incompatible with argument");
    std::string out(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, args...);
    out.resize(static_cast<size_t>(size));
    return out;
}

// Files and folders; names are UTF-8.
std::string GetCurrentDir();
bool SetCurrentDir(const std::string& dir);
bool FileExists(const std::string& fileName);
std::string ExtractFilePath(const std::string& fileName);  // with the trailing separator
std::string ExtractFileName(const std::string& fileName);
std::string ExtractFileExt(const std::string& fileName);   // with the dot
std::string ChangeFileExt(const std::string& fileName, const std::string& extension);
std::string IncludeTrailingPathDelimiter(const std::string& path);
// The full path of a name taken relative to the current folder ("." and ".." resolved); the name itself when
// the system cannot expand it.
std::string ExpandFileName(const std::string& fileName);
std::string ModuleFileName();  // the running executable
