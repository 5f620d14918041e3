#pragma once
// Colour arithmetic of the themed toolbars on plain RGB values (0x00BBGGRR), without any system header.
// System colours are resolved by the callers (tbk/TBKUtils.h) before they come here.

#include <cstdint>

namespace tbkcore {

using Rgb = std::uint32_t;

constexpr int RedOf(Rgb c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(Rgb c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Rgb c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr Rgb MakeRgb(int r, int g, int b) {
    return static_cast<Rgb>(r) | (static_cast<Rgb>(g) << 8) | (static_cast<Rgb>(b) << 16);
}

// R and B bytes swapped (the order of 32-bit device-independent pixels).
Rgb SwapRedBlue(Rgb c);
// Per channel (c1 * w + c2 * (255 - w)) div 256, done on the red-blue and the green lanes at once.
// The weight must be below 256 (the wrapper asserts it).
Rgb MixRgb(Rgb c1, Rgb c2, unsigned weight);
// Below 100 the weight is a percentage, from 100 on per mille; each channel is rounded.
Rgb BlendRgb(Rgb c1, Rgb c2, int weight);
// Every channel moved by amount (may be negative), clamped to 0..255.
Rgb LightenRgb(Rgb c, int amount);
int IntensityOf(Rgb c);                      // (R * 77 + G * 151 + B * 28) shr 8
bool IsDarkRgb(Rgb c, int threshold);        // R * 76 + G * 150 + B * 30 < threshold * 256

// Distance of two colours in the perceptual scaling (R * 0.764706, G * 1.52941, B * 0.254902): black to
// white is about 441.
float ColorDistance(Rgb a, Rgb b);
// Moves `c` along its line from black or white until it stands `contrast` (scaled for dark backgrounds)
// away from `background`; a colour already far enough comes back unchanged.
Rgb ContrastRgb(Rgb c, Rgb background, int contrast);

// Per-pixel rules of the icon effects, on 0x00BBGGRR values (device-independent pixels are swapped first).
// High contrast: bright (weighted R*76 + G*150 + B*29 above 0xFD00) to black, dark (below 25600) to white,
// then lightened by 32.
Rgb HighContrastPixel(Rgb image);
// Background and image mixed with the image's weight `opacity` (shr 8).
Rgb BlendPixel(Rgb background, Rgb image, unsigned opacity);
// The background darkened by an image pixel at shadow density 0..2; the factor weighs red 29 and blue 76,
// the other way round from the intensity rules, as the shadows have always been drawn.
Rgb ShadowPixel(Rgb background, Rgb image, int density);
// True when a pixel of the flat shadow mask stays dark.
bool IsFlatShadowDark(Rgb image);

}  // namespace tbkcore
