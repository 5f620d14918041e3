// A toolbar as the form's menu bar, driven the way a person drives it: Alt, Alt+letter, F10, the arrows
// across the bar and into the popups, with real keys (SendInput) from a second thread while the menu loop
// blocks the test; accelerators on plain toolbars; the form short-cuts toolbars process; the hooks
// menu bars register; and a menu bar read from a form file.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "forms/StdCtrls.h"
#include "rtl/FormReader.h"
#include "tests/support/RealInput.h"
#include "tests/support/SpiScope.h"
#include "TBToolbarTestSupport.h"
#include "toolbar/TBHook.h"
#include "toolbar/Tbcommon.h"
#include "tests/toolbar/TBPopupTestSupport.h"
#include "toolbar/TBItemPopupWindow.h"

using namespace tbtoolbar;
using realinput::TInputScript;

namespace {

class TRecord : public TObject {
public:
    void Clicked(TObject* sender) { Events.push_back("click " + static_cast<TTBCustomItem*>(sender)->Caption()); }
    void Popped(TTBCustomItem* sender, bool) { Events.push_back("popup " + sender->Caption()); }
    void ShortCut(TWMKey& key, bool& handled) {
        Events.push_back("shortcut " + std::to_string(key.CharCode));
        handled = HandleShortCuts;
    }
    TNotifyEvent Click() { return TNotifyEvent(this, &TRecord::Clicked); }
    TTBPopupEvent Popup() { return TTBPopupEvent(this, &TRecord::Popped); }
    std::vector<std::string> Events;
    bool HandleShortCuts = false;
};

std::vector<HWND> PopupWindows() { return realinput::TopLevelWindows(realinput::WindowOfClass("TTBPopupWindow")); }

// A form with a menu bar: &File (&Open, &Save), &Edit (&Copy, &Find), &View (&Zoom) and a plain toolbar
// below it with a captioned &Run button.
class MenuBarForm : public ::testing::Test {
protected:
    void SetUp() override {
        Dock = F.AddDock(dpTop, "Top");
        Bar = F.MakeToolbar("MenuBar", 0);
        Bar->SetMenuBar(true);
        File = AddSubmenu("&File", {"&Open", "&Save"});
        Edit = AddSubmenu("&Edit", {"&Copy", "&Find"});
        View = AddSubmenu("&View", {"&Zoom"});
        Bar->SetParent(Dock);
        Tools = F.MakeToolbar("Tools", 0);
        Run = F.AddButton(Tools, "&Run", -1);
        Run->OnClick = Rec.Click();
        Tools->SetDockRow(1);
        Tools->SetParent(Dock);
    }
    TTBSubmenuItem* AddSubmenu(const std::string& caption, std::initializer_list<const char*> children) {
        auto* sub = New<TTBSubmenuItem>(F.Form.get());
        sub->SetCaption(caption);
        sub->OnPopup = Rec.Popup();
        for (const char* c : children) {
            auto* item = New<TTBItem>(F.Form.get());
            item->SetCaption(c);
            item->OnClick = Rec.Click();
            sub->Add(item);
        }
        Bar->Items()->Add(sub);
        return sub;
    }
    // Runs the key steps on a second thread while this thread pumps, then lets queued clicks run.
    void Drive(std::function<void()> steps) {
        TInputScript script(std::move(steps));
        EXPECT_TRUE(script.PumpUntilDone());
        realinput::Settle();
        Application->ProcessMessages();
    }
    static void WaitForPopups(size_t n) {
        EXPECT_TRUE(realinput::WaitUntil([n] { return PopupWindows().size() == n; })) << n << " popups";
    }

    TToolbarForm F;
    TRecord Rec;
    TTBDock* Dock = nullptr;
    TTBToolbar* Bar = nullptr;
    TTBToolbar* Tools = nullptr;
    TTBSubmenuItem* File = nullptr;
    TTBSubmenuItem* Edit = nullptr;
    TTBSubmenuItem* View = nullptr;
    TTBItem* Run = nullptr;
};

TEST_F(MenuBarForm, MenuBarSwitchesItsModeAndRegistersOnce) {
    EXPECT_TRUE(Bar->MenuBar());
    EXPECT_TRUE(Bar->FullSize());
    EXPECT_EQ(Bar->ShrinkMode(), tbsmWrap);
    EXPECT_FALSE(Bar->CloseButton());
    EXPECT_TRUE(Bar->ProcessShortCuts());
    EXPECT_TRUE(Bar->ControlStyle().Contains(csMenuEvents));
    EXPECT_TRUE(Bar->View()->Style().Contains(vsMenuBar));
    EXPECT_TRUE(Bar->View()->Style().Contains(vsUseHiddenAccels));
    EXPECT_TRUE(TBHookState::Installed(TBHookState::hkGetMessage));
    const int usage = TBHookState::UsageCount(TBHookState::hkGetMessage);
    Bar->SetMenuBar(true);  // a second true registers nothing more
    EXPECT_EQ(TBHookState::UsageCount(TBHookState::hkGetMessage), usage);
    EXPECT_EQ(TTBCustomToolbar::MainWindowHookCount(), 1);
    F.Show();
    EXPECT_EQ(Bar->Width(), Dock->ClientWidth());  // full size
}

TEST(MenuBarHooks, TwoMenuBarsFreedLeaveNoHook) {
    const int registrations = TBHookState::RegistrationCount();
    const bool installed = TBHookState::Installed(TBHookState::hkGetMessage);
    {
        TToolbarForm f;
        TTBToolbar* a = f.MakeToolbar("A", 0);
        TTBToolbar* b = f.MakeToolbar("B", 0);
        a->SetMenuBar(true);
        b->SetMenuBar(true);
        b->SetMenuBar(true);
        EXPECT_EQ(TTBCustomToolbar::MainWindowHookCount(), 2);
        EXPECT_TRUE(TBHookState::Installed(TBHookState::hkGetMessage));
        a->SetMenuBar(false);
        EXPECT_FALSE(a->HookRegistered());
        EXPECT_EQ(TTBCustomToolbar::MainWindowHookCount(), 1);
        a->SetMenuBar(true);
    }
    EXPECT_EQ(TTBCustomToolbar::MainWindowHookCount(), 0);
    EXPECT_EQ(TBHookState::RegistrationCount(), registrations);
    EXPECT_EQ(TBHookState::Installed(TBHookState::hkGetMessage), installed);
}

// Alt+F opens File; Down, Enter chooses Save (the first item is selected when the popup opens).
TEST_F(MenuBarForm, AltLetterOpensItsMenuAndArrowsChoose) {
    F.ShowActive();
    Drive([&] {
        realinput::AltLetter('F');
        WaitForPopups(1);
        realinput::Press(VK_DOWN);
        realinput::Press(VK_RETURN);
        EXPECT_TRUE(realinput::WaitUntil([] { return PopupWindows().empty(); }));
    });
    EXPECT_EQ(Rec.Events, (std::vector<std::string>{"popup &File", "click &Save"}));
}

// Alt alone selects the first item; Right moves across the bar, Down opens Edit, Enter chooses Copy.
TEST_F(MenuBarForm, AltAloneThenArrowsAcrossTheBarIntoAPopup) {
    F.ShowActive();
    Drive([&] {
        realinput::Press(VK_MENU);
        EXPECT_TRUE(realinput::WaitUntil([&] { return Bar->View()->State().Contains(vsModal); }));
        realinput::Press(VK_RIGHT);
        realinput::Press(VK_DOWN);
        WaitForPopups(1);
        realinput::Press(VK_RETURN);
        EXPECT_TRUE(realinput::WaitUntil([] { return PopupWindows().empty(); }));
    });
    EXPECT_EQ(Rec.Events, (std::vector<std::string>{"popup &Edit", "click &Copy"}));
    EXPECT_FALSE(Bar->View()->State().Contains(vsModal));
}

// The bar's first menu is selected, as the menu key selects it, and the person's next keys (Down, Enter)
// are typed before the loop starts: the loop takes them from the queue with no further input, opening
// File and choosing Open.
TEST_F(MenuBarForm, KeysTypedBeforeTheBarsLoopStartsAreTakenWithoutFurtherInput) {
    F.ShowActive();
    Bar->View()->Select(Bar->View()->Find(File), false);
    realinput::Settle();
    ASSERT_TRUE(tbpopuptest::TypeAhead({VK_DOWN, VK_RETURN}));
    tbpopuptest::TLoopWatchdog watchdog([&] { return Bar->View()->State().Contains(vsModal); });
    Bar->View()->EnterToolbarLoop({});
    EXPECT_TRUE(watchdog.LoopEnded()) << "the loop waited for input after the typed keys";
    realinput::Settle();
    Application->ProcessMessages();
    EXPECT_EQ(Rec.Events, (std::vector<std::string>{"popup &File", "click &Open"}));
    EXPECT_TRUE(PopupWindows().empty());
}

// F10 enters the bar too; Esc leaves it without a click.
TEST_F(MenuBarForm, F10EntersTheBarAndEscapeLeaves) {
    F.ShowActive();
    Drive([&] {
        realinput::Press(VK_F10);
        EXPECT_TRUE(realinput::WaitUntil([&] { return Bar->View()->State().Contains(vsModal); }));
        realinput::Press(VK_ESCAPE);
        EXPECT_TRUE(realinput::WaitUntil([&] { return !Bar->View()->State().Contains(vsModal); }));
    });
    EXPECT_TRUE(Rec.Events.empty());
}

// From an edit box on the form, Alt+E opens Edit; Enter chooses its first item, and the edit gets no text.
TEST_F(MenuBarForm, AltLetterFromAnEditBox) {
    auto* edit = New<TEdit>(F.Form.get());
    edit->SetBounds(10, 120, 100, 22);
    edit->SetParent(F.Form.get());
    F.ShowActive();
    edit->SetFocus();
    Drive([&] {
        realinput::AltLetter('E');
        WaitForPopups(1);
        realinput::Press(VK_RETURN);
        EXPECT_TRUE(realinput::WaitUntil([] { return PopupWindows().empty(); }));
    });
    EXPECT_EQ(Rec.Events, (std::vector<std::string>{"popup &Edit", "click &Copy"}));
    EXPECT_EQ(edit->Text(), "");
}

// Right in a popup without a submenu moves on to the next menu of the bar: the bar keeps its selection
// while the popup opens with its first item selected.
TEST_F(MenuBarForm, RightFromAPopupOpensTheNextMenu) {
    F.ShowActive();
    Drive([&] {
        realinput::AltLetter('E');
        WaitForPopups(1);
        realinput::Press(VK_RIGHT);
        EXPECT_TRUE(realinput::WaitUntil([&] { return Rec.Events.size() >= 2; }));
        realinput::Press(VK_RETURN);
        EXPECT_TRUE(realinput::WaitUntil([] { return PopupWindows().empty(); }));
    });
    EXPECT_EQ(Rec.Events, (std::vector<std::string>{"popup &Edit", "popup &View", "click &Zoom"}));
}

bool IsDark(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 80; }

// With the system's keyboard cues off, the bar's underlines wait for Alt: holding the real Alt key draws
// them, under the very letters drawn before (nothing else moves), and they go again once the bar is left.
TEST_F(MenuBarForm, UnderlinesHiddenUntilAlt) {
    mq::testing::TSpiScope spi;
    spi.SetFlag(SPI_GETKEYBOARDCUES, SPI_SETKEYBOARDCUES, false);
    ASSERT_FALSE(AreKeyboardCuesEnabled());
    F.ShowActive();
    // No item hot under a resting pointer: the pictures differ only by the underlines.
    realinput::ParkPointer(F.Form->Handle());
    EXPECT_TRUE(realinput::WaitUntil([&] { return Bar->View()->Selected() == nullptr; }));
    Bar->View()->SetAccelsVisibility(false);
    ASSERT_FALSE(Bar->View()->State().Contains(vsShowAccels));
    const TPrinted hidden(Bar->Handle());
    hidden.Save("Toolbar_MenuBarNoUnderlines");

    realinput::KeyDown(VK_MENU);
    EXPECT_TRUE(realinput::WaitUntil([&] { return Bar->View()->State().Contains(vsShowAccels); }));
    const TPrinted shown(Bar->Handle());
    shown.Save("Toolbar_MenuBarUnderlines");
    // Its release enters the bar; Esc leaves it.
    Drive([&] {
        realinput::KeyUp(VK_MENU);
        EXPECT_TRUE(realinput::WaitUntil([&] { return Bar->View()->State().Contains(vsModal); }));
        realinput::Press(VK_ESCAPE);
        EXPECT_TRUE(realinput::WaitUntil([&] { return !Bar->View()->State().Contains(vsModal); }));
    });
    EXPECT_FALSE(Bar->View()->State().Contains(vsShowAccels));
    const TPrinted after(Bar->Handle());
    after.Save("Toolbar_MenuBarUnderlinesGoneAgain");

    ASSERT_EQ(shown.Width(), hidden.Width());
    ASSERT_EQ(shown.Height(), hidden.Height());
    int added = 0, otherChanges = 0, gone = 0;
    std::vector<int> rows;
    for (int y = 0; y < hidden.Height(); ++y)
        for (int x = 0; x < hidden.Width(); ++x) {
            if (hidden.At(x, y) != after.At(x, y)) ++gone;
            if (hidden.At(x, y) == shown.At(x, y)) continue;
            if (IsDark(shown.At(x, y)) && !IsDark(hidden.At(x, y))) {
                ++added;
                if (std::find(rows.begin(), rows.end(), y) == rows.end()) rows.push_back(y);
            } else {
                ++otherChanges;
            }
        }
    // F, E and V underlined: a few dark pixels each, all on the one underline row.
    EXPECT_GE(added, 3 * 3);
    EXPECT_EQ(otherChanges, 0);
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_EQ(gone, 0);
}

// A menu bar selects an item whose accelerator another item shares, without opening it.
TEST_F(MenuBarForm, SharedAcceleratorSelectsWithoutOpening) {
    auto* second = AddSubmenu("&Format", {"&Bold"});
    (void)second;
    F.ShowActive();
    Drive([&] {
        realinput::AltLetter('F');
        EXPECT_TRUE(realinput::WaitUntil("the bar modal with File selected", [&] {
            TTBItemViewer* selected = Bar->View()->Selected();
            return Bar->View()->State().Contains(vsModal) && selected && selected->Item() == File;
        }));
        EXPECT_TRUE(realinput::StaysAt("the open popups", [] { return PopupWindows().size(); }, size_t{0}));
        realinput::Press(VK_ESCAPE);
        EXPECT_TRUE(realinput::WaitUntil([&] { return !Bar->View()->State().Contains(vsModal); }));
    });
    EXPECT_TRUE(Rec.Events.empty());
}

// The menu key with a character no item has: a beep, handled all the same, and the underlines stay.
TEST_F(MenuBarForm, MenuKeyWithoutAMatchIsHandledAndLeavesTheUnderlines) {
    F.Show();
    Bar->View()->SetAccelsVisibility(false);
    EXPECT_EQ(Bar->Perform(WM_SYSCOMMAND, SC_KEYMENU, 'q'), 1);
    EXPECT_TRUE(Bar->View()->State().Contains(vsShowAccels));
    EXPECT_EQ(Bar->Perform(WM_SYSCOMMAND, SC_KEYMENU, '-'), 1);  // no item has "-": handled, no beep
    EXPECT_EQ(Bar->Perform(CM_DIALOGCHAR, 'f', 0), 0);  // dialog characters are the plain toolbars'
    EXPECT_TRUE(Rec.Events.empty());
}

// A plain toolbar opens an item on a dialog character only when exactly one item has it as accelerator.
TEST_F(MenuBarForm, PlainToolbarRunsAnItemOnAltLetter) {
    F.ShowActive();
    Drive([] { realinput::AltLetter('R'); });
    EXPECT_EQ(Rec.Events, (std::vector<std::string>{"click &Run"}));
    // Shared: nothing happens on a plain toolbar.
    F.AddButton(Tools, "&Rewind", -1);
    Rec.Events.clear();
    EXPECT_EQ(Tools->Perform(CM_DIALOGCHAR, 'r', 0), 0);
    Application->ProcessMessages();
    EXPECT_TRUE(Rec.Events.empty());
}

// Form short-cuts: the toolbar of the form where the key was typed runs its item; OnShortCut comes first;
// a disabled form's toolbar is not asked.
TEST(ToolbarShortCuts, ProcessedForTheActiveFormWithOnShortCutFirst) {
    TRecord rec;
    TToolbarForm f;
    TTBToolbar* bar = f.MakeToolbar("Bar", 0);
    TTBItem* open = f.AddButton(bar, "Open", -1);
    open->SetShortCut(MakeShortCut('O', scCtrl));
    open->OnClick = rec.Click();
    bar->SetProcessShortCuts(true);
    bar->SetParent(f.AddDock(dpTop, "Top"));
    f.ShowActive();
    realinput::PressWith({VK_CONTROL}, 'O');
    realinput::Settle();
    Application->ProcessMessages();
    EXPECT_EQ(rec.Events, (std::vector<std::string>{"click Open"}));

    bar->OnShortCut = TShortCutEvent(&rec, &TRecord::ShortCut);
    rec.HandleShortCuts = true;
    rec.Events.clear();
    realinput::PressWith({VK_CONTROL}, 'O');
    realinput::Settle();
    Application->ProcessMessages();
    // Every key the form did not use is offered (Ctrl itself too); the handled one runs no item.
    ASSERT_FALSE(rec.Events.empty());
    EXPECT_EQ(rec.Events.back(), "shortcut 79");
    EXPECT_EQ(std::count(rec.Events.begin(), rec.Events.end(), "click Open"), 0);

    // The key goes out to the application window; a disabled form's toolbars are passed over.
    rec.HandleShortCuts = false;
    rec.Events.clear();
    EnableWindow(f.Form->Handle(), FALSE);
    TMessage m{CM_APPKEYDOWN, 'O', 0, 0};
    EXPECT_FALSE(TTBCustomToolbar::MainWindowHook(m));
    EnableWindow(f.Form->Handle(), TRUE);
    bar->SetProcessShortCuts(false);
    EXPECT_EQ(TTBCustomToolbar::MainWindowHookCount(), 0);
}

// Set from a form file, MenuBar leaves FullSize, ShrinkMode, CloseButton and ProcessShortCuts as read.
TEST(MenuBarLoading, ReadFromAFormFileKeepsTheOtherProperties) {
    TOwned<TForm> form(New<TForm>(Application, TCreateNew{}));
    ReadComponentText(form.get(), R"(object Form: TForm
  object TopDock: TTBDock
    object MainMenu: TTBToolbar
      Caption = 'Menu'
      CloseButton = True
      MenuBar = True
      ShrinkMode = tbsmChevron
      object FileMenu: TTBSubmenuItem
        Caption = '&File'
        object OpenItem: TTBItem
          Caption = '&Open'
        end
      end
      object HelpItem: TTBItem
        Caption = '&Help'
      end
    end
  end
end
)");
    auto* bar = dynamic_cast<TTBToolbar*>(form->FindComponent("MainMenu"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->MenuBar());
    EXPECT_FALSE(bar->FullSize());
    EXPECT_EQ(bar->ShrinkMode(), tbsmChevron);
    EXPECT_TRUE(bar->CloseButton());
    EXPECT_FALSE(bar->ProcessShortCuts());
    ASSERT_EQ(bar->Items()->Count(), 2);
    EXPECT_EQ(bar->Items()->Items(0)->Name(), "FileMenu");
    EXPECT_EQ(bar->Items()->Items(0)->Count(), 1);
    EXPECT_EQ(bar->CurrentDock(), form->FindComponent("TopDock"));
    EXPECT_TRUE(bar->MainWindowHookInstalled());  // a menu bar needs the hook all the same
}

}  // namespace

namespace {

class TFreeOther : public TObject {
public:
    TTBToolbar* Victim = nullptr;
    int Calls = 0;
    void ShortCut(TWMKey&, bool& handled) {
        ++Calls;
        if (Victim) {
            Victim->Free();
            Victim = nullptr;
        }
        handled = false;
    }
};

// Each form's toolbars take the short-cuts typed on that form; a short-cut handler that frees another
// toolbar does not trip the search.
TEST(ToolbarShortCuts, EachFormsToolbarsTakeItsKeysAndAFreedToolbarIsSkipped) {
    TRecord rec;
    TToolbarForm a, b;
    TTBToolbar* barA = a.MakeToolbar("BarA", 0);
    TTBToolbar* barB = b.MakeToolbar("BarB", 0);
    for (auto [form, bar, caption] : {std::tuple{&a, barA, "OpenA"}, std::tuple{&b, barB, "OpenB"}}) {
        TTBItem* open = form->AddButton(bar, caption, -1);
        open->SetShortCut(MakeShortCut('O', scCtrl));
        open->OnClick = rec.Click();
        bar->SetProcessShortCuts(true);
        bar->SetParent(form->AddDock(dpTop, "Top"));
    }
    b.Form->SetBounds(600, 200, 300, 200);
    a.ShowActive();
    b.ShowActive();
    realinput::PressWith({VK_CONTROL}, 'O');
    realinput::Settle();
    Application->ProcessMessages();
    a.ShowActive();
    realinput::PressWith({VK_CONTROL}, 'O');
    realinput::Settle();
    Application->ProcessMessages();
    EXPECT_EQ(rec.Events, (std::vector<std::string>{"click OpenB", "click OpenA"}));

    // A's handler frees B's toolbar, which comes later in the hook's list, and declines the key.
    TFreeOther freer;
    freer.Victim = barB;
    barA->OnShortCut = TShortCutEvent(&freer, &TFreeOther::ShortCut);
    rec.Events.clear();
    TMessage key{CM_APPKEYDOWN, 'O', 0, 0};
    EXPECT_FALSE(TTBCustomToolbar::MainWindowHook(key));  // plain O (Ctrl is up): nobody's short-cut
    EXPECT_EQ(key.Result, 0);
    EXPECT_EQ(freer.Calls, 1);
    EXPECT_EQ(TTBCustomToolbar::MainWindowHookCount(), 1);
    Application->ProcessMessages();
    EXPECT_TRUE(rec.Events.empty());
}

// Gives `bar` one captioned item per short-cut, each recording its click.
void AddShortCutItems(TTBToolbar* bar, TRecord& rec, std::initializer_list<std::pair<const char*, TShortCut>> items) {
    for (auto [caption, shortCut] : items) {
        auto* item = New<TTBItem>(bar->Owner());
        item->SetCaption(caption);
        item->SetShortCut(shortCut);
        item->OnClick = rec.Click();
        bar->Items()->Add(item);
    }
    bar->SetProcessShortCuts(true);
}

void PressAndSettle(WORD modifier, WORD key) {
    realinput::PressWith({modifier}, key);
    realinput::Settle();
    Application->ProcessMessages();
}

// The active form's toolbars are asked first, then the main form's: a key both know runs the active form's
// item, a key only the main form knows runs the main form's item from the other form too (not while the
// main form is disabled), and with the main form active its toolbars are asked once.
TEST(ToolbarShortCuts, ActiveFormFirstThenTheMainForm) {
    TRecord rec, asked;
    TForm* mainForm = nullptr;
    Application->CreateForm(mainForm);
    TOwned<TForm> mainOwner(mainForm);
    ASSERT_EQ(Application->MainForm(), mainForm);
    mainForm->SetBounds(40, 40, 320, 160);
    auto* mainBar = New<TTBToolbar>(mainForm);
    mainBar->SetParent(mainForm);
    AddShortCutItems(mainBar, rec, {{"MainOpen", MakeShortCut('O', scCtrl)}, {"MainSave", MakeShortCut('S', scCtrl)}});
    mainBar->OnShortCut = TShortCutEvent(&asked, &TRecord::ShortCut);

    TToolbarForm other;
    other.Form->SetBounds(420, 240, 320, 160);
    TTBToolbar* otherBar = other.MakeToolbar("OtherBar", 0);
    otherBar->SetParent(other.Form.get());
    AddShortCutItems(otherBar, rec, {{"OtherOpen", MakeShortCut('O', scCtrl)}});
    mainForm->Show();
    other.ShowActive();
    ASSERT_EQ(Screen->ActiveForm(), other.Form.get());

    PressAndSettle(VK_CONTROL, 'O');
    PressAndSettle(VK_CONTROL, 'S');
    EXPECT_EQ(rec.Events, (std::vector<std::string>{"click OtherOpen", "click MainSave"}));

    rec.Events.clear();
    EnableWindow(mainForm->Handle(), FALSE);
    PressAndSettle(VK_CONTROL, 'S');
    EnableWindow(mainForm->Handle(), TRUE);
    EXPECT_TRUE(rec.Events.empty());

    // Ctrl+Q is nobody's: asked from the other form and then from the main form, once each time.
    asked.Events.clear();
    PressAndSettle(VK_CONTROL, 'Q');
    EXPECT_EQ(std::count(asked.Events.begin(), asked.Events.end(), "shortcut 81"), 1);
    realinput::Activate(mainForm->Handle());
    realinput::Settle();
    ASSERT_EQ(Screen->ActiveForm(), mainForm);
    asked.Events.clear();
    PressAndSettle(VK_CONTROL, 'Q');
    EXPECT_EQ(std::count(asked.Events.begin(), asked.Events.end(), "shortcut 81"), 1);
    rec.Events.clear();
    PressAndSettle(VK_CONTROL, 'O');
    EXPECT_EQ(rec.Events, (std::vector<std::string>{"click MainOpen"}));
}

}  // namespace

namespace {

// A plain window that keeps the system characters it receives.
std::vector<WPARAM> gSinkChars;
LRESULT CALLBACK SinkProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SYSCHAR) {
        gSinkChars.push_back(wParam);
        return 0;
    }
    return DefWindowProcW(wnd, msg, wParam, lParam);
}
HWND MakeSink(HWND parent) {
    static const ATOM atom = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = SinkProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"MQTestSysCharSink";
        return RegisterClassW(&wc);
    }();
    return CreateWindowExW(0, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(atom)), L"", WS_CHILD | WS_VISIBLE,
                           10, 10, 60, 20, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// On an MDI frame (the main form), the menu bar takes the Alt keys that reach the MDI client window: a
// real Alt+F typed while the client has the focus opens File. Inside the client only Alt+"-" goes to the
// frame's menu bar, taken out of the queue (it has no "-" item, so the underlines stay shown); other
// characters are delivered where they were typed.
TEST(MenuBarMdi, AltKeysAtTheMdiClientReachTheFramesMenuBar) {
    TRecord rec;
    TForm* frame = nullptr;
    Application->CreateForm(frame);
    TOwned<TForm> frameOwner(frame);
    ASSERT_EQ(Application->MainForm(), frame);
    frame->SetFormStyle(fsMDIForm);
    frame->SetBounds(60, 60, 420, 300);
    auto* dock = New<TTBDock>(frame);
    dock->SetPosition(dpTop);
    dock->SetParent(frame);
    auto* bar = New<TTBToolbar>(frame);
    bar->SetMenuBar(true);
    auto* file = New<TTBSubmenuItem>(frame);
    file->SetCaption("&File");
    file->OnPopup = rec.Popup();
    auto* open = New<TTBItem>(frame);
    open->SetCaption("&Open");
    file->Add(open);
    bar->Items()->Add(file);
    bar->SetParent(dock);
    frame->Show();
    realinput::Activate(frame->Handle());
    realinput::Settle();
    HWND client = frame->ClientHandle();
    ASSERT_NE(client, nullptr);
    SetFocus(client);
    ASSERT_EQ(GetFocus(), client);

    TInputScript script([&] {
        realinput::AltLetter('F');
        EXPECT_TRUE(realinput::WaitUntil([] { return PopupWindows().size() == 1; }));
        realinput::Press(VK_ESCAPE);
        realinput::Press(VK_ESCAPE);
        EXPECT_TRUE(realinput::WaitUntil([&] { return !bar->View()->State().Contains(vsModal); }));
    });
    EXPECT_TRUE(script.PumpUntilDone());
    realinput::Settle();
    EXPECT_EQ(rec.Events, (std::vector<std::string>{"popup &File"}));

    HWND inner = MakeSink(client);
    ASSERT_NE(inner, nullptr);
    struct {
        HWND target;
        wchar_t ch;
        bool toMenuBar;
    } const cases[] = {{inner, L'-', true}, {inner, L'q', false}, {client, L'-', true}, {client, L'q', true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<char>(c.ch) << (c.target == client ? " client" : " inner"));
        gSinkChars.clear();
        bar->View()->SetAccelsVisibility(false);
        PostMessageW(c.target, WM_SYSCHAR, c.ch, 0x20000001);  // Alt held
        Application->ProcessMessages();
        // (A character left where it was typed may still reach the bar by the form's own key handling.)
        if (c.toMenuBar) {
            EXPECT_TRUE(bar->View()->State().Contains(vsShowAccels));
        }
        if (c.target == inner) {
            EXPECT_EQ(gSinkChars.size(), c.toMenuBar ? 0u : 1u);
        }
    }
    DestroyWindow(inner);
    bar->View()->SetAccelsVisibility(false);
}

// A floating menu bar still serves its form: the dock it came from passes the menu key on to it.
TEST_F(MenuBarForm, FloatingMenuBarStillTakesTheFormsAltLetter) {
    Bar->SetHideWhenInactive(false);
    Bar->SetFloating(true);
    F.ShowActive();
    ASSERT_TRUE(Bar->Floating());
    Drive([&] {
        realinput::AltLetter('F');
        WaitForPopups(1);
        realinput::Press(VK_RETURN);
        EXPECT_TRUE(realinput::WaitUntil([] { return PopupWindows().empty(); }));
    });
    EXPECT_EQ(Rec.Events, (std::vector<std::string>{"popup &File", "click &Open"}));
}

// A floating toolbar's short-cuts belong to the form it floats for.
TEST(ToolbarShortCuts, FloatingToolbarServesItsOwnerForm) {
    TRecord rec;
    TToolbarForm f;
    TTBToolbar* bar = f.MakeToolbar("Bar", 0);
    TTBItem* save = f.AddButton(bar, "Save", -1);
    save->SetShortCut(MakeShortCut('S', scCtrl));
    save->OnClick = rec.Click();
    bar->SetProcessShortCuts(true);
    bar->SetParent(f.Form.get());
    bar->SetHideWhenInactive(false);
    bar->SetFloating(true);
    f.ShowActive();
    ASSERT_NE(bar->FloatingParent(), nullptr);
    realinput::PressWith({VK_CONTROL}, 'S');
    realinput::Settle();
    Application->ProcessMessages();
    EXPECT_EQ(rec.Events, (std::vector<std::string>{"click Save"}));
}

// Characters come as UTF-16: an accelerator beyond ASCII is found as it is, whatever its case.
TEST_F(MenuBarForm, MenuKeyWithANonAsciiCharacterOpensItsMenu) {
    AddSubmenu("&\xC3\x84nderungen", {"&Zur\xC3\xBC" "ck"});  // "&Änderungen", "&Zurück"
    F.ShowActive();
    TInputScript script([&] {
        WaitForPopups(1);
        realinput::Press(VK_ESCAPE);
        realinput::Press(VK_ESCAPE);
    });
    EXPECT_EQ(Bar->Perform(WM_SYSCOMMAND, SC_KEYMENU, 0xE4), 1);  // a small a-umlaut
    script.Join();
    EXPECT_EQ(Rec.Events, (std::vector<std::string>{"popup &\xC3\x84nderungen"}));
}

}  // namespace
