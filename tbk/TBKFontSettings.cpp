// Per-item font overrides: tri-state styles, a size in percent, a colour and a face name.
#include "rtl/SysUtils.h"
#include "tbk/TBK.h"

// The defaults (tsDefault for styles, Size 100, Color clNone, empty Name) are exactly the values
// for which Apply leaves a font unchanged.
const TMetaClass& TFontSettings::StaticClass() {
    static const TMetaClass info = TClassDef<TFontSettings>("TFontSettings")
        .Prop("Bold", &TFontSettings::Bold, &TFontSettings::SetBold, tsDefault)
        .Prop("Italic", &TFontSettings::Italic, &TFontSettings::SetItalic, tsDefault)
        .Prop("Underline", &TFontSettings::Underline, &TFontSettings::SetUnderline, tsDefault)
        .Prop("StrikeOut", &TFontSettings::StrikeOut, &TFontSettings::SetStrikeOut, tsDefault)
        .Prop("Size", &TFontSettings::Size, &TFontSettings::SetSize, 100)
        .Prop("Color", &TFontSettings::Color, &TFontSettings::SetColor, clNone)
        .Prop("Name", &TFontSettings::Name, &TFontSettings::SetName, std::string());
    return info;
}

// Shared setter for the four style fields; like the other setters, it fires OnChange only on a
// real change.
void TFontSettings::SetTri(TTriState& field, TTriState v) {
    if (field == v) return;
    field = v;
    Modified();
}

void TFontSettings::SetSize(std::int16_t v) {
    if (FSize == v) return;
    FSize = v;
    Modified();
}

void TFontSettings::SetColor(TColor v) {
    if (FColor == v) return;
    FColor = v;
    Modified();
}

void TFontSettings::SetName(const std::string& v) {
    if (FName == v) return;
    FName = v;
    Modified();
}

void TFontSettings::Modified() {
    // With no handler assigned, a change is silent.
    if (OnChange) OnChange(this);
}

void TFontSettings::Apply(TFont* font) const {
    // Size is a percentage rounded to nearest: a 9-point font at 150 gives (9*150+50)/100 = 14.
    if (FSize != 100) font->SetSize((font->Size() * FSize + 50) / 100);
    if (FColor != clNone) font->SetColor(FColor);
    if (!FName.empty()) font->SetName(FName);
    TFontStyles style = font->Style();
    // tsTrue forces a style on, tsFalse forces it off, and tsDefault keeps the font's own style.
    auto apply = [&style](TTriState state, TFontStyle bit) {
        if (state == tsTrue) style.Include(bit);
        if (state == tsFalse) style.Exclude(bit);
    };
    apply(FBold, fsBold);
    apply(FItalic, fsItalic);
    apply(FUnderline, fsUnderline);
    apply(FStrikeOut, fsStrikeOut);
    font->SetStyle(style);
}

void TFontSettings::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TFontSettings*>(source);
    // Sources of any other type go to the base class's Assign.
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Copying identical settings fires nothing; any difference copies all seven fields and fires a
    // single change event.
    if (FBold == other->FBold && FItalic == other->FItalic && FUnderline == other->FUnderline &&
        FStrikeOut == other->FStrikeOut && FSize == other->FSize && FColor == other->FColor && FName == other->FName)
        return;
    FBold = other->FBold;
    FItalic = other->FItalic;
    FUnderline = other->FUnderline;
    FStrikeOut = other->FStrikeOut;
    FSize = other->FSize;
    FColor = other->FColor;
    FName = other->FName;
    Modified();
}
