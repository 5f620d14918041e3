/*
 * Builds the published class records for the themed item kinds, implements the themed item base
 * and its kinds, and registers them for form files. Each layout setter returns on an unchanged
 * value and otherwise calls Change(true), and font-settings changes reach the same call through
 * the OnChange hook set in the constructor. The item base answers the framework's requests for a
 * viewer and popup-window class with TTBKItemViewer and TTBKPopupWindow, and positions popups
 * through TBKPlacePopup. The visibility toggle keeps its checked state tied to a control's
 * Visible, refreshing it on each action update and dropping the control when that is freed.
 */
#include "tbk/TBKItems.h"

#include "tbk/TBKItemViewer.h"
#include "tbk/TBKItemsPublished.h"
#include "tbk/TBKPopup.h"
#include "toolbar/TBItemView.h"

MQ_DEFINE_CLASS(TTBKCustomItem)
MQ_DEFINE_CLASS(TTBKRootItem)

const TMetaClass& TTBKItem::StaticClass() {
    // The record lives in a function-local static, so it is built on the first call and every
    // later call returns that same record.
    static const TMetaClass info = TTBKItemClassDef<TTBKItem>("TTBKItem");
    return info;
}

const TMetaClass& TTBKSubmenuItem::StaticClass() {
    // Beyond the shared themed properties, the submenu kind publishes its own; the false defaults
    // match the initial fields, since the constructor never sets tbisCombo.
    static const TMetaClass info = TTBKItemClassDef<TTBKSubmenuItem>("TTBKSubmenuItem")
        .Prop("AlwaysSelectFirst", &TTBKCustomItem::AlwaysSelectFirst, &TTBKCustomItem::SetAlwaysSelectFirst, false)
        .Prop("DropdownCombo", &TTBKSubmenuItem::DropdownCombo, &TTBKSubmenuItem::SetDropdownCombo, false)
        .Prop("LinkSubitems", &TTBCustomItem::LinkSubitems, &TTBCustomItem::SetLinkSubitems)
        .Prop("SubMenuImages", &TTBCustomItem::SubMenuImages, &TTBCustomItem::SetSubMenuImages)
        .Prop("ToolBoxPopup", &TTBKCustomItem::ToolBoxPopup, &TTBKCustomItem::SetToolBoxPopup, false)
        .template Event<void(TTBCustomItem*, bool)>("OnPopup", &TTBCustomItem::OnPopup);
    return info;
}

const TMetaClass& TTBKSeparatorItem::StaticClass() {
    // The separator derives from TTBSeparatorItem, so it publishes none of the themed item
    // properties; the -1 default matches FSize's initial value.
    static const TMetaClass info = TClassDef<TTBKSeparatorItem>("TTBKSeparatorItem")
        .Prop("Size", &TTBKSeparatorItem::Size, &TTBKSeparatorItem::SetSize, -1);
    return info;
}

// ---- the themed item base ----

TTBKCustomItem::TTBKCustomItem(TComponent* owner)
    : TTBCustomItem(owner), FFontSettings(MakeOwned<TFontSettings>()) {
    // Any change to the font settings re-lays out the item through FontSettingsChanged, which
    // calls Change(true).
    FFontSettings->OnChange = TNotifyEvent(this, &TTBKCustomItem::FontSettingsChanged);
}

void TTBKCustomItem::FontSettingsChanged(TObject*) { Change(true); }

void TTBKCustomItem::SetLayout(TTBKItemLayout value) {
    if (value == FLayout) return;
    FLayout = value;
    Change(true);
}

void TTBKCustomItem::SetMinHeight(int value) {
    if (value == FMinHeight) return;
    FMinHeight = value;
    Change(true);
}

void TTBKCustomItem::SetMinWidth(int value) {
    if (value == FMinWidth) return;
    FMinWidth = value;
    Change(true);
}

void TTBKCustomItem::SetItemStyleFlag(TTBItemStyleFlag flag, bool on) {
    // Returns when the flag already matches, so Change fires only on a real switch; a second
    // SetStretch(true) does nothing.
    if (FItemStyle.Contains(flag) == on) return;
    if (on) FItemStyle.Include(flag);
    else FItemStyle.Exclude(flag);
    Change(true);
}

void TTBKCustomItem::SetStretch(bool value) { SetItemStyleFlag(tbisStretch, value); }

TWinControl* TTBKCustomItem::CreatePopup(TTBView* parentView, TTBItemViewer* parentViewer, bool positionAsSubmenu,
                                         bool selectFirstItem, bool customizing, TPoint point,
                                         TTBPopupAlignment alignment) {
    // AlwaysSelectFirst forces selectFirstItem to true; otherwise the caller's value passes
    // through unchanged.
    return TTBCustomItem::CreatePopup(parentView, parentViewer, positionAsSubmenu,
                                      FAlwaysSelectFirst ? true : selectFirstItem, customizing, point, alignment);
}

TTBItemViewerClass TTBKCustomItem::GetItemViewerClass(TTBView*) const {
    return TTBItemViewerClass::Of<TTBKItemViewer>();
}

TTBPopupWindowClass TTBKCustomItem::GetPopupWindowClass() const {
    return TTBPopupWindowClass::Of<TTBKPopupWindow>();
}

void TTBKCustomItem::GetPopupPosition(TTBView* parentView, TWinControl* popupWindow, TTBPopupPositionRec& rec) {
    // Placement goes wholly to TBKPlacePopup; the base class's positioning is not called.
    TBKPlacePopup(this, parentView, popupWindow, rec, true);
}

// ---- kinds ----

TTBKSubmenuItem::TTBKSubmenuItem(TComponent* owner) : TTBKCustomItem(owner) {
    // A submenu item starts with the submenu and editable-subitems flags; DropdownCombo later
    // toggles only tbisCombo.
    FItemStyle.Include(tbisSubmenu).Include(tbisSubitemsEditable);
}

void TTBKSubmenuItem::SetDropdownCombo(bool value) { SetItemStyleFlag(tbisCombo, value); }

void TTBKSeparatorItem::SetSize(int value) {
    // Clamps first, then compares: SetSize(-5) stores -1, and if FSize is already -1 it returns
    // without Change.
    if (value < -1) value = -1;
    if (value == FSize) return;
    FSize = value;
    Change(true);
}

TTBItemViewerClass TTBKSeparatorItem::GetItemViewerClass(TTBView*) const {
    return TTBItemViewerClass::Of<TTBKSeparatorItemViewer>();
}

TTBPopupWindowClass TTBKRootItem::GetPopupWindowClass() const {
    return TTBPopupWindowClass::Of<TTBKPopupWindow>();
}

// ---- visibility toggle ----

const TMetaClass& TTBKVisibilityToggleItem::StaticClass() {
    // The toggle lists its properties itself instead of using TTBKItemClassDef, so MinHeight,
    // MinWidth, Stretch and the font and image events are not published for it.
    static const TMetaClass info = TClassDef<TTBKVisibilityToggleItem>("TTBKVisibilityToggleItem")
        .Prop("Caption", &TTBCustomItem::Caption, &TTBCustomItem::SetCaption, std::string())
        .Prop("Control", &Self::Control, &Self::SetControl)
        .Prop("DisplayMode", &TTBCustomItem::DisplayMode, &TTBCustomItem::SetDisplayMode, nbdmDefault)
        .Prop("Enabled", &TTBCustomItem::Enabled, &TTBCustomItem::SetEnabled, true)
        .Nested("FontSettings", &TTBKCustomItem::FontSettings)
        .Prop("HelpContext", &TTBCustomItem::HelpContext, &TTBCustomItem::SetHelpContext, 0)
        .Prop("Hint", &TTBCustomItem::Hint, &TTBCustomItem::SetHint, std::string())
        .Prop("ImageIndex", &TTBCustomItem::ImageIndex, &TTBCustomItem::SetImageIndex, -1)
        .Prop("Images", &TTBCustomItem::Images, &TTBCustomItem::SetImages)
        .Prop("InheritOptions", &TTBCustomItem::InheritOptions, &TTBCustomItem::SetInheritOptions, true)
        .Prop("Layout", &TTBKCustomItem::Layout, &TTBKCustomItem::SetLayout, tbklAuto)
        .Prop("MaskOptions", &TTBCustomItem::MaskOptions, &TTBCustomItem::SetMaskOptions, TTBItemOptions{})
        .Prop("Options", &TTBCustomItem::Options, &TTBCustomItem::SetOptions, TTBItemOptions{})
        .Prop("ShortCut", &TTBCustomItem::ShortCut, &TTBCustomItem::SetShortCut, scNone)
        .Prop("Visible", &TTBCustomItem::Visible, &TTBCustomItem::SetVisible, true);
    return info;
}

void TTBKVisibilityToggleItem::SetControl(TControl* value) {
    if (value == FControl) return;
    // The old control's free notification is removed before switching, so only the current
    // control's removal reaches Notification.
    if (FControl) RemoveFreeNotification(FControl);
    FControl = value;
    if (value) {
        value->FreeNotification(this);
        // The control's caption is copied only into an empty caption and never while loading.
        if (Caption().empty() && !ComponentState().Contains(csLoading)) SetCaption(value->Caption());
    }
    // Runs for nil as well, so clearing the control unchecks the item outside loading, destroying
    // and design time.
    UpdateProps();
}

void TTBKVisibilityToggleItem::Click() {
    // The visibility is flipped before the base click handling runs, so that handling sees the new
    // state.
    if (FControl) FControl->SetVisible(!FControl->Visible());
    TTBKCustomItem::Click();
}

void TTBKVisibilityToggleItem::InitiateAction() {
    TTBKCustomItem::InitiateAction();
    // Re-reading on every action update lets the check mark follow visibility changes made
    // elsewhere.
    UpdateProps();
}

void TTBKVisibilityToggleItem::Notification(TComponent* component, TOperation operation) {
    TTBKCustomItem::Notification(component, operation);
    // A freed control goes through SetControl(nullptr), which clears the pointer and unchecks the
    // item.
    if (operation == opRemove && component == FControl) SetControl(nullptr);
}

void TTBKVisibilityToggleItem::UpdateProps() {
    const TComponentState state = ComponentState();
    // In these states the checked state is left as it is.
    if (state.Contains(csLoading) || state.Contains(csDestroying) || state.Contains(csDesigning)) return;
    SetChecked(FControl && FControl->Visible());
}

void TBKItemsRegisterClasses() {
    // Five classes are registered, among them TTBKPopupMenu from the popup unit; TTBKCustomItem
    // and TTBKRootItem are not.
    for (const TMetaClass* cls : {&TTBKItem::StaticClass(), &TTBKSubmenuItem::StaticClass(),
                                  &TTBKSeparatorItem::StaticClass(), &TTBKVisibilityToggleItem::StaticClass(),
                                  &TTBKPopupMenu::StaticClass()})
        RegisterComponentClass(*cls);
}
