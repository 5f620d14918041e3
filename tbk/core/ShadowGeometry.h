#pragma once
// Where the drop shadows of one or two popup rectangles go, and the premultiplied alpha that fills them,
// without any system header.

#include <cstdint>
#include <vector>

#include "rtl/Types.h"

namespace tbkcore {

// Shaded (rounded) corners of a shadow strip: at its start (left or top) and at its end.
enum ShadowEdge : unsigned { seStart = 1, seEnd = 2 };

struct ShadowStrip {
    TRect Bounds;
    bool Vertical = false;  // a strip right of a window; else a strip below one
    unsigned Edges = 0;     // ShadowEdge bits
    friend bool operator==(const ShadowStrip&, const ShadowStrip&) = default;
};

// The strips for two screen rectangles (either may be empty) and the shadow size, in the order they are
// made: vertical before horizontal within each case as the windows are created.
std::vector<ShadowStrip> ShadowStrips(const TRect& rect1, const TRect& rect2, int size);

// The size actually used: halved for low colour or when neither layered windows nor alpha blending exist.
int EffectiveShadowSize(int size, bool lowColor, bool canBlend);

// 32-bit pixels of black with premultiplied alpha in the top byte, row by row from the top.
std::vector<std::uint32_t> HorzShadowPixels(int width, int height, unsigned edges);
std::vector<std::uint32_t> VertShadowPixels(int width, int height, unsigned edges);

}  // namespace tbkcore
