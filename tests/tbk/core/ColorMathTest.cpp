// Colour arithmetic of the themed toolbars: exact values of the mixing rules and the distance the contrast
// rule reaches.
#include <gtest/gtest.h>

#include <climits>

#include "tbk/core/ColorMath.h"

using namespace tbkcore;

namespace {

struct MixCase {
    Rgb c1, c2;
    unsigned weight;
    Rgb expected;
};

class MixColors : public ::testing::TestWithParam<MixCase> {};

TEST_P(MixColors, GivesEachChannelItsWeightedShareDividedBy256) {
    const MixCase& c = GetParam();
    EXPECT_EQ(MixRgb(c.c1, c.c2, c.weight), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, MixColors, ::testing::Values(
    MixCase{0xFFFFFF, 0x000000, 255, 0xFEFEFE},   // never quite reaches the first colour
    MixCase{0xFFFFFF, 0x000000, 0, 0x000000},
    MixCase{0x000000, 0xFFFFFF, 0, 0xFEFEFE},
    MixCase{0x0000FF, 0x000000, 255, 0x0000FE},   // red does not spill into green
    MixCase{0xFF0000, 0x00FF00, 128, 0x7F7E00},   // 255 * 128 and 255 * 127, each div 256
    MixCase{0x123456, 0xABCDEF, 64, 0x84A5C7}));

struct BlendCase {
    Rgb c1, c2;
    int weight;
    Rgb expected;
};

class Blend : public ::testing::TestWithParam<BlendCase> {};

TEST_P(Blend, TakesPercentBelow100AndPerMilleFrom100) {
    const BlendCase& c = GetParam();
    EXPECT_EQ(BlendRgb(c.c1, c.c2, c.weight), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, Blend, ::testing::Values(
    BlendCase{0xFFFFFF, 0x000000, 50, 0x808080},   // half, rounded up
    BlendCase{0xFFFFFF, 0x000000, 100, 0x1A1A1A},  // 100 per mille: a tenth
    BlendCase{0xFFFFFF, 0x000000, 99, 0xFCFCFC},
    BlendCase{0xFFFFFF, 0x000000, 1000, 0xFFFFFF},
    BlendCase{0x0000FF, 0xFF0000, 0, 0xFF0000}));

TEST(ColorChannels, LightenClampsEveryChannel) {
    EXPECT_EQ(LightenRgb(0x10F080, 32), 0x30FFA0u);
    EXPECT_EQ(LightenRgb(0x10F080, -32), 0x00D060u);
    // Amounts at the ends of int: white and black, without overflowing on the way.
    EXPECT_EQ(LightenRgb(0x10F080, INT_MAX), 0xFFFFFFu);
    EXPECT_EQ(LightenRgb(0x10F080, INT_MAX - 100), 0xFFFFFFu);
    EXPECT_EQ(LightenRgb(0x10F080, INT_MIN), 0x000000u);
    EXPECT_EQ(LightenRgb(0x10F080, 255), 0xFFFFFFu);
    EXPECT_EQ(LightenRgb(0xFFFFFF, -255), 0x000000u);
}

TEST(ColorChannels, DarknessThresholdsAtTheEndsOfIntAnswerAllOrNone) {
    for (Rgb c : {0x000000u, 0x808080u, 0xFFFFFFu}) {
        EXPECT_TRUE(IsDarkRgb(c, INT_MAX)) << std::hex << c;
        EXPECT_TRUE(IsDarkRgb(c, 8388608)) << std::hex << c;  // the first threshold whose x 256 overflows
        EXPECT_TRUE(IsDarkRgb(c, 256)) << std::hex << c;
        EXPECT_FALSE(IsDarkRgb(c, 0)) << std::hex << c;
        EXPECT_FALSE(IsDarkRgb(c, -8388609)) << std::hex << c;
        EXPECT_FALSE(IsDarkRgb(c, INT_MIN)) << std::hex << c;
    }
    EXPECT_FALSE(IsDarkRgb(0xFFFFFF, 255));  // 255 * 256 is not below 255 * 256
    EXPECT_TRUE(IsDarkRgb(0x000000, 1));
}

TEST(ColorChannels, BlendWeightsFarOutOfRangeClampWithoutOverflow) {
    EXPECT_EQ(BlendRgb(0xFFFFFF, 0x000000, INT_MAX), 0xFFFFFFu);
    EXPECT_EQ(BlendRgb(0x000000, 0xFFFFFF, INT_MAX), 0x000000u);
    EXPECT_EQ(BlendRgb(0xFFFFFF, 0x000000, INT_MIN), 0x000000u);
    EXPECT_EQ(BlendRgb(0x000000, 0xFFFFFF, INT_MIN), 0xFFFFFFu);
}

TEST(ColorChannels, IntensityAndDarknessUseTheirOwnWeights) {
    EXPECT_EQ(IntensityOf(0xFFFFFF), 255);
    EXPECT_EQ(IntensityOf(0x0000FF), 76);    // red: 255 * 77 shr 8
    EXPECT_EQ(IntensityOf(0xFF0000), 27);    // blue: 255 * 28 shr 8
    EXPECT_TRUE(IsDarkRgb(0x636363, 100));   // 99 * 256 < 100 * 256
    EXPECT_FALSE(IsDarkRgb(0x646464, 100));
}

TEST(ColorChannels, SwapRedBlueExchangesTheOuterBytes) { EXPECT_EQ(SwapRedBlue(0x00123456), 0x00563412u); }

TEST(ContrastRule, BlackToWhiteIsAbout441) { EXPECT_NEAR(ColorDistance(0x000000, 0xFFFFFF), 440.85f, 0.05f); }

TEST(ContrastRule, LeavesAColourFarEnoughAlone) {
    EXPECT_EQ(ContrastRgb(0x000000, 0xFFFFFF, 100), 0x000000u);
    EXPECT_EQ(ContrastRgb(0x808080, 0x000000, 50), 0x808080u);
}

struct ContrastCase {
    Rgb color, background;
    int contrast;
};

class ContrastReaches : public ::testing::TestWithParam<ContrastCase> {};

// The moved colour stands (within rounding) at least the required distance from the background, and only
// a colour on the far side of black or white could not reach it.
TEST_P(ContrastReaches, TheRequiredDistance) {
    const ContrastCase& c = GetParam();
    const float fromBlack = ColorDistance(c.background, 0);
    const float required = fromBlack >= 220 ? c.contrast : c.contrast * (2 - fromBlack / 220);
    const Rgb moved = ContrastRgb(c.color, c.background, c.contrast);
    EXPECT_NE(moved, c.color);
    EXPECT_GE(ColorDistance(moved, c.background), required - 2.0f) << std::hex << moved;
}

INSTANTIATE_TEST_SUITE_P(Table, ContrastReaches, ::testing::Values(
    ContrastCase{0xF0F0F0, 0xFFFFFF, 60},   // light grey on white moves toward black
    ContrastCase{0xD0D0D0, 0xC0C0C0, 80},
    ContrastCase{0x202020, 0x000000, 60},   // dark grey on black moves toward white
    ContrastCase{0x0000C0, 0x0000D0, 70},
    ContrastCase{0x80FF80, 0x70F070, 40}));

TEST(ContrastRule, ABackgroundOffTheLineDoesNotTurnTheColourBlack) {
    // Blue on a slightly different blue, asked for more distance than the line allows on that side.
    for (Rgb background : {0xFFFFF0u, 0xF0F0FFu, 0x10FF10u})
        for (Rgb color : {0xFFFFFFu, 0xF8F8F8u, 0xE0FFE0u}) {
            const Rgb moved = ContrastRgb(color, background, 30);
            EXPECT_NE(moved, 0x000000u) << std::hex << color << " on " << background;
        }
}

TEST(IconPixels, HighContrastInvertsTheExtremesAndLightens) {
    EXPECT_EQ(HighContrastPixel(0xFFFFFF), 0x202020u);  // bright becomes black, lightened
    EXPECT_EQ(HighContrastPixel(0x000000), 0xFFFFFFu);  // dark becomes white
    EXPECT_EQ(HighContrastPixel(0x808080), 0xA0A0A0u);  // in between keeps its colour, lightened
}

TEST(IconPixels, BlendAndShadowUseTheirWeights) {
    EXPECT_EQ(BlendPixel(0xFFFFFF, 0x000000, 128), 0x7E7E7Eu);
    EXPECT_EQ(BlendPixel(0x000000, 0xFFFFFF, 255), 0xFEFEFEu);
    // White background under a black image pixel: factor A at each density.
    EXPECT_EQ(ShadowPixel(0xFFFFFF, 0x000000, 0), 0xA9A9A9u);  // 255 * 170 shr 8
    EXPECT_EQ(ShadowPixel(0xFFFFFF, 0x000000, 1), 0xDFDFDFu);  // 255 * 224 shr 8
    EXPECT_EQ(ShadowPixel(0xFFFFFF, 0x000000, 2), 0xF2F2F2u);  // 255 * 243 shr 8
    // Red weighs 29, blue 76: a pure blue image pixel darkens less than a pure red one.
    EXPECT_EQ(ShadowPixel(0xFFFFFF, 0x0000FF, 0), 0xB2B2B2u);  // red: f = 28 / 3 + 170 = 179
    EXPECT_EQ(ShadowPixel(0xFFFFFF, 0xFF0000, 0), 0xC2C2C2u);  // blue: f = 75 / 3 + 170 = 195
}

TEST(IconPixels, ShadowDensitiesOutsideTheTableReadItsNearestRow) {
    for (Rgb image : {0x000000u, 0x0000FFu, 0xFF0000u, 0xFFFFFFu}) {
        EXPECT_EQ(ShadowPixel(0xFFFFFF, image, -1), ShadowPixel(0xFFFFFF, image, 0)) << std::hex << image;
        EXPECT_EQ(ShadowPixel(0xFFFFFF, image, INT_MIN), ShadowPixel(0xFFFFFF, image, 0)) << std::hex << image;
        EXPECT_EQ(ShadowPixel(0xFFFFFF, image, 3), ShadowPixel(0xFFFFFF, image, 2)) << std::hex << image;
    }
}

TEST(IconPixels, FlatShadowKeepsDarkPixels) {
    EXPECT_TRUE(IsFlatShadowDark(0x000000));
    EXPECT_TRUE(IsFlatShadowDark(0x909090));    // 144 * 255 = 36720
    EXPECT_FALSE(IsFlatShadowDark(0xB5B5B5));   // 181 * 255 = 46155
}

}  // namespace
