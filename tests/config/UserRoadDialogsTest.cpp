// The modal dialogs' edits taken the person's road: the dialog runs its own loop on the GUI thread while a
// second thread clicks and types into the Wine desktop, and real message boxes are answered with Enter.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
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
            const ri::TWaited shown = ri::WaitUntil(
                "the dialog shown and active", [&] { return IsWindowVisible(window) && GetForegroundWindow() == window; });
            EXPECT_TRUE(shown);
            if (shown) steps();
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

// How the person leaves a start edit of the capcode fill dialog.
enum class TStartLeave { ClickingTheOtherStart, Tab, ClickingOk };

// The window holding the mouse capture on the thread that owns `window`.
HWND CaptureOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndCapture : nullptr;
}

// A start that is no number raises the conversion error when the edit is left. The box comes once; once
// answered the focus is back in the start edit with the text as typed, so the person corrects it there;
// leaving with a good number then goes on as usual, and OK fills the group.
TEST_F(UserRoadDialogsTest, CapcodeFillStartThatIsNoNumberIsReportedOnceAndCorrectedInPlace) {
    TfmCapcode& d = *_fmCapcode;
    d.HandleNeeded();
    const struct {
        const char* name;
        TEdit* start;
        TEdit* otherStart;
        TWinControl* next;  // where Tab goes
        TButton* ok;
        const char* refused;
        const char* good;
        const char* goodShown;
        std::size_t firstEntry, lastEntry;  // 1-based
        int firstValue;
    } groups[] = {
        {"entries 1-99", d.edtStartCap1, d.edtStartCap2, d.cboCapStep1, d.btnOK1, "12ab", "1234570", "1234570", 1, 99,
         1234570},
        {"entries 100-1000", d.edtStartCap2, d.edtStartCap1, d.cboCapStep2, d.btnOK2, "7y", "200", "0000200", 100, 1000,
         200},
    };
    const HWND dialog = d.Handle(), exit = d.btnExit->Handle();
    for (const auto& g : groups) {
        for (const TStartLeave by : {TStartLeave::ClickingTheOtherStart, TStartLeave::Tab, TStartLeave::ClickingOk}) {
            SCOPED_TRACE(std::string(g.name) + (by == TStartLeave::Tab ? ", left by Tab"
                                                : by == TStartLeave::ClickingOk ? ", left by OK" : ", left by a click"));
            const mq::CapcodeTable saved = _Form1->Image.capcodes;
            const HWND start = g.start->Handle(), otherStart = g.otherStart->Handle(), ok = g.ok->Handle();
            const HWND leftFor = by == TStartLeave::Tab ? g.next->Handle() : by == TStartLeave::ClickingOk ? ok : otherStart;
            const std::string otherStartText = ri::TextOf(otherStart);
            const auto leave = [&] {
                if (by == TStartLeave::Tab) ri::Press(VK_TAB);
                else ri::Click(leftFor);
            };
            TSystemDialogResponderScope realBoxes(nullptr);
            ri::TBoxAnswerer answerer;
            struct {
                bool backInStart = false;
                std::size_t boxes = 0;
                std::string text, otherStartText;
                bool okPushed = false;
                HWND capture = nullptr;
                std::string corrected;
                bool leftWithGood = false;
            } seen;

            WhileModal(&d, [] { _Form1->InitialCapcode1Click(nullptr); }, [&] {
                ri::Click(start);
                EXPECT_TRUE(ri::WaitUntil("the start edit focused", [&] { return ri::FocusOf(start) == start; }));
                ri::TypeText(g.refused);
                EXPECT_TRUE(ri::WaitFor("the start edit's text", [&] { return ri::TextOf(start); }, std::string(g.refused)));
                leave();
                // A second box already tells that the box came back; waiting on would pile up boxes.
                EXPECT_TRUE(ri::WaitUntil("a box answered and the focus back in the start edit, or a second box", [&] {
                    return answerer.Seen().size() > 1 || (!answerer.Seen().empty() && answerer.Idle() &&
                                                          ri::FocusOf(start) == start && GetForegroundWindow() == dialog);
                }));
                seen.backInStart = answerer.Seen().size() == 1 && ri::FocusOf(start) == start;
                seen.boxes = answerer.Seen().size();
                seen.text = ri::TextOf(start);
                seen.otherStartText = ri::TextOf(otherStart);
                seen.okPushed = (SendMessageW(ok, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
                seen.capture = CaptureOf(dialog);
                if (!seen.backInStart) {
                    // The box keeps coming back: a good text lets the leave pass, so the dialog can close.
                    DWORD_PTR unused = 0;
                    SendMessageTimeoutW(start, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"1234560"), SMTO_NORMAL, 5000, &unused);
                    EXPECT_TRUE(ri::WaitUntil("the boxes answered and the dialog active",
                                              [&] { return answerer.Idle() && GetForegroundWindow() == dialog; }));
                    return;
                }
                // The person selects what was typed and types the good number over it.
                ri::Press(VK_END);
                ri::PressWith({VK_SHIFT}, VK_HOME);
                ri::TypeText(g.good);
                EXPECT_TRUE(ri::WaitFor("the corrected text", [&] { return ri::TextOf(start); }, std::string(g.good)));
                seen.corrected = ri::TextOf(start);
                leave();
                seen.leftWithGood = ri::WaitUntil([&] {
                    return ri::FocusOf(start) == leftFor && ri::TextOf(start) == g.goodShown && answerer.Idle();
                });
                if (by != TStartLeave::ClickingOk) ri::Click(ok);
                ri::Click(exit);
                EXPECT_TRUE(ri::WaitUntilGone(dialog));
            });
            answerer.Stop();

            const auto boxes = answerer.Seen();
            EXPECT_TRUE(seen.backInStart) << "awaited the focus back in the start edit once the box was answered; saw "
                                          << boxes.size() << " box(es)";
            EXPECT_EQ(boxes.size(), 1u) << "one box, however the person goes on";
            if (!boxes.empty()) {
                EXPECT_EQ(boxes[0].Text, "'" + std::string(g.refused) + "' is not a valid integer value.");
                EXPECT_EQ(boxes[0].Caption, Application->Title());
            }
            EXPECT_EQ(seen.boxes, 1u);
            EXPECT_EQ(seen.text, g.refused) << "the text stays for correcting; the edit was not entered again";
            EXPECT_EQ(seen.otherStartText, otherStartText) << "the other start was not entered";
            EXPECT_FALSE(seen.okPushed) << "the refused leave left OK up";
            EXPECT_EQ(seen.capture, nullptr);
            EXPECT_EQ(seen.corrected, g.good);
            EXPECT_TRUE(seen.leftWithGood) << "leaving with the good number shows it and moves on";
            // OK filled the group from the good number; nothing else of the table changed.
            const mq::CapcodeTable& table = _Form1->Image.capcodes;
            for (std::size_t entry = 1; entry <= table.size(); ++entry) {
                const auto& e = table[entry - 1];
                const auto& was = saved[entry - 1];
                char expected[8];
                if (entry >= g.firstEntry && entry <= g.lastEntry) {
                    std::snprintf(expected, sizeof expected, "%07d", g.firstValue + static_cast<int>(entry - g.firstEntry));
                } else {
                    std::memcpy(expected, was.digits, 7);
                    expected[7] = '\0';
                }
                if (std::string(e.digits, 7) != expected || std::memcmp(&e.type, &was.type, 3) != 0) {
                    ADD_FAILURE() << "entry " << entry << " holds " << std::string(e.digits, 7) << ", awaited " << expected;
                    break;
                }
            }
            _Form1->Image.capcodes = saved;
            _Form1->ShowCapcodeAddresses();
        }
    }
    d.edtStartCap1->SetText("1234560");
    d.edtStartCap2->SetText("0000100");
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
