// The dock background behind a dock and behind the windows on it, lined up with the dock's parent.

#include <gtest/gtest.h>

#include "DockTestSupport.h"
#include "toolbar/TBDockBackground.h"

namespace {

COLORREF TileColor(int x, int y) { return RGB(40 * x + 10, 60 * y + 20, 200); }

TEST(DockBackgroundShown, DockAndDockedWindowsShowTheTileLinedUpWithTheForm) {
    TDockForm f;
    TCountingDock* top = f.AddDock(dpTop, "TopDock");
    TCountingDock* left = f.AddDock(dpLeft, "LeftDock");
    f.AddWindow(top, "Bar");
    TTestDockable* v = f.AddWindow(left, "Side");
    TOwned<TBitmap> tile{New<TBitmap>()};
    tile->SetSize(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const COLORREF c = TileColor(x, y);
            tile->ScanLine(y)[x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    auto* background = New<TTBBackground>(f.Form.get());
    background->SetBitmap(tile.get());
    left->SetBackground(background);
    ASSERT_TRUE(left->UsingBackground());
    ASSERT_EQ(left->Top(), 26);
    auto expected = [](int formX, int formY) { return TileColor(formX % 5, formY % 3); };

    TPrinted dock(left->Handle());
    dock.Save("DockBackground_LeftDock");
    for (int y : {100, 101, 102, 150})
        for (int x : {10, 11, 12, 13, 14}) EXPECT_EQ(dock.At(x, y), expected(x, 26 + y)) << x << "," << y;

    // The frame ring and the client area of the window on it continue the same pattern.
    TPrinted window(v->Handle());
    window.Save("DockBackground_DockedWindow");
    EXPECT_EQ(window.At(1, 20), expected(v->Left() + 1, 26 + v->Top() + 20));
    EXPECT_EQ(window.At(7, 13), expected(v->Left() + 7, 26 + v->Top() + 13));
    EXPECT_EQ(window.At(0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));  // the outer edge stays

    // Without BackgroundOnToolbars the window keeps its own face.
    left->SetBackgroundOnToolbars(false);
    TPrinted plain(v->Handle());
    EXPECT_EQ(plain.At(1, 20), ColorToRGB(clBtnFace));
    left->SetBackground(nullptr);
    EXPECT_FALSE(left->UsingBackground());
}

}  // namespace
