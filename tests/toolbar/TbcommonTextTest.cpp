/*
 * Checks the text helpers of Tbcommon by drawing into TextSurface, a TestSurface with a 12-pixel
 * non-antialiased font selected. It covers widths with and without accelerator prefixes, the font
 * turned by CreateRotatedFont, and DrawRotatedText with its underline, prefix flags, end ellipsis,
 * centring and clipping. Most checks compare the drawn pixels with a reference drawing of the
 * expected text, so an ellipsis result is judged by its picture.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/toolbar/ToolbarTestSupport.h"
#include "toolbar/Tbcommon.h"

using mq::testing::TestSurface;

namespace {

// A surface with black text on white in a 12-pixel TrueType face.
class TextSurface : public TestSurface {
public:
    TextSurface(int width, int height, const wchar_t* face = L"Arial") : TestSurface(width, height) {
        // A height of -12 asks for a 12-pixel character height. Non-antialiased output keeps
        // pixels black or white, so IsDark and the difference counts are exact.
        FFont = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            NONANTIALIASED_QUALITY, DEFAULT_PITCH, face);
        FOld = SelectObject(DC(), FFont);
        SetTextColor(DC(), RGB(0, 0, 0));
        SetBkMode(DC(), TRANSPARENT);
    }
    ~TextSurface() {
        // The original font goes back into the DC before the created one is deleted, because a
        // font selected into a DC must not be deleted.
        SelectObject(DC(), FOld);
        DeleteObject(FFont);
    }
    // The argument false measures the text as given, ampersand included; the test below shows that
    // true leaves the prefix out.
    int Width(const std::string& text) { return GetTextWidth(DC(), text, false); }
    // Width along the turned text, measured in the turned font.
    int TurnedWidth(const std::string& text) {
        HFONT turned = CreateRotatedFont(DC());
        HGDIOBJ old = SelectObject(DC(), turned);
        const int width = GetTextWidth(DC(), text, false);
        SelectObject(DC(), old);
        DeleteObject(turned);
        return width;
    }

private:
    HFONT FFont = nullptr;
    HGDIOBJ FOld = nullptr;
};

TEST(GetTextWidth, MeasuresWithOrWithoutAccelerators) {
    TextSurface surface(10, 10);
    EXPECT_EQ(GetTextWidth(surface.DC(), "&File", true), surface.Width("File"));
    EXPECT_GT(GetTextWidth(surface.DC(), "&File", false), surface.Width("File"));
    EXPECT_GT(surface.Width("自訂"), surface.Width("自"));  // wide API: two characters, not six bytes
    EXPECT_GT(GetTextHeight(surface.DC()), 10);
}

TEST(CreateRotatedFont, TurnsTheFontAndReplacesMsSansSerif) {
    TextSurface surface(10, 10, L"MS Sans Serif");
    HFONT turned = CreateRotatedFont(surface.DC());
    ASSERT_NE(turned, nullptr);
    LOGFONTW font{};
    GetObjectW(turned, sizeof(font), &font);
    DeleteObject(turned);
    // 2700 tenths of a degree is 270 degrees, so the text runs top to bottom. The forced TrueType
    // precision and the face swap give a face that can turn, while the height stays -12.
    EXPECT_EQ(font.lfEscapement, 2700);
    EXPECT_EQ(font.lfOrientation, 2700);
    EXPECT_EQ(font.lfOutPrecision, OUT_TT_ONLY_PRECIS);
    EXPECT_STREQ(font.lfFaceName, L"Arial");
    EXPECT_EQ(font.lfHeight, -12);
}

TEST(DrawRotatedText, RunsTopToBottomAndUnderlinesTheAccelerator) {
    TextSurface surface(40, 120);
    DrawRotatedText(surface.DC(), "&WWWW", TRect{0, 0, 40, 120}, 0);
    surface.Save("DrawRotatedText_Accelerator");
    const RECT ink = surface.InkBounds();
    EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left));  // taller than wide

    TEXTMETRICW metrics;
    GetTextMetricsW(surface.DC(), &metrics);
    const int x = (40 - metrics.tmHeight) / 2;
    // The turned line is centred across the 40-pixel width by its cell height, for example (40 -
    // 15) / 2 = 12. The underline sits 2 pixels short of the descent from there.
    const int lineX = x + metrics.tmDescent - 2;
    // This is the accelerator W's length along the turned text, so rows 0 up to it should carry
    // the underline.
    const int accel = surface.TurnedWidth("W");
    for (int y = 0; y < accel; ++y) EXPECT_TRUE(surface.IsDark(lineX, y)) << "underline at " << y;
    EXPECT_FALSE(surface.IsDark(lineX, accel + 1));  // only under the accelerator

    TextSurface hidden(40, 120);
    DrawRotatedText(hidden.DC(), "&WWWW", TRect{0, 0, 40, 120}, DT_HIDEPREFIX);
    for (int y = 0; y < accel; ++y) EXPECT_FALSE(hidden.IsDark(lineX, y)) << "no underline at " << y;
    TextSurface plain(40, 120);
    DrawRotatedText(plain.DC(), "WWWW", TRect{0, 0, 40, 120}, 0);
    // With DT_HIDEPREFIX the picture equals the text without the ampersand, so only the underline
    // was dropped.
    EXPECT_EQ(hidden.Differences(plain), 0);
}

TEST(DrawRotatedText, NoPrefixShowsTheAmpersand) {
    TextSurface withPrefix(40, 120);
    DrawRotatedText(withPrefix.DC(), "A&&B", TRect{0, 0, 40, 120}, 0);
    TextSurface noPrefix(40, 120);
    DrawRotatedText(noPrefix.DC(), "A&B", TRect{0, 0, 40, 120}, DT_NOPREFIX);
    // A doubled ampersand draws one ampersand, exactly as DT_NOPREFIX draws a single one
    // literally.
    EXPECT_EQ(withPrefix.Differences(noPrefix), 0);
}

// Draws `text` with `format` into a rectangle `height` high (without clipping) and compares it with the
// plain drawing of `expected` into a tall rectangle.
void ExpectDrawnAs(const std::string& text, int height, UINT format, const std::string& expected) {
    TextSurface drawn(40, 200);
    // DT_NOCLIP lets the shortened text run past the short rectangle, so it can match the
    // reference drawn into the tall one.
    DrawRotatedText(drawn.DC(), text, TRect{0, 0, 40, height}, format | DT_NOCLIP);
    TextSurface reference(40, 200);
    DrawRotatedText(reference.DC(), expected, TRect{0, 0, 40, 200}, DT_NOCLIP);
    EXPECT_EQ(drawn.Differences(reference), 0) << text << " in " << height << " pixels";
}

TEST(DrawRotatedText, EllipsisKeepsTheFirstCharacterInTwoPixels) {
    // Even in 2 pixels the first character is kept before the dots, for narrow and wide characters
    // alike.
    ExpectDrawnAs("ABCDEF", 2, DT_END_ELLIPSIS, "A...");
    ExpectDrawnAs("自訂文字", 2, DT_END_ELLIPSIS, "自...");
}

TEST(DrawRotatedText, EllipsisDropsCharactersUntilTheTextFits) {
    TextSurface surface(10, 10);
    // The turned length of "ABC..." is the exact height at which three characters and the dots
    // fit; one pixel less leaves two.
    const int fits = surface.TurnedWidth("ABC...");
    ExpectDrawnAs("ABCDEFGH", fits, DT_END_ELLIPSIS, "ABC...");
    ExpectDrawnAs("ABCDEFGH", fits - 1, DT_END_ELLIPSIS, "AB...");
    // An accelerator cut off goes with its underline; one kept stays.
    ExpectDrawnAs("ABC&DEFGH", fits, DT_END_ELLIPSIS, "ABC...");
    ExpectDrawnAs("ABCDEFGH", 200, DT_END_ELLIPSIS, "ABCDEFGH");  // fits: unchanged
    ExpectDrawnAs("A", 2, DT_END_ELLIPSIS, "A");                   // one character is never shortened
}

TEST(DrawRotatedText, CentresVerticallyAndClipsToTheRectangle) {
    TextSurface centred(40, 120);
    DrawRotatedText(centred.DC(), "WW", TRect{0, 0, 40, 120}, DT_CENTER);
    const RECT ink = centred.InkBounds();
    const int free = 120 - (ink.bottom - ink.top);
    // A 3-pixel tolerance allows for blank space between the glyph cells and their ink.
    EXPECT_NEAR(ink.top, free / 2, 3);

    TextSurface clipped(40, 120);
    DrawRotatedText(clipped.DC(), "WWWWWWWW", TRect{0, 0, 40, 20}, 0);
    // Eight Ws run longer than 20 pixels, yet no ink appears below the rectangle.
    EXPECT_LE(clipped.InkBounds().bottom, 20);
    TextSurface empty(40, 120);
    DrawRotatedText(empty.DC(), "", TRect{0, 0, 40, 120}, 0);
    // Empty text leaves no ink, which shows as a right edge of 0.
    EXPECT_EQ(empty.InkBounds().right, 0);
}

}  // namespace
