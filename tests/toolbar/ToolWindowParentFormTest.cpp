#include <gtest/gtest.h>

#include "forms/ExtCtrls.h"
#include "forms/Forms.h"
#include "toolbar/Tbcommon.h"

namespace {

// A form standing in for a floating window parent: it carries the form its tool windows belong to.
class TFloatingStandIn : public TForm {
    MQ_CLASS(TFloatingStandIn, TForm)
public:
    TFloatingStandIn(TComponent* owner, TCreateNew tag) : TForm(owner, tag) {}
    TCustomForm* OwnerForm = nullptr;
};
MQ_DEFINE_CLASS(TFloatingStandIn)

TCustomForm* ResolveStandIn(TCustomForm* form) {
    if (auto* floating = dynamic_cast<TFloatingStandIn*>(form)) return floating->OwnerForm;
    return form;
}

class ToolWindowParentForm : public ::testing::Test {
protected:
    void TearDown() override { SetTBParentFormResolver(nullptr); }
    TOwned<TForm> form{New<TForm>(nullptr, TCreateNew{})};
};

TEST_F(ToolWindowParentForm, IsTheFormTheControlSitsOn) {
    TPanel* outer = New<TPanel>(form.get());
    outer->SetParent(form.get());
    TPanel* inner = New<TPanel>(form.get());
    inner->SetParent(outer);
    // The lookup climbs two panel levels up to the form, and the unchecked and checked versions
    // agree when a form exists.
    EXPECT_EQ(TBGetToolWindowParentForm(inner), form.get());
    EXPECT_EQ(TBValidToolWindowParentForm(inner), form.get());
}

TEST_F(ToolWindowParentForm, InAFloatingParentIsItsOwnerForm) {
    SetTBParentFormResolver(&ResolveStandIn);
    TOwned<TFloatingStandIn> floating{New<TFloatingStandIn>(nullptr, TCreateNew{})};
    floating->OwnerForm = form.get();
    TPanel* tool = New<TPanel>(floating.get());
    tool->SetParent(floating.get());
    EXPECT_EQ(TBGetToolWindowParentForm(tool), form.get());

    // With the owner cleared, the resolver yields null, so the unchecked lookup returns null and
    // the checked one throws; the name is set first so the message text can be compared.
    floating->OwnerForm = nullptr;
    EXPECT_EQ(TBGetToolWindowParentForm(tool), nullptr);
    tool->SetName("Toolbar1");
    try {
        TBValidToolWindowParentForm(tool);
        FAIL() << "no parent form accepted";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "Control 'Toolbar1' has no parent window");
    }
}

TEST_F(ToolWindowParentForm, WithoutAFormIsMissing) {
    TOwned<TPanel> loose{New<TPanel>(nullptr)};
    loose->SetName("Loose");
    EXPECT_EQ(TBGetToolWindowParentForm(loose.get()), nullptr);
    // A control with no parent at all also has no form, and the checked lookup throws for it as
    // well.
    EXPECT_THROW(TBValidToolWindowParentForm(loose.get()), EInvalidOperation);
}

}  // namespace
