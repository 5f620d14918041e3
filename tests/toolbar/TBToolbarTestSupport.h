#pragma once
// Toolbars on a real form: a form with docks, a 16 x 16 image list (buttons 23 x 22), toolbars filled with
// image-only or captioned items, and the printed picture of a window.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "forms/Forms.h"
#include "forms/ImgList.h"
#include "tests/support/RealInput.h"
#include "tests/support/TestShots.h"
#include "toolbar/TBToolbar.h"

namespace tbtoolbar {

// The window as WM_PRINT paints it (frame included), in a 32-bit bitmap.
class TPrinted {
public:
    explicit TPrinted(HWND wnd) {
        RECT r;
        GetWindowRect(wnd, &r);
        FWidth = r.right - r.left;
        FHeight = r.bottom - r.top;
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), FWidth, -FHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        FDC = CreateCompatibleDC(nullptr);
        FBitmap = CreateDIBSection(FDC, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&FBits), nullptr, 0);
        FOld = SelectObject(FDC, FBitmap);
        SendMessageW(wnd, WM_PRINT, reinterpret_cast<WPARAM>(FDC), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
        GdiFlush();
    }
    ~TPrinted() {
        SelectObject(FDC, FOld);
        DeleteObject(FBitmap);
        DeleteDC(FDC);
    }
    TPrinted(const TPrinted&) = delete;
    TPrinted& operator=(const TPrinted&) = delete;
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    COLORREF At(int x, int y) const {
        if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return CLR_INVALID;
        const std::uint32_t p = FBits[y * FWidth + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    int Count(const RECT& r, COLORREF c) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (At(x, y) == c) ++n;
        return n;
    }
    void Save(const std::string& name) const {
        SelectObject(FDC, FOld);
        mq::testing::SaveTestShot(name, FBitmap);
        SelectObject(FDC, FBitmap);
    }

private:
    int FWidth = 0, FHeight = 0;
    HDC FDC = nullptr;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FOld = nullptr;
    std::uint32_t* FBits = nullptr;
};

inline TColor ImageColor(int i) {
    static const TColor colors[] = {clRed, clGreen, clBlue, clYellow, clFuchsia, clTeal, clMaroon, clNavy};
    return colors[i % 8];
}

// A form with a top dock, and helpers to add toolbars.
class TToolbarForm {
public:
    explicit TToolbarForm(int clientWidth = 480, int clientHeight = 300) {
        Form.reset(New<TForm>(Application, TCreateNew{}));
        Form->SetBounds(60, 60, clientWidth + 20, clientHeight + 40);
        Form->SetClientWidth(clientWidth);
        Form->SetClientHeight(clientHeight);
        Images = New<TImageList>(Form.get());
        TOwned<TBitmap> strip{New<TBitmap>()};
        strip->SetSize(16 * 8, 16);
        for (int i = 0; i < 8; ++i) {
            strip->Canvas()->Brush()->SetColor(ImageColor(i));
            strip->Canvas()->FillRect(TRect{16 * i, 0, 16 * i + 16, 16});
        }
        Images->AddMasked(strip.get(), clWhite);
    }
    TTBDock* AddDock(TTBDockPosition position, const char* name) {
        auto* dock = New<TTBDock>(Form.get());
        dock->SetName(name);
        dock->SetPosition(position);
        dock->SetParent(Form.get());
        return dock;
    }
    // A toolbar with `count` image-only buttons (B1..Bn, images 0..), not yet placed.
    TTBToolbar* MakeToolbar(const char* name, int count) {
        auto* bar = New<TTBToolbar>(Form.get());
        bar->SetName(name);
        bar->SetImages(Images);
        for (int i = 0; i < count; ++i) AddButton(bar, "B" + std::to_string(i + 1), i);
        return bar;
    }
    TTBItem* AddButton(TTBToolbar* bar, const std::string& caption, int image) {
        auto* item = New<TTBItem>(Form.get());
        item->SetCaption(caption);
        item->SetImageIndex(image);
        bar->Items()->Add(item);
        return item;
    }
    void Show() {
        Form->Show();
        Application->ProcessMessages();
    }
    // Shown and in the foreground, for real input.
    void ShowActive() {
        Form->Show();
        realinput::Activate(Form->Handle());
        realinput::Settle();
    }

    TOwned<TForm> Form;
    TImageList* Images = nullptr;
};

}  // namespace tbtoolbar
