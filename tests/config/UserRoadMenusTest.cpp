// The main window's menus taken the person's road: Alt+letter and mouse clicks into the menu bar, the
// system's menu loop choosing an item, and the dialog the item opens closed by key or by mouse. A second
// thread acts while the menu loop and the dialog's loop run on the GUI thread.
#include <gtest/gtest.h>

#include <windows.h>

#include "config/Unit1.h"
#include "config/Unit2.h"
#include "config/Unit3.h"
#include "tests/support/RealInput.h"

namespace {

namespace ri = realinput;

class UserRoadMenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ri::Activate(f.Handle()));
        _Config_PwdDlg->HandleNeeded();
        _AboutBox->HandleNeeded();
    }
    void TearDown() override { ri::ParkPointer(f.Handle()); }

    // Runs the person's steps while the GUI thread handles messages (and the loops they start).
    static void Act(const std::function<void()>& steps) {
        ri::TInputScript script(steps);
        ASSERT_TRUE(script.PumpUntilDone());
    }

    // The popup of a menu of the menu bar.
    HMENU MenuOf(const std::string& caption) {
        const auto index = ri::MenuItemIndex(GetMenu(f.Handle()), caption);
        return index ? GetSubMenu(GetMenu(f.Handle()), *index) : nullptr;
    }

    TForm1& f = *_Form1;
};

TEST_F(UserRoadMenusTest, AltLetterOpensAMenuAndALetterChoosesItsItem) {
    const HWND password = _Config_PwdDlg->Handle();
    HWND menu = nullptr;
    bool dialogShown = false;
    Act([&] {
        ri::AltLetter('P');  // "Page" (of "Page" and "Program", the first)
        menu = ri::WaitForWindow(ri::MenuPopup());
        if (!menu) return;
        ri::TypeText("c");  // "Config"
        dialogShown = ri::WaitUntil([&] { return IsWindowVisible(password) && GetForegroundWindow() == password; });
        ri::Press(VK_ESCAPE);  // the Cancel button
        ri::WaitUntilGone(password);
    });
    EXPECT_NE(menu, nullptr) << "Alt+P opened no menu";
    EXPECT_TRUE(dialogShown) << "C chose no Config";
    EXPECT_EQ(_Config_PwdDlg->ModalResult(), mrCancel);
    EXPECT_TRUE(ri::WaitUntil("the main window active again", [&] { return GetForegroundWindow() == f.Handle(); }));
}

TEST_F(UserRoadMenusTest, MouseOpensAMenuChoosesAnItemAndCancelsTheDialog) {
    const HWND password = _Config_PwdDlg->Handle();
    const HMENU page = MenuOf("Page");
    ASSERT_NE(page, nullptr);
    const auto pageTitle = ri::MenuItemCentre(f.Handle(), GetMenu(f.Handle()), "Page");
    ASSERT_TRUE(pageTitle);
    bool menuShown = false, dialogShown = false;
    Act([&] {
        ri::ClickAt(*pageTitle);
        menuShown = ri::WaitForWindow(ri::MenuPopup()) != nullptr;
        const auto config = ri::MenuItemCentre(nullptr, page, "Config");
        if (!menuShown || !config) return;
        ri::ClickAt(*config);
        dialogShown = ri::WaitUntil([&] { return IsWindowVisible(password) && GetForegroundWindow() == password; });
        ri::Click(_Config_PwdDlg->btnCancel->Handle());
        ri::WaitUntilGone(password);
    });
    EXPECT_TRUE(menuShown);
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(_Config_PwdDlg->ModalResult(), mrCancel);
    EXPECT_FALSE(_Config_PwdDlg->Visible());
}

TEST_F(UserRoadMenusTest, AMenuBarItemWithoutAMenuRunsAtOnce) {
    const HWND about = _AboutBox->Handle();
    const auto aboutTitle = ri::MenuItemCentre(f.Handle(), GetMenu(f.Handle()), "About");
    ASSERT_TRUE(aboutTitle);
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Alt+A" : "click");
        bool shown = false;
        Act([&] {
            if (byKey) ri::AltLetter('A');
            else ri::ClickAt(*aboutTitle);
            shown = ri::WaitUntil([&] { return IsWindowVisible(about) && GetForegroundWindow() == about; });
            ri::Press(VK_RETURN);  // the default button, OK
            ri::WaitUntilGone(about);
        });
        EXPECT_TRUE(shown);
        EXPECT_FALSE(_AboutBox->Visible());
        EXPECT_EQ(_AboutBox->ModalResult(), mrOk);
    }
}

}  // namespace
