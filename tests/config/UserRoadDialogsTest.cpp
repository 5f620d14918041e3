// The modal dialogs' edits taken the person's road: the dialog runs its own loop on the GUI thread while a
// second thread clicks and types into the Wine desktop, and real message boxes are answered with Enter.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "config/Unit1.h"
#include "config/Unit3.h"
#include "config/frmCapcode.h"
#include "tests/layer/LayerTestSupport.h"
#include "tests/support/RealInput.h"

namespace {

namespace ri = realinput;

// What the person saw once the box of a refused entry had been answered.
struct TAfterBox {
    HWND focus = nullptr;
    std::string refusedText;
};

class UserRoadDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ri::Activate(_Form1->Handle())); }
    void TearDown() override { ri::ParkPointer(_Form1->Handle()); }

    // Runs `steps` on a second thread while `showModal` blocks the GUI thread; whatever happens in the
    // steps, the dialog is closed at their end so that the modal loop ends.
    static void WhileModal(TForm* dialog, const std::function<void()>& showModal, const std::function<void()>& steps) {
        dialog->HandleNeeded();
        const HWND window = dialog->Handle();
        ri::TInputScript script([&] {
            if (ri::WaitUntil([&] { return IsWindowVisible(window) && GetForegroundWindow() == window; })) steps();
            if (IsWindowVisible(window)) PostMessageW(window, WM_CLOSE, 0, 0);
        });
        showModal();
        script.Join();
    }

    // Waits (on the second thread) until the boxes raised so far have been answered and the dialog has
    // finished the leave it was in: `settled` sees the state the leave ends in.
    static void WaitForAnsweredBoxes(const ri::TBoxAnswerer& answerer, std::size_t count,
                                     const std::function<bool()>& settled) {
        EXPECT_TRUE(ri::WaitUntil("the boxes answered", [&] { return answerer.Seen().size() >= count && answerer.Idle(); }));
        EXPECT_TRUE(ri::WaitUntil("the leave finished", [&] { return answerer.Idle() && settled(); }));
    }
};

TEST_F(UserRoadDialogsTest, CapcodeFillStartRefusedOnceThenTheSinkHasTheFocus) {
    TfmCapcode& d = *_fmCapcode;
    const mq::CapcodeTable saved = _Form1->Image.capcodes;
    d.HandleNeeded();
    const HWND start1 = d.edtStartCap1->Handle(), start2 = d.edtStartCap2->Handle(), exit = d.btnExit->Handle();
    TSystemDialogResponderScope realBoxes(nullptr);
    ri::TBoxAnswerer answerer;
    TAfterBox after;
    std::string typed;

    WhileModal(&d, [] { _Form1->InitialCapcode1Click(nullptr); }, [&] {
        ri::Click(start1);
        EXPECT_TRUE(ri::WaitUntil("the start edit focused", [&] { return ri::FocusOf(start1) == start1; }));
        ri::TypeText("5");
        EXPECT_TRUE(ri::WaitFor("the start edit's text", [&] { return ri::TextOf(start1); }, std::string("5")));
        typed = ri::TextOf(start1);
        ri::Click(start2);
        WaitForAnsweredBoxes(answerer, 1, [&] {
            return ri::FocusOf(start1) == d.edtNull->Handle() && ri::TextOf(start1) == "1234560";
        });
        after = {ri::FocusOf(start1), ri::TextOf(start1)};
        ri::Click(exit);
        ri::WaitUntilGone(d.Handle());
    });
    answerer.Stop();

    EXPECT_EQ(typed, "5") << "entering cleared the edit";
    const auto boxes = answerer.Seen();
    ASSERT_EQ(boxes.size(), 1u) << "one box per leave";
    EXPECT_EQ(boxes[0].Text, "Please insert a number between 8 to 2097151!");
    EXPECT_EQ(boxes[0].Caption, Application->Title());
    EXPECT_EQ(after.refusedText, "1234560") << "the default is back";
    EXPECT_EQ(after.focus, d.edtNull->Handle()) << "the focus sink took the focus";
    EXPECT_FALSE(d.Visible()) << "Exit closed the dialog";
    EXPECT_EQ(std::memcmp(&saved, &_Form1->Image.capcodes, sizeof saved), 0);
    d.edtStartCap1->SetText("1234560");
}

TEST_F(UserRoadDialogsTest, PasswordMissRaisesOneBoxAndTheNextKeysLandInTheEmptiedEdit) {
    TConfig_PwdDlg& d = *_Config_PwdDlg;
    TForm1& f = *_Form1;
    {
        // The miss counter lives for the whole run: three misses bring it back to zero.
        TRecordedBoxes boxes;
        for (int miss = 0; miss < 3; ++miss) PostMessageW(d.btnOK->Handle(), BM_CLICK, 0, 0);
        d.ShowModal();
    }
    d.HandleNeeded();
    const HWND password = d.edtPwd->Handle();
    TSystemDialogResponderScope realBoxes(nullptr);
    ri::TBoxAnswerer answerer;
    TAfterBox after;
    std::string typedAfter;

    WhileModal(&d, [&] { f.OpenConfig1Click(nullptr); }, [&] {
        ri::Click(password);
        EXPECT_TRUE(ri::WaitUntil("the password edit focused", [&] { return ri::FocusOf(password) == password; }));
        ri::TypeText("kr406");
        ri::Press(VK_RETURN);  // the default button, OK
        WaitForAnsweredBoxes(answerer, 1,
                             [&] { return ri::FocusOf(password) == password && ri::TextOf(password).empty(); });
        after = {ri::FocusOf(password), ri::TextOf(password)};
        ri::TypeText("kr407");
        EXPECT_TRUE(ri::WaitFor("the password edit's text", [&] { return ri::TextOf(password); }, std::string("KR407")));
        typedAfter = ri::TextOf(password);
        ri::Press(VK_RETURN);
        ri::WaitUntilGone(d.Handle());
    });
    answerer.Stop();

    const auto boxes = answerer.Seen();
    ASSERT_EQ(boxes.size(), 1u) << "one box per miss";
    EXPECT_EQ(boxes[0].Text, "Password Error!");
    EXPECT_EQ(boxes[0].Caption, "Password");
    EXPECT_EQ(after.focus, password);
    EXPECT_EQ(after.refusedText, "");
    EXPECT_EQ(typedAfter, "KR407") << "the next keys landed in the edit, upper-cased";
    EXPECT_EQ(d.ModalResult(), mrOk);
    EXPECT_TRUE(f.TabSheet3->TabVisible());
    EXPECT_EQ(f.pacCapMsg->ActivePage(), f.TabSheet3);
    f.pacCapMsg->SetActivePage(f.TabSheet2);
    f.TabSheet3->SetTabVisible(false);
    f.TabSheet5->SetTabVisible(false);
}

}  // namespace
