// TTBCustomDockableWindow: the drag and size loops, and the mouse handling that starts them.

#include <windowsx.h>

#include <algorithm>

#include "toolbar/TBDock.h"
#include "toolbar/TBDockTracking.h"
#include "toolbar/Tbcommon.h"

namespace {

// The docks a dragged window may land on, with the size it would have on each.
struct TDragCandidate {
    TTBDock* Dock;
    TSize2 Size;
    std::vector<int> RowSizes;
    std::vector<bool> FullSizeRows;
};

// Holds the desktop locked and an XOR outline drawn on it while a drag or resize without smooth dragging
// runs; the outline is erased and the desktop unlocked by Release, or when it goes.
class TDragOutline {
public:
    explicit TDragOutline(bool active) : FActive(active) {
        if (!FActive) return;
        LockWindowUpdate(GetDesktopWindow());
        FDC = GetDCEx(GetDesktopWindow(), nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    }
    ~TDragOutline() { Release(); }
    // Erases the outline and unlocks the desktop; nothing is drawn afterwards.
    void Release() {
        if (!FActive) return;
        Move(nullptr, {0, 0});
        FActive = false;
        ReleaseDC(GetDesktopWindow(), FDC);
        LockWindowUpdate(nullptr);
    }
    TDragOutline(const TDragOutline&) = delete;
    TDragOutline& operator=(const TDragOutline&) = delete;

    // Moves the outline to `rect` (nil: none) with frame thickness `size`.
    void Move(const TRect* rect, SIZE size) {
        if (!FActive) return;
        DrawHalftoneInvertRect(FDC, rect, FHasOld ? &FOld : nullptr, size, FOldSize);
        FHasOld = rect != nullptr;
        if (rect) FOld = *rect;
        FOldSize = size;
    }

private:
    bool FActive;
    HDC FDC = nullptr;
    bool FHasOld = false;
    TRect FOld;
    SIZE FOldSize{0, 0};
};

// Docks of `container` in the order a drag visits them: its docks position by position, then its other
// windowed children, recursively; a dock comes after its own children.
void CollectDocks(TWinControl* container, TTBCustomDockableWindow* dragged, std::vector<TTBDock*>& out) {
    if (container == dragged || dragged->ContainsControl(container) || !container->Showing()) return;
    std::vector<TWinControl*> children;
    for (int i = 0; i < container->ControlCount(); ++i)
        if (auto* w = dynamic_cast<TWinControl*>(container->Controls(i))) children.push_back(w);
    std::vector<TWinControl*> ordered;
    for (TTBDockPosition position : {dpTop, dpBottom, dpLeft, dpRight})
        for (TWinControl* c : children)
            if (auto* dock = dynamic_cast<TTBDock*>(c); dock && dock->Position() == position) ordered.push_back(c);
    for (TWinControl* c : children)
        if (!c->Is<TTBDock>()) ordered.push_back(c);
    for (TWinControl* c : ordered) {
        CollectDocks(c, dragged, out);
        auto* dock = dynamic_cast<TTBDock*>(c);
        if (dock && c->Showing() && dock->Accepts(dragged) && dragged->CanDockTo(dock) &&
            std::find(out.begin(), out.end(), dock) == out.end())
            out.push_back(dock);
    }
}

TRect ScreenRectOf(HWND wnd) {
    RECT r;
    GetWindowRect(wnd, &r);
    return FromRECT(r);
}

// The dock's client rectangle on the screen (inside its bound lines).
TRect DockClientScreenRect(TTBDock* dock) {
    RECT r;
    GetClientRect(dock->Handle(), &r);
    MapWindowPoints(dock->Handle(), HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
    return FromRECT(r);
}

// Waits for the next message of the loop; false (with a WM_QUIT posted again) when the loop must end.
bool NextLoopMessage(MSG& msg) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == -1) return false;
    if (got == 0) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
    }
    return true;
}

bool IsOtherMouseButton(UINT msg) {
    return msg == WM_RBUTTONDOWN || msg == WM_RBUTTONUP || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDOWN ||
           msg == WM_MBUTTONUP || msg == WM_MBUTTONDBLCLK || msg == WM_XBUTTONDOWN || msg == WM_XBUTTONUP ||
           msg == WM_XBUTTONDBLCLK || (msg >= WM_NCMOUSEMOVE && msg <= WM_NCXBUTTONDBLCLK);
}

enum class TLoopEnd { Accepted, Cancelled };

// The captured loop both drags share, run while `capture` holds the mouse: `evaluate` runs for a new cursor
// point or a change of Ctrl.
template <class Evaluate>
TLoopEnd RunTrackingLoop(const TLoopCapture& capture, Evaluate evaluate) {
    POINT last{INT_MIN, INT_MIN};
    MSG msg;
    while (true) {
        if (!capture.Held()) return TLoopEnd::Cancelled;
        if (!NextLoopMessage(msg)) return TLoopEnd::Cancelled;
        switch (msg.message) {
            case WM_MOUSEMOVE: {
                // Where the mouse was for this message: the pointer may have gone on meanwhile.
                const POINT p = msg.pt;
                if (p.x != last.x || p.y != last.y) {
                    last = p;
                    evaluate(TPoint{p.x, p.y});
                }
                continue;
            }
            case WM_KEYDOWN:
            case WM_KEYUP:
                if (msg.wParam == VK_ESCAPE && msg.message == WM_KEYDOWN) return TLoopEnd::Cancelled;
                if (msg.wParam == VK_CONTROL) {
                    const POINT p = msg.pt;
                    last = p;
                    evaluate(TPoint{p.x, p.y});
                }
                continue;
            case WM_SYSKEYDOWN:
            case WM_SYSKEYUP:
            case WM_CHAR:
            case WM_SYSCHAR:
            case WM_DEADCHAR:
            case WM_SYSDEADCHAR:
                continue;
            case WM_LBUTTONDOWN:
            case WM_LBUTTONDBLCLK:
                return TLoopEnd::Cancelled;
            case WM_LBUTTONUP: {
                // The release carries where the pointer is. Under Wine the last move message can be a stale
                // echo of an earlier place, so the release point is taken when it differs.
                const POINT p = msg.pt;
                if (last.x != INT_MIN && (p.x != last.x || p.y != last.y)) evaluate(TPoint{p.x, p.y});
                return TLoopEnd::Accepted;
            }
            default:
                if (IsOtherMouseButton(msg.message)) continue;
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
                break;
        }
    }
}

// Where the mouse was for the message that starts a loop (the press), not where it is by now.
POINT MessageCursor() {
    const DWORD pos = GetMessagePos();
    return POINT{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
}

// Clears the marks a drag puts on the dock it starts from.
void ClearDragMarks(TTBDock* dock) {
    if (!dock) return;
    dock->DraggedWindow = nullptr;
    dock->DragSplitsRow = false;
    dock->DragMaySplit = false;
}

}  // namespace

// What a drag or size loop leaves on the window and the dock it starts from, taken back however the loop
// ends: an exception thrown from a handler the loop calls (a dock change, a dock's request, a resize hook)
// included. The normal end takes it back in its own order; this is what stays for the other ends.
class TTBCustomDockableWindow::TDragScope {
public:
    TDragScope(TTBCustomDockableWindow* window, TTBDock* startDock) : FWindow(window), FStartDock(startDock) {}
    ~TDragScope() {
        ClearDragMarks(FStartDock);
        FWindow->FDragIsSmooth = false;
        try {
            // The dock a smooth drag left the window on becomes its last dock (and the one it came from
            // forgets it); a floating form kept for the drag that the window has left goes.
            if (FWindow->FUseLastDock && FWindow->FCurrentDock) FWindow->SetLastDock(FWindow->FCurrentDock);
            FWindow->FreeLeftFloatingForm();
        } catch (...) {
        }
    }
    TDragScope(const TDragScope&) = delete;
    TDragScope& operator=(const TDragScope&) = delete;

private:
    TTBCustomDockableWindow* FWindow;
    TTBDock* FStartDock;
};

void TTBCustomDockableWindow::FreeLeftFloatingForm() {
    if (!FFloatParent || Parent() == FFloatParent) return;
    TTBFloatingWindowParent* form = FFloatParent;
    FFloatParent = nullptr;
    form->FFloatedWindow = nullptr;
    form->Free();
}

// ---- moving ----

void TTBCustomDockableWindow::BeginMoving(int, int) {
    TCustomForm* parentForm = ValidToolWindowParentForm();
    // What a cancel puts back.
    TTBDock* const startDock = FCurrentDock;
    const int startRow = FDockRow, startPos = FDockPos;
    const bool startFloating = FFloating;
    const TPoint startFloatingPosition = FFloatingPosition;
    TTBFloatingWindowParent* const startForm = FFloatParent;

    TDragScope scope(this, startDock);
    bool dragMaySplit = false;
    int originalRow = -1;
    if (FDocked) {
        FCurrentDock->DraggedWindow = this;
        FCurrentDock->DragSplitsRow = false;
        FCurrentDock->DragMaySplit = false;
        FCurrentDock->CommitOnArrange = true;
        FCurrentDock->ArrangeToolbars();
        dragMaySplit = FCurrentDock->DragMaySplit;
        originalRow = FArrangedRow;
    }
    FDragIsSmooth = FSmoothDrag;

    HWND frameWnd = FFloating && FFloatParent ? FFloatParent->Handle() : Handle();
    const TRect frameRect = ScreenRectOf(frameWnd);
    const POINT startCursor = MessageCursor();
    const TPoint grab{startCursor.x - frameRect.Left, startCursor.y - frameRect.Top};
    const TPoint farCorner{frameRect.Width() - 1, frameRect.Height() - 1};

    const bool canFloat = FDockMode == dmCanFloat;
    std::vector<TDragCandidate> candidates;
    {
        std::vector<TTBDock*> docks;
        if (FDockMode == dmCannotFloatOrChangeDocks) {
            if (FCurrentDock) docks.push_back(FCurrentDock);
        } else {
            if (FCurrentDock && FCurrentDock->Accepts(this) && CanDockTo(FCurrentDock)) docks.push_back(FCurrentDock);
            CollectDocks(parentForm, this, docks);
            // The other dock forms in the screen's form order (front to back).
            std::vector<TCustomForm*> others = FDockForms;
            std::vector<std::pair<int, TCustomForm*>> ranked;
            for (TCustomForm* form : others) {
                int rank = 0;
                if (form->HandleAllocated())
                    for (HWND w = GetWindow(form->Handle(), GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV)) ++rank;
                ranked.push_back({rank, form});
            }
            std::stable_sort(ranked.begin(), ranked.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& entry : ranked)
                if (entry.second != parentForm) CollectDocks(entry.second, this, docks);
        }
        for (TTBDock* dock : docks) {
            dock->CommitPositions();
            TDragCandidate c{dock, {}, {}, {}};
            if (dock == FCurrentDock) {
                c.Size = {Width(), Height()};
            } else {
                const TPoint content = DoArrange(false, DockTypeOfPosition(dock->Position()), false, dock);
                const TSize2 nc = DockedNCSizeOn(dock);
                c.Size = {content.X + nc.cx, content.Y + nc.cy};
            }
            for (int row = 0; row <= dock->GetHighestRow(true); ++row) {
                bool full = false;
                c.RowSizes.push_back(dock->GetCurrentRowSize(row, full));
                c.FullSizeRows.push_back(full);
            }
            candidates.push_back(std::move(c));
        }
    }
    const TPoint floatContent = DoArrange(false, dtFloating, true, nullptr);
    const TPoint border = GetFloatingBorderSize();
    const int captionHeight = FShowCaption ? GetSystemMetrics(SM_CYSMCAPTION) : 0;
    const TSize2 floatSize{floatContent.X + 2 * border.X, floatContent.Y + 2 * border.Y + captionHeight};

    ProcessPaintMessages();
    HCURSOR startShape = GetCursor();
    bool splitting = false;
    bool cancelled = false;
    // The target the last evaluation found (applied at once when smooth, at release otherwise).
    TDragCandidate* target = nullptr;
    TRect targetRect;
    bool targetValid = false;
    POINT previousCursor = startCursor;
    {
        TDragOutline outline(!FDragIsSmooth);

        auto applyTarget = [&](TDragCandidate* dock, const TRect& rect) {
            if (dock) {
                TTBDock* d = dock->Dock;
                const TRect client = DockClientScreenRect(d);
                const TRect local = Rect(rect.Left - client.Left, rect.Top - client.Top, rect.Right - client.Left,
                                         rect.Bottom - client.Top);
                const bool leftRight = d->IsLeftRight();
                const int centre = leftRight ? (local.Left + local.Right) / 2 : (local.Top + local.Bottom) / 2;
                const TTBRowTarget row = DropRow(dock->RowSizes, dock->FullSizeRows, FFullSize, centre);
                if (row.OwnRow) dragMaySplit = false;
                if (dragMaySplit && d == startDock && row.Row == originalRow) {
                    const int travel = leftRight ? previousCursor.y - startCursor.y : previousCursor.x - startCursor.x;
                    if (std::abs(travel) > 9) {
                        splitting = true;
                        d->DragSplitsRow = true;
                    }
                } else {
                    dragMaySplit = false;
                }
                FDockRow = row.Row;
                FDockPos = leftRight ? local.Top : local.Left;
                if (Parent() != d) SetParent(d);
                if (!FDragIsSmooth) d->CommitOnArrange = true;
                FOwnRowRequested = row.OwnRow;
                d->ArrangeToolbars();
                FOwnRowRequested = false;
            } else {
                FFloatingPosition = {rect.Left, rect.Top};
                if (!FFloating)
                    SetFloating(true);
                else
                    SetFloatingPosition(FFloatingPosition);
                MoveOnScreen(true);
            }
        };

        auto evaluate = [&](TPoint cursor) {
            const bool ctrl = GetKeyState(VK_CONTROL) < 0;
            TDragCandidate* found = nullptr;
            TRect rect;
            if (splitting) {
                for (TDragCandidate& c : candidates)
                    if (c.Dock == FCurrentDock) found = &c;
            } else if (!ctrl) {
                for (TDragCandidate& c : candidates) {
                    const TRect r = DragRect(cursor, grab, farCorner, c.Size);
                    if (!DragHitsDock(ScreenRectOf(c.Dock->Handle()), c.Dock->IsLeftRight(), cursor, grab, farCorner, r))
                        continue;
                    bool accept = true;
                    if (c.Dock->OnRequestDock) c.Dock->OnRequestDock(c.Dock, this, accept);
                    if (!accept) continue;
                    found = &c;
                    break;
                }
            }
            if (found) {
                rect = DragRect(cursor, grab, farCorner, found->Size);
                const bool leftRight = found->Dock->IsLeftRight();
                ::SetCursor(LoadCursorW(nullptr, splitting ? (leftRight ? IDC_SIZENS : IDC_SIZEWE) : IDC_ARROW));
                if (!splitting) ::SetCursor(startShape);
            } else if (!canFloat) {
                ::SetCursor(LoadCursorW(nullptr, IDC_NO));
                target = nullptr;
                targetValid = false;
                outline.Move(nullptr, {0, 0});
                previousCursor = POINT{cursor.X, cursor.Y};
                return;
            } else {
                ::SetCursor(startShape);
                const TRect work = GetRectOfMonitorContainingPoint(cursor, true);
                rect = FloatingDragRect(cursor, grab, farCorner, floatSize, work, {border.X, border.Y},
                                        border.Y + captionHeight);
            }
            target = found;
            targetRect = rect;
            targetValid = true;
            if (FDragIsSmooth) {
                applyTarget(found, rect);
            } else {
                const SIZE thickness = found ? SIZE{1, 1} : SIZE{border.X, border.Y};
                outline.Move(&rect, thickness);
            }
            previousCursor = POINT{cursor.X, cursor.Y};
        };

        evaluate({startCursor.x, startCursor.y});
        TLoopEnd end;
        {
            TLoopCapture capture(Handle());
            end = RunTrackingLoop(capture, evaluate);
        }
        cancelled = end == TLoopEnd::Cancelled;
        // The outline goes and the desktop unlocks here, before anything moves for good.
        outline.Release();
        if (!cancelled && !FDragIsSmooth && targetValid) {
            FDragIsSmooth = false;
            applyTarget(target, targetRect);
        }
    }

    ClearDragMarks(startDock);
    if (cancelled) {
        // Everything goes back to where the drag found it.
        FDragIsSmooth = true;  // keeps the floating form while the window moves back
        if (startFloating) {
            FFloatingPosition = startFloatingPosition;
            if (startForm && Parent() != startForm) SetParent(startForm);
            else if (!FFloating) SetFloating(true);
            SetFloatingPosition(startFloatingPosition);
        } else if (startDock) {
            FDockRow = startRow;
            FDockPos = startPos;
            if (Parent() != startDock) SetParent(startDock);
        }
        FDockRow = startRow;
        FDockPos = startPos;
        FFloatingPosition = startFloatingPosition;
        if (startDock) startDock->ArrangeToolbars();
    }
    FDragIsSmooth = false;
    if (FUseLastDock && FCurrentDock) SetLastDock(FCurrentDock);
    // A floating form the window no longer sits in goes.
    FreeLeftFloatingForm();
    if (FFloating) {
        FDockRow = startRow;
        FDockPos = startPos;
    }
    Arrange();
}

// ---- sizing ----

void TTBCustomDockableWindow::BeginSizing(TTBSizeHandle sizeHandle) {
    if (!FFloating || !FFloatParent) return;
    TTBFloatingWindowParent* form = FFloatParent;
    int minW = 0, minH = 0, maxW = 0, maxH = 0;
    GetMinMaxSize(minW, minH, maxW, maxH);
    const int frameW = form->Width() - Width(), frameH = form->Height() - Height();
    const TTBSizeLimits limits{minW + frameW, minH + frameH, maxW ? maxW + frameW : 0, maxH ? maxH + frameH : 0};
    const TRect start = form->BoundsRect();
    const POINT startCursor = MessageCursor();
    TDragScope scope(this, nullptr);
    FDragIsSmooth = FSmoothDrag;
    TRect current = start;
    const TPoint border = GetFloatingBorderSize();
    // The floating form takes `r`, and the window the form's client area through its own SetBounds, so that
    // it records the size the person gives it (SizeChanging) and comes back at that size when it floats again.
    auto place = [&](const TRect& r) {
        form->SetBounds(r.Left, r.Top, r.Width(), r.Height());
        BeginUpdate();
        try {
            RECT client;
            GetClientRect(form->Handle(), &client);
            SetBounds(0, 0, client.right, client.bottom);
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
        FFloatingPosition = {r.Left, r.Top};
        MoveOnScreen(true);
    };
    auto apply = [&](const TRect& r) {
        ResizeTrackAccept();
        place(r);
    };
    ResizeBegin(sizeHandle);
    try {
        TLoopEnd end;
        {
            // The cursor stays on its monitor's work area, so that no edge is dragged out of reach.
            const RECT work = ToRECT(GetRectOfMonitorContainingPoint({startCursor.x, startCursor.y}, true));
            TCursorClip clip(FDockableWindowStyles.Contains(tbdsResizeClipCursor) ? &work : nullptr);
            TDragOutline outline(!FDragIsSmooth);
            auto evaluate = [&](TPoint cursor) {
                TRect r = SizedRect(sizeHandle, start, {cursor.X - startCursor.x, cursor.Y - startCursor.y}, limits);
                ResizeTrack(r, current);
                current = r;
                if (FDragIsSmooth)
                    apply(r);
                else
                    outline.Move(&r, SIZE{border.X, border.Y});
            };
            TLoopCapture capture(Handle());
            end = RunTrackingLoop(capture, evaluate);
        }
        if (end == TLoopEnd::Cancelled) {
            // Esc puts back the size the drag found, with what the window made of the sizes it accepted.
            if (FDragIsSmooth) {
                ResizeCancel();
                place(start);
            }
        } else if (!FDragIsSmooth) {
            apply(current);
        }
    } catch (...) {
        // The first failure is the one reported; the window still hears that the sizing ended.
        try {
            ResizeEnd();
        } catch (...) {
        }
        throw;
    }
    FDragIsSmooth = false;
    ResizeEnd();
}

// ---- mouse ----

void TTBCustomDockableWindow::DoubleClick() {
    if (FDocked) {
        if (FDblClickUndock && FDockMode == dmCanFloat) {
            SetFloating(true);
            MoveOnScreen(true);
        }
        return;
    }
    if (!FFloating) return;
    // A floating window with nowhere to go stays floating.
    if (FLastDock) {
        SetParent(FLastDock);
    } else if (FDefaultDock) {
        FDockRow = 0;
        FDockPos = -8;
        SetParent(FDefaultDock);
    }
}

void TTBCustomDockableWindow::DoMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button != mbLeft || !IsMovable()) {
        TCustomControl::DoMouseDown(button, shift, x, y);
        return;
    }
    bool canMove = true;
    if (ControlExistsAtPos({x, y}, canMove) && !canMove) {
        TCustomControl::DoMouseDown(button, shift, x, y);
        return;
    }
    if (shift.Contains(ssDouble)) {
        DoubleClick();
        return;
    }
    BeginMoving(x, y);
    DoMouseUp(mbLeft, {}, -1, -1);
}

void TTBCustomDockableWindow::DockedCloseButtonLoop() {
    RECT window;
    GetWindowRect(Handle(), &window);
    const TRect local = GetDockedCloseButtonRect(FCurrentDock->IsLeftRight());
    const RECT screen{window.left + local.Left, window.top + local.Top, window.left + local.Right, window.top + local.Bottom};
    const bool released = TrackCloseButton(Handle(), screen, [this](bool pressed) {
        FCloseButtonPressed = pressed;
        RedrawNCArea();
    });
    FCloseButtonPressed = false;
    RedrawNCArea();
    if (released) Close();
}

void TTBCustomDockableWindow::CancelNCHover() {
    if (!FCloseButtonHot) return;
    FCloseButtonHot = false;
    RedrawNCArea();
}

void TTBCustomDockableWindow::ShowNCContextMenu(TPoint screenPos) {
    if (HandleAllocated())
        SendMessageW(Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Handle()), MAKELPARAM(screenPos.X, screenPos.Y));
}

bool TTBCustomDockableWindow::MouseMessage(TMessage& message) {
    switch (message.Msg) {
        case WM_NCLBUTTONDOWN:
            if (message.WParam == HTTBDragArea && IsMovable()) {
                POINT p{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
                ::ScreenToClient(Handle(), &p);
                BeginMoving(p.x, p.y);
                return true;
            }
            if (message.WParam == HTTBCloseButton && FDocked) {
                DockedCloseButtonLoop();
                return true;
            }
            return false;
        case WM_NCLBUTTONDBLCLK:
            if (message.WParam == HTTBDragArea && IsMovable()) {
                DoubleClick();
                return true;
            }
            return false;
        case WM_NCMOUSEMOVE: {
            CallTrackMouseEvent(Handle(), TME_LEAVE | TME_NONCLIENT);
            const bool hot = message.WParam == HTTBCloseButton;
            if (hot != FCloseButtonHot) {
                FCloseButtonHot = hot;
                RedrawNCArea();
            }
            return false;
        }
        case WM_NCMOUSELEAVE:
            if (!MouseCapture()) CancelNCHover();
            return false;
        case CM_MOUSELEAVE:
            // The leave of the client area can arrive after the move onto the close button; the
            // button's own leave tracking ends the hover then.
            // (Not Handle(): the notice may come while the window is between parents, without one.)
            if (!HandleAllocated() || !CursorHitTestIs(Handle(), HTTBCloseButton)) CancelNCHover();
            return false;
        case WM_MOUSEMOVE:
            CancelNCHover();
            return false;
        case WM_NCRBUTTONUP:
            ShowNCContextMenu({GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)});
            return true;
        default:
            return false;
    }
}
