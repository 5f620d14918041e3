/*
 * A themed toolbar whose margins, frame, background, chevron and floating form follow the current
 * theme. The toolbar view asks the theme for margins by view type, and the chevron item supplies
 * themed viewer and popup classes. After construction, the toolbar hands its colour to the
 * TThemedDockable helper and keeps Color at clNone. Dispatch then passes the effective colour on
 * to embedded and newly inserted controls. Theme changes go through ThemeChange, and WM_SIZE on a
 * dock that paints its background onto toolbars triggers a repaint of the gaps between items.
 */
#include "tbk/TBKToolbar.h"

#include "tbk/TBK.h"
#include "tbk/TBKDock.h"
#include "tbk/TBKFloating.h"
#include "tbk/TBKItemViewer.h"
#include "tbk/TBKPopup.h"
#include "toolbar/TBToolbarPublished.h"

MQ_DEFINE_CLASS(TTBKChevronItem)
MQ_DEFINE_CLASS(TTBKToolbarView)

const TMetaClass& TTBKToolbar::StaticClass() {
    static const TMetaClass info = TTBToolbarClassDef<TTBKToolbar>("TTBKToolbar")
        .Prop("Color", &TControl::Color, &TControl::SetColor, clNone)
        .Prop("DblClickUndock", &TTBCustomDockableWindow::DblClickUndock,
              &TTBCustomDockableWindow::SetDblClickUndock, false)
        .Prop("ItemTransparency", &Self::ItemTransparency, &Self::SetItemTransparency, itAuto)
        .Prop("SnapDistance", &Self::SnapDistance, &Self::SetSnapDistance, 0);
    return info;
}

// ---- chevron ----

TTBItemViewerClass TTBKChevronItem::GetItemViewerClass(TTBView*) const {
    // Chevron buttons get the themed viewer, and their pop-ups the themed chevron window.
    return TTBItemViewerClass::Of<TTBKChevronItemViewer>();
}

TTBPopupWindowClass TTBKChevronItem::GetPopupWindowClass() const {
    return TTBPopupWindowClass::Of<TTBKChevronPopupWindow>();
}

void TTBKChevronItem::GetPopupPosition(TTBView* parentView, TWinControl* popupWindow, TTBPopupPositionRec& rec) {
    TBKPlacePopup(this, parentView, popupWindow, rec, false);
}

// ---- view ----

void TTBKToolbarView::GetMargins(TTBViewOrientation orientation, TRect& margins) {
    int viewType = GetWinViewType(dynamic_cast<TControl*>(Owner()));
    // Only toolbar and dock-panel words follow the orientation; pop-up words keep their own bits.
    // For example, 0x1001 shown as tbvoFloating becomes 0x1801, and a docked view clears the bit.
    if (viewType & (TVT_TOOLBAR | TVT_DOCKPANEL)) {
        if (orientation == tbvoFloating) viewType |= TVT_FLOATING;
        else viewType &= ~TVT_FLOATING;
    }
    TTBKMargins m{};
    CurrentTheme->GetViewMargins(viewType, m);
    // Each TRect field holds a margin width, not a coordinate.
    margins = TRect{m.LeftWidth, m.TopHeight, m.RightWidth, m.BottomHeight};
}

// ---- toolbar ----

TTBKToolbar::TTBKToolbar(TComponent* owner) : TTBCustomToolbar(owner) { AddThemeNotification(this); }

// The base gives its colour once it is whole: only then can the themed window take it over.
void TTBKToolbar::AfterConstruction() {
    TTBCustomToolbar::AfterConstruction();
    FThemed.SetEffectiveColor(Color());
    SetColor(clNone);
    SetControlStyle(ControlStyle() - csOpaque);
    SetDblClickUndock(false);
}

void TTBKToolbar::BeforeDestruction() {
    RemoveThemeNotification(this);
    TTBCustomToolbar::BeforeDestruction();
}

TTBChevronItemClass TTBKToolbar::GetChevronItemClass() { return TTBChevronItemClass::Of<TTBKChevronItem>(); }

TTBToolbarViewClass TTBKToolbar::GetViewClass() { return TTBToolbarViewClass::Of<TTBKToolbarView>(); }

TTBFloatingWindowParentClass TTBKToolbar::GetFloatingWindowParentClass() {
    return TTBFloatingWindowParentClass::Of<TTBKFloatingWindowParent>();
}

int TTBKToolbar::ViewType() {
    int type = MenuBar() ? TVT_MENUBAR : TVT_NORMALTOOLBAR;
    if (Floating()) type |= TVT_FLOATING;
    if (Resizable()) type |= TVT_RESIZABLE;
    // A floating menu bar on itAuto that is not embedded answers 0x1002 | 0x0800 = 0x1802;
    // itDisable always adds the embedded bit.
    if (FItemTransparency == itDisable || (FItemTransparency == itAuto && Embedded())) type |= TVT_EMBEDDED;
    return type;
}

void TTBKToolbar::SetItemTransparency(TTBKItemTransparency value) {
    // No equality check is made: every call repaints.
    FItemTransparency = value;
    Invalidate();
}

void TTBKToolbar::GetToolbarInfo(TTBKToolbarInfo& info) {
    int close = 0;
    if (CurrentDock() && CurrentDock()->AllowDrag() && CloseButtonWhenDocked()) {
        close = 1;
        // Pressed takes precedence over hot, so a hot and pressed button gives 5, not 7.
        if (CloseButtonPressed()) close = 5;
        else if (CloseButtonHot()) close = 3;
    }
    FThemed.FillToolbarInfo(info, ViewType(), close);
}

void TTBKToolbar::DrawNCArea(bool drawToDC, HDC dc, HRGN clip) {
    if (!IsDocked() || !HandleAllocated()) return;
    TTBKToolbarInfo info;
    GetToolbarInfo(info);
    FThemed.DrawNCArea(drawToDC, dc, clip, info);
}

TPoint TTBKToolbar::GetFloatingBorderSize() {
    TPoint border;
    CurrentTheme->GetViewBorder(ViewType() | TVT_FLOATING, border);
    return border;
}

void TTBKToolbar::SetParent(TWinControl* parent) {
    TTBCustomToolbar::SetParent(parent);
    FThemed.ParentChanged(parent);
}

void TTBKToolbar::RedrawBackgroundBetweenItems() {
    if (!HandleAllocated() || !View()) return;
    HWND wnd = Handle();
    std::vector<RECT> items;
    for (int i = 0; i < View()->ViewerCount(); ++i) {
        TTBItemViewer* viewer = View()->Viewers(i);
        const TRect b = viewer->BoundsRect;
        // Hidden, empty and control items are not recorded, so they stay in the area that is
        // erased and painted again.
        if (!viewer->Show || b.Width() <= 0 || b.Height() <= 0 || viewer->Item()->Is<TTBControlItem>()) continue;
        items.push_back(RECT{b.Left, b.Top, b.Right, b.Bottom});
        InvalidateRect(wnd, &items.back(), FALSE);
    }
    // The items paint now; then only what lies between them is erased and painted again.
    UpdateWindow(wnd);
    // RDW_FRAME also brings the non-client frame into the repaint.
    RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_ERASE | RDW_INVALIDATE);
    // Validating the item rectangles leaves only the gaps, and the skipped items, to the next
    // paint.
    for (const RECT& r : items) ValidateRect(wnd, &r);
}

void TTBKToolbar::ThemeChange(std::uintptr_t what) {
    switch (what) {
        case TSC_BEFOREVIEWCHANGE:
            BeginUpdate();
            break;
        case TSC_AFTERVIEWCHANGE:
            EndUpdate();
            Recompute();
            // The floating parent's frame is used only while the toolbar is actually floating.
            if (TWinControl* floating = FThemed.ThemedFloatingParent(); floating && Floating()) UpdateNCArea(floating);
            else if (HandleAllocated()) UpdateNCArea(this);
            Invalidate();
            // Arrange follows Recompute because the view margins come from the theme through
            // TTBKToolbarView::GetMargins.
            Arrange();
            FThemed.PushChildColors();
            break;
        case TSC_APPACTIVATE:
        case TSC_APPDEACTIVATE:
            // Only menu bars repaint when the application's activation changes.
            if (MenuBar()) Invalidate();
            break;
        default:
            break;
    }
}

void TTBKToolbar::Dispatch(TMessage& m) {
    switch (m.Msg) {
        case TBM_GETVIEWTYPE:
            m.Result = ViewType();
            return;
        case TBM_GETEFFECTIVECOLOR:
            m.WParam = static_cast<std::uintptr_t>(EffectiveColor());
            m.Result = 1;
            return;
        case TBM_THEMECHANGE:
            ThemeChange(m.WParam);
            return;
        case CM_COLORCHANGED:
            TTBCustomToolbar::Dispatch(m);
            Recompute();
            // A docked toolbar redraws its frame and all children at once, not on the next paint.
            if (IsDocked() && HandleAllocated())
                RedrawWindow(Handle(), nullptr, nullptr,
                             RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
            FThemed.PushChildColors();
            Invalidate();
            return;
        case CM_PARENTCOLORCHANGED:
            // An embedded toolbar without its own colour fills in a message that carries no colour
            // (WParam 0): it sets WParam to 1 and LParam to its effective colour before the base
            // passes the message on.
            if (Embedded() && Color() == clNone) {
                Recompute();
                if (m.WParam == 0) {
                    m.WParam = 1;
                    m.LParam = static_cast<std::intptr_t>(EffectiveColor());
                }
            }
            TTBCustomToolbar::Dispatch(m);
            Invalidate();
            return;
        case CM_CONTROLCHANGE:
            TTBCustomToolbar::Dispatch(m);
            // When the toolbar has no colour of its own and LParam is nonzero, the control named
            // in WParam is told the effective colour directly.
            if (m.LParam != 0 && Color() == clNone && m.WParam) {
                auto* control = reinterpret_cast<TControl*>(m.WParam);
                control->Perform(CM_PARENTCOLORCHANGED, 1, static_cast<std::intptr_t>(EffectiveColor()));
            }
            return;
        case WM_ERASEBKGND:
            FThemed.EraseBackground(reinterpret_cast<HDC>(m.WParam), ViewType(), true);
            m.Result = 1;
            return;
        case WM_SIZE: {
            TTBCustomToolbar::Dispatch(m);
            auto* dock = dynamic_cast<TTBKDock*>(CurrentDock());
            // The gaps are repainted only while docked on a TTBKDock that uses its background on
            // toolbars and is not resizing.
            if (IsDocked() && dock && dock->UsingBackground() && dock->BackgroundOnToolbars() && !dock->Sizing())
                RedrawBackgroundBetweenItems();
            return;
        }
        default:
            break;
    }
    TTBCustomToolbar::Dispatch(m);
}

void TBKToolbarRegisterClasses() { RegisterComponentClass(TTBKToolbar::StaticClass()); }
