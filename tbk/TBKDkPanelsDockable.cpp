// TTBKDockablePanel: properties, sizes per state, saved sizes, colour and theme changes, and the messages it
// takes (the frame, hit codes and cursor are in TBKDkPanelsDockableFrame.cpp).

#include "tbk/TBKDkPanelsDockable.h"

#include "tbk/TBKDkPanelsMultiDock.h"
#include "tbk/TBKFloating.h"
#include "tbk/core/DockedResize.h"

namespace {

// These flags give a frame-only refresh. Position, size, Z order and activation stay as they are,
// while SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE again.
constexpr UINT kFrameOnly = SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;

// Sets SizeGuard for a scope.
class TSizeGuardScope {
public:
    // The previous value is saved, so a nested scope restores the outer scope's true instead of
    // clearing the guard early.
    explicit TSizeGuardScope(bool& guard) : FGuard(guard), FOld(guard) { FGuard = true; }
    ~TSizeGuardScope() { FGuard = FOld; }
    // Copies are forbidden, since a copy would restore the saved value a second time.
    TSizeGuardScope(const TSizeGuardScope&) = delete;
    TSizeGuardScope& operator=(const TSizeGuardScope&) = delete;

private:
    bool& FGuard;
    bool FOld;
};

}  // namespace

const TMetaClass& TTBKDockablePanel::StaticClass() {
    // The defaults here match the field initialisers in the header. FullSize, Height and Width are
    // not stored because the panel's size is rebuilt from the docked, floating and split sizes
    // saved below.
    static const TMetaClass info = TClassDef<TTBKDockablePanel>("TTBKDockablePanel")
        .Prop("MaxClientHeight", &Self::MaxClientHeight, &Self::SetMaxClientHeight, 0)
        .Prop("MaxClientWidth", &Self::MaxClientWidth, &Self::SetMaxClientWidth, 0)
        .Prop("MinClientHeight", &Self::MinClientHeight, &Self::SetMinClientHeight, 32)
        .Prop("MinClientWidth", &Self::MinClientWidth, &Self::SetMinClientWidth, 32)
        .Prop("BorderSize", &Self::BorderSize, &Self::SetBorderSize, 0)
        .Prop("CaptionRotation", &Self::CaptionRotation, &Self::SetCaptionRotation, dpcrAuto)
        .Prop("Color", &Self::Color, &Self::SetColor, clNone)
        .Prop("CloseButtonWhenDocked", &Self::CloseButtonWhenDocked, &Self::SetCloseButtonWhenDocked, true)
        .Prop("DblClickUndock", &Self::DblClickUndock, &Self::SetDblClickUndock, false)
        .Prop("DockedWidth", &Self::DockedWidth, &Self::SetDockedWidth, 128)
        .Prop("DockedHeight", &Self::DockedHeight, &Self::SetDockedHeight, 128)
        .Prop("FloatingWidth", &Self::FloatingWidth, &Self::SetFloatingWidth, 0)
        .Prop("FloatingHeight", &Self::FloatingHeight, &Self::SetFloatingHeight, 0)
        .Redeclare("FullSize").Stored(false)  // always on: the panel spans its row
        .Redeclare("Height").Stored(false)
        .Redeclare("Width").Stored(false)
        .Prop("ShowCaptionWhenDocked", &Self::ShowCaptionWhenDocked, &Self::SetShowCaptionWhenDocked, true)
        .Prop("SplitHeight", &Self::SplitHeight, &Self::SetSplitHeight, 0)
        .Prop("SplitWidth", &Self::SplitWidth, &Self::SetSplitWidth, 0)
        .Prop("SupportedDocks", &Self::SupportedDocks, &Self::SetSupportedDocks, TDockKinds{dkStandardDock, dkMultiDock})
        .Prop("SmoothDockedResize", &Self::SmoothDockedResize, &Self::SetSmoothDockedResize, true)
        .Prop("SnapDistance", &Self::SnapDistance, &Self::SetSnapDistance, 0)
        .Event("OnDockedResizing", &Self::OnDockedResizing);
    return info;
}

TTBKDockablePanel::TTBKDockablePanel(TComponent* owner) : TTBCustomDockableWindow(owner) {
    SetCloseButtonWhenDocked(true);
    SetDblClickUndock(false);
    {
        // The guard stops SizeChanging from recording this initial 128 x 128 as a docked or
        // floating size.
        TSizeGuardScope guard(SizeGuard);
        SetBounds(Left(), Top(), 128, 128);
    }
    SetFullSize(true);
    SetColor(clNone);
    // This registration is undone in BeforeDestruction, before the base class tears the window
    // down.
    AddThemeNotification(this);
    UpdateEffectiveColor();
}

void TTBKDockablePanel::BeforeDestruction() {
    RemoveThemeNotification(this);
    TTBCustomDockableWindow::BeforeDestruction();
}

// ---- view type, caption and frame sizes ----

int TTBKDockablePanel::CaptionBandHeight() { return GetSystemMetrics(SM_CYSMCAPTION); }

int TTBKDockablePanel::GetViewType() const {
    // Floating and resizable bits are added to the dock-panel family according to the current
    // state.
    int viewType = TVT_DOCKPANEL | 0x0001;
    if (Floating()) viewType |= TVT_FLOATING;
    if (Resizable()) viewType |= TVT_RESIZABLE;
    return viewType;
}

bool TTBKDockablePanel::IsVertCaptionOn(const TTBDock* dock) const {
    // With dpcrAuto the caption runs vertically on top and bottom docks and horizontally on left
    // and right docks. Without a dock the caption is always horizontal.
    switch (FCaptionRotation) {
        case dpcrAlwaysHorz:
            return false;
        case dpcrAlwaysVert:
            return dock != nullptr;
        default:
            return dock != nullptr && !dock->IsLeftRight();
    }
}

bool TTBKDockablePanel::IsVertCaption() { return IsVertCaptionOn(IsDocked() ? CurrentDock() : nullptr); }

TSize2 TTBKDockablePanel::DockedNCSizeOn(const TTBDock* dock) const {
    TSize2 size{2 * kDockedFrame, 2 * kDockedFrame};
    // A vertical caption adds its band to the width, a horizontal one to the height. For example,
    // with a 17-pixel small caption and the 2-pixel frame, a horizontal caption gives 4 wide by 21
    // tall.
    if (FShowCaptionWhenDocked) (IsVertCaptionOn(dock) ? size.cx : size.cy) += CaptionBandHeight();
    return size;
}

TPoint TTBKDockablePanel::CalcNCSizes() {
    // Undocked, the panel reports no non-client size of its own.
    if (!IsDocked()) return {0, 0};
    const TSize2 nc = DockedNCSizeOn(CurrentDock());
    return {nc.cx, nc.cy};
}

TPoint TTBKDockablePanel::CalcSize(const TTBDock* dock) {
    if (dock) {
        const TSize2 nc = DockedNCSizeOn(dock);
        // On a left or right dock the width is the panel's docked width and the height fills the
        // dock less the frame. On a top or bottom dock it is the reverse.
        if (dock->IsLeftRight()) return {FDockedWidth, dock->ClientHeight() - nc.cy};
        return {dock->ClientWidth() - nc.cx, FDockedHeight};
    }
    // Floating: a size not known yet comes from where the panel was docked last.
    TTBDockType left = FLeftDockType;
    TPoint leftClient = FLeftClientSize;
    // While the panel is still docked, the current dock and client size take precedence over those
    // recorded at the last SetParent.
    if (IsDocked()) {
        left = TBGetDockTypeOf(CurrentDock(), false);
        const TPoint nc = CalcNCSizes();
        leftClient = {Width() - nc.X, Height() - nc.Y};
    }
    // Only a 0 (not yet known) size is filled in, so once set a floating size persists. Leaving a
    // top dock at client size 600 x 128 with docked size 128 x 128 gives a floating width of 600
    // (the width spanned there). The height becomes 128 (FDockedHeight), because the dock was not
    // left/right.
    if (FFloatingWidth == 0) FFloatingWidth = left == dtTopBottom ? leftClient.X : FDockedWidth;
    if (FFloatingHeight == 0) FFloatingHeight = left == dtLeftRight ? leftClient.Y : FDockedHeight;
    return {FFloatingWidth, FFloatingHeight};
}

TPoint TTBKDockablePanel::DoArrange(bool, TTBDockType, bool newFloating, TTBDock* newDock) {
    // The canMoveControls and previous dock type arguments do not affect the result.
    return CalcSize(newFloating ? nullptr : newDock);
}

TPoint TTBKDockablePanel::GetBaseSize() { return CalcSize(IsDocked() ? CurrentDock() : nullptr); }

bool TTBKDockablePanel::CanDockTo(TTBDock* dock) {
    // The base class's check runs first. A TTBKMultiDock then counts as a multi dock and any other
    // dock as standard, and that kind must be in SupportedDocks.
    if (!TTBCustomDockableWindow::CanDockTo(dock)) return false;
    return FSupportedDocks.Contains(dock->Is<TTBKMultiDock>() ? dkMultiDock : dkStandardDock);
}

void TTBKDockablePanel::GetMinMaxSize(int& minClientWidth, int& minClientHeight, int& maxClientWidth,
                                      int& maxClientHeight) {
    minClientWidth = FMinClientWidth;
    minClientHeight = FMinClientHeight;
    maxClientWidth = FMaxClientWidth;
    maxClientHeight = FMaxClientHeight;
}

void TTBKDockablePanel::ConstrainedResize(int& minWidth, int& minHeight, int& maxWidth, int& maxHeight) {
    const TPoint nc = CalcNCSizes();
    // A limit of 0 leaves the caller's value alone. Other limits are client sizes, so the frame is
    // added: a minimum of 32 with a 4-pixel frame gives 36.
    if (FMinClientWidth > 0) minWidth = FMinClientWidth + nc.X;
    if (FMinClientHeight > 0) minHeight = FMinClientHeight + nc.Y;
    if (FMaxClientWidth > 0) maxWidth = FMaxClientWidth + nc.X;
    if (FMaxClientHeight > 0) maxHeight = FMaxClientHeight + nc.Y;
    TTBCustomDockableWindow::ConstrainedResize(minWidth, minHeight, maxWidth, maxHeight);
}

// Every proposed auto size is accepted.
bool TTBKDockablePanel::CanAutoSize(int&, int&) { return true; }

void TTBKDockablePanel::AdjustClientRect(TRect& rect) const {
    TTBCustomDockableWindow::AdjustClientRect(rect);
    // BorderSize insets the client rectangle equally on all four sides, so aligned children keep
    // that gap.
    rect = Rect(rect.Left + FBorderSize, rect.Top + FBorderSize, rect.Right - FBorderSize, rect.Bottom - FBorderSize);
}

TPoint TTBKDockablePanel::GetFloatingBorderSize() {
    TPoint border{0, 0};
    // Without a theme the floating border is zero.
    if (CurrentTheme) CurrentTheme->GetViewBorder(GetViewType() | TVT_FLOATING, border);
    return border;
}

// ---- sizes ----

void TTBKDockablePanel::SetGuardedBounds(int width, int height) {
    TSizeGuardScope guard(SizeGuard);
    SetBounds(Left(), Top(), width, height);
}

void TTBKDockablePanel::SetDockedWidth(int value) {
    // The value is clamped to the minimum client width first. An equal value then returns without
    // rearranging the dock.
    value = std::max(value, FMinClientWidth);
    if (value == FDockedWidth) return;
    FDockedWidth = value;
    // Only a left/right dock uses the docked width as the panel's width. Elsewhere the value is
    // just kept for later.
    if (!DockedLeftRight()) return;
    // The frame is added to the client width, and the guard keeps SizeChanging from writing the
    // result back.
    SetGuardedBounds(value + CalcNCSizes().X, Height());
    // The dock's thickness follows the panel.
    CurrentDock()->ArrangeToolbars();
}

void TTBKDockablePanel::SetDockedHeight(int value) {
    value = std::max(value, FMinClientHeight);
    if (value == FDockedHeight) return;
    FDockedHeight = value;
    // Only a top/bottom dock uses the docked height. Elsewhere it is only stored.
    if (!DockedTopBottom()) return;
    SetGuardedBounds(Width(), value + CalcNCSizes().Y);
    CurrentDock()->ArrangeToolbars();
}

void TTBKDockablePanel::SetFloatingWidth(int value) {
    // A negative value becomes 0, which CalcSize treats as not yet known. The minimum client width
    // applies only while floating, so a docked panel can still hold 0.
    value = std::max(value, 0);
    if (!IsDocked()) value = std::max(value, FMinClientWidth);
    if (value == FFloatingWidth) return;
    FFloatingWidth = value;
    // While docked the floating width is only stored, ready for the next undock.
    if (!IsDocked()) SetGuardedBounds(value, Height());
}

void TTBKDockablePanel::SetFloatingHeight(int value) {
    value = std::max(value, 0);
    if (!IsDocked()) value = std::max(value, FMinClientHeight);
    if (value == FFloatingHeight) return;
    FFloatingHeight = value;
    if (!IsDocked()) SetGuardedBounds(Width(), value);
}

TTBKMultiDock* TTBKDockablePanel::MultiDock() const {
    // This is nullptr when the panel is floating or sits in a standard dock.
    return IsDocked() ? dynamic_cast<TTBKMultiDock*>(CurrentDock()) : nullptr;
}

void TTBKDockablePanel::SetSplitWidth(int value) {
    value = std::max(value, 0);
    if (value == FSplitWidth) return;
    FSplitWidth = value;
    // Only a top/bottom multi dock is rearranged for a split width change, and only a left/right
    // one for a split height change.
    if (TTBKMultiDock* dock = MultiDock(); dock && !dock->IsLeftRight()) dock->ArrangeToolbars();
}

void TTBKDockablePanel::SetSplitHeight(int value) {
    value = std::max(value, 0);
    if (value == FSplitHeight) return;
    FSplitHeight = value;
    if (TTBKMultiDock* dock = MultiDock(); dock && dock->IsLeftRight()) dock->ArrangeToolbars();
}

void TTBKDockablePanel::SetBorderSize(int value) {
    if (value == FBorderSize) return;
    FBorderSize = value;
    // Realign relays the children within the rectangle that AdjustClientRect now insets by the new
    // border.
    Realign();
}

void TTBKDockablePanel::SetCaptionRotation(TDPCaptionRotation value) {
    if (value == FCaptionRotation) return;
    FCaptionRotation = value;
    // Only the docked frame depends on the caption's direction. The frame-only SetWindowPos makes
    // WM_NCCALCSIZE recompute it.
    if (IsDocked() && HandleAllocated()) SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, kFrameOnly);
}

void TTBKDockablePanel::SetShowCaptionWhenDocked(bool value) {
    if (value == FShowCaptionWhenDocked) return;
    FShowCaptionWhenDocked = value;
    if (IsDocked() && HandleAllocated()) SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, kFrameOnly);
}

void TTBKDockablePanel::SetSnapDistance(int value) {
    // A negative distance becomes 0, and the value is passed on at once in case the panel is
    // already floating.
    FSnapDistance = std::max(value, 0);
    HandOverSnapDistance();
}

// The themed floating parent snaps the floating panel to the work area's edges.
void TTBKDockablePanel::HandOverSnapDistance() {
    // This does nothing unless the parent is the themed floating parent.
    if (auto* floating = dynamic_cast<TTBKFloatingWindowParent*>(Parent())) floating->SetSnapDistance(FSnapDistance);
}

TTBFloatingWindowParentClass TTBKDockablePanel::GetFloatingWindowParentClass() {
    return TTBFloatingWindowParentClass::Of<TTBKFloatingWindowParent>();
}

void TTBKDockablePanel::SizeChanging(int newWidth, int newHeight) {
    // Sizes the panel or its multi dock set under the guard are not recorded. Other resizes store
    // the outer size less the frame on each axis the current state owns. On a left dock with a 4 x
    // 21 frame, a width of 200 records a docked width of 196 and records no height.
    if (SizeGuard) return;
    const TPoint nc = CalcNCSizes();
    if (DockedLeftRight())
        FDockedWidth = newWidth - nc.X;
    else if (Floating())
        FFloatingWidth = newWidth - nc.X;
    if (DockedTopBottom())
        FDockedHeight = newHeight - nc.Y;
    else if (Floating())
        FFloatingHeight = newHeight - nc.Y;
}

void TTBKDockablePanel::SetParent(TWinControl* parent) {
    // The dock is recorded before the base class reparents, while CurrentDock and the frame size
    // still describe the dock being left.
    if (IsDocked() && parent != CurrentDock()) {
        // Where the panel leaves from: a floating size not known yet starts from it.
        FLeftDockType = TBGetDockTypeOf(CurrentDock(), false);
        const TPoint nc = CalcNCSizes();
        FLeftClientSize = {Width() - nc.X, Height() - nc.Y};
    }
    TTBCustomDockableWindow::SetParent(parent);
    // This runs after reparenting, so a new floating parent receives the snap distance.
    HandOverSnapDistance();
}

// ---- saved positions ----

void TTBKDockablePanel::WritePositionData(const TTBWritePositionData& data) {
    TTBCustomDockableWindow::WritePositionData(data);
    // The keys are written under the panel's Name next to the base class's position data.
    const std::pair<const char*, int> values[] = {
        {"DPDockedWidth", FDockedWidth},     {"DPDockedHeight", FDockedHeight}, {"DPFloatingWidth", FFloatingWidth},
        {"DPFloatingHeight", FFloatingHeight}, {"DPSplitWidth", FSplitWidth},   {"DPSplitHeight", FSplitHeight}};
    for (const auto& [key, value] : values) data.WriteIntProc(Name(), key, value, data.ExtraData);
}

// A stored size goes straight into its field (no setter runs), clamped as the setters would and to a size
// that cannot overflow once the frame is added: a hand-edited store must not leave a panel that cannot be
// grabbed.
void TTBKDockablePanel::ReadPositionData(const TTBReadPositionData& data) {
    TTBCustomDockableWindow::ReadPositionData(data);
    // The field's current value is the default when the key is absent.
    auto read = [&](const char* key, int& field, int minimum) {
        field = tbkcore::ClampLoadedSize(data.ReadIntProc(Name(), key, field, data.ExtraData), minimum);
    };
    // Docked sizes are clamped with the minimum client size. Floating and split sizes are clamped
    // with 0, which keeps 0 meaning not yet known.
    read("DPDockedWidth", FDockedWidth, FMinClientWidth);
    read("DPDockedHeight", FDockedHeight, FMinClientHeight);
    read("DPFloatingWidth", FFloatingWidth, 0);
    read("DPFloatingHeight", FFloatingHeight, 0);
    read("DPSplitWidth", FSplitWidth, 0);
    read("DPSplitHeight", FSplitHeight, 0);
}

// ---- colour ----

void TTBKDockablePanel::UpdateEffectiveColor() {
    // The panel's own colour wins, then the theme's view colour, then clBtnFace when there is no
    // theme.
    if (Color() != clNone)
        FEffectiveColor = Color();
    else if (CurrentTheme)
        FEffectiveColor = CurrentTheme->GetViewColor(GetViewType());
    else
        FEffectiveColor = clBtnFace;
}

void TTBKDockablePanel::SendEffectiveColor(TControl* child) {
    // This is sent to one inserted child, with WParam 1 and the colour in LParam, matching the
    // broadcast below.
    child->Perform(CM_PARENTCOLORCHANGED, 1, static_cast<LPARAM>(FEffectiveColor));
}

void TTBKDockablePanel::BroadcastEffectiveColor() {
    TMessage message{CM_PARENTCOLORCHANGED, 1, static_cast<LPARAM>(FEffectiveColor), 0};
    Broadcast(message);
}

void TTBKDockablePanel::ColorChanged(TMessage& message) {
    UpdateEffectiveColor();
    // The effective colour is updated before the base class handles the change. A docked panel
    // then redraws its frame and children at once, and the children receive the new colour last.
    TTBCustomDockableWindow::Dispatch(message);
    if (IsDocked() && HandleAllocated())
        RedrawWindow(Handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    Invalidate();
    BroadcastEffectiveColor();
}

// Recomputes the frame of `control`, keeping its client area the same size and centred where it was.
void TTBKDockablePanel::RefreshFrame(TWinControl* control) {
    HWND wnd = control->Handle();
    RECT before;
    GetClientRect(wnd, &before);
    SetWindowPos(wnd, nullptr, 0, 0, 0, 0, kFrameOnly | SWP_NOREDRAW);
    RECT after;
    GetClientRect(wnd, &after);
    // dx and dy are how much the client area shrank. The window grows by that much and moves half
    // of it up and left. A client 100 wide before and 96 after gives dx 4, so the window becomes 4
    // wider and moves 2 to the left.
    const int dx = (before.right - before.left) - (after.right - after.left);
    const int dy = (before.bottom - before.top) - (after.bottom - after.top);
    if (dx != 0 || dy != 0) {
        RECT window;
        GetWindowRect(wnd, &window);
        POINT origin{window.left, window.top};
        // A child window is placed in its parent's client coordinates, while a top-level window
        // keeps screen coordinates.
        if (HWND parent = GetParent(wnd); parent && (GetWindowLongW(wnd, GWL_STYLE) & WS_CHILD))
            ::ScreenToClient(parent, &origin);
        SetWindowPos(wnd, nullptr, origin.x - dx / 2, origin.y - dy / 2, window.right - window.left + dx,
                     window.bottom - window.top + dy, SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
}

void TTBKDockablePanel::ThemeChanged(TMessage& message) {
    // WParam 1 opens a batch of updates and 3 closes it and applies the theme. Other values are
    // ignored.
    if (message.WParam == 1) {
        BeginUpdate();
    } else if (message.WParam == 3) {
        EndUpdate();
        UpdateEffectiveColor();
        TWinControl* floating = FloatingParent();
        // A floating panel's frame belongs to its floating parent, which is skipped while it is
        // being destroyed. Otherwise the panel's own frame is refreshed if it has a window.
        if (Floating() && floating && floating->HandleAllocated() &&
            !floating->ComponentState().Contains(csDestroying))
            RefreshFrame(floating);
        else if (HandleAllocated())
            RefreshFrame(this);
        Invalidate();
        BroadcastEffectiveColor();
    }
}

void TTBKDockablePanel::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CM_COLORCHANGED:
            ColorChanged(message);
            return;
        case CM_CONTROLCHANGE:
            TTBCustomDockableWindow::Dispatch(message);
            // A non-zero LParam marks the control in WParam as being inserted. It is given the
            // effective colour only when the panel has no colour of its own.
            if (message.LParam && Color() == clNone) SendEffectiveColor(reinterpret_cast<TControl*>(message.WParam));
            return;
        case CM_TEXTCHANGED:
            TTBCustomDockableWindow::Dispatch(message);
            // The caption text is drawn in the non-client area, on the panel when docked and on
            // the floating parent when floating. Only that frame is invalidated.
            if (IsDocked() && HandleAllocated())
                RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
            else if (Floating() && FloatingParent() && FloatingParent()->HandleAllocated())
                RedrawWindow(FloatingParent()->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
            return;
        case TBM_GETEFFECTIVECOLOR:
            // The colour is returned in WParam, and Result 1 marks the message as answered.
            message.WParam = static_cast<WPARAM>(FEffectiveColor);
            message.Result = 1;
            return;
        case TBM_GETVIEWTYPE:
            message.Result = GetViewType();
            return;
        case TBM_THEMECHANGE:
            ThemeChanged(message);
            return;
        case WM_ERASEBKGND: {
            RECT r;
            GetClientRect(Handle(), &r);
            // The background is filled with the effective colour, so a panel set to clNone shows
            // the theme's colour. A new brush is created and deleted on each erase.
            HBRUSH brush = CreateSolidBrush(ColorToRGB(FEffectiveColor));
            FillRect(reinterpret_cast<HDC>(message.WParam), &r, brush);
            DeleteObject(brush);
            message.Result = 1;
            return;
        }
        case WM_NCCALCSIZE:
            NCCalcSize(message);
            return;
        case WM_NCHITTEST:
            NCHitTest(message);
            return;
        case WM_NCLBUTTONDOWN:
            NCLButtonDown(message);
            return;
        case WM_SETCURSOR:
            SetCursorMessage(message);
            return;
        case WM_WINDOWPOSCHANGED:
            WindowPosChanged(message);
            return;
        default:
            TTBCustomDockableWindow::Dispatch(message);
    }
}
