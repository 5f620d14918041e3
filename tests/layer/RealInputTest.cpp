// The real-input helper itself: presses, drags and double clicks arrive where and as they were sent, so
// that tests of drags, menus and capture can rely on it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "forms/ExtCtrls.h"
#include "forms/Forms.h"
#include "tests/support/RealInput.h"

namespace {

namespace ri = realinput;
using ::testing::ElementsAre;

// Records the mouse traffic of one control as text lines such as "left down 20,30" in Events, and
// the points of moves made while the left button is held in Moves. The constructor replaces the
// control's OnMouseDown, OnMouseUp and OnMouseMove handlers, so create it before any input is
// sent.
class TMouseLog : public TObject {
public:
    explicit TMouseLog(TControl* control) {
        control->OnMouseDown = TMouseEvent(this, &TMouseLog::Down);
        control->OnMouseUp = TMouseEvent(this, &TMouseLog::Up);
        control->OnMouseMove = TMouseMoveEvent(this, &TMouseLog::Move);
    }
    std::vector<std::string> Events;
    std::vector<POINT> Moves;  // while the left button was held

private:
    // Any button other than left or right is named "middle". " double" is added only when the
    // shift state holds ssDouble, so a second click comes out as "left double down".
    static std::string Name(TMouseButton button, TShiftState shift) {
        return std::string(button == mbLeft ? "left" : button == mbRight ? "right" : "middle") +
               (shift.Contains(ssDouble) ? " double" : "");
    }
    void Down(TObject*, TMouseButton button, TShiftState shift, int x, int y) {
        Events.push_back(Name(button, shift) + " down " + std::to_string(x) + "," + std::to_string(y));
    }
    // The shift state is ignored here and an empty set is passed to Name, so an up event never
    // carries " double".
    void Up(TObject*, TMouseButton button, TShiftState, int x, int y) {
        Events.push_back(Name(button, {}) + " up " + std::to_string(x) + "," + std::to_string(y));
    }
    void Move(TObject*, TShiftState shift, int x, int y) {
        // Moves made with no button held, such as the pointer travelling to the start of a drag,
        // are not recorded, so Moves shows only the dragged path.
        if (shift.Contains(ssLeft)) Moves.push_back(POINT{x, y});
    }
};

// Each test gets a form at (60, 60), 420 x 320, holding a 300 x 200 panel at (10, 10). The form
// must be activated, or the sent input could land in another window.
class RealInput : public ::testing::Test {
protected:
    void SetUp() override {
        Form = New<TForm>(Application, TCreateNew{});
        Form->SetBounds(60, 60, 420, 320);
        Panel = New<TPanel>(Form);
        Panel->SetParent(Form);
        Panel->SetBounds(10, 10, 300, 200);
        Form->Show();
        ASSERT_TRUE(ri::Activate(Form->Handle()));
    }
    void TearDown() override { Form->Free(); }

    // The helpers take screen points while TMouseLog reports the panel's client coordinates, so
    // OnPanel(20, 30) comes back in the log as "20,30".
    POINT OnPanel(int x, int y) {
        POINT p{x, y};
        ClientToScreen(Panel->Handle(), &p);
        return p;
    }

    TForm* Form = nullptr;
    TPanel* Panel = nullptr;
};

TEST_F(RealInput, ADragPressesMovesWithTheButtonHeldAndReleasesWhereItEnds) {
    TMouseLog log(Panel);
    // A correct drag gives exactly one press at its start and one release at its end, with the
    // last held move at the end point.
    ASSERT_TRUE(ri::Drag(OnPanel(20, 30), OnPanel(220, 130), 4));
    EXPECT_THAT(log.Events, ElementsAre("left down 20,30", "left up 220,130"));
    ASSERT_FALSE(log.Moves.empty());
    EXPECT_EQ(log.Moves.back().x, 220);
    EXPECT_EQ(log.Moves.back().y, 130);
}

TEST_F(RealInput, ClicksOfEachButtonAndADoubleClickArriveAsSent) {
    Panel->SetVisible(false);  // the form's own class takes double clicks
    TMouseLog log(Form);
    // Works like OnPanel, but for the form's client area, because the log is attached to the form.
    const auto onForm = [&](int x, int y) {
        POINT p{x, y};
        ClientToScreen(Form->Handle(), &p);
        return p;
    };
    ASSERT_TRUE(ri::ClickAt(onForm(50, 50), ri::TButton::Right));
    ASSERT_TRUE(ri::ClickAt(onForm(150, 50)));
    // The same place again at once: a hand's second click lands a little aside, not as a double click.
    ASSERT_TRUE(ri::ClickAt(onForm(150, 50)));
    // DoubleClick is given only the window, not a point, so events 6 and 8 are checked by their
    // prefix alone.
    ASSERT_TRUE(ri::DoubleClick(Form->Handle()));
    // Each click gives a down and an up: three clicks give 6 events, and the double click gives 4
    // more (two presses, the second flagged as double). The even indexes are the presses.
    ASSERT_EQ(log.Events.size(), 10u);
    EXPECT_EQ(log.Events[0], "right down 50,50");
    EXPECT_EQ(log.Events[2], "left down 150,50");
    EXPECT_EQ(log.Events[4].rfind("left down ", 0), 0u) << log.Events[4];
    EXPECT_NE(log.Events[4], "left down 150,50");
    EXPECT_EQ(log.Events[6].rfind("left down", 0), 0u) << log.Events[6];
    EXPECT_EQ(log.Events[8].rfind("left double down", 0), 0u) << log.Events[8];
}

}  // namespace
