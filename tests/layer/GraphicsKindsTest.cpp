// Canvas shapes and brush copies by pixels, bitmap kinds and their change announcements, fonts adopting a
// handle, the cached pattern bitmaps, and colour names.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "forms/Graphics.h"
#include "tests/support/TestShots.h"

namespace {

// Counts OnChange announcements. Count has the TNotifyEvent shape, so it can be bound directly as
// the handler.
class TChangeCounter : public TObject {
public:
    void Count(TObject*) { ++Changes; }
    int Changes = 0;
};

// The tests rely on a freshly sized bitmap being all white: untouched pixels are expected to read
// clWhite.
TOwned<TBitmap> WhiteBitmap(int width, int height) {
    TOwned<TBitmap> bitmap = MakeOwned<TBitmap>();
    bitmap->SetSize(width, height);
    return bitmap;
}

TEST(CanvasShapes, PolygonPolylineRoundRectAndBrushCopy) {
    TOwned<TBitmap> target = WhiteBitmap(60, 40);
    TCanvas* c = target->Canvas();
    c->Brush()->SetColor(clLime);
    c->Pen()->SetColor(clBlack);
    // A square from (2,2) to (18,18). The pen draws its edge at x=2 and the brush fills the
    // inside, such as (10,10).
    c->Polygon({{2, 2}, {18, 2}, {18, 18}, {2, 18}});
    // A horizontal line at y=10 from x=22 to 38. So (30,10) is black, and (30,12), two rows below
    // it, stays white.
    c->Polyline({{22, 10}, {38, 10}});
    // A rounded rectangle over x 40..58 and y 2..18 with 6-pixel corner ellipses. Its middle
    // (49,10) takes the brush, while the corner (40,2) falls outside the rounding.
    c->RoundRect(40, 2, 58, 18, 6, 6);
    EXPECT_EQ(c->Pixel(10, 10), clLime);   // inside the polygon: the brush
    EXPECT_EQ(c->Pixel(2, 10), clBlack);   // its outline: the pen
    EXPECT_EQ(c->Pixel(30, 10), clBlack);  // the line
    EXPECT_EQ(c->Pixel(30, 12), clWhite);
    EXPECT_EQ(c->Pixel(49, 10), clLime);
    EXPECT_EQ(c->Pixel(40, 2), clWhite);   // the rounded corner leaves the corner pixel

    // A red 10x10 source with a fuchsia middle: the middle becomes the brush (blue), the rest stays.
    TOwned<TBitmap> source = WhiteBitmap(10, 10);
    source->Canvas()->Brush()->SetColor(clRed);
    source->Canvas()->FillRect(Rect(0, 0, 10, 10));
    source->Canvas()->Brush()->SetColor(clFuchsia);
    source->Canvas()->FillRect(Rect(3, 3, 7, 7));
    c->Brush()->SetColor(clBlue);
    // BrushCopy copies the 10x10 source to (10,25), replacing each fuchsia source pixel with the
    // brush. Source 3..7 maps to 13..17, so (15,30) is blue, and (11,26), from source (1,1), stays
    // red.
    c->BrushCopy(Rect(10, 25, 20, 35), source.get(), Rect(0, 0, 10, 10), clFuchsia);
    EXPECT_EQ(c->Pixel(15, 30), clBlue);
    EXPECT_EQ(c->Pixel(11, 26), clRed);
    // Saves the picture for looking at by eye; none of the assertions above depend on it.
    mq::testing::SaveTestShot("CanvasShapes", target->Handle());
}

TEST(BitmapKinds, MonochromeAndDeviceBitmapsKeepThePictureAndAnnounceEveryChange) {
    TOwned<TBitmap> bitmap = WhiteBitmap(8, 8);
    TChangeCounter counter;
    bitmap->OnChange = TNotifyEvent(&counter, &TChangeCounter::Count);
    bitmap->Canvas()->Brush()->SetColor(clRed);
    bitmap->Canvas()->FillRect(Rect(0, 0, 4, 8));
    EXPECT_EQ(counter.Changes, 1) << "drawing on the canvas is a change";

    // Switching to a device-dependent bitmap is the second announcement, and the red left half
    // drawn before it is kept.
    bitmap->SetHandleType(bmDDB);
    EXPECT_EQ(counter.Changes, 2);
    EXPECT_EQ(bitmap->HandleType(), bmDDB);
    EXPECT_EQ(bitmap->Canvas()->Pixel(1, 1), clRed);
    EXPECT_EQ(bitmap->Canvas()->Pixel(6, 1), clWhite);

    // Monochrome makes the handle one bit per pixel. Red maps to black and white stays white, as
    // the following checks show.
    bitmap->SetMonochrome(true);
    EXPECT_EQ(counter.Changes, 3);
    BITMAP info{};
    GetObjectW(bitmap->Handle(), sizeof(info), &info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    EXPECT_EQ(bitmap->Canvas()->Pixel(1, 1), clBlack) << "a colour turns black";
    EXPECT_EQ(bitmap->Canvas()->Pixel(6, 1), clWhite);
    bitmap->SetMonochrome(true);
    EXPECT_EQ(counter.Changes, 3) << "no change, no announcement";

    // Back to colour, then back to a DIB, adds two announcements for five in all. The black from
    // the monochrome step stays.
    bitmap->SetMonochrome(false);
    bitmap->SetHandleType(bmDIB);
    EXPECT_EQ(counter.Changes, 5);
    // Each ScanLine element is one pixel. Masking off the top byte compares only the colour: 0 is
    // black at (1,1) and 0xFFFFFF is white at (6,1).
    EXPECT_EQ(bitmap->ScanLine(1)[1] & 0xFFFFFF, 0u);
    EXPECT_EQ(bitmap->ScanLine(1)[6] & 0xFFFFFF, 0xFFFFFFu);
}

TEST(Fonts, AdoptedHandleGivesTheProperties) {
    TOwned<TFont> font = MakeOwned<TFont>();
    TChangeCounter counter;
    font->OnChange = TNotifyEvent(&counter, &TChangeCounter::Count);
    // Height -20, bold weight, italic on and fixed pitch. Adopting the handle reads the properties
    // back from this font, giving Style {fsBold, fsItalic} and Pitch fpFixed.
    HFONT handle = CreateFontW(-20, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, FIXED_PITCH,
                               L"Liberation Sans");
    font->SetHandle(handle);
    EXPECT_EQ(font->Handle(), handle);
    EXPECT_EQ(font->Name(), "Liberation Sans");
    EXPECT_EQ(font->Height(), -20);
    EXPECT_EQ(font->Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(font->Pitch(), fpFixed);
    // Adopting the handle counts as exactly one change.
    EXPECT_EQ(counter.Changes, 1);
    font->SetHeight(-12);  // a change makes a new font; the adopted one is let go
    EXPECT_NE(font->Handle(), handle);
}

// What the properties cannot say of an adopted font (a weight between normal and bold, quality, family)
// goes with every copy; a property change alters only what it names.
TEST(Fonts, AnAdoptedFontsWholeDescriptionSurvivesCopiesAndChanges) {
    // Reads the LOGFONTW behind the font's current handle, that is, what GDI was actually given,
    // not the TFont properties.
    auto described = [](TFont* font) {
        LOGFONTW lf{};
        GetObjectW(font->Handle(), sizeof(lf), &lf);
        return lf;
    };
    TOwned<TFont> font = MakeOwned<TFont>();
    font->SetHandle(CreateFontW(-14, 0, 0, 0, FW_SEMIBOLD, FALSE, FALSE, FALSE, GREEK_CHARSET, OUT_TT_PRECIS, 0,
                                NONANTIALIASED_QUALITY, FIXED_PITCH | FF_MODERN, L"Liberation Sans"));
    TOwned<TFont> copy = MakeOwned<TFont>();
    copy->Assign(font.get());
    // After Assign the copy counts as the same font, and the checks below show it carries the
    // semibold weight, quality, family, precision and charset that no property holds.
    EXPECT_TRUE(copy->SameAs(*font));
    LOGFONTW lf = described(copy.get());
    EXPECT_EQ(lf.lfWeight, FW_SEMIBOLD);
    EXPECT_EQ(lf.lfQuality, NONANTIALIASED_QUALITY);
    EXPECT_EQ(lf.lfPitchAndFamily, FIXED_PITCH | FF_MODERN);
    EXPECT_EQ(lf.lfOutPrecision, OUT_TT_PRECIS);
    EXPECT_EQ(lf.lfCharSet, GREEK_CHARSET);

    // A height change rebuilds the font from the adopted description. Only lfHeight moves to -20;
    // weight and quality stay.
    copy->SetHeight(-20);
    lf = described(copy.get());
    EXPECT_EQ(lf.lfHeight, -20);
    EXPECT_EQ(lf.lfWeight, FW_SEMIBOLD);
    EXPECT_EQ(lf.lfQuality, NONANTIALIASED_QUALITY);
    // Setting the style decides the weight: fsBold gives FW_BOLD and an empty set gives FW_NORMAL.
    // After this the semibold weight is gone.
    copy->SetStyle({fsBold});
    EXPECT_EQ(described(copy.get()).lfWeight, FW_BOLD);
    copy->SetStyle({});
    EXPECT_EQ(described(copy.get()).lfWeight, FW_NORMAL);
    // Changing the pitch replaces only the pitch bits and keeps the FF_MODERN family bits.
    copy->SetPitch(fpVariable);
    EXPECT_EQ(described(copy.get()).lfPitchAndFamily, VARIABLE_PITCH | FF_MODERN);

    // A font of properties only is made as before.
    TOwned<TFont> fresh = MakeOwned<TFont>();
    // A font built only from properties differs from the adopted one and gets normal weight and
    // default quality.
    EXPECT_FALSE(fresh->SameAs(*font));
    EXPECT_EQ(described(fresh.get()).lfWeight, FW_NORMAL);
    EXPECT_EQ(described(fresh.get()).lfQuality, DEFAULT_QUALITY);
}

TEST(Fonts, HandleWithFontMeasuresInTheCanvasFontAfterEveryChange) {
    TOwned<TBitmap> bitmap = WhiteBitmap(8, 8);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Font()->SetName("Liberation Sans");
    canvas->Font()->SetColor(clRed);
    // The second height checks that HandleWithFont selects the font made after the change, not the
    // one selected for the first pass.
    for (int height : {-11, -30}) {
        SCOPED_TRACE(height);
        canvas->Font()->SetHeight(height);
        HDC dc = canvas->HandleWithFont();
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), canvas->Font()->Handle());
        EXPECT_EQ(GetTextColor(dc), ColorToRGB(clRed));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        // For a negative requested height, GDI matches the character height, which is the cell
        // height minus the internal leading.
        EXPECT_NEAR(metrics.tmHeight - metrics.tmInternalLeading, -height, 1);  // the rasteriser rounds
        SIZE raw{};
        GetTextExtentPoint32W(dc, L"Wide", 4, &raw);
        // TextExtent must agree with GDI measuring the same text in the same DC.
        EXPECT_EQ(canvas->TextExtent("Wide"), (TPoint{raw.cx, raw.cy}));
    }
}

TEST(PatternBitmaps, OneCachedCheckerPerPairOfColours) {
    TBitmap* pattern = AllocPatternBitmap(clWhite, clBlack);
    // Asking again for the same pair of colours returns the same cached bitmap; a different pair
    // gets a different one. The test frees none of them.
    EXPECT_EQ(AllocPatternBitmap(clWhite, clBlack), pattern);
    EXPECT_NE(AllocPatternBitmap(clBtnFace, clBtnHighlight), pattern);
    ASSERT_EQ(pattern->Width(), 8);
    ASSERT_EQ(pattern->Height(), 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(pattern->Canvas()->Pixel(x, y), (x + y) % 2 == 0 ? clBlack : clWhite) << x << "," << y;
}

TEST(ColourNames, IdentsAndTexts) {
    std::string name;
    EXPECT_TRUE(ColorToIdent(clBtnFace, name));
    EXPECT_EQ(name, "clBtnFace");
    // A colour with no name returns false.
    EXPECT_FALSE(ColorToIdent(static_cast<TColor>(0x123456), name));
    const struct {
        const char* Text;
        TColor Color;
    } cases[] = {{"clRed", clRed}, {"CLWINDOW", clWindow}, {"$00FF0000", clBlue}, {"$80000005", clWindow},
                 {"255", clRed}};
    for (const auto& c : cases) EXPECT_EQ(StringToColor(c.Text), c.Color) << c.Text;
    // Empty text, unknown names, a bad hex digit, a lone $ and a name without the cl prefix all
    // raise EConvertError.
    for (const char* bad : {"", "clNoSuch", "$12G", "$", "red"}) EXPECT_THROW(StringToColor(bad), EConvertError) << bad;
    std::vector<std::string> names;
    GetColorValues([&](const std::string& n) { names.push_back(n); });
    // Enumeration starts with clBlack and includes clMenuBar.
    EXPECT_EQ(names.front(), "clBlack");
    EXPECT_NE(std::find(names.begin(), names.end(), "clMenuBar"), names.end());
}

struct HiddenPrefixCase {
    const char* marked;
    const char* literal;  // what shows without the underline
    bool underlined;      // the marked text has an accelerator
};

// The picture of `text` drawn black on white in an 80 x 20 bitmap with `format`.
TOwned<TBitmap> TextPicture(const std::string& text, UINT format) {
    TOwned<TBitmap> bitmap = WhiteBitmap(80, 20);
    TCanvas* c = bitmap->Canvas();
    c->Font()->SetColor(clBlack);
    // With a clear brush the text's background is not filled, so only glyph pixels differ from the
    // white bitmap.
    c->Brush()->SetStyle(bsClear);
    TRect r = Rect(2, 0, 80, 20);
    c->DrawText(text, r, format | DT_SINGLELINE | DT_VCENTER);
    return bitmap;
}

// DT_HIDEPREFIX draws the marked text exactly as its literal form (nothing moves, no underline), whatever
// the system's DrawText does with the flag; without it the accelerator gets its underline, and DT_NOPREFIX
// still shows the marks themselves.
TEST(CanvasText, HiddenPrefixesDrawNoUnderlineAndMoveNothing) {
    const HiddenPrefixCase cases[] = {{"&File", "File", true},
                                      {"Save && &Quit", "Save & Quit", true},
                                      {"Plain", "Plain", false}};
    for (const HiddenPrefixCase& c : cases) {
        SCOPED_TRACE(c.marked);
        TOwned<TBitmap> hidden = TextPicture(c.marked, DT_HIDEPREFIX);
        TOwned<TBitmap> literal = TextPicture(c.literal, DT_NOPREFIX);
        TOwned<TBitmap> shown = TextPicture(c.marked, 0);
        int differ = 0, underline = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 80; ++x) {
                // differ counts pixels where the hidden-prefix picture departs from the literal
                // text; underline counts where the plain drawing departs from the hidden one.
                differ += hidden->Canvas()->Pixel(x, y) != literal->Canvas()->Pixel(x, y);
                underline += shown->Canvas()->Pixel(x, y) != hidden->Canvas()->Pixel(x, y);
            }
        EXPECT_EQ(differ, 0);
        if (c.underlined) EXPECT_GT(underline, 0);
        else EXPECT_EQ(underline, 0);
        // Measuring agrees with drawing.
        TRect measured = Rect(0, 0, 0, 0), literalMeasured = Rect(0, 0, 0, 0);
        hidden->Canvas()->DrawText(c.marked, measured, DT_CALCRECT | DT_SINGLELINE | DT_HIDEPREFIX);
        literal->Canvas()->DrawText(c.literal, literalMeasured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        // Equal right edges mean the measured width of the hidden-prefix text matches the width of
        // its literal form.
        EXPECT_EQ(measured.Right, literalMeasured.Right);
    }
    mq::testing::SaveTestShot("CanvasText_HiddenPrefix", TextPicture("Save && &Quit", DT_HIDEPREFIX)->Handle());
    // With DT_NOPREFIX the & is drawn as an ordinary character, so the picture of &File must
    // differ from that of File.
    TOwned<TBitmap> marks = TextPicture("&File", DT_NOPREFIX);
    TOwned<TBitmap> file = TextPicture("File", DT_NOPREFIX);
    int markPixels = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x) markPixels += marks->Canvas()->Pixel(x, y) != file->Canvas()->Pixel(x, y);
    EXPECT_GT(markPixels, 0);
}

}  // namespace
