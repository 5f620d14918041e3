/*
 * Implements the item tree, its change notifications and the property setters. Insert, Delete and
 * Move keep FItems and each child's FParent in step, and report every change through Notify.
 * Notify calls the registered listener procs and relays the change through embedded-group parents
 * and link parents, up to a nesting limit. Setters ignore an equal value and call Change, which
 * notifies the parent so its views repaint or resize. Effective options flow down the tree:
 * RefreshOptions merges the parent's set with the item's own and recurses into inheriting
 * children.
 */
#include "toolbar/TBItemCustom.h"

#include <algorithm>

#include "toolbar/TBItemClickQueue.h"
#include "toolbar/TBItemViewer.h"

MQ_DEFINE_CLASS(ETBItemError)

const TMetaClass& TTBCustomItem::StaticClass() {
    static const TMetaClass info = TClassDef<TTBCustomItem>("TTBCustomItem");
    return info;
}

namespace {

// Relays of a notification through embedded groups and link parents stop this deep.
constexpr int kMaxNotifyNesting = 10;

// Options whose change alters an item's size or look; the hint options do not.
const TTBItemOptions kOptionsThatResize{tboDefault,    tboDropdownArrow, tboImageAboveCaption, tboNoRotation,
                                        tboSameWidth,  tboToolbarStyle,  tboToolbarSize};

}  // namespace

// Paired with the count-down in the destructor, so the click queue lives exactly as long as some
// item does.
TTBCustomItem::TTBCustomItem(TComponent* owner) : TComponent(owner) { TBItemLiveCountUp(); }

TTBCustomItem::~TTBCustomItem() {
    FNotifyList.clear();
    FLinkParents.clear();
    TBItemLiveCountDown();
}

void TTBCustomItem::BeforeDestruction() {
    Destroying();
    // The item leaves the queue before its subitems are freed, so a pending click cannot reach it
    // half destroyed.
    TBItemLeaveClickQueue(this);
    for (int i = Count() - 1; i >= 0; --i) {
        // Freeing a child removes it from FItems through the child's own BeforeDestruction, so the
        // list shrinks during the loop; an index past the new end is skipped.
        if (i >= Count()) continue;
        FItems[static_cast<size_t>(i)]->Free();
    }
    // Unlinks from the parent, so the parent's list no longer points at this item.
    if (FParent) FParent->Remove(this);
    FItems.clear();
    DestroyItemResources();
    TComponent::BeforeDestruction();
}

// ---- the tree ----

void TTBCustomItem::CheckIndex(int index, int limit) const {
    // The limit is inclusive. Items passes Count()-1 and Insert passes Count(), so with 3 subitems
    // Items accepts 0..2 and Insert accepts 0..3 (3 appends).
    if (index < 0 || index > limit) throw ETBItemError(STBItemIndexOutOfRange);
}

TTBCustomItem* TTBCustomItem::Items(int index) const {
    CheckIndex(index, Count() - 1);
    return FItems[static_cast<size_t>(index)];
}

void TTBCustomItem::Insert(int index, TTBCustomItem* item) {
    // An item must be removed from its old parent before it can be inserted.
    if (item->FParent) throw ETBItemError(STBItemAlreadyInserted);
    CheckIndex(index, Count());
    // An item taken into itself or below itself would make the tree a cycle.
    if (item == this || item->ContainsItem(this)) throw ETBItemError(STBToolbarItemIntoItself);
    FItems.insert(FItems.begin() + index, item);
    // The parent is set before the notification, so listeners and RefreshOptions see the finished
    // link, and the child inherits its new parent's options.
    item->FParent = this;
    ViewBeginUpdate();
    try {
        Notify(tbicInserted, index, item);
        item->RefreshOptions();
    } catch (...) {
        // The end of the update is sent even on failure, so a view's begin/end count stays
        // balanced.
        ViewEndUpdate();
        throw;
    }
    ViewEndUpdate();
}

void TTBCustomItem::Delete(int index) {
    CheckIndex(index, Count() - 1);
    TTBCustomItem* item = FItems[static_cast<size_t>(index)];
    // Listeners hear of the deletion while the item is still at `index`.
    Notify(tbicDeleting, index, item);
    item->FParent = nullptr;
    const auto at = std::find(FItems.begin(), FItems.end(), item);
    if (at != FItems.end()) FItems.erase(at);
}

int TTBCustomItem::IndexOf(const TTBCustomItem* item) const {
    const auto at = std::find(FItems.begin(), FItems.end(), item);
    return at == FItems.end() ? -1 : static_cast<int>(at - FItems.begin());
}

void TTBCustomItem::Remove(TTBCustomItem* item) {
    const int index = IndexOf(item);
    // Removing an item that is not a subitem does nothing.
    if (index >= 0) Delete(index);
}

void TTBCustomItem::Clear() {
    for (int i = Count() - 1; i >= 0; --i) {
        if (i >= Count()) continue;
        FItems[static_cast<size_t>(i)]->Free();
    }
}

bool TTBCustomItem::ContainsItem(const TTBCustomItem* item) const {
    // Walks up from `item` through its parents. It is also true when `item` is this item itself:
    // if C's parent is B and B's parent is A, A->ContainsItem(C) is true.
    for (const TTBCustomItem* p = item; p; p = p->FParent)
        if (p == this) return true;
    return false;
}

void TTBCustomItem::Move(int curIndex, int newIndex) {
    if (curIndex == newIndex) return;
    // Checked against Count()-1 because Insert runs after the Delete, when the list is one
    // shorter. With 4 subitems, newIndex 3 appends to the remaining 3. curIndex is checked by
    // Items.
    CheckIndex(newIndex, Count() - 1);
    TTBCustomItem* item = Items(curIndex);
    // The Delete and Insert reach views as one update.
    ViewBeginUpdate();
    try {
        Delete(curIndex);
        Insert(newIndex, item);
    } catch (...) {
        ViewEndUpdate();
        throw;
    }
    ViewEndUpdate();
}

void TTBCustomItem::ViewBeginUpdate() { Notify(tbicSubitemsBeginUpdate, -1, nullptr); }

void TTBCustomItem::ViewEndUpdate() { Notify(tbicSubitemsEndUpdate, -1, nullptr); }

// ---- change notifications ----

void TTBCustomItem::RegisterNotification(TTBItemChangedProc proc) {
    for (TNotifyEntry& e : FNotifyList)
        if (e.Proc == proc) {
            // Registering a proc twice needs two unregistrations before it stops being called.
            ++e.RefCount;
            return;
        }
    FNotifyList.push_back({proc, 1});
}

void TTBCustomItem::UnregisterNotification(TTBItemChangedProc proc) {
    for (size_t i = 0; i < FNotifyList.size(); ++i)
        if (FNotifyList[i].Proc == proc) {
            // The entry goes when its count reaches zero; an unknown proc is ignored.
            if (--FNotifyList[i].RefCount == 0) FNotifyList.erase(FNotifyList.begin() + static_cast<long>(i));
            return;
        }
}

void TTBCustomItem::Notify(TTBItemChangedAction action, int index, TTBCustomItem* item) {
    // Nesting starts at 0; each relay adds one.
    InternalNotify(this, 0, action, index, item);
}

void TTBCustomItem::RelayNotify(TTBCustomItem* ancestor, int nesting, TTBItemChangedAction action, int index,
                                TTBCustomItem* item) {
    InternalNotify(ancestor, nesting + 1, action, index, item);
}

void TTBCustomItem::InternalNotify(TTBCustomItem* ancestor, int nesting, TTBItemChangedAction action, int index,
                                   TTBCustomItem* item) {
    // Past the limit, relays stop but this item's own listeners are still called.
    if (nesting <= kMaxNotifyNesting) {
        // An embedded group's subitems show in its parent's views: they hear of it too.
        if (FItemStyle.Contains(tbisEmbeddedGroup) && FParent)
            FParent->RelayNotify(ancestor, nesting, action, index, item);
        // So do the items that show this item's subitems through LinkSubitems.
        const std::vector<TTBCustomItem*> linkParents = FLinkParents;
        // Relays go over a copy, and each copied link parent is relayed to only if it is still
        // linked and is not FParent.
        for (TTBCustomItem* p : linkParents)
            if (p != FParent && std::find(FLinkParents.begin(), FLinkParents.end(), p) != FLinkParents.end())
                p->RelayNotify(ancestor, nesting, action, index, item);
    }
    // Listeners may unregister themselves while they are called: move on only past an entry still in place.
    size_t i = 0;
    while (i < FNotifyList.size()) {
        const TTBItemChangedProc proc = FNotifyList[i].Proc;
        // The second argument is true when the change came from another item by relay.
        proc(ancestor, ancestor != this, action, index, item);
        // With listeners [A, B, C], if A unregisters during its call the list becomes [B, C], slot
        // 0 no longer holds A, and i stays 0 so that B runs next.
        if (i < FNotifyList.size() && FNotifyList[i].Proc == proc) ++i;
    }
}

void TTBCustomItem::Change(bool needResize) {
    // The parent is notified because the parent's views show this item; an item without a parent
    // tells no one.
    if (FParent) FParent->Notify(needResize ? tbicInvalidateAndResize : tbicInvalidate, -1, this);
}

void TTBCustomItem::RecreateItemViewers() {
    if (FParent) FParent->Notify(tbicRecreateItemViewers, -1, this);
}

void TTBCustomItem::SubMenuImagesChanged() { Notify(tbicSubMenuImagesChanged, -1, nullptr); }

void TTBCustomItem::SetName(const std::string& name) {
    const std::string old = Name();
    TComponent::SetName(name);
    // Only an actual rename is reported.
    if (Name() != old && FParent) FParent->Notify(tbicNameChanged, -1, this);
}

// ---- properties ----

void TTBCustomItem::SetCaption(const std::string& value) {
    if (FCaption == value) return;
    FCaption = value;
    Change(true);
}

void TTBCustomItem::SetChecked(bool value) {
    if (FChecked == value) return;
    FChecked = value;
    Change(false);
    // Checking an item unchecks its group's other items; unchecking affects no one.
    if (value) TurnSiblingsOff();
}

void TTBCustomItem::SetDisplayMode(TTBItemDisplayMode value) {
    if (FDisplayMode == value) return;
    FDisplayMode = value;
    Change(true);
}

void TTBCustomItem::SetEnabled(bool value) {
    if (FEnabled == value) return;
    FEnabled = value;
    EnabledChanged();
}

void TTBCustomItem::EnabledChanged() { Change(false); }

void TTBCustomItem::SetGroupIndex(int value) {
    if (FGroupIndex == value) return;
    FGroupIndex = value;
    // A checked item moved to another group unchecks that group's other items.
    if (FChecked) TurnSiblingsOff();
}

void TTBCustomItem::SetImageIndex(int value) {
    if (FImageIndex == value) return;
    const bool hadImage = FImageIndex >= 0;
    FImageIndex = value;
    // A resize is asked for only when the item gains or loses an image: 2→5 only repaints, while
    // -1→0 resizes.
    Change(hadImage != (value >= 0));
}

void TTBCustomItem::SetVisible(bool value) {
    if (FVisible == value) return;
    FVisible = value;
    Change(true);
}

void TTBCustomItem::SetInheritOptions(bool value) {
    if (FInheritOptions == value) return;
    FInheritOptions = value;
    RefreshOptions();
}

void TTBCustomItem::SetMaskOptions(TTBItemOptions value) {
    if (FMaskOptions == value) return;
    FMaskOptions = value;
    RefreshOptions();
}

void TTBCustomItem::SetOptions(TTBItemOptions value) {
    // Fixing before the compare makes a set that differs only by tboToolbarSize without
    // tboToolbarStyle count as unchanged.
    value = FixOptions(value);
    if (FOptions == value) return;
    FOptions = value;
    RefreshOptions();
}

TTBItemOptions TTBCustomItem::FixOptions(TTBItemOptions options) {
    if (!options.Contains(tboToolbarStyle)) options.Exclude(tboToolbarSize);
    return options;
}

void TTBCustomItem::RefreshOptions() {
    TTBItemOptions inherited;
    if (FInheritOptions && FParent) inherited = FParent->FEffectiveOptions - tboDefault;
    // Suppose the parent's effective set is {tboDefault, tboDropdownArrow}, the mask is empty and
    // the own set is {tboToolbarSize}. Inherited is then {tboDropdownArrow}, and adding the own
    // set gives {tboDropdownArrow, tboToolbarSize}. FixOptions drops tboToolbarSize because
    // tboToolbarStyle is absent.
    const TTBItemOptions fresh = FixOptions((inherited - FMaskOptions) + FOptions);
    if (fresh == FEffectiveOptions) return;
    // The XOR holds every option that was turned on or off.
    const TTBItemOptions changed = TTBItemOptions::FromBits(fresh.Bits() ^ FEffectiveOptions.Bits());
    FEffectiveOptions = fresh;
    if (!(changed * kOptionsThatResize).Empty()) Change(true);
    // The recursion stops at any child whose refresh finds nothing changed.
    for (TTBCustomItem* child : FItems)
        if (child->FInheritOptions) child->RefreshOptions();
}

void TTBCustomItem::TurnSiblingsOff() {
    // Group 0 means no group.
    if (FGroupIndex == 0 || !FParent) return;
    // Siblings are walked over a copy because each SetChecked notifies listeners.
    const std::vector<TTBCustomItem*> siblings = FParent->FItems;
    for (TTBCustomItem* sibling : siblings)
        if (sibling != this && sibling->FGroupIndex == FGroupIndex) sibling->SetChecked(false);
}

void TTBCustomItem::SetLinkSubitems(TTBCustomItem* value) {
    if (value == this) value = nullptr;
    if (value == FLinkSubitems) return;
    // The item leaves the old target's link parents before taking the new one.
    if (FLinkSubitems) std::erase(FLinkSubitems->FLinkParents, this);
    FLinkSubitems = value;
    if (value) {
        if (std::find(value->FLinkParents.begin(), value->FLinkParents.end(), this) == value->FLinkParents.end())
            value->FLinkParents.push_back(this);
        // FreeNotification makes the target's destruction reach Notification, which clears the
        // link.
        value->FreeNotification(this);
    }
    Notify(tbicSubitemsChanged, -1, nullptr);
}

std::string TTBCustomItem::GetShortCutText() const {
    const size_t tab = FCaption.find('\t');
    // For example, "Open\tCtrl+O" gives "Ctrl+O".
    if (tab != std::string::npos) return FCaption.substr(tab + 1);
    if (FShortCut != scNone) return ShortCutToText(FShortCut);
    return {};
}

// ---- component ----

void TTBCustomItem::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != opRemove) return;
    // A destroyed link parent is forgotten and a destroyed link target clears the link;
    // ItemResourceRemoved handles an action or image list.
    std::erase(FLinkParents, component);
    if (component == FLinkSubitems) SetLinkSubitems(nullptr);
    ItemResourceRemoved(component);
}

// A top-level item streams as a child of what holds its tree (a toolbar, a popup menu), any other item as
// a child of its parent item.
TComponent* TTBCustomItem::GetParentComponent() const {
    if (FParent && FParent->FParentComponent) return FParent->FParentComponent;
    return FParent;
}

void TTBCustomItem::SetParentComponent(TComponent* parent) {
    // The item always leaves its old parent first; a null parent only detaches it.
    if (FParent) FParent->Remove(this);
    if (!parent) return;
    if (auto* item = dynamic_cast<TTBCustomItem*>(parent)) {
        item->Add(this);
        return;
    }
    // A holder that is not an item takes the item into its root.
    if (auto* holder = dynamic_cast<ITBItems*>(parent)) holder->GetItems()->Add(this);
}

void TTBCustomItem::GetChildren(const TGetChildProc& proc, const TComponent*) const {
    for (TTBCustomItem* child : FItems) proc(child);
}

void TTBCustomItem::SetChildOrder(TComponent* child, int order) {
    const int index = IndexOf(dynamic_cast<TTBCustomItem*>(child));
    // A child that is not a subitem, or an order out of range, is ignored.
    if (index >= 0 && order >= 0 && order < Count()) Move(index, order);
}

// ---- clicks and popups ----

void TTBCustomItem::Click() {
    // A disabled item neither auto-checks nor runs OnClick.
    if (!FEnabled) return;
    // The check toggles before the handler, so OnClick sees the new state.
    if (FAutoCheck && !ActionSuppliesAutoCheck()) SetChecked(!FChecked);
    if (RunActionInsteadOfOnClick()) return;
    if (OnClick) OnClick(this);
}

void TTBCustomItem::DoPopup(TTBCustomItem* sender, bool fromLink) {
    if (OnPopup) OnPopup(sender, fromLink);
    // Combo items open their popup without a click.
    if (!FItemStyle.Contains(tbisCombo)) Click();
}

// Execute 0 sends the queued message to the item's Click branch.
void TTBCustomItem::PostClick() { TBItemQueueClick(this, 0); }

TTBItemViewerClass TTBCustomItem::GetItemViewerClass(TTBView*) const { return TTBItemViewerClass::Of<TTBItemViewer>(); }
