// The application: the error box for exceptions escaping handlers while the loop goes on, the one hook for
// message boxes and file dialogs, modal dialogs, key short-cuts and dialog keys, and the unit list.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>
#include <commdlg.h>

#include "forms/Dialogs.h"
#include "forms/Forms.h"
#include "forms/StdCtrls.h"
#include "rtl/UnitList.h"
#include "tests/layer/LayerTestForm.h"
#include "tests/layer/LayerTestSupport.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Thrown objects that are not exceptions of the platform (the serial port's error is such a plain class).
struct EPlainError {
    // The default gives a thrown EPlainError{} a value, yet the expected box names only its type
    // and the module, not the code.
    int Code = 8;
};
// Thrown by value and not derived from Exception; the expected box names it by its class name, as
// it does for the plain struct.
class TOddObject : public TObject {
    MQ_CLASS(TOddObject, TObject)
};
MQ_DEFINE_CLASS(TOddObject)

namespace {

// Each value picks what the next Click throws; ConvertError is thrown by a failing StrToInt rather
// than by a throw in this code.
enum class TThrow { Nothing, Exception, ExceptionWithBang, Abort, PlainError, OddObject, ConvertError };

class TThrower : public TObject {
public:
    // Clicks counts before anything is thrown.
    void Click(TObject*) {
        ++Clicks;
        const TThrow what = Next;
        // Next is cleared before the throw, so of two posted clicks only the first throws and the
        // second returns normally, which shows the loop went on after the box.
        Next = TThrow::Nothing;
        switch (what) {
            case TThrow::Nothing: return;
            case TThrow::Exception: throw Exception("Boom");
            case TThrow::ExceptionWithBang: throw Exception("The target board is not found !");
            case TThrow::Abort: Abort();
            case TThrow::PlainError: throw EPlainError{};
            case TThrow::OddObject: throw TOddObject();
            case TThrow::ConvertError: StrToInt("12x");
        }
    }
    TThrow Next = TThrow::Nothing;
    int Clicks = 0;
};

}  // namespace

// Each case posts two clicks; reaching two proves the message loop survived the first click's
// exception.
TEST(ErrorBox, AnExceptionInAHandlerIsShownAndTheLoopGoesOn) {
    struct TCase {
        TThrow What;
        const char* Text;  // nullptr: no box
    };
    // Exception texts get a closing period ("Boom" shows as "Boom.") unless they end in "!", Abort
    // shows no box, and throws that are not exceptions of the platform show "Exception <type> in
    // module ...".
    const TCase cases[] = {
        {TThrow::Exception, "Boom."},
        {TThrow::ExceptionWithBang, "The target board is not found !"},
        {TThrow::ConvertError, "'12x' is not a valid integer value."},
        {TThrow::Abort, nullptr},
        {TThrow::PlainError, "Exception EPlainError in module test_layer.exe."},
        {TThrow::OddObject, "Exception TOddObject in module test_layer.exe."},
    };
    TOwned<TForm> form(New<TForm>(Application, TCreateNew{}));
    auto* button = New<TButton>(form.get());
    button->SetParent(form.get());
    TThrower thrower;
    button->OnClick = TNotifyEvent(&thrower, &TThrower::Click);
    form->Show();
    for (const TCase& c : cases) {
        // Made inside the loop, so each case checks only the boxes recorded in its own round.
        TRecordedBoxes boxes;
        thrower.Clicks = 0;
        thrower.Next = c.What;
        PostMessageW(button->Handle(), BM_CLICK, 0, 0);
        PostMessageW(button->Handle(), BM_CLICK, 0, 0);
        ASSERT_TRUE(PumpUntil([&] { return thrower.Clicks == 2; })) << c.Text;
        if (!c.Text) {
            EXPECT_THAT(boxes.Boxes, IsEmpty());
            continue;
        }
        ASSERT_EQ(boxes.Boxes.size(), 1u) << c.Text;
        EXPECT_EQ(boxes.Boxes[0].Text, c.Text);
        EXPECT_EQ(boxes.Boxes[0].Caption, Application->Title());
        // Every box is the stop-icon OK box captioned with the application's title.
        EXPECT_EQ(boxes.Boxes[0].Flags, static_cast<UINT>(MB_OK | MB_ICONSTOP));
    }
}

// The responder answers by kind: IDNO for message boxes, 0 (cancelled) for saving, and for opening
// a file name built from InitialDir plus filter index 2, returning 1.
TEST(DialogHook, MessageBoxesAndFileDialogsGoThroughTheResponder) {
    std::vector<TSystemDialog> asked;
    TSystemDialogResponderScope scope([&](TSystemDialog& d) {
        asked.push_back(d);
        if (d.Kind == TSystemDialogKind::MessageBox) return IDNO;
        if (d.Kind == TSystemDialogKind::SaveFile) return 0;  // cancelled
        // With InitialDir "C:\data" this yields "C:\data\default.tbl", which the open dialog then
        // reports.
        d.FileName = d.InitialDir + "\\default.tbl";
        d.FilterIndex = 2;
        return 1;
    });
    EXPECT_EQ(Application->MessageBox("Password Error!", "Password", MB_OK | MB_ICONEXCLAMATION), IDNO);
    // ShowMessage also reaches the responder; asked[1] shows it as MB_OK with the application's
    // title as caption.
    ShowMessage("Please insert a number between 8 to 2097151!");

    TOwned<TOpenDialog> open(New<TOpenDialog>(nullptr));
    open->SetFilter("Table files (*.tbl)|*.tbl|All files (*.*)|*.*");
    open->SetInitialDir("C:\\data");
    EXPECT_TRUE(open->Execute());
    EXPECT_EQ(open->FileName(), "C:\\data\\default.tbl");
    EXPECT_EQ(open->FilterIndex(), 2);
    TOwned<TSaveDialog> save(New<TSaveDialog>(nullptr));
    save->SetFileName("keep.tbl");
    // A cancelled save returns false and leaves the file name set before as it was.
    EXPECT_FALSE(save->Execute());
    EXPECT_EQ(save->FileName(), "keep.tbl");

    // The responder saw four dialogs, in call order: two message boxes, the open dialog, the save
    // dialog.
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0].Text, "Password Error!");
    EXPECT_EQ(asked[0].Caption, "Password");
    EXPECT_EQ(asked[0].Flags, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(asked[1].Caption, Application->Title());
    EXPECT_EQ(asked[1].Flags, static_cast<UINT>(MB_OK));
    EXPECT_EQ(asked[2].Kind, TSystemDialogKind::OpenFile);
    EXPECT_EQ(asked[2].Filter, "Table files (*.tbl)|*.tbl|All files (*.*)|*.*");
    EXPECT_TRUE(asked[2].Flags32 & OFN_HIDEREADONLY);
    EXPECT_EQ(asked[3].Kind, TSystemDialogKind::SaveFile);
}

namespace {

class TModalProbe : public TObject {
public:
    // Records whether the other form could take input while the dialog was shown; the test expects
    // it disabled.
    void Show(TObject*) { OtherEnabledWhileShown = IsWindowEnabled(Other); }
    void CloseQuery(TObject*, bool& canClose) {
        ++Queries;
        // Refuses the first RefuseFirst queries: with 1, the first query keeps the form open and
        // the second lets it close.
        canClose = Queries > RefuseFirst;
    }
    HWND Other = nullptr;
    bool OtherEnabledWhileShown = true;
    int Queries = 0;
    int RefuseFirst = 0;
};

// A dialog whose OK button is the default (mrOk) and Cancel the cancel button (mrCancel);
// HandleNeeded creates the windows so messages can be posted to them before ShowModal runs.
struct TModalDialog {
    TOwned<TForm> Form{New<TForm>(Application, TCreateNew{})};
    TEdit* Edit = New<TEdit>(Form.get());
    TButton* Ok = New<TButton>(Form.get());
    TButton* Cancel = New<TButton>(Form.get());
    TModalDialog() {
        Edit->SetParent(Form.get());
        Ok->SetParent(Form.get());
        Ok->SetTop(40);
        Ok->SetModalResult(mrOk);
        Ok->SetDefault(true);
        Cancel->SetParent(Form.get());
        Cancel->SetTop(80);
        Cancel->SetModalResult(mrCancel);
        Cancel->SetCancel(true);
        Form->SetBorderStyle(bsDialog);
        Form->HandleNeeded();
    }
};

}  // namespace

TEST(ShowModal, EndsWhenAButtonSetsTheModalResult) {
    TOwned<TForm> other(New<TForm>(Application, TCreateNew{}));
    other->Show();
    TModalDialog dialog;
    TModalProbe probe;
    probe.Other = other->Handle();
    dialog.Form->OnShow = TNotifyEvent(&probe, &TModalProbe::Show);
    // Posted before ShowModal, the click waits in the queue and is handled by the modal loop
    // itself.
    PostMessageW(dialog.Ok->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(dialog.Form->ShowModal(), mrOk);
    EXPECT_FALSE(dialog.Form->Visible());
    EXPECT_FALSE(probe.OtherEnabledWhileShown);
    // Ending the modal dialog enables the other form again.
    EXPECT_TRUE(IsWindowEnabled(other->Handle()));
}

TEST(ShowModal, CloseQueryCanKeepItOpen) {
    TModalDialog dialog;
    TModalProbe probe;
    probe.RefuseFirst = 1;
    dialog.Form->OnCloseQuery = TCloseQueryEvent(&probe, &TModalProbe::CloseQuery);
    // Cancel's close is refused by the first query; Ok's is the second query and allowed, giving
    // mrOk after two queries.
    PostMessageW(dialog.Cancel->Handle(), BM_CLICK, 0, 0);
    PostMessageW(dialog.Ok->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(dialog.Form->ShowModal(), mrOk);
    EXPECT_EQ(probe.Queries, 2);
}

TEST(ShowModal, EnterPressesTheDefaultButtonAndEscapeTheCancelButton) {
    struct TCase {
        WPARAM Key;
        TModalResult Result;
    };
    for (const TCase& c : {TCase{VK_RETURN, mrOk}, TCase{VK_ESCAPE, mrCancel}}) {
        TModalDialog dialog;
        // The key goes to the edit, not a button, so only the default and cancel buttons can turn
        // it into mrOk or mrCancel.
        PostMessageW(dialog.Edit->Handle(), WM_KEYDOWN, c.Key, 1);
        EXPECT_EQ(dialog.Form->ShowModal(), c.Result);
    }
}

TEST(ShowModal, ClosingTheDialogCancels) {
    TModalDialog dialog;
    // Closing with no button pressed ends ShowModal with mrCancel.
    PostMessageW(dialog.Form->Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(dialog.Form->ShowModal(), mrCancel);
}

class ShortCuts : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterComponentClass(TLoadProbe::StaticClass());
        Form = New<TLayerTestForm>(Application);
        Form->Show();
        Form->Edit1->SetFocus();
    }
    void TearDown() override { Form->Free(); }
    // The key is posted, not typed, so the Control state is set in the keyboard table for the
    // handling and the saved byte restored afterwards.
    void Press(WORD key, bool ctrl = false) {
        BYTE state[256];
        GetKeyboardState(state);
        const BYTE saved = state[VK_CONTROL];
        state[VK_CONTROL] = ctrl ? 0x80 : 0;
        SetKeyboardState(state);
        PostMessageW(Form->Edit1->Handle(), WM_KEYDOWN, key, 1);
        Application->ProcessMessages();
        state[VK_CONTROL] = saved;
        SetKeyboardState(state);
    }
    // Keeps only the two menu items' events, so other logged events do not disturb the
    // comparisons.
    std::vector<std::string> MenuEvents() const {
        std::vector<std::string> out;
        for (const std::string& e : Form->Events)
            if (e == "Open1" || e == "Read1") out.push_back(e);
        return out;
    }
    TLayerTestForm* Form = nullptr;
};

TEST_F(ShortCuts, MenuShortCutsRunEnabledItemsUnlessTheFormSwallowsTheKey) {
    Press(VK_F3);                      // Read1 disabled
    Form->Read1->SetEnabled(true);
    Press(VK_F3);                      // runs
    Form->GuardF3 = true;
    Press(VK_F3);                      // swallowed by OnShortCut
    Press('O', true);                  // Ctrl+O
    Press('O');                        // plain O is typing, not a short-cut
    // Of the five presses only the second F3 and Ctrl+O ran an item.
    EXPECT_THAT(MenuEvents(), ElementsAre("Read1", "Open1"));
}

TEST_F(ShortCuts, MenuCommandsRunTheirItem) {
    // WM_COMMAND carries the item's command number, as a menu click would.
    SendMessageW(Form->Handle(), WM_COMMAND, Form->Open1->Command(), 0);
    EXPECT_THAT(MenuEvents(), ElementsAre("Open1"));
    // The system menu follows the items: a hidden item is left out, a disabled one is greyed.
    HMENU file = GetSubMenu(GetMenu(Form->Handle()), 0);
    ASSERT_EQ(GetMenuItemCount(file), 2);
    EXPECT_TRUE(GetMenuState(file, Form->Read1->Command(), MF_BYCOMMAND) & MF_GRAYED);
    // Hiding an item gives a new submenu, so its handle is fetched again.
    Form->Open1->SetVisible(false);
    file = GetSubMenu(GetMenu(Form->Handle()), 0);
    EXPECT_EQ(GetMenuItemCount(file), 1);
}

namespace {
// The start and stop steps are plain functions with no context, so they log to this global, which
// each test clears first.
std::vector<std::string> gUnitLog;
void StartA() { gUnitLog.push_back("start A"); }
void StopA() { gUnitLog.push_back("stop A"); }
void StartB() { gUnitLog.push_back("start B"); }
void StopB() { gUnitLog.push_back("stop B"); }
void StartBroken() { throw Exception("cannot start"); }
}  // namespace

TEST(UnitList, StartsInOrderAndStopsInReverse) {
    gUnitLog.clear();
    // C has neither step and logs nothing; the stops run when the list leaves the block, in
    // reverse order.
    const TUnitStep units[] = {{"A", &StartA, &StopA}, {"B", &StartB, &StopB}, {"C", nullptr, nullptr}};
    {
        TUnitList list;
        list.InitializeAll(units);
    }
    EXPECT_THAT(gUnitLog, ElementsAre("start A", "start B", "stop B", "stop A"));
}

TEST(UnitList, AFailedStartEndsOnlyTheUnitsThatStarted) {
    gUnitLog.clear();
    // Broken throws after A started: only A is stopped, Broken's stop is not run, and B never
    // starts.
    const TUnitStep units[] = {{"A", &StartA, &StopA}, {"Broken", &StartBroken, &StopB}, {"B", &StartB, &StopB}};
    {
        TUnitList list;
        EXPECT_THROW(list.InitializeAll(units), Exception);
    }
    EXPECT_THAT(gUnitLog, ElementsAre("start A", "stop A"));
}
