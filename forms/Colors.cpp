/*
 * Converts colours to and from text and form-file values through one table of named colours
 * searched in order, so the first entry with a given value supplies its name. Unnamed colours
 * become "$" plus eight hexadecimal digits. Text is read as a name, that hexadecimal form or a
 * decimal number.
 */
#include "forms/Colors.h"

#include <iterator>

#include "rtl/FormText.h"
#include "rtl/Object.h"
#include "rtl/SysUtils.h"

namespace {

struct TColorName {
    TColor Color;
    const char* Name;
};

// Some values appear twice: clSilver and clLtGray are both 0xC0C0C0, and clGray and clDkGray both
// 0x808080. Lookups by colour return the earlier name, so ColorToString(clLtGray) gives
// "clSilver".
constexpr TColorName kColorNames[] = {
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"}, {clNavy, "clNavy"},
    {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"}, {clSilver, "clSilver"}, {clRed, "clRed"},
    {clLime, "clLime"}, {clYellow, "clYellow"}, {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"},
    {clWhite, "clWhite"}, {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"}, {clCream, "clCream"},
    {clMedGray, "clMedGray"}, {clLtGray, "clLtGray"}, {clDkGray, "clDkGray"},
    {clScrollBar, "clScrollBar"}, {clBackground, "clBackground"}, {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"}, {clMenu, "clMenu"}, {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"}, {clMenuText, "clMenuText"}, {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"}, {clActiveBorder, "clActiveBorder"}, {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"}, {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"}, {clBtnShadow, "clBtnShadow"}, {clGrayText, "clGrayText"}, {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"}, {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"}, {clInfoText, "clInfoText"}, {clInfoBk, "clInfoBk"},
    {clHotLight, "clHotLight"}, {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"}, {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"}, {clNone, "clNone"}, {clDefault, "clDefault"},
};

}  // namespace

std::string ColorToString(TColor color) {
    for (const TColorName& n : kColorNames)
        if (n.Color == color) return n.Name;
    // The unsigned cast keeps system colours readable: clWindow becomes "$80000005" rather than a
    // negative number.
    return "$" + IntToHex(static_cast<std::uint32_t>(color), 8);
}

bool IdentToColor(const std::string& name, TColor& color) {
    // Name matching ignores case, so "CLRED" finds clRed.
    for (const TColorName& n : kColorNames)
        if (SameText(n.Name, name)) {
            color = n.Color;
            return true;
        }
    return false;
}

bool ColorToIdent(TColor color, std::string& name) {
    for (const TColorName& n : kColorNames)
        if (n.Color == color) {
            name = n.Name;
            return true;
        }
    return false;
}

TColor StringToColor(const std::string& text) {
    TColor color;
    if (IdentToColor(text, color)) return color;
    int value = 0;
    // "$80000005" names a system colour: the bits matter, not the sign.
    if (!text.empty() && text[0] == '$' && text.size() <= 9) {
        size_t used = 0;
        unsigned long bits = 0;
        try {
            bits = std::stoul(text.substr(1), &used, 16);
        } catch (const std::exception&) {
            used = 0;
        }
        // Every character after "$" must have been consumed: "$12G" reads only two of three
        // characters and is rejected, as is a bare "$".
        if (used == 0 || used != text.size() - 1) throw EConvertError("'" + text + "' is not a valid colour");
        // Goes through uint32 to int32 so bit 31 is kept rather than range-checked: "$80000005"
        // becomes clWindow.
        return static_cast<TColor>(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
    }
    // Anything else must be a decimal integer; a "$" text longer than nine characters also ends up
    // here.
    if (!TryStrToInt(text, value)) throw EConvertError("'" + text + "' is not a valid colour");
    return static_cast<TColor>(value);
}

void GetColorValues(const std::function<void(const std::string&)>& proc) {
    for (const TColorName& n : kColorNames) proc(n.Name);
}

TColor DfmToValue(const TDfmValue& value, TColor*) {
    // Integers are taken bit for bit through int32, so large unsigned form values map onto system
    // colours.
    if (value.Type == TDfmValue::Kind::Integer) return static_cast<TColor>(static_cast<std::int32_t>(value.Int));
    TColor color;
    // Only identifiers from the names table are accepted. Other identifiers and all other value
    // kinds raise EReadError with the form line.
    if (value.Type == TDfmValue::Kind::Ident && IdentToColor(value.Text, color)) return color;
    throw EReadError("Form text line " + std::to_string(value.Line) + ": invalid colour " + value.Describe());
}

TDfmValue ValueToDfm(TColor color) {
    TDfmValue v;
    const std::string name = ColorToString(color);
    // Relies on ColorToString returning either a table name or a "$" hex string, never an empty
    // one. Named colours are written as identifiers, all others as plain integers.
    if (name[0] == '$') {
        v.Int = color;
    } else {
        v.Type = TDfmValue::Kind::Ident;
        v.Text = name;
    }
    return v;
}
