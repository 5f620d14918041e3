/*
 * Scrolls a row or column of child controls that may be longer than the scroller, with a button at
 * either end drawn in the non-client frame. The range is the length the children need, set by hand
 * or worked out from their alignment and anchors; the position is clamped to a maximum that
 * UpdateButtons derives with the buttons. Moving the position shifts every child rather than the
 * window contents, and a change in which buttons show recalculates the frame and realigns.
 * Hovering a button, when enabled, starts a timer that steps the position with a step from the
 * shared rules, until the pointer leaves or the end is reached.
 */
#include "tbk/TBKPageScroller.h"

#include <windowsx.h>

#include <algorithm>

#include "tbk/TBK.h"
#include "tbk/TBKDkPanels.h"
#include "tbk/core/PageScrollerRules.h"
#include "toolbar/Tbcommon.h"

MQ_DEFINE_CLASS(TTBKCustomPageScroller)

TTBKCustomPageScroller::TTBKCustomPageScroller(TComponent* owner) : TWinControl(owner) {
    // The scroller is a container for child controls and passes on clicks and double-clicks.
    FControlStyle = FControlStyle + TControlStyle{csAcceptsControls, csClickEvents, csDoubleClicks};
    FScrollTimer = New<TTimer>(this);
    FScrollTimer->SetEnabled(false);
    // This starting interval is replaced by the first-tick interval each time hover scrolling
    // begins.
    FScrollTimer->SetInterval(60);
    FScrollTimer->SetOnTimer(TNotifyEvent(this, &TTBKCustomPageScroller::ScrollTimerTimer));
    SetBounds(Left(), Top(), 64, 64);
}

void TTBKCustomPageScroller::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    // Without the redraw-on-resize class styles a resize does not invalidate the whole window; the
    // frame and children repaint as they change.
    params.ClassStyle &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TTBKCustomPageScroller::Loaded() {
    TWinControl::Loaded();
    // Buttons are held back until the properties have been read, then worked out once.
    UpdateButtons();
}

// For example with ButtonSize 10 only heights over 30 are accepted.
bool TTBKCustomPageScroller::CanAutoSize(int&, int& newHeight) { return 3 * FButtonSize < newHeight; }

// The size is the scroller's own business: no OnConstrainedResize is asked.
void TTBKCustomPageScroller::ConstrainedResize(int&, int&, int&, int&) {}

// ---- range and position ----

void TTBKCustomPageScroller::SetRange(int value) {
    // A range given by hand turns automatic range off so the next layout does not overwrite it.
    FAutoRange = false;
    DoSetRange(value);
}

void TTBKCustomPageScroller::DoSetRange(int value) {
    // A negative range is stored as 0.
    FRange = std::max(value, 0);
    UpdateButtons();
}

void TTBKCustomPageScroller::SetAutoRange(bool value) {
    if (FAutoRange == value) return;
    FAutoRange = value;
    // Turning automatic range off also drops the range to 0.
    if (value) CalcAutoRange();
    else SetRange(0);
}

void TTBKCustomPageScroller::SetButtonSize(int value) {
    if (FButtonSize == value) return;
    FButtonSize = value;
    UpdateButtons();
}

void TTBKCustomPageScroller::SetOrientation(TTBKPageScrollerOrientation value) {
    if (FOrientation == value) return;
    // The children are shifted along the old axis: bring them home before the axis changes.
    SetPosition(0);
    FOrientation = value;
    Realign();
}

void TTBKCustomPageScroller::EnableAutoRange() {
    // The range is recomputed only when the last lock goes; a call with no lock held does nothing.
    if (FAutoRangeLock > 0 && --FAutoRangeLock == 0) CalcAutoRange();
}

void TTBKCustomPageScroller::ScrollChildren(int delta) {
    if (delta == 0) return;
    // Alignment is held off while the children move so each move does not lay the others out
    // again.
    DisableAlign();
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (FOrientation == tpsoHorizontal) c->SetBounds(c->Left() + delta, c->Top(), c->Width(), c->Height());
        else c->SetBounds(c->Left(), c->Top() + delta, c->Width(), c->Height());
    }
    // The moves flag a pending alignment; clearing it stops EnableAlign from realigning and
    // undoing the shift.
    FControlState.Exclude(csAlignmentNeeded);
    EnableAlign();
}

void TTBKCustomPageScroller::SetPosition(int value) {
    // While the form is being read the value is stored as given, without clamping or moving
    // children, since the buttons and maximum are not known yet.
    if (ComponentState().Contains(csReading)) {
        FPosition = value;
        return;
    }
    value = std::clamp(value, 0, FMaxPosition);
    if (value == FPosition) return;
    const int oldOffset = tbkcore::ScrollOffset(FPosition, FButtonSize);
    FPosition = value;
    // Children move by the difference of the two offsets, so repeated calls never accumulate
    // drift.
    ScrollChildren(oldOffset - tbkcore::ScrollOffset(FPosition, FButtonSize));
    UpdateButtons();
}

void TTBKCustomPageScroller::ScrollToCenter(const TRect& rect) {
    const bool horizontal = FOrientation == tpsoHorizontal;
    SetPosition(tbkcore::CenteredPosition(FPosition, horizontal ? rect.Left : rect.Top,
                                          horizontal ? rect.Right : rect.Bottom, Extent()));
}

void TTBKCustomPageScroller::ScrollToCenter(TControl* control) {
    // The control's client origin is carried through screen coordinates into this scroller's
    // client coordinates.
    const TPoint origin = ScreenToClient(control->ClientToScreen(TPoint{0, 0}));
    ScrollToCenter(Bounds(origin.X, origin.Y, control->ClientWidth(), control->ClientHeight()));
}

void TTBKCustomPageScroller::CalcAutoRange() {
    // Suppressed while a lock is held, during WM_SIZE handling for example, and when the range is
    // set by hand.
    if (FAutoRangeLock > 0 || !FAutoRange) return;
    if (!AutoScrollEnabled()) {
        DoSetRange(0);
        return;
    }
    const bool horizontal = FOrientation == tpsoHorizontal;
    const TAlign startAlign = horizontal ? alLeft : alTop, endAlign = horizontal ? alRight : alBottom;
    const TAnchorKind startAnchor = horizontal ? akLeft : akTop, endAnchor = horizontal ? akRight : akBottom;
    std::vector<tbkcore::RangeChild> children;
    DisableAlign();
    const bool designing = ComponentState().Contains(csDesigning);
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        // The designer shows invisible children (unless they ask not to be), so they take room there.
        if (!c->Visible() && !(designing && !c->ControlStyle().Contains(csNoDesignVisible))) continue;
        // Children that span the cross axis take the client's cross size first, so that a child whose
        // length follows its width (a wrapping text) is measured as it will be laid out.
        const bool spansCrossAxis = c->Align() == startAlign || c->Align() == endAlign || c->Align() == alClient;
        if (spansCrossAxis) {
            if (horizontal) c->SetBounds(c->Left(), c->Top(), c->Width(), ClientHeight());
            else c->SetBounds(c->Left(), c->Top(), ClientWidth(), c->Height());
        }
        // Start-aligned children, and unaligned ones anchored to the start only, extend the range;
        // end-aligned children add to it; client-aligned ones count by their minimum length.
        tbkcore::RangeChild child;
        child.Start = horizontal ? c->Left() : c->Top();
        child.Length = horizontal ? c->Width() : c->Height();
        if (c->Align() == startAlign ||
            (c->Align() == alNone && c->Anchors().Contains(startAnchor) && !c->Anchors().Contains(endAnchor)))
            child.Role = tbkcore::RangeRole::Extends;
        else if (c->Align() == endAlign)
            child.Role = tbkcore::RangeRole::Adds;
        else if (c->Align() == alClient) {
            child.Role = tbkcore::RangeRole::Client;
            child.Length = horizontal ? GetMinWidth(c) : GetMinHeight(c);
        }
        children.push_back(child);
    }
    FControlState.Exclude(csAlignmentNeeded);
    EnableAlign();
    // The collected children, the position, the button size and the margin give the range through
    // the shared rules.
    DoSetRange(tbkcore::AutoScrollRange(children, FPosition, FButtonSize, FMargin));
}

void TTBKCustomPageScroller::UpdateButtons() {
    // The guard stops re-entry from the frame change and child moves below, and without a window
    // there is no frame to measure.
    if (FUpdatingButtons || !HandleAllocated()) return;
    FUpdatingButtons = true;
    bool realign = false;
    try {
        const tbkcore::ScrollButtonState s = tbkcore::UpdateScrollButtons(Extent(), FRange, FPosition, FButtonSize);
        FMaxPosition = s.MaxPosition;
        if (FPosition >= FMaxPosition) {
            // Pulling the position back moves the children with it, so they stay where the offset says.
            const int oldOffset = tbkcore::ScrollOffset(FPosition, FButtonSize);
            FPosition = FMaxPosition;
            ScrollChildren(oldOffset - tbkcore::ScrollOffset(FPosition, FButtonSize));
            realign = true;
        }
        // Nothing in the frame changes unless a button appears or disappears.
        if (s.Start != FStartButton || s.End != FEndButton) {
            FStartButton = s.Start;
            FEndButton = s.End;
            // The client area's origin moves with the start button, and the children are laid out anew: the
            // old client pixels are of no use at the new place. Kept, they would be copied as the screen
            // holds them now, with whatever still waits for its paint there (rows left behind by a scroll, a
            // neighbour's frame while the window grows under it), and count as painted.
            SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                         SWP_FRAMECHANGED | SWP_NOCOPYBITS | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            realign = true;
        }
    } catch (...) {
        FUpdatingButtons = false;
        // Realign is skipped during AlignControls, which lays the children out itself right after
        // this returns.
        if (realign && !FAligning) Realign();
        throw;
    }
    FUpdatingButtons = false;
    if (realign && !FAligning) Realign();
}

// ---- layout ----

void TTBKCustomPageScroller::AdjustClientRect(TRect& rect) const {
    if (FOrientation == tpsoHorizontal) {
        // The non-client buttons take their room out of the client area; adding it back and then
        // shifting by the position gives the rectangle the children are aligned into.
        if (FStartButton) rect.Left -= FButtonSize;
        if (FEndButton) rect.Right += FButtonSize;
        rect.Left -= FPosition;
        rect.Right -= FPosition;
        // For example horizontal, client 0 to 100, both buttons 10 and position 30 give -40 to 80;
        // a range of 200 then stretches it to -40 to 160.
        if (rect.Width() < FRange) rect.Right = rect.Left + FRange;
    } else {
        if (FStartButton) rect.Top -= FButtonSize;
        if (FEndButton) rect.Bottom += FButtonSize;
        rect.Top -= FPosition;
        rect.Bottom -= FPosition;
        if (rect.Height() < FRange) rect.Bottom = rect.Top + FRange;
    }
}

void TTBKCustomPageScroller::AlignControls(TRect& rect) {
    FAligning = true;
    try {
        // Range and buttons are settled first, since either can change the frame and the client
        // area.
        CalcAutoRange();
        UpdateButtons();
    } catch (...) {
        FAligning = false;
        throw;
    }
    FAligning = false;
    // The layer adjusted the rectangle before this call: the range and the buttons may have changed since.
    rect = ClientRect();
    AdjustClientRect(rect);
    TWinControl::AlignControls(rect);
}

// ---- scrolling on hover ----

int TTBKCustomPageScroller::HitTest(TPoint p) {
    RECT w;
    GetWindowRect(Handle(), &w);
    // The point is in screen coordinates; a point outside the window hits neither button.
    if (p.X < w.left || p.X >= w.right || p.Y < w.top || p.Y >= w.bottom) return HTNOWHERE;
    const bool horizontal = FOrientation == tpsoHorizontal;
    const int along = horizontal ? p.X : p.Y;
    const int start = horizontal ? w.left : w.top, end = horizontal ? w.right : w.bottom;
    // The first ButtonSize pixels along the axis are the start button and the last ButtonSize the
    // end button, when shown.
    if (FStartButton && along < start + FButtonSize) return HTSCROLLSTART;
    if (FEndButton && along >= end - FButtonSize) return HTSCROLLEND;
    return HTNOWHERE;
}

void TTBKCustomPageScroller::StopScrolling() {
    // Returns early when already idle so stray mouse moves do not repaint the frame each time.
    if (FScrollDirection == 0 && FScrollStep == 0 && !FScrollTimer->Enabled()) return;
    FScrollDirection = 0;
    FScrollStep = 0;
    FScrollTimer->SetEnabled(false);
    if (HandleAllocated() && IsWindowVisible(Handle())) RepaintButtons();
}

void TTBKCustomPageScroller::RepaintButtons() {
    // A wParam of 1 makes DrawNCArea paint the whole frame with no update region.
    if (HandleAllocated()) SendMessageW(Handle(), WM_NCPAINT, 1, 0);
}

void TTBKCustomPageScroller::NCMouseMove(TMessage& message) {
    // Asks for a non-client leave message, which stops the scrolling when the pointer leaves the
    // frame.
    CallTrackMouseEvent(Handle(), TME_LEAVE | TME_NONCLIENT);
    int direction = 0;
    if (FScrollOnHover && message.WParam == HTSCROLLSTART) direction = -1;
    else if (FScrollOnHover && message.WParam == HTSCROLLEND) direction = 1;
    if (direction == 0) {
        StopScrolling();
        TWinControl::Dispatch(message);
        return;
    }
    // Moving within the same button keeps the scroll running; a new direction restarts it from
    // step 0.
    if (direction == FScrollDirection) return;
    FScrollDirection = direction;
    FScrollStep = 0;
    FFirstScrollTick = true;
    // The first tick uses its own interval; HandleScrollTimer switches to the next interval after
    // it.
    FScrollTimer->SetInterval(tbkcore::kFirstScrollInterval);
    FScrollTimer->SetEnabled(true);
    RepaintButtons();
}

void TTBKCustomPageScroller::ScrollTimerTimer(TObject*) { HandleScrollTimer(); }

void TTBKCustomPageScroller::HandleScrollTimer() {
    POINT cursor;
    GetCursorPos(&cursor);
    RECT w;
    GetWindowRect(Handle(), &w);
    // Leaving the window between ticks ends the scroll even if no leave message came.
    if (!PtInRect(&w, cursor)) {
        StopScrolling();
        return;
    }
    if (FScrollDirection != 0) {
        // True when the previous step points the other way from the current direction, which calls
        // for repainting the buttons.
        const bool reversed = (FScrollStep < 0) != (FScrollDirection < 0) && FScrollStep != 0;
        FScrollStep = tbkcore::NextScrollStep(FScrollStep, FScrollDirection);
        const int old = FPosition;
        SetPosition(FPosition + FScrollStep);
        // An unchanged position means an end was reached; the timer stops and the buttons are
        // repainted.
        if (FPosition == old) {
            FScrollTimer->SetEnabled(false);
            RepaintButtons();
        } else if (FFirstScrollTick || reversed) {
            RepaintButtons();
        }
    } else {
        FScrollTimer->SetEnabled(false);
        FScrollStep = 0;
    }
    // Only the first tick uses the longer first interval.
    if (FFirstScrollTick) {
        FScrollTimer->SetInterval(tbkcore::kNextScrollInterval);
        FFirstScrollTick = false;
    }
}

// ---- non-client area ----

void TTBKCustomPageScroller::DrawNCArea(bool drawToDC, HDC dc, HRGN clip) {
    if (!FStartButton && !FEndButton) return;
    // Drawing either goes to a supplied DC as is, or to the window DC, which is clipped and
    // released here.
    HDC target = drawToDC ? dc : GetWindowDC(Handle());
    if (!target) return;
    RECT w;
    GetWindowRect(Handle(), &w);
    const TRect r = Rect(0, 0, w.right - w.left, w.bottom - w.top);
    const bool horizontal = FOrientation == tpsoHorizontal;
    const TRect startRect = horizontal ? Rect(r.Left, r.Top, r.Left + FButtonSize, r.Bottom)
                                       : Rect(r.Left, r.Top, r.Right, r.Top + FButtonSize);
    const TRect endRect = horizontal ? Rect(r.Right - FButtonSize, r.Top, r.Right, r.Bottom)
                                     : Rect(r.Left, r.Bottom - FButtonSize, r.Right, r.Bottom);
    TCanvas* canvas = New<TCanvas>();
    try {
        if (!drawToDC) {
            // The window DC is limited to the update region and then to the button strips, so the
            // inner area and children are left alone.
            SelectNCUpdateRgn(Handle(), target, clip);
            TRect inner = r;
            if (FStartButton) (horizontal ? inner.Left : inner.Top) += FButtonSize;
            if (FEndButton) (horizontal ? inner.Right : inner.Bottom) -= FButtonSize;
            ExcludeClipRect(target, inner.Left, inner.Top, inner.Right, inner.Bottom);
        }
        canvas->SetHandle(target);
        canvas->Brush()->SetColor(Color());
        // The whole frame gets the control colour first; the theme then paints each shown button,
        // pressed when the scroll runs its way.
        canvas->FillRect(r);
        if (CurrentTheme) {
            if (FStartButton)
                CurrentTheme->PaintPageScrollButton(canvas, startRect, horizontal ? PSB_HORZSTART : PSB_VERTSTART,
                                                    FScrollDirection == -1);
            if (FEndButton)
                CurrentTheme->PaintPageScrollButton(canvas, endRect, horizontal ? PSB_HORZEND : PSB_VERTEND,
                                                    FScrollDirection == 1);
        }
    } catch (...) {
        // The canvas is detached before it is freed and the window DC released, on failure as on
        // success.
        canvas->SetHandle(nullptr);
        canvas->Free();
        if (!drawToDC) ReleaseDC(Handle(), target);
        throw;
    }
    canvas->SetHandle(nullptr);
    canvas->Free();
    if (!drawToDC) ReleaseDC(Handle(), target);
}

void TTBKCustomPageScroller::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CM_PARENTCOLORCHANGED:
            // A change with no colour supplied gets the parent's effective colour filled in before
            // default handling.
            if (message.WParam == 0) {
                message.WParam = 1;
                message.LParam = GetEffectiveColor(Parent());
            }
            break;
        case WM_NCCALCSIZE: {
            // After default handling sizes the client area, the shown buttons cut into it along
            // the axis.
            TWinControl::Dispatch(message);
            RECT* r = reinterpret_cast<RECT*>(message.LParam);
            if (FOrientation == tpsoHorizontal) {
                if (FStartButton) r->left += FButtonSize;
                if (FEndButton) r->right -= FButtonSize;
            } else {
                if (FStartButton) r->top += FButtonSize;
                if (FEndButton) r->bottom -= FButtonSize;
            }
            message.Result = 0;
            return;
        }
        case WM_NCHITTEST:
            TWinControl::Dispatch(message);
            // Only points default handling puts outside the client area are tested against the
            // buttons.
            if (message.Result != HTCLIENT) {
                const int code = HitTest(TPoint{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)});
                if (code != HTNOWHERE) message.Result = code;
            }
            return;
        case WM_NCMOUSEMOVE:
            NCMouseMove(message);
            return;
        case WM_NCMOUSELEAVE:
        case WM_MOUSEMOVE:
            StopScrolling();
            break;
        case WM_NCPAINT:
            // A wParam of 1 stands for the whole frame; any other value is the update region.
            DrawNCArea(false, nullptr, message.WParam == 1 ? nullptr : reinterpret_cast<HRGN>(message.WParam));
            message.Result = 0;
            return;
        case WM_SIZE:
            // The raised flag keeps UpdateButtons from running while the range is recomputed for
            // the new size.
            FUpdatingButtons = true;
            try {
                CalcAutoRange();
            } catch (...) {
                FUpdatingButtons = false;
                throw;
            }
            FUpdatingButtons = false;
            TWinControl::Dispatch(message);
            // The lock keeps Resizing from recomputing the range while it runs; it is dropped
            // again on failure too.
            ++FAutoRangeLock;
            try {
                Resizing();
            } catch (...) {
                --FAutoRangeLock;
                throw;
            }
            --FAutoRangeLock;
            return;
        default:
            break;
    }
    TWinControl::Dispatch(message);
}

const TMetaClass& TTBKPageScroller::StaticClass() {
    // Properties with their defaults; Range is written to the form only when IsRangeStored says
    // so.
    static const TMetaClass info = TClassDef<TTBKPageScroller>("TTBKPageScroller")
        .Prop("AutoRange", &TTBKPageScroller::AutoRange, &TTBKPageScroller::SetAutoRange, false)
        .Prop("ButtonSize", &TTBKPageScroller::ButtonSize, &TTBKPageScroller::SetButtonSize, 10)
        .Prop("Color", &TTBKPageScroller::Color, &TTBKPageScroller::SetColor, clBtnFace)
        .Prop("Margin", &TTBKPageScroller::Margin, &TTBKPageScroller::SetMargin, 0)
        .Prop("Orientation", &TTBKPageScroller::Orientation, &TTBKPageScroller::SetOrientation, tpsoVertical)
        .Prop("ParentColor", &TTBKPageScroller::ParentColor, &TTBKPageScroller::SetParentColor, true)
        .Prop("Range", &TTBKPageScroller::Range, &TTBKPageScroller::SetRange, 0)
        .Stored(static_cast<bool (TTBKPageScroller::*)() const>(&TTBKPageScroller::IsRangeStored));
    return info;
}
