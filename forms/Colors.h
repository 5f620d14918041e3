#pragma once
// TColor without any system header, so that colour arithmetic can live in window-free code.
// A colour is 0x00BBGGRR, a system colour 0x80000000 | COLOR_xxx index (resolved by ColorToRGB in
// forms/Graphics.h), clNone "no colour" and clDefault "the control's default".

#include <cstdint>
#include <functional>
#include <string>

struct TDfmValue;

enum TColor : std::int32_t {
    clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080, clNavy = 0x800000,
    clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080, clSilver = 0xC0C0C0, clRed = 0x0000FF,
    clLime = 0x00FF00, clYellow = 0x00FFFF, clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00,
    clWhite = 0xFFFFFF, clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6, clCream = 0xF0FBFF, clMedGray = 0xA4A0A0,
    clLtGray = 0xC0C0C0, clDkGray = 0x808080,

    clSystemColor = static_cast<std::int32_t>(0x80000000),
    clScrollBar = clSystemColor | 0, clBackground = clSystemColor | 1, clActiveCaption = clSystemColor | 2,
    clInactiveCaption = clSystemColor | 3, clMenu = clSystemColor | 4, clWindow = clSystemColor | 5,
    clWindowFrame = clSystemColor | 6, clMenuText = clSystemColor | 7, clWindowText = clSystemColor | 8,
    clCaptionText = clSystemColor | 9, clActiveBorder = clSystemColor | 10, clInactiveBorder = clSystemColor | 11,
    clAppWorkSpace = clSystemColor | 12, clHighlight = clSystemColor | 13, clHighlightText = clSystemColor | 14,
    clBtnFace = clSystemColor | 15, clBtnShadow = clSystemColor | 16, clGrayText = clSystemColor | 17,
    clBtnText = clSystemColor | 18, clInactiveCaptionText = clSystemColor | 19, clBtnHighlight = clSystemColor | 20,
    cl3DDkShadow = clSystemColor | 21, cl3DLight = clSystemColor | 22, clInfoText = clSystemColor | 23,
    clInfoBk = clSystemColor | 24, clHotLight = clSystemColor | 26, clGradientActiveCaption = clSystemColor | 27,
    clGradientInactiveCaption = clSystemColor | 28, clMenuHighlight = clSystemColor | 29, clMenuBar = clSystemColor | 30,

    clNone = 0x1FFFFFFF,
    clDefault = 0x20000000,
};

constexpr bool IsSystemColor(TColor c) { return (static_cast<std::uint32_t>(c) & 0xFF000000u) == 0x80000000u; }
constexpr TColor MakeColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<TColor>(r | (g << 8) | (b << 16));
}

// Names of the colours ("clBtnFace"); hexadecimal "$00RRGGBB"-style text for others.
std::string ColorToString(TColor color);
bool IdentToColor(const std::string& name, TColor& color);
// The colour's name when it has one ("clRed"); false otherwise.
bool ColorToIdent(TColor color, std::string& name);
// A name ("clBtnFace"), a hexadecimal "$00BBGGRR" or a decimal number; EConvertError otherwise.
TColor StringToColor(const std::string& text);
// Calls `proc` with the name of every named colour, in the order of the names table.
void GetColorValues(const std::function<void(const std::string&)>& proc);

// Form-file conversion (numbers or colour names).
TColor DfmToValue(const TDfmValue& value, TColor*);
TDfmValue ValueToDfm(TColor color);
