/*
 * Implements the colour, drawing and stock-object helpers. Colours go through ResolveColor and are
 * masked to 24-bit RGB before the ColorMath arithmetic. The fill and frame routines make a brush
 * per call, borrowing the system's brush for system colours and deleting only the brushes they
 * create. TBKUtilsInit makes the stock bitmaps and font and binds UpdateLayeredWindow and
 * AlphaBlend at run time; TBKUtilsDone unbinds and frees them, and RecreateStock remakes the
 * objects in between. NearestMixedColor reads StockCompatibleBitmap, so the stock objects must
 * exist before it is called.
 */
#include "tbk/TBKUtils.h"

#include <cstring>

#include "forms/Forms.h"
#include "tbk/TBKAssert.h"
#include "tbk/core/ColorMath.h"
#include "toolbar/Tbcommon.h"

TBitmap* StockBitmap1 = nullptr;
TBitmap* StockBitmap2 = nullptr;
TBitmap* StockMonoBitmap = nullptr;
TBitmap* StockCompatibleBitmap = nullptr;
TFont* SmCaptionFont = nullptr;

namespace Tbkutils {
TUpdateLayeredWindow UpdateLayeredWindow = nullptr;
TAlphaBlend AlphaBlend = nullptr;
HMODULE MSIMG_MODULE = nullptr;
}  // namespace Tbkutils

namespace {

// The mask drops the high byte after resolution, so a clNone (0x1FFFFFFF) passed in is not
// resolved and reaches the arithmetic as white, 0xFFFFFF.
tbkcore::Rgb Rgb(TColor color) { return static_cast<tbkcore::Rgb>(ResolveColor(color)) & 0xFFFFFF; }
TColor FromRgb(tbkcore::Rgb rgb) { return static_cast<TColor>(rgb); }

void CreateStock() {
    StockBitmap1 = New<TBitmap>();
    StockBitmap2 = New<TBitmap>();
    StockMonoBitmap = New<TBitmap>();
    StockMonoBitmap->SetMonochrome(true);
    // In the display's own format, so that the nearest colour it answers is one the screen can show.
    StockCompatibleBitmap = New<TBitmap>();
    StockCompatibleBitmap->SetHandleType(bmDDB);
    StockCompatibleBitmap->SetSize(8, 8);
    SmCaptionFont = New<TFont>();
    LoadSmallCaptionFont(SmCaptionFont);
}

// Frees the objects in the reverse order of their creation.
void FreeStock() {
    FreeAndNil(SmCaptionFont);
    FreeAndNil(StockCompatibleBitmap);
    FreeAndNil(StockMonoBitmap);
    FreeAndNil(StockBitmap2);
    FreeAndNil(StockBitmap1);
}

// System brushes belong to the system and must not be deleted, so `owned` tells the caller whether
// DeleteObject is needed; a system colour's low byte is its GetSysColor index.
HBRUSH SolidOrSystemBrush(TColor color, bool& owned) {
    owned = !IsSystemColor(color);
    if (!owned) return GetSysColorBrush(static_cast<int>(static_cast<std::uint32_t>(color) & 0xFF));
    return CreateSolidBrush(static_cast<COLORREF>(color) & 0xFFFFFF);
}

}  // namespace

// ================================================================================= colour arithmetic

TColor ResolveColor(TColor color) {
    // System colours have the high bit set, so they are negative as signed 32-bit values; clNone
    // is positive and passes through unchanged.
    if (static_cast<std::int32_t>(color) < 0)
        return static_cast<TColor>(GetSysColor(static_cast<int>(static_cast<std::uint32_t>(color) & 0xFF)));
    return color;
}

void GetRGB(TColor color, int& r, int& g, int& b) {
    const tbkcore::Rgb c = Rgb(color);
    r = tbkcore::RedOf(c);
    g = tbkcore::GreenOf(c);
    b = tbkcore::BlueOf(c);
}

TColor GetBGR(TColor color) { return FromRgb(tbkcore::SwapRedBlue(Rgb(color))); }

TColor MixColors(TColor c1, TColor c2, int weight) {
    // By the formula in the header, MixColors(white, black, 128) gives (255 * 128 + 0 * 127) div
    // 256 = 127 per channel.
    TbkAssert(weight < 256, "TBKUtils", 187);
    return FromRgb(tbkcore::MixRgb(Rgb(c1), Rgb(c2), static_cast<unsigned>(weight)));
}

TColor NearestMixedColor(TColor c1, TColor c2, int weight) {
    const TColor mixed = MixColors(c1, c2, weight);
    // GetNearestColor on the device-format bitmap's DC maps the mix to a colour the display format
    // can show.
    return static_cast<TColor>(GetNearestColor(StockCompatibleBitmap->Canvas()->Handle(), static_cast<COLORREF>(mixed)));
}

// Both sides are resolved, so a system colour compares equal to its current RGB value.
bool SameColors(TColor c1, TColor c2) { return ResolveColor(c1) == ResolveColor(c2); }

TColor Lighten(TColor color, int amount) { return FromRgb(tbkcore::LightenRgb(Rgb(color), amount)); }

int ColorIntensity(TColor color) { return tbkcore::IntensityOf(Rgb(color)); }

bool IsDarkColor(TColor color, int threshold) { return tbkcore::IsDarkRgb(Rgb(color), threshold); }

TColor Blend(TColor c1, TColor c2, int weight) { return FromRgb(tbkcore::BlendRgb(Rgb(c1), Rgb(c2), weight)); }

void SetContrast(TColor& color, TColor background, int contrast) {
    color = FromRgb(tbkcore::ContrastRgb(Rgb(color), Rgb(background), contrast));
}

// ============================================================================================ drawing

bool FillRectEx2(HDC dc, const TRect& rect, TColor color) {
    if (color == clNone) return false;
    bool owned = false;
    HBRUSH brush = SolidOrSystemBrush(color, owned);
    const RECT r = ToRECT(rect);
    FillRect(dc, &r, brush);
    // Only a brush from CreateSolidBrush is deleted; a system brush stays.
    if (owned) DeleteObject(brush);
    return true;
}

bool FillRectEx(TCanvas* canvas, const TRect& rect, TColor color) {
    return FillRectEx2(canvas->Handle(), rect, color);
}

bool FrameRectEx(TCanvas* canvas, TRect& rect, TColor color, bool adjust) {
    bool painted = false;
    if (color != clNone) {
        bool owned = false;
        HBRUSH brush = SolidOrSystemBrush(color, owned);
        const RECT r = ToRECT(rect);
        FrameRect(canvas->Handle(), &r, brush);
        if (owned) DeleteObject(brush);
        painted = true;
    }
    // The shrink happens even when nothing was painted, so a caller stepping inward gets the same
    // inner rect whether or not a colour was given, e.g. (0,0,10,10) becomes (1,1,9,9).
    if (adjust) rect = Rect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
    return painted;
}

void Frame3D(TCanvas* canvas, TRect& rect, TColor topLeft, TColor bottomRight) {
    canvas->Pen()->SetWidth(1);
    // Right and Bottom are exclusive, so they are pulled in to the last column and row;
    // (0,0,10,10) draws its edges at x 0 and 9 and at y 0 and 9.
    --rect.Right;
    --rect.Bottom;
    canvas->Pen()->SetColor(topLeft);
    canvas->MoveTo(rect.Left, rect.Bottom);
    canvas->LineTo(rect.Left, rect.Top);
    canvas->LineTo(rect.Right, rect.Top);
    canvas->Pen()->SetColor(bottomRight);
    canvas->MoveTo(rect.Right, rect.Top);
    canvas->LineTo(rect.Right, rect.Bottom);
    // LineTo leaves out its end point, so ending at Left - 1 carries the bottom edge through the
    // Left column.
    canvas->LineTo(rect.Left - 1, rect.Bottom);
    // With Right and Bottom already pulled in, this leaves the inner rect, e.g. (1,1,9,9).
    ++rect.Left;
    ++rect.Top;
}

void DitherRect(TCanvas* canvas, const TRect& rect, TColor c1, TColor c2) {
    // Only the brush made here is deleted; the pattern bitmap from AllocPatternBitmap is not freed
    // by this function.
    HBRUSH brush = CreatePatternBrush(AllocPatternBitmap(c1, c2)->Handle());
    const RECT r = ToRECT(rect);
    FillRect(canvas->Handle(), &r, brush);
    DeleteObject(brush);
}

void DrawLineEx(TCanvas* canvas, int x1, int y1, int x2, int y2, TColor color) {
    canvas->Pen()->SetColor(color);
    canvas->MoveTo(x1, y1);
    canvas->LineTo(x2, y2);
}

void FillLongword(std::uint32_t* destination, int count, std::uint32_t value) {
    for (int i = 0; i < count; ++i) destination[i] = value;
}

void MoveLongword(const std::uint32_t* source, std::uint32_t* destination, int count) {
    // A count of zero or less, or the same buffer, copies nothing; memmove allows the two ranges
    // to overlap.
    if (count <= 0 || source == destination) return;
    std::memmove(destination, source, static_cast<size_t>(count) * sizeof(std::uint32_t));
}

void Tbkutils::DrawDraggingOutline(HDC dc, const TRect* newRect, const TRect* oldRect) {
    const SIZE size{3, 2};
    DrawHalftoneInvertRect(dc, newRect, oldRect, size, size);
}

HWND MDIClientWindowOf(TControl* control) {
    const auto* form = dynamic_cast<const TCustomForm*>(control);
    // Only an MDI parent form outside the designer answers its client handle.
    if (!form || form->FormStyle() != fsMDIForm || form->ComponentState().Contains(csDesigning)) return nullptr;
    return form->ClientHandle();
}

TPoint GetClientSizeEx(TControl* control) {
    // The window rect includes the MDI client's borders and is in screen coordinates; only its
    // width and height are kept.
    if (HWND client = MDIClientWindowOf(control)) {
        RECT r{};
        GetWindowRect(client, &r);
        return TPoint{r.right - r.left, r.bottom - r.top};
    }
    const TRect r = control->ClientRect();
    return TPoint{r.Width(), r.Height()};
}

// ====================================================================================== stock objects

void RecreateStock() {
    // The old objects are freed before new ones are made, and the font is loaded again, so a
    // changed small-caption setting is picked up.
    FreeStock();
    CreateStock();
}

void TBKUtilsInit() {
    CreateStock();
    // user32 is already loaded, so GetModuleHandleW takes no reference that would need freeing; a
    // missing export leaves the pointer null.
    if (HMODULE user32 = GetModuleHandleW(L"user32.dll"))
        Tbkutils::UpdateLayeredWindow = reinterpret_cast<Tbkutils::TUpdateLayeredWindow>(
            reinterpret_cast<void*>(GetProcAddress(user32, "UpdateLayeredWindow")));
    // This library is loaded here, so TBKUtilsDone must call FreeLibrary on it.
    Tbkutils::MSIMG_MODULE = LoadLibraryW(L"msimg32.dll");
    if (Tbkutils::MSIMG_MODULE)
        Tbkutils::AlphaBlend = reinterpret_cast<Tbkutils::TAlphaBlend>(
            reinterpret_cast<void*>(GetProcAddress(Tbkutils::MSIMG_MODULE, "AlphaBlend")));
}

void TBKUtilsDone() {
    // AlphaBlend points into this module, so the pointer is cleared together with the module
    // handle.
    if (Tbkutils::MSIMG_MODULE) FreeLibrary(Tbkutils::MSIMG_MODULE);
    Tbkutils::MSIMG_MODULE = nullptr;
    Tbkutils::AlphaBlend = nullptr;
    Tbkutils::UpdateLayeredWindow = nullptr;
    FreeStock();
}

// The small-caption font of the non-client metrics; the font keeps its defaults when the system has none.
void LoadSmallCaptionFont(TFont* font) {
    NONCLIENTMETRICSW metrics{};
    // The size without the padded-border field: the layout every Windows version accepts.
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) return;
    // The whole description, not only what the font's properties can say: a semibold or light weight, the
    // pitch and family and the quality stay the system's.
    if (HFONT whole = CreateFontIndirectW(&metrics.lfSmCaptionFont)) font->SetHandle(whole);
}
