// TTBDock: the strip along a form edge that holds dockable windows in rows.

#include <algorithm>

#include "rtl/SysUtils.h"
#include "toolbar/TBDock.h"
#include "toolbar/Tbcommon.h"
#include "toolbar/Tbconsts.h"

namespace {

bool Designing(const TComponent* c) { return c->ComponentState().Contains(csDesigning); }
bool Loading(const TComponent* c) { return c->ComponentState().Contains(csLoading); }

// Counts how many of the two lines are set, from 0 to 2. Each set line takes one pixel of
// non-client space, so this is the dock's frame width or height.
int CountOf(TTBDockBoundLines lines, TTBDockBoundLine a, TTBDockBoundLine b) {
    return (lines.Contains(a) ? 1 : 0) + (lines.Contains(b) ? 1 : 0);
}

}  // namespace

const std::vector<std::string>& EnumNames(TTBDockPosition) {
    static const std::vector<std::string> names{"dpTop", "dpBottom", "dpLeft", "dpRight"};
    return names;
}
const std::vector<std::string>& EnumNames(TTBDragHandleStyle) {
    static const std::vector<std::string> names{"dhDouble", "dhNone", "dhSingle"};
    return names;
}
const std::vector<std::string>& EnumNames(TTBDockMode) {
    static const std::vector<std::string> names{"dmCanFloat", "dmCannotFloat", "dmCannotFloatOrChangeDocks"};
    return names;
}
const std::vector<std::string>& EnumNames(TTBFloatingMode) {
    static const std::vector<std::string> names{"fmOnTopOfParentForm", "fmOnTopOfAllForms"};
    return names;
}

void TBDockInitialize() {
    RegisterComponentClass(TTBDock::StaticClass());
    RegisterComponentClass(TTBBackground::StaticClass());
}

// Floating wins over any dock passed in. A null dock that is not floating gives dtNotDocked;
// otherwise the type follows the dock's edge.
TTBDockType TBGetDockTypeOf(const TTBDock* dock, bool floating) {
    if (floating) return dtFloating;
    if (!dock) return dtNotDocked;
    return DockTypeOfPosition(dock->Position());
}

const TMetaClass& TTBDock::StaticClass() {
    static const TMetaClass info = TClassDef<TTBDock>("TTBDock")
        .Prop("AllowDrag", &TTBDock::AllowDrag, &TTBDock::SetAllowDrag, true)
        .Prop("Background", &TTBDock::Background, &TTBDock::SetBackground)
        .Prop("BackgroundOnToolbars", &TTBDock::BackgroundOnToolbars, &TTBDock::SetBackgroundOnToolbars, true)
        .Prop("BoundLines", &TTBDock::BoundLines, &TTBDock::SetBoundLines, TTBDockBoundLines{})
        .Prop("FixAlign", &TTBDock::FixAlign, &TTBDock::SetFixAlign, false)
        .Prop("LimitToOneRow", &TTBDock::LimitToOneRow, &TTBDock::SetLimitToOneRow, false)
        .Prop("Position", &TTBDock::Position, &TTBDock::SetPosition, dpTop)
        .Event("OnInsertRemoveBar", &TTBDock::OnInsertRemoveBar)
        .Event("OnRequestDock", &TTBDock::OnRequestDock);
    return info;
}

TTBDock::TTBDock(TComponent* owner) : TCustomControl(owner) {
    // The dock accepts child controls and menu events, but does not capture the mouse, raise click
    // events or count as opaque.
    FControlStyle = (FControlStyle + TControlStyle{csAcceptsControls, csMenuEvents}) -
                    TControlStyle{csCaptureMouse, csClickEvents, csOpaque};
    SetColor(clBtnFace);
    // alTop matches Position's default of dpTop.
    SetAlign(alTop);
}

TTBDock::~TTBDock() = default;

// The dock unregisters before the inherited teardown, so the background cannot call back into a
// dock being destroyed. The window lists are then cleared without any rearrange or event.
void TTBDock::BeforeDestruction() {
    if (FBackground) FBackground->UnregisterChanges(TNotifyEvent(this, &TTBDock::BackgroundChanged));
    FBackground = nullptr;
    TCustomControl::BeforeDestruction();
    FDockedWindows.clear();
    FVisibleWindows.clear();
}

// ---- properties ----

void TTBDock::SetAllowDrag(bool value) {
    if (value == FAllowDrag) return;
    FAllowDrag = value;
    // The handle comes and goes with it: every docked window's frame changes.
    for (TTBCustomDockableWindow* w : FDockedWindows)
        if (w->HandleAllocated())
            SetWindowPos(w->Handle(), nullptr, 0, 0, 0, 0,
                         SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Rows are laid out again because the docked windows' frames, and so their sizes on the dock,
    // may have changed.
    ArrangeToolbars();
}

void TTBDock::SetBackgroundOnToolbars(bool value) {
    if (value == FBackgroundOnToolbars) return;
    FBackgroundOnToolbars = value;
    InvalidateBackgrounds();
}

// Moves the change subscription from the old background to the new one. FreeNotification makes the
// new background's destruction reach Notification, which drops this reference.
void TTBDock::SetBackground(TTBBasicBackground* value) {
    if (value == FBackground) return;
    if (FBackground) FBackground->UnregisterChanges(TNotifyEvent(this, &TTBDock::BackgroundChanged));
    FBackground = value;
    if (value) {
        value->FreeNotification(this);
        value->RegisterChanges(TNotifyEvent(this, &TTBDock::BackgroundChanged));
    }
    InvalidateBackgrounds();
}

void TTBDock::BackgroundChanged(TObject*) { InvalidateBackgrounds(); }

// Windows are redrawn with their frames and erased backgrounds, since with BackgroundOnToolbars
// they show this dock's pattern too.
void TTBDock::InvalidateBackgrounds() {
    Invalidate();
    for (TTBCustomDockableWindow* w : FVisibleWindows)
        if (w->HandleAllocated())
            RedrawWindow(w->Handle(), nullptr, nullptr, RDW_FRAME | RDW_NOCHILDREN | RDW_ERASE | RDW_INVALIDATE);
}

// Forwards to the background only when it has something to paint.
HPALETTE TTBDock::GetPalette() { return UsingBackground() ? FBackground->GetPalette() : nullptr; }

// Drawing starts at -originInParent. For example, a window at (40, 3) in its parent draws from
// (-40, -3), so its client pixel (0, 0) shows the pattern's pixel (40, 3). The clip keeps tiles
// that spill past drawRect inside the client area.
void TTBDock::DrawBackgroundAligned(HDC dc, const TRect& clientRect, TPoint originInParent) {
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, clientRect.Left, clientRect.Top, clientRect.Right, clientRect.Bottom);
    // The pattern starts at the parent's client origin, wherever the dock and its windows sit.
    DrawBackground(dc, Rect(-originInParent.X, -originInParent.Y, clientRect.Right + 0, clientRect.Bottom + 0));
    RestoreDC(dc, saved);
}

void TTBDock::SetBoundLines(TTBDockBoundLines value) {
    if (value == FBoundLines) return;
    FBoundLines = value;
    // Each pair gives 0, 1 or 2 pixels; for example, blLeft and blRight together give a width of
    // 2.
    FBoundLineWidth = CountOf(value, blLeft, blRight);
    FBoundLineHeight = CountOf(value, blTop, blBottom);
    // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE, where Dispatch takes one pixel per line
    // from the client area.
    if (HandleAllocated())
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ArrangeToolbars();
}

void TTBDock::SetFixAlign(bool value) {
    if (value == FFixAlign) return;
    FFixAlign = value;
    ArrangeToolbars();
}

void TTBDock::SetLimitToOneRow(bool value) {
    if (value == FLimitToOneRow) return;
    FLimitToOneRow = value;
    ArrangeToolbars();
}

void TTBDock::SetPosition(TTBDockPosition value) {
    if (value == FPosition) return;
    // Throws while any control is on the dock; FPosition is left unchanged then.
    if (ControlCount() > 0)
        throw EInvalidOperation(STBDockCannotChangePosition);
    FPosition = value;
    // Indexed by the position value, in the order dpTop, dpBottom, dpLeft, dpRight.
    static constexpr TAlign aligns[] = {alTop, alBottom, alLeft, alRight};
    SetAlign(aligns[value]);
}

void TTBDock::SetParent(TWinControl* parent) {
    // The check runs before the inherited call, so a refused parent never takes the dock.
    if (parent && (parent->Is<TTBCustomDockableWindow>() || parent->Is<TTBDock>()))
        throw EInvalidOperation(STBDockParentNotAllowed);
    TCustomControl::SetParent(parent);
}

// ---- virtual hooks ----

bool TTBDock::Accepts(TTBCustomDockableWindow*) { return FAllowDrag; }

void TTBDock::DrawBackground(HDC dc, const TRect& drawRect) {
    if (FBackground) FBackground->Draw(dc, drawRect);
}

bool TTBDock::UsingBackground() { return FBackground && FBackground->UsingBackground(); }

// ---- the window list ----

bool TTBDock::ToolbarVisibleOnDock(const TTBCustomDockableWindow* window) const {
    // At design time, a window parented here counts as on the dock even when hidden.
    return window->Parent() == this && (window->Visible() || Designing(window));
}

// Keeps FDockedWindows free of duplicates and asks for a removal notification only on first
// insert. The window's visible membership is then checked again in both cases.
void TTBDock::ChangeDockList(bool insert, TTBCustomDockableWindow* window) {
    auto at = std::find(FDockedWindows.begin(), FDockedWindows.end(), window);
    if (insert) {
        if (at == FDockedWindows.end()) {
            FDockedWindows.push_back(window);
            window->FreeNotification(this);
        }
    } else if (at != FDockedWindows.end()) {
        FDockedWindows.erase(at);
    }
    ToolbarVisibilityChanged(window, false);
}

void TTBDock::ToolbarVisibilityChanged(TTBCustomDockableWindow* window, bool forceRemove) {
    // forceRemove drops the window whatever its state. Only a real change of membership rearranges
    // and raises OnInsertRemoveBar, with true for added and false for removed.
    const bool belongs = !forceRemove && ToolbarVisibleOnDock(window);
    auto at = std::find(FVisibleWindows.begin(), FVisibleWindows.end(), window);
    const bool listed = at != FVisibleWindows.end();
    if (belongs == listed) return;
    if (belongs)
        FVisibleWindows.push_back(window);
    else
        FVisibleWindows.erase(at);
    ArrangeToolbars();
    if (OnInsertRemoveBar) OnInsertRemoveBar(this, belongs, window);
}

void TTBDock::Notification(TComponent* component, TOperation operation) {
    TCustomControl::Notification(component, operation);
    if (operation != opRemove) return;
    // Through the setter: the dock and its windows repaint without the pattern.
    if (component == FBackground) SetBackground(nullptr);
    auto* window = dynamic_cast<TTBCustomDockableWindow*>(component);
    if (!window) return;
    std::erase(FDockedWindows, window);
    std::erase(FVisibleWindows, window);
}

// ---- rows ----

int TTBDock::GetHighestRow(bool highestEffective) const {
    // Gives -1 when no windows are docked. highestEffective reads the arranged rows instead of the
    // requested ones.
    int highest = -1;
    for (const TTBCustomDockableWindow* w : FDockedWindows)
        highest = std::max(highest, highestEffective ? w->FArrangedRow : w->FDockRow);
    return highest;
}

int TTBDock::GetCurrentRowSize(int row, bool& fullSizeRow) const {
    // The result is the largest visible member's width on left/right docks, or its height
    // otherwise. fullSizeRow ends as the last matching member's FullSize, and a negative row gives
    // 0 and false.
    fullSizeRow = false;
    if (row < 0) return 0;
    int size = 0;
    for (const TTBCustomDockableWindow* w : FDockedWindows) {
        if (w->FArrangedRow != row || !ToolbarVisibleOnDock(w)) continue;
        size = std::max(size, IsLeftRight() ? w->Width() : w->Height());
        fullSizeRow = w->FullSize();
    }
    return size;
}

// Uses each window's extent from the last PlaceRows and can leave one window out.
int TTBDock::GetMinRowSize(int row, const TTBCustomDockableWindow* excludeWindow) const {
    if (row < 0) return 0;
    int size = 0;
    for (const TTBCustomDockableWindow* w : FDockedWindows)
        if (w != excludeWindow && w->FArrangedRow == row && ToolbarVisibleOnDock(w))
            size = std::max(size, w->FLastRowExtent);
    return size;
}

// Adds up non-empty row thicknesses until they pass offset. With rows of 26 and 22, offset 30
// gives row 1, and offset 60 gives highest + 1, a new row.
int TTBDock::GetDesignModeRowOf(int offset) const {
    const int highest = GetHighestRow(true);
    int sum = 0;
    for (int row = 0; row <= highest + 1; ++row) {
        bool full = false;
        const int size = GetCurrentRowSize(row, full);
        if (size == 0) continue;
        sum += size;
        if (sum > offset) return row;
    }
    return highest + 1;
}

void TTBDock::CommitPositions() {
    // Makes the last arranged row and position of each visible window its requested one.
    for (TTBCustomDockableWindow* w : FVisibleWindows) {
        w->FDockRow = w->FArrangedRow;
        w->FDockPos = w->FArrangedPos;
    }
}

// Keeps the aligned edge fixed: a bottom dock 30 high growing to 50 moves its top up by 20.
// Alignments outside the listed ones leave the bounds untouched.
void TTBDock::ChangeWidthHeight(int newWidth, int newHeight) {
    int left = Left(), top = Top();
    switch (Align()) {
        case alBottom: top = Top() + Height() - newHeight; break;
        case alRight: left = Left() + Width() - newWidth; break;
        case alNone: case alTop: case alLeft: break;
        default: return;
    }
    SetBounds(left, top, newWidth, newHeight);
}

// ---- arranging ----

void TTBDock::BeginUpdate() { ++FArrangeLock; }

void TTBDock::EndUpdate() {
    // Extra EndUpdate calls are ignored. The call that releases the last lock runs any arrange
    // deferred meanwhile.
    if (FArrangeLock <= 0) return;
    if (--FArrangeLock == 0 && FArrangePending) ArrangeToolbars();
}

void TTBDock::Loaded() {
    TCustomControl::Loaded();
    ArrangeToolbars();
}

void TTBDock::AlignControls(TRect&) { ArrangeToolbars(); }

void TTBDock::ArrangeToolbars() {
    // Deferred while locked or loading, and Loaded arranges afterwards. The lock held around
    // ArrangeNow turns nested requests from resizes into a pending flag. Both flags are reset on
    // every exit, so CommitOnArrange covers one arrange only.
    if (FArrangeLock > 0 || Loading(this)) {
        FArrangePending = true;
        return;
    }
    ++FArrangeLock;
    try {
        ArrangeNow();
    } catch (...) {
        --FArrangeLock;
        FArrangePending = false;
        CommitOnArrange = false;
        throw;
    }
    --FArrangeLock;
    FArrangePending = false;
    CommitOnArrange = false;
}

void TTBDock::ArrangeNow() {
    const bool leftRight = IsLeftRight();
    if (FVisibleWindows.empty()) {
        // An empty dock takes a thickness that EmptyDockThickness picks from FixAlign and design
        // mode.
        const int thickness = EmptyDockThickness(FFixAlign, Designing(this));
        if (leftRight)
            ChangeWidthHeight(thickness, Height());
        else
            ChangeWidthHeight(Width(), thickness);
        return;
    }
    // The space along the dock excludes the bound lines and is clamped so it is never negative.
    const int space = std::max(0, leftRight ? Height() - FBoundLineHeight : Width() - FBoundLineWidth);

    // Windows on their way out take no part.
    for (size_t i = FDockedWindows.size(); i-- > 0;) {
        TTBCustomDockableWindow* w = FDockedWindows[i];
        if (!w->ComponentState().Contains(csDestroying)) continue;
        FDockedWindows.erase(FDockedWindows.begin() + static_cast<std::ptrdiff_t>(i));
        std::erase(FVisibleWindows, w);
    }
    if (FLimitToOneRow)
        for (TTBCustomDockableWindow* w : FDockedWindows) w->FDockRow = 0;

    TTBArrangeRequest request;
    request.Space = space;
    request.LimitToOneRow = FLimitToOneRow;
    request.DragSplitsRow = DragSplitsRow;
    // Slot i mirrors FDockedWindows[i], and the result's ListIndex refers back to this order.
    for (size_t i = 0; i < FDockedWindows.size(); ++i) {
        TTBCustomDockableWindow* w = FDockedWindows[i];
        if (w == DraggedWindow) request.DraggedIndex = static_cast<int>(i);
        TTBArrangeSlot slot;
        slot.DockRow = w->FDockRow;
        slot.DockPos = w->FDockPos;
        slot.VisibleOnDock = ToolbarVisibleOnDock(w);
        slot.OwnRowRequested = w->FOwnRowRequested;
        slot.FullSize = w->FullSize();
        slot.Stretch = w->Stretch();
        if (slot.VisibleOnDock) {
            const TPoint base = w->GetBaseSize();
            const TSize2 nc = w->DockedNCSizeOn(this);
            // The shortest a window gets is its whole length, frame included, unless it says less; what it
            // says includes its frame already.
            TPoint minimum{base.X + nc.cx, base.Y + nc.cy};
            w->GetMinShrinkSize(minimum);
            slot.FullLength = leftRight ? base.Y + nc.cy : base.X + nc.cx;
            slot.MinShrinkLength = leftRight ? minimum.Y : minimum.X;
            slot.ShrinkMode = w->GetShrinkMode();
        }
        request.Windows.push_back(slot);
    }
    // Stable, so windows with equal row and position keep their list order.
    std::stable_sort(FVisibleWindows.begin(), FVisibleWindows.end(),
                     [](const TTBCustomDockableWindow* a, const TTBCustomDockableWindow* b) {
                         return ComesBeforeOnDock(a->FDockRow, a->FDockPos, b->FDockRow, b->FDockPos);
                     });

    const TTBArrangeResult result = ArrangeRows(request);
    // DragMaySplit only accumulates during a drag and is not cleared here.
    if (DraggedWindow) DragMaySplit = DragMaySplit || result.DragMaySplit;
    std::vector<TTBCustomDockableWindow*> arranged;
    for (const TTBArrangeSlot& slot : result.Slots) {
        TTBCustomDockableWindow* w = FDockedWindows[static_cast<size_t>(slot.ListIndex)];
        w->FArrangedRow = slot.Row;
        w->FArrangedPos = slot.Pos;
        if (CommitOnArrange) {
            w->FDockRow = slot.Row;
            w->FDockPos = slot.Pos;
        }
        arranged.push_back(w);
    }
    PlaceRows(result);
    // When committing, the list is replaced by the windows in the result's slot order.
    if (CommitOnArrange) FDockedWindows = arranged;
}

// Row by row, sizes each member and takes the row thickness from the thickest one. Members are
// then placed at rowOffset, which moves past the row, and finally the dock is resized to the rows
// plus its bound lines.
void TTBDock::PlaceRows(const TTBArrangeResult& result) {
    const bool leftRight = IsLeftRight();
    const TTBDockType dockType = DockTypeOfPosition(FPosition);
    // The windows as they were listed when the request was made.
    std::vector<TTBCustomDockableWindow*> listed = FDockedWindows;
    int rowOffset = 0;
    for (int row = 0; row <= result.HighestRow; ++row) {
        const std::vector<int> members = result.RowMembers(row);
        struct Placing {
            TTBCustomDockableWindow* Window;
            const TTBArrangeSlot* Slot;
            bool NeedsArrange;
        };
        std::vector<Placing> placing;
        int thickest = 0;
        int extraFrame = 0;
        for (int m : members) {
            const TTBArrangeSlot& slot = result.Slots[static_cast<size_t>(m)];
            TTBCustomDockableWindow* w = listed[static_cast<size_t>(slot.ListIndex)];
            const int shrunk = ShrunkLengthOf(slot);
            const bool changed = shrunk != w->FShrunkLength;
            w->FShrunkLength = shrunk;
            TPoint size;
            bool needsArrange = false;
            // A shrinkable window whose shrunk length changed is laid out again for its size and
            // arranged after SetBounds. A wrapped window already shorter than its full length
            // keeps its client size, and the rest use their base size.
            if (slot.ShrinkMode != tbsmNone && changed) {
                size = w->DoArrange(false, dockType, false, this);
                needsArrange = true;
            } else if (slot.ShrinkMode == tbsmWrap && slot.Length < slot.FullLength) {
                size = {w->ClientWidth(), w->ClientHeight()};
            } else {
                size = w->GetBaseSize();
            }
            w->FLastRowExtent = leftRight ? size.X : size.Y;
            thickest = std::max(thickest, w->FLastRowExtent);
            // A frame thicker across the row than the common one (a caption across it) widens the row.
            const TSize2 nc = w->DockedNCSizeOn(this);
            extraFrame = std::max(extraFrame, (leftRight ? nc.cx : nc.cy) - 2 * kDockedBorder);
            placing.push_back({w, &slot, needsArrange});
        }
        // A row whose members all have zero extent takes no thickness.
        const int thickness = thickest != 0 ? RowThickness(thickest) + extraFrame : 0;
        for (const Placing& p : placing) {
            TTBCustomDockableWindow* w = p.Window;
            const int shrunk = w->FShrunkLength;
            if (p.NeedsArrange) w->FArrangePending = true;
            // The depth marks bounds set by the dock and is restored if SetBounds throws.
            ++w->FBoundsUpdateDepth;
            try {
                if (leftRight)
                    w->SetBounds(rowOffset, p.Slot->Pos, thickness, p.Slot->Length);
                else
                    w->SetBounds(p.Slot->Pos, rowOffset, p.Slot->Length, thickness);
            } catch (...) {
                --w->FBoundsUpdateDepth;
                throw;
            }
            --w->FBoundsUpdateDepth;
            // Arranges only when nothing during SetBounds cleared the pending flag.
            if (p.NeedsArrange && w->FArrangePending) w->Arrange();
            // Puts back the value computed above in case SetBounds changed it, so the next pass
            // compares against it.
            w->FShrunkLength = shrunk;
        }
        rowOffset += thickness;
    }
    if (leftRight)
        ChangeWidthHeight(FBoundLineWidth + rowOffset, Height());
    else
        ChangeWidthHeight(Width(), FBoundLineHeight + rowOffset);
}

// ---- window and painting ----

void TTBDock::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    // Without these class styles, a resize does not repaint the whole dock.
    params.ClassStyle &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TTBDock::Paint() {
    TCustomControl::Paint();
    // Only at design time, a dotted rectangle marks the client area.
    if (!Designing(this)) return;
    const TRect r = ClientRect();
    HDC dc = Canvas()->Handle();
    HPEN pen = CreatePen(PS_DOT, 1, ColorToRGB(clBtnShadow));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const int oldMode = SetBkMode(dc, TRANSPARENT);  // only the dots: the dock shows between them
    Rectangle(dc, r.Left, r.Top, r.Right, r.Bottom);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

// Callback for HandleWMPrint; self is the dock that Dispatch passes in.
void TTBDock::PrintNCArea(HWND, HDC dc, void* self) { static_cast<TTBDock*>(self)->DrawNCArea(dc); }

void TTBDock::DrawNCArea(HDC dc) {
    RECT window;
    GetWindowRect(Handle(), &window);
    const int w = window.right - window.left, h = window.bottom - window.top;
    // Lines are drawn only when some are set and the dock is being designed or shows toolbars. Top
    // and left use the shadow colour, bottom and right the highlight colour.
    const bool linesDrawn = !FBoundLines.Empty() && (Designing(this) || HasVisibleToolbars());
    if (linesDrawn) {
        const int top = FBoundLines.Contains(blTop) ? 1 : 0, left = FBoundLines.Contains(blLeft) ? 1 : 0;
        auto line = [&](TColor color, int x1, int y1, int x2, int y2) {
            HPEN pen = CreatePen(PS_SOLID, 1, ColorToRGB(color));
            HGDIOBJ old = SelectObject(dc, pen);
            MoveToEx(dc, x1, y1, nullptr);
            LineTo(dc, x2, y2);
            SelectObject(dc, old);
            DeleteObject(pen);
        };
        if (FBoundLines.Contains(blTop)) line(clBtnShadow, 0, 0, w, 0);
        if (FBoundLines.Contains(blLeft)) line(clBtnShadow, 0, 0, 0, h);
        if (FBoundLines.Contains(blBottom)) line(clBtnHighlight, 0, h - 1, w, h - 1);
        if (FBoundLines.Contains(blRight)) line(clBtnHighlight, w - 1, 0, w - 1, h);
        (void)top;
        (void)left;
    }
    // The rest of the non-client area takes the dock's colour: the lines' places too when they are not drawn.
    RECT client;
    GetClientRect(Handle(), &client);
    POINT origin{0, 0};
    ::ClientToScreen(Handle(), &origin);
    // Moves the client rectangle into window coordinates so it can be compared with the non-client
    // fill and clipped out of it.
    OffsetRect(&client, origin.x - window.left, origin.y - window.top);
    const RECT whole = linesDrawn ? RECT{FBoundLines.Contains(blLeft) ? 1 : 0, FBoundLines.Contains(blTop) ? 1 : 0,
                                         w - (FBoundLines.Contains(blRight) ? 1 : 0),
                                         h - (FBoundLines.Contains(blBottom) ? 1 : 0)}
                                  : RECT{0, 0, w, h};
    // The fill is skipped when the client area covers everything inside the lines.
    if (!EqualRect(&whole, &client)) {
        const int saved = SaveDC(dc);
        if (!IsRectEmpty(&client)) ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
        HBRUSH brush = CreateSolidBrush(ColorToRGB(Color()));
        FillRect(dc, &whole, brush);
        DeleteObject(brush);
        RestoreDC(dc, saved);
    }
}

void TTBDock::Relay(TMessage& message) {
    // Walks a copy, stops at the first nonzero result, and sends only to floating, showing,
    // enabled windows with csMenuEvents.
    for (TTBCustomDockableWindow* w : std::vector<TTBCustomDockableWindow*>(FDockedWindows)) {
        if (!w->ControlStyle().Contains(csMenuEvents) || !w->Floating() || !w->Showing() || !w->Enabled()) continue;
        message.Result = w->Perform(message.Msg, message.WParam, message.LParam);
        if (message.Result != 0) return;
    }
}

void TTBDock::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_NCCALCSIZE: {
            TCustomControl::Dispatch(message);
            // A nonzero wParam means lParam points at NCCALCSIZE_PARAMS, otherwise at a plain
            // RECT. Each set line takes one pixel from what the inherited call computed.
            RECT* r = message.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(message.LParam)->rgrc[0]
                                     : reinterpret_cast<RECT*>(message.LParam);
            if (FBoundLines.Contains(blTop)) ++r->top;
            if (FBoundLines.Contains(blBottom)) --r->bottom;
            if (FBoundLines.Contains(blLeft)) ++r->left;
            if (FBoundLines.Contains(blRight)) --r->right;
            return;
        }
        case WM_NCPAINT: {
            HDC dc = GetWindowDC(Handle());
            SelectNCUpdateRgn(Handle(), dc, reinterpret_cast<HRGN>(message.WParam));
            DrawNCArea(dc);
            ReleaseDC(Handle(), dc);
            message.Result = 0;
            return;
        }
        case WM_PRINT:
            HandleWMPrint(Handle(), message, &TTBDock::PrintNCArea, this);
            return;
        case WM_PRINTCLIENT:
            HandleWMPrintClient(this, message);
            return;
        case WM_ERASEBKGND:
            if (UsingBackground()) {
                RECT client;
                GetClientRect(Handle(), &client);
                // The client origin in the parent is the dock's position plus the left or top
                // line, so tiles meet those on windows drawn in parent coordinates.
                const TPoint origin{Left() + (FBoundLines.Contains(blLeft) ? 1 : 0), Top() + (FBoundLines.Contains(blTop) ? 1 : 0)};
                DrawBackgroundAligned(reinterpret_cast<HDC>(message.WParam), FromRECT(client), origin);
                message.Result = 1;
                return;
            }
            break;
        case WM_MOVE:
            TCustomControl::Dispatch(message);
            // A moved dock shows a different part of the pattern, so the dock and its windows
            // repaint.
            if (UsingBackground()) InvalidateBackgrounds();
            return;
        case CM_SYSCOLORCHANGE:
            TCustomControl::Dispatch(message);
            if (FBackground) FBackground->SysColorChanged();
            return;
        case WM_SYSCOMMAND:
            // Floating windows see the message first, and the dock handles it only when none
            // returned nonzero.
            Relay(message);
            if (message.Result == 0) TCustomControl::Dispatch(message);
            return;
        case CM_DIALOGKEY:
        case CM_DIALOGCHAR:
            Relay(message);
            if (message.Result == 0) TCustomControl::Dispatch(message);
            return;
        default:
            break;
    }
    TCustomControl::Dispatch(message);
}
