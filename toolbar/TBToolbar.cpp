// TTBCustomToolbar: construction, properties, the toolbar's view and its chevron item.

#include "toolbar/TBToolbar.h"

#include "forms/ImgList.h"
#include "rtl/SysUtils.h"
#include "toolbar/TBItemToolbarFont.h"
#include "toolbar/TBToolbarPublished.h"
#include "toolbar/Tbconsts.h"
#include "toolbar/model/AccelText.h"

const std::vector<std::string>& EnumNames(TTBShrinkMode) {
    static const std::vector<std::string> names{"tbsmNone", "tbsmWrap", "tbsmChevron"};
    return names;
}

const TMetaClass& TTBChevronItem::StaticClass() {
    static const TMetaClass info = TClassDef<TTBChevronItem>("TTBChevronItem");
    return info;
}

const TMetaClass& TTBChevronItemViewer::StaticClass() {
    static const TMetaClass info = TClassDef<TTBChevronItemViewer>("TTBChevronItemViewer");
    return info;
}

const TMetaClass& TTBToolbarView::StaticClass() {
    static const TMetaClass info = TClassDef<TTBToolbarView>("TTBToolbarView");
    return info;
}

const TMetaClass& TTBCustomToolbar::StaticClass() {
    static const TMetaClass info = TClassDef<TTBCustomToolbar>("TTBCustomToolbar")
        .Redeclare("Hint").Stored(false);
    return info;
}

const TMetaClass& TTBToolbar::StaticClass() {
    // A toolbar's face is the button face unless the form file says otherwise.
    static const TMetaClass info =
        TTBToolbarClassDef<TTBToolbar>("TTBToolbar").Prop("Color", &TControl::Color, &TControl::SetColor, clBtnFace);
    return info;
}

void TBToolbarInitialize() { RegisterComponentClass(TTBToolbar::StaticClass()); }

// Floating and left/right docks map one to one. Any other dock type gives a horizontal view.
TTBViewOrientation ViewOrientationOf(TTBDockType dockType) {
    switch (dockType) {
        case dtFloating: return tbvoFloating;
        case dtLeftRight: return tbvoVertical;
        default: return tbvoHorizontal;
    }
}

// ---- the chevron item ----

TTBChevronItem::TTBChevronItem(TComponent* owner)
    : TTBCustomItem(owner), FToolbar(dynamic_cast<TTBCustomToolbar*>(owner)) {
    // Throwing here keeps FToolbar from being null, since GetChevronParentView dereferences it.
    if (!FToolbar) throw EInvalidOperation("A chevron item belongs to a toolbar");
    FItemStyle = FItemStyle + tbisSubmenu + tbisNoAutoOpen;
}

std::string TTBChevronItem::GetDefaultHint() const { return STBChevronHint; }

// The chevron's popup hangs off the toolbar's own view.
TTBView* TTBChevronItem::GetChevronParentView() const { return FToolbar->FView; }

TTBItemViewerClass TTBChevronItem::GetItemViewerClass(TTBView*) const {
    return TTBItemViewerClass::Of<TTBChevronItemViewer>();
}

// ---- the view ----

TTBToolbarView::TTBToolbarView(TComponent* owner, TTBView* parentView, TTBCustomItem* parentItem,
                               TWinControl* window, bool isToolbar, bool customizing, bool usePriorityList)
    : TTBView(owner, parentView, parentItem, window, isToolbar, customizing, usePriorityList),
      FToolbar(dynamic_cast<TTBCustomToolbar*>(owner)) {
    if (!FToolbar) throw EInvalidOperation("A toolbar view belongs to a toolbar");
}

void TTBToolbarView::AutoSize(int width, int height) {
    // The base size is recorded even when the toolbar does not resize itself.
    FToolbar->FBaseSize = BaseSize();
    if (FToolbar->AutoResize()) FToolbar->ChangeSize(width, height);
}

void TTBToolbarView::DoUpdatePositions(TPoint& size) {
    // The dock hands out the shrunk length again on its next arrangement.
    FToolbar->FShrunkLength = 0;
    // The view gets at least the toolbar's minimum bar size. With FullSize, the length along the
    // row is also at least the wrap offset, so a 150-long row with a wrap offset of 200 becomes
    // 200.
    FToolbar->GetMinBarSize(size);
    if (FToolbar->FullSize()) {
        if (Orientation() == tbvoVertical) size.Y = std::max(size.Y, WrapOffset());
        else if (Orientation() == tbvoHorizontal) size.X = std::max(size.X, WrapOffset());
    }
    // Moving the item controls must not arrange the toolbar again.
    ++FToolbar->FDisableAlignArrange;
    // The counter is lowered on both the normal path and the exception path, so a throw cannot
    // leave arranging switched off.
    try {
        TTBView::DoUpdatePositions(size);
    } catch (...) {
        --FToolbar->FDisableAlignArrange;
        throw;
    }
    --FToolbar->FDisableAlignArrange;
}

void TTBToolbarView::InvalidatePositions() {
    // Any invalidation also forgets the shrunk length, like DoUpdatePositions.
    FToolbar->FShrunkLength = 0;
    TTBView::InvalidatePositions();
}

// SystemFont on uses the view's own font; off uses the toolbar's Font property.
TFont* TTBToolbarView::GetFont() { return FToolbar->SystemFont() ? TTBView::GetFont() : FToolbar->Font(); }

TTBCustomItem* TTBToolbarView::GetChevronItem() { return FToolbar->FChevronItem; }
TTBCustomItem* TTBToolbarView::GetMDIButtonsItem() { return FToolbar->FMDIButtonsItem; }
TTBCustomItem* TTBToolbarView::GetMDISystemMenuItem() { return FToolbar->FMDISystemMenuItem; }

// ---- construction ----

TTBCustomToolbar::TTBCustomToolbar(TComponent* owner) : TTBCustomDockableWindow(owner) {
    // Controls may be dropped on the toolbar (CreateWrapper makes items for them), and mouse
    // capture is left off.
    FControlStyle = FControlStyle + TControlStyle{csAcceptsControls, csActionClient} - csCaptureMouse;
    // Only the four side handles size a toolbar; the cursor may leave the work area.
    SetDockableWindowStyles(DockableWindowStyles() - tbdsResizeEightCorner - tbdsResizeClipCursor);
}

TTBCustomToolbar::~TTBCustomToolbar() = default;

void TTBCustomToolbar::AfterConstruction() {
    TTBCustomDockableWindow::AfterConstruction();
    // The factories are virtual: only now do they reach a descendant's overrides.
    FItem = GetItemClass().Create(this);
    FItem->SetParentComponentField(this);
    FChevronItem = GetChevronItemClass().Create(this);
    // The chevron's subitems are the toolbar's own root items.
    FChevronItem->SetLinkSubitems(FItem);
    FChevronItem->SetHint(FChevronItem->GetDefaultHint());
    // The caption is the short hint with ampersands doubled, so no character of it becomes an
    // accelerator.
    FChevronItem->SetCaption(EscapeAmpersands(GetShortHint(FChevronItem->Hint())));
    FChevronMoveItems = true;
    // Arguments: no parent view, root item FItem, this window, a toolbar, not customizing, and the
    // priority list on except in the designer (the rule SetChevronMoveItems also keeps).
    FView = GetViewClass().Create(this, nullptr, FItem, this, true, false, !Designing());
    FView->SetBackgroundColor(clBtnFace);
    FUpdateActions = true;
    FShrinkMode = tbsmChevron;
    FSystemFont = true;
    SetColor(clBtnFace);
    // Initial size 22 by 23.
    SetBounds(Left(), Top(), 22, 23);
}

void TTBCustomToolbar::BeforeDestruction() {
    // Hooks are removed first. Then the resize record goes, then the view before the items it
    // shows, and the chevron before the root item it links to.
    if (FHookRegistered) SetMenuBarHook(false);
    UninstallMainWindowHook();
    FResize.reset();
    FreeAndNil(FView);
    FreeAndNil(FChevronItem);
    FreeAndNil(FItem);
    TTBCustomDockableWindow::BeforeDestruction();
}

TTBChevronItemClass TTBCustomToolbar::GetChevronItemClass() { return TTBChevronItemClass::Of<TTBChevronItem>(); }
TTBRootItemClass TTBCustomToolbar::GetItemClass() { return TTBRootItemClass::Of<TTBRootItem>(); }
TTBToolbarViewClass TTBCustomToolbar::GetViewClass() { return TTBToolbarViewClass::Of<TTBToolbarView>(); }

// ---- properties ----

std::string TTBCustomToolbar::ChevronHint() const { return FChevronItem ? FChevronItem->Hint() : std::string(); }

void TTBCustomToolbar::SetChevronHint(const std::string& value) {
    FChevronItem->SetHint(value);
    FChevronItem->SetCaption(EscapeAmpersands(GetShortHint(value)));
}

bool TTBCustomToolbar::IsChevronHintStored() const {
    // Stored only when it differs from the default hint, so a form file never holds a copy of the
    // default.
    return FChevronItem && FChevronItem->Hint() != FChevronItem->GetDefaultHint();
}

void TTBCustomToolbar::SetChevronMoveItems(bool value) {
    FChevronMoveItems = value;
    // The view follows at once; the designer never uses the priority list.
    if (FView) FView->SetUsePriorityList(value && !Designing());
}

void TTBCustomToolbar::SetFloatingWidth(int value) {
    if (value == FFloatingWidth) return;
    FFloatingWidth = value;
    // The width affects the layout only while floating; otherwise it is just kept for later.
    if (Floating()) {
        UpdateViewProperties();
        Arrange();
    }
}

TCustomImageList* TTBCustomToolbar::Images() const { return FItem ? FItem->SubMenuImages() : nullptr; }
void TTBCustomToolbar::SetImages(TCustomImageList* value) { FItem->SetSubMenuImages(value); }
TTBCustomItem* TTBCustomToolbar::LinkSubitems() const { return FItem ? FItem->LinkSubitems() : nullptr; }
void TTBCustomToolbar::SetLinkSubitems(TTBCustomItem* value) { FItem->SetLinkSubitems(value); }
TTBItemOptions TTBCustomToolbar::Options() const { return FItem ? FItem->Options() : TTBItemOptions{}; }
void TTBCustomToolbar::SetOptions(TTBItemOptions value) { FItem->SetOptions(value); }

void TTBCustomToolbar::SetShrinkMode(TTBShrinkMode value) {
    if (value == FShrinkMode) return;
    FShrinkMode = value;
    // Docked: the whole dock rearranges, since this toolbar's length may change. Floating: nothing
    // is redone here. Otherwise the toolbar arranges itself.
    if (IsDocked())
        CurrentDock()->ArrangeToolbars();
    else if (!Floating())
        Arrange();
}

void TTBCustomToolbar::SetSystemFont(bool value) {
    if (value == FSystemFont) return;
    FSystemFont = value;
    Arrange();
}

void TTBCustomToolbar::BeginUpdate() { FView->BeginUpdate(); }
void TTBCustomToolbar::EndUpdate() { FView->EndUpdate(); }

// ---- painting ----

void TTBCustomToolbar::Paint() {
    // In the designer an undocked toolbar gets a dotted frame so its bounds can be seen.
    if (Designing() && !IsDocked()) {
        TCanvas* canvas = Canvas();
        canvas->Pen()->SetColor(clBtnShadow);
        canvas->Pen()->SetStyle(psDot);
        canvas->Brush()->SetStyle(bsClear);
        canvas->Rectangle(ClientRect());
        canvas->Pen()->SetStyle(psSolid);
    }
    // Items are drawn only once the view exists.
    if (FView) FView->DrawSubitems(Canvas());
}

void TTBCustomToolbar::InitiateAction() {
    TTBCustomDockableWindow::InitiateAction();
    // Item actions are updated only while UpdateActions is on.
    if (FUpdateActions && FView) FView->InitiateActions();
}

void TTBCustomToolbar::FontSettingChanged() {
    // TBInitToolbarSystemFont runs before Arrange, so the new layout sees whatever it sets.
    TBInitToolbarSystemFont();
    Arrange();
}
