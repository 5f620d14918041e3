// A view's selection, its keyboard and accelerator handling, priorities and scrolling.

#include <algorithm>

#include "forms/Forms.h"
#include "toolbar/TBItemCustom.h"
#include "toolbar/TBItemView.h"
#include "toolbar/TBItemViewer.h"
#include "toolbar/Tbcommon.h"

namespace {

// Clipped viewers count as selectable even when not shown, so that keyboard moves can reach items
// scrolled out of view.
bool IsSelectable(TTBItemViewer* v) {
    return (v->Show || v->Clipped) && v->Item()->Visible() && v->Item()->ItemStyle().Contains(tbisSelectable);
}

// For a character in the basic plane, CharLowerW gets the character in the low word of its pointer
// argument and returns the lowered character the same way. Other characters come back unchanged.
char32_t FoldCase(char32_t c) {
    if (c < 0x10000) return static_cast<char32_t>(reinterpret_cast<std::uintptr_t>(CharLowerW(
        reinterpret_cast<LPWSTR>(static_cast<std::uintptr_t>(c)))));
    return c;
}

// Lays the view out when its layout is stale and answers the viewer now at `viewer`'s place: laying out
// may put a new viewer in the place of an old one (an edit item's viewer follows the orientation), and
// the old one is freed.
TTBItemViewer* LaidOutViewer(TTBView& view, TTBItemViewer* viewer) {
    if (view.Validated()) return viewer;
    const int index = view.IndexOf(viewer);
    view.ValidatePositions();
    // The index is taken before laying out. When it is out of range afterwards, the pointer passed
    // in is returned.
    return index >= 0 && index < view.ViewerCount() ? view.Viewers(index) : viewer;
}

// The last message's position in client coordinates of the view's window, when that window lies there.
bool MessagePointOnWindow(const TTBView& view, TPoint& point) {
    TWinControl* window = view.Window();
    if (!window || !window->HandleAllocated()) return false;
    const DWORD pos = GetMessagePos();
    // The packed screen coordinates are read as signed shorts, so positions left of or above the
    // primary monitor stay negative.
    POINT p{static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
    // Another window covering the point makes this answer false.
    if (WindowFromPoint(p) != window->Handle()) return false;
    ScreenToClient(window->Handle(), &p);
    point = TPoint{p.x, p.y};
    return true;
}

// The shown viewer at a client point of the view's window, as the view is laid out now.
TTBItemViewer* ShownViewerAt(const TTBView& view, TPoint p) {
    for (int i = 0; i < view.ViewerCount(); ++i) {
        TTBItemViewer* v = view.Viewers(i);
        // The first shown viewer in viewer order wins. Clipped viewers that are not shown are
        // never hit.
        if (v->Show && v->BoundsRect.Contains(p)) return v;
    }
    return nullptr;
}

}  // namespace

// ---- selection ----

void TTBView::Select(TTBItemViewer* viewer, bool viaMouse) {
    // Whether the mouse is over the viewer (below) depends on the layout: lay out before anything holds on
    // to a viewer that the layout could replace, the one asked for and the old selection alike.
    TPoint mousePoint;
    // The layout is only brought up to date when the last message's point lies on this view's
    // window.
    if (viewer && MessagePointOnWindow(*this, mousePoint)) viewer = LaidOutViewer(*this, viewer);
    const bool changing = viewer != FSelected;
    if (changing) {
        // The parent keeps the viewer that opened this view selected. While this view is still being
        // made the parent has not recorded it as open yet, and its selection already is that viewer:
        // selecting its (still empty) open viewer would drop it, and Right could not reopen this level
        // once Esc had closed it.
        if (viewer && FParentView && FParentView->FOpenViewer) {
            FParentView->StopTimer(tiOpen);
            FParentView->StopTimer(tiClose);
            FParentView->Select(FParentView->FOpenViewer, false);
        }
        // In a modal toolbar, or on a keyboard selection, child popups close at once unless the
        // new viewer is the one already open. A mouse move in a popup instead starts the close
        // timer, which is not restarted if it is already running.
        if (FState.Contains(vsModal)) {
            if (FIsToolbar || !viaMouse) {
                StopTimer(tiClose);
                if (viewer != FOpenViewer) CloseChildPopups();
            } else if (FIsPopup && FOpenViewer && !FActiveTimers.Contains(tiClose)) {
                StartTimer(tiClose, static_cast<UINT>(GetMenuShowDelay()));
            }
        }
        // The capture is cancelled and the old selection told it is leaving before FSelected
        // changes.
        CancelCapture();
        if (FSelected) FSelected->Leaving();
    }
    TTBItemViewer* old = FSelected;
    FSelected = viewer;
    FSelectedViaMouse = viaMouse;

    bool mouseOver = false;
    // The mouse is over the viewer only if the topmost shown viewer at the message point is this
    // viewer. During a capture it must also be over the button part.
    if (viewer && MessagePointOnWindow(*this, mousePoint) && ShownViewerAt(*this, mousePoint) == viewer) {
        const TPoint local = viewer->ScreenToClient(mousePoint);
        mouseOver = !FCapture || viewer->IsPtInButtonPart(local.X, local.Y);
    }
    // Reselecting the same viewer only refreshes the mouse-over state. It repaints when a captured
    // item's style asks for it, and skips focus events and popups.
    if (!changing) {
        if (mouseOver != FMouseOverSelected) {
            FMouseOverSelected = mouseOver;
            if (viewer && FCapture && viewer->Item()->ItemStyle().Contains(tbisRedrawOnMouseOverChange))
                Invalidate(viewer);
        }
        return;
    }
    FMouseOverSelected = mouseOver;
    if (old && old->Item()->ItemStyle().Contains(tbisRedrawOnSelChange)) Invalidate(old);
    if (viewer) {
        if (viewer->Item()->ItemStyle().Contains(tbisRedrawOnSelChange)) Invalidate(viewer);
        viewer->Entering(old);
    }
    // The event is sent after FSelected is set, so the child id is counted for the new selection.
    NotifyFocusEvent();

    if (FState.Contains(vsModal)) {
        // In a popup, any new selection cancels a pending open, and a submenu item chosen by the
        // mouse schedules one after the menu show delay.
        if (FIsPopup) {
            StopTimer(tiOpen);
            if (viewer && viaMouse && viewer->Item()->ItemStyle().Contains(tbisSubmenu))
                StartTimer(tiOpen, static_cast<UINT>(GetMenuShowDelay()));
        } else if (viewer) {
            // On a toolbar, a mouse selection in a view with a parent turns on drop-down mode. In
            // that mode a mouse selection opens the child popup at once, and a keyboard selection
            // opens it unless the item has tbisNoAutoOpen.
            if (viaMouse && FParentView) FState.Include(vsDropDownMenus);
            if (FState.Contains(vsDropDownMenus)) {
                if (viaMouse) OpenChildPopup(false);
                else if (!viewer->Item()->ItemStyle().Contains(tbisNoAutoOpen)) OpenChildPopup(true);
            }
        }
    }
}

void TTBView::UpdateSelection(const TPoint* p, bool allowNewSelection) {
    // When nothing else applies, a modal view keeps its selection and a non-modal view drops it.
    TTBItemViewer* candidate = FState.Contains(vsModal) ? FSelected : nullptr;
    const bool wasInWindow = FState.Contains(vsMouseInWindow);
    TPoint client{};
    bool inWindow = false;
    if (p && FWindow && FWindow->HandleAllocated()) {
        POINT sp{p->X, p->Y};
        if (WindowFromPoint(sp) == FWindow->Handle()) {
            inWindow = true;
            ScreenToClient(FWindow->Handle(), &sp);
            client = TPoint{sp.x, sp.y};
        }
    }
    if (inWindow) {
        if (FIsPopup) candidate = nullptr;
        FState.Include(vsMouseInWindow);
        // Hit-testing only picks a new viewer when new selections are allowed or something is
        // already selected.
        if (allowNewSelection || FSelected) candidate = ViewerFromPoint(client);
    } else {
        FState.Exclude(vsMouseInWindow);
    }
    // During a capture the selection stays where it is, wherever the pointer goes.
    if (FCapture) candidate = FSelected;
    // When the pointer leaves a popup, the selection is dropped unless a child popup is open and
    // the candidate is a submenu item.
    if (FIsPopup && wasInWindow && !inWindow && !FCapture)
        if (!(FOpenViewer && candidate && candidate->Item()->ItemStyle().Contains(tbisSubmenu))) candidate = nullptr;
    Select(candidate, true);

    // The top band starts the up-scroll timer when an up arrow is shown, and the bottom band (the
    // client height minus kScrollArrowBand and below) does the same for down. Elsewhere, and
    // outside the window, both timers stop.
    if (inWindow && FShowUpArrow && client.Y < kScrollArrowBand) {
        StopTimer(tiScrollDown);
        if (!FActiveTimers.Contains(tiScrollUp)) StartTimer(tiScrollUp, kScrollTimerPeriod);
    } else if (inWindow && FShowDownArrow && FWindow && client.Y >= FWindow->ClientHeight() - kScrollArrowBand) {
        StopTimer(tiScrollUp);
        if (!FActiveTimers.Contains(tiScrollDown)) StartTimer(tiScrollDown, kScrollTimerPeriod);
    } else {
        StopTimer(tiScrollUp);
        StopTimer(tiScrollDown);
    }
}

// The search wraps around the viewers and visits each one at most once. The starting viewer is
// checked last, so it is returned when it is the only selectable one.
TTBItemViewer* TTBView::NextSelectable(TTBItemViewer* from, bool goForward) {
    // What is selectable depends on what the layout shows.
    ValidatePositions();
    const int count = ViewerCount();
    if (count == 0) return nullptr;
    int start = from ? IndexOf(from) : -1;
    // A missing or unknown start begins at the first viewer going forward and at the last going
    // back. For example, with 5 viewers, forward starts from 4 so index 0 is tried first, and
    // backward starts from 0 so index 4 is tried first.
    if (start < 0) start = goForward ? count - 1 : 0;
    int i = start;
    for (int n = 0; n < count; ++n) {
        i = goForward ? (i + 1) % count : (i - 1 + count) % count;
        if (IsSelectable(FViewers[static_cast<size_t>(i)])) return FViewers[static_cast<size_t>(i)];
    }
    return nullptr;
}

// Skips viewers with tbisDontSelectFirst and wraps once. When every selectable viewer has the
// flag, the first selectable one is returned anyway.
TTBItemViewer* TTBView::FirstSelectable() {
    TTBItemViewer* first = NextSelectable(nullptr, true);
    for (TTBItemViewer* v = first; v;) {
        if (!v->Item()->ItemStyle().Contains(tbisDontSelectFirst)) return v;
        v = NextSelectable(v, true);
        if (v == first) break;
    }
    return first;
}

// Searches up to four passes: an accelerator match among enabled viewers, then among disabled
// viewers, then a first-letter match among enabled viewers, then among disabled viewers.
// requirePrimaryAccel stops after the first two.
TTBItemViewer* TTBView::NextSelectableWithAccel(TTBItemViewer* from, wchar_t key, bool requirePrimaryAccel,
                                                bool& isOnlyItemWithAccel) {
    isOnlyItemWithAccel = false;
    ValidatePositions();
    const int count = ViewerCount();
    if (count == 0) return nullptr;
    const char32_t wanted = FoldCase(key);
    auto matches = [&](TTBItemViewer* v, bool primary, bool enabled) {
        if (!IsSelectable(v) || v->Item()->Enabled() != enabled || !v->CaptionShown()) return false;
        const std::string caption = v->GetCaptionText();
        const char32_t accel = FindAccelChar(caption);
        if (primary) return accel != 0 && FoldCase(accel) == wanted;
        // A first-letter match needs a caption with no accelerator character, whose first
        // character is not a space.
        if (accel != 0 || caption.empty()) return false;
        const char32_t first = Utf8CharAt(caption, 0);
        return first != U' ' && FoldCase(first) == wanted;
    };
    const int start = from ? IndexOf(from) : -1;
    auto search = [&](int after, bool primary, bool enabled) -> TTBItemViewer* {
        int i = after;
        for (int n = 0; n < count; ++n) {
            // Starting from -1 tries index 0 first. Starting from a viewer tries the one after it.
            i = (i + 1 + count) % count;
            if (matches(FViewers[static_cast<size_t>(i)], primary, enabled)) return FViewers[static_cast<size_t>(i)];
        }
        return nullptr;
    };
    for (int pass = 0; pass < 4; ++pass) {
        const bool primary = pass < 2;
        const bool enabled = pass % 2 == 0;
        if (!primary && requirePrimaryAccel) break;
        TTBItemViewer* found = search(start < 0 ? -1 : start, primary, enabled);
        if (!found) continue;
        // For an enabled match, a second search from the found viewer wraps back to it only when
        // nothing else matches. For example, "&File" and "&Format" with 'f' gives false. A
        // disabled match always reports true.
        isOnlyItemWithAccel = !enabled || search(IndexOf(found), primary, enabled) == found;
        return found;
    }
    return nullptr;
}

// ---- priority ----

void TTBView::GivePriority(TTBItemViewer* viewer) {
    // A chevron view maps its viewer to the chevron parent's viewer by adding
    // FInternalViewersAtFront. For example, index 2 with one internal viewer at the front becomes
    // parent viewer 3. The priority is then given there, and an index out of range does nothing.
    if (FChevronParentView) {
        const int index = IndexOf(viewer) + FChevronParentView->FInternalViewersAtFront;
        if (index >= 0 && index < FChevronParentView->ViewerCount())
            FChevronParentView->GivePriority(FChevronParentView->Viewers(index));
        return;
    }
    // The viewer moves to the front of the priority list. The view is laid out again only if its
    // layout is stale or the viewer is off the edge. A viewer not in the list is left alone.
    if (FUsePriorityList) {
        const auto at = std::find(FPriorityList.begin(), FPriorityList.end(), viewer);
        if (at != FPriorityList.end()) {
            FPriorityList.erase(at);
            FPriorityList.insert(FPriorityList.begin(), viewer);
            if (!FValidated || viewer->OffEdge) {
                InvalidatePositions();
                TryValidatePositions();
            }
        }
    }
    // Each parent then gives priority to its open viewer, so the whole chain of open popups is
    // raised.
    if (FParentView && FParentView->FOpenViewer) FParentView->GivePriority(FParentView->FOpenViewer);
}

TTBItemViewer* TTBView::HighestPriorityViewer() {
    ValidatePositions();
    // Without a priority list, the viewer order decides. The result is null when no shown viewer
    // other than a separator exists.
    const std::vector<TTBItemViewer*>& order = FUsePriorityList ? FPriorityList : FViewers;
    for (TTBItemViewer* v : order)
        if (v->Show && !v->Item()->ItemStyle().Contains(tbisSeparator)) return v;
    return nullptr;
}

// ---- keys ----

void TTBView::KeyDown(WORD& key, TShiftState shift) {
    TTBView* toolbar = GetParentToolbarView();
    const bool horizontalToolbar = toolbar && toolbar->Orientation() != tbvoVertical;
    // A null result leaves the selection where it is.
    auto selectAndShow = [&](TTBItemViewer* v) {
        if (!v) return;
        Select(v, false);
        ScrollSelectedIntoView();
    };
    auto lastSelectable = [&]() { return NextSelectable(nullptr, false); };
    // Handled keys fall through to zeroing the key. Other keys return with the key untouched for
    // the caller.
    switch (key) {
        case VK_TAB: selectAndShow(NextSelectable(FSelected, !shift.Contains(ssShift))); break;
        case VK_RETURN: ExecuteSelected(true); break;
        // Escape closes only this level when there is a parent view, and ends the modal loop at
        // the top.
        case VK_ESCAPE:
            if (FParentView) FParentView->CancelChildPopups();
            else EndModal();
            break;
        case VK_MENU:
        case VK_F10: EndModal(); break;
        case VK_HOME: selectAndShow(FirstSelectable()); break;
        case VK_END: selectAndShow(lastSelectable()); break;
        case VK_LEFT:
        case VK_RIGHT:
            if (FIsToolbar && FOrientation == tbvoVertical) {
                OpenChildPopup(true);
                break;
            }
            // Left closes this level under a vertical toolbar or no toolbar. In a horizontal
            // toolbar or its direct popup it moves the toolbar's selection back, and deeper popups
            // close one level.
            if (key == VK_LEFT) {
                if (!horizontalToolbar) {
                    if (FParentView) FParentView->CancelChildPopups();
                } else if (toolbar == this || FParentView == toolbar) {
                    toolbar->Select(toolbar->NextSelectable(toolbar->FSelected, false), false);
                } else if (FParentView) {
                    FParentView->CancelChildPopups();
                }
            } else {
                // Right opens an enabled submenu in a popup. Only when that open fails does it
                // move to the next item of a horizontal toolbar.
                if (FIsPopup && FSelected && FSelected->Item()->Enabled() &&
                    FSelected->Item()->ItemStyle().Contains(tbisSubmenu) && OpenChildPopup(true))
                    break;
                if (horizontalToolbar) toolbar->Select(toolbar->NextSelectable(toolbar->FSelected, true), false);
            }
            break;
        case VK_UP:
        case VK_DOWN:
            // Up and Down move the selection in popups and vertical views, and open the child
            // popup in a horizontal toolbar.
            if (FIsPopup || FOrientation == tbvoVertical) selectAndShow(NextSelectable(FSelected, key == VK_DOWN));
            else OpenChildPopup(true);
            break;
        case VK_F1: {
            // Help goes to the innermost selected item with a nonzero help context, walking out
            // through the parents. The key is consumed even if none is found.
            for (TTBView* v = this; v; v = v->FParentView)
                if (v->FSelected && v->FSelected->Item()->HelpContext() != 0) {
                    EndModalWithHelp(v->FSelected->Item()->HelpContext());
                    break;
                }
            break;
        }
        default: return;
    }
    key = 0;
}

// ---- scrolling ----

void TTBView::Scroll(bool down) {
    TTBItemViewer* target = nullptr;
    for (TTBItemViewer* v : FViewers) {
        // Only clipped viewers that are not separators can become the scroll target.
        if (!v->Clipped || v->Item()->ItemStyle().Contains(tbisSeparator)) continue;
        if (down) {
            // Scrolling down targets the clipped viewer with the smallest bottom that still
            // reaches past FMaxHeight minus the arrow band. Scrolling up targets the viewer with
            // the largest top above the band.
            if (v->BoundsRect.Bottom > FMaxHeight - kScrollArrowBand &&
                (!target || v->BoundsRect.Bottom < target->BoundsRect.Bottom))
                target = v;
        } else if (v->BoundsRect.Top < kScrollArrowBand && (!target || v->BoundsRect.Top > target->BoundsRect.Top)) {
            target = v;
        }
    }
    if (!target) return;
    // For example, with FMaxHeight 300 and a target bottom of 320, the offset grows by 20 plus
    // kScrollArrowBand. Scrolling up changes it by the target's top minus the band, which is
    // negative.
    if (down) FScrollOffset += target->BoundsRect.Bottom + kScrollArrowBand - FMaxHeight;
    else FScrollOffset += target->BoundsRect.Top - kScrollArrowBand;
    InvalidatePositions();
    ValidatePositions();
}

void TTBView::ScrollSelectedIntoView() {
    // Only clipped selections scroll. A selection above the top band moves the offset by its top
    // minus the band; otherwise the offset grows by how far its bottom lies past FMaxHeight minus
    // the band.
    if (!FSelected || !FSelected->Clipped) return;
    const TRect r = FSelected->BoundsRect;
    if (r.Top < kScrollArrowBand) FScrollOffset += r.Top - kScrollArrowBand;
    else FScrollOffset += r.Bottom - (FMaxHeight - kScrollArrowBand);
    InvalidatePositions();
    ValidatePositions();
}
