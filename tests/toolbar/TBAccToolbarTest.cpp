// A form's menu bar as an assistive client sees it: the toolbar answers WM_GETOBJECT with its view's
// object, and a person opening a menu from it with real keys raises the menu events a client hears.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ImportPatch.h"
#include "tests/support/RealInput.h"
#include "tests/support/SpiScope.h"
#include "tests/support/WinEventRecorder.h"
#include "tests/toolbar/TBAccTestSupport.h"
#include "TBToolbarTestSupport.h"

using namespace tbacctest;
using namespace tbtoolbar;
using mq::testing::TWinEvent;
using mq::testing::TWinEventRecorder;

namespace {

std::vector<HWND> PopupWindows() { return realinput::TopLevelWindows(realinput::WindowOfClass("TTBPopupWindow")); }

// A form whose menu bar holds &File (&Open) and &Edit (&Copy).
class TBAccMenuBar : public ::testing::Test {
protected:
    void SetUp() override {
        FSpi.SetFlag(SPI_GETMENUANIMATION, SPI_SETMENUANIMATION, false);
        Dock = F.AddDock(dpTop, "Top");
        Bar = F.MakeToolbar("MenuBar", 0);
        Bar->SetMenuBar(true);
        AddSubmenu("&File", "&Open");
        AddSubmenu("&Edit", "&Copy");
        Bar->SetParent(Dock);
        F.ShowActive();
    }
    void AddSubmenu(const char* caption, const char* child) {
        auto* sub = New<TTBSubmenuItem>(F.Form.get());
        sub->SetCaption(caption);
        auto* item = New<TTBItem>(F.Form.get());
        item->SetCaption(child);
        sub->Add(item);
        Bar->Items()->Add(sub);
    }
    // The bar's object as a client on this thread gets it (through the library when there is one).
    TRef<IAccessible> BarObject() {
        if (!OleAccClient().Present()) return TRef<IAccessible>(Bar->View()->GetAccObject());
        return ClientObjectOf(Bar->Handle());
    }

    mq::testing::TSpiScope FSpi;
    TToolbarForm F;
    TTBDock* Dock = nullptr;
    TTBToolbar* Bar = nullptr;
};

// A keyboard layout whose Alt key has a name outside ASCII, as the system answers it: the wide call gives
// it whole, the ANSI call only what the code page holds of it.
const wchar_t kGreekAltName[] = L"\u03a0\u03bb\u03ae\u03ba\u03c4\u03c1\u03bf Alt";  // "Πλήκτρο Alt"
int WINAPI GreekKeyNameW(LONG, LPWSTR buffer, int size) {
    lstrcpynW(buffer, kGreekAltName, size);
    return lstrlenW(buffer);
}
int WINAPI GreekKeyNameA(LONG, LPSTR buffer, int size) {
    const int n = WideCharToMultiByte(CP_ACP, 0, kGreekAltName, -1, buffer, size, nullptr, nullptr);
    return n > 0 ? n - 1 : 0;
}

// The menu bar's key and its menus' keys are named with the Alt key's name as the layout gives it, also
// outside ASCII.
TEST_F(TBAccMenuBar, TheAltKeysNameArrivesWhole) {
    mq::testing::TImportPatch wide("user32.dll", "GetKeyNameTextW", reinterpret_cast<void*>(&GreekKeyNameW));
    mq::testing::TImportPatch ansi("user32.dll", "GetKeyNameTextA", reinterpret_cast<void*>(&GreekKeyNameA));
    ASSERT_TRUE(wide.Patched() || ansi.Patched()) << "the key name is not asked of the system";
    const std::string greek = "\xce\xa0\xce\xbb\xce\xae\xce\xba\xcf\x84\xcf\x81\xce\xbf Alt";
    EXPECT_EQ(TBAccAltKeyName(), greek);
    TRef<IAccessible> bar = BarObject();
    ASSERT_TRUE(bar);
    BSTR text = nullptr;
    ASSERT_EQ(bar->get_accKeyboardShortcut(Self(), &text), S_OK);
    EXPECT_EQ(Text(text), greek);
}

TEST_F(TBAccMenuBar, TheMenuBarDescribesItselfAndItsMenus) {
    TRef<IAccessible> bar = BarObject();
    ASSERT_TRUE(bar);
    if (OleAccClient().Present()) {  // the window's answer is the view's own object
        TRef<IAccessible> own(Bar->View()->GetAccObject());
        EXPECT_EQ(static_cast<void*>(bar.Get()), static_cast<void*>(own.Get()));
    }
    VARIANT v;
    ASSERT_EQ(bar->get_accRole(Self(), &v), S_OK);
    EXPECT_EQ(v.lVal, ROLE_SYSTEM_MENUBAR);
    BSTR text = nullptr;
    ASSERT_EQ(bar->get_accKeyboardShortcut(Self(), &text), S_OK);
    EXPECT_EQ(Text(text), TBAccAltKeyName());
    LONG count = 0;
    ASSERT_EQ(bar->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 2);
    struct {
        LONG Id;
        const char* Name;
        const char* Shortcut;
    } const menus[] = {{1, "File", "F"}, {2, "Edit", "E"}};
    for (const auto& m : menus) {
        SCOPED_TRACE(m.Name);
        IDispatch* child = nullptr;
        ASSERT_EQ(bar->get_accChild(Child(m.Id), &child), S_OK);
        TRef<IAccessible> menu = AsAccessible(child);
        EXPECT_EQ(NameOf(menu.Get()), m.Name);
        ASSERT_EQ(menu->get_accRole(Self(), &v), S_OK);
        EXPECT_EQ(v.lVal, ROLE_SYSTEM_MENUITEM);
        ASSERT_EQ(menu->get_accKeyboardShortcut(Self(), &text), S_OK);
        EXPECT_EQ(Text(text), TBAccAltKeyName() + "+" + m.Shortcut);
        ASSERT_EQ(menu->get_accDefaultAction(Self(), &text), S_OK);
        EXPECT_EQ(Text(text), "Open");
        ASSERT_EQ(menu->get_accState(Self(), &v), S_OK);
        EXPECT_EQ(v.lVal, STATE_SYSTEM_HASPOPUP | STATE_SYSTEM_FOCUSABLE);
    }
}

TEST_F(TBAccMenuBar, OpeningAMenuWithAltAndALetterIsHeardAndItsPopupHangsBelowItsItem) {
    TWinEventRecorder recorder(EVENT_SYSTEM_MENUSTART, EVENT_OBJECT_FOCUS);
    std::string popupName, popupParentName, firstName;
    realinput::TInputScript person([&] {
        realinput::AltLetter('F');
        ASSERT_TRUE(realinput::WaitUntil([] { return PopupWindows().size() == 1; }));
        if (OleAccClient().Present()) {
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            {
                TRef<IAccessible> popup = ClientObjectOf(PopupWindows().front());
                if (popup) {
                    popupName = NameOf(popup.Get());
                    IDispatch* parent = nullptr;
                    if (popup->get_accParent(&parent) == S_OK) popupParentName = NameOf(AsAccessible(parent).Get());
                    VARIANT v;
                    if (popup->accNavigate(NAVDIR_FIRSTCHILD, Self(), &v) == S_OK) firstName = NameOf(AsAccessible(v).Get());
                }
            }
            CoUninitialize();
        }
        for (int i = 0; i < 4 && realinput::WaitUntil([] { return !PopupWindows().empty(); }, 1); ++i) {
            realinput::Press(VK_ESCAPE);
            realinput::WaitUntil([] { return PopupWindows().empty(); }, 300);
        }
        realinput::Press(VK_ESCAPE);  // leaves the bar's loop, if it is still running
    });
    ASSERT_TRUE(person.PumpUntilDone());
    ASSERT_TRUE(realinput::WaitUntil([&] { return !recorder.Events({EVENT_SYSTEM_MENUEND}).empty(); }));
    std::vector<DWORD> kinds;
    for (const TWinEvent& e : recorder.Events())
        if (e.Event >= EVENT_SYSTEM_MENUSTART && e.Event <= EVENT_SYSTEM_MENUPOPUPEND) kinds.push_back(e.Event);
    EXPECT_EQ(kinds, (std::vector<DWORD>{EVENT_SYSTEM_MENUSTART, EVENT_SYSTEM_MENUPOPUPSTART, EVENT_SYSTEM_MENUPOPUPEND,
                                         EVENT_SYSTEM_MENUEND}))
        << ::testing::PrintToString(recorder.Events());
    if (!OleAccClient().Present()) return;
    EXPECT_EQ(popupName, "File");
    EXPECT_EQ(popupParentName, "File");
    EXPECT_EQ(firstName, "Open");
}

}  // namespace
