// Keys through the application window, with real key presses: a hook on it sees CM_APPKEYDOWN from the
// main form and may consume it, Alt+letter arrives as CM_APPSYSCOMMAND, and Alt reaches the form as a
// dialog key.

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "forms/Forms.h"
#include "forms/StdCtrls.h"
#include "tests/layer/LayerTestSupport.h"
#include "tests/support/RealInput.h"

namespace ri = realinput;

namespace {

class TAppHook : public TObject {
public:
    bool Hook(TMessage& message) {
        if (message.Msg != CM_APPKEYDOWN && message.Msg != CM_APPSYSCOMMAND) return false;
        Seen.push_back(message);
        if (!Consume || (message.Msg == CM_APPKEYDOWN && OnlySystemCommands)) return false;
        message.Result = 1;
        return true;
    }
    void KeyDown(TObject*, WORD& key, TShiftState) { KeysDown.push_back(key); }
    void DialogKeys(TMessage& message) {
        if (message.Msg == CM_DIALOGKEY) DialogKeysSeen.push_back(static_cast<WORD>(message.WParam));
        Previous(message);
    }
    bool Consume = false;
    bool OnlySystemCommands = false;
    std::vector<TMessage> Seen;
    std::vector<WORD> KeysDown;
    std::vector<WORD> DialogKeysSeen;
    TWndMethod Previous;
};

class AppKeys : public ::testing::Test {
protected:
    void SetUp() override {
        Application->CreateForm(Form);  // the main form of the application
        Form->SetBounds(150, 150, 300, 200);
        Form->SetBorderIcons(TBorderIcons{});
        Edit = New<TEdit>(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 120, 21);
        Edit->OnKeyDown = TKeyEvent(&Hook, &TAppHook::KeyDown);
        Application->HookMainWindow(TApplication::TWindowHook(&Hook, &TAppHook::Hook));
        Form->Show();
        ASSERT_EQ(Application->MainForm(), Form);
        ri::Activate(Form->Handle());
        ri::Click(Edit->Handle());
    }
    void TearDown() override {
        Application->UnhookMainWindow(TApplication::TWindowHook(&Hook, &TAppHook::Hook));
        Form->Free();
    }
    std::vector<TMessage> SeenOf(std::uint32_t msg) const {
        std::vector<TMessage> out;
        for (const TMessage& m : Hook.Seen)
            if (m.Msg == msg) out.push_back(m);
        return out;
    }
    TForm* Form = nullptr;
    TEdit* Edit = nullptr;
    TAppHook Hook;
};

TEST_F(AppKeys, HookSeesKeysNoShortCutUsedAndMayConsumeThem) {
    ri::Press(VK_F7);
    ASSERT_EQ(SeenOf(CM_APPKEYDOWN).size(), 1u);
    EXPECT_EQ(SeenOf(CM_APPKEYDOWN)[0].WParam, static_cast<WPARAM>(VK_F7));
    EXPECT_EQ(Hook.KeysDown, std::vector<WORD>{VK_F7});

    Hook.Consume = true;
    ri::Press(VK_F8);
    EXPECT_EQ(SeenOf(CM_APPKEYDOWN).size(), 2u);
    EXPECT_EQ(Hook.KeysDown, std::vector<WORD>{VK_F7}) << "a consumed key goes no further";

    // Removed, it sees nothing more.
    Application->UnhookMainWindow(TApplication::TWindowHook(&Hook, &TAppHook::Hook));
    ri::Press(VK_F9);
    EXPECT_EQ(SeenOf(CM_APPKEYDOWN).size(), 2u);
}

TEST_F(AppKeys, AltLetterArrivesAsTheSystemCommandOfTheMenuKey) {
    Hook.Consume = true;
    Hook.OnlySystemCommands = true;
    ri::AltLetter('Q');
    const auto commands = SeenOf(CM_APPSYSCOMMAND);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back().WParam & 0xFFF0, static_cast<WPARAM>(SC_KEYMENU));
    EXPECT_EQ(static_cast<wchar_t>(commands.back().LParam), L'q');

    // Alt+Space and Alt+"-" stay with the system menus; nothing goes out while the mouse is captured.
    const size_t before = SeenOf(CM_APPSYSCOMMAND).size();
    SendMessageW(Form->Handle(), WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE);
    SendMessageW(Form->Handle(), WM_SYSCOMMAND, SC_KEYMENU, '-');
    SetCapture(Form->Handle());
    SendMessageW(Form->Handle(), WM_SYSCOMMAND, SC_KEYMENU, 'q');
    ReleaseCapture();
    EXPECT_EQ(SeenOf(CM_APPSYSCOMMAND).size(), before);
}

TEST_F(AppKeys, AltReachesTheFormAsADialogKey) {
    Hook.Consume = true;  // the menu key that Alt alone brings is taken, so no menu mode starts
    Hook.OnlySystemCommands = true;
    Hook.Previous = Form->WindowProc;
    Form->WindowProc = TWndMethod(&Hook, &TAppHook::DialogKeys);
    ri::Press(VK_MENU);
    Form->WindowProc = Hook.Previous;
    EXPECT_NE(std::find(Hook.DialogKeysSeen.begin(), Hook.DialogKeysSeen.end(), VK_MENU), Hook.DialogKeysSeen.end());
    EXPECT_EQ(GetFocus(), Edit->Handle()) << "Alt is no Tab: the focus stays";
}

}  // namespace
