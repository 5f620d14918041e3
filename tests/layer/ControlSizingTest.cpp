// Size constraints, scrolling a control's content, the tab order list a control may trim, and a parent
// refusing a child.

#include <gtest/gtest.h>

#include <windows.h>

#include "forms/ExtCtrls.h"
#include "forms/Forms.h"
#include "forms/StdCtrls.h"
#include "tests/layer/LayerTestSupport.h"

namespace {

class TWidthLimit : public TObject {
public:
    // Only the maximum width is overwritten; the other limits pass through unchanged.
    void Limit(TObject*, int&, int&, int& maxWidth, int&) { maxWidth = Max; }
    int Max = 0;
};

// Leaves one child out of the tab order, as a toolbar leaves out what it wrapped off its edge.
class TTrimmingPanel : public TPanel {
public:
    using TPanel::TPanel;
    TWinControl* Hidden = nullptr;
    // The base fills the list first, then every entry equal to Hidden is removed, so tabbing skips
    // that child.
    void GetTabOrderList(std::vector<TWinControl*>& list) override {
        TPanel::GetTabOrderList(list);
        std::erase(list, Hidden);
    }
    // Any component that is not a TEdit is refused with its class name in the message, and the
    // base check is never reached.
    void ValidateInsert(TComponent* component) override {
        if (!dynamic_cast<TEdit*>(component)) throw EInvalidOperation("Cannot insert " + component->ClassName());
    }
};

// Takes the size its text needs plus a margin, or keeps its size while Frozen.
class TMarginLabel : public TLabel {
public:
    using TLabel::TLabel;
    bool Frozen = false;
    // The 10 and 4 are added to the size the base computed. Returning false keeps the current
    // size, so a Frozen label ignores a new caption.
    bool CanAutoSize(int& newWidth, int& newHeight) override {
        newWidth += 10;
        newHeight += 4;
        return !Frozen;
    }
};

class ControlSizing : public ::testing::Test {
protected:
    void SetUp() override {
        Form = New<TForm>(Application, TCreateNew{});
        Form->SetBounds(80, 80, 400, 300);
    }
    void TearDown() override { Form->Free(); }
    TForm* Form = nullptr;
};

TEST_F(ControlSizing, ConstraintsLimitEverySize) {
    auto* panel = New<TPanel>(Form);
    panel->SetParent(Form);
    panel->SetBounds(0, 0, 80, 40);
    panel->Constraints()->SetMinWidth(50);
    panel->Constraints()->SetMaxWidth(100);
    const struct {
        int Asked, Given;
    } cases[] = {{20, 50}, {75, 75}, {200, 100}};
    for (const auto& c : cases) {
        panel->SetWidth(c.Asked);
        EXPECT_EQ(panel->Width(), c.Given) << c.Asked;
    }
    TWidthLimit limit;
    limit.Max = 60;
    panel->OnConstrainedResize = TConstrainedResizeEvent(&limit, &TWidthLimit::Limit);
    // The handler's maximum of 60 is tighter than the constraint's 100, so 90 becomes 60.
    panel->SetWidth(90);
    EXPECT_EQ(panel->Width(), 60);
    // A new constraint applies at once.
    panel->Constraints()->SetMinHeight(70);
    // The height was 40, below the new minimum of 70, so it is raised without another SetHeight.
    EXPECT_EQ(panel->Height(), 70);

    // A window the user sizes is told its limits.
    Form->Constraints()->SetMaxWidth(500);
    Form->Constraints()->SetMinHeight(120);
    MINMAXINFO info{};
    // The form answers WM_GETMINMAXINFO from its Constraints: MaxWidth 500 goes to
    // ptMaxTrackSize.x and MinHeight 120 to ptMinTrackSize.y.
    SendMessageW(Form->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMaxTrackSize.x, 500);
    EXPECT_EQ(info.ptMinTrackSize.y, 120);
}

TEST_F(ControlSizing, ScrollByMovesWindowedAndGraphicChildren) {
    auto* panel = New<TPanel>(Form);
    panel->SetParent(Form);
    panel->SetBounds(0, 0, 300, 200);
    auto* edit = New<TEdit>(Form);
    edit->SetParent(panel);
    edit->SetBounds(10, 10, 80, 21);
    auto* label = New<TLabel>(Form);
    label->SetParent(panel);
    label->SetBounds(10, 50, 60, 15);
    Form->Show();
    // Every child moves by (5,7): the edit from (10,10) to (15,17) and the label from (10,50) to
    // (15,57).
    panel->ScrollBy(5, 7);
    EXPECT_EQ(edit->Left(), 15);
    EXPECT_EQ(edit->Top(), 17);
    RECT r;
    GetWindowRect(edit->Handle(), &r);
    // Both corners of the edit's screen rectangle are mapped into panel client coordinates, so the
    // real window moved, not just the stored position.
    MapWindowPoints(HWND_DESKTOP, panel->Handle(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 15);
    EXPECT_EQ(r.top, 17);
    EXPECT_EQ(label->Left(), 15);
    EXPECT_EQ(label->Top(), 57);
}

TEST_F(ControlSizing, TabOrderListAndInsertRefusal) {
    auto* panel = New<TTrimmingPanel>(Form);
    panel->SetParent(Form);
    panel->SetBounds(0, 0, 300, 200);
    TEdit* edits[3];
    for (int i = 0; i < 3; ++i) {
        edits[i] = New<TEdit>(Form);
        edits[i]->SetParent(panel);
        edits[i]->SetBounds(10, 10 + 30 * i, 80, 21);
        edits[i]->SetTabStop(true);
    }
    panel->Hidden = edits[1];
    Form->Show();
    // Forward from edits[0], the trimmed list no longer holds edits[1], so the next control is
    // edits[2].
    EXPECT_EQ(Form->FindNextControl(edits[0], true, true, false), edits[2]);

    auto* label = New<TLabel>(Form);
    // The refusal leaves the label parentless and the panel with only its three edits.
    EXPECT_THROW(label->SetParent(panel), EInvalidOperation);
    EXPECT_EQ(label->Parent(), nullptr);
    EXPECT_EQ(panel->ControlCount(), 3);
}

TEST_F(ControlSizing, AutoSizeAsksCanAutoSize) {
    auto* label = New<TMarginLabel>(Form);
    label->SetParent(Form);
    label->SetAutoSize(true);
    label->SetCaption("Text");
    // The sizes are read after the caption is set, then compared with a plain label holding the
    // same text.
    const int width = label->Width(), height = label->Height();
    auto* plain = New<TLabel>(Form);
    plain->SetParent(Form);
    plain->SetAutoSize(true);
    plain->SetCaption("Text");
    EXPECT_EQ(width, plain->Width() + 10);
    EXPECT_EQ(height, plain->Height() + 4);
    label->Frozen = true;
    label->SetCaption("A much longer text");
    // Frozen makes CanAutoSize return false, so the longer caption leaves the width unchanged.
    EXPECT_EQ(label->Width(), width);
}

}  // namespace
