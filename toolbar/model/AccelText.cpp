/*
 * Walks UTF-8 text one code point at a time to strip, double and find accelerator ampersands and
 * to trim caption punctuation. Utf8CharLength is the step every walk uses: it never runs past the
 * end and gives at least 1, so every loop advances even over malformed bytes. Utf8CharAt decodes
 * on top of it and maps anything malformed to U+FFFD.
 */
#include "toolbar/model/AccelText.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;  // a continuation byte or an invalid lead stands alone
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

size_t Utf8CharLength(std::string_view text, size_t index) {
    const size_t wanted = SequenceLength(static_cast<unsigned char>(text[index]));
    size_t length = 1;
    while (length < wanted && index + length < text.size() && IsContinuation(text[index + length])) ++length;
    return length;
}

size_t Utf8CharCount(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += Utf8CharLength(text, i)) ++count;
    return count;
}

char32_t Utf8CharAt(std::string_view text, size_t index) {
    const size_t length = Utf8CharLength(text, index);
    const auto lead = static_cast<unsigned char>(text[index]);
    if (length == 1) return lead < 0x80 ? lead : kReplacement;
    if (length != SequenceLength(lead)) return kReplacement;
    // 0x7F >> length keeps only the lead byte's payload bits: the mask is 0x1F for length 2, 0x0F
    // for 3 and 0x07 for 4.
    char32_t cp = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[index + k]) & 0x3F);
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms (C0 80 decodes to 0, below the minimum of 0x80 for two bytes), values
    // above U+10FFFF and surrogate code points.
    if (cp < kMin[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

std::string StripAccelChars(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '&') {
            ++i;  // the ampersand goes; the character after it stays and is not looked at again
            if (i >= text.size()) break;
        }
        const size_t length = Utf8CharLength(text, i);
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

std::string EscapeAmpersands(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 4);
    for (char c : text) {
        // '&' never occurs inside a multi-byte sequence, so a byte walk is safe here.
        if (c == '&') out += '&';
        out += c;
    }
    return out;
}

std::string StripTrailingPunctuation(std::string_view text) {
    const size_t count = Utf8CharCount(text);
    // At most one suffix goes, and the colon is tried first: "Open...:" becomes "Open...". The
    // counts are in characters, so ":" alone and "..." alone stay as they are.
    if (count >= 2 && EndsWith(text, ":")) return std::string(text.substr(0, text.size() - 1));
    if (count >= 4 && EndsWith(text, "...")) return std::string(text.substr(0, text.size() - 3));
    return std::string(text);
}

char32_t FindAccelChar(std::string_view text) {
    char32_t result = 0;
    size_t i = 0;
    while (true) {
        i = text.find('&', i);
        if (i == std::string_view::npos) break;
        ++i;
        if (i >= text.size()) break;  // a closing "&" marks nothing
        // A later single ampersand overwrites result, so the last one wins; a "&&" pair leaves
        // result as it was.
        if (text[i] != '&') result = Utf8CharAt(text, i);
        i += Utf8CharLength(text, i);  // "&&" is passed as a pair
    }
    return result;
}
