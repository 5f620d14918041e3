// The default theme's painting: classic output exactly, themed output equal to the system's own drawing of
// the same part and state.
#include <gtest/gtest.h>

#include "tbk/TBK.h"
#include "tbk/TBKDefaultTheme.h"
#include "tbk/TBKUtils.h"
#include "tbk/TBKUxThemes.h"
#include "tests/support/TestShots.h"
#include "tests/tbk/TbkTestSupport.h"

namespace {

class Paint : public ::testing::Test {
protected:
    // Each test starts from a fresh white bitmap, so no pixel carries over from an earlier test.
    void SetUp() override { Bitmap = Blank(); }
    // The default 40 x 24 matches the rects the tests paint into, and the white fill makes any
    // untouched pixel read RGB(255, 255, 255).
    TOwned<TBitmap> Blank(int w = 40, int h = 24) {
        TOwned<TBitmap> b(New<TBitmap>());
        b->SetSize(w, h);
        b->Canvas()->Brush()->SetColor(clWhite);
        b->Canvas()->FillRect(Rect(0, 0, w, h));
        return b;
    }
    COLORREF At(int x, int y) {
        // GDI may batch drawing calls; flushing makes every pending call reach the bitmap before a
        // pixel is read.
        GdiFlush();
        return PixelAt(Bitmap.get(), x, y);
    }
    // The loops are bounded by a's size only, so b must be at least as large as a. The top byte of
    // each value is masked off, so only the low 24 bits are compared.
    static bool SamePixels(TBitmap* a, TBitmap* b) {
        GdiFlush();
        for (int y = 0; y < a->Height(); ++y)
            for (int x = 0; x < a->Width(); ++x)
                if ((a->ScanLine(y)[x] & 0xFFFFFF) != (b->ScanLine(y)[x] & 0xFFFFFF)) return false;
        return true;
    }
    // An enabled item of a normal toolbar with toolbar style; each test changes one field from
    // here to reach the state it checks.
    TTBKItemInfo ToolbarItem() {
        TTBKItemInfo info{};
        info.ViewType = TVT_NORMALTOOLBAR;
        info.ItemOptions = IO_TOOLBARSTYLE;
        info.Enabled = true;
        return info;
    }
    TOwned<TBitmap> Bitmap;
};

// Parameter 2 is set to 1 before each test and back to 0 afterwards, so the setting does not leak
// into the themed tests of the Paint fixture.
class ClassicPaint : public Paint {
protected:
    void SetUp() override {
        Paint::SetUp();
        SetTBKSysParam(2, 1);
    }
    void TearDown() override { SetTBKSysParam(2, 0); }
};

TEST_F(ClassicPaint, MenuItemFrameIsHighlightedOnlyWhenHot) {
    TTBKItemInfo info = ToolbarItem();
    CurrentTheme->PaintMenuItemFrame(Bitmap->Canvas(), Rect(0, 0, 40, 24), info);
    EXPECT_EQ(At(20, 12), RGB(255, 255, 255));
    info.HoverKind = hkMouseHover;
    CurrentTheme->PaintMenuItemFrame(Bitmap->Canvas(), Rect(0, 0, 40, 24), info);
    EXPECT_EQ(At(20, 12), GetSysColor(COLOR_HIGHLIGHT));
}

// A negative height asks for 16-pixel characters, which makes the stroke of "I" large enough for
// each copy to cover more than five pixels.
TEST_F(ClassicPaint, DisabledCaptionIsDrawnTwice) {
    TTBKItemInfo info = ToolbarItem();
    info.Enabled = false;
    Bitmap->Canvas()->Font()->SetName("Arial");
    Bitmap->Canvas()->Font()->SetHeight(-16);
    CurrentTheme->PaintCaption(Bitmap->Canvas(), Rect(0, 0, 40, 24), info, "I", DT_SINGLELINE, false);
    int shadow = 0, light = 0;
    GdiFlush();
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) {
            shadow += At(x, y) == GetSysColor(COLOR_BTNSHADOW);
            // White pixels are left out, so the background is never counted as highlight.
            light += At(x, y) == GetSysColor(COLOR_BTNHIGHLIGHT) && At(x, y) != RGB(255, 255, 255);
        }
    EXPECT_GT(shadow, 5);
    // Under Wine's light scheme the highlight is white like the background: then only the shadow shows.
    if (GetSysColor(COLOR_BTNHIGHLIGHT) != RGB(255, 255, 255)) {
        EXPECT_GT(light, 5);
    }
}

TEST_F(ClassicPaint, CheckMarkAndStatusBarPane) {
    TTBKItemInfo info = ToolbarItem();
    CurrentTheme->PaintCheckMark(Bitmap->Canvas(), Rect(0, 0, 20, 20), info);
    // x = 9, y = 12: the mark runs through (x, y) in the button text colour.
    EXPECT_EQ(At(9, 12), GetSysColor(COLOR_BTNTEXT));
    // Pane rect 20..40 by 0..20: the top-left pixel (20, 0) takes the shadow colour, and the
    // bottom edge stops at x = 37.
    CurrentTheme->PaintStatusBar(Bitmap->Canvas(), Rect(20, 0, 40, 20), 1);
    EXPECT_EQ(At(20, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(37, 19), GetSysColor(COLOR_BTNHIGHLIGHT));  // the pane ends 2 pixels early
    EXPECT_EQ(At(38, 10), RGB(255, 255, 255));
}

TEST_F(ClassicPaint, HorizontalSeparatorIsAnEtchedLineInTheMiddle) {
    TTBKItemInfo info = ToolbarItem();
    CurrentTheme->PaintSeparator(Bitmap->Canvas(), Rect(0, 0, 40, 10), info, true, true);
    EXPECT_EQ(At(20, 4), GetSysColor(COLOR_BTNSHADOW));  // top := 10 div 2 - 1
    EXPECT_EQ(At(2, 4), RGB(255, 255, 255));             // indented by 4
    info.Enabled = false;                                // a blank separator paints nothing
    // The separator is painted on its own blank bitmap and compared with another blank one, so any
    // pixel it paints shows as a difference.
    TOwned<TBitmap> blank = Blank();
    CurrentTheme->PaintSeparator(blank->Canvas(), Rect(0, 0, 40, 10), info, true, true);
    EXPECT_TRUE(SamePixels(blank.get(), Blank().get()));
}

TEST_F(Paint, ThemedButtonIsTheSystemsPartAndState) {
    ASSERT_TRUE(USE_THEMES);
    // Each reference is the toolbar theme's part 1 drawn straight onto a blank bitmap; state 3 is
    // the one compared with a pushed item and state 1 with a plain item.
    auto reference = [&](int state) {
        TOwned<TBitmap> b = Blank();
        const RECT r{0, 0, 40, 24};
        Tbkuxthemes::DrawThemeBackground(TOOLBAR_THEME, b->Canvas()->Handle(), 1, state, &r, nullptr);
        return b;
    };
    TOwned<TBitmap> pushedRef = reference(3), normalRef = reference(1);
    // If the two states drew alike, the comparisons below could not tell a pushed button from a
    // plain one.
    ASSERT_FALSE(SamePixels(pushedRef.get(), normalRef.get()));
    TTBKItemInfo info = ToolbarItem();
    info.Pushed = true;
    CurrentTheme->PaintButton(Bitmap->Canvas(), Rect(0, 0, 40, 24), info);
    EXPECT_TRUE(SamePixels(Bitmap.get(), pushedRef.get()));
    TOwned<TBitmap> normal = Blank();
    CurrentTheme->PaintButton(normal->Canvas(), Rect(0, 0, 40, 24), ToolbarItem());
    EXPECT_TRUE(SamePixels(normal.get(), normalRef.get()));
}

TEST_F(Paint, ThemedSingleBorderIsTheToolbarStylesEdge) {
    ASSERT_TRUE(USE_THEMES);
    TTBKToolbarInfo info{};
    info.ViewType = TVT_NORMALTOOLBAR;
    info.BorderStyle = 1;
    Bitmap->Canvas()->Brush()->SetColor(clWhite);
    CurrentTheme->PaintToolbarNCArea(Bitmap->Canvas(), Rect(0, 0, 40, 24), info);
    TOwned<TBitmap> reference = Blank();
    // BF_ADJUST writes the rect left inside the edge into content.
    RECT r{0, 0, 40, 24}, content{};
    ASSERT_EQ(Tbkuxthemes::DrawThemeEdge(TOOLBAR_THEME, reference->Canvas()->Handle(), 3, 0, &r, BDR_RAISEDINNER,
                                         BF_RECT | BF_ADJUST, &content),
              S_OK);
    EXPECT_EQ(content.left, 1);  // the edge is one pixel thick
    EXPECT_TRUE(SamePixels(Bitmap.get(), reference.get()));
    // This check shows that something was painted at all, so the match above is not between two
    // blank bitmaps.
    EXPECT_FALSE(SamePixels(Bitmap.get(), Blank().get()));
    // The canvas lets go of its handle before the bitmap's handle is handed on to be saved.
    Bitmap->ReleaseCanvasHandle();
    mq::testing::SaveTestShot("ThemedToolbarSingleBorder", Bitmap->Handle());
}

TEST_F(Paint, ThemedPageScrollButtonsCarryAnArrowOfTheirDirection) {
    ASSERT_TRUE(USE_THEMES);
    // Rect 20 x 20: centre (10, 10), arrow size 7; a point inside each arrow and one outside all of them.
    struct Case {
        int type;
        POINT inside;
    };
    // Types 2 and 4 take a point one pixel off the centre, at (10, 9) and (9, 10), so the point
    // lands inside those arrows.
    const Case cases[] = {{1, {10, 10}}, {2, {10, 9}}, {3, {10, 10}}, {4, {9, 10}}};
    for (const Case& c : cases) {
        for (bool hot : {false, true}) {
            SCOPED_TRACE(std::to_string(c.type) + (hot ? " hot" : ""));
            TOwned<TBitmap> b = Blank(20, 20);
            // The canvas pen is red before each call, and a plain (not hot) arrow is expected in
            // red while a hot one is expected in the button text colour.
            b->Canvas()->Pen()->SetColor(clRed);
            CurrentTheme->PaintPageScrollButton(b->Canvas(), Rect(0, 0, 20, 20), c.type, hot);
            GdiFlush();
            EXPECT_EQ(PixelAt(b.get(), c.inside.x, c.inside.y), hot ? GetSysColor(COLOR_BTNTEXT) : RGB(255, 0, 0));
            // The point (2, 2) lies outside every arrow, so red there would mean the pen painted
            // outside the arrow.
            EXPECT_NE(PixelAt(b.get(), 2, 2), RGB(255, 0, 0));
            b->ReleaseCanvasHandle();
            // The shot name joins the type and the hot state, for example "PageScrollButton3Hot".
            mq::testing::SaveTestShot("PageScrollButton" + std::to_string(c.type) + (hot ? "Hot" : ""), b->Handle());
        }
    }
}

}  // namespace
