#include "toolbar/TBItemToolbarFont.h"

#include <windows.h>

#include "forms/Graphics.h"

namespace {
TOwned<TFont> gToolbarFont;
}  // namespace

TFont* ToolbarFont() { return gToolbarFont.get(); }

void TBInitToolbarSystemFont() {
    if (!gToolbarFont) return;
    // The wide structure, sized for this build, so that a non-ASCII face name arrives intact.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) return;
    // The whole menu font: its exact weight, pitch and family, character set and quality as well.
    if (HFONT font = CreateFontIndirectW(&metrics.lfMenuFont)) gToolbarFont->SetHandle(font);
}

void CreateToolbarFont() {
    gToolbarFont = MakeOwned<TFont>();
    TBInitToolbarSystemFont();
}

void FreeToolbarFont() { gToolbarFont.reset(); }
