/*
 * Turns form text into a TDfmObject tree and writes such a tree back as text. A private
 * recursive-descent TParser walks the text with one byte offset and one line counter that all its
 * methods share, so each step starts where the last one stopped. ParseObject reads the header,
 * then nested objects and properties until 'end', and ParseValue picks a value kind from the first
 * character. The writer functions go the other way, indenting two spaces per level and quoting
 * strings so that the parser reads them back.
 */
#include "rtl/FormText.h"

#include <cctype>
#include <cstdlib>

#include "rtl/SysUtils.h"
#include "rtl/Text.h"

namespace {

class TParser {
public:
    explicit TParser(std::string_view text) : FText(text) {}

    // Only blanks and // comments may follow the outer object's 'end'; anything else raises
    // EReadError.
    TDfmObject ParseRoot() {
        TDfmObject root = ParseObject();
        SkipBlanks();
        if (FPos < FText.size()) Fail("text after the final 'end'");
        return root;
    }

private:
    // The line reported is FLine at the moment of failure, which is the offending token's line
    // because callers skip blanks before they test a token.
    [[noreturn]] void Fail(const std::string& what) const {
        throw EReadError("Form text line " + std::to_string(FLine) + ": " + what);
    }

    // Skips spaces, tabs, carriage returns, newlines and // comments; the comment loop stops
    // before its newline, so the next pass counts that line.
    void SkipBlanks() {
        while (FPos < FText.size()) {
            const char c = FText[FPos];
            if (c == '\n') {
                ++FLine;
                ++FPos;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++FPos;
            } else if (c == '/' && FPos + 1 < FText.size() && FText[FPos + 1] == '/') {
                while (FPos < FText.size() && FText[FPos] != '\n') ++FPos;
            } else {
                break;
            }
        }
    }

    // Looks at the next significant character without consuming it; a zero character stands for
    // the end of the text.
    char Peek() {
        SkipBlanks();
        return FPos < FText.size() ? FText[FPos] : '\0';
    }

    void Expect(char c) {
        if (Peek() != c) Fail(std::string("'") + c + "' expected");
        ++FPos;
    }

    static bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
    static bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

    // An identifier, or a dotted path when dots are allowed ("Font.Height").
    std::string Ident(bool dotted = false) {
        SkipBlanks();
        if (FPos >= FText.size() || !IsIdentStart(FText[FPos])) Fail("identifier expected");
        const size_t start = FPos;
        while (FPos < FText.size() && (IsIdentChar(FText[FPos]) || (dotted && FText[FPos] == '.'))) ++FPos;
        return std::string(FText.substr(start, FPos - start));
    }

    bool AtKeyword(std::string_view keyword) {
        SkipBlanks();
        // A keyword cut off by the end of the text is no match.
        if (FText.substr(FPos, keyword.size()).size() != keyword.size()) return false;
        if (!SameText(FText.substr(FPos, keyword.size()), keyword)) return false;
        const size_t after = FPos + keyword.size();
        // The word must end here, so a property such as EndMargin is not read as the keyword
        // 'end'.
        return after >= FText.size() || !IsIdentChar(FText[after]);
    }

    TDfmObject ParseObject() {
        if (!AtKeyword("object")) Fail("'object' expected");
        TDfmObject object;
        object.Line = FLine;
        // Six characters of 'object', already matched by AtKeyword.
        FPos += 6;
        object.Name = Ident();
        if (Peek() == ':') {
            ++FPos;
            object.ClassName = Ident();
        } else {
            // "object TPanel" without a name: the name is empty, the word was the class.
            object.ClassName = object.Name;
            object.Name.clear();
        }
        // Children and properties may come in any order; each child is parsed recursively and
        // keeps its order among the children.
        for (;;) {
            if (AtKeyword("end")) {
                FPos += 3;
                return object;
            }
            if (AtKeyword("object")) {
                object.Children.push_back(ParseObject());
                continue;
            }
            // Without this check a missing 'end' would surface as an identifier error from
            // ParseProperty.
            if (FPos >= FText.size()) Fail("'end' expected");
            object.Properties.push_back(ParseProperty());
        }
    }

    // One "Path = value" entry, whose path may be dotted; Line records where the path starts.
    TDfmProperty ParseProperty() {
        TDfmProperty property;
        property.Line = FLine;
        property.Path = Ident(true);
        Expect('=');
        property.Value = ParseValue();
        return property;
    }

    TDfmValue ParseValue() {
        TDfmValue value;
        const char c = Peek();
        // Taken after Peek has skipped blanks, so this is the line the value itself starts on.
        value.Line = FLine;
        if (c == '\'' || c == '#') {
            value.Type = TDfmValue::Kind::String;
            value.Text = ParseString();
        } else if (c == '-' || c == '+' || c == '$' || std::isdigit(static_cast<unsigned char>(c))) {
            ParseNumber(value);
        } else if (c == '[') {
            value.Type = TDfmValue::Kind::Set;
            ++FPos;
            // Set names are separated by commas; [] gives an empty set.
            while (Peek() != ']') {
                value.Names.push_back(Ident());
                if (Peek() == ',') ++FPos;
                else if (Peek() != ']') Fail("',' or ']' expected");
            }
            ++FPos;
        } else if (c == '(') {
            value.Type = TDfmValue::Kind::List;
            ++FPos;
            // List items have no separators and may be any value, nested lists included; ( 'a' 'b'
            // ) gives two String items.
            while (Peek() != ')') {
                if (FPos >= FText.size()) Fail("')' expected");
                value.Items.push_back(ParseValue());
            }
            ++FPos;
        } else if (c == '{') {
            value.Type = TDfmValue::Kind::Binary;
            ParseBinary(value);
        } else if (c == '<') {
            value.Type = TDfmValue::Kind::Collection;
            ++FPos;
            // Each element is 'item', its properties, then 'end'; <> gives an empty collection.
            while (Peek() != '>') {
                if (!AtKeyword("item")) Fail("'item' expected");
                FPos += 4;
                std::vector<TDfmProperty> element;
                while (!AtKeyword("end")) {
                    if (FPos >= FText.size()) Fail("'end' expected");
                    element.push_back(ParseProperty());
                }
                FPos += 3;
                value.Elements.push_back(std::move(element));
            }
            ++FPos;
        } else if (IsIdentStart(c)) {
            value.Type = TDfmValue::Kind::Ident;
            value.Text = Ident(true);
        } else {
            Fail("value expected");
        }
        return value;
    }

    // Joins quoted pieces, #NNN codes and '+' continuations into one UTF-8 string, one piece per
    // pass of the outer loop.
    std::string ParseString() {
        std::string out;
        for (;;) {
            const char c = Peek();
            if (c == '\'') {
                ++FPos;
                for (;;) {
                    // A quoted piece must close on the line it opened on.
                    if (FPos >= FText.size() || FText[FPos] == '\n') Fail("unterminated string");
                    if (FText[FPos] == '\'') {
                        // A doubled quote is one literal quote: 'it''s' reads as it's.
                        if (FPos + 1 < FText.size() && FText[FPos + 1] == '\'') {
                            out += '\'';
                            FPos += 2;
                            continue;
                        }
                        ++FPos;
                        break;
                    }
                    out += FText[FPos++];
                }
            } else if (c == '#') {
                ++FPos;
                const size_t start = FPos;
                while (FPos < FText.size() && std::isdigit(static_cast<unsigned char>(FText[FPos]))) ++FPos;
                if (start == FPos) Fail("character code expected after '#'");
                // The decimal code point is appended as UTF-8, so #9 adds one tab byte while #233
                // adds two bytes.
                AppendUtf8(out, static_cast<char32_t>(std::strtoul(std::string(FText.substr(start, FPos - start)).c_str(), nullptr, 10)));
            } else if (c == '+') {
                // Continuation of a long string on the next line.
                ++FPos;
                // Peek skips newlines, so the piece after '+' may sit on the next line.
                const char next = Peek();
                if (next != '\'' && next != '#') Fail("string expected after '+'");
            } else {
                return out;
            }
            // Adjacent pieces join only without blanks between them (or across a '+').
            if (FPos < FText.size() && FText[FPos] != '\'' && FText[FPos] != '#' && Peek() != '+') return out;
        }
    }

    void ParseNumber(TDfmValue& value) {
        SkipBlanks();
        const size_t start = FPos;
        // In range, because ParseValue found a sign, '$' or digit here.
        if (FText[FPos] == '-' || FText[FPos] == '+') ++FPos;
        if (FPos < FText.size() && FText[FPos] == '$') {
            ++FPos;
            while (FPos < FText.size() && std::isxdigit(static_cast<unsigned char>(FText[FPos]))) ++FPos;
        } else {
            while (FPos < FText.size() && (std::isdigit(static_cast<unsigned char>(FText[FPos])) || FText[FPos] == '.' ||
                                           FText[FPos] == 'e' || FText[FPos] == 'E'))
                ++FPos;
        }
        const std::string token(FText.substr(start, FPos - start));
        // Hex digits include E, so the float test ignores tokens with '$': $1E is the integer 30,
        // while 1E3 is the float 1000.
        if (token.find_first_of(".eE") != std::string::npos && token.find('$') == std::string::npos) {
            value.Type = TDfmValue::Kind::Float;
            char* end = nullptr;
            value.Float = std::strtod(token.c_str(), &end);
            // strtod must consume the whole token, so 1.2.3 fails.
            if (end != token.c_str() + token.size()) Fail("bad number '" + token + "'");
            return;
        }
        value.Type = TDfmValue::Kind::Integer;
        const bool negative = token[0] == '-';
        // Skips the optional sign, then any '$': -$10 leaves the body 10, read in base 16 as 16
        // and negated to -16.
        const size_t digits = (token[0] == '-' || token[0] == '+') ? 1 : 0;
        const bool hex = token.size() > digits && token[digits] == '$';
        const std::string body = token.substr(digits + (hex ? 1 : 0));
        // A lone sign or '$' leaves no digits.
        if (body.empty()) Fail("bad number '" + token + "'");
        const long long magnitude = std::strtoll(body.c_str(), nullptr, hex ? 16 : 10);
        value.Int = negative ? -magnitude : magnitude;
    }

    // Pairs of hex digits form bytes, high digit first. Blanks, newlines and comments may fall
    // anywhere, even inside a pair, so { 1F 2 0 } gives the bytes 31 and 32.
    void ParseBinary(TDfmValue& value) {
        ++FPos;
        int high = -1;
        for (;;) {
            SkipBlanks();
            if (FPos >= FText.size()) Fail("'}' expected");
            const char c = FText[FPos++];
            if (c == '}') break;
            int nibble;
            if (c >= '0' && c <= '9') nibble = c - '0';
            else if (c >= 'a' && c <= 'f') nibble = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') nibble = c - 'A' + 10;
            else Fail("hex digit expected");
            if (high < 0) {
                high = nibble;
            } else {
                value.Bytes.push_back(static_cast<std::uint8_t>(high * 16 + nibble));
                high = -1;
            }
        }
        // A digit left over at '}' has no partner.
        if (high >= 0) Fail("odd number of hex digits");
    }

    std::string_view FText;
    // FPos is a byte offset into FText; FLine starts at 1, and only SkipBlanks and ParseBinary's
    // calls to it move it on, which is enough because strings cannot span lines.
    size_t FPos = 0;
    int FLine = 1;
};

// Characters below space become #N codes and the others stay inside quotes with quotes doubled, so
// a, tab, b gives 'a'#9'b'. Bytes of 128 and above stay quoted as raw UTF-8, which ParseString
// reads back unchanged.
std::string QuoteString(const std::string& text) {
    // The loop would write nothing for empty text, so two bare quotes stand for it.
    if (text.empty()) return "''";
    std::string out;
    bool quoted = false;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < ' ') {
            if (quoted) out += '\'';
            quoted = false;
            out += '#' + std::to_string(u);
        } else {
            if (!quoted) out += '\'';
            quoted = true;
            if (c == '\'') out += '\'';
            out += c;
        }
    }
    if (quoted) out += '\'';
    return out;
}

// Declared ahead because WriteValue and WriteProperties call each other for collections.
void WriteValue(std::string& out, const TDfmValue& value, const std::string& indent);

void WriteProperties(std::string& out, const std::vector<TDfmProperty>& properties, const std::string& indent) {
    for (const TDfmProperty& p : properties) {
        out += indent + p.Path + " = ";
        WriteValue(out, p.Value, indent);
        out += '\n';
    }
}

void WriteValue(std::string& out, const TDfmValue& value, const std::string& indent) {
    switch (value.Type) {
        case TDfmValue::Kind::Integer: out += std::to_string(value.Int); break;
        // Seventeen significant digits let strtod read back the same double.
        case TDfmValue::Kind::Float: out += Format("%.17g", value.Float); break;
        case TDfmValue::Kind::String: out += QuoteString(value.Text); break;
        case TDfmValue::Kind::Ident: out += value.Text; break;
        case TDfmValue::Kind::Set: {
            out += '[';
            for (size_t i = 0; i < value.Names.size(); ++i) out += (i ? ", " : "") + value.Names[i];
            out += ']';
            break;
        }
        case TDfmValue::Kind::List: {
            out += '(';
            for (const TDfmValue& item : value.Items) {
                // Each list item goes on its own line, two spaces deeper than the property.
                out += '\n' + indent + "  ";
                WriteValue(out, item, indent + "  ");
            }
            out += ')';
            break;
        }
        case TDfmValue::Kind::Binary: {
            out += '{';
            for (size_t i = 0; i < value.Bytes.size(); ++i) {
                // A new line starts every 32 bytes; each byte is written as two hex digits, the
                // pairs that ParseBinary expects.
                if (i % 32 == 0) out += '\n' + indent + "  ";
                out += IntToHex(value.Bytes[i], 2);
            }
            out += '}';
            break;
        }
        case TDfmValue::Kind::Collection: {
            out += '<';
            for (const auto& element : value.Elements) {
                // Item properties sit four spaces past the property, one level deeper than 'item'
                // and 'end'.
                out += '\n' + indent + "  item\n";
                WriteProperties(out, element, indent + "    ");
                out += indent + "  end";
            }
            out += '>';
            break;
        }
    }
}

// Properties always come before child objects, which ParseObject accepts because it takes them in
// any order.
void WriteObject(std::string& out, const TDfmObject& object, const std::string& indent) {
    out += indent + "object " + object.Name + ": " + object.ClassName + '\n';
    WriteProperties(out, object.Properties, indent + "  ");
    for (const TDfmObject& child : object.Children) WriteObject(out, child, indent + "  ");
    out += indent + "end\n";
}

}  // namespace

// With no indent, lists and collections still spread over several lines.
std::string TDfmValue::Describe() const {
    std::string out;
    WriteValue(out, *this, "");
    return out;
}

TDfmObject ParseFormText(std::string_view text) {
    // A UTF-8 byte-order mark is not part of the text.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return TParser(text).ParseRoot();
}

std::string WriteFormText(const TDfmObject& object) {
    std::string out;
    WriteObject(out, object, "");
    return out;
}
