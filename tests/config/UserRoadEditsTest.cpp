// The shared edit pattern taken the person's road: real clicks and keys into the Wine desktop, real message
// boxes answered by Enter. A refused value must raise exactly one box per leave, and afterwards the window
// is active with the focus in the refused edit, so the next keys land there.
#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "config/model/LoOffset.h"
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
    void TearDown() override {
        ri::ParkPointer(f.Handle());
        PagesTest::TearDown();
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
    //
    // Were the box to come back for ever, the test would never end: when `runaway` is given, a second box
    // puts `accepted` into that edit, so that the next leave passes and the count tells.
    std::vector<ri::TBoxAnswerer::TBox> LeaveAnsweringBoxes(const std::function<void()>& leave, HWND runaway = nullptr,
                                                            const wchar_t* accepted = nullptr) {
        TSystemDialogResponderScope realBoxes(nullptr);
        ri::TBoxAnswerer answerer;
        std::atomic<bool> done{false};
        std::thread breaker;
        if (runaway) {
            breaker = std::thread([&] {
                if (!ri::WaitUntil([&] { return done || answerer.Seen().size() > 1; }, 1 << 30) || done) return;
                DWORD_PTR unused = 0;
                SendMessageTimeoutW(runaway, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(accepted), SMTO_NORMAL, 5000, &unused);
            });
        }
        leave();
        // A second box would come in the first one's aftermath: the boxes are counted once every box was
        // answered and none came for a while.
        EXPECT_TRUE(ri::WaitUntilSteady(
            "the boxes answered", [&] { return std::make_pair(answerer.Seen().size(), answerer.Idle()); },
            [](const std::pair<std::size_t, bool>& seen) { return seen.second; }, kQuietRounds));
        done = true;
        if (breaker.joinable()) breaker.join();
        answerer.Stop();
        return answerer.Seen();
    }
    // Rounds of at least a millisecond each in which no further box may come.
    static constexpr int kQuietRounds = 150;

    // After a leave that was refused: one box with `text` and `caption`, nothing stored, the window active
    // with the focus back in `edit`, which shows `refused` still.
    void ExpectRefusedOnce(const std::vector<ri::TBoxAnswerer::TBox>& boxes, TEdit* edit, const mq::DataImage& before,
                           const std::string& text, const std::string& caption, const std::string& refused) {
        EXPECT_EQ(boxes.size(), 1u) << "one box per leave";
        if (!boxes.empty()) {
            EXPECT_EQ(boxes[0].Text, text);
            EXPECT_EQ(boxes[0].Caption, caption);
        }
        EXPECT_EQ(std::memcmp(&before.settings, &f.Image.settings, sizeof before.settings), 0) << "nothing stored";
        EXPECT_EQ(std::memcmp(&before.capcodes, &f.Image.capcodes, sizeof before.capcodes), 0) << "nothing stored";
        EXPECT_EQ(GetForegroundWindow(), f.Handle());
        ASSERT_EQ(GetFocus(), edit->Handle());
        EXPECT_EQ(f.ActiveControl(), edit);
        EXPECT_EQ(edit->Text(), refused) << "coming back is not entering again";
    }

    // The person selects the whole text of the focused `edit` and types `good` over it; Tab then leaves
    // without a box.
    void CorrectAndLeaveByTab(TEdit* edit, const char* good) {
        ri::Press(VK_END);
        ri::PressWith({VK_SHIFT}, VK_HOME);
        ri::TypeText(good);
        EXPECT_EQ(edit->Text(), good);
        EXPECT_TRUE(LeaveAnsweringBoxes([] { ri::Press(VK_TAB); }).empty());
    }
};

// Every kind of edit of the shared pattern, each left once by a click into a neighbour and once by Tab:
// one box, the window active with the focus in the refused edit and nothing stored; the next keys then
// replace the refused text, and leaving again stores the good value without a box.
TEST_F(UserRoadEditsTest, ARefusedValueRaisesOneBoxAndTheNextKeysLandInItsEdit) {
    const mq::SettingsRecord& s = f.Image.settings;
    const std::string title = Application->Title();
    const struct {
        TEdit* edit;
        TEdit* neighbour;
        const char* refused;
        const char* message;
        std::string caption;
        const char* good;
        std::function<bool()> goodStored;
    } cases[] = {
        {f.edtRX[0], f.edtRX[1], "4400050", "Channel Spacing Error!", "MQ860EN", "4400100",
         [&] { return s.rxRef[0] == mq::kReferenceWord10k && s.rxN[0] == mq::NWordOf(44001); }},
        {f.edtTX[2], f.edtTX[3], "4700001", "Frequency setting error( 430000000 < = Frequency < = 470000000)", "KZB",
         "4300000", [&] { return s.txN[2] == mq::NWordOf(34400); }},
        {f.edtAddr[0], f.edtAddr[1], "7", "Please insert a number between 8 to 2097151!", title, "2097151",
         [&] { return std::string(f.Image.capcodes[0].digits, 7) == "2097151"; }},
        {f.edtPreamble, f.edtSRSSI, "256", "Please insert 0 to 255 !", "MQ860EN", "12", [&] { return s.preamble == 12; }},
        {f.edtVcoRX[0], f.edtVcoRX[1], "0", "Please insert 1 to 255 !", "MQ860EN", "77",
         [&] { return s.tuning[0][0] == 77; }},
        {f.edtStopFreq, f.edtStartFreq, "0", "Please inupt 1 to 999999999 !", "MQ860EN", "469000000",
         [&] { return s.stopFrequency == 469000000; }},
    };
    for (const auto& c : cases) {
        for (const bool byTab : {false, true}) {
            SCOPED_TRACE(c.edit->Name() + (byTab ? " left by Tab" : " left by a click"));
            const mq::DataImage before = f.Image;
            ASSERT_NO_FATAL_FAILURE(ClickAndType(c.edit, c.refused));

            const auto boxes = LeaveAnsweringBoxes([&] {
                if (byTab) ri::Press(VK_TAB);
                else ri::Click(c.neighbour->Handle());
            });

            ASSERT_NO_FATAL_FAILURE(ExpectRefusedOnce(boxes, c.edit, before, c.message, c.caption, c.refused));

            // The person types the good value over what they typed; Tab stores it.
            CorrectAndLeaveByTab(c.edit, c.good);
            EXPECT_TRUE(c.goodStored());
            f.Image = before;
            f.ShowSystemConfig();
        }
    }
}

// Puts the text on the clipboard, as a person who copied it elsewhere has.
bool CopyToClipboard(const std::string& text) {
    const std::wstring wide(text.begin(), text.end());
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    bool done = false;
    if (memory) {
        std::memcpy(GlobalLock(memory), wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(memory);
        done = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        if (!done) GlobalFree(memory);
    }
    CloseClipboard();
    return done;
}

// Pasting (Shift+Insert, which no key filter sees) gets letters into a numeric edit of every page; leaving
// raises the conversion error. It is shown once, the focus stays in the edit with the pasted text, nothing
// is stored and the neighbour is not entered; the person corrects the text and leaves again.
TEST_F(UserRoadEditsTest, PastedTextThatIsNoNumberIsReportedOnceAndCorrectedInPlace) {
    const mq::SettingsRecord& s = f.Image.settings;
    // The custom LO offset edit shows only while its item is chosen.
    f.cboRXFreq->SetItemIndex(mq::kCustomLoOffsetChoice);
    f.cboRXFreqClick(f.cboRXFreq);
    const std::string integer = "'4a' is not a valid integer value.";
    const struct {
        TEdit* edit;
        TEdit* neighbour;
        std::string message;
        const char* good;
        std::function<bool()> goodStored;
    } cases[] = {
        {f.edtRX[0], f.edtRX[1], integer, "4400100", [&] { return s.rxN[0] == mq::NWordOf(44001); }},
        // The capcode rows refuse it with their own words rather than the conversion error.
        {f.edtAddr[0], f.edtAddr[1], "Please Input Decimal!", "2097151",
         [&] { return std::string(f.Image.capcodes[0].digits, 7) == "2097151"; }},
        {f.edtPreamble, f.edtSRSSI, integer, "12", [&] { return s.preamble == 12; }},
        {f.edtDelay[0], f.edtDelay[1], integer, "7", [&] { return s.delay[0] == 7; }},
        {f.edtVcoRX[0], f.edtVcoRX[1], integer, "77", [&] { return s.tuning[0][0] == 77; }},
        {f.edtStartFreq, f.edtStopFreq, integer, "430000000", [&] { return s.startFrequency == 430000000; }},
        {f.edtFreq, f.edtPreamble, "'4a' is not a valid floating point value.", "21400000",
         [&] { return s.loOffset == 21400000; }},
    };
    ASSERT_TRUE(CopyToClipboard("4a"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit->Name());
        const mq::DataImage before = f.Image;
        const std::string neighbourText = c.neighbour->Text();
        ShowSheetOf(c.edit);
        ASSERT_TRUE(ri::Click(c.edit->Handle()));
        ASSERT_TRUE(ri::WaitUntil([&] { return GetFocus() == c.edit->Handle(); }));
        ri::Press(VK_END);
        ri::PressWith({VK_SHIFT}, VK_HOME);
        ri::PressWith({VK_SHIFT}, VK_INSERT);
        ASSERT_TRUE(ri::WaitUntil([&] { return c.edit->Text() == "4a"; })) << "pasted: " << c.edit->Text();

        const std::wstring good(c.good, c.good + std::strlen(c.good));
        const auto boxes = LeaveAnsweringBoxes([&] { ri::Click(c.neighbour->Handle()); }, c.edit->Handle(), good.c_str());

        ASSERT_NO_FATAL_FAILURE(ExpectRefusedOnce(boxes, c.edit, before, c.message, Application->Title(), "4a"));
        EXPECT_EQ(c.neighbour->Text(), neighbourText) << "the neighbour was not entered";

        CorrectAndLeaveByTab(c.edit, c.good);
        EXPECT_TRUE(c.goodStored());
        f.Image = before;
        f.ShowSystemConfig();
    }
}

// The pointer moved over the channel sheet gives the focus sink the focus, which leaves the edit: one
// box, and the refused edit keeps the focus while the pointer rests there.
TEST_F(UserRoadEditsTest, ThePointerOverTheSheetLeavesTheEditWithOneBox) {
    TEdit* edit = f.edtRX[0];
    const mq::SettingsRecord before = f.Image.settings;
    ASSERT_NO_FATAL_FAILURE(ClickAndType(edit, "4400050"));
    RECT group{};
    GetWindowRect(f.GroupFreq[0]->Handle(), &group);
    const POINT betweenGroups{group.left + 5, group.bottom + 6};
    ASSERT_EQ(WindowFromPoint(betweenGroups), f.TabSheet2->Handle());

    const auto boxes = LeaveAnsweringBoxes([&] { ri::MoveTo(betweenGroups); });

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, "Channel Spacing Error!");
    EXPECT_EQ(GetFocus(), edit->Handle());
    EXPECT_EQ(std::memcmp(&before, &f.Image.settings, sizeof before), 0);

    // When a window above a resting pointer goes away, the system tells the window beneath with a mouse
    // move that moved nothing: that must not leave the refused edit again and bring the box back.
    const auto echoes = LeaveAnsweringBoxes([&] {
        POINT client = betweenGroups;
        ScreenToClient(f.TabSheet2->Handle(), &client);
        PostMessageW(f.TabSheet2->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    });
    EXPECT_TRUE(echoes.empty()) << "a move that moved nothing raised " << echoes.size() << " box(es)";
    EXPECT_EQ(GetFocus(), edit->Handle());
}

// A key the filter refuses raises its box while the edit keeps the focus: when the box closes the
// window gives the focus back to the edit without leaving it, so nothing is validated half-typed and the
// typing goes on where it stopped; Enter then leaves for the focus sink and stores.
TEST_F(UserRoadEditsTest, ARefusedKeyRaisesOneBoxAndTheTypingGoesOn) {
    TEdit* edit = f.edtRX[2];
    ASSERT_NO_FATAL_FAILURE(ClickAndType(edit, "44"));
    const auto boxes = LeaveAnsweringBoxes([] { ri::TypeText("a"); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, "Please insert a numeric  !");
    EXPECT_EQ(boxes[0].Caption, "Warning!");
    ASSERT_EQ(GetFocus(), edit->Handle());
    EXPECT_EQ(edit->Text(), "44");
    ri::TypeText("00100");
    EXPECT_EQ(edit->Text(), "4400100");
    EXPECT_TRUE(LeaveAnsweringBoxes([] { ri::Press(VK_RETURN); }).empty());
    EXPECT_EQ(GetFocus(), f.Edit1->Handle()) << "Enter leaves for the focus sink";
    EXPECT_EQ(f.Image.settings.rxN[2], mq::NWordOf(44001));
}

}  // namespace
