// Drop-shadow geometry and the alpha of its strips.
#include <gtest/gtest.h>

#include "tbk/core/ShadowGeometry.h"

using namespace tbkcore;

namespace {

struct GeometryCase {
    const char* name;
    TRect r1, r2;
    std::vector<ShadowStrip> expected;
};

class ShadowPlaces : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(ShadowPlaces, AsTheRectanglesLie) {
    const GeometryCase& c = GetParam();
    EXPECT_EQ(ShadowStrips(c.r1, c.r2, 4), c.expected);
}

ShadowStrip V(int l, int t, int r, int b, unsigned e) { return ShadowStrip{Rect(l, t, r, b), true, e}; }
ShadowStrip H(int l, int t, int r, int b, unsigned e) { return ShadowStrip{Rect(l, t, r, b), false, e}; }
constexpr unsigned kBoth = seStart | seEnd;

INSTANTIATE_TEST_SUITE_P(Table, ShadowPlaces, ::testing::Values(
    GeometryCase{"none", TRect{}, TRect{}, {}},
    // A 100 x 50 window at (10, 20): a strip right from y + 4, a strip below from x + 4 to right + 4.
    GeometryCase{"one", Bounds(10, 20, 100, 50), TRect{},
                 {V(110, 24, 114, 70, seStart), H(14, 70, 114, 74, kBoth)}},
    GeometryCase{"second only", TRect{}, Bounds(10, 20, 100, 50),
                 {V(110, 24, 114, 70, seStart), H(14, 70, 114, 74, kBoth)}},
    // A submenu to the right, lower and shorter than its parent menu.
    GeometryCase{"side by side", Rect(0, 0, 100, 200), Rect(100, 50, 180, 150),
                 {V(100, 4, 104, 50, seStart), V(180, 54, 184, 154, kBoth), H(4, 200, 100, 204, seStart),
                  V(100, 150, 104, 204, kBoth), H(100, 150, 180, 154, 0)}},
    // The left one ends higher: its right strip runs on below it.
    GeometryCase{"side by side, right taller", Rect(100, 0, 180, 300), Rect(0, 0, 100, 200),
                 {V(180, 4, 184, 304, kBoth), H(4, 200, 100, 204, seStart), H(104, 300, 180, 304, seStart)}},
    GeometryCase{"overlapping, not side by side", Rect(0, 0, 100, 100), Rect(50, 50, 150, 150), {}},
    // A popup under a toolbar button: the button above, the popup below and wider.
    GeometryCase{"stacked", Rect(10, 0, 60, 20), Rect(10, 20, 160, 120),
                 {H(14, 120, 164, 124, kBoth), V(60, 4, 64, 20, seStart), V(160, 24, 164, 120, seStart)}},
    GeometryCase{"stacked, lower narrower", Rect(0, 0, 200, 20), Rect(20, 20, 120, 80),
                 {H(4, 20, 20, 24, seStart), H(24, 80, 124, 84, kBoth), V(200, 4, 204, 20, seStart),
                  H(120, 20, 204, 24, kBoth), V(120, 21, 124, 80, 0)}}),
    [](const ::testing::TestParamInfo<GeometryCase>& info) {
        std::string n = info.param.name;
        for (char& ch : n) if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(ShadowSize, HalvedForLowColourOrWithoutBlending) {
    EXPECT_EQ(EffectiveShadowSize(5, false, true), 5);
    EXPECT_EQ(EffectiveShadowSize(5, true, true), 2);
    EXPECT_EQ(EffectiveShadowSize(5, false, false), 2);
}

std::uint32_t AlphaAt(const std::vector<std::uint32_t>& px, int width, int x, int y) {
    return px.at(static_cast<size_t>(y * width + x)) >> 24;
}

TEST(ShadowAlpha, StraightPartFadesAwayFromTheWindow) {
    const auto px = HorzShadowPixels(20, 4, 0);
    for (int x = 0; x < 20; ++x) {
        EXPECT_EQ(AlphaAt(px, 20, x, 0), 255u);
        EXPECT_EQ(AlphaAt(px, 20, x, 1), 191u);
        EXPECT_EQ(AlphaAt(px, 20, x, 3), 63u);
    }
    for (std::uint32_t p : px) EXPECT_EQ(p & 0xFFFFFFu, 0u);  // black, premultiplied
    const auto v = VertShadowPixels(4, 10, 0);
    EXPECT_EQ(AlphaAt(v, 4, 0, 5), 255u);
    EXPECT_EQ(AlphaAt(v, 4, 2, 5), 127u);
}

TEST(ShadowAlpha, CornersRoundOff) {
    // A 4-pixel strip shaded at both ends: 4 x 4 corners at x 0..3 and 16..19.
    const auto px = HorzShadowPixels(20, 4, seStart | seEnd);
    EXPECT_EQ(AlphaAt(px, 20, 3, 0), 255u);   // the corner's inner point
    EXPECT_EQ(AlphaAt(px, 20, 0, 0), 63u);    // dx 3: (3 + 3) * 128 / 4 = 192
    EXPECT_EQ(AlphaAt(px, 20, 0, 3), 0u);     // far corner: (3 + 3 + 3) * 32 = 288
    EXPECT_EQ(AlphaAt(px, 20, 16, 0), 255u);  // the end corner mirrors it
    EXPECT_EQ(AlphaAt(px, 20, 19, 0), 63u);
    const auto v = VertShadowPixels(4, 20, seStart);
    EXPECT_EQ(AlphaAt(v, 4, 0, 3), 255u);
    EXPECT_EQ(AlphaAt(v, 4, 0, 0), 63u);
    EXPECT_EQ(AlphaAt(v, 4, 0, 19), 255u);    // no shaded end: straight to the bottom
}

TEST(ShadowAlpha, CornersThatDoNotFitShareTheLength) {
    // Width 6 for two corners of 4: each gets 3.
    const auto both = HorzShadowPixels(6, 4, seStart | seEnd);
    EXPECT_EQ(AlphaAt(both, 6, 2, 0), 191u);  // M = 4: dx = |2 - 3| = 1 -> e = (1 + 1) * 128 / 4
    EXPECT_EQ(AlphaAt(both, 6, 3, 0), 191u);
    // One shaded corner takes the whole width of 3.
    const auto one = HorzShadowPixels(3, 4, seStart);
    EXPECT_EQ(AlphaAt(one, 3, 2, 0), 191u);
    EXPECT_EQ(one.size(), 12u);
}

}  // namespace
