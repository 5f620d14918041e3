/*
 * Holds the state and painting shared by themed toolbars and tool windows, on behalf of one
 * window. It works out the window's effective colour and pushes it to the children, fills the
 * record the theme reads, paints the docked non-client frame and the client background through the
 * theme, and hands the snap distance to a themed floating form.
 */
#include "tbk/TBKDockable.h"

#include "tbk/TBK.h"
#include "tbk/TBKCanvas.h"
#include "tbk/TBKFloating.h"
#include "toolbar/Tbcommon.h"

// A window that is neither floating nor docked counts as embedded.
bool TThemedDockable::Embedded() const { return !FWindow->Floating() && !FWindow->IsDocked(); }

void TThemedDockable::RecomputeEffectiveColor(bool embedded, int viewType) {
    // An own Color wins. Otherwise an embedded window with a parent takes the parent's colour, and
    // every other window takes the theme's view colour.
    if (FWindow->Color() != clNone) FEffectiveColor = FWindow->Color();
    else if (embedded && FWindow->Parent()) FEffectiveColor = GetEffectiveColor(FWindow->Parent());
    else FEffectiveColor = CurrentTheme->GetViewColor(viewType);
}

void TThemedDockable::PushChildColors() {
    // WParam 1 and LParam carrying the colour are broadcast to the window's children.
    TMessage m{CM_PARENTCOLORCHANGED, 1, static_cast<std::intptr_t>(FEffectiveColor), 0};
    FWindow->Broadcast(m);
}

void TThemedDockable::FillToolbarInfo(TTBKToolbarInfo& info, int viewType, int closeState) {
    // The record is reset first, so fields not set below keep their default values.
    info = TTBKToolbarInfo{};
    TTBDock* dock = FWindow->CurrentDock();
    info.WindowHandle = FWindow->HandleAllocated() ? FWindow->Handle() : nullptr;
    info.ViewType = viewType;
    info.IsVertical = dock && dock->IsLeftRight();
    info.AllowDrag = dock && dock->AllowDrag();
    info.BorderStyle = static_cast<std::uint8_t>(FWindow->BorderStyle());
    CurrentTheme->GetViewBorder(viewType, info.BorderSize);
    info.ClientWidth = FWindow->ClientWidth();
    info.ClientHeight = FWindow->ClientHeight();
    info.DragHandleStyle = FWindow->DragHandleStyle();
    info.CloseButtonState = closeState;
}

void TThemedDockable::DrawNCArea(bool drawToDC, HDC dc, HRGN clip, const TTBKToolbarInfo& info) {
    if (!FWindow->IsDocked() || !FWindow->HandleAllocated()) return;
    HWND wnd = FWindow->Handle();
    // Without a given DC the window DC is used; it is released after RestoreDC.
    HDC target = drawToDC ? dc : GetWindowDC(wnd);
    if (!target) return;
    const int saved = SaveDC(target);
    RECT window{};
    GetWindowRect(wnd, &window);
    const TRect windowRect{0, 0, window.right - window.left, window.bottom - window.top};
    if (!drawToDC) {
        // Painting is clipped to the non-client update region and the client area is cut out, so
        // only the frame is drawn. The drag handle's size widens that cut at the leading side
        // along the dock.
        SelectNCUpdateRgn(wnd, target, clip);
        TRect client{windowRect.Left + info.BorderSize.X, windowRect.Top + info.BorderSize.Y,
                     windowRect.Right - info.BorderSize.X, windowRect.Bottom - info.BorderSize.Y};
        (info.IsVertical ? client.Top : client.Left) += GetTBKDragHandleSize(info);
        ExcludeClipRect(target, client.Left, client.Top, client.Right, client.Bottom);
    }
    TDCCanvas canvas(target);
    TTBDock* dock = FWindow->CurrentDock();
    if (dock && dock->UsingBackground()) {
        canvas.get()->Brush()->SetColor(FEffectiveColor);
        const TRect dockClient = dock->ClientRect();
        // The dock's rect is shifted by the window's position so the dock's background lines up
        // under the frame.
        dock->DrawBackground(target, MovedBy(dockClient, -FWindow->Left(), -FWindow->Top()));
        // A clear brush leaves the dock's background in place when PaintToolbarNCArea fills.
        if (FWindow->Color() == clNone && dock->BackgroundOnToolbars()) canvas.get()->Brush()->SetStyle(bsClear);
    } else {
        // Theme metric 6 chooses between the window's colour and the dock's colour for the frame
        // fill.
        canvas.get()->Brush()->SetColor(CurrentTheme->GetBooleanMetrics(6) ? FEffectiveColor
                                                                          : GetEffectiveColor(dock));
        canvas.get()->FillRect(windowRect);
        canvas.get()->Brush()->SetColor(FEffectiveColor);
        canvas.get()->Brush()->SetStyle(bsSolid);
    }
    CurrentTheme->PaintToolbarNCArea(canvas.get(), windowRect, info);
    RestoreDC(target, saved);
    if (!drawToDC) ReleaseDC(wnd, target);
}

void TThemedDockable::EraseBackground(HDC dc, int viewType, bool embedded) {
    const TRect client = FWindow->ClientRect();
    TTBDock* dock = FWindow->IsDocked() ? FWindow->CurrentDock() : nullptr;
    bool transparent = false;
    // Only a window with Color clNone takes the dock's or the parent's background and is painted
    // as transparent.
    if (FWindow->Color() == clNone) {
        if (dock && dock->UsingBackground() && dock->BackgroundOnToolbars()) {
            const int saved = SaveDC(dc);
            IntersectClipRect(dc, client.Left, client.Top, client.Right, client.Bottom);
            POINT origin{0, 0};
            // The window's origin is mapped into dock coordinates so the dock background is drawn
            // shifted under the window.
            MapWindowPoints(FWindow->Handle(), dock->Handle(), &origin, 1);
            dock->DrawBackground(dc, MovedBy(dock->ClientRect(), -origin.x, -origin.y));
            RestoreDC(dc, saved);
            transparent = true;
        } else if (embedded && Embedded()) {
            DrawParentBackground(FWindow, dc, client);
            transparent = true;
        }
    }
    // When the window is not docked, dockRect stays a default rect.
    TRect dockRect;
    if (dock) {
        POINT origin{0, 0};
        MapWindowPoints(FWindow->Handle(), dock->Handle(), &origin, 1);
        dockRect = MovedBy(dock->ClientRect(), -origin.x, -origin.y);
    }
    TDCCanvas canvas(dc);
    CurrentTheme->PaintBackgnd(canvas.get(), dockRect, client, client, FEffectiveColor, transparent, viewType);
}

void TThemedDockable::SetSnapDistance(int value) {
    // Negative values clamp to 0, so -5 is stored as 0 and passed to a themed floating parent.
    FSnapDistance = value < 0 ? 0 : value;
    if (auto* parent = dynamic_cast<TTBKFloatingWindowParent*>(FWindow->Parent())) parent->SetSnapDistance(FSnapDistance);
}

void TThemedDockable::ParentChanged(TWinControl* parent) {
    if (auto* floating = dynamic_cast<TTBKFloatingWindowParent*>(parent)) floating->SetSnapDistance(FSnapDistance);
}

TWinControl* TThemedDockable::ThemedFloatingParent() const {
    auto* parent = dynamic_cast<TTBKFloatingWindowParent*>(FWindow->Parent());
    // No parent is returned while the window is being destroyed or when the floating form has no
    // handle.
    if (!parent || !parent->HandleAllocated() || FWindow->ComponentState().Contains(csDestroying)) return nullptr;
    return parent;
}
