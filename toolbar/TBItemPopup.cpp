// Creating and placing an item's popup: the popup window comes from the item's popup window class; the
// default placement keeps it on the monitor, prefers the side where it covers fewer of the parent view's
// items and tells the show animation which way to slide.

#include <algorithm>

#include "forms/Controls.h"
#include <mmsystem.h>

#include "toolbar/TBItemAccEvents.h"
#include "toolbar/TBItemClickQueue.h"
#include "toolbar/TBItemPopupWindow.h"
#include "toolbar/TBItemCustom.h"
#include "toolbar/TBItemView.h"
#include "toolbar/TBItemViewer.h"
#include "toolbar/Tbcommon.h"

namespace {

constexpr DWORD kAccEventMenuPopupStart = 6;
constexpr LONG kAccObjectClient = -4;

// Whether a popup was shown before in this process: the very first one is shown before its sound plays.
bool gPopupShownBefore = false;

// Asynchronous, so the caller doesn't wait. SND_NODEFAULT plays nothing if the alias has no sound,
// and SND_NOSTOP won't cut off a sound already playing.
void PlayMenuSound(const wchar_t* alias) { PlaySoundW(alias, nullptr, SND_ALIAS | SND_ASYNC | SND_NODEFAULT | SND_NOSTOP); }

bool Overlaps(const TRect& a, const TRect& b) {
    // Strict comparisons mean rectangles that only share an edge don't overlap: for (0,0,10,10)
    // and (10,0,20,10), 10 < 10 fails.
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// A rectangle in a window's client coordinates, on the screen.
TRect ClientRectToScreen(TWinControl* window, const TRect& r) {
    // Only the top-left corner is mapped; the width and height carry over unchanged.
    POINT p{r.Left, r.Top};
    ::ClientToScreen(window->Handle(), &p);
    return Bounds(p.x, p.y, r.Width(), r.Height());
}

// The view a popup window shows: the view it owns.
TTBView* ViewOfWindow(TWinControl* window) {
    if (!window) return nullptr;
    // Returns the first owned component that is a TTBView, or nullptr for a null window or when
    // there is none.
    for (int i = 0; i < window->ComponentCount(); ++i)
        if (auto* view = dynamic_cast<TTBView*>(window->Components(i))) return view;
    return nullptr;
}

}  // namespace

TTBPopupWindowClass TTBCustomItem::GetPopupWindowClass() const { return TTBPopupWindowClass::Of<TTBPopupWindow>(); }

void TTBCustomItem::GetPopupPosition(TTBView* parentView, TWinControl* popupWindow, TTBPopupPositionRec& rec) {
    const TRect r = rec.ParentItemRect;
    const TRect m = rec.MonitorRect;
    const bool verticalParent = parentView && parentView->Orientation() == tbvoVertical;
    int& x = rec.X;
    int& y = rec.Y;
    const int w = rec.W, h = rec.H;
    // How many shown viewers of the parent view a popup at (px, py) would cover completely.
    auto covered = [&](int px, int py) {
        if (!parentView) return 0;
        const TRect popup = Bounds(px, py, w, h);
        int n = 0;
        for (int i = 0; i < parentView->ViewerCount(); ++i) {
            TTBItemViewer* v = parentView->Viewers(i);
            if (!v->Show || !parentView->Window() || !parentView->Window()->HandleAllocated()) continue;
            const TRect b = ClientRectToScreen(parentView->Window(), v->BoundsRect);
            if (b.Left >= popup.Left && b.Top >= popup.Top && b.Right <= popup.Right && b.Bottom <= popup.Bottom) ++n;
        }
        return n;
    };
    auto overlapsParent = [&]() { return Overlaps(Bounds(x, y, w, h), r); };

    // If the popup would run below the monitor under a horizontal parent, try above: a submenu's
    // bottom aligns with the item's bottom plus the border, any other popup sits above the item's
    // top, and only if it still fits the monitor's top. E.g. m.Bottom 768, y 720, h 200, r.Top
    // 700: 920 > 768, so t = 500 and y = 500.
    if (y + h > m.Bottom && !verticalParent) {
        const int t = (rec.PositionAsSubmenu ? r.Bottom + rec.NCSizeY : r.Top) - h;
        if (t >= m.Top) y = t;
    }
    // Bottom is clamped before top, so a popup taller than the monitor ends up starting at the
    // monitor's top.
    if (y + h > m.Bottom) y = m.Bottom - h;
    if (y < m.Top) y = m.Top;

    if (rec.PositionAsSubmenu) {
        for (;;) {
            // A submenu opens leftwards when flagged opposite or when it overflows the right edge.
            // If an opposite placement would cross the left edge, the flag is cleared and the loop
            // retries, so only right overflow decides.
            if (rec.Opposite || x + w > m.Right) {
                // With a parent view, the popup's right border lands on the item's left edge.
                // Without one, the popup moves left by its own width.
                const int t = (parentView ? r.Left + rec.NCSizeX : x) - w;
                if (rec.Opposite && t < m.Left) {
                    rec.Opposite = false;
                    continue;
                }
                x = t;
                // Its own submenus keep opening leftwards.
                if (TTBView* view = ViewOfWindow(popupWindow)) view->SetState(view->State() + vsOppositePopup);
            }
            break;
        }
        if (x < m.Left) x = m.Left;
    } else {
        // CreatePopup subtracted w for right alignment; if that pushed the popup off the left
        // edge, adding w back restores the point as its left edge.
        if (!parentView && rec.Alignment == tbpaRight && x < m.Left) x += w;
        // A left-aligned popup at a point flips to end at that point. Otherwise it goes flush
        // against the monitor's right edge.
        if (x + w > m.Right) x = (parentView || rec.Alignment != tbpaLeft) ? m.Right - w : x - w;
        if (x < m.Left) x = m.Left;
        if (verticalParent) {
            // Beside a vertical parent, move to the item's right when it fits and either covers
            // fewer parent viewers or the current place overlaps the item.
            if (r.Right + w <= m.Right && (covered(r.Right, y) < covered(x, y) || overlapsParent())) x = r.Right;
            if (overlapsParent()) {
                // Still overlapping: go below the item if it fits there, else above it.
                y = r.Bottom + h > m.Bottom ? r.Top - h : r.Bottom;
                if (y < m.Top) y = m.Top;
            }
        } else {
            const int t = r.Top - h;
            // Under a horizontal parent, move above the item when it fits and either covers fewer
            // parent viewers or the current place overlaps the item.
            if (t >= m.Top && (covered(x, t) < covered(x, y) || overlapsParent())) y = t;
            if (overlapsParent()) {
                x = r.Right + w > m.Right ? r.Left - w : r.Right;
                if (x < m.Left) x = m.Left;
            }
        }
    }

    rec.AnimateDirection = {};
    if (rec.PositionAsSubmenu) {
        // Compares horizontal centres. E.g. item Left 100, width 150 (centre 175), popup x 250, w
        // 200 (centre 350): 350 ≥ 175, so tbadRight.
        rec.AnimateDirection.Include(x + w / 2 >= r.Left + r.Width() / 2 ? tbadRight : tbadLeft);
    } else {
        // The vertical and horizontal flags are set independently. A popup overlapping the item on
        // both axes gets no direction.
        if (y + h <= r.Top) rec.AnimateDirection.Include(tbadUp);
        else if (y >= r.Bottom) rec.AnimateDirection.Include(tbadDown);
        if (x + w <= r.Left) rec.AnimateDirection.Include(tbadLeft);
        else if (x >= r.Right) rec.AnimateDirection.Include(tbadRight);
    }
}

TWinControl* TTBCustomItem::CreatePopup(TTBView* parentView, TTBItemViewer* parentViewer, bool positionAsSubmenu,
                                        bool selectFirstItem, bool customizing, TPoint point,
                                        TTBPopupAlignment alignment) {
    TTBCustomItem* linked = LinkSubitems() ? LinkSubitems() : this;
    // The linked item is told first, with true; then this item is told, with false.
    if (linked != this) linked->DoPopup(this, true);
    DoPopup(this, false);

    TTBView* chevronParentView = GetChevronParentView();
    // A chevron popup shows the item of the chevron's parent view rather than this item.
    TTBCustomItem* popupItem = chevronParentView ? chevronParentView->ParentItem() : this;
    // Inherited from a parent popup that GetPopupPosition turned leftwards, so deeper submenus
    // keep that side.
    const bool opposite = parentView && parentView->State().Contains(vsOppositePopup);
    TWinControl* window = GetPopupWindowClass().Create(nullptr, parentView, popupItem, customizing);
    try {
        TTBView* view = ViewOfWindow(window);
        if (chevronParentView && view) {
            view->SetChevronParentView(chevronParentView);
            view->SetIsToolbar(true);
            if (chevronParentView->Style().Contains(vsAlwaysShowHints))
                view->SetStyle(view->Style() + vsAlwaysShowHints);
            window->SetColor(clBtnFace);
        }
        TRect parentRect;
        TRect monitor;
        if (parentView) {
            parentView->ValidatePositions();
            parentRect = ClientRectToScreen(parentView->Window(), parentViewer->BoundsRect);
            monitor = parentView->MonitorRect();
            // An empty monitor rect on the view falls back to the monitor containing the item.
            if (monitor.Width() <= 0 || monitor.Height() <= 0) monitor = GetRectOfMonitorContainingRect(parentRect, true);
        } else {
            parentRect = TRect{point.X, point.Y, point.X, point.Y};
            monitor = GetRectOfMonitorContainingPoint(point, true);
        }
        if (view) view->SetMonitorRect(monitor);
        // The handle must exist before the window and client rects can be read. nc is half the
        // size difference, e.g. a window 206 wide with a 200 client gives nc.X = 3.
        window->HandleNeeded();
        RECT wr{}, cr{};
        GetWindowRect(window->Handle(), &wr);
        GetClientRect(window->Handle(), &cr);
        const TPoint nc{((wr.right - wr.left) - cr.right) / 2, ((wr.bottom - wr.top) - cr.bottom) / 2};
        if (view) {
            // A chevron popup wraps at the monitor width less both borders; any other popup is
            // capped to the monitor height less both borders.
            if (chevronParentView) view->SetWrapOffset(monitor.Width() - 2 * nc.X);
            else view->SetMaxHeight(monitor.Height() - 2 * nc.Y);
            if (selectFirstItem) {
                // Only laid-out viewers are selectable.
                view->ValidatePositions();
                view->Select(view->FirstSelectable(), false);
            }
            view->UpdatePositions();
        }
        const int w = window->Width(), h = window->Height();
        TTBPopupPositionRec rec;
        if (!parentView) {
            // E.g. point.X 500, w 200: right alignment gives 300, centre gives 400, left gives
            // 500.
            rec.X = point.X - (alignment == tbpaRight ? w : alignment == tbpaCenter ? w / 2 : 0);
            rec.Y = point.Y;
        } else if (positionAsSubmenu) {
            // The submenu's client area starts level with the item's top and at its right edge,
            // its border shifted back by nc.
            rec.X = parentRect.Right - nc.X;
            rec.Y = parentRect.Top - nc.Y;
        } else if (chevronParentView) {
            if (chevronParentView->Orientation() == tbvoVertical) {
                rec.X = parentRect.Left - w;
                rec.Y = parentRect.Top;
            } else {
                rec.X = parentRect.Right - w;
                rec.Y = parentRect.Bottom;
            }
        } else if (parentView->Orientation() == tbvoVertical) {
            rec.X = parentRect.Left - w;
            rec.Y = parentRect.Top;
        } else {
            // A nonzero SM_MENUDROPALIGNMENT right-aligns drop-downs with their item.
            rec.X = GetSystemMetrics(SM_MENUDROPALIGNMENT) ? parentRect.Right - w : parentRect.Left;
            rec.Y = parentRect.Bottom;
        }
        rec.PositionAsSubmenu = positionAsSubmenu;
        rec.Alignment = alignment;
        rec.Opposite = opposite;
        rec.MonitorRect = monitor;
        rec.ParentItemRect = parentRect;
        rec.NCSizeX = nc.X;
        rec.NCSizeY = nc.Y;
        rec.W = w;
        rec.H = h;
        GetPopupPosition(parentView, window, rec);
        window->SetBounds(rec.X, rec.Y, rec.W, rec.H);
        if (auto* popup = dynamic_cast<TTBPopupWindow*>(window)) popup->SetAnimationDirection(rec.AnimateDirection);
        if (parentView) {
            // Linking the view here lets OpenViewerView walk the chain that the modal loop
            // dispatches to.
            parentView->SetOpenViewer(parentViewer, view, window);
            if (parentView->IsToolbar()) {
                parentView->SetState(parentView->State() + vsDropDownMenus);
                parentView->Invalidate(parentViewer);
                if (parentView->Window()) parentView->Window()->Update();
            }
        }
        if (view) view->SetState(view->State() + vsDrawInOrder);
        const bool sound = rec.PlaySound && NeedToPlaySound("MenuPopup");
        if (sound && gPopupShownBefore) PlayMenuSound(L"MenuPopup");
        window->Show();
        // The first popup in the process is painted before its sound starts; later ones start the
        // sound first.
        if (sound && !gPopupShownBefore) {
            window->Update();
            PlayMenuSound(L"MenuPopup");
        }
        gPopupShownBefore = true;
        TBAccNotifyEvent(kAccEventMenuPopupStart, window->Handle(), kAccObjectClient, 0);
        if (view && view->Selected()) view->NotifyFocusEvent();
    } catch (...) {
        // Unlinked only if this window was already registered as the open one, then freed, and the
        // exception rethrown.
        if (parentView && parentView->OpenViewerWindow() == window) parentView->SetOpenViewer(nullptr, nullptr, nullptr);
        window->Free();
        throw;
    }
    return window;
}

void TTBCustomItem::OpenPopup(bool selectFirstItem, bool trackRightButton, TPoint point, TTBPopupAlignment alignment) {
    TTBDoneActionData done;
    {
        // The handler takes the mouse capture. Its scope ends before the done action runs, so the
        // capture is released by then.
        TTBModalHandler handler(nullptr);
        auto* window =
            static_cast<TTBPopupWindow*>(CreatePopup(nullptr, nullptr, false, selectFirstItem, false, point, alignment));
        TTBView* view = window->View();
        try {
            // The loop's first button-up outside any viewer clears this flag instead of ending the
            // menus.
            view->SetState(view->State() + vsIgnoreFirstMouseUp);
            handler.Loop(view, false, trackRightButton, false, false);
        } catch (...) {
            view->SetState(view->State() - vsModal);
            window->Free();
            throw;
        }
        view->SetState(view->State() - vsModal);
        done = view->DoneActionData();
        window->Free();
    }
    // Runs after the window is freed and the handler is gone, using the copy taken before the
    // free.
    TBItemProcessDoneAction(done);
}

void TTBCustomItem::Popup(int x, int y, bool trackRightButton, TTBPopupAlignment alignment) {
    // Opens with no item selected.
    OpenPopup(false, trackRightButton, TPoint{x, y}, alignment);
}
