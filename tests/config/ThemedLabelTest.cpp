// The main window's "S/N：" caption: a themed label read from the form resource.
#include <gtest/gtest.h>

#include <algorithm>

#include "config/Unit1.h"
#include "tbk/TBK.h"
#include "tbk/TBKDkPanels.h"
#include "tests/support/RealInput.h"
#include "tests/support/TestShots.h"

namespace {

// The fixture shares the application's main form. It puts the form back to normal state at its
// original size and lays it out. TearDown maximises it again for the tests that follow.
class ThemedSerialLabel : public ::testing::Test {
protected:
    void SetUp() override {
        f.SetWindowState(wsNormal);
        f.SetBounds(f.Left(), f.Top(), f.OrigWidth, f.OrigHeight);
        f.ScaleLayout();
        // Pending resize and layout messages are handled here, before any test reads sizes or
        // paints.
        Application->ProcessMessages();
    }
    void TearDown() override { f.SetWindowState(wsMaximized); }
    TForm1& f = *_Form1;
};

TEST_F(ThemedSerialLabel, IsATBKLabelWithItsOwnFontAndMeasuredHeight) {
    TTBKLabel* label = f.lblSerialNo;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->ClassName(), "TTBKLabel");
    EXPECT_EQ(label->Caption(), "S/N\xEF\xBC\x9A");
    EXPECT_EQ(label->Font()->Name(), "Arial");
    EXPECT_EQ(label->Font()->Height(), -15);
    EXPECT_FALSE(label->ParentFont());
    EXPECT_TRUE(label->AutoSize());
    EXPECT_EQ(label->Wrapping(), twWrap);
    EXPECT_EQ(label->Left(), 8);
    EXPECT_EQ(label->Top(), 24);
    EXPECT_EQ(label->Width(), 40);
    EXPECT_EQ(label->Height(), 17);  // one line of the caption, measured with word breaks in 40 pixels
    EXPECT_TRUE(label->HandleAllocated());
}

// Maximised, the label grows wider than 40 pixels. Its height must stay under two lines of its own
// font, as measured from the text metrics.
TEST_F(ThemedSerialLabel, StaysOneLineWhenMaximised) {
    f.SetWindowState(wsMaximized);
    Application->ProcessMessages();
    TTBKLabel* label = f.lblSerialNo;
    EXPECT_GT(label->Width(), 40);
    HDC dc = GetDC(label->Handle());
    // The label's font is selected into the DC so that tmHeight is that font's line height, and
    // the old object is put back before releasing.
    HGDIOBJ old = SelectObject(dc, label->Font()->Handle());
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(label->Handle(), dc);
    EXPECT_LT(label->Height(), 2 * tm.tmHeight);
}

// After UpdateWindow the label has no update region, so any region found after TBKSetTheme comes
// from the theme change. The final UpdateWindow paints it so no paint is left for later tests.
TEST_F(ThemedSerialLabel, RepaintsOnAThemeChange) {
    TTBKLabel* label = f.lblSerialNo;
    UpdateWindow(label->Handle());
    RECT dirty{};
    EXPECT_FALSE(GetUpdateRect(label->Handle(), &dirty, FALSE));
    TBKSetTheme("Default");
    EXPECT_TRUE(GetUpdateRect(label->Handle(), &dirty, FALSE));
    UpdateWindow(label->Handle());
}

TEST_F(ThemedSerialLabel, PaintsItsCaptionInTheWindowTextColourOverItsParentsColour) {
    TTBKLabel* label = f.lblSerialNo;
    HWND window = label->Handle();
    UpdateWindow(window);
    RECT r;
    GetClientRect(window, &r);
    HDC dc = GetDC(window);
    HDC memory = CreateCompatibleDC(dc);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = r.right;
    // A negative height makes the DIB top-down, so row 0 is the top row. With 32 bits per pixel,
    // rows need no padding and a pixel sits at y*width+x.
    info.bmiHeader.biHeight = -r.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, r.right, r.bottom, dc, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(window, dc);
    // GdiFlush finishes the copy before the DIB bits are read directly.
    GdiFlush();
    mq::testing::SaveTestShot("MainWindow_SerialLabel", bitmap);
    const auto* pixels = static_cast<const std::uint32_t*>(bits);  // 0x00RRGGBB
    auto at = [&](int x, int y) {
        const std::uint32_t p = pixels[y * r.right + x];
        // Moves the 0x00RRGGBB pixel into a COLORREF, whose low byte is red.
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    };
    const COLORREF back = ColorToRGB(GetEffectiveColor(label->Parent()));
    EXPECT_EQ(ColorToRGB(label->Color()), back);
    // The serial-number edit overlaps the label's last pixels and is drawn over them: look left of it.
    ASSERT_EQ(f.edtSerialNo->Parent(), label->Parent());
    // Only the part left of the serial-number edit is scanned, capped at the label's client width.
    const int visible = std::min<int>(r.right, f.edtSerialNo->Left() - label->Left());
    ASSERT_GT(visible, 30);
    int text = 0, other = 0;
    for (int y = 0; y < r.bottom; ++y)
        for (int x = 0; x < visible; ++x) {
            const COLORREF c = at(x, y);
            if (y == 0) {
                EXPECT_EQ(c, back) << "top row, x " << x;
            }
            text += c == GetSysColor(COLOR_WINDOWTEXT);
            // Counts light pixels whose red differs from the background. Anything like that would
            // be a foreign colour, since text smoothing blends only between the dark text and the
            // background.
            other += c != back && GetRValue(c) > 0xC0 && GetRValue(c) != GetRValue(back);
        }
    DeleteObject(bitmap);
    EXPECT_GT(text, 20);  // "S/N：" in the font's own colour
    EXPECT_EQ(other, 0);  // nothing but the background and the dark text and its smoothing
}

// Hover by the real pointer, then a real click on the serial-number edit that the label's bounds overlap:
// the label lets go of the hover and the edit takes the focus.
TEST_F(ThemedSerialLabel, HoveredByTheRealPointerWhileTheEditBesideItStillTakesClicks) {
    namespace ri = realinput;
    TTBKLabel* label = f.lblSerialNo;
    ASSERT_TRUE(ri::Activate(f.Handle()));
    // The point lies 4 pixels in and halfway down, inside the label but left of the edit it
    // overlaps.
    const TPoint inside = label->ClientToScreen(TPoint{4, label->Height() / 2});
    ASSERT_TRUE(ri::MoveTo(POINT{inside.X, inside.Y}));
    ASSERT_TRUE(ri::WaitUntil([&] { return label->MouseInControl(); }));
    EXPECT_EQ(TTBKPanelObject::HoveredObject(), label);
    ASSERT_TRUE(ri::Click(f.edtSerialNo->Handle()));
    ASSERT_TRUE(ri::WaitUntil([&] { return GetFocus() == f.edtSerialNo->Handle(); }));
    ASSERT_TRUE(ri::WaitUntil([&] { return !label->MouseInControl(); }));
    EXPECT_EQ(TTBKPanelObject::HoveredObject(), nullptr);
    // The pointer is parked so the hover does not carry over into later tests.
    ri::ParkPointer(f.Handle());
}

}  // namespace
