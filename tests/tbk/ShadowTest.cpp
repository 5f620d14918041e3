// Drop-shadow windows: where they go, which style the bound functions allow, and what style 2 paints.
// Layered windows read back opaque under Xvfb, so they are judged by their state, never on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/Dialogs.h"
#include "tbk/TBKShadows.h"
#include "tbk/TBKUtils.h"
#include "tests/tbk/TbkTestSupport.h"

namespace {

// Reads the shadow window's rectangle back from the system in screen coordinates, so the tests
// judge where the window was actually placed rather than what the object stored.
TRect WindowRectOf(TShadow* shadow) {
    RECT r;
    GetWindowRect(shadow->Handle(), &r);
    return FromRECT(r);
}

// Takes the bound functions away for the length of a test.
class BoundFunctions {
public:
    // Puts both bound functions back to the values captured when the guard was made. Declared
    // first in a test, it is destroyed last, so shadows made later in that test are freed while
    // the pointers still hold their test values.
    ~BoundFunctions() {
        Tbkutils::UpdateLayeredWindow = FLayered;
        Tbkutils::AlphaBlend = FBlend;
    }

private:
    // Captured through the member initialisers, that is, at the moment the guard is constructed.
    Tbkutils::TUpdateLayeredWindow FLayered = Tbkutils::UpdateLayeredWindow;
    Tbkutils::TAlphaBlend FBlend = Tbkutils::AlphaBlend;
};

// For Bounds(200, 300, 100, 50), whose bottom-right corner is (300, 350), and size 4: the right
// strip starts 4 below the top (y 304 to 350) and the bottom strip starts 4 right of the left edge
// (x 204 to 304). The bottom strip reaches x 304, so the corner square is covered by it alone.
TEST(Shadows, OneWindowGetsAStripRightAndBelow) {
    ASSERT_NE(Tbkutils::UpdateLayeredWindow, nullptr);
    ASSERT_NE(Tbkutils::AlphaBlend, nullptr);
    TOwned<TShadows> shadows(New<TShadows>(Bounds(200, 300, 100, 50), TRect{}, 4, 255, false));
    ASSERT_EQ(shadows->Shadows().size(), 2u);
    EXPECT_EQ(WindowRectOf(shadows->Shadows()[0]), Rect(300, 304, 304, 350));
    EXPECT_EQ(WindowRectOf(shadows->Shadows()[1]), Rect(204, 350, 304, 354));
    for (TShadow* s : shadows->Shadows()) {
        EXPECT_EQ(s->Style(), 1);
        HWND wnd = s->Handle();
        EXPECT_TRUE(GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED);
        EXPECT_TRUE(GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
        EXPECT_TRUE(GetWindowLongW(wnd, GWL_STYLE) & WS_POPUP);
        EXPECT_FALSE(GetWindowLongW(wnd, GWL_STYLE) & WS_CHILD);
        // The point (301, 310) lies inside the right strip; HTTRANSPARENT makes mouse input go to
        // whatever window is beneath the shadow.
        EXPECT_EQ(SendMessageW(wnd, WM_NCHITTEST, 0, MAKELPARAM(301, 310)), HTTRANSPARENT);
    }
    shadows->Show(HWND_TOP);
    EXPECT_TRUE(IsWindowVisible(shadows->Shadows()[0]->Handle()));
}

// Style 1 needs UpdateLayeredWindow, style 2 needs only AlphaBlend, and style 0 needs neither.
// Without blending the strip is half the requested size, so 4 becomes 2.
TEST(Shadows, StyleFallsBackWithTheBoundFunctions) {
    BoundFunctions restore;
    Tbkutils::UpdateLayeredWindow = nullptr;
    {
        TOwned<TShadows> shadows(New<TShadows>(Bounds(0, 0, 100, 50), TRect{}, 4, 255, false));
        EXPECT_EQ(shadows->Shadows()[0]->Style(), 2);
        EXPECT_EQ(WindowRectOf(shadows->Shadows()[0]).Width(), 4);
    }
    Tbkutils::AlphaBlend = nullptr;
    TOwned<TShadows> plain(New<TShadows>(Bounds(0, 0, 100, 50), TRect{}, 4, 255, false));
    EXPECT_EQ(plain->Shadows()[0]->Style(), 0);
    EXPECT_EQ(WindowRectOf(plain->Shadows()[0]).Width(), 2);  // half size without blending
    TOwned<TShadows> lowColour(New<TShadows>(Bounds(0, 0, 100, 50), TRect{}, 4, 255, true));
    EXPECT_EQ(lowColour->Shadows()[0]->Style(), 0);
}

TEST(Shadows, AlphaBlendedStyleDarkensWhatItErases) {
    BoundFunctions restore;
    Tbkutils::UpdateLayeredWindow = nullptr;
    TOwned<TShadow> shadow(New<TVertShadow>(Bounds(0, 0, 4, 40), 255, false, 0u));
    ASSERT_EQ(shadow->Style(), 2);
    TOwned<TBitmap> target(New<TBitmap>());
    target->SetSize(4, 40);
    target->Canvas()->Brush()->SetColor(clWhite);
    target->Canvas()->FillRect(Rect(0, 0, 4, 40));
    // The bitmap's DC goes in as wParam, so the shadow paints into the bitmap. A result of 1 says
    // the background was erased.
    EXPECT_EQ(SendMessageW(shadow->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(target->Canvas()->Handle()), 0), 1);
    // Batched GDI drawing is flushed before the pixels are read through ScanLine.
    GdiFlush();
    // Column i has alpha 255 - i * 64 of black over white.
    EXPECT_EQ(PixelAt(target.get(), 0, 20), RGB(0, 0, 0));
    // Column 2 has alpha 255 - 128 = 127, and black at alpha 127 over white leaves 255 * 128 / 255
    // = 128.
    EXPECT_EQ(GetRValue(PixelAt(target.get(), 2, 20)), 128);
    EXPECT_GT(GetRValue(PixelAt(target.get(), 3, 20)), GetRValue(PixelAt(target.get(), 2, 20)));
}

// A shadow size of 0 (or less) makes strips without width or height: they are made, but there is nothing
// to fill, in either style that fills a buffer.
TEST(Shadows, StripsWithoutAreaAreMadeAndFillNothing) {
    std::vector<std::string> boxes;
    // Any system dialog raised while the strips are made or shown is answered OK, and its text is
    // kept. The final check requires that none appeared.
    TSystemDialogResponderScope answer([&](TSystemDialog& d) {
        boxes.push_back(d.Text);
        return IDOK;
    });
    for (int size : {0, -4}) {
        SCOPED_TRACE(size);
        TOwned<TShadows> shadows;
        ASSERT_NO_THROW(shadows.reset(New<TShadows>(Bounds(200, 300, 100, 50), TRect{}, size, 255, false)));
        ASSERT_EQ(shadows->Shadows().size(), 2u);
        EXPECT_EQ(shadows->Shadows()[0]->Style(), 1);
        shadows->Show(HWND_TOP);
    }
    BoundFunctions restore;
    Tbkutils::UpdateLayeredWindow = nullptr;
    // A zero-width strip with the layered function gone, so the style is the one that blends into
    // the erased DC.
    TOwned<TShadow> empty(New<TVertShadow>(Bounds(0, 0, 0, 40), 255, false, 0u));
    ASSERT_EQ(empty->Style(), 2);
    TOwned<TBitmap> target(New<TBitmap>());
    target->SetSize(4, 40);
    target->Canvas()->Brush()->SetColor(clWhite);
    target->Canvas()->FillRect(Rect(0, 0, 4, 40));
    SendMessageW(empty->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(target->Canvas()->Handle()), 0);
    GdiFlush();
    // Nothing is filled, so the target keeps its white.
    EXPECT_EQ(PixelAt(target.get(), 0, 20), RGB(255, 255, 255));
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

}  // namespace
