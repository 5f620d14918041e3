// The shared edit pattern taken the person's road: real clicks and keys into the Wine desktop, real message
// boxes answered by Enter. A refused value must raise exactly one box per leave, and afterwards the window
// is active with the focus in the refused edit, so the next keys land there.
#include <cstring>

#include "config/model/Pll.h"
#include "tests/config/PagesTest.h"
#include "tests/support/RealInput.h"

namespace {

namespace ri = realinput;

class UserRoadEditsTest : public PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        ASSERT_TRUE(ri::Activate(f.Handle()));
    }

    // Clicks into the edit the way a person does (entering clears it) and types the text.
    void ClickAndType(TEdit* edit, const std::string& text) {
        ShowSheetOf(edit);
        ASSERT_TRUE(ri::Click(edit->Handle()));
        ASSERT_TRUE(ri::WaitUntil([&] { return GetFocus() == edit->Handle(); })) << edit->Name();
        ri::TypeText(text);
        ASSERT_EQ(edit->Text(), text);
    }

    // Runs `leave` (a click or a key that takes the focus away) with real boxes answered by Enter, and waits
    // until everything it raised has been answered and the window has settled again.
    std::vector<ri::TBoxAnswerer::TBox> LeaveAnsweringBoxes(const std::function<void()>& leave) {
        TSystemDialogResponderScope realBoxes(nullptr);
        ri::TBoxAnswerer answerer;
        leave();
        ri::WaitUntil([&] { return !answerer.Seen().empty() && answerer.Idle(); });
        // A second box would come in the first one's aftermath: give it every chance to show.
        for (int round = 0; round < 20; ++round) {
            ri::Settle();
            ri::WaitUntil([&] { return answerer.Idle(); });
        }
        answerer.Stop();
        return answerer.Seen();
    }
};

TEST_F(UserRoadEditsTest, ClickIntoAnotherEditRaisesOneBoxAndKeepsTheRefusedEdit) {
    TEdit* refused = f.edtRX[0];
    const mq::SettingsRecord before = f.Image.settings;
    ClickAndType(refused, "4400050");

    const auto boxes = LeaveAnsweringBoxes([&] { ri::Click(f.edtRX[1]->Handle()); });

    ASSERT_EQ(boxes.size(), 1u) << "one box per leave";
    EXPECT_EQ(boxes[0].Caption, "MQ860EN");
    EXPECT_EQ(boxes[0].Text, "Channel Spacing Error!");
    EXPECT_EQ(std::memcmp(&before, &f.Image.settings, sizeof before), 0) << "nothing stored";
    EXPECT_EQ(GetForegroundWindow(), f.Handle());
    EXPECT_EQ(GetFocus(), refused->Handle());
    EXPECT_EQ(f.ActiveControl(), refused);
}

}  // namespace
