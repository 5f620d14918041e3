/*
 * A docked or floating tool window whose frame, background and floating border are painted by the
 * current theme. The constructor hands the base colour to the TThemedDockable helper and
 * subscribes to theme notifications, and BeforeDestruction unsubscribes. Dispatch answers the
 * view-type and colour queries itself and turns theme-change messages into ThemeChange, which
 * brackets a view change between BeginUpdate and EndUpdate and then recomputes colour, frame and
 * children. Docked non-client painting builds a TTBKToolbarInfo and lets the helper draw it.
 */
#include "tbk/TBKToolWindow.h"

#include "tbk/TBK.h"
#include "tbk/TBKFloating.h"

const TMetaClass& TTBKToolWindow::StaticClass() {
    static const TMetaClass info = TClassDef<TTBKToolWindow>("TTBKToolWindow")
        .Prop("Color", &TControl::Color, &TControl::SetColor, clNone)
        .Prop("DblClickUndock", &TTBCustomDockableWindow::DblClickUndock,
              &TTBCustomDockableWindow::SetDblClickUndock, false)
        .Prop("SnapDistance", &Self::SnapDistance, &Self::SetSnapDistance, 0);
    return info;
}

TTBKToolWindow::TTBKToolWindow(TComponent* owner) : TTBToolWindow(owner) {
    AddThemeNotification(this);
    // The colour is captured before Color is set to clNone, so the base's colour stays the
    // effective colour.
    FThemed.SetEffectiveColor(Color());
    SetColor(clNone);
    // Dropping csOpaque lets the theme erase the background itself in WM_ERASEBKGND.
    SetControlStyle(ControlStyle() - csOpaque);
    SetDblClickUndock(false);
}

void TTBKToolWindow::BeforeDestruction() {
    RemoveThemeNotification(this);
    TTBToolWindow::BeforeDestruction();
}

int TTBKToolWindow::ViewType() {
    // A floating, resizable tool window answers 0x1004 | 0x0800 | 0x0400 = 0x1C04.
    return (Floating() ? TVT_TOOLWINDOW | TVT_FLOATING : TVT_TOOLWINDOW) | (Resizable() ? TVT_RESIZABLE : 0);
}

void TTBKToolWindow::GetToolbarInfo(TTBKToolbarInfo& info) {
    int close = 0;
    // The close state is set only on a draggable dock with a close button shown. Its bits combine,
    // so a button that is both hot and pressed gives 7.
    if (CurrentDock() && CurrentDock()->AllowDrag() && CloseButtonWhenDocked()) {
        close = 1;
        if (CloseButtonPressed()) close |= 4;
        if (CloseButtonHot()) close |= 2;
    }
    FThemed.FillToolbarInfo(info, ViewType(), close);
}

void TTBKToolWindow::DrawNCArea(bool drawToDC, HDC dc, HRGN clip) {
    // Only a docked window with a handle draws here.
    if (!IsDocked() || !HandleAllocated()) return;
    TTBKToolbarInfo info;
    GetToolbarInfo(info);
    FThemed.DrawNCArea(drawToDC, dc, clip, info);
}

TPoint TTBKToolWindow::GetFloatingBorderSize() {
    TPoint border;
    // The floating bit is always added, because this size is for the floating form even while
    // docked.
    CurrentTheme->GetViewBorder(ViewType() | TVT_FLOATING, border);
    return border;
}

TTBFloatingWindowParentClass TTBKToolWindow::GetFloatingWindowParentClass() {
    return TTBFloatingWindowParentClass::Of<TTBKFloatingWindowParent>();
}

void TTBKToolWindow::SetParent(TWinControl* parent) {
    TTBToolWindow::SetParent(parent);
    FThemed.ParentChanged(parent);
}

void TTBKToolWindow::ThemeChange(std::uintptr_t what) {
    if (what == TSC_BEFOREVIEWCHANGE) {
        BeginUpdate();
    } else if (what == TSC_AFTERVIEWCHANGE) {
        EndUpdate();
        FThemed.RecomputeEffectiveColor(false, ViewType());
        // The floating parent's frame is refreshed when there is one; otherwise this window's own
        // frame is, if it has a handle.
        if (TWinControl* floating = FThemed.ThemedFloatingParent()) UpdateNCArea(floating);
        else if (HandleAllocated()) UpdateNCArea(this);
        FThemed.PushChildColors();
        Invalidate();
    }
}

void TTBKToolWindow::Dispatch(TMessage& m) {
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
            TTBToolWindow::Dispatch(m);
            FThemed.RecomputeEffectiveColor(false, ViewType());
            FThemed.PushChildColors();
            Invalidate();
            return;
        case WM_ERASEBKGND:
            FThemed.EraseBackground(reinterpret_cast<HDC>(m.WParam), ViewType(), false);
            m.Result = 1;
            return;
        default:
            break;
    }
    TTBToolWindow::Dispatch(m);
}

void TBKToolWindowRegisterClasses() { RegisterComponentClass(TTBKToolWindow::StaticClass()); }
