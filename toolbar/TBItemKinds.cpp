/*
 * Defines the published properties and events of each toolbar item kind, the style flags each
 * kind's constructor sets, and how a control item owns its control. Each StaticClass builds its
 * metaclass once, on its first call, into a function-local static. TBItemRegisterClasses passes
 * all six metaclasses to RegisterComponentClass. The property setters return early when the value
 * is unchanged and otherwise call Change. A control item subscribes to its control's free
 * notification so that it drops the pointer when the control goes first, and it frees the control
 * on destruction unless DontFreeControl is set.
 */
#include "toolbar/TBItemKinds.h"

#include "forms/Actions.h"
#include "forms/ImgList.h"
#include "toolbar/TBItemPublished.h"
#include "toolbar/TBItemViewer.h"

MQ_DEFINE_CLASS(TTBRootItem)

const TMetaClass& TTBItem::StaticClass() {
    static const TMetaClass info = TTBItemClassDef<TTBItem>("TTBItem");
    return info;
}

const TMetaClass& TTBGroupItem::StaticClass() {
    // Group items publish only linking and option properties: InheritOptions defaults to true and
    // both option sets default to empty.
    static const TMetaClass info = TClassDef<TTBGroupItem>("TTBGroupItem")
        .Prop("InheritOptions", &TTBCustomItem::InheritOptions, &TTBCustomItem::SetInheritOptions, true)
        .Prop("LinkSubitems", &TTBCustomItem::LinkSubitems, &TTBCustomItem::SetLinkSubitems)
        .Prop("MaskOptions", &TTBCustomItem::MaskOptions, &TTBCustomItem::SetMaskOptions, TTBItemOptions{})
        .Prop("Options", &TTBCustomItem::Options, &TTBCustomItem::SetOptions, TTBItemOptions{});
    return info;
}

const TMetaClass& TTBSubmenuItem::StaticClass() {
    // Built on TTBItemClassDef like TTBItem, with the combo flag, subitem linking, submenu images
    // and an OnPopup event taking the item and a bool added.
    static const TMetaClass info = TTBItemClassDef<TTBSubmenuItem>("TTBSubmenuItem")
        .Prop("DropdownCombo", &TTBSubmenuItem::DropdownCombo, &TTBSubmenuItem::SetDropdownCombo, false)
        .Prop("LinkSubitems", &TTBCustomItem::LinkSubitems, &TTBCustomItem::SetLinkSubitems)
        .Prop("SubMenuImages", &TTBCustomItem::SubMenuImages, &TTBCustomItem::SetSubMenuImages)
        .template Event<void(TTBCustomItem*, bool)>("OnPopup", &TTBCustomItem::OnPopup);
    return info;
}

const TMetaClass& TTBSeparatorItem::StaticClass() {
    // A separator publishes only Blank, Hint and Visible, with defaults false, empty and true.
    static const TMetaClass info = TClassDef<TTBSeparatorItem>("TTBSeparatorItem")
        .Prop("Blank", &TTBSeparatorItem::Blank, &TTBSeparatorItem::SetBlank, false)
        .Prop("Hint", &TTBCustomItem::Hint, &TTBCustomItem::SetHint, std::string())
        .Prop("Visible", &TTBCustomItem::Visible, &TTBCustomItem::SetVisible, true);
    return info;
}

const TMetaClass& TTBControlItem::StaticClass() {
    static const TMetaClass info = TClassDef<TTBControlItem>("TTBControlItem")
        .Prop("Control", &TTBControlItem::Control, &TTBControlItem::SetControl);
    return info;
}

TTBGroupItem::TTBGroupItem(TComponent* owner) : TTBCustomItem(owner) {
    FItemStyle.Include(tbisEmbeddedGroup).Include(tbisSubitemsEditable);
}

TTBSubmenuItem::TTBSubmenuItem(TComponent* owner) : TTBCustomItem(owner) {
    FItemStyle.Include(tbisSubmenu).Include(tbisSubitemsEditable);
}

void TTBSubmenuItem::SetDropdownCombo(bool value) {
    // The combo state lives only in FItemStyle as tbisCombo, so DropdownCombo reads it back from
    // there, and an unchanged value skips Change.
    if (value == DropdownCombo()) return;
    if (value) FItemStyle.Include(tbisCombo);
    else FItemStyle.Exclude(tbisCombo);
    Change(true);
}

TTBSeparatorItem::TTBSeparatorItem(TComponent* owner) : TTBCustomItem(owner) {
    // A separator can't be selected, so the redraw-on-selection and redraw-on-hover flags go as
    // well. With tbisClicksTransparent, a press on it in a toolbar ends the modal loop instead of
    // being handled.
    FItemStyle = FItemStyle - TTBItemStyle{tbisSelectable, tbisRedrawOnSelChange, tbisRedrawOnMouseOverChange} +
                 TTBItemStyle{tbisSeparator, tbisClicksTransparent};
}

void TTBSeparatorItem::SetBlank(bool value) {
    if (value == FBlank) return;
    FBlank = value;
    Change(false);
}

TTBItemViewerClass TTBSeparatorItem::GetItemViewerClass(TTBView*) const {
    return TTBItemViewerClass::Of<TTBSeparatorItemViewer>();
}

TTBControlItem::TTBControlItem(TComponent* owner) : TTBCustomItem(owner) {
    FItemStyle = FItemStyle - tbisSelectable + tbisClicksTransparent;
}

TTBControlItem::TTBControlItem(TComponent* owner, TControl* control) : TTBControlItem(owner) {
    // Told when the control goes first (its form frees it), so that the item does not free it again.
    FControl = control;
    if (control) control->FreeNotification(this);
}

void TTBControlItem::BeforeDestruction() {
    // The control goes with its item unless it must stay (it is leaving the toolbar by itself). Forms have
    // no inheritance here, so a control is never an ancestor form's.
    TControl* control = FControl;
    // Cleared before freeing, so a notification raised while the control is destroyed no longer
    // matches FControl and doesn't call SetControl on a dying item.
    FControl = nullptr;
    if (control && !FDontFreeControl) {
        RemoveFreeNotification(control);
        control->Free();
    }
    TTBCustomItem::BeforeDestruction();
}

void TTBControlItem::SetControl(TControl* value) {
    if (value == FControl) return;
    // Unsubscribes from the old control so that its later destruction doesn't reach this item.
    if (FControl) RemoveFreeNotification(FControl);
    FControl = value;
    if (value) value->FreeNotification(this);
    Change(true);
}

void TTBControlItem::Notification(TComponent* component, TOperation operation) {
    TTBCustomItem::Notification(component, operation);
    // Going through SetControl clears the pointer, unsubscribes and calls Change(true), as an
    // explicit assignment would.
    if (operation == opRemove && component == FControl) SetControl(nullptr);
}

void TBItemRegisterClasses() {
    for (const TMetaClass* cls : {&TTBRootItem::StaticClass(), &TTBItem::StaticClass(), &TTBGroupItem::StaticClass(),
                                  &TTBSubmenuItem::StaticClass(), &TTBSeparatorItem::StaticClass(),
                                  &TTBControlItem::StaticClass()})
        RegisterComponentClass(*cls);
}
