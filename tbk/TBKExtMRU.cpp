/*
 * Adds a themed recent-file list and a themed item that embeds the entries of any list in place of
 * itself. TTBKMRUList builds its container and entries as themed items and moves the first
 * accelerator number up by KeyShift. After the framework has set the captions, it copies the
 * container's font settings into each themed entry. A change to those font settings or to KeyShift
 * reruns that caption pass. TTBKMRUListItem links its subitems to the chosen list's container and
 * asks for a free notification, so it drops the link when the list is destroyed.
 */
#include "tbk/TBKExtMRU.h"

#include <algorithm>

#include "toolbar/Tbconsts.h"

const TMetaClass& TTBKMRUList::StaticClass() {
    static const TMetaClass info =
        TClassDef<TTBKMRUList>("TTBKMRUList").Prop("KeyShift", &Self::KeyShift, &Self::SetKeyShift, 0);
    return info;
}

const TMetaClass& TTBKMRUListItem::StaticClass() {
    static const TMetaClass info =
        TClassDef<TTBKMRUListItem>("TTBKMRUListItem").Prop("MRUList", &Self::MRUList, &Self::SetMRUList);
    return info;
}

TTBKMRUList::TTBKMRUList(TComponent* owner) : TTBMRUList(owner, New<TTBKCustomItem>(nullptr)) {
    // The container is never shown itself (menus show its entries), so a change of its font settings only
    // needs to reach the entries.
    ThemedContainer()->FontSettings()->OnChange = TNotifyEvent(this, &TTBKMRUList::ContainerFontSettingsChanged);
}

void TTBKMRUList::ContainerFontSettingsChanged(TObject*) { SetItemCaptions(); }

void TTBKMRUList::SetKeyShift(int value) {
    // Negative shifts are clamped, so SetKeyShift(-3) stores 0; the captions are rebuilt because
    // GetFirstKey returns this value.
    FKeyShift = std::max(value, 0);
    SetItemCaptions();
}

TTBCustomItemClass TTBKMRUList::GetItemClass() const { return TTBCustomItemClass::Of<TTBKCustomItem>(); }

void TTBKMRUList::SetItemCaptions() {
    // The base pass runs first so the entries exist with their numbered captions before fonts are
    // copied; entries that are not TTBKCustomItem fail the cast and are skipped.
    TTBMRUList::SetItemCaptions();
    TTBKCustomItem* container = ThemedContainer();
    for (int i = 0; i < container->Count(); ++i)
        if (auto* entry = dynamic_cast<TTBKCustomItem*>(container->Items(i)))
            entry->SetFontSettings(container->FontSettings());
}

namespace {

// The framework's caption with "TBK " after its first character: "(MRU List)" gives "(TBK MRU List)".
std::string ThemedListCaption() {
    const std::string plain = STBMRUListCaption;
    // An empty framework caption yields just "TBK ".
    return plain.empty() ? std::string("TBK ") : plain.substr(0, 1) + "TBK " + plain.substr(1);
}

}  // namespace

TTBKMRUListItem::TTBKMRUListItem(TComponent* owner) : TTBKCustomItem(owner) {
    FItemStyle.Include(tbisEmbeddedGroup);
    SetCaption(ThemedListCaption());
}

void TTBKMRUListItem::SetMRUList(TTBMRUList* value) {
    // Setting the same list again does nothing, so the free notification is not registered twice.
    if (value == FMRUList) return;
    // The old list's free notification is removed before switching, so destroying that list later
    // no longer reaches this item.
    if (FMRUList) RemoveFreeNotification(FMRUList);
    FMRUList = value;
    if (value) {
        value->FreeNotification(this);
        SetLinkSubitems(value->Container());
    } else {
        SetLinkSubitems(nullptr);
    }
}

void TTBKMRUListItem::Notification(TComponent* component, TOperation operation) {
    TTBKCustomItem::Notification(component, operation);
    // When the linked list is destroyed, SetMRUList(nullptr) clears both the pointer and the
    // subitem link, so neither refers to the freed list.
    if (operation == opRemove && component == FMRUList) SetMRUList(nullptr);
}
