// The themed label and the panel objects, on real windows.
#include <gtest/gtest.h>

#include "forms/StdCtrls.h"
#include "tbk/TBK.h"
#include "tbk/TBKDkPanels.h"
#include "tbk/TBKUtils.h"
#include "tests/tbk/TbkTestSupport.h"

namespace {

class PanelObjects : public ::testing::Test {
protected:
    void SetUp() override {
        Form.reset(New<TForm>(Application, TCreateNew{}));
        Form->SetBounds(100, 100, 300, 200);
        Form->SetColor(static_cast<TColor>(0x00E0D0C0));
        Form->Show();
        Application->ProcessMessages();
    }
    TTBKLabel* MakeLabel(const std::string& caption, int left = 8, int top = 8, int width = 40) {
        auto* label = New<TTBKLabel>(Form.get());
        label->SetBounds(left, top, width, 17);
        label->SetCaption(caption);
        label->SetParent(Form.get());
        Application->ProcessMessages();
        return label;
    }
    TOwned<TForm> Form;
};

TEST_F(PanelObjects, LabelDefaultsFollowTheConstructors) {
    TTBKLabel* label = MakeLabel("S/N");
    EXPECT_TRUE(label->AutoSize());
    EXPECT_EQ(label->Wrapping(), twWrap);
    EXPECT_EQ(label->Alignment(), taLeftJustify);
    EXPECT_FALSE(label->ShowAccelChar());
    EXPECT_FALSE(label->TabStop());
    EXPECT_TRUE(label->ParentColor());
    EXPECT_EQ(label->UnderlineColor(), clBtnShadow);
    EXPECT_TRUE(label->PaintOptions().Contains(cpoDoubleBuffered));
    EXPECT_EQ(label->Color(), Form->Color());
    EXPECT_EQ(label->Width(), 40);
}

TEST_F(PanelObjects, LabelPaintsItsTextOverItsParentsColour) {
    TTBKLabel* label = MakeLabel("S/N");
    TOwned<TBitmap> shot = CaptureClient(label->Handle(), "tbk-label");
    const COLORREF back = ColorToRGB(Form->Color());
    int dark = 0;
    for (int x = 0; x < shot->Width(); ++x) {
        EXPECT_EQ(PixelAt(shot.get(), x, 0), back) << "top row, x " << x;
        for (int y = 0; y < shot->Height(); ++y) dark += PixelAt(shot.get(), x, y) == RGB(0, 0, 0);
    }
    EXPECT_GT(dark, 10);  // the text, in the window text colour
}

}  // namespace
