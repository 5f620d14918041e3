// A 32-bit picture of a whole window (frame and client area), read pixel by pixel and saved for a person
// to look at (MQ_TEST_SHOTS):
//
//   mq::testing::TWindowPicture printed(wnd);                                   // what WM_PRINT paints
//   mq::testing::TWindowPicture shown(wnd, mq::testing::TWindowPicture::TSource::Shown);  // the screen now
//   EXPECT_EQ(printed.At(1, 20), ColorToRGB(clBtnFace));
//   printed.Save("Dock_Background");
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace mq::testing {

class TWindowPicture {
public:
    enum class TSource {
        Printed,  // the window paints itself into the picture (WM_PRINT: non-client, client, erase)
        Shown,    // the window's pixels on the screen right now, no painting asked for
    };
    explicit TWindowPicture(HWND wnd, TSource source = TSource::Printed);
    ~TWindowPicture();
    TWindowPicture(const TWindowPicture&) = delete;
    TWindowPicture& operator=(const TWindowPicture&) = delete;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // The pixel as COLORREF (0x00BBGGRR); CLR_INVALID outside the picture.
    COLORREF At(int x, int y) const;
    // How many pixels of `r` have the colour `c`.
    int Count(const RECT& r, COLORREF c) const;
    // Writes the picture as <name>.png into MQ_TEST_SHOTS (nothing without that variable).
    void Save(const std::string& name) const;

private:
    int FWidth = 0, FHeight = 0;
    HDC FDC = nullptr;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FOld = nullptr;
    std::uint32_t* FBits = nullptr;
};

// The pixels of a screen area as they show right now, row by row, copied at once from the desktop's device
// context (what other windows or an outline drawn on the desktop show there too).
std::vector<COLORREF> ScreenPixels(const RECT& area);

}  // namespace mq::testing
