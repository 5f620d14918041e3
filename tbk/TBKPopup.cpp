/*
 * Themes the toolbar popup. Each popup works out a view type from its parent item, and the current
 * theme uses that type to size the frame, pick the fill colour, paint the background and frame,
 * and decide on a shadow. A shadow is either the window class's system drop shadow, set at
 * creation for shadow type 1, or a TShadows set of windows for types 2 and 3, built once the show
 * animation ends and rebuilt when the window moves. WM_NCPAINT and WM_PRINT share one frame
 * procedure, and TBKPlacePopup wraps the base placement with the theme's one-pixel overlap.
 */
#include "tbk/TBKPopup.h"

#include "forms/Forms.h"
#include "rtl/SysUtils.h"
#include "tbk/TBK.h"
#include "tbk/TBKCanvas.h"
#include "tbk/TBKItemViewer.h"
#include "tbk/TBKItems.h"
#include "tbk/TBKThemes.h"
#include "toolbar/TBAnim.h"
#include "toolbar/TBItemCustom.h"
#include "toolbar/TBItemViewer.h"
#include "toolbar/Tbcommon.h"

MQ_DEFINE_CLASS(TTBKPopupView)
MQ_DEFINE_CLASS(TTBKPopupWindow)
MQ_DEFINE_CLASS(TTBKChevronPopupWindow)
MQ_DEFINE_CLASS(TTBKPopupMenu)

namespace {

// Shadow geometry of themed popups.
constexpr int kShadowSize = 4;
constexpr std::uint8_t kShadowOpacity = 61;

// The class styles a themed popup sets itself: CS_DROPSHADOW and CS_DBLCLKS.
constexpr UINT kClearedClassStyles = 0x20008;

// True when the object's class, or one it derives from, has this name (for classes of units built later).
bool InheritsFromClassNamed(const TObject* object, const char* name) {
    // Walks from the object's class up through each parent metaclass; a null object has no class
    // and gives false.
    for (const TMetaClass* cls = object ? object->ClassType() : nullptr; cls; cls = cls->Parent)
        if (cls->Name == name) return true;
    return false;
}

bool IsWindowsNT5OrLater() {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // If the version query fails, the system counts as older, so shadow type 3 makes no shadow.
    if (!GetVersionExW(&info)) return false;
#pragma GCC diagnostic pop
    return info.dwPlatformId == VER_PLATFORM_WIN32_NT && info.dwMajorVersion >= 5;
}

// Viewer bounds are client coordinates of the view's window; adding the screen position of that
// client origin gives screen coordinates, and without a window handle the rect comes back
// unchanged.
TRect ScreenRectOf(TTBItemViewer* viewer) {
    TRect r = viewer->BoundsRect;
    TWinControl* window = viewer->View()->Window();
    if (!window || !window->HandleAllocated()) return r;
    POINT origin{0, 0};
    ::ClientToScreen(window->Handle(), &origin);
    r = MovedBy(r, origin.x, origin.y);
    return r;
}

}  // namespace

bool TBKPopupShowsShadow(int viewType) { return !ViewHas(viewType, TVT_LISTBOX); }

// ---- the popup window ----

void TTBKPopupWindow::BeforeDestruction() {
    // The shadow strips are parented to the application window, not to this popup, so they are
    // freed here explicitly.
    DestroyShadow();
    TTBPopupWindow::BeforeDestruction();
}

TTBViewClass TTBKPopupWindow::GetViewClass() { return TTBViewClass::Of<TTBKPopupView>(); }

int TTBKPopupWindow::ViewType() {
    // Checked first, so a chevron popup is TVT_CHEVRONMENU whatever its parent item is.
    if (dynamic_cast<TTBKChevronPopupWindow*>(this)) return TVT_CHEVRONMENU;
    TTBCustomItem* parentItem = View() ? View()->ParentItem() : nullptr;
    if (parentItem) {
        // A parent item whose single child derives from TTBKCustomList gives a list-box popup,
        // which TBKPopupShowsShadow then leaves without a shadow.
        if (parentItem->Count() == 1 && InheritsFromClassNamed(parentItem->Items(0), "TTBKCustomList"))
            return TVT_LISTBOX;
        auto* themed = dynamic_cast<TTBKCustomItem*>(parentItem);
        // Edit items and themed items that ask for a tool-box popup give a tool box; anything
        // else, including having no parent item, is a plain popup menu.
        if (InheritsFromClassNamed(parentItem, "TTBKEditItem") || (themed && themed->ToolBoxPopup()))
            return TVT_TOOLBOX;
    }
    return TVT_POPUPMENU;
}

bool TTBKPopupWindow::GetShowShadow() { return TBKPopupShowsShadow(ViewType()); }

TPoint TTBKPopupWindow::GetNCSize() {
    TPoint border = TTBPopupWindow::GetNCSize();
    // The base border size is handed to the theme, which may change it for this view type.
    CurrentTheme->GetViewBorder(ViewType(), border);
    return border;
}

TColor TTBKPopupWindow::FillColor() {
    const TColor color = CurrentTheme->GetViewColor(ViewType());
    // Paint and EraseBackground both call this, so the view's background colour follows the theme
    // at each paint.
    if (View()) View()->SetBackgroundColor(color);
    return color;
}

void TTBKPopupWindow::CreateParams(TCreateParams& params) {
    TTBPopupWindow::CreateParams(params);
    // Both class styles are cleared first, so only shadow type 1 on XP gets CS_DROPSHADOW back.
    params.ClassStyle &= ~kClearedClassStyles;
    if (GetShowShadow() && CurrentTheme->GetPopupShadowType() == 1 && IsWindowsXP()) {
        params.ClassStyle |= CS_DROPSHADOW;
        // Class styles belong to the registered window class, so the suffix keeps shadowed and
        // plain popups in separate classes.
        params.WinClassName += L"S";
    }
}

void TTBKPopupWindow::CreateShadow() {
    // A shadow made again over a present one replaces it.
    DestroyShadow();
    const int type = CurrentTheme->GetPopupShadowType();
    // Type 3 needs NT 5 or later; on older systems no shadow is made.
    if (type == 3 && !IsWindowsNT5OrLater()) return;
    TRect parentRect;
    TTBView* parentView = View() ? View()->ParentView() : nullptr;
    // With type 2, the opening item's screen rect is added when the popup comes from a chevron or
    // from a themed item in a view that is not a popup menu; otherwise parentRect stays
    // default-constructed.
    if (parentView && type == 2 && parentView->OpenViewer()) {
        TTBItemViewer* opener = parentView->OpenViewer();
        const bool chevron = dynamic_cast<TTBKChevronPopupWindow*>(this) != nullptr;
        if (chevron || (dynamic_cast<TTBKItemViewer*>(opener) && !ViewHas(GetViewType(opener->View()), TVT_POPUPMENU)))
            parentRect = ScreenRectOf(opener);
    }
    RECT window{};
    GetWindowRect(Handle(), &window);
    FShadow = New<TShadows>(parentRect, TRect{window.left, window.top, window.right, window.bottom}, kShadowSize,
                            kShadowOpacity, TBKLoColor);
    // Inserting after this popup's handle places each strip just behind the popup in z-order.
    FShadow->Show(Handle());
}

void TTBKPopupWindow::DestroyShadow() { FreeAndNil(FShadow); }

void TTBKPopupWindow::EraseBackground(HDC dc) {
    if (HandleAllocated()) TBEndAnimation(Handle());
    const TRect client = ClientRect();
    TDCCanvas canvas(dc);
    // The whole client rect is passed as the paint rect, item rect and clip rect alike, filled
    // with this view type's colour.
    CurrentTheme->PaintBackgnd(canvas.get(), client, client, client, FillColor(), false, ViewType());
}

void TTBKPopupWindow::Paint() {
    FillColor();
    TTBPopupWindow::Paint();
}

void TBKPopupNCPaintProc(HWND wnd, HDC dc, void* appData) {
    Assert(dc != nullptr, "TBKPopupNCPaintProc", "TBK", __LINE__);
    auto* popup = static_cast<TTBKPopupWindow*>(appData);
    TTBKPopupInfo info{};
    info.WindowHandle = wnd;
    info.ViewType = popup->ViewType();
    TTBView* parentView = popup->View() ? popup->View()->ParentView() : nullptr;
    TTBItemViewer* opener = parentView ? parentView->OpenViewer() : nullptr;
    const bool chevron = dynamic_cast<TTBKChevronPopupWindow*>(popup) != nullptr;
    RECT window{};
    GetWindowRect(wnd, &window);
    // The opener's rect goes to the theme only for a chevron popup or a themed toolbar-style item,
    // shifted into window coordinates; e.g. an opener at screen (100,50) under a window at (90,70)
    // becomes (10,-20).
    if (opener && (chevron || (dynamic_cast<TTBKItemViewer*>(opener) && opener->IsToolbarStyle()))) {
        info.ParentRect = ScreenRectOf(opener);
        info.ParentRect = MovedBy(info.ParentRect, -window.left, -window.top);
    }
    const TPoint border = popup->GetNCSize();
    info.BorderSize = border;
    const TRect windowRect{0, 0, window.right - window.left, window.bottom - window.top};
    // The client area inside the border is clipped out, so the theme's frame painting cannot cover
    // the items; e.g. a 200×300 window with a 3×3 border leaves only the outer 3-pixel ring
    // paintable.
    ExcludeClipRect(dc, border.X, border.Y, windowRect.Right - border.X, windowRect.Bottom - border.Y);
    TDCCanvas canvas(dc);
    CurrentTheme->PaintPopupNCArea(canvas.get(), windowRect, info);
}

void TTBKPopupWindow::HintShow(TMessage& m) {
    auto* info = reinterpret_cast<THintInfo*>(m.LParam);
    if (!info) return;
    // Cleared first, so a popup with no selected item shows no hint.
    info->HintStr.clear();
    TTBItemViewer* selected = View() ? View()->Selected() : nullptr;
    if (!selected) return;
    // The cursor rect is the selected item's bounds, so the hint is tied to that item.
    info->CursorRect = selected->BoundsRect;
    selected->Dispatch(m);
    // No viewer answers the message itself; without this the hints of popup items would vanish.
    if (info->HintStr.empty()) info->HintStr = selected->GetHintText();
}

void TTBKPopupWindow::Dispatch(TMessage& m) {
    switch (m.Msg) {
        case TBM_GETVIEWTYPE:
            m.Result = ViewType();
            return;
        case WM_TB_POPUPSHOWING:
            // Builds the shadow windows only after the show animation has finished or when there
            // is none, and never while the popup is being destroyed; type 1 needs nothing here
            // because its class shadow was set in CreateParams.
            if ((m.WParam == TPS_ANIMFINISHED || m.WParam == TPS_NOANIM) &&
                !ComponentState().Contains(csDestroying) && GetShowShadow()) {
                const int type = CurrentTheme->GetPopupShadowType();
                if (type == 2 || type == 3) CreateShadow();
            }
            break;
        case WM_WINDOWPOSCHANGED: {
            // The base handling runs first; then, for a popup that has a shadow, a hide frees it
            // and any other change that is not a show rebuilds it at the new position.
            TTBPopupWindow::Dispatch(m);
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(m.LParam);
            if (FShadow && pos) {
                if (pos->flags & SWP_HIDEWINDOW) DestroyShadow();
                else if (!(pos->flags & SWP_SHOWWINDOW)) CreateShadow();
            }
            return;
        }
        case WM_ERASEBKGND:
            EraseBackground(reinterpret_cast<HDC>(m.WParam));
            m.Result = 1;
            return;
        case WM_NCPAINT: {
            HDC dc = GetWindowDC(Handle());
            Assert(dc != nullptr, "TTBKPopupWindow.WMNCPaint", "TBK", __LINE__);
            // The update region from WParam is applied to the window DC before the shared frame
            // procedure paints.
            SelectNCUpdateRgn(Handle(), dc, reinterpret_cast<HRGN>(m.WParam));
            TBKPopupNCPaintProc(Handle(), dc, this);
            ReleaseDC(Handle(), dc);
            m.Result = 0;
            return;
        }
        case WM_PRINT:
            // Printing hands the same frame procedure to HandleWMPrint, so the printed frame
            // matches the one on screen.
            HandleWMPrint(Handle(), m, &TBKPopupNCPaintProc, this);
            return;
        case CM_HINTSHOW:
            HintShow(m);
            return;
        default:
            break;
    }
    TTBPopupWindow::Dispatch(m);
}

// ---- the popup menu ----

void TTBKPopupMenu::Dispatch(TMessage& m) {
    // A themed popup menu always reports itself as a popup menu.
    if (m.Msg == TBM_GETVIEWTYPE) {
        m.Result = TVT_POPUPMENU;
        return;
    }
    TTBPopupMenu::Dispatch(m);
}

TTBRootItemClass TTBKPopupMenu::GetRootItemClass() { return TTBRootItemClass::Of<TTBKRootItem>(); }

// ---- placement ----

namespace {

// The popup overlaps its parent item's last row and column by one pixel (the theme draws the seam).
void AdjustPopupPosition(TTBPopupPositionRec& rec) {
    // For a submenu, the non-client size is folded into the position and then zeroed before the
    // base placement runs.
    if (rec.PositionAsSubmenu) {
        rec.X += rec.NCSizeX;
        rec.Y += rec.NCSizeY;
        rec.NCSizeX = rec.NCSizeY = 0;
        return;
    }
    rec.NCSizeX = rec.NCSizeY = 0;
    // A popup flush against the parent item's right or bottom edge moves back one pixel, and the
    // parent rect shrinks by one; e.g. an item with Bottom 40 and a popup at Y 40 gives Y 39 and
    // Bottom 39.
    if (rec.X == rec.ParentItemRect.Right) rec.X -= 1;
    if (rec.Y == rec.ParentItemRect.Bottom) rec.Y -= 1;
    rec.ParentItemRect.Right -= 1;
    rec.ParentItemRect.Bottom -= 1;
}

void AdjustPopupSize(TTBPopupPositionRec& rec, bool asSubmenu) {
    if (asSubmenu) return;
    // Outside submenus, the popup grows by one pixel each way to cover the shared seam.
    rec.W += 1;
    rec.H += 1;
}

}  // namespace

void TBKPlacePopup(TTBCustomItem* item, TTBView* parentView, TWinControl* popupWindow, TTBPopupPositionRec& rec,
                   bool recordShadow) {
    if (!CurrentTheme->GetBooleanMetrics(1)) {
        item->TTBCustomItem::GetPopupPosition(parentView, popupWindow, rec);
    } else {
        // Read before the record is adjusted and placed, so the size step uses the flag as it was
        // at the start.
        const bool asSubmenu = rec.PositionAsSubmenu;
        AdjustPopupPosition(rec);
        // The qualified call runs the base item's placement directly, bypassing any override.
        item->TTBCustomItem::GetPopupPosition(parentView, popupWindow, rec);
        AdjustPopupSize(rec, asSubmenu);
    }
    if (recordShadow) {
        auto* popup = dynamic_cast<TTBKPopupWindow*>(popupWindow);
        // A popup window of another class records no shadow.
        rec.ShowShadow = popup ? popup->GetShowShadow() : false;
    }
}
