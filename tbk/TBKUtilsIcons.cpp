// Image-list effects: high-contrast, blended, highlighted and shadowed icons, worked pixel by pixel on the
// two 32-bit stock bitmaps.
#include <algorithm>

#include "tbk/TBKAssert.h"
#include "tbk/TBKUtils.h"
#include "tbk/core/ColorMath.h"

namespace {

constexpr std::uint32_t kKeyPixel = 0x413220;  // kIconKeyColor as a device-independent pixel (0x00RRGGBB)

std::uint32_t Pixel(std::uint32_t p) { return p & 0xFFFFFF; }
tbkcore::Rgb ToRgb(std::uint32_t pixel) { return tbkcore::SwapRedBlue(Pixel(pixel)); }
std::uint32_t ToPixel(tbkcore::Rgb rgb) { return tbkcore::SwapRedBlue(rgb); }

// The area an effect works on: the smaller of the rect and the image size, at the rect's top-left; the
// background under it copied into StockBitmap1 and, for the "changed pixel" effects, StockBitmap2.
struct IconArea {
    int X, Y, W, H;
};

IconArea AreaOf(const TRect& rect, TCustomImageList* images) {
    return IconArea{rect.Left, rect.Top, std::min(rect.Width(), images->Width()),
                    std::min(rect.Height(), images->Height())};
}

void CopyBackground(TCanvas* canvas, const IconArea& a, TBitmap* into) {
    into->SetSize(a.W, a.H);
    BitBlt(into->Canvas()->Handle(), 0, 0, a.W, a.H, canvas->Handle(), a.X, a.Y, SRCCOPY);
}

void FillKeyAndDraw(const IconArea& a, TCustomImageList* images, int index, TColor fill) {
    StockBitmap2->SetSize(a.W, a.H);
    StockBitmap2->Canvas()->Brush()->SetColor(fill);
    StockBitmap2->Canvas()->FillRect(Rect(0, 0, a.W, a.H));
    images->Draw(StockBitmap2->Canvas(), 0, 0, index);
}

void CopyBack(TCanvas* canvas, const IconArea& a) {
    BitBlt(canvas->Handle(), a.X, a.Y, a.W, a.H, StockBitmap1->Canvas()->Handle(), 0, 0, SRCCOPY);
}

// Runs `rule(background pixel, image pixel)` for every pixel the image covered (not the key colour) or,
// with `changedOnly`, every pixel the image changed, writing the result into StockBitmap1.
template <class Rule>
void ForImagePixels(const IconArea& a, bool changedOnly, Rule rule) {
    GdiFlush();
    for (int y = 0; y < a.H; ++y) {
        std::uint32_t* back = StockBitmap1->ScanLine(y);
        const std::uint32_t* image = StockBitmap2->ScanLine(y);
        for (int x = 0; x < a.W; ++x) {
            const bool covered = changedOnly ? Pixel(image[x]) != Pixel(back[x]) : Pixel(image[x]) != kKeyPixel;
            if (covered) back[x] = ToPixel(rule(ToRgb(back[x]), ToRgb(image[x])));
        }
    }
}

bool Usable(const IconArea& a) { return a.W > 0 && a.H > 0; }

constexpr std::uint32_t kWhitePixel = 0xFFFFFF;
constexpr std::uint32_t kBlackPixel = 0x000000;

// Turns StockBitmap2 into pure black and white by `isWhite(pixel)`, copies it into the monochrome stock
// bitmap and paints `color` onto the canvas where the mask is black. Every pixel is rewritten whole, the
// unused fourth byte too, so that the system's conversion to one bit sees only the two values.
template <class IsWhite>
void PaintThroughMask(TCanvas* canvas, const IconArea& a, TColor color, IsWhite isWhite) {
    GdiFlush();
    for (int y = 0; y < a.H; ++y) {
        std::uint32_t* image = StockBitmap2->ScanLine(y);
        for (int x = 0; x < a.W; ++x) image[x] = isWhite(Pixel(image[x])) ? kWhitePixel : kBlackPixel;
    }
    StockMonoBitmap->SetSize(a.W, a.H);
    HDC source = StockBitmap2->Canvas()->Handle();
    HDC mask = StockMonoBitmap->Canvas()->Handle();
    SetBkColor(source, RGB(255, 255, 255));  // white becomes the mask's set bits
    BitBlt(mask, 0, 0, a.W, a.H, source, 0, 0, SRCCOPY);

    // Mask bits 0 take the text colour (white: all bits through) and bits 1 the background (black: none);
    // the raster operation keeps the destination where the source is 0 and takes the brush where it is 1.
    HDC dc = canvas->Handle();
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(ResolveColor(color)) & 0xFFFFFF);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    const COLORREF oldText = SetTextColor(dc, RGB(255, 255, 255));
    const COLORREF oldBack = SetBkColor(dc, RGB(0, 0, 0));
    BitBlt(dc, a.X, a.Y, a.W, a.H, mask, 0, 0, 0xE20746);
    SetBkColor(dc, oldBack);
    SetTextColor(dc, oldText);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
}

}  // namespace

void DrawTBKIcon(TCanvas* canvas, const TRect& rect, TCustomImageList* images, int index, bool highContrast) {
    if (!highContrast) {
        images->Draw(canvas, rect.Left, rect.Top, index);
        return;
    }
    const IconArea a = AreaOf(rect, images);
    if (!Usable(a)) return;
    CopyBackground(canvas, a, StockBitmap1);
    FillKeyAndDraw(a, images, index, kIconKeyColor);
    ForImagePixels(a, false, [](tbkcore::Rgb, tbkcore::Rgb image) { return tbkcore::HighContrastPixel(image); });
    CopyBack(canvas, a);
}

void BlendTBKIcon(TCanvas* canvas, const TRect& rect, TCustomImageList* images, int index, std::uint8_t opacity) {
    const IconArea a = AreaOf(rect, images);
    if (!Usable(a)) return;
    CopyBackground(canvas, a, StockBitmap1);
    CopyBackground(canvas, a, StockBitmap2);
    images->Draw(StockBitmap2->Canvas(), 0, 0, index);
    ForImagePixels(a, true, [opacity](tbkcore::Rgb back, tbkcore::Rgb image) {
        return tbkcore::BlendPixel(back, image, opacity);
    });
    CopyBack(canvas, a);
}

void HighlightTBKIcon(TCanvas* canvas, const TRect& rect, TCustomImageList* images, int index, TColor color,
                      std::uint8_t amount) {
    const IconArea a = AreaOf(rect, images);
    if (!Usable(a)) return;
    const tbkcore::Rgb tint = static_cast<tbkcore::Rgb>(ResolveColor(color)) & 0xFFFFFF;
    CopyBackground(canvas, a, StockBitmap1);
    FillKeyAndDraw(a, images, index, kIconKeyColor);
    ForImagePixels(a, false, [tint, amount](tbkcore::Rgb, tbkcore::Rgb image) {
        return tbkcore::BlendPixel(tint, image, amount);
    });
    CopyBack(canvas, a);
}

void DrawTBKIconShadow(TCanvas* canvas, const TRect& rect, TCustomImageList* images, int index, int density) {
    // The density picks a row of the darkening table: one outside it is the caller's mistake, reported.
    TbkAssert(density >= 0 && density < 3, "TBKUtils", 712);
    const IconArea a = AreaOf(rect, images);
    if (!Usable(a)) return;
    CopyBackground(canvas, a, StockBitmap1);
    CopyBackground(canvas, a, StockBitmap2);
    images->Draw(StockBitmap2->Canvas(), 0, 0, index);
    ForImagePixels(a, true, [density](tbkcore::Rgb back, tbkcore::Rgb image) {
        return tbkcore::ShadowPixel(back, image, density);
    });
    CopyBack(canvas, a);
}

void DrawTBKIconFlatShadow(TCanvas* canvas, const TRect& rect, TCustomImageList* images, int index, TColor color) {
    const IconArea a = AreaOf(rect, images);
    if (!Usable(a)) return;
    FillKeyAndDraw(a, images, index, clWhite);
    PaintThroughMask(canvas, a, color, [](std::uint32_t pixel) {
        return pixel != kBlackPixel && !tbkcore::IsFlatShadowDark(ToRgb(pixel));
    });
}

void DrawTBKIconFullShadow(TCanvas* canvas, const TRect& rect, TCustomImageList* images, int index, TColor color) {
    const IconArea a = AreaOf(rect, images);
    if (!Usable(a)) return;
    FillKeyAndDraw(a, images, index, kIconKeyColor);
    PaintThroughMask(canvas, a, color, [](std::uint32_t pixel) { return pixel == kKeyPixel; });
}
