#include "toolbar/TBItemToolbarFont.h"

#include <windows.h>

#include "forms/Graphics.h"
#include "rtl/Text.h"

namespace {
TOwned<TFont> gToolbarFont;

TFontStyles StylesOf(const LOGFONTW& font) {
    TFontStyles styles;
    if (font.lfWeight >= FW_BOLD) styles.Include(fsBold);
    if (font.lfItalic) styles.Include(fsItalic);
    if (font.lfUnderline) styles.Include(fsUnderline);
    if (font.lfStrikeOut) styles.Include(fsStrikeOut);
    return styles;
}
}  // namespace

TFont* ToolbarFont() { return gToolbarFont.get(); }

void TBInitToolbarSystemFont() {
    if (!gToolbarFont) return;
    // The wide structure, sized for this build, so that a non-ASCII face name arrives intact.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) return;
    const LOGFONTW& menu = metrics.lfMenuFont;
    gToolbarFont->SetName(WideToUtf8(menu.lfFaceName));
    gToolbarFont->SetHeight(menu.lfHeight);
    gToolbarFont->SetStyle(StylesOf(menu));
    gToolbarFont->SetCharset(static_cast<TFontCharset>(menu.lfCharSet));
}

void CreateToolbarFont() {
    gToolbarFont = MakeOwned<TFont>();
    TBInitToolbarSystemFont();
}

void FreeToolbarFont() { gToolbarFont.reset(); }
