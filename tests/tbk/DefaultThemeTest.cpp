// The drawing utilities, the client size of MDI parent forms, the small-caption font, and the default theme's
// metrics, colours and classic buttons.
#include <gtest/gtest.h>

#include <climits>
#include <cwchar>
#include <string>
#include <vector>

#include "forms/ExtCtrls.h"
#include "forms/Forms.h"
#include "tbk/TBK.h"
#include "tbk/TBKDefaultTheme.h"
#include "tbk/TBKUtils.h"
#include "tests/support/SystemFonts.h"
#include "tests/support/TestShots.h"
#include "tests/tbk/TbkTestSupport.h"

namespace {

class Canvas : public ::testing::Test {
protected:
    void SetUp() override {
        Bitmap.reset(New<TBitmap>());
        Bitmap->SetSize(20, 20);
        Bitmap->Canvas()->Brush()->SetColor(clWhite);
        Bitmap->Canvas()->FillRect(Rect(0, 0, 20, 20));
    }
    COLORREF At(int x, int y) {
        GdiFlush();
        return PixelAt(Bitmap.get(), x, y);
    }
    TOwned<TBitmap> Bitmap;
};

TEST_F(Canvas, FillAndFrameSkipNoColourButFrameStillShrinks) {
    EXPECT_FALSE(FillRectEx(Bitmap->Canvas(), Rect(0, 0, 20, 20), clNone));
    EXPECT_EQ(At(5, 5), RGB(255, 255, 255));
    TRect r = Rect(2, 2, 18, 18);
    EXPECT_FALSE(FrameRectEx(Bitmap->Canvas(), r, clNone, true));
    EXPECT_EQ(r, Rect(3, 3, 17, 17));
    EXPECT_TRUE(FrameRectEx(Bitmap->Canvas(), r, clRed, false));
    EXPECT_EQ(At(3, 3), RGB(255, 0, 0));
    EXPECT_EQ(At(4, 4), RGB(255, 255, 255));
    EXPECT_TRUE(FillRectEx(Bitmap->Canvas(), Rect(0, 0, 2, 2), clBtnShadow));
    EXPECT_EQ(At(1, 1), GetSysColor(COLOR_BTNSHADOW));
}

TEST_F(Canvas, Frame3DDrawsTwoColoursAndShrinks) {
    TRect r = Rect(0, 0, 10, 10);
    Frame3D(Bitmap->Canvas(), r, clBlack, clRed);
    EXPECT_EQ(r, Rect(1, 1, 9, 9));
    EXPECT_EQ(At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(At(0, 5), RGB(0, 0, 0));
    EXPECT_EQ(At(0, 9), RGB(255, 0, 0));  // the bottom line runs under the left one
    EXPECT_EQ(At(9, 9), RGB(255, 0, 0));
    EXPECT_EQ(At(9, 1), RGB(255, 0, 0));
}

TEST(ColourUtilities, SystemColoursResolveFirstAndAssertionsHaveTheirLines) {
    EXPECT_EQ(static_cast<COLORREF>(MixColors(clWhite, clBlack, 255)), 0xFEFEFEu);
    EXPECT_EQ(static_cast<COLORREF>(Blend(clBtnFace, clBtnFace, 50)), GetSysColor(COLOR_BTNFACE));
    EXPECT_TRUE(SameColors(clBtnFace, static_cast<TColor>(GetSysColor(COLOR_BTNFACE))));
    EXPECT_EQ(RaisedMessage([] { MixColors(clWhite, clBlack, 256); }), "Assertion failure (TBKUtils, line 187)");
    TOwned<TImageList> images(New<TImageList>(nullptr));
    TOwned<TBitmap> bitmap(New<TBitmap>());
    bitmap->SetSize(16, 16);
    for (int density : {3, -1, INT_MIN})
        EXPECT_EQ(RaisedMessage([&] { DrawTBKIconShadow(bitmap->Canvas(), Rect(0, 0, 16, 16), images.get(), 0, density); }),
                  "Assertion failure (TBKUtils, line 712)")
            << density;
    TColor c = clBtnFace;
    SetContrast(c, clBlack, 10);  // far enough already: only resolved
    EXPECT_EQ(static_cast<COLORREF>(c), GetSysColor(COLOR_BTNFACE));
}

// An image of four 4-pixel bands: black, mid grey, light grey, and see-through (the mask colour).
TOwned<TImageList> BandedImage() {
    TOwned<TBitmap> strip(New<TBitmap>());
    strip->SetSize(16, 16);
    const TColor bands[4] = {clBlack, static_cast<TColor>(0x808080), static_cast<TColor>(0xE0E0E0), clFuchsia};
    for (int band = 0; band < 4; ++band) {
        strip->Canvas()->Brush()->SetColor(bands[band]);
        strip->Canvas()->FillRect(Rect(0, band * 4, 16, band * 4 + 4));
    }
    TOwned<TImageList> images(New<TImageList>(nullptr));
    images->SetWidth(16);
    images->SetHeight(16);
    images->AddMasked(strip.get(), clFuchsia);
    return images;
}

TEST_F(Canvas, FlatAndFullShadowsPaintTheColourThroughTheMonochromeMask) {
    struct Case {
        const char* name;
        void (*paint)(TCanvas*, const TRect&, TCustomImageList*, int, TColor);
        COLORREF bands[4];  // what each band of the image leaves on a blue background
    };
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    const Case cases[] = {
        {"IconFlatShadow", DrawTBKIconFlatShadow, {red, red, blue, blue}},  // only the dark parts
        {"IconFullShadow", DrawTBKIconFullShadow, {red, red, red, blue}},   // the whole silhouette
    };
    TOwned<TImageList> images = BandedImage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap->Canvas()->Brush()->SetColor(clBlue);
        Bitmap->Canvas()->FillRect(Rect(0, 0, 20, 20));
        c.paint(Bitmap->Canvas(), Rect(2, 2, 30, 30), images.get(), 0, clRed);
        GdiFlush();
        for (int band = 0; band < 4; ++band) {
            EXPECT_EQ(At(2, 2 + band * 4), c.bands[band]) << "band " << band;
            EXPECT_EQ(At(17, 5 + band * 4), c.bands[band]) << "band " << band;
        }
        EXPECT_EQ(At(1, 1), blue);    // outside the icon
        EXPECT_EQ(At(18, 10), blue);  // right of its 16 pixels
        Bitmap->ReleaseCanvasHandle();
        mq::testing::SaveTestShot(c.name, Bitmap->Handle());
    }
    EXPECT_TRUE(StockMonoBitmap->Monochrome());
}

TEST(DefaultTheme, MetricsTable) {
    struct Row {
        int index, value;
    };
    for (Row row : {Row{20, 8}, Row{21, 3}, Row{34, 3}, Row{30, 2}, Row{60, 2}, Row{31, 0}, Row{32, 1}, Row{37, 4},
                    Row{40, 6}, Row{65, 13}, Row{35, -1}, Row{50, -1}, Row{99, -1}})
        EXPECT_EQ(CurrentTheme->GetIntegerMetrics(row.index), row.value) << row.index;
    EXPECT_EQ(CurrentTheme->GetIntegerMetrics(10), 7);  // the themed toolbar's arrow part under Wine
    EXPECT_TRUE(CurrentTheme->GetBooleanMetrics(3));
    EXPECT_TRUE(CurrentTheme->GetBooleanMetrics(6));
    EXPECT_EQ(CurrentTheme->GetBooleanMetrics(5), USE_THEMES);
    EXPECT_FALSE(CurrentTheme->GetBooleanMetrics(1));
    EXPECT_EQ(CurrentTheme->GetPopupShadowType(), 1);
    TTBKMargins m{};
    CurrentTheme->GetMargins(1, m);  // the themed call fails under Wine: the classic 2 stays
    EXPECT_EQ(m.LeftWidth, 2);
    EXPECT_EQ(m.BottomHeight, 2);
    CurrentTheme->GetMargins(2, m);
    EXPECT_EQ(m.LeftWidth, 0);
}

TEST(DefaultTheme, ViewColoursAndBorders) {
    auto* theme = static_cast<TTBKDefaultTheme*>(CurrentTheme);
    EXPECT_EQ(theme->GetViewColor(TVT_NORMALTOOLBAR), clToolbar);
    EXPECT_EQ(theme->GetViewColor(TVT_POPUPMENU), clPopup);
    EXPECT_EQ(theme->GetViewColor(TVT_LISTBOX), clWindow);
    TPoint border;
    theme->GetViewBorder(TVT_NORMALTOOLBAR | TVT_FLOATING | TVT_RESIZABLE, border);
    EXPECT_EQ(border, (TPoint{GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)}));
    theme->GetViewBorder(TVT_NORMALTOOLBAR | TVT_FLOATING, border);
    EXPECT_EQ(border, (TPoint{GetSystemMetrics(SM_CXDLGFRAME), GetSystemMetrics(SM_CYDLGFRAME)}));
    theme->GetViewBorder(TVT_LISTBOX, border);
    EXPECT_EQ(border, (TPoint{1, 1}));
    theme->GetViewBorder(0, border);
    EXPECT_EQ(border, (TPoint{0, 0}));
    TTBKItemInfo info{};
    info.ViewType = TVT_NORMALTOOLBAR;
    info.ItemOptions = IO_TOOLBARSTYLE;
    EXPECT_EQ(theme->GetItemTextColor(info), clGrayText);  // disabled
    info.Enabled = true;
    EXPECT_EQ(theme->GetItemTextColor(info), clBtnText);
}

// An MDI parent form answers the size of its MDI client window, the room its aligned controls leave; a form
// being designed, and any other control, its client rect.
TEST(ClientSizeEx, AnMDIParentFormAnswersItsClientWindow) {
    TOwned<TForm> form(New<TForm>(Application, TCreateNew{}));
    form->SetBounds(50, 50, 400, 300);
    auto* top = New<TPanel>(form.get());
    top->SetHeight(30);
    top->SetAlign(alTop);
    top->SetParent(form.get());
    form->Show();
    const TPoint whole{form->ClientWidth(), form->ClientHeight()};
    EXPECT_EQ(GetClientSizeEx(form.get()), whole);
    EXPECT_EQ(GetClientSizeEx(top), (TPoint{top->ClientWidth(), top->ClientHeight()}));
    EXPECT_EQ(MDIClientWindowOf(form.get()), nullptr);

    form->SetFormStyle(fsMDIForm);
    form->HandleNeeded();
    ASSERT_NE(form->ClientHandle(), nullptr);
    EXPECT_EQ(MDIClientWindowOf(form.get()), form->ClientHandle());
    RECT client{};
    GetWindowRect(form->ClientHandle(), &client);
    const TPoint room{client.right - client.left, client.bottom - client.top};
    EXPECT_EQ(room, (TPoint{whole.X, whole.Y - 30}));
    EXPECT_EQ(GetClientSizeEx(form.get()), room);

    form->SetDesigning(true, false);
    EXPECT_EQ(GetClientSizeEx(form.get()), (TPoint{form->ClientWidth(), form->ClientHeight()}));
    EXPECT_EQ(MDIClientWindowOf(form.get()), nullptr);
    form->SetDesigning(false, false);
}

// The system's small-caption font replaced for the scope's life (for this session only, not saved).
class TSystemSmallCaptionFont {
public:
    explicit TSystemSmallCaptionFont(const LOGFONTW& font) {
        NONCLIENTMETRICSW changed = FScope.Saved();
        changed.lfSmCaptionFont = font;
        FScope.Set(changed);
    }
    // The font as the system now reports it.
    static LOGFONTW Current() { return mq::testing::NonClientMetrics().lfSmCaptionFont; }

private:
    mq::testing::TNonClientMetricsScope FScope;
};

// Captions of floating windows and dock panels are drawn in the system's own small-caption font: a weight
// between normal and bold, the pitch and family and the quality come along with the face and the height.
TEST(SmallCaptionFont, IsTheWholeSystemFont) {
    LOGFONTW semibold = TSystemSmallCaptionFont::Current();
    semibold.lfHeight = -13;
    semibold.lfWeight = FW_SEMIBOLD;
    semibold.lfItalic = TRUE;
    semibold.lfQuality = ANTIALIASED_QUALITY;
    semibold.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    wcscpy(semibold.lfFaceName, L"Tahoma");
    TSystemSmallCaptionFont scope(semibold);
    const LOGFONTW system = TSystemSmallCaptionFont::Current();
    ASSERT_EQ(system.lfWeight, FW_SEMIBOLD) << "the system took the font";

    // The loader, the stock font that a system change reloads, and a canvas font given it as the theme
    // paints a caption.
    TOwned<TFont> loaded(New<TFont>());
    LoadSmallCaptionFont(loaded.get());
    SendMessageW(TBKThemeManagerHandle(), WM_SYSCOLORCHANGE, 0, 0);
    TOwned<TBitmap> canvasOwner(New<TBitmap>());
    canvasOwner->Canvas()->Font()->Assign(SmCaptionFont);
    for (TFont* font : {loaded.get(), SmCaptionFont, canvasOwner->Canvas()->Font()}) {
        EXPECT_TRUE(mq::testing::SameFontDescription(mq::testing::DescriptionOf(font->Handle()), system));
        EXPECT_TRUE(font->Style().Contains(fsItalic));
        EXPECT_FALSE(font->Style().Contains(fsBold)) << "a semibold font is not bold";
    }
}

TEST_F(Canvas, ClassicCheckedButtonIsSunkenAndDitheredUntilHovered) {
    SetTBKSysParam(2, 1);
    TTBKItemInfo info{};
    info.ViewType = TVT_NORMALTOOLBAR;
    info.ItemOptions = IO_TOOLBARSTYLE;
    info.Enabled = true;
    info.Checked = true;
    CurrentTheme->PaintButton(Bitmap->Canvas(), Rect(0, 0, 20, 20), info);
    EXPECT_EQ(At(0, 0), GetSysColor(COLOR_BTNSHADOW));  // sunken outer edge
    EXPECT_NE(At(5, 5), At(6, 5));                     // the dither alternates
    Bitmap->Canvas()->Brush()->SetColor(clWhite);
    Bitmap->Canvas()->FillRect(Rect(0, 0, 20, 20));
    info.HoverKind = hkMouseHover;
    CurrentTheme->PaintButton(Bitmap->Canvas(), Rect(0, 0, 20, 20), info);
    EXPECT_EQ(At(5, 5), At(6, 5));
    SetTBKSysParam(2, 0);
}

// Puts system colours back when the scope ends, whatever the test did meanwhile.
class TSysColorScope {
public:
    void Set(int element, COLORREF color) {
        FElements.push_back(element);
        FOld.push_back(GetSysColor(element));
        SetSysColors(1, &element, &color);
    }
    ~TSysColorScope() {
        if (!FElements.empty()) SetSysColors(static_cast<int>(FElements.size()), FElements.data(), FOld.data());
    }

private:
    std::vector<int> FElements;
    std::vector<COLORREF> FOld;
};

// The dither of two system colours is painted in the colours of the moment: a change of the system's
// colours (WM_SYSCOLORCHANGE to every top-level window) is followed by the next painting.
TEST_F(Canvas, DitherFollowsAChangeOfTheSystemColours) {
    auto expectChecker = [&](const char* shot, COLORREF even, COLORREF odd) {
        Bitmap->Canvas()->Brush()->SetColor(clWhite);
        Bitmap->Canvas()->FillRect(Rect(0, 0, 20, 20));
        DitherRect(Bitmap->Canvas(), Rect(0, 0, 20, 20), clBtnFace, clBtnHighlight);
        Bitmap->ReleaseCanvasHandle();
        mq::testing::SaveTestShot(shot, Bitmap->Handle());
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_EQ(At(x, y), (x + y) % 2 == 0 ? even : odd) << x << "," << y;
    };
    expectChecker("Dither_Before", GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNFACE));
    {
        TSysColorScope colors;
        colors.Set(COLOR_BTNFACE, RGB(10, 120, 30));
        colors.Set(COLOR_BTNHIGHLIGHT, RGB(200, 40, 90));
        Application->ProcessMessages();
        ASSERT_EQ(GetSysColor(COLOR_BTNFACE), RGB(10, 120, 30));
        expectChecker("Dither_Changed", RGB(200, 40, 90), RGB(10, 120, 30));
    }
    Application->ProcessMessages();
    expectChecker("Dither_Restored", GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNFACE));
}

// The stock bitmap that nearest colours are asked on and text is measured on has the display's format, as
// a bitmap made compatible with the screen does (a 32-bit section would answer every colour as it is,
// whatever the display can show); so has the one made anew after a system change.
TEST(StockObjects, TheCompatibleBitmapHasTheDisplaysFormat) {
    HDC screen = GetDC(nullptr);
    const int screenBits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    ReleaseDC(nullptr, screen);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "from start-up" : "made anew");
        ASSERT_NE(StockCompatibleBitmap, nullptr);
        EXPECT_EQ(StockCompatibleBitmap->Width(), 8);
        DIBSECTION section{};
        const int size = GetObjectW(StockCompatibleBitmap->Handle(), sizeof(section), &section);
        EXPECT_EQ(size, static_cast<int>(sizeof(BITMAP))) << "a DIB section, not a device bitmap";
        EXPECT_EQ(section.dsBm.bmBitsPixel * section.dsBm.bmPlanes, screenBits);
        RecreateStock();
    }
}

TEST_F(Canvas, DisabledDropDownArrowIsDrawnTwice) {
    TTBKItemInfo info{};
    info.ViewType = TVT_NORMALTOOLBAR;
    CurrentTheme->PaintDropDownArrow(Bitmap->Canvas(), Rect(0, 0, 20, 20), info);
    // Centre (10, 9): the shadow copy in place, the highlight copy one pixel lower right.
    EXPECT_EQ(At(10, 11), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(11, 12), GetSysColor(COLOR_BTNHIGHLIGHT));
}

}  // namespace
