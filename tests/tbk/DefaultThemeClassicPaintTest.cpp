// The default theme's classic painting of menu items, images, edit and spin buttons, the chevron, the
// non-client areas of popups, toolbars, floating windows and dock panels, the size grip and the flat
// check box and radio button: exact pixels on a magenta canvas, so that white system colours show.
#include <gtest/gtest.h>

#include <algorithm>

#include "tbk/TBK.h"
#include "tbk/TBKDefaultTheme.h"
#include "forms/ImgList.h"
#include "tbk/TBKUtils.h"
#include "tests/support/TestShots.h"
#include "tests/tbk/TbkTestSupport.h"

namespace {

// Magenta is none of the system colours checked here, so every pixel the theme paints differs from
// the background, white ones included.
constexpr COLORREF kCanvas = RGB(255, 0, 255);

COLORREF Sys(int index) { return GetSysColor(index); }
// ResolveColor's result is masked to its low 24 bits, so that it compares equal to what GetPixel
// returns.
COLORREF Rgb(TColor color) { return static_cast<COLORREF>(ResolveColor(color)) & 0xFFFFFF; }

// One expected pixel: its position on the bitmap and the colour it must have.
struct Px {
    int x, y;
    COLORREF colour;
};

class ClassicPainting : public ::testing::Test {
protected:
    // One system parameter is set for every test. TearDown resets both parameter 1 and parameter 2
    // to 0, because some tests also change parameter 1.
    void SetUp() override {
        SetTBKSysParam(2, 1);
        Fresh(40, 24);
    }
    void TearDown() override {
        SetTBKSysParam(1, 0);
        SetTBKSysParam(2, 0);
    }
    // A new bitmap each time, filled with magenta through the canvas brush, so nothing painted by
    // an earlier case remains.
    void Fresh(int w, int h) {
        Bitmap.reset(New<TBitmap>());
        Bitmap->SetSize(w, h);
        Bitmap->Canvas()->Brush()->SetColor(clFuchsia);
        Bitmap->Canvas()->FillRect(Rect(0, 0, w, h));
    }
    TCanvas* Canvas() { return Bitmap->Canvas(); }
    COLORREF At(int x, int y) {
        // GDI batches drawing calls; flushing makes sure everything painted has reached the bitmap
        // before a pixel is read.
        GdiFlush();
        return PixelAt(Bitmap.get(), x, y);
    }
    void Expect(std::initializer_list<Px> pixels, const std::string& shot) { Expect(std::vector<Px>(pixels), shot); }
    // Checks every listed pixel, naming the shot and coordinates on failure. It then releases the
    // canvas handle and saves the bitmap as a test shot under the case's name, even when checks
    // have failed.
    void Expect(const std::vector<Px>& pixels, const std::string& shot) {
        GdiFlush();
        for (const Px& p : pixels)
            EXPECT_EQ(At(p.x, p.y), p.colour) << shot << " at " << p.x << "," << p.y;
        Bitmap->ReleaseCanvasHandle();
        mq::testing::SaveTestShot(shot, Bitmap->Handle());
    }
    // Counts the pixels of exactly this colour in the half-open area, with Right and Bottom
    // excluded.
    int Count(const TRect& area, COLORREF colour) {
        GdiFlush();
        int n = 0;
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x) n += At(x, y) == colour;
        return n;
    }
    // Fills only the view type, options and enabled flag; every other field stays
    // value-initialised.
    static TTBKItemInfo Item(int viewType, int options, bool enabled = true) {
        TTBKItemInfo info{};
        info.ViewType = viewType;
        info.ItemOptions = options;
        info.Enabled = enabled;
        return info;
    }
    TOwned<TBitmap> Bitmap;
};

TEST_F(ClassicPainting, SpinButtonHalvesByState) {
    struct Case {
        const char* name;
        int state;
        std::initializer_list<Px> pixels;
    };
    const COLORREF window = Sys(COLOR_WINDOW), shadow = Sys(COLOR_BTNSHADOW), light = Sys(COLOR_BTNHIGHLIGHT);
    const COLORREF arrow = Rgb(clPopupText);  // a toolbar-style item's arrows
    // Button rect (0, 0, 16, 20): the halves start at x 2, split at y 10; arrows centred at x 8, y 5 and 14.
    const Case cases[] = {
        {"SpinResting", 0,
         {{1, 0, window}, {1, 19, window}, {2, 0, window}, {15, 9, window}, {2, 10, window}, {15, 19, window},
          {4, 3, kCanvas}, {8, 5, arrow}, {8, 14, arrow}, {8, 2, kCanvas}}},
        {"SpinUpperPushed", 4,
         {{1, 5, window}, {2, 0, shadow}, {15, 8, light}, {2, 9, kCanvas}, {2, 10, window}, {9, 6, arrow},
          {8, 14, arrow}}},
        {"SpinLowerPushed", 8,
         {{2, 0, window}, {15, 9, window}, {2, 10, kCanvas}, {2, 11, shadow}, {15, 19, light}, {9, 15, arrow}}},
        {"SpinHot", 2,
         {{1, 5, Rgb(static_cast<TTBKDefaultTheme*>(CurrentTheme)->ToolbarColor())}, {2, 0, light},
          {15, 8, shadow}, {2, 9, kCanvas}, {2, 10, kCanvas}, {2, 11, light}, {15, 19, shadow}}},
        {"SpinDisabled", 1, {{1, 5, kCanvas}, {2, 0, kCanvas}, {15, 19, kCanvas}, {8, 5, shadow}, {8, 14, shadow}}},
    };
    // SCOPED_TRACE adds the case name to every failure inside the loop. Each case paints on its
    // own fresh 16 x 20 bitmap.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(16, 20);
        TTBKItemInfo info = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
        CurrentTheme->PaintEditButton(Canvas(), Rect(0, 0, 16, 20), info, TTBKEditBtnInfo{2, c.state});
        Expect(c.pixels, c.name);
    }
}

TEST_F(ClassicPainting, DropDownButtonHasItsSeparatorAndFrame) {
    Fresh(16, 20);
    // TVT_EMBEDDED is the only difference from the spin cases; with it the button paints a shadow
    // line at x 1.
    TTBKItemInfo info = Item(TVT_NORMALTOOLBAR | TVT_EMBEDDED, IO_TOOLBARSTYLE);  // opaque: a shadow line
    CurrentTheme->PaintEditButton(Canvas(), Rect(0, 0, 16, 20), info, TTBKEditBtnInfo{1, 0});
    Expect({{0, 5, kCanvas}, {1, 5, Sys(COLOR_BTNSHADOW)}, {2, 0, Sys(COLOR_WINDOW)}, {15, 19, Sys(COLOR_WINDOW)}},
           "DropDownResting");
}

// Paints the button alone and keeps a copy of it, then paints the chevron on a fresh canvas. Each
// pixel in the 8 x 5 pattern area must then be the button-text colour where its bit is set, and
// exactly the button-only pixel where it is not.
TEST_F(ClassicPainting, ChevronGlyphShowsInTheButtonTextColour) {
    // The glyph's set bits over what the button alone paints; pushed moves it by (1, 1).
    static constexpr std::uint8_t kRows[5] = {0xCC, 0x66, 0x33, 0x66, 0xCC};
    for (bool pushed : {false, true}) {
        SCOPED_TRACE(pushed ? "pushed" : "resting");
        TTBKItemInfo info = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
        info.Pushed = pushed;
        Fresh(16, 20);
        CurrentTheme->PaintButton(Canvas(), Rect(0, 0, 16, 20), info);
        TOwned<TBitmap> button(New<TBitmap>());
        button->Assign(Bitmap.get());
        Fresh(16, 20);
        CurrentTheme->PaintChevron(Canvas(), Rect(0, 0, 16, 20), info);
        GdiFlush();
        const int dx = pushed ? 1 : 0;
        for (int row = 0; row < 5; ++row)
            for (int bit = 0; bit < 8; ++bit) {
                // Bit 0 is the most significant bit and the leftmost pixel of its row.
                const bool set = kRows[row] & (0x80 >> bit);
                // The pattern is anchored at (2, 4), and pushed adds 1 to both coordinates. Row 0,
                // bit 0 is checked at (2, 4) when resting and at (3, 5) when pushed.
                const int x = 2 + bit + dx, y = 4 + row + dx;
                EXPECT_EQ(At(x, y), set ? Sys(COLOR_BTNTEXT) : PixelAt(button.get(), x, y)) << x << "," << y;
            }
        Bitmap->ReleaseCanvasHandle();
        mq::testing::SaveTestShot(pushed ? "ChevronPushed" : "Chevron", Bitmap->Handle());
    }
}

TEST_F(ClassicPainting, PopupMenuItemFrameImageBoxAndSubmenuArrow) {
    const int w = GetSystemMetrics(SM_CXMENUCHECK);
    // With SM_CXMENUCHECK at 15, for example, x = 100 - 10 - 2 = 88.
    const int x = 100 - w * 2 / 3 - 2, y = 10;  // the submenu triangle's left side and middle
    struct Case {
        const char* name;
        bool enabled;
        TTBKHoverKind hover;
        std::initializer_list<Px> pixels;
    };
    const COLORREF highlight = Sys(COLOR_HIGHLIGHT);
    const Case cases[] = {
        // Image column: the frame starts at 1 + the 22-pixel popup margin.
        {"MenuItemHot", true, hkMouseHover,
         {{23, 10, highlight}, {60, 2, highlight}, {10, 10, Rgb(static_cast<TTBKDefaultTheme*>(CurrentTheme)->ToolbarColor())},
          {x + 1, y, Sys(COLOR_HIGHLIGHTTEXT)}, {x + 4, y, highlight}}},
        {"MenuItemResting", true, hkNone, {{60, 2, kCanvas}, {10, 10, kCanvas}, {x + 1, y, Rgb(clPopupText)}}},
        {"MenuItemDisabled", false, hkNone,
         {{60, 2, kCanvas}, {x + 1, y, Sys(COLOR_BTNSHADOW)}, {x + 2, y + 3, Sys(COLOR_BTNHIGHLIGHT)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(100, 20);
        TTBKItemInfo info = Item(TVT_POPUPMENU, IO_SUBMENUITEM, c.enabled);
        info.HoverKind = c.hover;
        info.ImageWidth = 16;
        info.ImageHeight = 16;
        // The 22-pixel margin is the image column, so the hot frame begins at x 23 and (10, 10)
        // falls inside the image box.
        info.PopupMargin = 22;
        TRect r = Rect(0, 0, 100, 20);
        CurrentTheme->PaintMenuItem(Canvas(), r, info);
        Expect(c.pixels, c.name);
    }
}

TEST_F(ClassicPainting, ComboMenuItemArrowBox) {
    // The arrow box is w pixels wide at the item's right end; with w = 15 it starts at x 85.
    const int w = GetSystemMetrics(SM_CXMENUCHECK);
    TTBKItemInfo info = Item(TVT_POPUPMENU, IO_COMBO);
    info.HoverKind = hkMouseHover;
    Fresh(100, 20);
    TRect r = Rect(0, 0, 100, 20);
    CurrentTheme->PaintMenuItem(Canvas(), r, info);
    // Enabled and hovered: a sunken box at the right, the frame short of it.
    Expect({{100 - w, 0, Sys(COLOR_BTNSHADOW)}, {99, 19, Sys(COLOR_BTNHIGHLIGHT)}, {100 - w - 1, 10, Sys(COLOR_HIGHLIGHT)},
            {100 - w + 3, 10, kCanvas}},
           "ComboMenuItemHot");
    info.HoverKind = hkNone;
    Fresh(100, 20);
    // r is reset because PaintMenuItem takes it by non-const reference.
    r = Rect(0, 0, 100, 20);
    CurrentTheme->PaintMenuItem(Canvas(), r, info);
    // Not hovered: only an etched line left of the box, one pixel further left.
    Expect({{100 - w - 1, 10, Sys(COLOR_BTNSHADOW)}, {100 - w, 10, Sys(COLOR_BTNHIGHLIGHT)}, {99, 19, kCanvas},
            {100 - w + 3, 0, kCanvas}},
           "ComboMenuItemResting");
}

// Stands for the popup colour in force once the case's menu style is set.
constexpr COLORREF kPopupNow = 0x01000000;

TEST_F(ClassicPainting, PopupBordersByKindAndMenuStyle) {
    const COLORREF toolbar = Rgb(static_cast<TTBKDefaultTheme*>(CurrentTheme)->ToolbarColor());
    struct Case {
        const char* name;
        int flatMenus;  // SetTBKSysParam(1, ...): 2 flat, 1 not flat
        int viewType;
        std::initializer_list<Px> pixels;
    };
    const Case cases[] = {
        {"PopupBorderList", 2, TVT_LISTBOX,
         {{0, 0, Sys(COLOR_WINDOWFRAME)}, {1, 1, Sys(COLOR_WINDOW)}, {2, 28, Sys(COLOR_WINDOW)}, {3, 3, kCanvas}}},
        {"PopupBorderFlat", 2, TVT_POPUPMENU,
         {{0, 0, Sys(COLOR_BTNSHADOW)}, {29, 29, Sys(COLOR_BTNSHADOW)}, {1, 1, kPopupNow}, {2, 2, kPopupNow},
          {3, 3, kCanvas}}},
        {"PopupBorderToolBox", 2, TVT_TOOLBOX,
         {{0, 0, Sys(COLOR_3DLIGHT)}, {1, 1, Sys(COLOR_BTNHIGHLIGHT)}, {29, 29, Sys(COLOR_3DDKSHADOW)},
          {28, 28, Sys(COLOR_BTNSHADOW)}, {2, 2, toolbar}, {3, 3, kCanvas}}},
        {"PopupBorderRaised", 1, TVT_POPUPMENU,
         {{0, 0, Sys(COLOR_3DLIGHT)}, {29, 29, Sys(COLOR_3DDKSHADOW)}, {2, 2, kPopupNow}, {3, 3, kCanvas}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Parameter 1 is set per case, before the popup colour is read below.
        SetTBKSysParam(1, c.flatMenus);
        Fresh(30, 30);
        TTBKPopupInfo info{};
        info.ViewType = c.viewType;
        CurrentTheme->PaintPopupNCArea(Canvas(), Rect(0, 0, 30, 30), info);
        std::vector<Px> pixels(c.pixels);
        // Pixels marked with kPopupNow get Rgb(clPopup) only here, after this case's menu style
        // has been set, as the constant's comment requires.
        for (Px& p : pixels)
            if (p.colour == kPopupNow) p.colour = Rgb(clPopup);
        Expect(pixels, c.name);
    }
}

TEST_F(ClassicPainting, SizeGripLinesByGroupAndEdge) {
    const COLORREF face = Sys(COLOR_BTNFACE), shadow = Sys(COLOR_BTNSHADOW), light = Sys(COLOR_BTNHIGHLIGHT);
    // 20 x 20: groups of face, shadow, shadow, highlight; line k starts at (18 - k, 18).
    Fresh(20, 20);
    // One call paints the whole grip; the smaller bitmap below checks that the grip's groups
    // change with its size.
    CurrentTheme->PaintStatusBar(Canvas(), Rect(0, 0, 20, 20), 3);
    Expect({{18, 18, face}, {17, 18, shadow}, {16, 18, shadow}, {15, 18, light}, {14, 18, face}, {13, 18, shadow},
            {7, 18, light}, {6, 18, kCanvas}, {18, 17, shadow}, {19, 19, face}, {3, 19, face}, {19, 2, face},
            {2, 2, kCanvas}},
           "SizeGripLarge");
    // 8 x 8: groups of shadow, highlight.
    Fresh(8, 8);
    CurrentTheme->PaintStatusBar(Canvas(), Rect(0, 0, 8, 8), 3);
    Expect({{6, 6, shadow}, {5, 6, light}, {4, 6, shadow}, {1, 6, light}, {0, 6, kCanvas}, {0, 7, face}},
           "SizeGripSmall");
}

TEST_F(ClassicPainting, FlatCheckBoxAndRadioButton) {
    const COLORREF shadow = Sys(COLOR_BTNSHADOW), window = Sys(COLOR_WINDOW), text = Sys(COLOR_BTNTEXT);
    struct Case {
        const char* name;
        int kind, state;
        std::initializer_list<Px> pixels;
        int textPixels;  // pixels in the button text colour (the mark)
    };
    const Case cases[] = {
        {"CheckBoxEmpty", 1, 0, {{0, 0, kCanvas}, {1, 1, shadow}, {11, 11, shadow}, {2, 2, window}, {6, 6, window}}, 0},
        {"CheckBoxChecked", 1, 1, {{1, 1, shadow}, {2, 2, window}}, 9},
        {"CheckBoxDisabled", 1, 1 | 4, {{1, 1, shadow}, {2, 2, Sys(COLOR_BTNFACE)}}, 0},
        {"RadioEmpty", 2, 0, {{0, 6, kCanvas}, {7, 1, shadow}, {7, 6, window}}, 0},
        {"RadioChecked", 2, 1, {{7, 6, text}, {7, 1, shadow}}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(13, 13);
        CurrentTheme->PaintGlyph(Canvas(), Rect(0, 0, 13, 13), c.kind, c.state);
        // With no mark expected, not one of the 169 pixels may be in the text colour. Otherwise
        // textPixels is a minimum, so the mark's exact shape is not pinned.
        if (c.textPixels == 0) {
            EXPECT_EQ(Count(Rect(0, 0, 13, 13), text), 0);
        } else {
            EXPECT_GE(Count(Rect(0, 0, 13, 13), text), c.textPixels);
        }
        Expect(c.pixels, c.name);
    }
}

TEST_F(ClassicPainting, ToolbarDragHandleBevels) {
    const COLORREF light = Sys(COLOR_BTNHIGHLIGHT), shadow = Sys(COLOR_BTNSHADOW);
    struct Case {
        const char* name;
        int style;  // 0 double, 1 none, 2 single
        std::initializer_list<Px> pixels;
    };
    const Case cases[] = {
        {"DragHandleSingle", 2, {{2, 5, light}, {4, 5, shadow}, {2, 24, light}, {3, 0, kCanvas}, {5, 5, kCanvas}}},
        {"DragHandleDouble", 0, {{2, 5, light}, {4, 5, shadow}, {5, 5, light}, {7, 5, shadow}, {8, 5, kCanvas}}},
        {"DragHandleNone", 1, {{2, 5, kCanvas}, {4, 5, kCanvas}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(100, 26);
        TTBKToolbarInfo info{};
        info.ViewType = TVT_NORMALTOOLBAR;
        info.AllowDrag = true;
        info.DragHandleStyle = c.style;
        // Magenta is set as the brush so the area's first fill leaves the canvas colour, and only
        // the bevels show.
        Canvas()->Brush()->SetColor(clFuchsia);  // the area is filled with the canvas brush first
        CurrentTheme->PaintToolbarNCArea(Canvas(), Rect(0, 0, 100, 26), info);
        Expect(c.pixels, c.name);
    }
}

TEST_F(ClassicPainting, DockPanelCaptionAndCloseCross) {
    const int c = GetSystemMetrics(SM_CYSMCAPTION);
    const COLORREF toolbar = Rgb(static_cast<TTBKDefaultTheme*>(CurrentTheme)->ToolbarColor());
    TTBKDockPanelInfo info{};
    info.ViewType = TVT_DOCKPANEL;
    info.HorizontalCaption = true;
    info.ShowCaption = true;
    // An empty caption puts no text in the band, which the count of zero text-coloured pixels
    // below depends on.
    info.Caption = "";
    Fresh(80, 60);
    CurrentTheme->PaintDockPanelNCArea(Canvas(), Rect(0, 0, 80, 60), info);
    // The outer frame in the toolbar colour; the caption band's raised edge; the body's window-coloured frame.
    Expect({{0, 0, toolbar}, {79, 59, toolbar}, {1, 1, Sys(COLOR_BTNHIGHLIGHT)}, {78, c, Sys(COLOR_BTNSHADOW)},
            {5, 5, toolbar}, {1, c + 1, Sys(COLOR_WINDOW)}, {78, 58, Sys(COLOR_WINDOW)}, {10, c + 10, kCanvas}},
           "DockPanelCaption");
    EXPECT_EQ(Count(Rect(0, 0, 80, c + 1), Sys(COLOR_BTNTEXT)), 0);
    // A close button state is set, so the cross appears; the two counts that follow show that all
    // of it lies in the band's right end.
    info.CloseButtonState = 1;
    Fresh(80, 60);
    CurrentTheme->PaintDockPanelNCArea(Canvas(), Rect(0, 0, 80, 60), info);
    // The cross: 22 set bits of its pattern, all at the band's right end.
    EXPECT_EQ(Count(Rect(79 - c, 0, 80, c + 1), Sys(COLOR_BTNTEXT)), 22);
    EXPECT_EQ(Count(Rect(0, 0, 79 - c, 60), Sys(COLOR_BTNTEXT)), 0);
    Bitmap->ReleaseCanvasHandle();
    mq::testing::SaveTestShot("DockPanelClose", Bitmap->Handle());
}

TEST_F(ClassicPainting, FloatingBorderRaisedEdgeThenCaptionInsideTheExcludedFrame) {
    TOwned<TForm> form(New<TForm>(Application, TCreateNew{}));
    form->SetBounds(50, 50, 200, 120);
    TTBKWindowInfo info{};
    info.ParentHandle = form->Handle();
    info.WindowHandle = form->Handle();
    info.ViewType = TVT_NORMALTOOLBAR | TVT_FLOATING;
    // The client size is the outer size less the 4-pixel border on each side and, for the height,
    // the small caption: 120 - 8 = 112 wide.
    info.ClientWidth = 120 - 8;
    info.ClientHeight = 80 - 8 - GetSystemMetrics(SM_CYSMCAPTION);
    info.FloatingBorderSize = TPoint{4, 4};
    info.RedrawPart = 1;
    info.ActiveCaption = true;
    info.Caption = "Tools";
    Fresh(120, 80);
    CurrentTheme->PaintFloatingBorder(Canvas(), Rect(0, 0, 120, 80), info);
    // The border spans x 0 to 3 (light, highlight, then face), and x 4 is already client and left
    // unpainted.
    Expect({{0, 0, Sys(COLOR_3DLIGHT)}, {1, 1, Sys(COLOR_BTNHIGHLIGHT)}, {2, 2, Sys(COLOR_BTNFACE)},
            {119, 79, Sys(COLOR_3DDKSHADOW)}, {3, 40, Sys(COLOR_BTNFACE)}, {4, 40, kCanvas}, {60, 40, kCanvas}},
           "FloatingBorderOnly");
    // With the caption shown and redrawn too, the caption band is painted inside the border.
    info.ShowCaption = true;
    info.RedrawPart = 1 | 2;
    Fresh(120, 80);
    CurrentTheme->PaintFloatingBorder(Canvas(), Rect(0, 0, 120, 80), info);
    GdiFlush();
    const int band = GetSystemMetrics(SM_CYSMCAPTION);
    // Every pixel of the caption band's rows above its last one is painted; that last row at 4 +
    // band - 1 is the face-coloured row checked next.
    EXPECT_EQ(Count(Rect(4, 4, 116, 4 + band - 1), kCanvas), 0);
    EXPECT_EQ(At(4, 4 + band - 1), Sys(COLOR_BTNFACE));  // the row below the caption
    Bitmap->ReleaseCanvasHandle();
    mq::testing::SaveTestShot("FloatingBorderCaption", Bitmap->Handle());
}

// An image black on its left half and see-through on its right.
TOwned<TImageList> HalfBlackImage() {
    // A fuchsia background turned into the mask by AddMasked, so only the black left half (x 0 to
    // 7) is drawn.
    TOwned<TBitmap> strip(New<TBitmap>());
    strip->SetSize(16, 16);
    strip->Canvas()->Brush()->SetColor(clFuchsia);
    strip->Canvas()->FillRect(Rect(0, 0, 16, 16));
    strip->Canvas()->Brush()->SetColor(clBlack);
    strip->Canvas()->FillRect(Rect(0, 0, 8, 16));
    TOwned<TImageList> images(New<TImageList>(nullptr));
    images->SetWidth(16);
    images->SetHeight(16);
    images->AddMasked(strip.get(), clFuchsia);
    // The bitmap strip is freed on return; the list keeps its own image.
    return images;
}

TEST_F(ClassicPainting, ImagesPlainOnToolbarsAndWithEffectsInFlatMenus) {
    struct Case {
        const char* name;
        int viewType, options;
        bool enabled, pushed;
        TTBKHoverKind hover;
        COLORREF atOrigin, atOffset;  // the pixels at (3, 3) and (4, 4) of the drawn image
    };
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    const Case cases[] = {
        {"ImageToolbar", TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE, true, false, hkNone, black, black},
        // Faded toward the window colour at rest: (255 x 77 + 0 x 178) shr 8.
        {"ImagePopupResting", TVT_POPUPMENU, 0, true, false, hkNone, RGB(76, 76, 76), RGB(76, 76, 76)},
        {"ImagePopupHot", TVT_POPUPMENU, 0, true, false, hkMouseHover, black, black},
        // Disabled: the shadow at density 0 darkens white by 170 / 256.
        {"ImagePopupDisabled", TVT_POPUPMENU, 0, false, false, hkNone, RGB(169, 169, 169), RGB(169, 169, 169)},
    };
    TOwned<TImageList> images = HalfBlackImage();
    SetTBKSysParam(1, 2);  // flat menus
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // White replaces magenta here so the fading and shadow arithmetic in the cases starts from
        // white.
        Bitmap.reset(New<TBitmap>());
        Bitmap->SetSize(20, 20);
        Bitmap->Canvas()->Brush()->SetColor(clWhite);
        Bitmap->Canvas()->FillRect(Rect(0, 0, 20, 20));
        TTBKItemInfo info = Item(c.viewType, c.options, c.enabled);
        info.HoverKind = c.hover;
        info.Pushed = c.pushed;
        CurrentTheme->PaintImage(Canvas(), Rect(0, 0, 16, 16), info, images.get(), 0);
        // (12, 3) lies in the see-through half, so it must stay white in every case.
        Expect({{3, 3, c.atOrigin}, {4, 4, c.atOffset}, {12, 3, white}}, c.name);
    }
    // Pushed or checked moves the image by one pixel.
    Bitmap->Canvas()->Brush()->SetColor(clWhite);
    Bitmap->Canvas()->FillRect(Rect(0, 0, 20, 20));
    TTBKItemInfo pushed = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
    pushed.Checked = true;
    CurrentTheme->PaintImage(Canvas(), Rect(0, 0, 16, 16), pushed, images.get(), 0);
    // Checked moves the image by (1, 1): the black half now spans x 1 to 8, so (8, 5) is black,
    // (9, 5) is white and (0, 0) stays white.
    Expect({{0, 0, white}, {1, 1, black}, {8, 5, black}, {9, 5, white}}, "ImageChecked");
}

// The box around every pixel that is not the canvas colour.
TRect InkBox(TBitmap* bitmap) {
    GdiFlush();
    // Starts inverted, so the first inked pixel sets every side; a bitmap with no ink returns the
    // inverted box unchanged.
    TRect box{1000, 1000, -1, -1};
    for (int y = 0; y < bitmap->Height(); ++y)
        for (int x = 0; x < bitmap->Width(); ++x)
            if (PixelAt(bitmap, x, y) != kCanvas) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
    return box;
}

TEST_F(ClassicPainting, CaptionsMoveWhenPushedAndTakeTheItemColourWithoutAFontColour) {
    struct Case {
        const char* name;
        int viewType, options;
        bool enabled, pushed, checked;
        TTBKHoverKind hover;
        int flatMenus;
        int shift;        // how far the caption moves right and down
        bool twoColours;  // a disabled caption's highlight copy under the shadow one
    };
    const Case cases[] = {
        {"CaptionResting", TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE, true, false, false, hkNone, 2, 0, false},
        {"CaptionPushed", TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE, true, true, false, hkNone, 2, 1, false},
        {"CaptionChecked", TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE, true, false, true, hkNone, 2, 1, false},
        {"CaptionMenuBarFlat", TVT_MENUBAR, IO_TOOLBARSTYLE, true, true, false, hkNone, 2, 0, false},
        {"CaptionMenuBarRaised", TVT_MENUBAR, IO_TOOLBARSTYLE, true, true, false, hkNone, 1, 1, false},
        {"CaptionPopupPushed", TVT_POPUPMENU, 0, true, true, false, hkNone, 2, 0, false},
        {"CaptionDisabled", TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE, false, false, false, hkNone, 2, 0, true},
        {"CaptionPopupDisabledKeyboard", TVT_POPUPMENU, 0, false, false, false, hkKeyboardHover, 2, 0, false},
    };
    TRect resting{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTBKSysParam(1, c.flatMenus);
        Fresh(40, 24);
        Canvas()->Font()->SetName("Arial");
        Canvas()->Font()->SetHeight(-16);
        // clNone asks PaintCaption for the item's own text colour; the last block sets clRed
        // instead.
        Canvas()->Font()->SetColor(clNone);  // the item's own text colour
        TTBKItemInfo info = Item(c.viewType, c.options, c.enabled);
        info.Pushed = c.pushed;
        info.Checked = c.checked;
        info.HoverKind = c.hover;
        CurrentTheme->PaintCaption(Canvas(), Rect(4, 2, 36, 22), info, "H", DT_SINGLELINE, false);
        const TRect ink = InkBox(Bitmap.get());
        // Every enabled, unshifted, single-colour case overwrites resting, so each shifted case
        // compares with the latest one of those before it; CaptionResting comes first.
        if (c.shift == 0 && !c.twoColours && c.enabled) resting = ink;
        if (c.enabled) {
            // A shift of 1 moves all four sides of the ink box right and down by one pixel.
            EXPECT_EQ(ink, Rect(resting.Left + c.shift, resting.Top + c.shift, resting.Right + c.shift,
                                resting.Bottom + c.shift));
            // More than ten pixels in GetItemTextColor's colour show that the item's colour, not
            // the font's, was used.
            EXPECT_GT(Count(ink, Rgb(CurrentTheme->GetItemTextColor(info))), 10);
        }
        const int light = Count(Rect(0, 0, 40, 24), Sys(COLOR_BTNHIGHLIGHT));
        const int shadow = Count(Rect(0, 0, 40, 24), Sys(COLOR_BTNSHADOW));
        if (c.twoColours) {
            EXPECT_GT(light, 5);
            EXPECT_GT(shadow, 5);
            // The highlight copy sits one pixel right and down of the shadow one, so the ink box
            // grows by one on its right and bottom only.
            EXPECT_EQ(ink, Rect(resting.Left, resting.Top, resting.Right + 1, resting.Bottom + 1));
        } else if (!c.enabled) {
            EXPECT_EQ(light, 0);  // keyboard-hovered in a popup: drawn once, no highlight copy
        }
        Bitmap->ReleaseCanvasHandle();
        mq::testing::SaveTestShot(c.name, Bitmap->Handle());
    }
    // A font colour of its own wins over the item's.
    Fresh(40, 24);
    // A real font colour is set here, which PaintCaption must use instead of the item's text
    // colour.
    Canvas()->Font()->SetColor(clRed);
    CurrentTheme->PaintCaption(Canvas(), Rect(4, 2, 36, 22), Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE), "H",
                               DT_SINGLELINE, false);
    EXPECT_GT(Count(Rect(0, 0, 40, 24), RGB(255, 0, 0)), 10);
}

// A turned caption (vertical toolbars, dock panel captions) is the same text in the canvas's font and
// colour, turned: as long along the side as the flat caption is wide, on a clear background.
TEST_F(ClassicPainting, TurnedCaptionIsTheCanvasFontTurned) {
    // Paints "Open" in red Arial on a fresh bitmap and returns the box around everything painted.
    auto paint = [&](bool rotated, int w, int h) {
        Fresh(w, h);
        Canvas()->Font()->SetName("Arial");
        Canvas()->Font()->SetHeight(-16);
        Canvas()->Font()->SetColor(clRed);
        CurrentTheme->PaintCaption(Canvas(), Rect(0, 0, w, h), Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE), "Open",
                                   DT_SINGLELINE | DT_CENTER | DT_VCENTER, rotated);
        return InkBox(Bitmap.get());
    };
    const TRect flat = paint(false, 60, 24);
    // The turned caption gets a tall 24 x 60 bitmap, the transpose of the flat caption's 60 x 24.
    const TRect turned = paint(true, 24, 60);
    Bitmap->ReleaseCanvasHandle();
    mq::testing::SaveTestShot("CaptionTurned", Bitmap->Handle());
    ASSERT_GT(flat.Width(), 20);
    // Turning swaps width and height; a pixel of difference is allowed for the turned text's
    // rounding.
    EXPECT_NEAR(turned.Height(), flat.Width(), 1);
    EXPECT_NEAR(turned.Width(), flat.Height(), 1);
    EXPECT_GT(Count(turned, RGB(255, 0, 0)), 20);
    EXPECT_EQ(Count(Rect(0, 0, 24, 60), Sys(COLOR_WINDOW)), 0);  // no opaque box behind the letters
}

}  // namespace
