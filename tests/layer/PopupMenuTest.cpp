// Context menus: a right click (the person's road) opens the control's popup menu through WM_CONTEXTMENU,
// DoContextPopup may keep it closed, and a keyboard request opens it at the control.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "forms/ExtCtrls.h"
#include "forms/Forms.h"
#include "forms/PopupMenus.h"
#include "tests/layer/LayerTestSupport.h"
#include "tests/support/RealInput.h"

namespace {

class TMenuLog : public TObject {
public:
    // "popup?" would show that OnPopup came from some menu other than the one under test.
    void Popped(TObject* sender) { Events.push_back(sender == Menu ? "popup" : "popup?"); }
    void Chosen(TObject* sender) { Events.push_back("click " + static_cast<TMenuItem*>(sender)->Caption()); }
    TPopupMenu* Menu = nullptr;
    std::vector<std::string> Events;
};

class TKeepsItsOwnMenu : public TPanel {
public:
    using TPanel::TPanel;
    bool Keep = false;
    std::vector<TPoint> Requests;

protected:
    void DoContextPopup(TPoint mousePos, bool& handled) override {
        Requests.push_back(mousePos);
        // Every request is recorded, whether or not it is kept; setting handled to true keeps the
        // menu closed.
        handled = Keep;
    }
};

class PopupMenus : public ::testing::Test {
protected:
    void SetUp() override {
        Form = New<TForm>(Application, TCreateNew{});
        Form->SetBounds(120, 120, 360, 240);
        Panel = New<TKeepsItsOwnMenu>(Form);
        Panel->SetParent(Form);
        Panel->SetBounds(20, 20, 200, 120);
        Menu = New<TPopupMenu>(Form);
        Log.Menu = Menu;
        Menu->OnPopup = TNotifyEvent(&Log, &TMenuLog::Popped);
        for (const char* caption : {"&First", "&Second"}) {
            // The items are owned by the form, so the form's Free in TearDown releases them along
            // with the menu and the panel.
            auto* item = New<TMenuItem>(Form);
            item->SetCaption(caption);
            item->OnClick = TNotifyEvent(&Log, &TMenuLog::Chosen);
            Menu->Items()->Add(item);
        }
        Panel->SetPopupMenu(Menu);
        Form->Show();
        // The form is activated so that the synthesized input reaches it.
        realinput::Activate(Form->Handle());
    }
    void TearDown() override { Form->Free(); }
    TForm* Form = nullptr;
    TKeepsItsOwnMenu* Panel = nullptr;
    TPopupMenu* Menu = nullptr;
    TMenuLog Log;
};

TEST_F(PopupMenus, RightClickOpensTheMenuAndAChoiceRunsItsItem) {
    const POINT at = realinput::CentreOf(Panel->Handle());
    realinput::TInputScript person([&] {
        realinput::ClickAt(at, realinput::TButton::Right);
        ASSERT_NE(realinput::WaitForWindow(realinput::MenuPopup()), nullptr);
        // The first Down press highlights the first item and the second press moves to the next
        // one, so Return runs "&Second".
        realinput::Press(VK_DOWN);
        realinput::Press(VK_DOWN);
        realinput::Press(VK_RETURN);
    });
    ASSERT_TRUE(person.PumpUntilDone());
    EXPECT_EQ(Log.Events, (std::vector<std::string>{"popup", "click &Second"}));
    EXPECT_EQ(Menu->PopupComponent(), Panel);
    // PopupPoint holds the clicked point in screen coordinates, while Requests holds the same
    // point in the panel's client coordinates.
    EXPECT_EQ(Menu->PopupPoint(), (TPoint{at.x, at.y}));
    ASSERT_EQ(Panel->Requests.size(), 1u);
    EXPECT_EQ(Panel->Requests[0], Panel->ScreenToClient(TPoint{at.x, at.y}));
}

TEST_F(PopupMenus, DoContextPopupMayKeepTheMenuClosed) {
    Panel->Keep = true;
    const POINT at = realinput::CentreOf(Panel->Handle());
    // When the panel keeps the request, the message returns nonzero and no OnPopup is raised.
    EXPECT_NE(SendMessageW(Panel->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Panel->Handle()),
                           MAKELPARAM(at.x, at.y)),
              0);
    EXPECT_TRUE(Log.Events.empty());
    Panel->Keep = false;
    // With AutoPopup turned off and the panel not keeping the request, the message returns 0 and
    // the menu still stays closed.
    Menu->SetAutoPopup(false);
    EXPECT_EQ(SendMessageW(Panel->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Panel->Handle()),
                           MAKELPARAM(at.x, at.y)),
              0);
    EXPECT_TRUE(Log.Events.empty());
}

TEST_F(PopupMenus, KeyboardRequestOpensAtTheControl) {
    realinput::TInputScript person([&] {
        ASSERT_NE(realinput::WaitForWindow(realinput::MenuPopup()), nullptr);
        realinput::Press(VK_ESCAPE);
    });
    // (-1,-1) marks a request made from the keyboard. The script waits for the menu to appear and
    // then closes it with Escape.
    SendMessageW(Panel->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Panel->Handle()), MAKELPARAM(-1, -1));
    ASSERT_TRUE(person.PumpUntilDone());
    // A keyboard request places the menu at the control's top-left corner in screen coordinates,
    // while DoContextPopup still receives (-1,-1).
    EXPECT_EQ(Menu->PopupPoint(), Panel->ClientToScreen(TPoint{0, 0}));
    EXPECT_EQ(Panel->Requests, std::vector<TPoint>{(TPoint{-1, -1})});
    EXPECT_EQ(Log.Events, std::vector<std::string>{"popup"});
}

}  // namespace
