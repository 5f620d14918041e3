// Focus changes taken the person's road: real clicks and keys (SendInput) into the Wine desktop, and real
// message boxes shown by exit handlers and answered with Enter. A box takes the activation and gives it
// back, so the form's focus machinery runs again while the exit handler is still running; each leave must
// still run the exit once. An exit handler that raises refuses the leave: its error is shown once and the
// focus stays where it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <cstddef>
#include <utility>

#include "forms/Dialogs.h"
#include "forms/Forms.h"
#include "forms/StdCtrls.h"
#include "rtl/SysUtils.h"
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

// What an exit handler does before it raises.
enum class TBeforeRaise { Nothing, ShowABox, MoveToTheSink, DisableItself };

// An exit handler that refuses a text that is no number by raising, as a conversion of the typed text does.
class TRaisingEdit : public TObject {
public:
    TRaisingEdit(TEdit* edit, TWinControl* sink, TBeforeRaise before, bool silently)
        : FEdit(edit), FSink(sink), FBefore(before), FSilently(silently) {
        edit->OnExit = TNotifyEvent(this, &TRaisingEdit::Exit);
        edit->OnEnter = TNotifyEvent(this, &TRaisingEdit::Enter);
    }
    ~TRaisingEdit() override {
        FEdit->OnExit = {};
        FEdit->OnEnter = {};
        FEdit->SetEnabled(true);
    }
    // A leave that ran the exit again and again would never end the test: past this many runs the handler
    // lets the focus go, so that the test ends and its counts tell.
    static constexpr int kRunsBeforeGivingIn = 4;
    int Exits = 0;
    int Enters = 0;

private:
    void Enter(TObject*) { ++Enters; }
    void Exit(TObject*) {
        int value = 0;
        if (++Exits > kRunsBeforeGivingIn || TryStrToInt(FEdit->Text(), value)) return;
        switch (FBefore) {
        case TBeforeRaise::Nothing: break;
        case TBeforeRaise::ShowABox: ShowMessageBox(nullptr, "Checking...", "Layer Test", MB_OK); break;
        case TBeforeRaise::MoveToTheSink: FSink->SetFocus(); break;
        case TBeforeRaise::DisableItself: FEdit->SetEnabled(false); break;
        }
        if (FSilently) Abort();
        (void)StrToInt(FEdit->Text());
    }
    TEdit* FEdit;
    TWinControl* FSink;
    TBeforeRaise FBefore;
    bool FSilently;
};

class TClickCounter : public TObject {
public:
    void Count(TObject*) { ++Hits; }
    int Hits = 0;
};

class UserRoadFocus : public ::testing::Test {
protected:
    void SetUp() override {
        Form = New<TForm>(Application, TCreateNew{});
        Form->SetBounds(100, 100, 400, 300);
        Refused = Add("Refused", 8);
        Other = Add("Other", 40);
        Sink = Add("Sink", 72);
        Button = New<TButton>(Form);
        Button->SetParent(Form);
        Button->SetBounds(8, 104, 75, 25);
        Button->SetCaption("Push");
        Button->OnClick = TNotifyEvent(&ButtonClicks, &TClickCounter::Count);
        CheckBox = New<TCheckBox>(Form);
        CheckBox->SetParent(Form);
        CheckBox->SetBounds(8, 136, 120, 21);
        CheckBox->SetCaption("Tick");
        List = New<TComboBox>(Form);
        List->SetParent(Form);
        List->SetStyle(csDropDownList);
        List->SetBounds(8, 168, 120, 21);
        List->Items()->Add("first");
        List->Items()->Add("second");
        List->SetItemIndex(0);
        Other->OnEnter = TNotifyEvent(&OtherEnters, &TEnterCounter::Count);
        Form->Show();
        ASSERT_TRUE(ri::Activate(Form->Handle()));
    }
    void TearDown() override { Form->Free(); }

    TEdit* Add(const std::string& name, int top) {
        auto* edit = New<TEdit>(Form);
        edit->SetName(name);
        edit->SetParent(Form);
        edit->SetBounds(8, top, 200, 21);
        return edit;
    }

    // Runs the leave with the real boxes answered by Enter; returns how many boxes came.
    std::size_t LeaveAnsweringBoxes(const std::function<void()>& leave) {
        TSystemDialogResponderScope realBoxes(nullptr);
        ri::TBoxAnswerer answerer;
        leave();
        // Counted once a box came and was answered and no other came for a while.
        EXPECT_TRUE(ri::WaitUntilSteady(
            "a box answered", [&] { return std::make_pair(answerer.Seen().size(), answerer.Idle()); },
            [](const std::pair<std::size_t, bool>& seen) { return seen.first > 0 && seen.second; }, 150));
        answerer.Stop();
        return answerer.Seen().size();
    }

public:  // the cases name the edits by member pointer
    TForm* Form = nullptr;
    TEdit* Refused = nullptr;
    TEdit* Other = nullptr;
    TEdit* Sink = nullptr;
    TButton* Button = nullptr;
    TCheckBox* CheckBox = nullptr;
    TComboBox* List = nullptr;
    TEnterCounter OtherEnters;
    TClickCounter ButtonClicks;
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

// How the person tries to leave the edit.
enum class TLeaveBy { ClickingTheOtherEdit, Tab, ClickingTheButton, ClickingTheCheckBox, ClickingTheList };

// The exit handler raises: the leave is refused. The error is shown once, the focus is back in the edit
// (its text kept for correcting, not entered again) and the control the person went for was neither
// entered nor clicked. Answering the box does not bring it back; the next keys land in the edit.
TEST_F(UserRoadFocus, AnExitThatRaisesKeepsTheFocusAndShowsItsErrorOnce) {
    const std::string error = "'12ab' is not a valid integer value.";
    const struct {
        const char* name;
        TBeforeRaise before;
        bool silently;
        TLeaveBy by;
        std::vector<std::string> boxes;
        TEdit* UserRoadFocus::*focusAfter;
        int otherEnters;
    } cases[] = {
        {"raises, left by a click", TBeforeRaise::Nothing, false, TLeaveBy::ClickingTheOtherEdit, {error},
         &UserRoadFocus::Refused, 0},
        {"raises, left by Tab", TBeforeRaise::Nothing, false, TLeaveBy::Tab, {error}, &UserRoadFocus::Refused, 0},
        {"raises, left by a click on a button", TBeforeRaise::Nothing, false, TLeaveBy::ClickingTheButton, {error},
         &UserRoadFocus::Refused, 0},
        {"raises, left by a click on a check box", TBeforeRaise::Nothing, false, TLeaveBy::ClickingTheCheckBox, {error},
         &UserRoadFocus::Refused, 0},
        {"raises, left by a click on a list", TBeforeRaise::Nothing, false, TLeaveBy::ClickingTheList, {error},
         &UserRoadFocus::Refused, 0},
        {"aborts silently, left by a click on a button", TBeforeRaise::Nothing, true, TLeaveBy::ClickingTheButton, {},
         &UserRoadFocus::Refused, 0},
        {"shows a box, then raises", TBeforeRaise::ShowABox, false, TLeaveBy::ClickingTheOtherEdit,
         {"Checking...", error}, &UserRoadFocus::Refused, 0},
        {"aborts silently", TBeforeRaise::Nothing, true, TLeaveBy::ClickingTheOtherEdit, {},
         &UserRoadFocus::Refused, 0},
        {"aborts silently, left by Tab", TBeforeRaise::Nothing, true, TLeaveBy::Tab, {}, &UserRoadFocus::Refused, 0},
        // The handler's own move of the focus stands.
        {"moves to the sink, then raises", TBeforeRaise::MoveToTheSink, false, TLeaveBy::ClickingTheOtherEdit, {error},
         &UserRoadFocus::Sink, 0},
        // An edit that cannot take the focus back has been left: the focus goes on where the person went.
        {"disables itself, then raises", TBeforeRaise::DisableItself, false, TLeaveBy::ClickingTheOtherEdit, {error},
         &UserRoadFocus::Other, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OtherEnters.Hits = 0;
        ButtonClicks.Hits = 0;
        Other->SetText("other");
        TRaisingEdit handler(Refused, Sink, c.before, c.silently);
        ASSERT_TRUE(ri::Click(Refused->Handle()));
        ASSERT_TRUE(ri::WaitUntil([&] { return GetFocus() == Refused->Handle(); }));
        const int entersBefore = handler.Enters;
        ri::TypeText("12ab");
        TEdit* expected = this->*c.focusAfter;

        TSystemDialogResponderScope realBoxes(nullptr);
        ri::TBoxAnswerer answerer;
        switch (c.by) {
        case TLeaveBy::ClickingTheOtherEdit: ri::Click(Other->Handle()); break;
        case TLeaveBy::Tab: ri::Press(VK_TAB); break;
        case TLeaveBy::ClickingTheButton: ri::Click(Button->Handle()); break;
        case TLeaveBy::ClickingTheCheckBox: ri::Click(CheckBox->Handle()); break;
        case TLeaveBy::ClickingTheList: ri::Click(List->Handle()); break;
        }
        const bool settled = ri::WaitUntil([&] {
            return answerer.Seen().size() >= c.boxes.size() && answerer.Idle() && GetFocus() == expected->Handle();
        });
        // A box that came back would come in the aftermath of the first: given the time to show, none does.
        if (settled) {
            EXPECT_TRUE(ri::StaysAt("the boxes shown", [&] { return answerer.Seen().size(); }, c.boxes.size(), 150));
        }
        answerer.Stop();
        std::vector<std::string> texts;
        for (const auto& box : answerer.Seen()) texts.push_back(box.Text);

        const TWinControl* focused = FindControl(GetFocus());
        EXPECT_TRUE(settled) << "awaited the focus in " << expected->Name() << " after " << c.boxes.size()
                             << " box(es); saw it in " << (focused ? focused->Name() : "no control of the form")
                             << " after " << texts.size();
        EXPECT_EQ(texts, c.boxes);
        EXPECT_EQ(handler.Exits, 1) << "one exit per leave";
        EXPECT_EQ(GetForegroundWindow(), Form->Handle());
        EXPECT_EQ(GetFocus(), expected->Handle());
        EXPECT_EQ(Form->ActiveControl(), expected);
        EXPECT_EQ(Screen->ActiveControl(), expected);
        EXPECT_EQ(OtherEnters.Hits, c.otherEnters);
        // The control the person went for did nothing: not clicked, not ticked, not dropped down, not
        // left drawn down, not holding the mouse.
        EXPECT_EQ(ButtonClicks.Hits, 0);
        EXPECT_EQ(SendMessageW(Button->Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
        EXPECT_FALSE(CheckBox->Checked());
        EXPECT_EQ(SendMessageW(CheckBox->Handle(), BM_GETSTATE, 0, 0) & (BST_PUSHED | BST_CHECKED), 0);
        EXPECT_FALSE(List->DroppedDown());
        EXPECT_EQ(List->ItemIndex(), 0);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(Other->Text(), "other");
        if (expected == Refused) {
            EXPECT_EQ(handler.Enters, entersBefore) << "coming back is not entering again";
            EXPECT_EQ(Refused->Text(), "12ab");
            // The person corrects the text where it stands, and leaves again: now the leave goes through.
            ri::Press(VK_BACK);
            ri::Press(VK_BACK);
            ri::TypeText("3");
            EXPECT_EQ(Refused->Text(), "123");
            ri::Press(VK_TAB);
            EXPECT_TRUE(ri::WaitUntil([&] { return GetFocus() == Other->Handle(); }))
                << "awaited the focus in Other after the corrected leave";
            EXPECT_EQ(handler.Exits, 2);
            EXPECT_EQ(OtherEnters.Hits, 1);
        }
        // Off the stage without the handler.
        Refused->OnExit = {};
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
