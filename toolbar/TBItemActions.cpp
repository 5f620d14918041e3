// An item's action link and its image lists.

#include "toolbar/TBItemActionLink.h"

#include "forms/Forms.h"

MQ_DEFINE_CLASS(TTBCustomItemActionLink)
MQ_DEFINE_CLASS(TTBImageChangeLink)

// ---- the action link ----

bool TTBCustomItemActionLink::IsAutoCheckLinked() const {
    // This test has no base-class part. AutoCheck counts as linked whenever the action is a
    // TCustomAction and both values are equal.
    const TCustomAction* a = CustomAction();
    return FClient && a && a->AutoCheck() == FClient->AutoCheck();
}

bool TTBCustomItemActionLink::IsCaptionLinked() const {
    const TCustomAction* a = CustomAction();
    // A property is linked while the base link allows it and the item still shows the action's
    // value. Once the item's caption differs from the action's, the action's later changes no
    // longer overwrite it.
    return TActionLink::IsCaptionLinked() && FClient && a && a->Caption() == FClient->Caption();
}

bool TTBCustomItemActionLink::IsCheckedLinked() const {
    const TCustomAction* a = CustomAction();
    return TActionLink::IsCheckedLinked() && FClient && a && a->Checked() == FClient->Checked();
}

bool TTBCustomItemActionLink::IsEnabledLinked() const {
    const TCustomAction* a = CustomAction();
    return TActionLink::IsEnabledLinked() && FClient && a && a->Enabled() == FClient->Enabled();
}

bool TTBCustomItemActionLink::IsHelpContextLinked() const {
    const TCustomAction* a = CustomAction();
    return TActionLink::IsHelpContextLinked() && FClient && a && a->HelpContext() == FClient->HelpContext();
}

bool TTBCustomItemActionLink::IsHintLinked() const {
    const TCustomAction* a = CustomAction();
    return TActionLink::IsHintLinked() && FClient && a && a->Hint() == FClient->Hint();
}

bool TTBCustomItemActionLink::IsImageIndexLinked() const {
    const TCustomAction* a = CustomAction();
    return TActionLink::IsImageIndexLinked() && FClient && a && a->ImageIndex() == FClient->ImageIndex();
}

bool TTBCustomItemActionLink::IsShortCutLinked() const {
    const TCustomAction* a = CustomAction();
    return TActionLink::IsShortCutLinked() && FClient && a && a->ShortCut() == FClient->ShortCut();
}

bool TTBCustomItemActionLink::IsVisibleLinked() const {
    const TCustomAction* a = CustomAction();
    return TActionLink::IsVisibleLinked() && FClient && a && a->Visible() == FClient->Visible();
}

bool TTBCustomItemActionLink::IsOnExecuteLinked() const {
    // Linked only while the item's OnClick is still the action's OnExecute handler.
    return TActionLink::IsOnExecuteLinked() && FClient && Action()->OnExecute() == FClient->OnClick;
}

// AutoCheck, HelpContext, Hint and ShortCut are written straight to the item's fields, so the item
// raises no change for them. Caption, Checked, Enabled, ImageIndex and Visible go through the
// item's setters.
void TTBCustomItemActionLink::SetAutoCheck(bool value) {
    if (IsAutoCheckLinked()) FClient->FAutoCheck = value;
}
void TTBCustomItemActionLink::SetCaption(const std::string& value) {
    if (IsCaptionLinked()) FClient->SetCaption(value);
}
void TTBCustomItemActionLink::SetChecked(bool value) {
    if (IsCheckedLinked()) FClient->SetChecked(value);
}
void TTBCustomItemActionLink::SetEnabled(bool value) {
    if (IsEnabledLinked()) FClient->SetEnabled(value);
}
void TTBCustomItemActionLink::SetHelpContext(int value) {
    if (IsHelpContextLinked()) FClient->FHelpContext = value;
}
void TTBCustomItemActionLink::SetHint(const std::string& value) {
    if (IsHintLinked()) FClient->FHint = value;
}
void TTBCustomItemActionLink::SetImageIndex(int value) {
    if (IsImageIndexLinked()) FClient->SetImageIndex(value);
}
void TTBCustomItemActionLink::SetShortCut(TShortCut value) {
    if (IsShortCutLinked()) FClient->FShortCut = value;
}
void TTBCustomItemActionLink::SetVisible(bool value) {
    if (IsVisibleLinked()) FClient->SetVisible(value);
}
void TTBCustomItemActionLink::SetOnExecute(const TNotifyEvent& value) {
    if (IsOnExecuteLinked()) FClient->OnClick = value;
}

// ---- the item's side ----

bool TTBCustomItem::IsAutoCheckStored() const { return !FActionLink || !FActionLink->IsAutoCheckLinked(); }
// The item writes a property to the stream only when no action link supplies it, that is, when its
// value differs from the action's.
bool TTBCustomItem::IsCaptionStored() const { return !FActionLink || !FActionLink->IsCaptionLinked(); }
bool TTBCustomItem::IsCheckedStored() const { return !FActionLink || !FActionLink->IsCheckedLinked(); }
bool TTBCustomItem::IsEnabledStored() const { return !FActionLink || !FActionLink->IsEnabledLinked(); }
bool TTBCustomItem::IsHelpContextStored() const { return !FActionLink || !FActionLink->IsHelpContextLinked(); }
bool TTBCustomItem::IsHintStored() const { return !FActionLink || !FActionLink->IsHintLinked(); }
bool TTBCustomItem::IsImageIndexStored() const { return !FActionLink || !FActionLink->IsImageIndexLinked(); }
bool TTBCustomItem::IsShortCutStored() const { return !FActionLink || !FActionLink->IsShortCutLinked(); }
bool TTBCustomItem::IsVisibleStored() const { return !FActionLink || !FActionLink->IsVisibleLinked(); }
bool TTBCustomItem::IsOnClickStored() const { return !FActionLink || !FActionLink->IsOnExecuteLinked(); }

TBasicAction* TTBCustomItem::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

void TTBCustomItem::SetAction(TBasicAction* action) {
    // The field is emptied before the link is freed, so Action() already answers nullptr while the
    // old link goes away. The old action's free notification is also removed.
    if (!action) {
        TTBCustomItemActionLink* link = FActionLink;
        FActionLink = nullptr;
        if (link) {
            if (TBasicAction* old = link->Action()) RemoveFreeNotification(old);
            link->Free();
        }
        return;
    }
    // The link is created only once, through GetActionLinkClass, so a subclass can supply its own
    // link type. Later calls reuse the link and only point it at the new action.
    if (!FActionLink) FActionLink = GetActionLinkClass().Create(this);
    FActionLink->SetAction(action);
    FActionLink->OnChange = TNotifyEvent(this, &TTBCustomItem::DoActionChange);
    // While the action is still loading, checkDefaults is true, so only the item properties still
    // at their defaults take the action's values.
    ActionChange(action, action->ComponentState().Contains(csLoading));
    // The free notification lets the item learn that the action is being removed, so it can drop
    // the link.
    action->FreeNotification(this);
}

TClassRef<TTBCustomItemActionLink, TObject*> TTBCustomItem::GetActionLinkClass() const {
    return TClassRef<TTBCustomItemActionLink, TObject*>::Of<TTBCustomItemActionLink>();
}

void TTBCustomItem::ActionChange(TObject* sender, bool checkDefaults) {
    auto* a = dynamic_cast<TCustomAction*>(sender);
    if (!a) return;
    // With checkDefaults, a property takes the action's value only while the item still holds its
    // default: false, empty, 0, -1, scNone, true for Enabled and Visible, or no OnClick. For
    // example, an item loaded with the caption "Open" keeps it even if the action's caption is
    // "Save".
    if (!checkDefaults || !FAutoCheck) FAutoCheck = a->AutoCheck();
    if (!checkDefaults || FCaption.empty()) SetCaption(a->Caption());
    if (!checkDefaults || !FChecked) SetChecked(a->Checked());
    if (!checkDefaults || FEnabled) SetEnabled(a->Enabled());
    if (!checkDefaults || FHelpContext == 0) FHelpContext = a->HelpContext();
    if (!checkDefaults || FHint.empty()) FHint = a->Hint();
    if (!checkDefaults || FImageIndex == -1) SetImageIndex(a->ImageIndex());
    if (!checkDefaults || FShortCut == scNone) FShortCut = a->ShortCut();
    if (!checkDefaults || FVisible) SetVisible(a->Visible());
    if (!checkDefaults || !OnClick) OnClick = a->OnExecute();
}

// Only the action currently linked causes a full copy; a change from any other sender is ignored.
void TTBCustomItem::DoActionChange(TObject* sender) {
    if (sender && sender == Action()) ActionChange(sender, false);
}

void TTBCustomItem::Loaded() {
    TComponent::Loaded();
    // After loading, the action's values are applied with checkDefaults, so the values streamed
    // with the item win over the action's.
    if (TBasicAction* action = Action()) ActionChange(action, true);
}

void TTBCustomItem::InitiateAction() {
    if (FActionLink) FActionLink->Update();
}

bool TTBCustomItem::ActionSuppliesAutoCheck() const { return FActionLink && FActionLink->IsAutoCheckLinked(); }

bool TTBCustomItem::RunActionInsteadOfOnClick() {
    TBasicAction* action = Action();
    // An OnClick handler of the item's own that differs from the action's wins: false is returned,
    // and the caller runs OnClick. An OnClick equal to the action's OnExecute still executes the
    // action.
    if (OnClick && action && !(OnClick == action->OnExecute())) return false;
    // At design time, or without a link, nothing is executed and false is returned.
    if (ComponentState().Contains(csDesigning) || !FActionLink) return false;
    FActionLink->Execute(this);
    return true;
}

// ---- image lists ----

void TTBImageChangeLink::Change() {
    TChangeLink::Change();
    // The base notification runs first. The item then compares the list's size with the size
    // stored in the link to decide whether its layout changed.
    FItem->ImageListChangeHandler(this);
}

bool TTBCustomItem::ChangeImages(TCustomImageList*& images, TCustomImageList* value, TTBImageChangeLink*& link) {
    // Returns whether the image size the item uses changed, counting an absent list as 0x0. Going
    // from no list to a 16x16 one returns true, and so does going from a 16x16 list to none.
    const int oldWidth = images ? images->Width() : 0, oldHeight = images ? images->Height() : 0;
    if (images) {
        images->UnRegisterChanges(link);
        // One list may serve as both Images and SubMenuImages, so its free notification is kept
        // while the other field still points to it.
        TCustomImageList* other = &images == &FImages ? FSubMenuImages : FImages;
        if (images != other) RemoveFreeNotification(images);
    }
    // The link is freed only when no list is left; otherwise it is reused for the new list.
    if (!value && link) {
        link->Free();
        link = nullptr;
    }
    images = value;
    if (!value) return oldWidth != 0 || oldHeight != 0;
    if (!link) link = New<TTBImageChangeLink>(this);
    // The new list's size is stored so that a later change can be told apart as a size change or a
    // content change.
    link->LastWidth = value->Width();
    link->LastHeight = value->Height();
    value->RegisterChanges(link);
    value->FreeNotification(this);
    return value->Width() != oldWidth || value->Height() != oldHeight;
}

void TTBCustomItem::SetImages(TCustomImageList* value) {
    if (value == FImages) return;
    const bool sizeChanged = ChangeImages(FImages, value, FImagesChangeLink);
    // Removing the list always counts as a size change, even when the old list had a size of 0x0.
    Change(sizeChanged || !value);
}

void TTBCustomItem::SetSubMenuImages(TCustomImageList* value) {
    if (value == FSubMenuImages) return;
    ChangeImages(FSubMenuImages, value, FSubMenuImagesChangeLink);
    // Sub-menu images are reported only through SubMenuImagesChanged, whatever the size result is.
    SubMenuImagesChanged();
}

void TTBCustomItem::ImageListChangeHandler(TTBImageChangeLink* link) {
    // Sender gives the list that raised the change. A link that has no list does nothing.
    TCustomImageList* list = link->Sender();
    if (!list) return;
    if (link == FSubMenuImagesChangeLink) {
        link->LastWidth = list->Width();
        link->LastHeight = list->Height();
        SubMenuImagesChanged();
    } else if (link == FImagesChangeLink) {
        // If the size is the same, only the content changed, so Change(false) is called. A new
        // size, such as a list growing from 16x16 to 24x24, is stored and reported with
        // Change(true).
        if (link->LastWidth == list->Width() && link->LastHeight == list->Height()) {
            Change(false);
        } else {
            link->LastWidth = list->Width();
            link->LastHeight = list->Height();
            Change(true);
        }
    }
}

// ---- teardown ----

void TTBCustomItem::DestroyItemResources() {
    // The action is unlinked first. Both change links then leave their lists before they are
    // freed, so no list keeps a link that has been freed.
    SetAction(nullptr);
    if (FImages && FImagesChangeLink) FImages->UnRegisterChanges(FImagesChangeLink);
    if (FSubMenuImages && FSubMenuImagesChangeLink) FSubMenuImages->UnRegisterChanges(FSubMenuImagesChangeLink);
    FreeAndNil(FImagesChangeLink);
    FreeAndNil(FSubMenuImagesChangeLink);
}

void TTBCustomItem::ItemResourceRemoved(TComponent* component) {
    // The action link is also dropped when its action is already gone, not only when the removed
    // component is the action itself.
    if (FActionLink && (component == FActionLink->Action() || !FActionLink->Action())) SetAction(nullptr);
    if (component == FImages) SetImages(nullptr);
    if (component == FSubMenuImages) SetSubMenuImages(nullptr);
}
