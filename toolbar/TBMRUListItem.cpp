/*
 * Shows an MRU list's container items in place of this one item. Linking to a list sets the item's
 * LinkSubitems to the list's container, and the embedded-group style makes those subitems appear
 * inline. A free notification from the list unlinks it.
 */
#include "rtl/ClassDef.h"
#include "toolbar/TBMRU.h"
#include "toolbar/Tbconsts.h"

const TMetaClass& TTBMRUListItem::StaticClass() {
    static const TMetaClass info = TClassDef<TTBMRUListItem>("TTBMRUListItem")
        .Prop("MRUList", &TTBMRUListItem::MRUList, &TTBMRUListItem::SetMRUList);
    return info;
}

TTBMRUListItem::TTBMRUListItem(TComponent* owner) : TTBCustomItem(owner) {
    FItemStyle.Include(tbisEmbeddedGroup);
    SetCaption(STBMRUListCaption);
}

void TTBMRUListItem::SetMRUList(TTBMRUList* value) {
    if (value == FMRUList) return;
    // The old list's notification request is dropped before the new list is asked to notify this
    // item of its destruction.
    if (FMRUList) RemoveFreeNotification(FMRUList);
    FMRUList = value;
    if (value) {
        value->FreeNotification(this);
        SetLinkSubitems(value->Container());
    } else {
        SetLinkSubitems(nullptr);
    }
}

void TTBMRUListItem::Notification(TComponent* component, TOperation operation) {
    TTBCustomItem::Notification(component, operation);
    // Unlinking from a list being removed leaves no pointer to it.
    if (operation == opRemove && component == FMRUList) SetMRUList(nullptr);
}

void TBMRUInitialize() {
    RegisterComponentClass(TTBMRUList::StaticClass());
    RegisterComponentClass(TTBMRUListItem::StaticClass());
}
