// The WinEvents a menu raises, heard by an out-of-context hook as an assistive client hears them, while a
// person drives the menu with real keys; and the open menu asked through COM from a client thread while
// the menu loop serves it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/Forms.h"
#include "tests/support/RealInput.h"
#include "tests/support/SpiScope.h"
#include "tests/support/WinEventRecorder.h"
#include "tests/toolbar/TBAccTestSupport.h"
#include "toolbar/TBItemKinds.h"
#include "toolbar/TBItemPopupWindow.h"

using namespace tbacctest;
using mq::testing::TWinEvent;
using mq::testing::TWinEventRecorder;

namespace {

class TClickLog : public TObject {
public:
    void Clicked(TObject* sender) { Captions.push_back(static_cast<TTBCustomItem*>(sender)->Caption()); }
    std::vector<std::string> Captions;
};

std::vector<HWND> PopupWindows() { return realinput::TopLevelWindows(realinput::WindowOfClass("TTBPopupWindow")); }

// A popup menu of Alpha, a hidden item, Beta and a submenu.
class TBAccEvents : public ::testing::Test {
protected:
    void SetUp() override {
        FSpi.SetFlag(SPI_GETMENUANIMATION, SPI_SETMENUANIMATION, false);
        FForm = New<TForm>(Application, TCreateNew{});
        FForm->SetBounds(60, 60, 300, 200);
        FForm->Show();
        realinput::Activate(FForm->Handle());
        realinput::MoveTo(POINT{700, 700});
        Root = New<TTBRootItem>(nullptr);
        Add(Root, "&Alpha");
        Add(Root, "&Hidden")->SetVisible(false);
        Add(Root, "&Beta");
        auto* sub = New<TTBSubmenuItem>(nullptr);
        sub->SetCaption("&Sub");
        Root->Add(sub);
        Add(sub, "&Deep");
    }
    void TearDown() override {
        Root->Free();
        FForm->Free();
        realinput::Settle();
    }
    TTBCustomItem* Add(TTBCustomItem* parent, const char* caption) {
        auto* item = New<TTBItem>(nullptr);
        item->SetCaption(caption);
        item->OnClick = TNotifyEvent(&Clicks, &TClickLog::Clicked);
        parent->Add(item);
        return item;
    }
    // Opens the menu while `steps` run on a second thread (the popup's window handed in); returns after the
    // loop has ended.
    void PopupWhile(const std::function<void(HWND)>& steps) {
        realinput::TInputScript script([&] {
            ASSERT_TRUE(realinput::WaitUntil([] { return PopupWindows().size() == 1; }));
            steps(PopupWindows().front());
            for (int i = 0; i < 3 && !PopupWindows().empty(); ++i) {
                realinput::Press(VK_ESCAPE);
                realinput::WaitUntil([] { return PopupWindows().empty(); }, 300);
            }
        });
        Root->Popup(200, 150, false, tbpaLeft);
        // A client thread may still be releasing its proxies, which this thread serves.
        ASSERT_TRUE(script.PumpUntilDone());
    }

    TTBRootItem* Root = nullptr;
    TClickLog Clicks;

private:
    mq::testing::TSpiScope FSpi;
    TForm* FForm = nullptr;
};

// The menu events, and the focus events the framework raises for its client objects (the system raises
// focus events of its own for windows, with no child).
std::vector<TWinEvent> MenuEvents(const TWinEventRecorder& recorder) {
    std::vector<TWinEvent> chosen;
    for (const TWinEvent& e : recorder.Events())
        if ((e.Event >= EVENT_SYSTEM_MENUSTART && e.Event <= EVENT_SYSTEM_MENUPOPUPEND) ||
            (e.Event == EVENT_OBJECT_FOCUS && e.ObjectId == OBJID_CLIENT && e.ChildId > 0))
            chosen.push_back(e);
    return chosen;
}

TEST_F(TBAccEvents, AMenuAnnouncesItsStartPopupFocusAndEndInOrder) {
    TWinEventRecorder recorder(EVENT_SYSTEM_MENUSTART, EVENT_OBJECT_FOCUS);
    // A client out of context hears the events while the menu is open, as the loop pumps.
    TWinEventRecorder client(EVENT_SYSTEM_MENUSTART, EVENT_OBJECT_FOCUS, false);
    ASSERT_TRUE(recorder.Hooked());
    ASSERT_TRUE(client.Hooked());
    HWND popup = nullptr;
    std::vector<TWinEvent> heardWhileOpen;
    PopupWhile([&](HWND wnd) {
        popup = wnd;
        realinput::Press(VK_DOWN);  // Alpha
        realinput::Press(VK_DOWN);  // Beta: the second item a client sees, the hidden one not counted
        EXPECT_TRUE(realinput::WaitFor("the events heard while open", [&] { return MenuEvents(client).size(); }, 4u));
        heardWhileOpen = MenuEvents(client);
        realinput::Press(VK_ESCAPE);
        realinput::WaitUntil([] { return PopupWindows().empty(); });
    });
    ASSERT_TRUE(realinput::WaitUntil([&] { return !recorder.Events({EVENT_SYSTEM_MENUEND}).empty(); }));
    const std::vector<TWinEvent> events = MenuEvents(recorder);
    ASSERT_EQ(events.size(), 6u) << ::testing::PrintToString(events);
    const HWND handler = events.front().Wnd;
    EXPECT_NE(handler, popup);
    const std::vector<TWinEvent> expected = {
        {EVENT_SYSTEM_MENUSTART, handler, OBJID_CLIENT, CHILDID_SELF},
        {EVENT_SYSTEM_MENUPOPUPSTART, popup, OBJID_CLIENT, CHILDID_SELF},
        {EVENT_OBJECT_FOCUS, popup, OBJID_CLIENT, 1},
        {EVENT_OBJECT_FOCUS, popup, OBJID_CLIENT, 2},
        {EVENT_SYSTEM_MENUPOPUPEND, popup, OBJID_CLIENT, CHILDID_SELF},
        {EVENT_SYSTEM_MENUEND, handler, OBJID_CLIENT, CHILDID_SELF},
    };
    EXPECT_EQ(events, expected);
    EXPECT_EQ(heardWhileOpen, std::vector<TWinEvent>(expected.begin(), expected.begin() + 4));
}

TEST_F(TBAccEvents, ASubmenuAnnouncesItsOwnPopupAndFocus) {
    TWinEventRecorder recorder(EVENT_SYSTEM_MENUSTART, EVENT_OBJECT_FOCUS);
    PopupWhile([&](HWND) {
        realinput::Press('S');  // the only item with that accelerator: opens
        ASSERT_TRUE(realinput::WaitUntil([] { return PopupWindows().size() == 2; }));
        realinput::Press(VK_ESCAPE);
        realinput::WaitUntil([] { return PopupWindows().size() == 1; });
    });
    ASSERT_TRUE(realinput::WaitUntil([&] { return !recorder.Events({EVENT_SYSTEM_MENUEND}).empty(); }));
    const std::vector<TWinEvent> events = MenuEvents(recorder);
    ASSERT_GE(events.size(), 9u) << ::testing::PrintToString(events);
    const HWND handler = events[0].Wnd, menu = events[1].Wnd, submenu = events[3].Wnd;
    EXPECT_NE(menu, submenu);
    // Start, the menu's popup with Sub selected (the third item a client sees), the submenu's popup with
    // Deep selected, the submenu closing ...
    const std::vector<TWinEvent> opening = {
        {EVENT_SYSTEM_MENUSTART, handler, OBJID_CLIENT, CHILDID_SELF},
        {EVENT_SYSTEM_MENUPOPUPSTART, menu, OBJID_CLIENT, CHILDID_SELF},
        {EVENT_OBJECT_FOCUS, menu, OBJID_CLIENT, 3},
        {EVENT_SYSTEM_MENUPOPUPSTART, submenu, OBJID_CLIENT, CHILDID_SELF},
        {EVENT_OBJECT_FOCUS, submenu, OBJID_CLIENT, 1},
        {EVENT_SYSTEM_MENUPOPUPEND, submenu, OBJID_CLIENT, CHILDID_SELF},
    };
    EXPECT_EQ(std::vector<TWinEvent>(events.begin(), events.begin() + 6), opening);
    // ... then the menu announcing Sub again, as the selection is back there, and at last the menu closing
    // and the end.
    const std::vector<TWinEvent> closing = {
        {EVENT_OBJECT_FOCUS, menu, OBJID_CLIENT, 3},
        {EVENT_SYSTEM_MENUPOPUPEND, menu, OBJID_CLIENT, CHILDID_SELF},
        {EVENT_SYSTEM_MENUEND, handler, OBJID_CLIENT, CHILDID_SELF},
    };
    ASSERT_EQ(events.size(), opening.size() + closing.size()) << ::testing::PrintToString(events);
    EXPECT_EQ(std::vector<TWinEvent>(events.end() - 3, events.end()), closing);
}

TEST_F(TBAccEvents, AClientThreadReadsTheOpenMenuWhileTheLoopServesIt) {
    if (!OleAccClient().Present()) GTEST_SKIP() << "no accessibility library";
    LONG role = 0, count = 0, state = 0;
    HRESULT action = E_PENDING;
    std::string first, focusedName;
    PopupWhile([&](HWND popup) {
        realinput::Press(VK_DOWN);
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        {
            TRef<IAccessible> menu = ClientObjectOf(popup);
            ASSERT_TRUE(menu);
            VARIANT v;
            if (menu->get_accRole(Self(), &v) == S_OK) role = v.lVal;
            menu->get_accChildCount(&count);
            if (menu->accNavigate(NAVDIR_FIRSTCHILD, Self(), &v) == S_OK) {
                TRef<IAccessible> alpha = AsAccessible(v);
                first = NameOf(alpha.Get());
                // The Down press may still be on its way: read the state once Alpha is selected.
                realinput::WaitUntil([&] {
                    VARIANT s;
                    if (alpha->get_accState(Self(), &s) != S_OK) return false;
                    state = s.lVal;
                    return (state & STATE_SYSTEM_HOTTRACKED) != 0;
                });
                VARIANT focus;
                if (alpha->get_accFocus(&focus) == S_OK && focus.vt == VT_I4) focusedName = first;
                // Its default action executes it inside the loop, which then ends.
                action = alpha->accDoDefaultAction(Self());
                realinput::WaitUntil([] { return PopupWindows().empty(); });
            }
        }
        CoUninitialize();
    });
    EXPECT_EQ(role, ROLE_SYSTEM_MENUPOPUP);
    EXPECT_EQ(count, 3);  // the hidden item is not there
    EXPECT_EQ(first, "Alpha");
    EXPECT_EQ(state, STATE_SYSTEM_HOTTRACKED | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_FOCUSABLE);
    EXPECT_EQ(focusedName, "Alpha");
    EXPECT_EQ(action, S_OK);
    ASSERT_TRUE(realinput::WaitUntil([&] { return !Clicks.Captions.empty(); }));
    EXPECT_EQ(Clicks.Captions, std::vector<std::string>{"&Alpha"});
}

}  // namespace
