/*
 * Scrolls a window's children past a client area that is smaller than their extent. FPosition is
 * the scroll offset. Moving it shifts every child by the opposite amount, so the extent adds it
 * back to recover the unscrolled layout. UpdateScrollBars sizes both window scroll bars to that
 * extent, repeating while one bar's appearance changes the other's client size, then clamps the
 * position. Bar messages, resizes and child changes all end in ScrollTo or UpdateScrollBars.
 */
#include "forms/ScrollingWinControl.h"

#include <algorithm>
#include <tuple>

#include "rtl/ClassDef.h"
#include "rtl/Messages.h"

namespace {

// One click on a scroll bar arrow moves the content by this many pixels.
constexpr int kLineStep = 16;

// The least scroll that brings [low, high) inside [0, size): the low edge wins when it cannot all show.
int ShiftIntoView(int low, int high, int size) {
    // A rect starting at -20 gives -20. A rect [50, 250) in size 200 gives min(50, 50) = 50. A
    // rect [10, 400) gives 10, so its top edge stays visible.
    if (low < 0) return low;
    if (high > size) return std::min(high - size, low);
    return 0;
}

}  // namespace

// ============================================================================== TScrollingWinControl

const TMetaClass& TScrollingWinControl::StaticClass() {
    static const TMetaClass info = TClassDef<TScrollingWinControl>("TScrollingWinControl");
    return info;
}

TScrollingWinControl::TScrollingWinControl(TComponent* owner) : TWinControl(owner) {
    FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
}

void TScrollingWinControl::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.Style |= WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN;
}

void TScrollingWinControl::CreateWnd() {
    TWinControl::CreateWnd();
    UpdateScrollBars();
}

TPoint TScrollingWinControl::ContentExtent() const {
    TPoint extent{0, 0};
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* child = Controls(i);
        if (!child->Visible()) continue;
        // A child now at Left -20 with Width 50 under position 30 reaches 60, which is where it
        // ends unscrolled.
        extent.X = std::max(extent.X, child->Left() + child->Width() + FPosition.X);
        extent.Y = std::max(extent.Y, child->Top() + child->Height() + FPosition.Y);
    }
    return extent;
}

TPoint TScrollingWinControl::MaxPosition() const {
    const TPoint extent = ContentExtent();
    const TRect client = ClientRect();
    // Content of 500 in a client of 200 allows positions 0 to 300. Content smaller than the client
    // allows only 0.
    return TPoint{std::max(0, extent.X - client.Width()), std::max(0, extent.Y - client.Height())};
}

void TScrollingWinControl::UpdateScrollBars() {
    // The guard stops re-entry, since setting the bars can resize the client and send WM_SIZE back
    // here.
    if (!HandleAllocated() || FUpdatingBars) return;
    FUpdatingBars = true;
    // Showing or hiding one bar narrows or widens the client area, which may change the other bar's need:
    // repeat until the client size settles (twice at most in practice).
    for (int round = 0; round < 3; ++round) {
        const TRect before = ClientRect();
        const TPoint extent = ContentExtent();
        for (const auto& [bar, size, range] : {std::tuple{SB_HORZ, before.Width(), extent.X},
                                               std::tuple{SB_VERT, before.Height(), extent.Y}}) {
            // The range runs from 0 to extent - 1 with a page of one client size, so the bar is
            // not needed once the page covers the whole extent.
            SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, range - 1),
                            static_cast<UINT>(std::max(0, size)), bar == SB_HORZ ? FPosition.X : FPosition.Y, 0};
            SetScrollInfo(Handle(), bar, &info, TRUE);
        }
        if (ClientRect() == before) break;
    }
    FUpdatingBars = false;
    // A grown client area or a shrunk content may leave the position past its end.
    const TPoint most = MaxPosition();
    ScrollTo(TPoint{std::min(FPosition.X, most.X), std::min(FPosition.Y, most.Y)});
}

void TScrollingWinControl::ScrollTo(TPoint position) {
    const TPoint most = MaxPosition();
    // Clamped here, so every caller may pass any position.
    position.X = std::clamp(position.X, 0, most.X);
    position.Y = std::clamp(position.Y, 0, most.Y);
    const int dx = position.X - FPosition.X, dy = position.Y - FPosition.Y;
    if (dx == 0 && dy == 0) return;
    FPosition = position;
    // The content moves against the position.
    ScrollBy(-dx, -dy);
    if (!HandleAllocated()) return;
    SetScrollPos(Handle(), SB_HORZ, FPosition.X, TRUE);
    SetScrollPos(Handle(), SB_VERT, FPosition.Y, TRUE);
}

void TScrollingWinControl::ScrollInView(TControl* control) {
    if (!control || control == this) return;
    TRect rect = control->BoundsRect();
    const TWinControl* parent = control->Parent();
    // Adds each intermediate parent's offset, so the rect ends up relative to this control's
    // client area.
    for (; parent && parent != this; parent = parent->Parent()) {
        rect.Left += parent->Left();
        rect.Right += parent->Left();
        rect.Top += parent->Top();
        rect.Bottom += parent->Top();
    }
    if (!parent) return;  // not inside this control
    // Brings the bars and the extent up to date before MaxPosition is used.
    UpdateScrollBars();
    const TRect client = ClientRect();
    ScrollTo(TPoint{FPosition.X + ShiftIntoView(rect.Left, rect.Right, client.Width()),
                    FPosition.Y + ShiftIntoView(rect.Top, rect.Bottom, client.Height())});
}

void TScrollingWinControl::HandleScroll(int bar, WORD code) {
    SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(Handle(), bar, &info);
    const int page = static_cast<int>(info.nPage);
    int position = info.nPos;
    switch (code) {
        case SB_LINEUP: position -= kLineStep; break;
        case SB_LINEDOWN: position += kLineStep; break;
        case SB_PAGEUP: position -= page; break;
        case SB_PAGEDOWN: position += page; break;
        case SB_THUMBTRACK:
        // nTrackPos holds the full position, where the position in the message's wParam is only 16
        // bits.
        case SB_THUMBPOSITION: position = info.nTrackPos; break;
        case SB_TOP: position = 0; break;
        case SB_BOTTOM: position = info.nMax; break;
        // Other codes, such as SB_ENDSCROLL, change nothing.
        default: return;
    }
    // The position is passed on as computed, without a limit applied here.
    if (bar == SB_HORZ) SetHorzPosition(position);
    else SetVertPosition(position);
}

void TScrollingWinControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_HSCROLL:
        case WM_VSCROLL:
            // Only this window's own bars; a scroll bar control's notices carry its window.
            if (message.LParam == 0) {
                HandleScroll(message.Msg == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(message.WParam));
                message.Result = 0;
                return;
            }
            break;
        case WM_SIZE:
        case CM_CONTROLCHANGE:      // a child inserted
        case CM_CONTROLLISTCHANGE:  // a child gone from the list
            // The base handles the message first, so the new size or child list is in place before
            // the bars are measured.
            TWinControl::Dispatch(message);
            UpdateScrollBars();
            return;
        default:
            break;
    }
    TWinControl::Dispatch(message);
}

// ======================================================================================== TScrollBox

const TMetaClass& TScrollBox::StaticClass() {
    static const TMetaClass info = TClassDef<TScrollBox>("TScrollBox")
        .Prop("BorderStyle", &TScrollBox::BorderStyle, &TScrollBox::SetBorderStyle, bsSingle);
    return info;
}

TScrollBox::TScrollBox(TComponent* owner) : TScrollingWinControl(owner) {
    // The default size of a new scroll box.
    SetBounds(0, 0, 185, 41);
}

void TScrollBox::CreateParams(TCreateParams& params) {
    TScrollingWinControl::CreateParams(params);
    if (FBorderStyle == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TScrollBox::SetBorderStyle(TBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    // The border is an extended window style set only at creation, so a change needs a new window.
    RecreateWnd();
}
