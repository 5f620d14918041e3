#pragma once
// Colour, drawing and icon helpers of the themed toolbars, and their stock drawing objects.
//
// Every routine takes class-library colours: a system colour (high bit set) is resolved with GetSysColor
// first; clNone (0x1FFFFFFF) means "no colour". Results are RGB (0x00BBGGRR). The arithmetic itself lives
// in tbk/core/ColorMath.h, without system headers.
//
// Names that another unit also exports live in namespace Tbkutils (DrawDraggingOutline, and the bound
// UpdateLayeredWindow and AlphaBlend, which the system header declares too).

#include <windows.h>

#include <cstdint>

#include "forms/Controls.h"
#include "forms/Graphics.h"
#include "forms/ImgList.h"

// ---- colour arithmetic ----
// A system colour turned into RGB; any other value unchanged (clNone stays clNone).
TColor ResolveColor(TColor color);
void GetRGB(TColor color, int& r, int& g, int& b);
TColor GetBGR(TColor color);
// Per channel (c1 * w + c2 * (255 - w)) div 256; a weight of 256 or more is an assertion failure.
TColor MixColors(TColor c1, TColor c2, int weight);
// MixColors, then the nearest colour the screen shows.
TColor NearestMixedColor(TColor c1, TColor c2, int weight);
bool SameColors(TColor c1, TColor c2);
TColor Lighten(TColor color, int amount);
int ColorIntensity(TColor color);
bool IsDarkColor(TColor color, int threshold);
// Weight below 100: percent; from 100 on: per mille.
TColor Blend(TColor c1, TColor c2, int weight);
// Moves `color` until it stands far enough from `background`; always returns it as RGB.
void SetContrast(TColor& color, TColor background, int contrast);

// ---- drawing ----
// clNone paints nothing and answers false.
bool FillRectEx(TCanvas* canvas, const TRect& rect, TColor color);
bool FillRectEx2(HDC dc, const TRect& rect, TColor color);
// With `adjust` the rect then shrinks by 1 on every side, also for clNone.
bool FrameRectEx(TCanvas* canvas, TRect& rect, TColor color, bool adjust);
// A one-pixel bevel; the rect ends 1 smaller on every side.
void Frame3D(TCanvas* canvas, TRect& rect, TColor topLeft, TColor bottomRight);
// A two-colour 8 x 8 checker.
void DitherRect(TCanvas* canvas, const TRect& rect, TColor c1, TColor c2);
void DrawLineEx(TCanvas* canvas, int x1, int y1, int x2, int y2, TColor color);
void FillLongword(std::uint32_t* destination, int count, std::uint32_t value);
void MoveLongword(const std::uint32_t* source, std::uint32_t* destination, int count);
// The client size of a control (for an MDI parent form: its MDI client window's size).
TPoint GetClientSizeEx(TControl* control);
// The MDI client window of an MDI parent form that is not being designed, once it exists; nil for any other
// control. It fills the room the form's docks and other aligned controls leave.
HWND MDIClientWindowOf(TControl* control);

// ---- icon effects (canvas, rect, image list, index, ...) ----
void DrawTBKIcon(TCanvas* canvas, const TRect& rect, TCustomImageList* images, int index, bool highContrast);
void BlendTBKIcon(TCanvas* canvas, const TRect& rect, TCustomImageList* images, int index, std::uint8_t opacity);
void HighlightTBKIcon(TCanvas* canvas, const TRect& rect, TCustomImageList* images, int index, TColor color,
                      std::uint8_t amount);
// Density 0..2; any other (3 or more, or below 0) is an assertion failure.
void DrawTBKIconShadow(TCanvas* canvas, const TRect& rect, TCustomImageList* images, int index, int density);
// The dark parts of the image (black, or darker than a weighted 46081) painted in `color`.
void DrawTBKIconFlatShadow(TCanvas* canvas, const TRect& rect, TCustomImageList* images, int index, TColor color);
// The image's whole silhouette painted in `color`.
void DrawTBKIconFullShadow(TCanvas* canvas, const TRect& rect, TCustomImageList* images, int index, TColor color);

// The key colour marking scratch pixels an image did not cover.
constexpr TColor kIconKeyColor = static_cast<TColor>(0x203241);

// ---- stock objects (made at unit start, remade by RecreateStock on every system change) ----
extern TBitmap* StockBitmap1;
extern TBitmap* StockBitmap2;
extern TBitmap* StockMonoBitmap;
extern TBitmap* StockCompatibleBitmap;  // 8 pixels wide; nearest colours are asked and text measured here
extern TFont* SmCaptionFont;
// Loads the small-caption font of the non-client metrics into `font`; it keeps its defaults when the
// system has none.
void LoadSmallCaptionFont(TFont* font);
void RecreateStock();

namespace Tbkutils {
// The framework's half-tone invert frame with frame sizes 3 and 2 (x and y) for both rects; either may be nil.
void DrawDraggingOutline(HDC dc, const TRect* newRect, const TRect* oldRect);

using TUpdateLayeredWindow = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);
using TAlphaBlend = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
extern TUpdateLayeredWindow UpdateLayeredWindow;  // nil where user32 lacks it
extern TAlphaBlend AlphaBlend;                    // nil without "msimg32.dll"
extern HMODULE MSIMG_MODULE;
}  // namespace Tbkutils

// Unit start-up and exit.
void TBKUtilsInit();
void TBKUtilsDone();
