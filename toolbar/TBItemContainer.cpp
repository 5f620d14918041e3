/*
 * Both classes keep their published properties and streaming hooks on a root item they own, and
 * only forward to it. TTBItemContainer creates the root in its constructor. TTBPopupMenu creates
 * it in AfterConstruction, through the virtual GetRootItemClass. Each makes itself the root's
 * parent component, so top-level items stream as its children. Each frees the root in
 * BeforeDestruction, before the base class runs. The getters allow a null root; the setters and
 * the other forwarders call through FItem directly.
 */
#include "toolbar/TBItemContainer.h"

#include "forms/ImgList.h"

const TMetaClass& TTBItemContainer::StaticClass() {
    // The metaclass is built once, as a function-local static, and registers Images with its
    // getter and setter.
    static const TMetaClass info =
        TClassDef<TTBItemContainer>("TTBItemContainer").Prop("Images", &TTBItemContainer::Images, &TTBItemContainer::SetImages);
    return info;
}

const TMetaClass& TTBPopupMenu::StaticClass() {
    static const TMetaClass info = TClassDef<TTBPopupMenu>("TTBPopupMenu")
        .Prop("Images", &TTBPopupMenu::Images, &TTBPopupMenu::SetImages)
        .Prop("LinkSubitems", &TTBPopupMenu::LinkSubitems, &TTBPopupMenu::SetLinkSubitems)
        .Prop("Options", &TTBPopupMenu::Options, &TTBPopupMenu::SetOptions, TTBItemOptions{});
    return info;
}

// ---- the container ----

TTBItemContainer::TTBItemContainer(TComponent* owner) : TComponent(owner), FItem(New<TTBRootItem>(this)) {
    // With this set, the root's subitems report the container from GetParentComponent and stream
    // as its children.
    FItem->SetParentComponentField(this);
}

void TTBItemContainer::BeforeDestruction() {
    // FreeAndNil leaves FItem null, so Images and GetChildren, if called during the rest of
    // destruction, return null or nothing.
    FreeAndNil(FItem);
    TComponent::BeforeDestruction();
}

TCustomImageList* TTBItemContainer::Images() const { return FItem ? FItem->SubMenuImages() : nullptr; }
void TTBItemContainer::SetImages(TCustomImageList* images) { FItem->SetSubMenuImages(images); }

void TTBItemContainer::GetChildren(const TGetChildProc& proc, const TComponent* root) const {
    if (FItem) FItem->GetChildren(proc, root);
}

void TTBItemContainer::SetChildOrder(TComponent* child, int order) { FItem->SetChildOrder(child, order); }

// ---- the popup menu ----

TTBRootItemClass TTBPopupMenu::GetRootItemClass() { return TTBRootItemClass::Of<TTBRootItem>(); }

void TTBPopupMenu::AfterConstruction() {
    TPopupMenu::AfterConstruction();
    // This is done here and not in the constructor because a virtual call made during construction
    // would not reach a descendant's GetRootItemClass.
    FItem = GetRootItemClass().Create(this);
    FItem->SetParentComponentField(this);
    // TTBCustomItem::DoPopup calls Click for any item not styled as a combo, so opening the menu
    // fires this handler and through it the menu's OnPopup.
    FItem->OnClick = TNotifyEvent(this, &TTBPopupMenu::RootItemClick);
}

void TTBPopupMenu::BeforeDestruction() {
    FreeAndNil(FItem);
    TPopupMenu::BeforeDestruction();
}

TCustomImageList* TTBPopupMenu::Images() const { return FItem ? FItem->SubMenuImages() : nullptr; }
void TTBPopupMenu::SetImages(TCustomImageList* images) { FItem->SetSubMenuImages(images); }
TTBCustomItem* TTBPopupMenu::LinkSubitems() const { return FItem ? FItem->LinkSubitems() : nullptr; }
void TTBPopupMenu::SetLinkSubitems(TTBCustomItem* value) { FItem->SetLinkSubitems(value); }
TTBItemOptions TTBPopupMenu::Options() const { return FItem ? FItem->Options() : TTBItemOptions{}; }
void TTBPopupMenu::SetOptions(TTBItemOptions value) { FItem->SetOptions(value); }

// The root item clicks when it pops up: that is the menu's OnPopup.
void TTBPopupMenu::RootItemClick(TObject* sender) { DoPopup(sender == FItem ? static_cast<TObject*>(this) : sender); }

void TTBPopupMenu::Popup(int x, int y) {
    SetPopupPoint(TPoint{x, y});
    // Indexed by Alignment(): 0 gives tbpaLeft, 1 tbpaRight and 2 tbpaCenter.
    static constexpr TTBPopupAlignment kAlignments[] = {tbpaLeft, tbpaRight, tbpaCenter};
    FItem->Popup(x, y, TrackButton() == tbRightButton, kAlignments[Alignment()]);
}

bool TTBPopupMenu::IsShortCut(const TWMKey& key) {
    // The root's IsShortCut takes a non-const reference, so it gets a copy of the message.
    TWMKey message = key;
    return FItem->IsShortCut(message);
}

void TTBPopupMenu::GetChildren(const TGetChildProc& proc, const TComponent* root) const {
    if (FItem) FItem->GetChildren(proc, root);
}

void TTBPopupMenu::SetChildOrder(TComponent* child, int order) { FItem->SetChildOrder(child, order); }
