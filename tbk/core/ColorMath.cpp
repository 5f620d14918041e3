#include "tbk/core/ColorMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tbkcore {

namespace {

int Clamp255(int v) { return std::clamp(v, 0, 255); }

// The scaled space of the contrast rule: 0..255 per channel maps onto 0..195, 0..390 and 0..65.
struct Scaled {
    float V[3];
};
constexpr float kScale[3] = {0.764706f, 1.52941f, 0.254902f};
constexpr float kScaledMax[3] = {195.0f, 390.0f, 65.0f};

Scaled ToScaled(Rgb c) {
    return Scaled{{RedOf(c) * kScale[0], GreenOf(c) * kScale[1], BlueOf(c) * kScale[2]}};
}

float Length(const Scaled& s) { return std::sqrt(s.V[0] * s.V[0] + s.V[1] * s.V[1] + s.V[2] * s.V[2]); }

Scaled Mirrored(const Scaled& s) {
    return Scaled{{kScaledMax[0] - s.V[0], kScaledMax[1] - s.V[1], kScaledMax[2] - s.V[2]}};
}

Rgb FromScaled(const Scaled& s) {
    int channel[3];
    for (int i = 0; i < 3; ++i) {
        float v = s.V[i];
        if (std::isnan(v)) v = 0.0f;
        v = std::clamp(v, 0.0f, kScaledMax[i]);
        channel[i] = Clamp255(static_cast<int>(v / kScale[i] + 0.5f));
    }
    return MakeRgb(channel[0], channel[1], channel[2]);
}

}  // namespace

Rgb SwapRedBlue(Rgb c) { return (c & 0xFF00FF00u) | ((c & 0xFF) << 16) | ((c >> 16) & 0xFF); }

Rgb MixRgb(Rgb c1, Rgb c2, unsigned weight) {
    const Rgb rest = 255 - weight;
    const Rgb redBlue = (((c1 & 0xFF00FF) * weight + (c2 & 0xFF00FF) * rest) >> 8) & 0xFF00FF;
    const Rgb green = (((c1 & 0x00FF00) * weight + (c2 & 0x00FF00) * rest) >> 8) & 0x00FF00;
    return redBlue | green;
}

Rgb BlendRgb(Rgb c1, Rgb c2, int weight) {
    const int d = weight < 100 ? 100 : 1000;
    // Wide enough for any weight: a weight far outside 0..1000 is clamped per channel, never overflows.
    auto channel = [&](int a, int b) {
        const std::int64_t w = weight, sum = a * w + b * (d - w) + d / 2;
        return static_cast<int>(std::clamp<std::int64_t>(sum / d, 0, 255));
    };
    return MakeRgb(Clamp255(channel(RedOf(c1), RedOf(c2))), Clamp255(channel(GreenOf(c1), GreenOf(c2))),
                   Clamp255(channel(BlueOf(c1), BlueOf(c2))));
}

Rgb LightenRgb(Rgb c, int amount) {
    // Any amount beyond a whole channel gives white or black; clamping it first keeps the sums in range.
    const int a = std::clamp(amount, -255, 255);
    return MakeRgb(Clamp255(RedOf(c) + a), Clamp255(GreenOf(c) + a), Clamp255(BlueOf(c) + a));
}

int IntensityOf(Rgb c) { return (RedOf(c) * 77 + GreenOf(c) * 151 + BlueOf(c) * 28) >> 8; }

bool IsDarkRgb(Rgb c, int threshold) {
    // The weighted sum lies in 0..255 * 256: from 256 on every colour is dark, from 0 down none is, so
    // clamping the threshold to 0..256 answers the same and keeps threshold * 256 within int.
    const int t = std::clamp(threshold, 0, 256);
    return RedOf(c) * 76 + GreenOf(c) * 150 + BlueOf(c) * 30 < t * 256;
}

float ColorDistance(Rgb a, Rgb b) {
    const Scaled sa = ToScaled(a), sb = ToScaled(b);
    return Length(Scaled{{sa.V[0] - sb.V[0], sa.V[1] - sb.V[1], sa.V[2] - sb.V[2]}});
}

Rgb ContrastRgb(Rgb c, Rgb background, int contrast) {
    const float fromBlack = ColorDistance(background, 0);
    const float required = fromBlack >= 220.0f ? static_cast<float>(contrast)
                                               : static_cast<float>(contrast) * (2.0f - fromBlack / 220.0f);
    if (ColorDistance(background, c) > required) return c;

    Scaled sc = ToScaled(c), sb = ToScaled(background);
    const float cLen = Length(sc), bLen = Length(sb);
    const bool fromWhite = cLen > bLen ? !(bLen >= 442.0f - required) : !(bLen >= required);
    if (fromWhite) {
        sc = Mirrored(sc);
        sb = Mirrored(sb);
    }
    float n = Length(sc);
    if (n < 0.01f) n = 0.01f;
    const float p = (sc.V[0] * sb.V[0] + sc.V[1] * sb.V[1] + sc.V[2] * sb.V[2]) / n;
    float offset2 = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float e = sc.V[i] * p / n - sb.V[i];
        offset2 += e * e;
    }
    // A background farther from the line than the required distance has no point at that distance; the
    // nearest point of the line (the foot of the perpendicular) is then the best there is, rather than black.
    const float radicand = std::max(required * required - offset2, 0.0f);
    const float t = p - std::sqrt(radicand);
    Scaled moved{{sc.V[0] * t / n, sc.V[1] * t / n, sc.V[2] * t / n}};
    if (fromWhite) moved = Mirrored(moved);
    return FromScaled(moved);
}

Rgb HighContrastPixel(Rgb image) {
    const int weighted = RedOf(image) * 76 + GreenOf(image) * 150 + BlueOf(image) * 29;
    Rgb result = image;
    if (weighted > 0xFD00)
        result = 0x000000;
    else if (weighted < 25600)
        result = 0xFFFFFF;
    return LightenRgb(result, 32);
}

Rgb BlendPixel(Rgb background, Rgb image, unsigned opacity) {
    const int o = static_cast<int>(opacity);
    auto channel = [o](int b, int i) { return (b * (255 - o) + i * o) >> 8; };
    return MakeRgb(channel(RedOf(background), RedOf(image)), channel(GreenOf(background), GreenOf(image)),
                   channel(BlueOf(background), BlueOf(image)));
}

Rgb ShadowPixel(Rgb background, Rgb image, int density) {
    static constexpr int kDivisor[3] = {3, 8, 20};
    static constexpr int kBase[3] = {170, 224, 243};
    // The drawing routine refuses other densities; the tables are never read outside their rows.
    const int row = std::clamp(density, 0, 2);
    const int f = ((RedOf(image) * 29 + GreenOf(image) * 150 + BlueOf(image) * 76) >> 8) / kDivisor[row] +
                  kBase[row];
    return MakeRgb((RedOf(background) * f) >> 8, (GreenOf(background) * f) >> 8, (BlueOf(background) * f) >> 8);
}

bool IsFlatShadowDark(Rgb image) { return RedOf(image) * 76 + GreenOf(image) * 150 + BlueOf(image) * 29 < 46081; }

}  // namespace tbkcore
