// The capcode fill dialog, the password dialog and the about box, with real windows, focus changes, typed
// characters and button clicks; message boxes are answered by the responder.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "config/Unit1.h"
#include "config/Unit2.h"
#include "config/Unit3.h"
#include "config/frmCapcode.h"
#include "forms/Graphics.h"
#include "tests/layer/LayerTestSupport.h"

namespace {

// Sends each character as WM_CHAR straight to the edit's window. The cast through unsigned char
// stops a byte above 127 from sign-extending into a huge WPARAM. SendMessageW runs the edit's
// handlers, and any message box they raise, before it returns.
void Type(TEdit* edit, const std::string& keys) {
    for (char key : keys) SendMessageW(edit->Handle(), WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(key)), 0);
}

// BM_CLICK is sent, not posted, so the click handler and every box it shows have finished when
// Click returns, and the caller's recorder has already seen them.
void Click(TButton* button) { SendMessageW(button->Handle(), BM_CLICK, 0, 0); }

// ---- Capcode fill -----------------------------------------------------------------------------------------

class CapcodeDialogTest : public ::testing::Test {
protected:
    // Puts both starts and both step lists into a known state, so a refused or emptied start has a
    // definite default to fall back to. Group one's default is "1234560" and group two's is
    // "0000100", as the cases below expect. The table is saved first because OK writes into the
    // main window's image.
    void SetUp() override {
        FSavedCapcodes = _Form1->Image.capcodes;
        TfmCapcode& d = *_fmCapcode;
        d.Show();
        d.edtStartCap1->SetText("1234560");
        d.edtStartCap2->SetText("0000100");
        d.cboCapStep1->SetItemIndex(0);
        d.cboCapStep2->SetItemIndex(0);
        // Handles the messages raised by Show and the text changes before the test starts sending
        // its own.
        Application->ProcessMessages();
    }
    void TearDown() override {
        // Hides the dialog, then writes back the saved table, so entries written by the OK tests
        // do not reach the next test.
        _fmCapcode->Hide();
        _Form1->Image.capcodes = FSavedCapcodes;
        _Form1->ShowCapcodeAddresses();
    }

    // Enters the edit (which clears it), types the text and leaves it for the focus sink, so that the exit
    // check runs as it does for the user.
    static void EnterAndLeave(TEdit* edit, const std::string& text) {
        edit->SetFocus();
        EXPECT_EQ(edit->Text(), "") << "entering clears the edit";
        edit->SetText(text);
        // Moving the focus away runs the edit's exit check inside this call. A refusing check then
        // moves the focus on to edtNull, which is what the case loop looks for.
        _fmCapcode->btnExit->SetFocus();
    }

private:
    // The capcode table as it was before each test, written back in TearDown.
    mq::CapcodeTable FSavedCapcodes;
};

// Each row gives the step chosen, the text entered and what must be left in the edit. Index 0 is
// step 1, and group one accepts a start when start + 100 x step stays within 2097151: 2097051
// passes, while 2097052 gives 2097152 and is refused. The floor is 8, so "5" is refused and "8"
// passes, shown as "0000008". An empty edit is not refused; it gets its default back. Index 7 in
// group two allows up to 2089951.
TEST_F(CapcodeDialogTest, StartIsCheckedAgainstStepAndGroupWhenLeft) {
    TfmCapcode& d = *_fmCapcode;
    const struct {
        TEdit* edit;
        TComboBox* step;
        int stepIndex;
        const char* typed;
        const char* shown;
        bool refused;
    } cases[] = {
        {d.edtStartCap1, d.cboCapStep1, 0, "2097051", "2097051", false},  // 2097051 + 1 x 100 = 2097151
        {d.edtStartCap1, d.cboCapStep1, 0, "2097052", "1234560", true},
        {d.edtStartCap1, d.cboCapStep1, 0, "5", "1234560", true},
        {d.edtStartCap1, d.cboCapStep1, 0, "8", "0000008", false},
        {d.edtStartCap1, d.cboCapStep1, 0, "", "1234560", false},
        {d.edtStartCap2, d.cboCapStep2, 7, "2089951", "2089951", false},  // 2089951 + 8 x 900 = 2097151
        {d.edtStartCap2, d.cboCapStep2, 7, "2089952", "0000100", true},
        {d.edtStartCap2, d.cboCapStep2, 0, "", "0000100", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edit->Name()) + " " + c.typed);
        // The step is chosen before the edit is entered, because the exit check reads it at the
        // moment the focus leaves.
        c.step->SetItemIndex(c.stepIndex);
        // A fresh recorder for each case, so the count below holds only that case's boxes.
        TRecordedBoxes boxes;
        EnterAndLeave(c.edit, c.typed);
        EXPECT_EQ(c.edit->Text(), c.shown);
        // ASSERT rather than EXPECT: a wrong count stops the loop before Boxes[0] is read from a
        // vector that may be empty.
        ASSERT_EQ(boxes.Boxes.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(boxes.Boxes[0].Text, "Please insert a number between 8 to 2097151!");
            EXPECT_EQ(boxes.Boxes[0].Caption, Application->Title());
            EXPECT_EQ(Screen->ActiveControl(), d.edtNull) << "a refused start sends the focus to the sink";
        }
    }
}

// Index 7 is step 8, and group two covers table indices 99 to 999, which is 901 entries: 2089951,
// then 2089959, up to 2089951 + 900 x 8 = 2097151 in the last. Entry 99 (index 98) is taken
// beforehand to show that group one is left alone.
TEST_F(CapcodeDialogTest, OkOfGroupTwoFillsEntries100To1000) {
    TfmCapcode& d = *_fmCapcode;
    mq::CapcodeTable& table = _Form1->Image.capcodes;
    const std::string entry99 = mq::CapcodeText(table[98]);
    d.cboCapStep2->SetItemIndex(7);
    d.edtStartCap2->SetText("2089951");
    TRecordedBoxes boxes;
    // No focus change happens here, so only the OK handler's own check could refuse; the empty
    // recorder shows that it accepted.
    Click(d.btnOK2);
    EXPECT_TRUE(boxes.Boxes.empty());
    EXPECT_EQ(mq::CapcodeText(table[99]), "2089951");
    EXPECT_EQ(mq::CapcodeText(table[100]), "2089959");
    EXPECT_EQ(mq::CapcodeText(table[999]), "2097151") << "entry 1000 is written too";
    EXPECT_EQ(mq::CapcodeText(table[98]), entry99) << "the other group is untouched";
    EXPECT_TRUE(d.Visible()) << "the dialog stays open";
}

// Index 2 is step 3. The 99 entries run from 1000 at index 0 to 1000 + 98 x 3 = 1294 at index 98,
// each written as seven digits. The spaces around 1000 go straight into the text and do not stop
// the conversion.
TEST_F(CapcodeDialogTest, OkOfGroupOneFillsEntries1To99WithTheChosenStep) {
    TfmCapcode& d = *_fmCapcode;
    mq::CapcodeTable& table = _Form1->Image.capcodes;
    const std::string entry100 = mq::CapcodeText(table[99]);
    d.cboCapStep1->SetItemIndex(2);
    d.edtStartCap1->SetText(" 1000 ");
    TRecordedBoxes boxes;
    Click(d.btnOK1);
    EXPECT_EQ(mq::CapcodeText(table[0]), "0001000");
    EXPECT_EQ(mq::CapcodeText(table[98]), "0001294");
    EXPECT_EQ(mq::CapcodeText(table[99]), entry100);
}

TEST_F(CapcodeDialogTest, OkRefusesAStartTheStepHasPushedOutOfRange) {
    // The start was accepted with step 1; choosing step 8 afterwards would run past 21 bits.
    TfmCapcode& d = *_fmCapcode;
    const mq::CapcodeTable before = _Form1->Image.capcodes;
    d.cboCapStep1->SetItemIndex(0);
    EnterAndLeave(d.edtStartCap1, "2097051");
    // After the accepted start, index 7 gives 2097051 + 100 x 8 = 2097851, which is past 2097151.
    // So the OK handler has to check again rather than rely on the earlier exit check.
    d.cboCapStep1->SetItemIndex(7);
    TRecordedBoxes boxes;
    Click(d.btnOK1);
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Text, "Please insert a number between 8 to 2097151!");
    // The whole table is compared byte for byte, so even a partial fill before the refusal would
    // show.
    EXPECT_EQ(std::memcmp(_Form1->Image.capcodes.data(), before.data(), sizeof before), 0);
}

TEST_F(CapcodeDialogTest, StartThatIsNoNumberLeavesTheTableAlone) {
    TfmCapcode& d = *_fmCapcode;
    const mq::CapcodeTable before = _Form1->Image.capcodes;
    // SetText without the focus skips the exit check, so "12a4" reaches the OK handler's
    // conversion. Its failure shows an error box naming the text.
    d.edtStartCap1->SetText("12a4");
    TRecordedBoxes boxes;
    Click(d.btnOK1);
    ASSERT_EQ(boxes.Boxes.size(), 1u) << "the application's error box";
    EXPECT_NE(boxes.Boxes[0].Text.find("12a4"), std::string::npos);
    EXPECT_EQ(std::memcmp(_Form1->Image.capcodes.data(), before.data(), sizeof before), 0);
}

TEST_F(CapcodeDialogTest, EighthKeyWarnsAndTurnsIntoBackspace) {
    TfmCapcode& d = *_fmCapcode;
    // Entering clears the edit, so the typed keys are its only content.
    d.edtStartCap1->SetFocus();
    Type(d.edtStartCap1, "12345678");
    ASSERT_EQ(d.edtStartCap1->Text(), "12345678") << "there is no digit filter and no limit below eight";
    TRecordedBoxes boxes;
    // Only this ninth key, arriving with eight characters already in the edit, raises the warning.
    Type(d.edtStartCap1, "9");
    // The warning, then the focus leaves for the sink, whose exit check refuses eight digits (over 2097151).
    ASSERT_EQ(boxes.Boxes.size(), 2u);
    EXPECT_EQ(boxes.Boxes[0].Text, "More then 7 digit !");
    EXPECT_EQ(boxes.Boxes[0].Caption, "Warning!");
    // The flags are compared whole, so any extra style bit on the warning would fail.
    EXPECT_EQ(boxes.Boxes[0].Flags, static_cast<UINT>(MB_RETRYCANCEL | MB_ICONSTOP));
    EXPECT_EQ(boxes.Boxes[1].Text, "Please insert a number between 8 to 2097151!");
    EXPECT_EQ(Screen->ActiveControl(), d.edtNull);
    // The default is "1234560"; only its first six characters are compared.
    EXPECT_EQ(d.edtStartCap1->Text().substr(0, 6), "123456") << "the default is back";
}

TEST_F(CapcodeDialogTest, MouseOverThePanelTakesTheFocus) {
    TfmCapcode& d = *_fmCapcode;
    d.edtStartCap2->SetFocus();
    // WM_MOUSEMOVE is sent straight to the panel at client point (2, 2), so no real cursor has to
    // move, and the panel's handler takes the focus before the call returns.
    SendMessageW(d.Panel1->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(Screen->ActiveControl(), d.edtNull);
    // The edit was emptied when it took the focus just above. Losing the focus to the sink ran the
    // exit check, which put the default back.
    EXPECT_EQ(d.edtStartCap2->Text(), "0000100") << "leaving the emptied edit restored its default";
}

// ---- Password -----------------------------------------------------------------------------------------

class PasswordDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test starts with the first page shown and TabSheet3 and TabSheet5 hidden, so
        // PagesRevealed can only turn true through the dialog.
        HideRevealedPages();
        MissUntilClosed();  // the miss counter lives across showings: start every test at zero
    }
    void TearDown() override { HideRevealedPages(); }

    // Undoes what an accepted password does: returns to TabSheet1 and hides the two tabs it
    // reveals.
    static void HideRevealedPages() {
        TForm1& f = *_Form1;
        f.pacCapMsg->SetActivePage(f.TabSheet1);
        f.TabSheet3->SetTabVisible(false);
        f.TabSheet5->SetTabVisible(false);
    }

    // Shows the dialog modally; `entries` are typed one after the other, each followed by OK, and an
    // entry "<cancel>" presses Cancel. The messages are posted, so the modal loop itself handles them.
    static TModalResult ShowAndEnter(const std::vector<std::string>& entries, TRecordedBoxes& boxes) {
        TConfig_PwdDlg& d = *_Config_PwdDlg;
        for (const std::string& entry : entries) {
            if (entry == "<cancel>") {
                // Cancel is posted in its place in the queue, after the keys and OK of earlier
                // entries, so it is pressed only once those have been handled.
                PostMessageW(d.btnCancel->Handle(), BM_CLICK, 0, 0);
                continue;
            }
            // Posted, not sent: SendMessageW would run at once, before ShowModal has even shown
            // the dialog. Posted messages wait until the modal loop reads them in order.
            for (char key : entry) PostMessageW(d.edtPwd->Handle(), WM_CHAR, static_cast<WPARAM>(key), 0);
            PostMessageW(d.btnOK->Handle(), BM_CLICK, 0, 0);
        }
        // Blocks until the dialog closes, whether by OK with the right password, by the closing
        // miss, or by Cancel.
        const TModalResult result = d.ShowModal();
        // What the dialog did not read before it closed must not reach the next showing.
        MSG stray;
        // Each loop clears one window's queue; entries typed after the closing miss are thrown
        // away here.
        while (PeekMessageW(&stray, d.edtPwd->Handle(), 0, 0, PM_REMOVE)) {}
        while (PeekMessageW(&stray, d.btnOK->Handle(), 0, 0, PM_REMOVE)) {}
        while (PeekMessageW(&stray, d.btnCancel->Handle(), 0, 0, PM_REMOVE)) {}
        (void)boxes;
        return result;
    }

    // Three wrong entries: whatever count an earlier showing left, the dialog closes on one of
    // them, and ShowAndEnter drains any X left unread.
    static void MissUntilClosed() {
        TRecordedBoxes boxes;
        ShowAndEnter({"X", "X", "X"}, boxes);
    }

    // True only when both tabs the password reveals are visible.
    static bool PagesRevealed() { return _Form1->TabSheet3->TabVisible() && _Form1->TabSheet5->TabVisible(); }
};

TEST_F(PasswordDialogTest, LowerCaseTypingPassesAndRevealsThePages) {
    TRecordedBoxes boxes;
    // Typed in lower case, the password is still accepted, so the comparison ignores case.
    EXPECT_EQ(ShowAndEnter({"kr407"}, boxes), mrOk);
    EXPECT_TRUE(boxes.Boxes.empty());
    EXPECT_TRUE(PagesRevealed());
    EXPECT_EQ(_Form1->pacCapMsg->ActivePage(), _Form1->TabSheet3);
}

TEST_F(PasswordDialogTest, ThreeMissesInOneShowingCloseTheDialog) {
    TRecordedBoxes boxes;
    // A near miss, an empty entry and the password with one extra character each count as a miss.
    // That gives three boxes, then mrCancel on the third.
    EXPECT_EQ(ShowAndEnter({"KR406", "", "KR4070"}, boxes), mrCancel);
    ASSERT_EQ(boxes.Boxes.size(), 3u);
    for (const TSystemDialog& box : boxes.Boxes) {
        EXPECT_EQ(box.Text, "Password Error!");
        EXPECT_EQ(box.Caption, "Password");
        EXPECT_EQ(box.Flags & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
    }
    EXPECT_FALSE(PagesRevealed());
}

TEST_F(PasswordDialogTest, MissesCountAcrossShowingsAndASuccessDoesNotResetThem) {
    TRecordedBoxes boxes;
    // A and B bring the count to 2, then KR407 is accepted. In the second showing, C is the third
    // miss and closes the dialog, and the KR407 behind it is drained. Boxes collects over both
    // showings: 2 + 1 = 3.
    EXPECT_EQ(ShowAndEnter({"A", "B", "KR407"}, boxes), mrOk);
    HideRevealedPages();
    EXPECT_EQ(ShowAndEnter({"C", "KR407"}, boxes), mrCancel) << "the third miss of the run closes the dialog";
    EXPECT_EQ(boxes.Boxes.size(), 3u);
    EXPECT_FALSE(PagesRevealed()) << "the password typed after the closing miss never reached the dialog";
}

TEST_F(PasswordDialogTest, CancelClosesWithoutTouchingTheCounter) {
    TRecordedBoxes boxes;
    // A is one miss with one box, then Cancel returns mrCancel. Next, B and C are misses two and
    // three, so the dialog closes before KR407: 1 + 2 = 3 boxes.
    EXPECT_EQ(ShowAndEnter({"A", "<cancel>"}, boxes), mrCancel);
    EXPECT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_FALSE(PagesRevealed());
    EXPECT_EQ(ShowAndEnter({"B", "C", "KR407"}, boxes), mrCancel) << "one miss before Cancel still counts";
    EXPECT_EQ(boxes.Boxes.size(), 3u);
}

TEST_F(PasswordDialogTest, EachShowingStartsWithAnEmptyEdit) {
    TConfig_PwdDlg& d = *_Config_PwdDlg;
    // If this text stayed, the typed password would arrive as "LEFTOVERKR407": a miss with a box,
    // and no mrOk.
    d.edtPwd->SetText("LEFTOVER");
    TRecordedBoxes boxes;
    EXPECT_EQ(ShowAndEnter({"KR407"}, boxes), mrOk);
    EXPECT_TRUE(boxes.Boxes.empty());
}

// ---- About box ----------------------------------------------------------------------------------------

TEST(AboutBox, PictureIsTheDecodedJpegStretchedIntoItsArea) {
    // The decoded 2048 x 1536 image is drawn with Stretch into 65 x 57. A proportional fit would
    // be 65 wide and about 49 high, so a DestRect that fills the whole control shows the aspect is
    // not kept.
    TAboutBox& a = *_AboutBox;
    TPicture* picture = a.imgPicture->Picture();
    ASSERT_NE(dynamic_cast<TJPEGImage*>(picture->Graphic()), nullptr);
    EXPECT_EQ(picture->Width(), 2048);
    EXPECT_EQ(picture->Height(), 1536);
    EXPECT_EQ(a.imgPicture->Width(), 65);
    EXPECT_EQ(a.imgPicture->Height(), 57);
    EXPECT_TRUE(a.imgPicture->Stretch());
    const TRect dest = a.imgPicture->DestRect();
    EXPECT_EQ(dest.Right - dest.Left, 65);
    EXPECT_EQ(dest.Bottom - dest.Top, 57);
}

TEST(AboutBox, NameVersionAndLinkTargetsFollowTheCaptions) {
    TAboutBox& a = *_AboutBox;
    EXPECT_EQ(a.lblProduct->Caption(), "MQ860EN");
    EXPECT_EQ(a.lblVersion->Caption(), "Version 1.4.3");
    // The link targets are built from the captions: the home page is the URL caption itself, and
    // the mail target is "mailto:" followed by the address caption.
    EXPECT_EQ(a.HomePageTarget(), a.lblUrl->Caption());
    EXPECT_EQ(a.EmailTarget(), "mailto:" + a.lblEmail->Caption());
}

TEST(AboutBox, LinksAreBoldWhileTheMouseIsOverThem) {
    TAboutBox& a = *_AboutBox;
    for (TLabel* link : {a.lblUrl, a.lblEmail}) {
        SCOPED_TRACE(link->Name());
        EXPECT_EQ(link->Font()->Style(), TFontStyles{fsUnderline});
        // The handlers are called directly with the label as sender. Bold is added on enter and
        // removed on leave, while underline stays throughout.
        link->OnMouseEnter(link);
        EXPECT_EQ(link->Font()->Style(), (TFontStyles{fsBold, fsUnderline}));
        link->OnMouseLeave(link);
        EXPECT_EQ(link->Font()->Style(), TFontStyles{fsUnderline});
    }
}

}  // namespace
