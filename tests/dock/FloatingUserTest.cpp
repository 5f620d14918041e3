// Floating windows as a person meets them: clicks that never activate, hiding while the application is
// inactive, sizing by the frame, and the parent form's window coming anew.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "DockTestSupport.h"
#include "forms/Dialogs.h"
#include "tests/support/RealInput.h"

namespace {

using namespace realinput;

// A plain top-level window on a thread of its own: activating it deactivates this application.
class TOtherThreadWindow {
public:
    TOtherThreadWindow() {
        FThread = std::thread([this] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = DefWindowProcW;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"MqDockOtherThread";
            RegisterClassW(&wc);
            FWnd = CreateWindowExW(0, L"MqDockOtherThread", L"Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 700, 500, 200,
                                   150, nullptr, nullptr, wc.hInstance, nullptr);
            MSG msg;
            while (!FQuit && GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
            DestroyWindow(FWnd.load());
        });
        WaitUntil([this] { return FWnd.load() != nullptr; });
    }
    ~TOtherThreadWindow() {
        FQuit = true;
        PostMessageW(FWnd.load(), WM_NULL, 0, 0);
        FThread.join();
    }
    HWND Handle() const { return FWnd.load(); }

private:
    std::atomic<HWND> FWnd{nullptr};
    std::atomic<bool> FQuit{false};
    std::thread FThread;
};

class FloatingUser : public ::testing::Test {
protected:
    void SetUp() override {
        Top = F.AddDock(dpTop, "TopDock");
        W = F.AddWindow(Top, "Bar", 0, 0);
        Activate(F.Form->Handle());
        W->SetFloating(true);
        W->SetFloatingPosition({700, 200});
        Settle();
    }
    HWND FormWnd() const { return W->FloatingParent()->Handle(); }

    TDockForm F;
    TCountingDock* Top = nullptr;
    TTestDockable* W = nullptr;
};

TEST_F(FloatingUser, AClickNeverActivatesTheFloatingForm) {
    ASSERT_EQ(GetActiveWindow(), F.Form->Handle());
    ClickAt(CentreOf(W->Handle()));
    Settle();
    EXPECT_EQ(GetActiveWindow(), F.Form->Handle());
    RECT r;
    GetWindowRect(FormWnd(), &r);
    ClickAt(POINT{r.left + 10, r.top + 8});  // the caption: a drag that goes nowhere
    Settle();
    EXPECT_EQ(GetActiveWindow(), F.Form->Handle());
    EXPECT_TRUE(W->Floating());
}

TEST_F(FloatingUser, HideWhenInactiveHidesWithTheApplicationAndComesBack) {
    ASSERT_TRUE(IsWindowVisible(FormWnd()));
    {
        TOtherThreadWindow other;
        Activate(other.Handle());
        EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(FormWnd()); }));
        Activate(F.Form->Handle());
        EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(FormWnd()); }));
    }
    // Without HideWhenInactive it stays, with an inactive caption while the application is inactive.
    W->SetHideWhenInactive(false);
    TOtherThreadWindow other;
    Activate(other.Handle());
    EXPECT_TRUE(WaitUntil([&] { return W->InactiveCaption(); }));
    EXPECT_TRUE(IsWindowVisible(FormWnd()));
    Activate(F.Form->Handle());
    EXPECT_TRUE(WaitUntil([&] { return !W->InactiveCaption(); }));
}

// The release ends the sizing where the pointer is, even when the last move message the loop saw was a
// stale echo of an earlier place (Wine sends one after an absolute move).
TEST_F(FloatingUser, SizingByTheRightEdgeMovesOnlyThatEdge) {
    W->SetHideWhenInactive(false);
    RECT r;
    GetWindowRect(FormWnd(), &r);
    const int border = W->GetFloatingBorderSize().X;
    const int width = r.right - r.left, height = r.bottom - r.top;
    MoveTo(POINT{r.right - 1, (r.top + r.bottom) / 2});
    TInputScript script([&] {
        ButtonDown();
        MoveTo(POINT{r.right + 40, (r.top + r.bottom) / 2 + 30});
        ButtonUp();
    });
    ASSERT_TRUE(script.PumpUntilDone());
    Settle();
    RECT after;
    GetWindowRect(FormWnd(), &after);
    EXPECT_EQ(after.right - after.left, width + 41);
    EXPECT_EQ(after.bottom - after.top, height);  // the right edge only
    EXPECT_EQ(after.left, r.left);
    EXPECT_EQ(W->Width(), width + 41 - 2 * border);
    EXPECT_EQ(GetCapture(), nullptr);
}

// Without smooth dragging the form keeps its size while an outline shows the new one; the release sizes
// it, Esc leaves it; either way the outline goes and the desktop is unlocked.
TEST_F(FloatingUser, SizingWithoutSmoothDragShowsAnOutlineUntilTheRelease) {
    W->SetHideWhenInactive(false);
    W->SetSmoothDrag(false);
    // A tall window, so that each press finds plain right edge far from the last press (which would make a
    // double click) and from the corners.
    W->Content = {60, 120};
    W->Arrange();
    Settle();
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "Esc" : "release");
        RECT r;
        GetWindowRect(FormWnd(), &r);
        ASSERT_GT(r.bottom - r.top, 120);
        const int width = r.right - r.left, height = r.bottom - r.top;
        const int middle = (r.top + r.bottom) / 2 + (cancel ? 25 : -25);
        // Where the new right edge's outline will run, clear of the form.
        const RECT area{r.right + 34, middle - 6, r.right + 46, middle + 6};
        const auto pixels = [&] { return mq::testing::ScreenPixels(area); };
        std::vector<COLORREF> before;
        ASSERT_TRUE(WaitUntilSteady("the area at rest", pixels, [](const auto&) { return true; }, 50, &before));
        MoveTo(POINT{r.right - 1, middle});
        bool drawn = false, keptSize = false;
        TInputScript script([&] {
            ButtonDown();
            // Wine may follow a move with a stale echo of the previous place; over two close moves the
            // outline lands within a pixel of the target either way.
            MoveTo(POINT{r.right + 41, middle + 30});
            MoveTo(POINT{r.right + 40, middle + 30});
            // Drawn in full: changed, and no longer changing.
            drawn = WaitUntilSteady(
                "the outline drawn", pixels, [&](const std::vector<COLORREF>& now) { return now != before; }, 50,
                nullptr, kScriptWaitRounds);
            RECT now;
            GetWindowRect(FormWnd(), &now);
            keptSize = now.right - now.left == width;
            if (cancel) Press(VK_ESCAPE);
            ButtonUp();
        });
        ASSERT_TRUE(script.PumpUntilDone());
        Settle();
        EXPECT_TRUE(drawn);
        EXPECT_TRUE(keptSize);
        if (cancel) {
            EXPECT_TRUE(WaitFor("the area's pixels", pixels, before));  // after a release the form itself covers it
        }
        RECT after;
        GetWindowRect(FormWnd(), &after);
        EXPECT_EQ(after.right - after.left, cancel ? width : width + 41);
        EXPECT_EQ(after.bottom - after.top, height);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_TRUE(LockWindowUpdate(F.Form->Handle()));
        LockWindowUpdate(nullptr);
    }
}

TEST_F(FloatingUser, SurvivesTheParentFormsWindowComingAnew) {
    W->SetHideWhenInactive(false);
    HWND form = FormWnd();
    F.Form->RecreateWnd();
    Settle();
    ASSERT_TRUE(IsWindow(form));
    EXPECT_EQ(W->FloatingParent()->Handle(), form);
    W->UpdateVisibility();
    EXPECT_TRUE(IsWindowVisible(form));
    EXPECT_EQ(reinterpret_cast<HWND>(GetWindowLongPtrW(form, GWLP_HWNDPARENT)), F.Form->Handle());
}

}  // namespace

namespace {

TEST_F(FloatingUser, TheCaptionCloseButtonClosesTheWindow) {
    W->SetHideWhenInactive(false);
    bool closed = false;
    struct Handler {
        bool* Closed;
        void OnClose(TObject*) { *Closed = true; }
    } handler{&closed};
    W->OnClose = TNotifyEvent(&handler, &Handler::OnClose);
    RECT r;
    GetWindowRect(FormWnd(), &r);
    const TRect button = W->FloatingParent()->Frame().CloseButtonRect(true);
    const POINT at{r.left + (button.Left + button.Right) / 2, r.top + (button.Top + button.Bottom) / 2};
    ASSERT_EQ(SendMessageW(FormWnd(), WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)), HTTBCloseButton);
    MoveTo(at);
    bool pressedSeen = false;
    TInputScript script([&] {
        ButtonDown();
        pressedSeen = WaitUntil([&] { return W->FloatingParent()->CloseButtonPressed(); }, kScriptWaitRounds);
        ButtonUp();
    });
    ASSERT_TRUE(script.PumpUntilDone());
    Settle();
    EXPECT_TRUE(pressedSeen);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(W->Visible());
    EXPECT_FALSE(IsWindowVisible(FormWnd()));
}

// A sizing step that fails ends the sizing: the failure reaches the error box; the capture and the cursor
// clip go, the window hears that the sizing ended, and its drag state is cleared.
TEST_F(FloatingUser, AFailingSizingStepEndsTheSizingCleanly) {
    W->SetHideWhenInactive(false);
    // Tall enough for presses on the plain right edge, far from the corners and from each other.
    W->Content = {60, 120};
    W->Arrange();
    Settle();
    for (const bool smooth : {true, false}) {
        SCOPED_TRACE(smooth ? "smooth" : "outline");
        W->SetSmoothDrag(smooth);
        W->ThrowOnResizeTrack = true;
        RECT unclipped;
        GetClipCursor(&unclipped);
        RECT r;
        GetWindowRect(FormWnd(), &r);
        const POINT edge{r.right - 1, (r.top + r.bottom) / 2 + (smooth ? -30 : 30)};
        ASSERT_EQ(SendMessageW(FormWnd(), WM_NCHITTEST, 0, MAKELPARAM(edge.x, edge.y)), HTRIGHT);
        MoveTo(edge);
        std::vector<std::string> boxes;
        {
            TSystemDialogResponderScope answer([&](TSystemDialog& d) {
                boxes.push_back(d.Text);
                return IDOK;
            });
            TInputScript script([&] {
                ButtonDown();
                MoveTo(POINT{edge.x + 30, edge.y});
                ButtonUp();
            });
            ASSERT_TRUE(script.PumpUntilDone());
            Settle();
        }
        RECT clip;
        GetClipCursor(&clip);
        ClipCursor(nullptr);  // (so that a failure here does not hold the pointer for the tests after)
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], "Sizing failed.");
        EXPECT_TRUE(EqualRect(&clip, &unclipped));
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(W->ResizeEnds, W->ResizeBegins);
        EXPECT_FALSE(W->DragIsSmooth());
        EXPECT_TRUE(LockWindowUpdate(F.Form->Handle()));
        LockWindowUpdate(nullptr);
        // The next sizing runs as any other.
        W->ThrowOnResizeTrack = false;
        GetWindowRect(FormWnd(), &r);
        const POINT again{r.right - 1, (r.top + r.bottom) / 2 + (smooth ? 10 : -10)};
        MoveTo(again);
        TInputScript script([&] {
            ButtonDown();
            MoveTo(POINT{again.x + 20, again.y});
            ButtonUp();
        });
        ASSERT_TRUE(script.PumpUntilDone());
        Settle();
        RECT after;
        GetWindowRect(FormWnd(), &after);
        EXPECT_EQ(after.right, r.right + 20);
        EXPECT_EQ(W->ResizeEnds, W->ResizeBegins);
        W->Arrange();  // back to the size the content asks for
        Settle();
    }
}

}  // namespace
