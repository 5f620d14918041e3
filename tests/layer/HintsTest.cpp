// Hints with the real mouse: one hint per CursorRect, the application's long hint with OnHint, hints
// activated for a point by a loop holding the capture; and help requests through OnHelp.

#include <gtest/gtest.h>

#include <windows.h>
#include <windowsx.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/ExtCtrls.h"
#include "forms/Forms.h"
#include "tests/layer/LayerTestSupport.h"
#include "tests/support/RealInput.h"

namespace {

// Two halves, each with its own hint, supplied in CM_HINTSHOW as a toolbar supplies its buttons' hints
// (the control's own Hint is empty). It keeps the hints it supplied and, in one track, where the pointer
// was seen and where each hint was asked for.
class TTwoHalves : public TCustomControl {
public:
    explicit TTwoHalves(TComponent* owner) : TCustomControl(owner) {}
    struct TSeen {
        bool Hint;  // a hint asked for, else a pointer move
        TPoint At;  // client coordinates
    };
    std::vector<std::string> Shown;
    std::vector<TSeen> Track;

    bool LeftHalf(TPoint p) const { return p.X < Width() / 2; }

    // Whether every hint after the first was asked for in another rectangle than the hint before it, or
    // after the pointer had been seen outside that rectangle. (Wine may echo the pointer back to where it
    // came from: that leaves the new rectangle and enters the old one anew.)
    ::testing::AssertionResult EachHintBelongsToARectangleEnteredAnew() const {
        std::optional<bool> lastHintLeft;
        bool leftSince = false;
        for (const TSeen& seen : Track) {
            const bool left = LeftHalf(seen.At);
            if (!seen.Hint) {
                leftSince = leftSince || (lastHintLeft && left != *lastHintLeft);
                continue;
            }
            if (lastHintLeft && left == *lastHintLeft && !leftSince)
                return ::testing::AssertionFailure() << "a second hint in the same rectangle at (" << seen.At.X << ", "
                                                     << seen.At.Y << ") without the pointer leaving it";
            lastHintLeft = left;
            leftSince = false;
        }
        return ::testing::AssertionSuccess();
    }

protected:
    void Dispatch(TMessage& message) override {
        if (message.Msg == WM_MOUSEMOVE)
            Track.push_back({false, TPoint{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)}});
        if (message.Msg == CM_HINTSHOW) {
            auto* info = reinterpret_cast<THintInfo*>(message.LParam);
            const bool left = LeftHalf(info->CursorPos);
            info->CursorRect = left ? Rect(0, 0, Width() / 2, Height()) : Rect(Width() / 2, 0, Width(), Height());
            info->HintStr = left ? "left" : "right";
            Shown.push_back(info->HintStr);
            Track.push_back({true, info->CursorPos});
            return;
        }
        TCustomControl::Dispatch(message);
    }
};

class THintWatcher : public TObject {
public:
    void HintChanged(TObject*) { Hints.push_back(Application->Hint()); }
    bool Help(WORD command, std::intptr_t data, bool& callHelp) {
        Requests.push_back({command, data});
        callHelp = false;
        return true;
    }
    std::vector<std::string> Hints;
    std::vector<std::pair<WORD, std::intptr_t>> Requests;
};

std::string HintText() {
    HWND hint = Application->HintWindow();
    return hint ? realinput::TextOf(hint) : std::string();
}

class Hints : public ::testing::Test {
protected:
    void SetUp() override {
        FPause = Application->HintPause();
        Application->SetHintPause(1);
        Application->SetHintShortPause(1);
        Form = New<TForm>(Application, TCreateNew{});
        Form->SetBounds(100, 100, 420, 260);
        Halves = New<TTwoHalves>(Form);
        Halves->SetParent(Form);
        Halves->SetBounds(10, 10, 200, 60);
        Halves->SetShowHint(true);
        Pane = New<TPanel>(Form);
        Pane->SetParent(Form);
        Pane->SetBounds(10, 100, 200, 60);
        Pane->SetHint("Pane|The pane's long hint");
        Application->OnHint = TNotifyEvent(&Watcher, &THintWatcher::HintChanged);
        // A form shown under a resting pointer hears of it as of a move: the pointer leaves the form's place
        // first, so that no hint comes before the test's own moves.
        ASSERT_TRUE(realinput::MoveTo(POINT{800, 700}));
        Form->Show();
        ASSERT_TRUE(realinput::Activate(Form->Handle()));
        // A pointer resting where a test is about to move it would give no move (and no hint): start from an
        // empty part of the form, away from both controls.
        ASSERT_TRUE(realinput::MoveTo(At(Form, 380, 200)));
    }
    void TearDown() override {
        Application->OnHint = TNotifyEvent();
        Application->CancelHint();
        Form->Free();
        Application->SetHintPause(FPause);
        Application->SetHintShortPause(50);
    }
    POINT At(TControl* control, int x, int y) {
        const TPoint p = control->ClientToScreen(TPoint{x, y});
        return POINT{p.X, p.Y};
    }
    TForm* Form = nullptr;
    TTwoHalves* Halves = nullptr;
    TPanel* Pane = nullptr;
    THintWatcher Watcher;

private:
    int FPause = 500;
};

TEST_F(Hints, EachCursorRectHasItsOwnHint) {
    ASSERT_TRUE(realinput::MoveUntil(At(Halves, 20, 20), [] { return HintText() == "left"; }));
    const std::vector<std::string> onArrival = Halves->Shown;
    // Moving inside the same rectangle shows nothing new (upwards: the hint window hangs below the pointer,
    // and a pointer on it would leave the control). A new hint would come within the 1 ms pause.
    ASSERT_TRUE(realinput::MoveTo(At(Halves, 60, 8)));
    EXPECT_TRUE(realinput::StaysAt("the hints shown", [&] { return Halves->Shown; }, onArrival));
    EXPECT_EQ(HintText(), "left");
    // The other half is another rectangle: its own hint.
    ASSERT_TRUE(realinput::MoveUntil(At(Halves, 160, 30), [] { return HintText() == "right"; }));
    EXPECT_EQ(Halves->Shown.back(), "right");
    EXPECT_TRUE(Halves->EachHintBelongsToARectangleEnteredAnew());

    // A loop holding the capture asks for the hint at a point itself.
    const size_t shown = Halves->Shown.size();
    Application->ActivateHint(TPoint{At(Halves, 170, 10).x, At(Halves, 170, 10).y});
    EXPECT_EQ(Halves->Shown.size(), shown) << "still the right half's rectangle";
    Application->ActivateHint(TPoint{At(Halves, 30, 10).x, At(Halves, 30, 10).y});
    EXPECT_EQ(HintText(), "left");
    EXPECT_EQ(Halves->Shown.size(), shown + 1);
}

TEST_F(Hints, ApplicationHintIsTheLongHintOfTheControlUnderTheMouse) {
    ASSERT_TRUE(realinput::MoveUntil(At(Pane, 50, 30), [] { return Application->Hint() == "The pane's long hint"; }));
    ASSERT_TRUE(realinput::MoveUntil(At(Halves, 50, 30), [] { return Application->Hint().empty(); }));
    ASSERT_GE(Watcher.Hints.size(), 2u);
    EXPECT_EQ(Watcher.Hints[Watcher.Hints.size() - 2], "The pane's long hint");
    EXPECT_EQ(Watcher.Hints.back(), "");
}

TEST(Help, RequestsGoToOnHelp) {
    THintWatcher watcher;
    EXPECT_FALSE(Application->HelpContext(42)) << "nobody to answer";
    Application->OnHelp = TApplication::THelpEvent(&watcher, &THintWatcher::Help);
    EXPECT_TRUE(Application->HelpContext(42));
    EXPECT_TRUE(Application->HelpCommand(HELP_CONTEXTPOPUP, 7));
    Application->OnHelp = TApplication::THelpEvent();
    ASSERT_EQ(watcher.Requests.size(), 2u);
    EXPECT_EQ(watcher.Requests[0], (std::pair<WORD, std::intptr_t>{HELP_CONTEXT, 42}));
    EXPECT_EQ(watcher.Requests[1], (std::pair<WORD, std::intptr_t>{HELP_CONTEXTPOPUP, 7}));
}

}  // namespace
