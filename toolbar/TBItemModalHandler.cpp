// The modal menu loop: while menus are open, one window holds the mouse capture and this loop hands the
// mouse, keys and view timers to the chain of open views until one of them records how the menus ended.

#include <vector>

#include "forms/Forms.h"
#include "forms/UtilWindow.h"
#include "toolbar/TBItemAccEvents.h"
#include "toolbar/TBItemCustom.h"
#include "toolbar/TBItemPopupWindow.h"
#include "toolbar/TBItemViewer.h"
#include "toolbar/Tbcommon.h"

namespace {

constexpr DWORD kAccEventMenuStart = 4;
constexpr DWORD kAccEventMenuEnd = 5;
constexpr LONG kAccObjectClient = -4;
constexpr UINT kMsgHelpKey = 0x4D;      // WM_KEYF1
constexpr UINT kMsgSystemTimer = 0x118;

// The input method's virtual key for VK_PROCESSKEY, bound from imm32 when it is there.
UINT InputMethodVirtualKey(HWND wnd) {
    using TImmGetVirtualKey = UINT(WINAPI*)(HWND);
    static const TImmGetVirtualKey proc = [] {
        HMODULE imm = LoadLibraryW(L"imm32.dll");
        return imm ? reinterpret_cast<TImmGetVirtualKey>(
                         reinterpret_cast<void (*)()>(GetProcAddress(imm, "ImmGetVirtualKey")))
                   : nullptr;
    }();
    return proc ? proc(wnd) : VK_PROCESSKEY;
}

std::vector<TTBView*> Chain(TTBView* root) {
    std::vector<TTBView*> chain;
    for (TTBView* v = root; v; v = v->OpenViewerView()) chain.push_back(v);
    return chain;
}

TTBView* Innermost(TTBView* root) {
    TTBView* v = root;
    while (v->OpenViewerView()) v = v->OpenViewerView();
    return v;
}

bool Done(TTBView* root) { return root->DoneActionData().DoneAction != tbdaNone; }

HWND WindowOf(TTBView* view) {
    return view->Window() && view->Window()->HandleAllocated() ? view->Window()->Handle() : nullptr;
}

// The popup window at a screen point whose view belongs to this loop's chain.
bool IsChainPopupAt(TTBView* root, POINT p) {
    auto* popup = dynamic_cast<TTBPopupWindow*>(FindControl(WindowFromPoint(p)));
    return popup && popup->View() && root->ContainsView(popup->View());
}

// The viewer that gets the mouse: the capturing view's selection, else the first selection of the chain
// that lies under the mouse; a view the mouse is in without such a selection gives none.
TTBItemViewer* MouseViewer(TTBView* root, POINT p) {
    const std::vector<TTBView*> chain = Chain(root);
    for (TTBView* v : chain)
        if (v->Capture()) return v->Selected();
    const HWND under = WindowFromPoint(p);
    for (TTBView* v : chain) {
        if (!v->State().Contains(vsMouseInWindow)) continue;
        TTBItemViewer* sel = v->Selected();
        if (sel && WindowOf(v) == under) {
            POINT c = p;
            ScreenToClient(under, &c);
            if (v->ViewerFromPoint(TPoint{c.x, c.y}) == sel) return sel;
        }
        return nullptr;
    }
    return nullptr;
}

// The viewer-relative position of a screen point.
TPoint ViewerPoint(TTBItemViewer* viewer, POINT p) {
    if (HWND wnd = WindowOf(viewer->View())) ScreenToClient(wnd, &p);
    return viewer->ScreenToClient(TPoint{p.x, p.y});
}

// Updates the selection of every view in the chain; while a view captures only that view and its parents.
void UpdateChainSelection(TTBView* root, POINT p, bool allowNewSelection) {
    const TPoint tp{p.x, p.y};
    TTBView* capturing = nullptr;
    for (TTBView* v : Chain(root))
        if (v->Capture()) capturing = v;
    if (capturing) {
        for (TTBView* v = capturing; v; v = v == root ? nullptr : v->ParentView()) v->UpdateSelection(&tp, allowNewSelection);
        return;
    }
    // The chain may change as selections open and close popups: walk it afresh.
    for (TTBView* v = root; v; v = v->OpenViewerView()) v->UpdateSelection(&tp, allowNewSelection);
}

bool AnyViewCaptures(TTBView* root) {
    for (TTBView* v : Chain(root))
        if (v->Capture()) return true;
    return false;
}

void SetCursorFrom(TTBItemViewer* viewer, POINT p) {
    HCURSOR cursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    if (viewer) viewer->GetCursor(ViewerPoint(viewer, p), cursor);
    SetCursor(cursor);
}

// The long hint of the deepest selected item, for the application's status line.
std::string DeepestSelectedHint(TTBView* root) {
    std::string hint;
    for (TTBView* v : Chain(root))
        if (v->Selected()) hint = GetLongHint(v->Selected()->Item()->Hint());
    return hint;
}

// Shows the selected item's hint where the view or the item asks for hints and nothing captures the mouse;
// the application sees no mouse moves while the loop holds the capture, so the loop shows it.
void RefreshHint(TTBView* root, POINT p) {
    if (!Application) return;
    TTBView* capturing = nullptr;
    TTBView* hinted = nullptr;
    for (TTBView* v : Chain(root)) {
        if (v->Capture()) capturing = v;
        TTBItemViewer* sel = v->Selected();
        if (sel && v->MouseOverSelected() &&
            (v->Style().Contains(vsAlwaysShowHints) || sel->Item()->EffectiveOptions().Contains(tboShowHint)))
            hinted = v;
    }
    if (hinted && !capturing) Application->ActivateHint(TPoint{p.x, p.y});
    else Application->CancelHint();
}

// Undoes the loop's state on every way out, an exception from a handler included.
class TLoopExit {
public:
    explicit TLoopExit(TTBView* root) : FRoot(root) {}
    ~TLoopExit() {
        for (TTBView* v : Chain(FRoot)) v->CancelCapture();
        FRoot->SetCaptureWnd(nullptr);
        if (Application) {
            Application->CancelHint();
            Application->SetHint("");
        }
        RemoveMessages(WM_CHAR, WM_DEADCHAR);
        RemoveMessages(WM_SYSCHAR, WM_SYSDEADCHAR);
        RemoveMessages(kMsgHelpKey, kMsgHelpKey);
    }
    TLoopExit(const TLoopExit&) = delete;
    TLoopExit& operator=(const TLoopExit&) = delete;

private:
    TTBView* FRoot;
};

}  // namespace

TTBModalHandler::TTBModalHandler(HWND existingWnd) {
    GetCursorPos(&FLastPos);
    if (existingWnd) {
        FWnd = existingWnd;
    } else {
        FWnd = AllocateHWnd(TWndMethod(this, &TTBModalHandler::WndProc));
        FCreatedWnd = true;
    }
    ::SetCapture(FWnd);
    SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
    TBAccNotifyEvent(kAccEventMenuStart, FWnd, kAccObjectClient, 0);
    FInited = true;
}

TTBModalHandler::~TTBModalHandler() {
    if (FWnd && GetCapture() == FWnd) ReleaseCapture();
    if (FInited) TBAccNotifyEvent(kAccEventMenuEnd, FWnd, kAccObjectClient, 0);
    if (FCreatedWnd) DeallocateHWnd(FWnd);
}

void TTBModalHandler::WndProc(TMessage& m) { m.Result = DefWindowProcW(FWnd, m.Msg, m.WParam, m.LParam); }

void TTBModalHandler::Loop(TTBView* rootView, bool mouseDown, bool trackRightButton, bool fromAccessibility,
                           bool executeSelected) {
    rootView->DoneActionData() = TTBDoneActionData{};
    rootView->ValidatePositions();
    rootView->SetCaptureWnd(FWnd);
    TLoopExit exitSteps(rootView);

    POINT& lastPos = FLastPos;
    bool mouseDownOnMenu = false;

    if (mouseDown) {
        if (TTBItemViewer* sel = rootView->Selected()) {
            const DWORD pos = GetMessagePos();
            const TPoint p = ViewerPoint(sel, POINT{static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))});
            sel->MouseDown({}, p.X, p.Y, mouseDownOnMenu);
            if (Done(rootView)) return;
            mouseDownOnMenu = false;
        }
    } else if (executeSelected) {
        rootView->ExecuteSelected(!fromAccessibility);
        if (Done(rootView)) return;
    }

    // A move to a new position: the chain's selections follow it, then the hint, the cursor and the viewer
    // under the mouse.
    auto hover = [&](POINT pt) {
        if (pt.x == lastPos.x && pt.y == lastPos.y) return;
        lastPos = pt;
        UpdateChainSelection(rootView, pt, true);
        RefreshHint(rootView, pt);
        TTBItemViewer* viewer = MouseViewer(rootView, pt);
        SetCursorFrom(viewer, pt);
        if (viewer) {
            const TPoint p = ViewerPoint(viewer, pt);
            viewer->MouseMove(p.X, p.Y);
        }
    };

    // The first pass looks before it waits: keys typed before the loop began are already queued, and the
    // system wakes a waiting thread only for input that arrives after the queue was last looked at.
    bool handledOne = true;
    while (GetCapture() == FWnd) {
        if (!handledOne) WaitMessage();
        MSG msg{};
        handledOne = PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) != FALSE;
        if (!handledOne) continue;

        if (msg.message == WM_QUIT) {
            // The quit belongs to the application's loop: end the menus without a done action and pass it on.
            PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }

        if (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN) {
            if (!IsChainPopupAt(rootView, msg.pt)) {
                const HWND rootWnd = WindowOf(rootView);
                RECT client{};
                if (rootWnd) {
                    GetClientRect(rootWnd, &client);
                    MapWindowPoints(rootWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
                }
                // A press outside the menus stays queued for the window under the mouse.
                if (rootView->IsPopup() || !rootWnd || WindowFromPoint(msg.pt) != rootWnd || !PtInRect(&client, msg.pt))
                    break;
                if (msg.message == WM_LBUTTONDOWN) {
                    UpdateChainSelection(rootView, msg.pt, true);
                    TTBItemViewer* sel = rootView->Selected();
                    if (!sel || !rootView->MouseOverSelected() ||
                        sel->Item()->ItemStyle().Contains(tbisClicksTransparent))
                        break;
                }
            }
        }

        if (!PeekMessageW(&msg, nullptr, msg.message, msg.message, PM_REMOVE)) continue;
        if (msg.message == kMsgHelpKey || msg.message == WM_CONTEXTMENU || msg.message == kMsgSystemTimer) continue;

        const bool wasCapturing = AnyViewCaptures(rootView);
        const bool buttonHeld =
            GetKeyState(VK_LBUTTON) < 0 || (trackRightButton && GetKeyState(VK_RBUTTON) < 0);

        if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
            if (Application) Application->CancelHint();
            TTBView* inner = Innermost(rootView);
            if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
                WORD key = static_cast<WORD>(msg.wParam);
                if (key == VK_PROCESSKEY) key = static_cast<WORD>(InputMethodVirtualKey(msg.hwnd));
                if (!buttonHeld || key == VK_F1) {
                    const TShiftState shift = KeyDataToShiftState(msg.lParam);
                    if (TTBItemViewer* sel = inner->Selected()) sel->KeyDown(key, shift);
                    if (key) inner->KeyDown(key, shift);
                    if (Done(rootView)) break;
                    if (key) TranslateMessage(&msg);
                }
            } else if ((msg.message == WM_CHAR || msg.message == WM_SYSCHAR) && !buttonHeld) {
                const wchar_t ch = static_cast<wchar_t>(msg.wParam);
                bool onlyOne = false;
                if (TTBItemViewer* match = inner->NextSelectableWithAccel(inner->Selected(), ch, false, onlyOne)) {
                    inner->Select(match, false);
                    inner->ScrollSelectedIntoView();
                    if (onlyOne) inner->ExecuteSelected(true);
                } else if ((ch == L' ' || ch == L'-') && inner == rootView && !rootView->IsPopup() &&
                           !rootView->OpenViewerView() && GetActiveWindow()) {
                    rootView->EndModalWithSystemMenu(GetActiveWindow(), ch);
                } else {
                    MessageBeep(0);
                }
            }
        } else if (msg.message == WM_TIMER && msg.wParam >= kViewTimerBase && msg.wParam <= kViewTimerBase + tiScrollDown &&
                   dynamic_cast<TTBPopupWindow*>(FindControl(msg.hwnd))) {
            auto* popup = static_cast<TTBPopupWindow*>(FindControl(msg.hwnd));
            if (popup->View()) popup->View()->TimerFired(static_cast<TTBViewTimerID>(msg.wParam - kViewTimerBase));
        } else if (msg.message == WM_MOUSEMOVE) {
            hover(msg.pt);
        } else if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK ||
                   (msg.message == WM_RBUTTONDOWN && trackRightButton)) {
            if (Application) Application->CancelHint();
            mouseDownOnMenu = false;
            for (TTBView* v : Chain(rootView)) v->SetState(v->State() - vsIgnoreFirstMouseUp);
            UpdateChainSelection(rootView, msg.pt, true);
            if (TTBItemViewer* viewer = MouseViewer(rootView, msg.pt)) {
                TShiftState shift{};
                if (msg.message == WM_LBUTTONDBLCLK) shift.Include(ssDouble);
                const TPoint p = ViewerPoint(viewer, msg.pt);
                viewer->MouseDown(shift, p.X, p.Y, mouseDownOnMenu);
            }
            RefreshHint(rootView, msg.pt);
            SetCursorFrom(MouseViewer(rootView, msg.pt), msg.pt);
        } else if (msg.message == WM_LBUTTONUP || (msg.message == WM_RBUTTONUP && trackRightButton)) {
            UpdateChainSelection(rootView, msg.pt, false);
            if (TTBItemViewer* viewer = MouseViewer(rootView, msg.pt)) {
                const TPoint p = ViewerPoint(viewer, msg.pt);
                viewer->MouseUp(p.X, p.Y, mouseDownOnMenu);
            } else {
                TTBView* under = nullptr;
                const HWND w = WindowFromPoint(msg.pt);
                for (TTBView* v : Chain(rootView))
                    if (WindowOf(v) == w) under = v;
                if (!under || (under == rootView && rootView->IsToolbar())) {
                    bool ignored = false;
                    for (TTBView* v : Chain(rootView))
                        if (v->State().Contains(vsIgnoreFirstMouseUp)) {
                            v->SetState(v->State() - vsIgnoreFirstMouseUp);
                            ignored = true;
                        }
                    if (!ignored) rootView->EndModal();
                }
            }
        } else if (msg.message == WM_MOUSEWHEEL) {
            if (TTBItemViewer* viewer = MouseViewer(rootView, msg.pt)) {
                const TPoint p = ViewerPoint(viewer, msg.pt);
                viewer->MouseWheel(static_cast<short>(HIWORD(msg.wParam)), p.X, p.Y);
            }
        } else {
            DispatchMessageW(&msg);
        }

        if (Done(rootView)) break;
        if (wasCapturing && !AnyViewCaptures(rootView)) {
            // While a view held the capture its selection stayed put; now the item under the mouse is
            // hovered again without waiting for the next move.
            lastPos = POINT{LONG(0x80000000), LONG(0x80000000)};
            POINT cursor{};
            GetCursorPos(&cursor);
            hover(cursor);
            if (Done(rootView)) break;
        }
        if (Application) Application->SetHint(DeepestSelectedHint(rootView));
    }
}
