// The main window's "S/N：" caption: a themed label read from the form resource.
#include <gtest/gtest.h>

#include "config/Unit1.h"
#include "tbk/TBK.h"
#include "tbk/TBKDkPanels.h"

namespace {

class ThemedSerialLabel : public ::testing::Test {
protected:
    void SetUp() override {
        f.SetWindowState(wsNormal);
        f.SetBounds(f.Left(), f.Top(), f.OrigWidth, f.OrigHeight);
        f.ScaleLayout();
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

TEST_F(ThemedSerialLabel, StaysOneLineWhenMaximised) {
    f.SetWindowState(wsMaximized);
    Application->ProcessMessages();
    TTBKLabel* label = f.lblSerialNo;
    EXPECT_GT(label->Width(), 40);
    HDC dc = GetDC(label->Handle());
    HGDIOBJ old = SelectObject(dc, label->Font()->Handle());
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(label->Handle(), dc);
    EXPECT_LT(label->Height(), 2 * tm.tmHeight);
}

TEST_F(ThemedSerialLabel, RepaintsOnAThemeChange) {
    TTBKLabel* label = f.lblSerialNo;
    UpdateWindow(label->Handle());
    RECT dirty{};
    EXPECT_FALSE(GetUpdateRect(label->Handle(), &dirty, FALSE));
    TBKSetTheme("Default");
    EXPECT_TRUE(GetUpdateRect(label->Handle(), &dirty, FALSE));
    UpdateWindow(label->Handle());
}

}  // namespace
