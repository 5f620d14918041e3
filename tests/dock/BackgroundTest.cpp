// The dock background behind a dock and behind the windows on it, lined up with the dock's parent.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "DockTestSupport.h"
#include "tests/support/RealInput.h"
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

// What a window shows right now: its window DC copied into a 32-bit picture, no painting asked for.
struct TShown : mq::testing::TWindowPicture {
    explicit TShown(HWND wnd) : TWindowPicture(wnd, TSource::Shown) {}
};

class DockBackgroundMove : public ::testing::Test {
protected:
    void SetUp() override {
        Left = F.AddDock(dpLeft, "LeftDock");
        V = F.AddWindow(Left, "Side", 0, 0);
        Tile.reset(New<TBitmap>());
        Tile->SetSize(5, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                const COLORREF c = TileColor(x, y);
                Tile->ScanLine(y)[x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            }
        auto* background = New<TTBBackground>(F.Form.get());
        background->SetBitmap(Tile.get());
        Left->SetBackground(background);
        realinput::Settle();
    }
    // The tile as the form's client area carries it, at a point of the window given in window coordinates.
    COLORREF Expected(int x, int y) const {
        POINT p{x, y};
        RECT window;
        GetWindowRect(V->Handle(), &window);
        p.x += window.left;
        p.y += window.top;
        ::ScreenToClient(F.Form->Handle(), &p);
        return TileColor(p.x % 5, p.y % 3);
    }

    TDockForm F;
    TCountingDock* Left = nullptr;
    TTestDockable* V = nullptr;
    TOwned<TBitmap> Tile;
};

// Moved along the dock by a step the pattern does not repeat on, the window shows the pattern of its new
// place at once: frame ring, handle strip and client, with nothing left to paint.
TEST_F(DockBackgroundMove, AMovedWindowShowsThePatternOfItsNewPlaceAtOnce) {
    ASSERT_EQ(V->Top(), 0);
    V->SetDockPos(7);
    ASSERT_EQ(V->Top(), 7);
    EXPECT_FALSE(GetUpdateRect(V->Handle(), nullptr, FALSE));
    const TShown shown(V->Handle());
    shown.Save("DockBackground_MovedWindow");
    for (const POINT p : {POINT{1, 20}, POINT{4, 2}, POINT{7, 13}, POINT{10, 14}, POINT{V->Width() - 2, 11}})
        EXPECT_EQ(shown.At(p.x, p.y), Expected(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_EQ(shown.At(0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
}

// A window whose whole client is waiting for its paint anyway keeps waiting for it; its frame joins it.
TEST_F(DockBackgroundMove, AWholeClientAlreadyInvalidStaysForThePaint) {
    InvalidateRect(V->Handle(), nullptr, TRUE);
    V->SetDockPos(7);
    RECT update{}, client{};
    ASSERT_TRUE(GetUpdateRect(V->Handle(), &update, FALSE));
    GetClientRect(V->Handle(), &client);
    EXPECT_TRUE(EqualRect(&update, &client));
    ASSERT_TRUE(realinput::WaitUntil("the window painted", [&] { return !GetUpdateRect(V->Handle(), nullptr, FALSE); }));
    const TShown shown(V->Handle());
    EXPECT_EQ(shown.At(1, 20), Expected(1, 20));
    EXPECT_EQ(shown.At(7, 13), Expected(7, 13));
}

// The background object is freed while the dock shows it: the dock and the window on it paint their own
// face again without anything else asking them to.
TEST_F(DockBackgroundMove, AFreedBackgroundLeavesTheDockAndItsWindowPlain) {
    const COLORREF face = ColorToRGB(clBtnFace);
    const POINT onWindow[] = {{1, 20}, {7, 13}};
    const POINT onDock{5, V->Top() + V->Height() + 20};
    ASSERT_LT(onDock.y, Left->Height());
    ASSERT_EQ(TShown(V->Handle()).At(7, 13), Expected(7, 13));
    ASSERT_NE(TShown(Left->Handle()).At(onDock.x, onDock.y), face);

    Left->Background()->Free();
    EXPECT_EQ(Left->Background(), nullptr);
    std::string last;
    const bool plain = realinput::WaitUntil([&] {
        const TShown window(V->Handle());
        const TShown dock(Left->Handle());
        last.clear();
        bool all = true;
        auto check = [&](const char* what, const TShown& shown, POINT p) {
            const COLORREF c = shown.At(p.x, p.y);
            last += std::string(what) + " (" + std::to_string(p.x) + "," + std::to_string(p.y) + ") " +
                    std::to_string(c) + "; ";
            all = all && c == face;
        };
        for (POINT p : onWindow) check("window", window, p);
        check("dock", dock, onDock);
        return all;
    });
    EXPECT_TRUE(plain) << "waited for the face colour " << face << "; last seen: " << last;
}

}  // namespace
