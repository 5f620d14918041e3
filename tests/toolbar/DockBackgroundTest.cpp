/*
 * Tests how the dock background draws itself and when it tells its listeners about changes. Each
 * test paints a TTBBackground onto a TestSurface, which the checks show starts white. It then
 * compares each pixel with the TileColor of the bitmap pixel expected there. Tiles start at the
 * top left of the drawn rectangle, and an 8 by 8 bitmap is painted as a pattern aligned to that
 * corner. A transparent background replaces the bitmap's bottom-left colour with BkColor, and each
 * registered handler hears each visible change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/toolbar/ToolbarTestSupport.h"
#include "toolbar/TBDockBackground.h"

using mq::testing::TestSurface;

namespace {

// A bitmap whose pixel (x, y) has a colour of its own.
COLORREF TileColor(int x, int y) { return RGB(40 * x + 10, 30 * y + 20, 200); }

// Writes each pixel as a 0x00RRGGBB word, so the rows that ScanLine returns are treated as 32-bit
// pixels.
TOwned<TBitmap> MakeTile(int width, int height) {
    TOwned<TBitmap> tile{New<TBitmap>()};
    tile->SetSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = TileColor(x, y);
            tile->ScanLine(y)[x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    return tile;
}

// Counts the change notices a background sends.
struct Listener : TObject {
    int Notices = 0;
    TObject* Sender = nullptr;
    void Changed(TObject* sender) {
        ++Notices;
        Sender = sender;
    }
    TNotifyEvent Handler() { return TNotifyEvent(this, &Listener::Changed); }
};

class DockBackground : public ::testing::Test {
protected:
    // Each test gets a fresh background with no bitmap.
    TOwned<TTBBackground> background{New<TTBBackground>(nullptr)};
};

TEST_F(DockBackground, TilesWholeTilesColumnByColumnFromTheCorner) {
    background->SetBitmap(MakeTile(5, 3).get());
    TestSurface surface(40, 30);
    background->Draw(surface.DC(), TRect{2, 1, 20, 12});
    surface.Save("DockBackground_Tiled");
    for (int y = 1; y < 12; ++y)
        for (int x = 2; x < 20; ++x) ASSERT_EQ(surface.Pixel(x, y), TileColor((x - 2) % 5, (y - 1) % 3)) << x << "," << y;
    EXPECT_EQ(surface.Pixel(21, 1), TileColor(4, 0));   // the last tiles overhang; the caller clips
    // Tile rows start at y 1, 4, 7 and 10, and the last one covers 10 to 12; so (2, 12), one row
    // past the rectangle's bottom, shows that tile's row 2.
    EXPECT_EQ(surface.Pixel(2, 12), TileColor(0, 2));
    EXPECT_EQ(surface.Pixel(22, 1), RGB(255, 255, 255));
    EXPECT_EQ(surface.Pixel(1, 1), RGB(255, 255, 255));
}

TEST_F(DockBackground, AnEightByEightBitmapAlignsAsAPatternUnderAMovedOrigin) {
    background->SetBitmap(MakeTile(8, 8).get());
    for (bool viewport : {true, false}) {
        TestSurface surface(40, 40);
        // Both set-ups map logical (1, 1) to device (4, 3), which is where the pattern must start.
        if (viewport) SetViewportOrgEx(surface.DC(), 3, 2, nullptr);
        else SetWindowOrgEx(surface.DC(), -3, -2, nullptr);
        background->Draw(surface.DC(), TRect{1, 1, 18, 18});
        surface.Save(viewport ? "DockBackground_PatternViewport" : "DockBackground_PatternWindowOrg");
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 17; ++x)
                ASSERT_EQ(surface.Pixel(4 + x, 3 + y), TileColor(x % 8, y % 8)) << x << "," << y << " viewport " << viewport;
        EXPECT_EQ(surface.Pixel(4 + 17, 3), RGB(255, 255, 255));  // a brush fills exactly the rectangle
    }
}

TEST_F(DockBackground, TransparentShowsBkColorWhereTheBottomLeftColourIs) {
    TOwned<TBitmap> tile = MakeTile(4, 4);
    const std::uint32_t magenta = 0xFF00FF;
    tile->ScanLine(3)[0] = magenta;  // bottom-left: the see-through colour
    tile->ScanLine(1)[2] = magenta;
    background->SetBitmap(tile.get());
    background->SetBkColor(clYellow);  // not yet transparent: the bitmap as it is
    TestSurface plain(4, 4);
    background->Draw(plain.DC(), TRect{0, 0, 4, 4});
    // Until transparency is switched on, the magenta inside the tile is drawn as magenta.
    EXPECT_EQ(plain.Pixel(2, 1), RGB(255, 0, 255));

    background->SetTransparent(true);
    TestSurface surface(4, 4);
    background->Draw(surface.DC(), TRect{0, 0, 4, 4});
    // Every pixel of the bottom-left colour becomes BkColor, both the corner and (2, 1); all other
    // pixels keep their tile colour.
    EXPECT_EQ(surface.Pixel(0, 3), RGB(255, 255, 0));
    EXPECT_EQ(surface.Pixel(2, 1), RGB(255, 255, 0));
    EXPECT_EQ(surface.Pixel(1, 1), TileColor(1, 1));
}

TEST_F(DockBackground, ChangesReachEachRegisteredHandlerOnce) {
    Listener dock, other;
    background->RegisterChanges(dock.Handler());
    background->RegisterChanges(dock.Handler());  // kept once
    background->RegisterChanges(other.Handler());
    EXPECT_EQ(background->ChangeHandlerCount(), 2);

    background->SetBitmap(MakeTile(2, 2).get());
    EXPECT_GE(dock.Notices, 1);
    EXPECT_EQ(dock.Sender, background.get());
    // The counts are reset after the bitmap change, so the checks below can compare exact numbers.
    dock.Notices = other.Notices = 0;
    background->SetBkColor(clRed);  // not transparent: no visible change
    EXPECT_EQ(dock.Notices, 0);
    background->SetTransparent(true);
    EXPECT_EQ(dock.Notices, 1);
    background->SetBkColor(clBlue);
    EXPECT_EQ(dock.Notices, 2);
    background->SysColorChanged();  // BkColor is no system colour
    EXPECT_EQ(dock.Notices, 2);

    background->UnregisterChanges(dock.Handler());
    background->SetTransparent(false);
    EXPECT_EQ(dock.Notices, 2);
    // other heard three changes: transparency switched on, the blue BkColor, and transparency
    // switched off.
    EXPECT_EQ(other.Notices, 3);
}

TEST_F(DockBackground, ASystemColourChangeRebuildsTheTransparentBackground) {
    TOwned<TBitmap> tile = MakeTile(3, 3);
    background->SetBitmap(tile.get());
    background->SetTransparent(true);  // BkColor is clBtnFace
    Listener dock;
    background->RegisterChanges(dock.Handler());
    TestSurface before(3, 3);
    background->Draw(before.DC(), TRect{0, 0, 3, 3});
    EXPECT_EQ(before.Pixel(0, 2), GetSysColor(COLOR_BTNFACE));

    const int element = COLOR_BTNFACE;
    const COLORREF original = GetSysColor(COLOR_BTNFACE);
    const COLORREF changed = RGB(12, 34, 56);
    SetSysColors(1, &element, &changed);
    background->SysColorChanged();
    TestSurface after(3, 3);
    background->Draw(after.DC(), TRect{0, 0, 3, 3});
    // SetSysColors changes the colour for the whole system. It is restored before the checks run,
    // so a failing check still leaves the colour restored.
    SetSysColors(1, &element, &original);
    // One system colour change gives one notice, and the see-through colour is rebuilt from the
    // new button face.
    EXPECT_EQ(dock.Notices, 1);
    EXPECT_EQ(after.Pixel(0, 2), changed);
    EXPECT_EQ(after.Pixel(1, 1), TileColor(1, 1));
}

TEST_F(DockBackground, AnEmptyBitmapPaintsNothing) {
    // With no bitmap there is no palette, and Draw leaves the surface white.
    EXPECT_FALSE(background->UsingBackground());
    EXPECT_EQ(background->GetPalette(), nullptr);
    TestSurface surface(10, 10);
    background->Draw(surface.DC(), TRect{0, 0, 10, 10});
    EXPECT_EQ(surface.Pixel(5, 5), RGB(255, 255, 255));
    background->SetBitmap(MakeTile(2, 2).get());
    EXPECT_TRUE(background->UsingBackground());
    TOwned<TBitmap> empty{New<TBitmap>()};
    // Setting an empty bitmap turns the background off again.
    background->SetBitmap(empty.get());
    EXPECT_FALSE(background->UsingBackground());
}

}  // namespace
