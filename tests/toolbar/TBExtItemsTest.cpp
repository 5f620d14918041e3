// Edit items and their action (case, what the action passes on and to whom, stored values) and the item
// that toggles a control's visibility.

#include <gtest/gtest.h>

#include "forms/ExtCtrls.h"
#include "forms/Forms.h"
#include "toolbar/TBExtItems.h"

namespace {

TEST(EditItem, TextFollowsTheCharCaseAndKeepsItWhenCaseReturnsToNormal) {
    TOwned<TTBEditItem> item(New<TTBEditItem>(nullptr));
    item->SetCharCase(ecUpperCase);
    item->SetText("MiXed grüne");
    EXPECT_EQ(item->Text(), "MIXED GRÜNE");
    item->SetCharCase(ecNormal);
    EXPECT_EQ(item->Text(), "MIXED GRÜNE");
    item->SetCharCase(ecLowerCase);
    EXPECT_EQ(item->Text(), "mixed grüne");
    item->Clear();
    EXPECT_EQ(item->Text(), "");
    EXPECT_EQ(item->EditWidth(), 64);
}

class EditAction : public ::testing::Test {
public:
    void Accept(TObject*, std::string& text, bool&) { text += "!"; }

protected:
    void SetUp() override {
        Action.reset(New<TTBEditAction>(nullptr));
        for (auto& item : Items) {
            item.reset(New<TTBEditItem>(nullptr));
            item->SetAction(Action.get());
        }
    }
    TOwned<TTBEditAction> Action;
    TOwned<TTBEditItem> Items[2];
};

TEST_F(EditAction, IsEnabledWithoutAHandler) {
    EXPECT_FALSE(Action->DisableIfNoHandler());
    EXPECT_TRUE(dynamic_cast<TTBEditItemActionLink*>(Items[0]->ActionLink()) != nullptr);
}

// The width reaches only the items whose width still equals the action's previous one; the other edit
// properties are copied to every client whenever the action changes.
TEST_F(EditAction, WidthReachesOnlyItemsStillShowingTheOldValue) {
    Items[1]->SetEditWidth(100);
    Action->SetEditWidth(80);
    EXPECT_EQ(Items[0]->EditWidth(), 80);
    EXPECT_EQ(Items[1]->EditWidth(), 100);

    Action->SetText("first");
    Items[1]->SetText("own");
    Action->SetText("second");
    EXPECT_EQ(Items[0]->Text(), "second");
    EXPECT_EQ(Items[1]->Text(), "second");

    Action->SetEditCaption("Find:");
    Action->SetEditOptions(TTBEditItemOptions{tboUseEditWhenVertical});
    Action->SetOnAcceptText(TTBAcceptTextEvent(this, &EditAction::Accept));
    for (auto& item : Items) {
        EXPECT_EQ(item->EditCaption(), "Find:");
        EXPECT_TRUE(item->EditOptions().Contains(tboUseEditWhenVertical));
        EXPECT_TRUE(item->OnAcceptText == Action->OnAcceptText());
    }
}

TEST_F(EditAction, LinkedValuesAreNotStored) {
    Action->SetText("x");
    Action->SetEditWidth(90);
    EXPECT_FALSE(Items[0]->IsTextStored());
    EXPECT_FALSE(Items[0]->IsEditWidthStored());
    EXPECT_FALSE(Items[0]->IsEditCaptionStored());
    Items[0]->SetText("mine");
    EXPECT_TRUE(Items[0]->IsTextStored());
    TOwned<TTBEditItem> loose(New<TTBEditItem>(nullptr));
    EXPECT_FALSE(loose->IsEditWidthStored());  // the default width
    EXPECT_FALSE(loose->IsEditOptionsStored());
    loose->SetEditWidth(70);
    EXPECT_TRUE(loose->IsEditWidthStored());
}

TEST_F(EditAction, AttachingCopiesEverythingButTheWidth) {
    TOwned<TTBEditAction> other(New<TTBEditAction>(nullptr));
    other->SetEditCaption("Go to:");
    other->SetText("12");
    other->SetEditWidth(120);
    Items[0]->SetAction(other.get());
    EXPECT_EQ(Items[0]->EditCaption(), "Go to:");
    EXPECT_EQ(Items[0]->Text(), "12");
    EXPECT_EQ(Items[0]->EditWidth(), 64);
}

class ToggleItem : public ::testing::Test {
protected:
    void SetUp() override {
        Form.reset(New<TForm>(Application, TCreateNew{}));
        Panel = New<TPanel>(Form.get());
        Panel->SetCaption("Status bar");
        Panel->SetParent(Form.get());
        Item.reset(New<TTBVisibilityToggleItem>(nullptr));
    }
    TOwned<TForm> Form;
    TPanel* Panel = nullptr;
    TOwned<TTBVisibilityToggleItem> Item;
};

TEST_F(ToggleItem, TakesTheCaptionAndIsCheckedWhileTheControlShows) {
    Item->SetControl(Panel);
    EXPECT_EQ(Item->Caption(), "Status bar");
    EXPECT_TRUE(Item->Checked());
    Item->Click();
    EXPECT_FALSE(Panel->Visible());
    Item->InitiateAction();  // the idle update
    EXPECT_FALSE(Item->Checked());
    Panel->SetVisible(true);
    Item->InitiateAction();
    EXPECT_TRUE(Item->Checked());
}

TEST_F(ToggleItem, KeepsItsOwnCaptionAndForgetsAFreedControl) {
    Item->SetCaption("Panel");
    Item->SetControl(Panel);
    EXPECT_EQ(Item->Caption(), "Panel");
    Panel->Free();
    EXPECT_EQ(Item->Control(), nullptr);
    EXPECT_FALSE(Item->Checked());
    Item->Click();  // nothing to toggle
}

}  // namespace

// ---- editing in place, by a person's keys and clicks ----

#include <algorithm>
#include <atomic>

#include "tests/support/RealInput.h"
#include "tests/toolbar/TBItemViewTestSupport.h"
#include "toolbar/TBItemKinds.h"
#include "toolbar/TBItemView.h"

namespace {

using tbtest::TViewWindow;

// Rounds a second thread waits for the GUI thread to take its input: generous, for a machine under load.
constexpr int kScriptRounds = 20000;

class EditInPlace : public ::testing::Test {
public:
    void Refuse(TObject*, std::string&, bool& accept) { accept = false; }

protected:
    void SetUp() override {
        Root.reset(New<TTBRootItem>(nullptr));
        Item = New<TTBEditItem>(nullptr);
        Item->SetText("old");
        Item->SetEditWidth(120);
        Root->Add(Item);
        Window = std::make_unique<TViewWindow>(Root.get(), true);
        Window->Show();
    }
    void TearDown() override {
        Window.reset();
        Root.reset();
    }
    POINT ItemCentre() const {
        const TRect r = Window->View()->Find(Item)->BoundsRect;
        return Window->ScreenPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    bool InMenuMode() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        return GetGUIThreadInfo(GuiThread, &info) && (info.flags & GUI_INMENUMODE) != 0;
    }
    // From the input thread: waits for the GUI thread's menu mode and ends it with Esc.
    void LeaveMenuMode() const {
        EXPECT_TRUE(realinput::WaitUntil("the window's menu mode", [this] { return InMenuMode(); }));
        realinput::Press(VK_ESCAPE);
        EXPECT_TRUE(realinput::WaitUntil("the menu mode left", [this] { return !InMenuMode(); }));
    }
    HWND EditWindow() const { return FindWindowExW(Window->Host()->Handle(), nullptr, L"TEdit", nullptr); }
    // Clicks the item, waits for the edit control, then runs `keys`, all as a person would.
    void Edit(const std::function<void()>& keys) {
        const POINT centre = ItemCentre();
        realinput::TInputScript script([&] {
            realinput::ClickAt(centre);
            ASSERT_TRUE(realinput::WaitUntil([&] { return EditWindow() != nullptr; }));
            keys();
            realinput::WaitUntil([&] { return EditWindow() == nullptr; });
        });
        script.PumpUntilDone();
    }
    TOwned<TTBRootItem> Root;
    TTBEditItem* Item = nullptr;
    std::unique_ptr<TViewWindow> Window;
    const DWORD GuiThread = GetCurrentThreadId();
};

TEST_F(EditInPlace, KeysAndClicksDecideTheText) {
    struct Case {
        const char* what;
        bool extendedAccept;
        bool refuse;
        std::function<void(POINT outside)> keys;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"Enter accepts", false, false, [](POINT) { realinput::TypeText("new"); realinput::Press(VK_RETURN); }, "new"},
        {"Esc cancels", false, false, [](POINT) { realinput::TypeText("new"); realinput::Press(VK_ESCAPE); }, "old"},
        {"Tab accepts", false, false, [](POINT) { realinput::TypeText("tab"); realinput::Press(VK_TAB); }, "tab"},
        {"a refused Enter keeps the text", false, true,
         [](POINT) { realinput::TypeText("new"); realinput::Press(VK_RETURN); }, "old"},
        {"a click outside keeps the text", false, false,
         [](POINT outside) { realinput::TypeText("new"); realinput::ClickAt(outside); }, "old"},
        {"a click outside accepts with ExtendedAccept", true, false,
         [](POINT outside) { realinput::TypeText("ext"); realinput::ClickAt(outside); }, "ext"},
        {"Alt alone ends editing", false, false,
         [this](POINT) {
             realinput::TypeText("new");
             realinput::Press(VK_MENU);
             LeaveMenuMode();  // the released Alt, left queued, starts the window's menu mode
         },
         "old"},
        {"another system key ends editing", false, false,
         [this](POINT) {
             realinput::TypeText("new");
             realinput::PressWith({VK_MENU}, 'X');
             // No menu has that letter: the window's menu mode, if it starts, ends by itself.
             EXPECT_TRUE(realinput::WaitUntil("no menu mode", [this] { return !InMenuMode(); }));
         },
         "old"},
    };
    const POINT outside = Window->ScreenPoint(300, 200);
    for (const Case& c : cases) {
        Item->SetText("old");
        Item->SetExtendedAccept(c.extendedAccept);
        Item->OnAcceptText = c.refuse ? TTBAcceptTextEvent(this, &EditInPlace::Refuse) : TTBAcceptTextEvent();
        Edit([&] { c.keys(outside); });
        EXPECT_EQ(Item->Text(), c.expected) << c.what;
        EXPECT_EQ(EditWindow(), nullptr) << c.what;
        realinput::Settle();
    }
}

// Typing replaces the text (all of it is selected) in every case above; here the control itself.
TEST_F(EditInPlace, BeginEditSeesAnOwnerlessNamedControlThatIsGoneAfterwards) {
    struct Recorder {
        std::string Name;
        bool Ownerless = false;
        std::string Text;
        void Begin(TTBEditItem*, TTBItemViewer*, TEdit* edit) {
            Name = edit->Name();
            Ownerless = edit->Owner() == nullptr;
            Text = edit->Text();
        }
    } recorder;
    Item->OnBeginEdit = TTBBeginEditEvent(&recorder, &Recorder::Begin);
    Edit([] { realinput::Press(VK_ESCAPE); });
    EXPECT_EQ(recorder.Name.rfind("TTBEditItemViewer_edit_control_", 0), 0u) << recorder.Name;
    EXPECT_TRUE(recorder.Ownerless);
    EXPECT_EQ(recorder.Text, "old");
    EXPECT_EQ(EditWindow(), nullptr);
}

// In a vertical view the item shows as a plain button unless its options ask for the box there too: the
// view makes the item's viewer anew whenever the orientation or the options change the kind it needs.
TEST_F(EditInPlace, AVerticalViewShowsAButtonUnlessTheOptionAsksForTheBox) {
    TTBView* view = Window->View();
    struct Step {
        const char* What;
        TTBViewOrientation Orientation;
        bool EditWhenVertical;
        const TMetaClass* Shown;
    };
    for (const Step& step : {Step{"vertical", tbvoVertical, false, &TTBItemViewer::StaticClass()},
                             Step{"vertical, asking for the box", tbvoVertical, true, &TTBEditItemViewer::StaticClass()},
                             Step{"vertical again", tbvoVertical, false, &TTBItemViewer::StaticClass()},
                             Step{"horizontal", tbvoHorizontal, false, &TTBEditItemViewer::StaticClass()}}) {
        SCOPED_TRACE(step.What);
        view->SetOrientation(step.Orientation);
        Item->SetEditOptions(step.EditWhenVertical ? TTBEditItemOptions{tboUseEditWhenVertical} : TTBEditItemOptions{});
        view->ValidatePositions();
        TTBItemViewer* viewer = view->Find(Item);
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->ClassType(), step.Shown);
        EXPECT_EQ(Item->GetItemViewerClass(view).MetaClass(), step.Shown);
        EXPECT_FALSE(Item->NeedToRecreateViewer(viewer));
    }
}

// Selecting the item in a view whose layout is stale (it has just turned vertical, where the item shows as a
// plain button) while the mouse rests on the view: the layout that the mouse-over test needs puts a new
// viewer in the old one's place. The selection is the new viewer, and the item hears of that one.
TEST_F(EditInPlace, SelectingTheItemAfterATurnSelectsTheViewerTheLayoutMade) {
    TTBView* view = Window->View();
    struct TSelections {
        TTBView* View = nullptr;
        std::vector<int> Entered;  // the index in the view of each viewer the item was selected in
        void Select(TTBCustomItem*, TTBItemViewer* viewer, bool selecting) {
            if (selecting) Entered.push_back(View->IndexOf(viewer));
        }
    } selections;
    selections.View = view;
    Item->OnSelect = TTBSelectEvent(&selections, &TSelections::Select);
    // The last message's position, which the selection asks, lies on the item.
    realinput::MoveTo(ItemCentre());
    realinput::Settle();
    TTBItemViewer* stale = view->Find(Item);
    view->SetOrientation(tbvoVertical);
    ASSERT_FALSE(view->Validated());
    view->Select(stale, false);
    TTBItemViewer* now = view->Find(Item);
    EXPECT_EQ(now->ClassType(), &TTBItemViewer::StaticClass());
    EXPECT_EQ(view->Selected(), now);
    EXPECT_EQ(selections.Entered, std::vector<int>{view->IndexOf(now)});
    view->Select(nullptr, false);
    Item->OnSelect = TTBSelectEvent();
}

// The I-beam shows only 2 pixels inside the box, and only for an enabled item.
TEST_F(EditInPlace, TheIBeamShowsInsideTheBoxOfAnEnabledItem) {
    TTBItemViewer* viewer = Window->View()->Find(Item);
    ASSERT_NE(viewer, nullptr);
    const HCURSOR ibeam = LoadCursorW(nullptr, IDC_IBEAM);
    const TRect r = viewer->BoundsRect;
    auto cursorAt = [&](TPoint p) {
        HCURSOR cursor = nullptr;
        viewer->GetCursor(p, cursor);
        return cursor;
    };
    EXPECT_EQ(cursorAt(TPoint{r.Width() / 2, r.Height() / 2}), ibeam);
    EXPECT_EQ(cursorAt(TPoint{1, r.Height() / 2}), nullptr);
    EXPECT_EQ(cursorAt(TPoint{r.Width() - 2, r.Height() / 2}), nullptr);
    Item->SetEnabled(false);
    EXPECT_EQ(cursorAt(TPoint{r.Width() / 2, r.Height() / 2}), nullptr);
}

// The box: a frame in the face colour around a window-coloured fill with the text; selected, a sunken edge
// around it; disabled, the colours change places and the text is grey.
TEST_F(EditInPlace, TheBoxShowsItsStateInItsPixels) {
    Item->SetText("Wide");
    TTBView* view = Window->View();
    TTBItemViewer* viewer = view->Find(Item);
    ASSERT_NE(viewer, nullptr);
    const TRect r = viewer->BoundsRect;
    const int middle = (r.Top + r.Bottom) / 2;
    const TRect text{r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 3};
    const COLORREF face = ColorToRGB(clBtnFace), window = ColorToRGB(clWindow);
    {
        const tbtest::TShot shot = Window->Shoot("EditItem_Box");
        EXPECT_NE(shot.At(r.Left, middle), ColorToRGB(clBtnShadow));
        EXPECT_EQ(shot.At(r.Left + 1, middle), face);
        EXPECT_EQ(shot.At(r.Right - 2, middle), face);
        EXPECT_EQ(shot.At(r.Left + 2, r.Top + 2), window);
        EXPECT_EQ(shot.At(r.Right - 4, middle), window);  // past the short text
        EXPECT_TRUE(shot.Contains(text, ColorToRGB(clWindowText)));
    }
    view->Select(viewer, false);
    {
        const tbtest::TShot shot = Window->Shoot("EditItem_BoxSelected");
        EXPECT_EQ(shot.At(r.Left, middle), ColorToRGB(clBtnShadow));
        EXPECT_EQ(shot.At(middle - r.Top + r.Left, r.Top), ColorToRGB(clBtnShadow));
        EXPECT_EQ(shot.At(r.Right - 1, middle), ColorToRGB(clBtnHighlight));
        EXPECT_EQ(shot.At(r.Left + 1, middle), face);
        EXPECT_EQ(shot.At(r.Left + 2, r.Top + 2), window);
    }
    view->Select(nullptr, false);
    Item->SetEnabled(false);
    {
        const tbtest::TShot shot = Window->Shoot("EditItem_BoxDisabled");
        EXPECT_EQ(shot.At(r.Left + 1, middle), window);
        EXPECT_EQ(shot.At(r.Left + 2, r.Top + 2), face);
        EXPECT_TRUE(shot.Contains(text, ColorToRGB(clGrayText)));
        EXPECT_FALSE(shot.Contains(text, ColorToRGB(clWindowText)));
    }
}

// Keys typed while the press that begins editing is still waiting in the queue belong to the edit box.
TEST_F(EditInPlace, KeysTypedAheadArriveInTheBox) {
    const POINT centre = ItemCentre();
    realinput::MoveTo(centre);
    {
        // The GUI thread takes nothing until the click and all the keys are queued.
        realinput::TInputScript script([&] {
            realinput::ClickAt(centre);
            realinput::TypeText("ahead");
            realinput::Press(VK_RETURN);
        });
        script.Join();
    }
    EXPECT_TRUE(realinput::WaitUntil([&] { return Item->Text() == "ahead" && EditWindow() == nullptr; }));
    EXPECT_EQ(Item->Text(), "ahead");
}

// A WM_QUIT ends editing, keeping the old text, and stays for the application's loop with its code.
TEST_F(EditInPlace, AQuitEndsEditingAndReachesTheOuterLoop) {
    Item->SetExtendedAccept(false);
    const POINT centre = ItemCentre();
    const DWORD gui = GetCurrentThreadId();
    realinput::TInputScript script([&] {
        realinput::ClickAt(centre);
        ASSERT_TRUE(realinput::WaitUntil([&] { return EditWindow() != nullptr; }));
        realinput::TypeText("new");
        PostThreadMessageW(gui, WM_QUIT, 9, 0);
        realinput::WaitUntil([&] { return EditWindow() == nullptr; });
    });
    // This outer loop keeps the WM_QUIT instead of ending the application.
    int quitCode = -1;
    for (int round = 0; round < 3 * realinput::kWaitRounds && !(script.Done() && quitCode >= 0); ++round) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                quitCode = static_cast<int>(msg.wParam);
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(1);
    }
    script.Join();
    EXPECT_EQ(quitCode, 9);
    EXPECT_EQ(EditWindow(), nullptr);
    EXPECT_EQ(Item->Text(), "old");
}

// Counts the keypad keys pressed with Alt that reach the edit control (Alt with keypad digits types a
// character by its code); every message goes on to the procedure the control had.
struct TSysKeyCounter {
    std::atomic<int> Count{0};
    TEdit* Edit = nullptr;
    TWndMethod Previous;
    void Proc(TMessage& message) {
        if (message.Msg == WM_SYSKEYDOWN && message.WParam >= VK_NUMPAD0 && message.WParam <= VK_NUMPAD9) ++Count;
        Previous(message);
    }
    void Watch(TTBEditItem*, TTBItemViewer*, TEdit* edit) {
        Count = 0;
        Previous = edit->WindowProc;
        edit->WindowProc = TWndMethod(this, &TSysKeyCounter::Proc);
    }
};

// Alt held with keypad digits goes on editing, and so does Alt released after them (only Alt pressed and
// released alone ends it, as above): the next keys and Enter still reach the box.
TEST_F(EditInPlace, AltWithKeypadDigitsGoesOnEditing) {
    TSysKeyCounter counter;
    Item->OnBeginEdit = TTBBeginEditEvent(&counter, &TSysKeyCounter::Watch);
    bool editingWithDigits = false;
    Edit([&] {
        realinput::KeyDown(VK_MENU);
        realinput::Press(VK_NUMPAD6);
        realinput::Press(VK_NUMPAD5);
        editingWithDigits = realinput::WaitUntil([&] { return counter.Count == 2; }, kScriptRounds) &&
                            EditWindow() != nullptr;
        realinput::KeyUp(VK_MENU);
        realinput::TypeText("x");
        realinput::Press(VK_RETURN);
    });
    EXPECT_TRUE(editingWithDigits);
    EXPECT_EQ(EditWindow(), nullptr);
    // The digits type "A" (65) where the system composes such codes; Wine composes none.
    EXPECT_TRUE(Item->Text() == "x" || Item->Text() == "Ax") << Item->Text();
}

// In a menu the edit caption stands before the box, which starts 10 pixels after it; the item is a quarter
// taller than its text, and its caption area is filled while it is selected.
TEST(EditItemInAMenu, TheCaptionStandsBeforeTheBox) {
    TOwned<TTBRootItem> root(New<TTBRootItem>(nullptr));
    auto* item = New<TTBEditItem>(nullptr);
    item->SetEditCaption("&Find");
    item->SetEditWidth(80);
    item->SetText("abc");
    root->Add(item);
    TViewWindow window(root.get(), false);
    window.Show();
    TTBItemViewer* viewer = window.View()->Find(item);
    ASSERT_NE(viewer, nullptr);
    ASSERT_EQ(viewer->ClassType(), &TTBEditItemViewer::StaticClass());
    tbtest::TMeasure measure;
    const int captionWidth = measure.TextWidth("&Find");  // without the accelerator mark
    const int textHeight = measure.TextHeight();
    const TRect r = viewer->BoundsRect;
    TRect edit;
    static_cast<TTBEditItemViewer*>(viewer)->GetEditRect(edit);
    EXPECT_EQ(edit.Left, r.Left + captionWidth + 10);
    EXPECT_EQ(edit.Right, r.Right);
    EXPECT_EQ(r.Height(), std::max(textHeight + (textHeight + 3) / 4, textHeight + 7));
    EXPECT_GE(r.Width(), 80 + captionWidth + 10);

    const int middle = (r.Top + r.Bottom) / 2;
    const TRect captionArea{r.Left + 3, r.Top, r.Left + 3 + captionWidth, r.Bottom};
    const COLORREF background = ColorToRGB(clBtnFace);
    {
        const tbtest::TShot shot = window.Shoot("EditItem_MenuCaption");
        EXPECT_FALSE(shot.AllOf(captionArea, shot.At(r.Left + 1, r.Top + 1)));  // the caption's letters
        EXPECT_EQ(shot.At(edit.Left + 1, middle), background);                   // the box's frame
        EXPECT_EQ(shot.At(edit.Left + 2, r.Top + 2), ColorToRGB(clWindow));      // and its fill
        EXPECT_NE(shot.At(edit.Left - 2, middle), ColorToRGB(clWindow));         // the gap before it
    }
    window.View()->Select(viewer, false);
    {
        const tbtest::TShot shot = window.Shoot("EditItem_MenuCaptionSelected");
        EXPECT_EQ(shot.At(edit.Left, middle), ColorToRGB(clBtnShadow));  // the sunken edge
        // The caption area (caption width + 6) takes the selection's fill, unlike the gap after it.
        EXPECT_NE(shot.At(r.Left + 1, r.Top + 1), shot.At(r.Left + captionWidth + 8, r.Top + 1));
    }
}

}  // namespace

