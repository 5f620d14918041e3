#pragma once
// The text form of a form resource (".dfm" style), parsed into a tree.
//
//   object Form1: TForm1
//     Caption = 'MQ860EN V1.4.3'          // strings: '...' with '' for a quote, #NNN for a code point,
//     Font.Height = -11                   //          joined with + across lines
//     Font.Style = [fsBold]               // sets
//     Color = clBtnFace                   // identifiers: enums, colours, True/False, components, methods
//     Items.Strings = ( 'a' 'b' )         // lists
//     Panels = < item Width = 370 end >   // collections
//     Picture.Data = { 0A0B... }          // binary data as hex
//     OnCreate = FormCreate
//     object Panel1: TPanel ... end       // owned components; nesting gives the parent
//   end
//
// Text is UTF-8; #NNN code points are converted to UTF-8 too. Errors raise EReadError with the line number.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TDfmProperty;

struct TDfmValue {
    enum class Kind { Integer, Float, String, Ident, Set, List, Binary, Collection };
    Kind Type = Kind::Integer;
    long long Int = 0;
    double Float = 0;
    std::string Text;                                  // String and Ident
    std::vector<std::string> Names;                    // Set
    std::vector<TDfmValue> Items;                      // List
    std::vector<std::uint8_t> Bytes;                   // Binary
    std::vector<std::vector<TDfmProperty>> Elements;   // Collection: the properties of each item
    int Line = 0;

    std::string Describe() const;  // for error messages
};

struct TDfmProperty {
    std::string Path;  // "Caption", "Font.Height", "Items.Strings"
    TDfmValue Value;
    int Line = 0;
};

struct TDfmObject {
    std::string Name;
    std::string ClassName;
    std::vector<TDfmProperty> Properties;
    std::vector<TDfmObject> Children;
    int Line = 0;
};

TDfmObject ParseFormText(std::string_view text);
std::string WriteFormText(const TDfmObject& object);
