/*
 * Keeps a view's list of item viewers in step with its item tree, and runs the chain of popups
 * opened from it. A view listens both to its parent item and to the item it actually shows after
 * following LinkSubitems. Their notifications insert, delete or rebuild viewers, and embedded
 * groups expand inline as deeper GroupLevel entries. Internal viewers (the MDI system menu, the
 * MDI buttons and the chevron) are counted at the two ends of the list. Layout is lazy: changes
 * clear FValidated and repaint, and positions are recomputed when read or once no update or load
 * is in progress. The root view holds the capture window and the done action that EnterToolbarLoop
 * carries out after the loop.
 */
#include "toolbar/TBItemView.h"

#include <algorithm>

#include "forms/Forms.h"
#include "toolbar/TBItemToolbarFont.h"
#include "toolbar/TBItemCustom.h"
#include "toolbar/TBItemClickQueue.h"
#include "toolbar/TBItemKinds.h"
#include "toolbar/TBItemPopupWindow.h"
#include "toolbar/TBItemViewer.h"
#include "toolbar/Tbcommon.h"
#include "toolbar/Tbconsts.h"

const TMetaClass& TTBView::StaticClass() {
    static const TMetaClass info = TClassDef<TTBView>("TTBView");
    return info;
}

namespace {

// Viewers nest through embedded groups at most this deep.
constexpr int kMaxGroupLevel = 10;

// Whether the window is the framework's popup window (its class lives in the popup unit).
bool IsPopupWindow(TWinControl* window) {
    // The check walks the meta-class chain by name, so classes derived from the popup window match
    // too. A null window gives false.
    for (const TMetaClass* m = window ? window->ClassType() : nullptr; m; m = m->Parent)
        if (m->Name == "TTBPopupWindow") return true;
    return false;
}

}  // namespace

// ---- construction ----

TTBView::TTBView(TComponent* owner, TTBView* parentView, TTBCustomItem* parentItem, TWinControl* window,
                 bool isToolbar, bool customizing, bool usePriorityList)
    : TComponent(owner),
      FCustomizing(customizing),
      FIsPopup(!isToolbar),
      FIsToolbar(isToolbar),
      FParentView(parentView),
      FParentItem(parentItem),
      FUsePriorityList(usePriorityList),
      FWindow(window) {}

void TTBView::AfterConstruction() {
    TComponent::AfterConstruction();
    // Building the viewers asks the items (and this view, for its chevron) through virtual calls.
    FParentItem->RegisterNotification(TTBItemChangedProc(this, &TTBView::LinkNotification));
    FParentItem->FreeNotification(this);
    // FViewers is still empty, so this call always builds the first viewer set.
    UpdateCurParentItem();
}

TTBView::~TTBView() = default;

void TTBView::BeforeDestruction() {
    // Destroying marks the component csDestroying, so CloseChildPopups and CancelCapture skip
    // their repaints of the viewers that are about to go.
    Destroying();
    CloseChildPopups();
    ReleaseAccObject();
    if (FParentView && FParentView->IsToolbar()) {
        // Popups that open later from that toolbar skip the show animation, because ShowingChanged
        // checks this flag on the parent view.
        FParentView->FState.Include(vsNoAnimation);
        if (FParentView->FOpenViewer) FParentView->Invalidate(FParentView->FOpenViewer);
    }
    if (FCurParentItem) FCurParentItem->UnregisterNotification(TTBItemChangedProc(this, &TTBView::ItemNotification));
    if (FParentItem) FParentItem->UnregisterNotification(TTBItemChangedProc(this, &TTBView::LinkNotification));
    FPriorityList.clear();
    FreeViewers();
    if (FParentView) FParentView->NotifyFocusEvent();
    TComponent::BeforeDestruction();
}

void TTBView::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != opRemove) return;
    // Losing the parent item leaves no viewers and no shown item.
    if (component == FParentItem) {
        if (FCurParentItem) FCurParentItem->UnregisterNotification(TTBItemChangedProc(this, &TTBView::ItemNotification));
        FreeViewers();
        FParentItem = nullptr;
        FCurParentItem = nullptr;
        // A menu whose item is gone has nothing left to offer: the menus end.
        if (FState.Contains(vsModal)) EndModal();
    } else if (component == FOpenViewerWindow) {
        FOpenViewer = nullptr;
        FOpenViewerView = nullptr;
        FOpenViewerWindow = nullptr;
    }
}

// ---- the viewer set ----

void TTBView::FreeViewer(TTBItemViewer* viewer) {
    // An open popup or capture on this viewer is dropped before the viewer is freed, and the
    // viewer is then taken out of both lists.
    SelectionGone(viewer);
    std::erase(FPriorityList, viewer);
    std::erase(FViewers, viewer);
    viewer->Free();
}

void TTBView::FreeViewers() {
    FSelected = nullptr;
    // The open popup is one viewer's: it goes with them.
    CloseChildPopups();
    std::vector<TTBItemViewer*> viewers;
    // Swapping first means FViewers is already empty while the old viewers are freed.
    viewers.swap(FViewers);
    FPriorityList.clear();
    for (TTBItemViewer* v : viewers) v->Free();
    FInternalViewersAtFront = FInternalViewersAtEnd = 0;
}

void TTBView::SelectionGone(TTBItemViewer* viewer) {
    if (FOpenViewer == viewer) CloseChildPopups();
    if (FSelected == viewer) {
        CancelCapture();
        FSelected = nullptr;
    }
}

int TTBView::InsertItemViewers(int index, TTBCustomItem* item, bool addToFront, bool insertIntoPriorityList,
                               int groupLevel) {
    // Past the nesting limit, nothing is inserted and 0 is returned.
    if (groupLevel > kMaxGroupLevel) return 0;
    TTBItemViewer* viewer = item->GetItemViewerClass(this).Create(this, item, groupLevel);
    FViewers.insert(FViewers.begin() + index, viewer);
    if (FUsePriorityList && insertIntoPriorityList) {
        if (addToFront) FPriorityList.insert(FPriorityList.begin(), viewer);
        else FPriorityList.push_back(viewer);
    }
    // The count includes nested group members. A group holding an item and a group of 3 gives 1 +
    // 1 + (1 + 3) = 6.
    int inserted = 1;
    // While the view is customizing, a group shows as a single viewer.
    if (!FCustomizing && item->ItemStyle().Contains(tbisEmbeddedGroup)) {
        // A group with LinkSubitems shows the linked item's children instead of its own.
        TTBCustomItem* source = item->LinkSubitems() ? item->LinkSubitems() : item;
        for (int i = 0; i < source->Count(); ++i)
            inserted += InsertItemViewers(index + inserted, source->Items(i), addToFront, insertIntoPriorityList,
                                          groupLevel + 1);
    }
    return inserted;
}

void TTBView::RecreateAllViewers() {
    CloseChildPopups();
    Select(nullptr, false);
    InvalidatePositions();
    FreeViewers();
    if (TTBCustomItem* sysMenu = GetMDISystemMenuItem())
        FInternalViewersAtFront += InsertItemViewers(ViewerCount(), sysMenu, false, false, 0);
    if (FCurParentItem)
        for (int i = 0; i < FCurParentItem->Count(); ++i)
            InsertItemViewers(ViewerCount(), FCurParentItem->Items(i), false, true, 0);
    if (TTBCustomItem* buttons = GetMDIButtonsItem())
        for (int i = 0; i < buttons->Count(); ++i)
            FInternalViewersAtEnd += InsertItemViewers(ViewerCount(), buttons->Items(i), false, false, 0);
    if (TTBCustomItem* chevron = GetChevronItem())
        FInternalViewersAtEnd += InsertItemViewers(ViewerCount(), chevron, false, false, 0);
}

void TTBView::RecreateItemViewer(int index) {
    TTBItemViewer* old = FViewers[static_cast<size_t>(index)];
    TTBCustomItem* item = old->Item();
    // The new viewer keeps the old one's slot and group level, and replaces its priority-list
    // entry in place.
    TTBItemViewer* fresh = item->GetItemViewerClass(this).Create(this, item, old->GroupLevel);
    // The old viewer's open popup or capture goes before the old viewer is freed.
    SelectionGone(old);
    FViewers[static_cast<size_t>(index)] = fresh;
    for (TTBItemViewer*& p : FPriorityList)
        if (p == old) p = fresh;
    old->Free();
}

void TTBView::UpdateCurParentItem() {
    TTBCustomItem* target = FParentItem;
    // Follow LinkSubitems; a chain that comes back to an item already met stops there (it would loop).
    std::vector<TTBCustomItem*> met;
    while (target && target->LinkSubitems() && std::find(met.begin(), met.end(), target) == met.end()) {
        met.push_back(target);
        if (std::find(met.begin(), met.end(), target->LinkSubitems()) != met.end()) break;
        target = target->LinkSubitems();
    }
    // The check on FViewers lets the first call from AfterConstruction build, even when the target
    // does not change.
    if (target == FCurParentItem && !FViewers.empty()) return;
    CloseChildPopups();
    const TTBItemChangedProc proc(this, &TTBView::ItemNotification);
    if (FCurParentItem) {
        FCurParentItem->UnregisterNotification(proc);
        // The parent item's own free notification stays: the view must hear of its end whatever it shows.
        if (FCurParentItem != FParentItem) RemoveFreeNotification(FCurParentItem);
    }
    FCurParentItem = target;
    if (target) {
        target->RegisterNotification(proc);
        if (target != FParentItem) target->FreeNotification(this);
    }
    RecreateAllViewers();
    // At run time, the actions of the shown items are updated as soon as they appear.
    if (!ComponentState().Contains(csDesigning))
        for (TTBItemViewer* v : FViewers) v->Item()->InitiateAction();
}

void TTBView::LinkNotification(TTBCustomItem*, bool, TTBItemChangedAction action, int, TTBCustomItem*) {
    // A change in the parent's subitems may change its LinkSubitems, so the chain is followed
    // again. An images change only matters here when the shown items come through a link;
    // otherwise ItemNotification handles it.
    if (action == tbicSubitemsChanged) UpdateCurParentItem();
    else if (action == tbicSubMenuImagesChanged && FCurParentItem != FParentItem) ImagesChanged();
}

// Loading counts when either the parent item or the parent item's owner is being loaded.
bool TTBView::IsLoading() const {
    if (!FParentItem) return false;
    if (FParentItem->ComponentState().Contains(csLoading)) return true;
    TComponent* owner = FParentItem->Owner();
    return owner && owner->ComponentState().Contains(csLoading);
}

void TTBView::InsertedItem(int index, TTBCustomItem* item) {
    (void)index;
    InvalidatePositions();
    TTBCustomItem* parent = item->Parent();
    // By default, the new viewer goes just before the internal viewers at the end.
    int insertAt = ViewerCount() - FInternalViewersAtEnd;
    int groupLevel = 0;
    if (parent != FCurParentItem) {
        // A subitem of an embedded group (directly or through the group's link): its place is within the
        // group's viewers.
        int g = -1;
        for (int i = 0; i < ViewerCount(); ++i) {
            TTBCustomItem* gi = FViewers[static_cast<size_t>(i)]->Item();
            if (gi == parent || gi->LinkSubitems() == parent) {
                g = i;
                break;
            }
        }
        // The parent has no viewer in this view, so nothing is inserted.
        if (g < 0) return;
        groupLevel = FViewers[static_cast<size_t>(g)]->GroupLevel + 1;
        insertAt = g + 1;
        while (insertAt < ViewerCount() && FViewers[static_cast<size_t>(insertAt)]->GroupLevel >= groupLevel) ++insertAt;
    }
    // Before the viewer of the item that follows the new one in its parent.
    const int next = parent->IndexOf(item) + 1;
    // A following sibling at the same group level moves the insert point to that sibling's viewer.
    // For parent items A, X, B with X new, X goes before B's viewer.
    if (next < parent->Count()) {
        TTBCustomItem* following = parent->Items(next);
        for (int i = 0; i < ViewerCount(); ++i)
            if (FViewers[static_cast<size_t>(i)]->Item() == following &&
                FViewers[static_cast<size_t>(i)]->GroupLevel == groupLevel) {
                insertAt = i;
                break;
            }
    }
    // A viewer inserted outside of loading goes to the front of the priority list.
    InsertItemViewers(insertAt, item, !item->ComponentState().Contains(csLoading), true, groupLevel);
}

void TTBView::DeletingViewers(TTBCustomItem* item) {
    for (int i = 0; i < ViewerCount(); ++i) {
        TTBItemViewer* v = FViewers[static_cast<size_t>(i)];
        if (v->Item() != item) continue;
        const int level = v->GroupLevel;
        int end = i + 1;
        while (end < ViewerCount() && FViewers[static_cast<size_t>(end)]->GroupLevel > level) ++end;
        const std::vector<TTBItemViewer*> doomed(FViewers.begin() + i, FViewers.begin() + end);
        for (TTBItemViewer* d : doomed) FreeViewer(d);
        InvalidatePositions();
        return;
    }
}

void TTBView::InvalidateViewersOf(TTBCustomItem* item) {
    for (TTBItemViewer* v : FViewers)
        if (v->Item() == item) Invalidate(v);
}

void TTBView::ItemNotification(TTBCustomItem*, bool, TTBItemChangedAction action, int index, TTBCustomItem* item) {
    switch (action) {
        case tbicInserted: InsertedItem(index, item); break;
        case tbicDeleting: DeletingViewers(item); break;
        case tbicSubitemsChanged: RecreateAllViewers(); break;
        case tbicSubitemsBeginUpdate: BeginUpdate(); break;
        case tbicSubitemsEndUpdate: EndUpdate(); break;
        case tbicInvalidate: InvalidateViewersOf(item); break;
        case tbicInvalidateAndResize: InvalidatePositions(); break;
        case tbicRecreateItemViewers:
            InvalidatePositions();
            for (int i = 0; i < ViewerCount(); ++i)
                if (FViewers[static_cast<size_t>(i)]->Item() == item) RecreateItemViewer(i);
            break;
        case tbicSubMenuImagesChanged: ImagesChanged(); break;
        case tbicNameChanged: break;
    }
    // After each notification, the layout is brought up to date unless an update or a load is
    // under way.
    TryValidatePositions();
}

void TTBView::ImagesChanged() {
    InvalidatePositions();
    TryValidatePositions();
    if (FOpenViewerView) FOpenViewerView->ImagesChanged();
}

// When the item has no viewer, ETBItemError is thrown rather than returning null.
TTBItemViewer* TTBView::Find(TTBCustomItem* item) {
    for (TTBItemViewer* v : FViewers)
        if (v->Item() == item) return v;
    throw ETBItemError(STBViewerNotFound);
}

int TTBView::IndexOf(const TTBItemViewer* viewer) const {
    const auto at = std::find(FViewers.begin(), FViewers.end(), viewer);
    return at == FViewers.end() ? -1 : static_cast<int>(at - FViewers.begin());
}

TTBItemViewer* TTBView::ViewerFromPoint(TPoint p) {
    // Bounds are made current before the hit test. Hidden viewers are skipped, and the first hit
    // in list order wins.
    ValidatePositions();
    for (TTBItemViewer* v : FViewers)
        if (v->Show && v->BoundsRect.Contains(p)) return v;
    return nullptr;
}

void TTBView::SetCustomizing(bool value) {
    if (FCustomizing == value) return;
    FCustomizing = value;
    RecreateAllViewers();
}

void TTBView::SetUsePriorityList(bool value) {
    if (FUsePriorityList == value) return;
    FUsePriorityList = value;
    RecreateAllViewers();
}

// ---- validation ----

void TTBView::InvalidatePositions() {
    FValidated = false;
    // The whole window is invalidated with an erase.
    if (FWindow && FWindow->HandleAllocated()) InvalidateRect(FWindow->Handle(), nullptr, TRUE);
}

void TTBView::ValidatePositions() {
    if (!FValidated) UpdatePositions();
}

void TTBView::TryValidatePositions() {
    // Skipped inside BeginUpdate/EndUpdate or while loading. EndUpdate catches up when the count
    // returns to 0.
    if (FUpdating == 0 && !IsLoading()) ValidatePositions();
}

TPoint TTBView::UpdatePositions() {
    TPoint size;
    DoUpdatePositions(size);
    return size;
}

void TTBView::BeginUpdate() { ++FUpdating; }

void TTBView::EndUpdate() {
    if (--FUpdating == 0) TryValidatePositions();
}

void TTBView::SetChevronOffset(int value) {
    if (FChevronOffset == value) return;
    FChevronOffset = value;
    InvalidatePositions();
}

void TTBView::SetChevronSize(int value) {
    if (FChevronSize == value) return;
    FChevronSize = value;
    InvalidatePositions();
}

void TTBView::SetMaxHeight(int value) {
    if (FMaxHeight == value) return;
    FMaxHeight = value;
    InvalidatePositions();
}

void TTBView::SetOrientation(TTBViewOrientation value) {
    if (FOrientation == value) return;
    FOrientation = value;
    InvalidatePositions();
}

void TTBView::SetWrapOffset(int value) {
    if (FWrapOffset == value) return;
    FWrapOffset = value;
    InvalidatePositions();
}

TFont* TTBView::GetFont() { return ToolbarFont(); }

void TTBView::GetMargins(TTBViewOrientation orientation, TRect& margins) {
    // Only the floating orientation has margins, which are 4, 2, 4, 1. Every other orientation
    // gets an empty rect.
    margins = orientation == tbvoFloating ? TRect{4, 2, 4, 1} : TRect{};
}

// ---- chains of views ----

TTBView* TTBView::GetRootView() {
    TTBView* v = this;
    while (v->FParentView) v = v->FParentView;
    return v;
}

TTBView* TTBView::GetParentToolbarView() {
    // The search starts at this view itself.
    for (TTBView* v = this; v; v = v->FParentView)
        if (v->FIsToolbar) return v;
    return nullptr;
}

TTBView* TTBView::NearestToolbarView() { return GetParentToolbarView(); }

bool TTBView::ContainsView(TTBView* view) {
    // True when the view is this view or sits below it in the chain of parent views.
    for (TTBView* v = view; v; v = v->FParentView)
        if (v == this) return true;
    return false;
}

void TTBView::InitiateActions() {
    for (TTBItemViewer* v : FViewers) v->Item()->InitiateAction();
}

void TTBView::GetOffEdgeControlList(std::vector<TControl*>& list) {
    for (TTBItemViewer* v : FViewers)
        if (v->OffEdge)
            if (auto* ci = dynamic_cast<TTBControlItem*>(v->Item()))
                if (ci->Control() && ci->Control()->Is<TWinControl>()) list.push_back(ci->Control());
}

// ---- popups, timers, capture ----

void TTBView::SetOpenViewer(TTBItemViewer* viewer, TTBView* view, TWinControl* window) {
    FOpenViewer = viewer;
    FOpenViewerView = view;
    FOpenViewerWindow = window;
    // The free notification lets Notification clear these fields if the window is freed elsewhere.
    if (window) window->FreeNotification(this);
}

void TTBView::StartTimer(TTBViewTimerID id, UINT interval) {
    // Stopping first means a running timer with the same id starts over.
    StopTimer(id);
    // Timers run only on a popup window with a handle. Windows timer ids are kViewTimerBase plus
    // the view's id, and FActiveTimers records them so that StopTimer kills only timers this view
    // started.
    if (!IsPopupWindow(FWindow) || !FWindow->HandleAllocated()) return;
    SetTimer(FWindow->Handle(), kViewTimerBase + id, interval, nullptr);
    FActiveTimers.Include(id);
}

void TTBView::StopTimer(TTBViewTimerID id) {
    if (!FActiveTimers.Contains(id)) return;
    FActiveTimers.Exclude(id);
    if (FWindow && FWindow->HandleAllocated()) KillTimer(FWindow->Handle(), kViewTimerBase + id);
}

void TTBView::StopAllTimers() {
    for (TTBViewTimerID id : {tiOpen, tiClose, tiScrollUp, tiScrollDown}) StopTimer(id);
}

void TTBView::TimerFired(TTBViewTimerID id) {
    switch (id) {
        // The open and close timers fire once. The scroll timers repeat until their arrow is gone.
        case tiOpen:
            StopTimer(tiOpen);
            CloseChildPopups();
            OpenChildPopup(false);
            break;
        case tiClose:
            StopTimer(tiClose);
            CloseChildPopups();
            break;
        case tiScrollUp:
            if (FShowUpArrow) Scroll(false);
            else StopTimer(tiScrollUp);
            break;
        case tiScrollDown:
            if (FShowDownArrow) Scroll(true);
            else StopTimer(tiScrollDown);
            break;
    }
}

bool TTBView::OpenChildPopup(bool selectFirstItem) {
    StopTimer(tiClose);
    StopTimer(tiOpen);
    // The selected viewer is already the open one, so its popup stays as it is.
    if (FSelected != FOpenViewer) {
        CloseChildPopups();
        if (FSelected) {
            TTBCustomItem* item = FSelected->Item();
            // Only an enabled submenu item opens. It is placed as a submenu when this view is not
            // a toolbar.
            if (item->Enabled() && item->ItemStyle().Contains(tbisSubmenu))
                item->CreatePopup(this, FSelected, !FIsToolbar, selectFirstItem, false, TPoint{0, 0}, tbpaLeft);
        }
    }
    return FOpenViewer != nullptr;
}

void TTBView::CloseChildPopups() {
    // Popups close from the deepest one up.
    if (FOpenViewerView) FOpenViewerView->CloseChildPopups();
    StopTimer(tiClose);
    TWinControl* window = FOpenViewerWindow;
    TTBItemViewer* viewer = FOpenViewer;
    // The fields are cleared before the window is freed, so anything that runs during Free sees
    // nothing open.
    FOpenViewer = nullptr;
    FOpenViewerView = nullptr;
    FOpenViewerWindow = nullptr;
    if (window) {
        RemoveFreeNotification(window);
        window->Free();
    }
    if (viewer && !ComponentState().Contains(csDestroying)) Invalidate(viewer);
}

void TTBView::CancelChildPopups() {
    // On a toolbar, cancelling also ends the drop-down mode.
    if (FIsToolbar) FState.Exclude(vsDropDownMenus);
    CloseChildPopups();
}

void TTBView::SetCapture() { FCapture = true; }

void TTBView::CancelCapture() {
    if (!FCapture) return;
    FCapture = false;
    if (FSelected) {
        // The selected viewer hears of the lost capture and is repainted, unless the view is being
        // destroyed.
        FSelected->LosingCapture();
        if (!ComponentState().Contains(csDestroying)) Invalidate(FSelected);
    }
}

// The capture window is kept only on the root view.
HWND TTBView::GetCaptureWnd() { return GetRootView()->FCaptureWnd; }

// ---- ending the modal loop ----

void TTBView::EndModal() { GetRootView()->FDoneActionData.DoneAction = tbdaCancel; }

void TTBView::EndModalWithClick(TTBItemViewer* viewer) {
    TTBDoneActionData& d = GetRootView()->FDoneActionData;
    d.DoneAction = tbdaClickItem;
    d.ClickItem = viewer->Item();
    // The menu-command sound applies only when the clicked viewer is in a popup.
    d.Sound = viewer->View()->IsPopup();
}

void TTBView::EndModalWithHelp(int context) {
    TTBDoneActionData& d = GetRootView()->FDoneActionData;
    d.DoneAction = tbdaHelpContext;
    d.ContextID = context;
}

void TTBView::EndModalWithSystemMenu(HWND wnd, std::uint16_t key) {
    TTBDoneActionData& d = GetRootView()->FDoneActionData;
    d.DoneAction = tbdaOpenSystemMenu;
    d.Wnd = wnd;
    d.Key = key;
}

void TTBView::ExecuteSelected(bool givePriority) {
    if (FSelected) {
        TTBCustomItem* item = FSelected->Item();
        const TTBItemStyle style = item->ItemStyle();
        // An enabled submenu that is not a combo opens with its first item selected.
        if (item->Enabled() && style.Contains(tbisSubmenu) && !style.Contains(tbisCombo)) {
            OpenChildPopup(true);
            return;
        }
        if (item->Enabled() && style.Contains(tbisSelectable)) {
            FSelected->Execute(givePriority);
            return;
        }
    }
    // With nothing selected, or a disabled item, or an item that is neither a submenu nor
    // selectable, the loop ends with cancel.
    EndModal();
}

void TTBView::EnterToolbarLoop(TTBEnterToolbarLoopOptions options) {
    // A view that is already modal does not start a second loop.
    if (FState.Contains(vsModal)) return;
    TTBDoneActionData done;
    {
        // The inner scope ends the handler before the done action runs, and the done action is
        // copied out first.
        TTBModalHandler handler(FWindow->Handle());
        // Of the old state, only vsShowAccels is kept, and vsModal is added.
        FState = (FState * TTBViewState{vsShowAccels}) + vsModal;
        try {
            NotifyFocusEvent();
            handler.Loop(this, options.Contains(tbetMouseDown), false, options.Contains(tbetFromMSAA),
                         options.Contains(tbetExecuteSelected));
        } catch (...) {
            // LeaveToolbarLoop runs on both the exception path and the normal path.
            LeaveToolbarLoop();
            throw;
        }
        LeaveToolbarLoop();
        done = FDoneActionData;
    }
    TBItemProcessDoneAction(done);
}

void TTBView::LeaveToolbarLoop() {
    FState.Exclude(vsModal);
    StopAllTimers();
    CloseChildPopups();
    POINT p{};
    GetCursorPos(&p);
    const TPoint cursor{p.x, p.y};
    // The selection is updated from the cursor's current position before the accelerators are
    // hidden and the selection is cleared.
    UpdateSelection(&cursor, true);
    SetAccelsVisibility(false);
    Select(nullptr, false);
}
