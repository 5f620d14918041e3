// The main window's frame: creation, control arrays, layout, short-cut guard and tab rule.
#include <gtest/gtest.h>

#include <vector>

#include "config/Unit1.h"

namespace {

// The form's control arrays are filled at creation. Most names carry a 1-based number and are
// filed one slot lower, so edtRX1 sits in slot 0, while chkCtl is numbered from 0 and files
// chkCtl0 in slot 0.
TEST(MainWindowCreation, ControlArraysAreFilledByPrefixAndTag) {
    TForm1& f = *_Form1;
    const struct {
        TComponent* slot;
        const char* name;
    } cases[] = {
        {f.edtRX[0], "edtRX1"},     {f.edtRX[5], "edtRX6"},       {f.edtTX[0], "edtTX1"},
        {f.cboTAPS[5], "cboTAPS6"}, {f.cboHiLo[0], "cboHiLo1"},   {f.cboSource[3], "cboSource4"},
        {f.edtAddr[9], "edtAddr10"}, {f.labIndex[0], "labIndex1"}, {f.cboFunc[9], "cboFunc10"},
        {f.edtDelay[3], "edtDelay4"}, {f.chkCtl[0], "chkCtl0"},    {f.chkCtl[2], "chkCtl2"},
        {f.GroupFreq[5], "GroupFreq6"}, {f.edtVcoRX[15], "edtVcoRX16"}, {f.lblBpfTX[0], "lblBpfTX1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.slot, nullptr);
        EXPECT_EQ(c.slot->Name(), c.name);
    }
    // Slot 6 exists in the array, but no control is filed there.
    EXPECT_EQ(f.edtRX[6], nullptr) << "only channel rows 1-6 exist";
}

TEST(MainWindowCreation, NameThatOnlyStartsWithAPrefixIsNotFiled) {
    // "edtTXTimeout" starts with "edtTX" and has no Tag; it must not replace channel row 1's TX edit.
    for (TEdit* e : _Form1->edtTX) {
        if (e) {
            EXPECT_NE(e->Name(), "edtTXTimeout");
        }
    }
}

// The capcode defaults show as seven zero-padded digits, and 893 by 682 is the size the layout
// scales from.
TEST(MainWindowCreation, TitleVersionAndDefaultCapcodes) {
    EXPECT_EQ(Application->Title(), "MQ860EN V1.4.3");
    EXPECT_EQ(std::string(_Form1->Image.version.data()), "MQ860EN V1.4.3");
    EXPECT_EQ(mq::CapcodeText(_Form1->Image.capcodes[0]), "1234560");
    EXPECT_EQ(mq::CapcodeText(_Form1->Image.capcodes[999]), "0001000");
    EXPECT_TRUE(mq::IsBlank(_Form1->Image.model));
    EXPECT_EQ(_Form1->OrigWidth, 893);
    EXPECT_EQ(_Form1->OrigHeight, 682);
}

// One control's position, size and font size; the defaulted equality lets two whole layouts be
// compared.
struct Bounds {
    int left, top, width, height, fontSize;
    bool operator==(const Bounds&) const = default;
};

// Walks the form's components in order and keeps only controls, so two calls on the same form line
// up element by element.
std::vector<Bounds> LayoutOf(TForm1& f) {
    std::vector<Bounds> all;
    for (int i = 0; i < f.ComponentCount(); ++i) {
        if (auto* c = dynamic_cast<TControl*>(f.Components(i)))
            all.push_back({c->Left(), c->Top(), c->Width(), c->Height(), c->Font()->Size()});
    }
    return all;
}

// Each layout test starts from the normal state at the designed size and maximises the shared
// window again afterwards. Resize sets the bounds and then runs ScaleLayout itself.
class MainWindowLayout : public ::testing::Test {
protected:
    void SetUp() override {
        f.SetWindowState(wsNormal);
        Resize(f.OrigWidth, f.OrigHeight);
    }
    void TearDown() override { f.SetWindowState(wsMaximized); }
    void Resize(int width, int height) {
        f.SetBounds(f.Left(), f.Top(), width, height);
        f.ScaleLayout();
    }
    TForm1& f = *_Form1;
};

// Scaling up by 1.5 and 1.25 and then back must give the loaded bounds and fonts exactly, so no
// truncation may survive the round trip.
TEST_F(MainWindowLayout, LoadedSizeGivesFactorOneAndRestoresEveryBoundAndFont) {
    EXPECT_DOUBLE_EQ(f.FactorX, 1.0);
    EXPECT_DOUBLE_EQ(f.FactorY, 1.0);
    const std::vector<Bounds> loaded = LayoutOf(f);
    Resize(f.OrigWidth * 3 / 2, f.OrigHeight * 5 / 4);
    EXPECT_NE(LayoutOf(f), loaded);
    Resize(f.OrigWidth, f.OrigHeight);
    EXPECT_EQ(LayoutOf(f), loaded);
}

TEST_F(MainWindowLayout, ScaledBoundsTruncateTowardZero) {
    const int left = f.btnLink->Left(), width = f.btnLink->Width();
    // 893 + 297 = 1190 wide, a factor of 1190 / 893, about 1.3326.
    Resize(f.OrigWidth + f.OrigWidth / 3, f.OrigHeight);  // factor 1.333...
    EXPECT_DOUBLE_EQ(f.FactorX, static_cast<double>(f.OrigWidth + f.OrigWidth / 3) / f.OrigWidth);
    // The cast truncates: a left of 50 would become 66.6 and then 66, where rounding would give
    // 67.
    EXPECT_EQ(f.btnLink->Left(), static_cast<int>(left * f.FactorX));
    EXPECT_EQ(f.btnLink->Width(), static_cast<int>(width * f.FactorX));
}

TEST_F(MainWindowLayout, WidthTruncatedToZeroStaysZeroAndShown) {
    // The focus sink is designed zero-wide: at any factor it stays zero-wide, and still shown.
    ASSERT_EQ(f.Edit1->Width(), 0);
    // Doubling keeps the width at 0, and a zero width must not hide the control.
    Resize(f.OrigWidth * 2, f.OrigHeight);
    EXPECT_EQ(f.Edit1->Width(), 0);
    EXPECT_TRUE(f.Edit1->Visible());
}

// While no link is up, the handler zeroes the key code of F3 and F4 so their short-cuts do
// nothing; handled is not checked.
TEST(MainWindowShortCuts, F3AndF4AreSwallowedBeforeALink) {
    TWMKey key{};
    key.CharCode = VK_F3;
    bool handled = false;
    _Form1->FormShortCut(key, handled);
    EXPECT_EQ(key.CharCode, 0) << "Read1 is disabled until a link";
    key.CharCode = VK_F4;
    _Form1->FormShortCut(key, handled);
    EXPECT_EQ(key.CharCode, 0);
}

TEST(MainWindowTabs, ProtocolPageHidesTheRevealedPages) {
    TForm1& f = *_Form1;
    f.TabSheet3->SetTabVisible(true);
    f.TabSheet5->SetTabVisible(true);
    f.pacCapMsg->SetActivePage(f.TabSheet4);
    f.pacCapMsgChange(f.pacCapMsg);
    EXPECT_FALSE(f.TabSheet3->TabVisible());
    EXPECT_FALSE(f.TabSheet5->TabVisible());
    // The channel page is made active again, since these tests share the one window and have no
    // fixture to restore it.
    f.pacCapMsg->SetActivePage(f.TabSheet2);
}

}  // namespace
