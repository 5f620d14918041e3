// Showing through CM_SHOWINGCHANGED, moving windows between parents with their HWND kept, double-buffered
// painting, cancel mode, mouse capture and the control under a screen point, on real windows.

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "forms/ExtCtrls.h"
#include "forms/Forms.h"
#include "forms/StdCtrls.h"
#include "tests/layer/LayerTestSupport.h"

namespace {

// A parentless popup that decides its own showing: it shows without activation, and refuses to show
// while Refuse is set (the logical state stays what was asked).
class TPopupPanel : public TCustomControl {
public:
    explicit TPopupPanel(TComponent* owner) : TCustomControl(owner) {}
    bool Refuse = false;
    // The test expects {true, false, true, false}, so Showing() already holds the new state when
    // the message arrives.
    std::vector<bool> Seen;  // Showing() at each CM_SHOWINGCHANGED

protected:
    // With WS_POPUP and no parent the control becomes a top-level window, and WS_EX_TOOLWINDOW
    // keeps it off the taskbar.
    void CreateParams(TCreateParams& params) override {
        TCustomControl::CreateParams(params);
        params.Style = WS_POPUP | WS_BORDER;
        params.ExStyle = WS_EX_TOOLWINDOW;
    }
    // CM_SHOWINGCHANGED never reaches the base class, so only this code shows or hides the window.
    // Returning early while Refuse is set leaves the window hidden even though Showing() is true.
    // SWP_NOACTIVATE shows it without taking the focus, and HWND_TOPMOST makes it topmost.
    void Dispatch(TMessage& message) override {
        if (message.Msg == CM_SHOWINGCHANGED) {
            Seen.push_back(Showing());
            if (Refuse) return;
            SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | (Showing() ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
            return;
        }
        TCustomControl::Dispatch(message);
    }
};

class TEraseRecorder : public TCustomControl {
public:
    explicit TEraseRecorder(TComponent* owner) : TCustomControl(owner) {}
    // The first WM_ERASEBKGND, from the system, has its DC in WParam only; the buffered erase
    // passes the memory DC in both parameters, so equality marks the buffered one.
    std::vector<bool> BufferedErases;  // WParam == LParam at each WM_ERASEBKGND
    int Paints = 0;

protected:
    void Dispatch(TMessage& message) override {
        if (message.Msg == WM_ERASEBKGND)
            BufferedErases.push_back(message.WParam == static_cast<WPARAM>(message.LParam));
        TCustomControl::Dispatch(message);
    }
    // Only the top-left 10x10 is painted red. The rest keeps the erased background, which lets the
    // test tell the paint from the erase.
    void Paint() override {
        ++Paints;
        Canvas()->Brush()->SetColor(clRed);
        Canvas()->FillRect(Rect(0, 0, 10, 10));
    }
};

class TCancelRecorder : public TEdit {
public:
    using TEdit::TEdit;
    // The LParam of each CM_CANCELMODE is the sending control's pointer.
    std::vector<LPARAM> Senders;

protected:
    void Dispatch(TMessage& message) override {
        if (message.Msg == CM_CANCELMODE) Senders.push_back(message.LParam);
        TEdit::Dispatch(message);
    }
};

class ControlShowing : public ::testing::Test {
protected:
    void SetUp() override {
        Form = New<TForm>(Application, TCreateNew{});
        Form->SetBounds(60, 60, 400, 300);
    }
    void TearDown() override { Form->Free(); }
    template <class T>
    T* Add(TWinControl* parent, int left, int top, int width, int height) {
        T* control = New<T>(Form);
        control->SetParent(parent);
        control->SetBounds(left, top, width, height);
        return control;
    }
    TForm* Form = nullptr;
};

TEST_F(ControlShowing, OverrideOfShowingChangedDecidesTheWindow) {
    // Ownerless and parentless: the popup is a window of its own, not part of the test's form.
    TOwned<TPopupPanel> popup(New<TPopupPanel>(nullptr));
    popup->SetVisible(false);
    popup->SetBounds(500, 500, 80, 40);
    EXPECT_FALSE(popup->Showing());

    popup->Refuse = true;
    // Show is refused by the override, yet a handle is made and the logical state becomes showing.
    popup->Show();
    // The logical state is what was asked, before (and here: without) the window appearing.
    EXPECT_TRUE(popup->Showing());
    ASSERT_TRUE(popup->HandleAllocated());
    EXPECT_FALSE(IsWindowVisible(popup->Handle()));

    // Hide still records false in Seen while Refuse is set, so the four entries are: refused show,
    // hide, show, hide.
    popup->Hide();
    popup->Refuse = false;
    popup->Show();
    EXPECT_TRUE(IsWindowVisible(popup->Handle()));
    EXPECT_TRUE(GetWindowLongW(popup->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    popup->Hide();
    EXPECT_FALSE(IsWindowVisible(popup->Handle()));
    EXPECT_EQ(popup->Seen, (std::vector<bool>{true, false, true, false}));
}

TEST_F(ControlShowing, ChildrenFollowTheirFormAndKeepTheirOwnVisibility) {
    auto* panel = Add<TPanel>(Form, 10, 10, 200, 100);
    auto* edit = Add<TEdit>(panel, 5, 5, 80, 21);
    // Visible is the edit's own flag, so hiding it under a hidden form keeps it hidden when the
    // form is shown.
    edit->Hide();  // while the form is hidden
    EXPECT_FALSE(panel->Showing());
    Form->Show();
    EXPECT_TRUE(panel->Showing());
    EXPECT_TRUE(IsWindowVisible(panel->Handle()));
    EXPECT_FALSE(edit->Showing());
    EXPECT_FALSE(IsWindowVisible(edit->Handle()));
    Form->Hide();
    EXPECT_FALSE(panel->Showing());
    // Visible is set now, but Showing stays false until its form is shown again.
    edit->Show();
    EXPECT_FALSE(edit->Showing());
    Form->Show();
    EXPECT_TRUE(edit->Showing());
    EXPECT_TRUE(IsWindowVisible(edit->Handle()));
}

TEST_F(ControlShowing, MovingToAnotherParentKeepsTheWindow) {
    auto* left = Add<TPanel>(Form, 0, 0, 150, 150);
    auto* right = Add<TPanel>(Form, 200, 0, 150, 150);
    auto* edit = Add<TEdit>(left, 5, 5, 80, 21);
    Form->Show();
    edit->SetText("kept");
    // The handle is taken after the form is shown, so it exists before the moves it is compared
    // across.
    const HWND window = edit->Handle();

    edit->SetParent(right);
    EXPECT_EQ(edit->Handle(), window);
    EXPECT_EQ(GetParent(window), right->Handle());
    EXPECT_TRUE(IsWindowVisible(window));
    // The text survives because the same window moved; it was not made again.
    EXPECT_EQ(edit->Text(), "kept");

    // Parentless for a moment (as a toolbar between a dock and its floating window), then placed again.
    edit->SetParentKeepingHandle(nullptr);
    EXPECT_EQ(edit->Parent(), nullptr);
    EXPECT_TRUE(IsWindow(window));
    // With no parent the window still exists but is hidden and not showing; placing it again shows
    // it with the same handle.
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_FALSE(edit->Showing());
    edit->SetParentKeepingHandle(left);
    EXPECT_EQ(edit->Handle(), window);
    EXPECT_EQ(GetParent(window), left->Handle());
    EXPECT_TRUE(edit->Showing());
    EXPECT_TRUE(IsWindowVisible(window));

    // Only leaving every parent destroys it.
    edit->SetParent(nullptr);
    // Unlike SetParentKeepingHandle, SetParent(nullptr) destroys the window; the control itself is
    // then freed by hand.
    EXPECT_FALSE(IsWindow(window));
    edit->Free();
}

TEST_F(ControlShowing, DoubleBufferedPaintErasesIntoItsBuffer) {
    auto* control = Add<TEraseRecorder>(Form, 10, 10, 60, 40);
    control->SetColor(clLime);
    control->SetDoubleBuffered(true);
    Form->Show();
    // Waits for the first paint so the shown form's initial erases are over before recording
    // starts.
    PumpUntil([&] { return control->Paints > 0; });
    control->BufferedErases.clear();
    // Invalidating and then calling UpdateWindow paints at once, so the recorded erases are this
    // paint's only.
    control->Invalidate();
    UpdateWindow(control->Handle());
    ASSERT_FALSE(control->BufferedErases.empty());
    // The system's erase is passed by; the buffered one carries the memory DC in both parameters.
    EXPECT_TRUE(control->BufferedErases.back());
    // Red at (5,5) comes from Paint and lime at (30,30) from the buffered erase; both reaching the
    // screen shows that the buffer was copied out.
    HDC screen = GetDC(control->Handle());
    EXPECT_EQ(GetPixel(screen, 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(screen, 30, 30), RGB(0, 255, 0));
    ReleaseDC(control->Handle(), screen);
}

TEST_F(ControlShowing, CancelModeReachesActiveAndCapturingControlsButNotTheSender) {
    auto* active = Add<TCancelRecorder>(Form, 10, 10, 80, 21);
    auto* sender = Add<TCancelRecorder>(Form, 10, 40, 80, 21);
    Form->Show();
    active->SetFocus();
    // With active focused, the cancel reaches active with sender as its LParam; the sender is
    // never sent its own cancel.
    sender->SendCancelMode(sender);
    EXPECT_EQ(active->Senders, std::vector<LPARAM>{reinterpret_cast<LPARAM>(sender)});
    EXPECT_TRUE(sender->Senders.empty());
    // A focused control sending its own cancel gets nothing, so active's count stays 1.
    active->SendCancelMode(active);
    EXPECT_EQ(active->Senders.size(), 1u);

    // Capturing the mouse makes sender a target even without the focus, so active's cancel now
    // reaches it.
    sender->SetMouseCapture(true);
    EXPECT_TRUE(sender->MouseCapture());
    EXPECT_EQ(GetCapture(), sender->Handle());
    active->SendCancelMode(active);
    EXPECT_EQ(sender->Senders, std::vector<LPARAM>{reinterpret_cast<LPARAM>(active)});
    sender->SetMouseCapture(false);
    EXPECT_FALSE(sender->MouseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ControlShowing, DragTargetIsTheControlUnderThePoint) {
    auto* panel = Add<TPanel>(Form, 10, 10, 200, 150);
    auto* label = New<TLabel>(Form);
    label->SetParent(panel);
    label->SetBounds(20, 20, 60, 20);
    label->SetCaption("target");
    Form->Show();
    // The predicate never holds, so this only pumps pending messages until the limit given as 5
    // runs out and the label has been painted.
    PumpUntil([] { return false; }, 5);
    POINT p{0, 0};
    ClientToScreen(panel->Handle(), &p);
    // Panel-relative (25,25) lies inside the label's 20..80 by 20..40 bounds; (150,100) lies
    // outside the label but inside the 200x150 panel.
    EXPECT_EQ(FindDragTarget(TPoint{p.x + 25, p.y + 25}, false), label);
    EXPECT_EQ(FindDragTarget(TPoint{p.x + 150, p.y + 100}, false), panel);
    label->SetEnabled(false);
    // A disabled label is skipped unless the second argument is true.
    EXPECT_EQ(FindDragTarget(TPoint{p.x + 25, p.y + 25}, false), panel);
    EXPECT_EQ(FindDragTarget(TPoint{p.x + 25, p.y + 25}, true), label);
}

}  // namespace
