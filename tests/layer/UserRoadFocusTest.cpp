// Focus changes taken the person's road: real clicks and keys (SendInput) into the Wine desktop, and real
// message boxes shown by exit handlers and answered with Enter. A box takes the activation and gives it
// back, so the form's focus machinery runs again while the exit handler is still running; each leave must
// still run the exit once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include "forms/Dialogs.h"
#include "forms/Forms.h"
#include "forms/StdCtrls.h"
#include "tests/support/RealInput.h"

namespace {

namespace ri = realinput;

// What an exit handler does after its box.
enum class TAfterBox { StayInTheEdit, MoveToTheSink, LetTheFocusGo };

class TRefusingEdit : public TObject {
public:
    TRefusingEdit(TEdit* edit, TWinControl* sink, TAfterBox after) : FSink(sink), FAfter(after) {
        edit->OnExit = TNotifyEvent(this, &TRefusingEdit::Exit);
        edit->OnEnter = TNotifyEvent(this, &TRefusingEdit::Enter);
    }
    int Exits = 0;
    int Enters = 0;

private:
    void Enter(TObject*) { ++Enters; }
    void Exit(TObject* sender) {
        ++Exits;
        ShowMessageBox(nullptr, "Refused!", "Layer Test", MB_OK | MB_ICONEXCLAMATION);
        if (FAfter == TAfterBox::StayInTheEdit) static_cast<TWinControl*>(sender)->SetFocus();
        if (FAfter == TAfterBox::MoveToTheSink) FSink->SetFocus();
    }
    TWinControl* FSink;
    TAfterBox FAfter;
};

class TEnterCounter : public TObject {
public:
    void Count(TObject*) { ++Hits; }
    int Hits = 0;
};

class UserRoadFocus : public ::testing::Test {
protected:
    void SetUp() override {
        Form = New<TForm>(Application, TCreateNew{});
        Form->SetBounds(100, 100, 400, 300);
        Refused = Add(8);
        Other = Add(40);
        Sink = Add(72);
        Other->OnEnter = TNotifyEvent(&OtherEnters, &TEnterCounter::Count);
        Form->Show();
        ASSERT_TRUE(ri::Activate(Form->Handle()));
    }
    void TearDown() override { Form->Free(); }

    TEdit* Add(int top) {
        auto* edit = New<TEdit>(Form);
        edit->SetParent(Form);
        edit->SetBounds(8, top, 200, 21);
        return edit;
    }

    // Runs the leave with the real boxes answered by Enter; returns how many boxes came.
    std::size_t LeaveAnsweringBoxes(const std::function<void()>& leave) {
        TSystemDialogResponderScope realBoxes(nullptr);
        ri::TBoxAnswerer answerer;
        leave();
        ri::WaitUntil([&] { return !answerer.Seen().empty() && answerer.Idle(); });
        for (int round = 0; round < 10; ++round) {
            ri::Settle();
            ri::WaitUntil([&] { return answerer.Idle(); });
        }
        answerer.Stop();
        return answerer.Seen().size();
    }

public:  // the cases name the edits by member pointer
    TForm* Form = nullptr;
    TEdit* Refused = nullptr;
    TEdit* Other = nullptr;
    TEdit* Sink = nullptr;
    TEnterCounter OtherEnters;
};

TEST_F(UserRoadFocus, AnExitThatShowsABoxRunsOncePerLeave) {
    const struct {
        const char* name;
        TAfterBox after;
        bool byTab;
        TEdit* UserRoadFocus::*focusAfter;
        int otherEnters;
    } cases[] = {
        {"refused, left by a click", TAfterBox::StayInTheEdit, false, &UserRoadFocus::Refused, 0},
        {"refused, left by Tab", TAfterBox::StayInTheEdit, true, &UserRoadFocus::Refused, 0},
        {"sent to the sink, left by a click", TAfterBox::MoveToTheSink, false, &UserRoadFocus::Sink, 0},
        {"accepted with a notice, left by a click", TAfterBox::LetTheFocusGo, false, &UserRoadFocus::Other, 1},
        {"accepted with a notice, left by Tab", TAfterBox::LetTheFocusGo, true, &UserRoadFocus::Other, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TRefusingEdit handler(Refused, Sink, c.after);
        OtherEnters.Hits = 0;
        ASSERT_TRUE(ri::Click(Refused->Handle()));
        ASSERT_EQ(GetFocus(), Refused->Handle());
        const int entersBefore = handler.Enters;
        ri::TypeText("12");
        const std::size_t boxes = LeaveAnsweringBoxes([&] {
            if (c.byTab) ri::Press(VK_TAB);
            else ri::Click(Other->Handle());
        });
        EXPECT_EQ(boxes, 1u);
        EXPECT_EQ(handler.Exits, 1);
        TEdit* expected = this->*c.focusAfter;
        EXPECT_EQ(GetForegroundWindow(), Form->Handle());
        EXPECT_EQ(GetFocus(), expected->Handle());
        EXPECT_EQ(Form->ActiveControl(), expected);
        EXPECT_EQ(OtherEnters.Hits, c.otherEnters);
        if (c.after == TAfterBox::StayInTheEdit) {
            EXPECT_EQ(handler.Enters, entersBefore) << "coming back is not entering again";
            // The next keys land in the refused edit at once.
            ri::TypeText("3");
            EXPECT_EQ(Refused->Text(), "123");
        }
        // Leave the stage without the handler: focus the sink directly.
        Refused->OnExit = {};
        Refused->OnEnter = {};
        Sink->SetFocus();
        Refused->SetText("");
    }
}

TEST_F(UserRoadFocus, ComingBackToTheFormGivesTheFocusToItsActiveControl) {
    ASSERT_TRUE(ri::Click(Other->Handle()));
    ASSERT_EQ(Form->ActiveControl(), Other);
    TRefusingEdit never(Refused, Sink, TAfterBox::StayInTheEdit);  // would count an exit run by mistake
    TForm* second = New<TForm>(Application, TCreateNew{});
    second->SetBounds(500, 100, 200, 150);
    second->Show();
    ASSERT_TRUE(ri::Activate(second->Handle()));
    second->Free();
    ASSERT_TRUE(ri::Activate(Form->Handle()));
    EXPECT_TRUE(ri::WaitUntil([&] { return GetFocus() == Other->Handle(); }));
    EXPECT_EQ(Form->ActiveControl(), Other);
    EXPECT_EQ(OtherEnters.Hits, 1) << "coming back is not entering again";
    EXPECT_EQ(never.Exits, 0);
}

TEST_F(UserRoadFocus, TypedTextAndShiftedCharactersArriveAsKeys) {
    ASSERT_TRUE(ri::Click(Other->Handle()));
    ri::TypeText("Ab1! x");
    EXPECT_EQ(Other->Text(), "Ab1! x");
    ri::Press(VK_BACK);
    ri::PressWith({VK_SHIFT}, VK_HOME);  // selects back to the start
    ri::TypeText("z");
    EXPECT_EQ(Other->Text(), "z");
}

}  // namespace
