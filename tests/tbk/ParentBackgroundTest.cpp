// The two queries every themed window answers (view type, effective colour) and the parent backgrounds a
// themed control paints under itself: none, a dock's, a tab sheet's body, and a parent's effective colour.
#include <gtest/gtest.h>

#include "forms/ComCtrls.h"
#include "forms/ExtCtrls.h"
#include "tbk/TBK.h"
#include "tbk/TBKThemes.h"
#include "tbk/TBKUxThemes.h"
#include "tests/support/TestShots.h"
#include "tests/tbk/TbkTestSupport.h"
#include "toolbar/TBDock.h"

namespace {

// A parent that answers both queries the way themed windows do, or leaves the colour to its Color.
class TAnsweringPanel : public TPanel {
    MQ_CLASS(TAnsweringPanel, TPanel)
public:
    using TPanel::TPanel;
    int ViewType = 0;
    TColor Effective = clNone;  // clNone: 0x4EE is answered with Result 0
    void Dispatch(TMessage& message) override {
        if (message.Msg == TBM_GETVIEWTYPE) {
            message.Result = ViewType;
            return;
        }
        if (message.Msg == TBM_GETEFFECTIVECOLOR) {
            if (Effective != clNone) {
                message.WParam = static_cast<std::uintptr_t>(static_cast<std::uint32_t>(Effective));
                message.Result = 1;
            }
            return;
        }
        TPanel::Dispatch(message);
    }
};
MQ_DEFINE_CLASS(TAnsweringPanel)

class ParentBackground : public ::testing::Test {
protected:
    void SetUp() override {
        Form.reset(New<TForm>(Application, TCreateNew{}));
        Form->SetBounds(120, 120, 320, 240);
        Form->SetColor(static_cast<TColor>(0x00C0E0D0));
        Form->Show();
        Application->ProcessMessages();
        Canvas.reset(New<TBitmap>());
        Canvas->SetSize(kWidth, kHeight);
        Canvas->Canvas()->Brush()->SetColor(clFuchsia);
        Canvas->Canvas()->FillRect(Rect(0, 0, kWidth, kHeight));
    }
    void TearDown() override { SetTBKSysParam(2, 0); }

    TPanel* PanelOn(TWinControl* parent, int left, int top) {
        auto* panel = New<TPanel>(Form.get());
        panel->SetParent(parent);
        panel->SetBounds(left, top, kWidth, kHeight);
        return panel;
    }
    // Paints the control's parent background into the whole scratch bitmap and saves the shot.
    void PaintBackgroundOf(TControl* control, const std::string& shot) {
        DrawParentBackground(control, Canvas->Canvas()->Handle(), Rect(0, 0, kWidth, kHeight));
        GdiFlush();
        Canvas->ReleaseCanvasHandle();
        mq::testing::SaveTestShot(shot, Canvas->Handle());
    }
    COLORREF At(int x, int y) { return PixelAt(Canvas.get(), x, y); }
    int CountOf(COLORREF colour) {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) n += At(x, y) == colour;
        return n;
    }

    static constexpr int kWidth = 24, kHeight = 16;
    TOwned<TForm> Form;
    TOwned<TBitmap> Canvas;
};

TEST_F(ParentBackground, QueriesAreAnsweredByTheControlOrFallBack) {
    auto* answering = New<TAnsweringPanel>(Form.get());
    answering->SetParent(Form.get());
    answering->SetColor(clTeal);
    EXPECT_EQ(GetWinViewType(nullptr), 0);
    EXPECT_EQ(GetWinViewType(answering), 0);
    answering->ViewType = TVT_NORMALTOOLBAR | TVT_FLOATING;
    EXPECT_EQ(GetWinViewType(answering), TVT_NORMALTOOLBAR | TVT_FLOATING);
    EXPECT_EQ(GetWinViewType(Form.get()), 0);  // a plain form does not answer
    // Result 0: the control's own colour; an answer: the colour in WParam, system colours kept as such.
    EXPECT_EQ(GetEffectiveColor(answering), clTeal);
    answering->Effective = clBtnShadow;
    EXPECT_EQ(GetEffectiveColor(answering), clBtnShadow);
    answering->Effective = static_cast<TColor>(0x00123456);
    EXPECT_EQ(GetEffectiveColor(answering), static_cast<TColor>(0x00123456));
}

TEST_F(ParentBackground, WithoutAParentItIsButtonFace) {
    TOwned<TPanel> orphan(New<TPanel>(nullptr));
    PaintBackgroundOf(orphan.get(), "ParentBackground_None");
    EXPECT_EQ(CountOf(GetSysColor(COLOR_BTNFACE)), kWidth * kHeight);
}

TEST_F(ParentBackground, AnyOtherParentGivesItsEffectiveColour) {
    auto* parent = New<TAnsweringPanel>(Form.get());
    parent->SetParent(Form.get());
    parent->SetBounds(0, 0, 200, 100);
    parent->SetColor(clTeal);
    TPanel* child = PanelOn(parent, 4, 4);
    PaintBackgroundOf(child, "ParentBackground_ColourOfParent");
    EXPECT_EQ(CountOf(RGB(0, 128, 128)), kWidth * kHeight);
    parent->Effective = static_cast<TColor>(0x00204060);
    PaintBackgroundOf(child, "ParentBackground_AnsweredColour");
    EXPECT_EQ(CountOf(0x00204060), kWidth * kHeight);
}

TEST_F(ParentBackground, OnADockTheTilesLineUpWithTheDocksOwn) {
    auto* dock = New<TTBDock>(Form.get());
    dock->SetParent(Form.get());
    dock->SetBounds(0, 0, 300, 40);
    auto* background = New<TTBBackground>(Form.get());
    TOwned<TBitmap> tile(New<TBitmap>());
    tile->SetSize(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) tile->ScanLine(y)[x] = 0x000000 | (x * 30 << 16) | (y * 30 << 8);  // 0x00RRGGBB
    background->SetBitmap(tile.get());
    dock->SetBackground(background);
    TPanel* child = PanelOn(dock, 13, 6);
    ASSERT_EQ(child->Left(), 13);
    ASSERT_EQ(child->Top(), 6);
    PaintBackgroundOf(child, "ParentBackground_Dock");
    // The child's pixel (x, y) is the dock's pixel (13 + x, 6 + y), over the whole rect.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int tx = (13 + x) % 8, ty = (6 + y) % 8;
            ASSERT_EQ(At(x, y), RGB(tx * 30, ty * 30, 0)) << x << "," << y;
        }
    dock->SetBackground(nullptr);
}

class TabSheetBackground : public ParentBackground {
protected:
    void SetUp() override {
        ParentBackground::SetUp();
        Pages = New<TPageControl>(Form.get());
        Pages->SetParent(Form.get());
        Pages->SetBounds(8, 8, 280, 180);
        Sheet = New<TTabSheet>(Form.get());
        Sheet->SetPageControl(Pages);
        Sheet->SetCaption("Sheet");
        Child = PanelOn(Sheet, 30, 20);
        Application->ProcessMessages();
    }
    // The sheet's body as the visual style draws it over the whole sheet, cut at the child's place.
    COLORREF BodyAt(int x, int y) {
        TOwned<TBitmap> body(New<TBitmap>());
        RECT r;
        GetClientRect(Sheet->Handle(), &r);
        body->SetSize(r.right, r.bottom);
        HTHEME theme = Tbkuxthemes::OpenThemeData(Sheet->Handle(), L"TAB");
        EXPECT_NE(theme, nullptr);
        Tbkuxthemes::DrawThemeBackground(theme, body->Canvas()->Handle(), 10, 0, &r, nullptr);
        Tbkuxthemes::CloseThemeData(theme);
        GdiFlush();
        return PixelAt(body.get(), Child->Left() + x, Child->Top() + y);
    }
    TPageControl* Pages = nullptr;
    TTabSheet* Sheet = nullptr;
    TPanel* Child = nullptr;
};

TEST_F(TabSheetBackground, ThemedIsTheStylesBodyAtTheChildsPlace) {
    ASSERT_TRUE(USE_THEMES);
    PaintBackgroundOf(Child, "ParentBackground_TabSheetThemed");
    EXPECT_EQ(CountOf(RGB(255, 0, 255)), 0);  // all painted
    EXPECT_NE(At(0, 0), ColorToRGB(Sheet->Color()));  // the style's body, not the sheet's colour
    for (int y = 0; y < kHeight; y += 5)
        for (int x = 0; x < kWidth; x += 7) EXPECT_EQ(At(x, y), BodyAt(x, y)) << x << "," << y;
}

TEST_F(TabSheetBackground, ClassicOrDesignedIsTheSheetsColour) {
    Sheet->SetColor(static_cast<TColor>(0x00336699));
    SetTBKSysParam(2, 1);
    ASSERT_FALSE(USE_THEMES);
    PaintBackgroundOf(Child, "ParentBackground_TabSheetClassic");
    EXPECT_EQ(CountOf(0x00336699), kWidth * kHeight);
}

}  // namespace
