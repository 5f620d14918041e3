// Dragging and sizing with real mouse and keyboard input: the steps run on a second thread while the GUI
// thread runs the drag loop.

#include <gtest/gtest.h>

#include <algorithm>

#include "DockTestSupport.h"
#include "forms/Dialogs.h"
#include "forms/PopupMenus.h"
#include "tests/support/RealInput.h"

namespace {

using namespace realinput;

class Drag : public ::testing::Test {
protected:
    void SetUp() override {
        Top = F.AddDock(dpTop, "TopDock");
        Left = F.AddDock(dpLeft, "LeftDock");
        W = F.AddWindow(Top, "Bar", 0, 0);
        W->SetHideWhenInactive(false);
        F.AddWindow(Top, "Other", 0, 200);
        Activate(F.Form->Handle());
        Settle();
    }
    // A point on the drag handle of the docked window, on the screen. Each call takes another spot along the
    // handle: a second press where the last one was would be a double click.
    POINT HandlePoint() {
        RECT r;
        GetWindowRect(W->Handle(), &r);
        const int along = 4 + 7 * (FPresses++ % 3);
        return W->CurrentDock()->IsLeftRight() ? POINT{r.left + along, r.top + 4} : POINT{r.left + 4, r.top + along};
    }
    int FPresses = 0;
    POINT FormPoint(int x, int y) const {
        POINT p{x, y};
        ClientToScreen(F.Form->Handle(), &p);
        return p;
    }

    TDockForm F;
    TCountingDock* Top = nullptr;
    TCountingDock* Left = nullptr;
    TTestDockable* W = nullptr;
};

TEST_F(Drag, DockToDockTurnsTheWindowAndKeepsItsHandle) {
    HWND wnd = W->Handle();
    // An empty dock is 0 pixels thick: it is met within 3 pixels of its edge.
    DragAsAPerson(HandlePoint(), {FormPoint(30, 120), FormPoint(2, 150)});
    EXPECT_EQ(W->CurrentDock(), Left);
    EXPECT_EQ(W->Handle(), wnd);
    EXPECT_EQ(W->Width(), 64);  // on its side: content width plus 4
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(W->LastDock(), Left);
}

TEST_F(Drag, OffEveryDockItFloatsAndComesBack) {
    DragAsAPerson(HandlePoint(), {FormPoint(200, 150), FormPoint(220, 200)});
    ASSERT_TRUE(W->Floating());
    ASSERT_NE(W->FloatingParent(), nullptr);
    HWND form = W->FloatingParent()->Handle();
    RECT r;
    GetWindowRect(form, &r);
    // Back by its caption onto the top dock.
    const POINT caption{r.left + 10, r.top + 8};
    DragAsAPerson(caption, {FormPoint(150, 40), FormPoint(150, 10)});
    EXPECT_EQ(W->CurrentDock(), Top);
    EXPECT_FALSE(IsWindow(form));  // the floating form went
}

TEST_F(Drag, CtrlNeverDocks) {
    DragAsAPerson(HandlePoint(), {FormPoint(200, 150), FormPoint(210, 160)});
    ASSERT_TRUE(W->Floating());
    RECT r;
    GetWindowRect(W->FloatingParent()->Handle(), &r);
    // Over the top dock, Ctrl goes down without a move: the target is taken again and it is no dock. (Under
    // Wine a pointer event resets a Ctrl sent as input, so nothing moves while it is held. The echo of an
    // earlier move may still come after the key: the window then docks again, and the hand presses Ctrl
    // again, until the key stays down with the window floating.)
    bool dockedBeforeCtrl = false, floatingWhileHeld = false;
    DragAsAPerson({r.left + 10, r.top + 8}, {FormPoint(150, 40), FormPoint(150, 10)}, [&] {
        dockedBeforeCtrl = WaitUntil("docked on the top dock", [&] { return W->CurrentDock() == Top; }, kScriptWaitRounds);
        const auto held = [&] { return W->Floating(); };
        for (int attempt = 0; attempt < 5 && !floatingWhileHeld; ++attempt) {
            KeyDown(VK_CONTROL);
            floatingWhileHeld = WaitUntil("floating with Ctrl held", held, kScriptWaitRounds) &&
                                StaysAt("the window floating with Ctrl held", held, true, 200);
        }
        ButtonUp();
    });
    KeyUp(VK_CONTROL);
    Settle();
    EXPECT_TRUE(dockedBeforeCtrl);
    EXPECT_TRUE(floatingWhileHeld);
    EXPECT_TRUE(W->Floating());
}

TEST_F(Drag, EscapePutsEverythingBack) {
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smooth" : "outline");
        W->SetSmoothDrag(smooth);
        const TRect before = W->BoundsRect();
        DragAsAPerson(HandlePoint(), {FormPoint(200, 150), FormPoint(220, 200)}, [] { Press(VK_ESCAPE); ButtonUp(); });
        EXPECT_EQ(W->CurrentDock(), Top);
        EXPECT_FALSE(W->Floating());
        EXPECT_EQ(W->FloatingParent(), nullptr);
        EXPECT_EQ(W->BoundsRect(), before);
        EXPECT_EQ(W->DockRow(), 0);
        EXPECT_EQ(W->DockPos(), 0);
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(Drag, CannotFloatShowsNoAndStays) {
    W->SetDockMode(dmCannotFloat);
    HCURSOR shape = nullptr;
    DragAsAPerson(HandlePoint(), {FormPoint(200, 150), FormPoint(220, 200)}, [&] {
        CURSORINFO info{};
        info.cbSize = sizeof(info);
        WaitUntil([&] {
            GetCursorInfo(&info);
            return info.hCursor == LoadCursorW(nullptr, IDC_NO);
        }, kScriptWaitRounds);
        shape = info.hCursor;
        ButtonUp();
    });
    EXPECT_EQ(shape, LoadCursorW(nullptr, IDC_NO));
    EXPECT_EQ(W->CurrentDock(), Top);
    EXPECT_FALSE(W->Floating());
}

TEST_F(Drag, AQuitPostedMidDragReachesTheOuterLoop) {
    W->SetSmoothDrag(false);
    MoveTo(HandlePoint());
    const DWORD gui = GetCurrentThreadId();
    TInputScript script([&] {
        ButtonDown();
        MoveTo(FormPoint(200, 150));
        PostThreadMessageW(gui, WM_QUIT, 7, 0);
        MoveTo(FormPoint(220, 170));
    });
    // The outer loop of this test keeps the WM_QUIT instead of ending the application.
    bool quit = false;
    for (int round = 0; round < kScriptWaitRounds && !(script.Done() && quit); ++round) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                quit = true;
                EXPECT_EQ(msg.wParam, 7u);
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(1);
    }
    script.Join();
    EXPECT_TRUE(quit);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(W->CurrentDock(), Top);  // ended as a cancel
    ButtonUp();
    Settle();
}

TEST_F(Drag, BelowTheLastRowMakesANewRow) {
    DragAsAPerson(HandlePoint(), {FormPoint(30, 28), FormPoint(32, 30)});
    EXPECT_EQ(W->CurrentDock(), Top);
    EXPECT_EQ(W->DockRow(), 1);
    EXPECT_EQ(W->Top(), 26);
    EXPECT_EQ(Top->Height(), 52);
}

TEST_F(Drag, AlongAnOverflowingRowSplitsIt) {
    auto* other = static_cast<TTestDockable*>(F.Form->FindComponent("Other"));
    other->Mode = tbsmChevron;
    other->Minimum = {20, 22};
    other->Content = {500, 22};
    Top->ArrangeToolbars();
    const HCURSOR sizeWE = LoadCursorW(nullptr, IDC_SIZEWE);
    bool splitShape = false;
    const POINT start = HandlePoint();
    DragAsAPerson(start, {}, [&] {
        for (int dx : {5, 12, 20, 30, 40}) MoveTo(POINT{start.x + dx, start.y});
        splitShape = WaitUntil([&] {
            CURSORINFO info{};
            info.cbSize = sizeof(info);
            GetCursorInfo(&info);
            return info.hCursor == sizeWE;
        }, kScriptWaitRounds);
        ButtonUp();
    });
    EXPECT_TRUE(splitShape);
    EXPECT_EQ(W->CurrentDock(), Top);
    EXPECT_EQ(W->DockRow(), 0);
    EXPECT_EQ(Top->Height(), 26);  // still one row
}

TEST_F(Drag, ADockRefusingTheRequestIsPassedOver) {
    struct Refuser {
        int Asked = 0;
        void OnRequestDock(TObject*, TTBCustomDockableWindow*, bool& accept) {
            ++Asked;
            accept = false;
        }
    } refuser;
    Left->OnRequestDock = TTBRequestDockEvent(&refuser, &Refuser::OnRequestDock);
    DragAsAPerson(HandlePoint(), {FormPoint(30, 120), FormPoint(2, 150)});
    EXPECT_GT(refuser.Asked, 0);
    EXPECT_TRUE(W->Floating());
}

// A popup menu that records where it was asked to open instead of running its menu loop.
class TRecordingPopup : public TPopupMenu {
    MQ_CLASS(TRecordingPopup, TPopupMenu)
public:
    using TPopupMenu::TPopupMenu;
    int Shown = 0;
    TPoint At;
    void Popup(int x, int y) override {
        ++Shown;
        At = {x, y};
    }
};
MQ_DEFINE_CLASS(TRecordingPopup)

TEST_F(Drag, RightClickOnTheHandleOpensThePopupMenuForTheWindow) {
    auto* menu = New<TRecordingPopup>(F.Form.get());
    W->SetPopupMenu(menu);
    const POINT at = HandlePoint();
    MoveTo(at);
    ButtonDown(TButton::Right);
    ButtonUp(TButton::Right);
    EXPECT_TRUE(WaitUntil([&] { return menu->Shown > 0; }));
    EXPECT_EQ(menu->Shown, 1);
    EXPECT_EQ(menu->At, (TPoint{at.x, at.y}));
    EXPECT_EQ(menu->PopupComponent(), W);
}

TEST_F(Drag, OutlineIsDrawnAndErasedAndTheDesktopUnlocked) {
    W->SetSmoothDrag(false);
    const POINT target = FormPoint(250, 200);
    const RECT area{target.x - 120, target.y - 60, target.x + 120, target.y + 60};
    const auto pixels = [&] { return mq::testing::ScreenPixels(area); };
    const auto any = [](const std::vector<COLORREF>&) { return true; };
    // The area at rest before the drag, every paint of the form done.
    std::vector<COLORREF> before;
    ASSERT_TRUE(WaitUntilSteady("the area at rest", pixels, any, 50, &before));
    bool drawn = false;
    DragAsAPerson(HandlePoint(), {FormPoint(240, 190), target}, [&] {
        // Drawn in full: changed, and no longer changing.
        drawn = WaitUntilSteady(
            "the outline drawn", pixels, [&](const std::vector<COLORREF>& now) { return now != before; }, 50, nullptr,
            kScriptWaitRounds);
        Press(VK_ESCAPE);
        ButtonUp();
    });
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(WaitFor("the area's pixels", pixels, before));
    EXPECT_EQ(W->CurrentDock(), Top);
    // Nothing holds the desktop locked any more.
    EXPECT_TRUE(LockWindowUpdate(F.Form->Handle()));
    LockWindowUpdate(nullptr);
}

// Without smooth dragging the drop is carried out once the outline is gone and the desktop unlocked: the
// window's own handlers run, and the windows repaint, with nothing locked.
TEST_F(Drag, TheDropOfAnOutlineDragRunsWithTheDesktopUnlocked) {
    struct TLockProbe {
        HWND Other = nullptr;
        std::vector<bool> CouldLock;  // at each dock change: whether another window could take the lock
        void DockChanged(TObject*) {
            const bool locked = LockWindowUpdate(Other) != FALSE;
            CouldLock.push_back(locked);
            if (locked) LockWindowUpdate(nullptr);
        }
    } probe;
    probe.Other = F.Form->Handle();
    W->SetSmoothDrag(false);
    W->OnDockChanged = TNotifyEvent(&probe, &TLockProbe::DockChanged);
    // Onto the left dock, then off every dock into a floating form.
    DragAsAPerson(HandlePoint(), {FormPoint(30, 120), FormPoint(2, 150)});
    ASSERT_EQ(W->CurrentDock(), Left);
    DragAsAPerson(HandlePoint(), {FormPoint(200, 150), FormPoint(220, 200)});
    ASSERT_TRUE(W->Floating());
    EXPECT_EQ(probe.CouldLock, (std::vector<bool>{true, true}));
    W->OnDockChanged = TNotifyEvent();
}

// Handlers the drag loop calls itself, failing: the failure reaches the error box, and nothing the drag took
// stays behind: the capture, the locked desktop and its outline, the dock's marks of the dragged window, the
// window's drag state, a floating form the window has left.
class TFailingHandlers {
public:
    TTBDock* FailOn = nullptr;
    void DockChanged(TObject* sender) {
        if (static_cast<TTBCustomDockableWindow*>(sender)->CurrentDock() == FailOn) throw Exception("Docking failed");
    }
    void RequestDock(TObject*, TTBCustomDockableWindow*, bool&) { throw Exception("Docking failed"); }
};

// The visible floating forms of this process and whether each still carries its window.
std::vector<bool> VisibleFloatingFormsCarrying() {
    std::vector<bool> carrying;
    for (HWND wnd : TopLevelWindows([](HWND w) { return dynamic_cast<TTBFloatingWindowParent*>(FindControl(w)); })) {
        auto* form = static_cast<TTBFloatingWindowParent*>(FindControl(wnd));
        carrying.push_back(form->FloatedWindow() && form->FloatedWindow()->Parent() == form);
    }
    return carrying;
}

TEST_F(Drag, AFailingHandlerEndsTheDragCleanly) {
    struct Case {
        const char* Name;
        bool Smooth;
        bool FailInRequest;  // else the dock change fails once the window is on the left dock
    };
    for (const Case& c : {Case{"smooth, dock changed", true, false}, Case{"outline, dock requested", false, true}}) {
        SCOPED_TRACE(c.Name);
        TFailingHandlers handlers;
        handlers.FailOn = Left;
        W->SetSmoothDrag(c.Smooth);
        W->OnDockChanged = c.FailInRequest ? TNotifyEvent() : TNotifyEvent(&handlers, &TFailingHandlers::DockChanged);
        Left->OnRequestDock = c.FailInRequest ? TTBRequestDockEvent(&handlers, &TFailingHandlers::RequestDock)
                                              : TTBRequestDockEvent();
        std::vector<std::string> boxes;
        {
            TSystemDialogResponderScope answer([&](TSystemDialog& d) {
                boxes.push_back(d.Text);
                return IDOK;
            });
            // Off the top dock (a smooth drag floats the window there), then onto the left dock.
            DragAsAPerson(HandlePoint(), {FormPoint(60, 120), FormPoint(2, 150)});
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], "Docking failed.");
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(Top->DraggedWindow, nullptr);
        EXPECT_FALSE(Top->DragSplitsRow);
        EXPECT_FALSE(Top->DragMaySplit);
        EXPECT_FALSE(W->DragIsSmooth());
        EXPECT_TRUE(LockWindowUpdate(F.Form->Handle()));
        LockWindowUpdate(nullptr);
        // No floating form is left on the screen without its window, and one dock at most lists the window.
        for (bool carries : VisibleFloatingFormsCarrying()) EXPECT_TRUE(carries);
        EXPECT_EQ(W->FloatingParent() != nullptr, W->Floating());
        int listing = 0;
        for (TTBDock* dock : {static_cast<TTBDock*>(Top), static_cast<TTBDock*>(Left)})
            listing += static_cast<int>(std::count(dock->DockedWindows().begin(), dock->DockedWindows().end(), W));
        EXPECT_EQ(listing, W->CurrentDock() ? 1 : 0);
        if (W->CurrentDock()) {
            EXPECT_EQ(W->LastDock(), W->CurrentDock());
        }
        // The next drag runs as any other.
        W->OnDockChanged = TNotifyEvent();
        Left->OnRequestDock = TTBRequestDockEvent();
        if (W->Floating()) W->SetParent(Top);
        DragAsAPerson(HandlePoint(), {FormPoint(60, 120), FormPoint(2, 150)});
        EXPECT_EQ(W->CurrentDock(), Left);
        EXPECT_EQ(GetCapture(), nullptr);
        W->SetParent(Top);
        Settle();
    }
}

}  // namespace
