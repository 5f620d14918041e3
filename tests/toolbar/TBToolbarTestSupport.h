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
#include "tests/support/WindowPicture.h"
#include "toolbar/TBToolbar.h"

namespace tbtoolbar {

// The window as WM_PRINT paints it (frame included), in a 32-bit bitmap.
using TPrinted = mq::testing::TWindowPicture;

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
