// Edit items and their action (case, what the action passes on and to whom, stored values) and the item
// that toggles a control's visibility.

#include <gtest/gtest.h>

#include "forms/ExtCtrls.h"
#include "forms/Forms.h"
#include "toolbar/TBExtItems.h"

namespace {

TEST(EditItem, TextFollowsTheCharCaseAndKeepsItWhenCaseReturnsToNormal) {
    TOwned<TTBEditItem> item(New<TTBEditItem>(nullptr));
    item->SetCharCase(ecUpperCase);
    item->SetText("MiXed grüne");
    EXPECT_EQ(item->Text(), "MIXED GRÜNE");
    item->SetCharCase(ecNormal);
    EXPECT_EQ(item->Text(), "MIXED GRÜNE");
    item->SetCharCase(ecLowerCase);
    EXPECT_EQ(item->Text(), "mixed grüne");
    item->Clear();
    EXPECT_EQ(item->Text(), "");
    EXPECT_EQ(item->EditWidth(), 64);
}

class EditAction : public ::testing::Test {
public:
    void Accept(TObject*, std::string& text, bool&) { text += "!"; }

protected:
    void SetUp() override {
        Action.reset(New<TTBEditAction>(nullptr));
        for (auto& item : Items) {
            item.reset(New<TTBEditItem>(nullptr));
            item->SetAction(Action.get());
        }
    }
    TOwned<TTBEditAction> Action;
    TOwned<TTBEditItem> Items[2];
};

TEST_F(EditAction, IsEnabledWithoutAHandler) {
    EXPECT_FALSE(Action->DisableIfNoHandler());
    EXPECT_TRUE(dynamic_cast<TTBEditItemActionLink*>(Items[0]->ActionLink()) != nullptr);
}

// The width reaches only the items whose width still equals the action's previous one; the other edit
// properties are copied to every client whenever the action changes.
TEST_F(EditAction, WidthReachesOnlyItemsStillShowingTheOldValue) {
    Items[1]->SetEditWidth(100);
    Action->SetEditWidth(80);
    EXPECT_EQ(Items[0]->EditWidth(), 80);
    EXPECT_EQ(Items[1]->EditWidth(), 100);

    Action->SetText("first");
    Items[1]->SetText("own");
    Action->SetText("second");
    EXPECT_EQ(Items[0]->Text(), "second");
    EXPECT_EQ(Items[1]->Text(), "second");

    Action->SetEditCaption("Find:");
    Action->SetEditOptions(TTBEditItemOptions{tboUseEditWhenVertical});
    Action->SetOnAcceptText(TTBAcceptTextEvent(this, &EditAction::Accept));
    for (auto& item : Items) {
        EXPECT_EQ(item->EditCaption(), "Find:");
        EXPECT_TRUE(item->EditOptions().Contains(tboUseEditWhenVertical));
        EXPECT_TRUE(item->OnAcceptText == Action->OnAcceptText());
    }
}

TEST_F(EditAction, LinkedValuesAreNotStored) {
    Action->SetText("x");
    Action->SetEditWidth(90);
    EXPECT_FALSE(Items[0]->IsTextStored());
    EXPECT_FALSE(Items[0]->IsEditWidthStored());
    EXPECT_FALSE(Items[0]->IsEditCaptionStored());
    Items[0]->SetText("mine");
    EXPECT_TRUE(Items[0]->IsTextStored());
    TOwned<TTBEditItem> loose(New<TTBEditItem>(nullptr));
    EXPECT_FALSE(loose->IsEditWidthStored());  // the default width
    EXPECT_FALSE(loose->IsEditOptionsStored());
    loose->SetEditWidth(70);
    EXPECT_TRUE(loose->IsEditWidthStored());
}

TEST_F(EditAction, AttachingCopiesEverythingButTheWidth) {
    TOwned<TTBEditAction> other(New<TTBEditAction>(nullptr));
    other->SetEditCaption("Go to:");
    other->SetText("12");
    other->SetEditWidth(120);
    Items[0]->SetAction(other.get());
    EXPECT_EQ(Items[0]->EditCaption(), "Go to:");
    EXPECT_EQ(Items[0]->Text(), "12");
    EXPECT_EQ(Items[0]->EditWidth(), 64);
}

class ToggleItem : public ::testing::Test {
protected:
    void SetUp() override {
        Form.reset(New<TForm>(Application, TCreateNew{}));
        Panel = New<TPanel>(Form.get());
        Panel->SetCaption("Status bar");
        Panel->SetParent(Form.get());
        Item.reset(New<TTBVisibilityToggleItem>(nullptr));
    }
    TOwned<TForm> Form;
    TPanel* Panel = nullptr;
    TOwned<TTBVisibilityToggleItem> Item;
};

TEST_F(ToggleItem, TakesTheCaptionAndIsCheckedWhileTheControlShows) {
    Item->SetControl(Panel);
    EXPECT_EQ(Item->Caption(), "Status bar");
    EXPECT_TRUE(Item->Checked());
    Item->Click();
    EXPECT_FALSE(Panel->Visible());
    Item->InitiateAction();  // the idle update
    EXPECT_FALSE(Item->Checked());
    Panel->SetVisible(true);
    Item->InitiateAction();
    EXPECT_TRUE(Item->Checked());
}

TEST_F(ToggleItem, KeepsItsOwnCaptionAndForgetsAFreedControl) {
    Item->SetCaption("Panel");
    Item->SetControl(Panel);
    EXPECT_EQ(Item->Caption(), "Panel");
    Panel->Free();
    EXPECT_EQ(Item->Control(), nullptr);
    EXPECT_FALSE(Item->Checked());
    Item->Click();  // nothing to toggle
}

}  // namespace
