// Edit and visibility toggle items as a person meets them: moving between edit boxes of a menu with Tab
// and Shift+Tab, and a toolbar's toggle item that follows its control when the application is idle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/ExtCtrls.h"
#include "tests/support/RealInput.h"
#include "tests/toolbar/TBPopupTestSupport.h"
#include "tests/toolbar/TBToolbarTestSupport.h"
#include "toolbar/TBExtItems.h"
#include "toolbar/TBItemKinds.h"
#include "toolbar/TBItemPopupWindow.h"

namespace {

std::vector<HWND> PopupWindows() { return realinput::TopLevelWindows(realinput::WindowOfClass("TTBPopupWindow")); }

// The edit control of an item being edited in an open popup, or nullptr.
HWND PopupEditWindow() {
    for (HWND popup : PopupWindows())
        if (HWND edit = FindWindowExW(popup, nullptr, L"TEdit", nullptr)) return edit;
    return nullptr;
}

// The screen centre of an item shown in an open popup.
POINT PopupItemCentre(TTBCustomItem* item) {
    for (HWND wnd : PopupWindows()) {
        auto* popup = dynamic_cast<TTBPopupWindow*>(FindControl(wnd));
        if (!popup || !popup->View()) continue;
        if (TTBItemViewer* v = popup->View()->Find(item)) {
            POINT p{(v->BoundsRect.Left + v->BoundsRect.Right) / 2, (v->BoundsRect.Top + v->BoundsRect.Bottom) / 2};
            ClientToScreen(wnd, &p);
            return p;
        }
    }
    ADD_FAILURE() << "item not shown";
    return POINT{0, 0};
}

class TClicks : public TObject {
public:
    void Clicked(TObject*) { ++Count; }
    int Count = 0;
};

// Tab accepts the text and goes on to the next item of the menu, Shift+Tab to the previous one; Enter
// there edits that item, and Enter in it accepts and closes the menu.
TEST(EditItemsInAMenu, ShiftTabAcceptsAndSelectsThePreviousItem) {
    TOwned<TForm> form(New<TForm>(Application, TCreateNew{}));
    form->SetBounds(60, 60, 300, 200);
    form->Show();
    realinput::Activate(form->Handle());
    TOwned<TTBRootItem> root(New<TTBRootItem>(nullptr));
    TClicks clicks;
    auto* first = New<TTBItem>(nullptr);
    first->SetCaption("First");
    first->OnClick = TNotifyEvent(&clicks, &TClicks::Clicked);
    root->Add(first);
    auto makeEdit = [&](const char* text) {
        auto* edit = New<TTBEditItem>(nullptr);
        edit->SetEditOptions(TTBEditItemOptions{tboUseEditWhenVertical});
        edit->SetText(text);
        root->Add(edit);
        return edit;
    };
    TTBEditItem* a = makeEdit("a");
    TTBEditItem* b = makeEdit("b");
    const DWORD gui = GetCurrentThreadId();
    realinput::TInputScript script([&] {
        [&] {
            ASSERT_TRUE(realinput::WaitUntil([] { return PopupWindows().size() == 1; }));
            realinput::ClickAt(PopupItemCentre(b));
            ASSERT_TRUE(realinput::WaitUntil([] { return PopupEditWindow() != nullptr; }));
            realinput::TypeText("bee");
            realinput::PressWith({VK_SHIFT}, VK_TAB);
            ASSERT_TRUE(realinput::WaitUntil([] { return PopupEditWindow() == nullptr; }));
            realinput::Press(VK_RETURN);
            ASSERT_TRUE(realinput::WaitUntil([] { return PopupEditWindow() != nullptr; }));
            realinput::TypeText("ay");
            realinput::Press(VK_RETURN);
        }();
        tbpopuptest::EndTheLoop(gui, [] { return !PopupWindows().empty(); }, tbpopuptest::TSteps::EndTheLoop);
    });
    root->Popup(200, 150, false, tbpaLeft);
    script.Join();
    realinput::Settle();
    EXPECT_EQ(b->Text(), "bee");
    EXPECT_EQ(a->Text(), "ay");
    EXPECT_EQ(clicks.Count, 0);
    EXPECT_TRUE(PopupWindows().empty());
}

// One pass of the application's idle processing: the queue is emptied, then a message wait finds nothing,
// which runs the idle updates; a timer message ends the wait.
void IdlePassUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 50 && !done(); ++i) {
        Application->ProcessMessages();
        const UINT_PTR timer = SetTimer(nullptr, 0, 10, nullptr);
        Application->HandleMessage();
        KillTimer(nullptr, timer);
    }
}

// The toggle item on a toolbar takes its check mark from the control in the application's idle pass, and
// a person's click on it shows or hides the control.
TEST(ToggleItemOnAToolbar, FollowsTheControlWhenIdleAndTogglesItByAClick) {
    tbtoolbar::TToolbarForm f;
    TTBDock* top = f.AddDock(dpTop, "TopDock");
    auto* panel = New<TPanel>(f.Form.get());
    panel->SetCaption("Status");
    panel->SetBounds(10, 150, 200, 40);
    panel->SetParent(f.Form.get());
    TTBToolbar* bar = f.MakeToolbar("Bar", 0);
    auto* toggle = New<TTBVisibilityToggleItem>(f.Form.get());
    toggle->SetControl(panel);
    bar->Items()->Add(toggle);
    bar->SetParent(top);
    f.ShowActive();
    ASSERT_EQ(toggle->Caption(), "Status");
    ASSERT_TRUE(toggle->Checked());

    panel->SetVisible(false);
    EXPECT_TRUE(toggle->Checked());  // nothing has looked yet
    IdlePassUntil([&] { return !toggle->Checked(); });
    EXPECT_FALSE(toggle->Checked());

    TTBItemViewer* viewer = bar->View()->Find(toggle);
    ASSERT_NE(viewer, nullptr);
    POINT centre{(viewer->BoundsRect.Left + viewer->BoundsRect.Right) / 2,
                 (viewer->BoundsRect.Top + viewer->BoundsRect.Bottom) / 2};
    ClientToScreen(bar->Handle(), &centre);
    realinput::ClickAt(centre);
    realinput::WaitUntil([&] { return panel->Visible(); });
    EXPECT_TRUE(panel->Visible());
    IdlePassUntil([&] { return toggle->Checked(); });
    EXPECT_TRUE(toggle->Checked());
    realinput::ParkPointer(f.Form->Handle());
}

}  // namespace
