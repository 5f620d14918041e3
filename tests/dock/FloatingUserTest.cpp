// Floating windows as a person meets them: clicks that never activate, hiding while the application is
// inactive, sizing by the frame, and the parent form's window coming anew.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DockTestSupport.h"
#include "forms/Dialogs.h"
#include "tests/support/RealInput.h"

namespace {

using namespace realinput;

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
    // Where the other application's window stands: clear of the form and of the floating window.
    static constexpr POINT kOtherPlace{700, 500};

    TDockForm F;
    TCountingDock* Top = nullptr;
    TTestDockable* W = nullptr;
};

TEST_F(FloatingUser, AClickNeverActivatesTheFloatingForm) {
    HWND form = F.Form->Handle();
    const auto active = [] { return GetActiveWindow(); };
    ASSERT_EQ(active(), form);
    ASSERT_TRUE(ClickAt(CentreOf(W->Handle())));
    EXPECT_TRUE(StaysAt("the active window after a click on the floating window", active, form));
    RECT r;
    GetWindowRect(FormWnd(), &r);
    ASSERT_TRUE(ClickAt(POINT{r.left + 10, r.top + 8}));  // the caption: a drag that goes nowhere
    EXPECT_TRUE(StaysAt("the active window after a click on the floating caption", active, form));
    EXPECT_TRUE(W->Floating());
}

TEST_F(FloatingUser, HideWhenInactiveHidesWithTheApplicationAndComesBack) {
    const auto shown = [&] { return IsWindowVisible(FormWnd()) != FALSE; };
    ASSERT_TRUE(shown());
    {
        TOtherThreadWindow other(kOtherPlace);
        ASSERT_TRUE(Activate(other.Handle()));
        EXPECT_TRUE(WaitFor("the floating form shown while another application is active", shown, false));
        ASSERT_TRUE(Activate(F.Form->Handle()));
        EXPECT_TRUE(WaitFor("the floating form shown once the application is active again", shown, true));
    }
    // Without HideWhenInactive it stays, with an inactive caption while the application is inactive.
    W->SetHideWhenInactive(false);
    TOtherThreadWindow other(kOtherPlace);
    const auto inactive = [&] { return W->InactiveCaption(); };
    ASSERT_TRUE(Activate(other.Handle()));
    EXPECT_TRUE(WaitFor("an inactive caption while another application is active", inactive, true));
    EXPECT_TRUE(StaysAt("the floating form shown while another application is active", shown, true));
    ASSERT_TRUE(Activate(F.Form->Handle()));
    EXPECT_TRUE(WaitFor("an inactive caption once the application is active again", inactive, false));
}

// The release ends the sizing where the pointer is, even when the last move message the loop saw was a
// stale echo of an earlier place (Wine sends one after an absolute move).
TEST_F(FloatingUser, SizingByTheRightEdgeMovesOnlyThatEdge) {
    W->SetHideWhenInactive(false);
    RECT r;
    GetWindowRect(FormWnd(), &r);
    const int border = W->GetFloatingBorderSize().X;
    const int width = r.right - r.left, height = r.bottom - r.top;
    DragAsAPerson(POINT{r.right - 1, (r.top + r.bottom) / 2}, {POINT{r.right + 40, (r.top + r.bottom) / 2 + 30}});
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
        std::vector<std::string> boxes;
        {
            TSystemDialogResponderScope answer([&](TSystemDialog& d) {
                boxes.push_back(d.Text);
                return IDOK;
            });
            DragAsAPerson(edge, {POINT{edge.x + 30, edge.y}});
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
        DragAsAPerson(again, {POINT{again.x + 20, again.y}});
        RECT after;
        GetWindowRect(FormWnd(), &after);
        EXPECT_EQ(after.right, r.right + 20);
        EXPECT_EQ(W->ResizeEnds, W->ResizeBegins);
        W->Arrange();  // back to the size the content asks for
        Settle();
    }
}

}  // namespace
