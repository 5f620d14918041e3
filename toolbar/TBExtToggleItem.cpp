// The item that shows and hides a control.

#include "rtl/ClassDef.h"
#include "toolbar/TBExtItems.h"

// Registers the visibility toggle item's stream properties and keeps its checked state tied to a
// control's visibility. SetControl moves the free notification to the new control so that
// Notification can clear the reference when that control goes away. It also fills an empty caption
// from the control, except while loading. Click flips the control's visibility before the base
// click, and UpdateProps, called from SetControl and InitiateAction, sets Checked while the
// control is visible. TBExtItemsInitialize registers the edit action, the edit item and this item
// with the form reader.
const TMetaClass& TTBVisibilityToggleItem::StaticClass() {
    static const TMetaClass info = TClassDef<TTBVisibilityToggleItem>("TTBVisibilityToggleItem")
        .Prop("Caption", &TTBCustomItem::Caption, &TTBCustomItem::SetCaption, std::string())
        .Prop("Control", &Self::Control, &Self::SetControl)
        .Prop("DisplayMode", &TTBCustomItem::DisplayMode, &TTBCustomItem::SetDisplayMode, nbdmDefault)
        .Prop("Enabled", &TTBCustomItem::Enabled, &TTBCustomItem::SetEnabled, true)
        .Prop("HelpContext", &TTBCustomItem::HelpContext, &TTBCustomItem::SetHelpContext, 0)
        .Prop("Hint", &TTBCustomItem::Hint, &TTBCustomItem::SetHint, std::string())
        .Prop("ImageIndex", &TTBCustomItem::ImageIndex, &TTBCustomItem::SetImageIndex, -1)
        .Prop("Images", &TTBCustomItem::Images, &TTBCustomItem::SetImages)
        .Prop("InheritOptions", &TTBCustomItem::InheritOptions, &TTBCustomItem::SetInheritOptions, true)
        .Prop("MaskOptions", &TTBCustomItem::MaskOptions, &TTBCustomItem::SetMaskOptions, TTBItemOptions{})
        .Prop("Options", &TTBCustomItem::Options, &TTBCustomItem::SetOptions, TTBItemOptions{})
        .Prop("ShortCut", &TTBCustomItem::ShortCut, &TTBCustomItem::SetShortCut, scNone)
        .Event<void(TObject*)>("OnClick", &TTBCustomItem::OnClick)
        .Event<void(TTBCustomItem*, TTBItemViewer*, bool)>("OnSelect", &TTBCustomItem::OnSelect);
    return info;
}

void TTBVisibilityToggleItem::SetControl(TControl* value) {
    // Setting the same control again does nothing, not even a refresh.
    if (value == FControl) return;
    if (FControl) RemoveFreeNotification(FControl);
    FControl = value;
    if (value) {
        value->FreeNotification(this);
        if (Caption().empty() && !ComponentState().Contains(csLoading)) SetCaption(value->Caption());
    }
    UpdateProps();
}

void TTBVisibilityToggleItem::Click() {
    // With no control, only the base click runs.
    if (FControl) FControl->SetVisible(!FControl->Visible());
    TTBCustomItem::Click();
}

void TTBVisibilityToggleItem::InitiateAction() {
    TTBCustomItem::InitiateAction();
    UpdateProps();
}

void TTBVisibilityToggleItem::Notification(TComponent* component, TOperation operation) {
    TTBCustomItem::Notification(component, operation);
    // Clearing through SetControl also unchecks the item via UpdateProps.
    if (operation == opRemove && component == FControl) SetControl(nullptr);
}

void TTBVisibilityToggleItem::UpdateProps() {
    // Nothing changes while loading, being destroyed or at design time; a later InitiateAction
    // brings Checked up to date.
    if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying) ||
        ComponentState().Contains(csDesigning))
        return;
    SetChecked(FControl && FControl->Visible());
}

void TBExtItemsInitialize() {
    for (const TMetaClass* cls :
         {&TTBEditAction::StaticClass(), &TTBEditItem::StaticClass(), &TTBVisibilityToggleItem::StaticClass()})
        RegisterComponentClass(*cls);
}
