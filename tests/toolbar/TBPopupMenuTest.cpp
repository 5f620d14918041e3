// The item container and the framework's popup menu: items stream as their children, the menu opens with
// its alignment and OnPopup, offers its short-cuts before the form's, and opens as a control's context menu.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/ExtCtrls.h"
#include "forms/Forms.h"
#include "forms/ImgList.h"
#include "forms/StdCtrls.h"
#include "rtl/FormReader.h"
#include "tests/support/RealInput.h"
#include "tests/support/SpiScope.h"
#include "toolbar/TBItemContainer.h"
#include "toolbar/TBItemPopupWindow.h"

namespace {

using realinput::TInputScript;

// A bare component used as the root owner, so that a menu, a container and their items can be
// written and read back as one stream.
class THolder : public TComponent {
    MQ_CLASS(THolder, TComponent)
public:
    using TComponent::TComponent;
};

MQ_DEFINE_CLASS(THolder)

class TLog : public TObject {
public:
    // Logs the caption with its '&' marker, so the Open item logs "click &Open".
    void Clicked(TObject* sender) { Events.push_back("click " + static_cast<TTBCustomItem*>(sender)->Caption()); }
    // Compares the sender with Menu, so Menu must be set before any popup can fire.
    void Popped(TObject* sender) { Events.push_back(sender == Menu ? "popup menu" : "popup other"); }
    // Claims only 'K', the key of Open's short-cut, so the log shows whether the form saw Ctrl+K
    // when the menu also offers it.
    void FormShortCut(TWMKey& key, bool& handled) {
        if (key.CharCode != 'K') return;  // the form hears the Ctrl key by itself too
        Events.push_back("form short-cut");
        handled = true;
    }
    TTBPopupMenu* Menu = nullptr;
    std::vector<std::string> Events;
};

// The tests take a null result to mean that no popup window showed within the wait.
HWND OpenPopup() { return realinput::WaitForWindow(realinput::WindowOfClass("TTBPopupWindow")); }

class TBPopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Menu animation is turned off for every test of the fixture, so the popup shows without
        // the slide.
        FSpi.SetFlag(SPI_GETMENUANIMATION, SPI_SETMENUANIMATION, false);
        Form = New<TForm>(Application, TCreateNew{});
        Form->SetBounds(80, 80, 360, 240);
        Menu = New<TTBPopupMenu>(Form);
        Menu->SetName("Menu");
        // Set before OnPopup is wired, so Popped can tell this menu from other senders.
        Log.Menu = Menu;
        Menu->OnPopup = TNotifyEvent(&Log, &TLog::Popped);
        Open = AddItem(Menu->Items(), "OpenItem", "&Open");
        // Ctrl+K is the same key that TLog::FormShortCut claims, which the short-cut test relies
        // on.
        Open->SetShortCut(MakeShortCut('K', scCtrl));
        // The submenu gives the menu a second level. Like every item here, it is owned by Form and
        // freed with it.
        auto* sub = New<TTBSubmenuItem>(Form);
        sub->SetName("MoreItem");
        sub->SetCaption("&More");
        Menu->Items()->Add(sub);
        AddItem(sub, "DeepItem", "&Deep");
    }
    void TearDown() override {
        // Freeing the form frees the menu and the items it owns. Settle then lets the input and
        // messages that are left be handled before the next test.
        Form->Free();
        realinput::Settle();
    }
    TTBItem* AddItem(TTBCustomItem* parent, const char* name, const char* caption) {
        auto* item = New<TTBItem>(Form);
        item->SetName(name);
        item->SetCaption(caption);
        item->OnClick = TNotifyEvent(&Log, &TLog::Clicked);
        parent->Add(item);
        return item;
    }

    mq::testing::TSpiScope FSpi;
    TForm* Form = nullptr;
    TTBPopupMenu* Menu = nullptr;
    TTBItem* Open = nullptr;
    TLog Log;
};

TEST_F(TBPopupMenuTest, ItemsStreamAsChildrenOfTheMenuAndOfTheContainer) {
    // The holder has no owner, and everything below is owned by it, so WriteComponent writes the
    // menu, the container and the items into one text.
    TOwned<THolder> holder = MakeOwned<THolder>(nullptr);
    holder->SetName("Holder");
    TTBPopupMenu* menu = New<TTBPopupMenu>(holder.get());
    menu->SetName("pm");
    menu->SetOptions({tboShowHint});
    TTBItemContainer* container = New<TTBItemContainer>(holder.get());
    container->SetName("Shared");
    for (auto [parent, name] : {std::pair<TTBCustomItem*, const char*>{menu->Items(), "First"},
                                {menu->Items(), "Second"}, {container->Items(), "Third"}}) {
        auto* item = New<TTBItem>(holder.get());
        item->SetName(name);
        item->SetCaption(name);
        parent->Add(item);
    }
    // Moves Second before First, so the read-back order shows that the stream follows the menu's
    // item order rather than the order of creation.
    menu->Items()->Move(1, 0);

    // Written to text and read into a fresh holder, so nothing in the copy is shared with the
    // original.
    const std::string text = WriteFormText(WriteComponent(holder.get()));
    TOwned<THolder> copy = MakeOwned<THolder>(nullptr);
    ReadComponentText(copy.get(), text);
    auto* menuCopy = dynamic_cast<TTBPopupMenu*>(copy->FindComponent("pm"));
    auto* containerCopy = dynamic_cast<TTBItemContainer*>(copy->FindComponent("Shared"));
    ASSERT_NE(menuCopy, nullptr) << text;
    ASSERT_NE(containerCopy, nullptr) << text;
    ASSERT_EQ(menuCopy->Items()->Count(), 2) << text;
    EXPECT_EQ(menuCopy->Items()->Items(0)->Name(), "Second");
    EXPECT_EQ(menuCopy->Items()->Items(1)->Name(), "First");
    EXPECT_EQ(menuCopy->Options(), TTBItemOptions{tboShowHint});
    ASSERT_EQ(containerCopy->Items()->Count(), 1) << text;
    EXPECT_EQ(containerCopy->Items()->Items(0)->Name(), "Third");
}

TEST_F(TBPopupMenuTest, FreeingTheMenuFreesEveryItem) {
    TOwned<THolder> owner = MakeOwned<THolder>(nullptr);
    // The menu has no owner, while its three items (the submenu, its child and a top-level item)
    // belong to owner. The count dropping from 3 to 0 shows that freeing the menu also frees the
    // nested item.
    TTBPopupMenu* menu = New<TTBPopupMenu>(nullptr);
    auto* sub = New<TTBSubmenuItem>(owner.get());
    menu->Items()->Add(sub);
    sub->Add(New<TTBItem>(owner.get()));
    menu->Items()->Add(New<TTBItem>(owner.get()));
    ASSERT_EQ(owner->ComponentCount(), 3);
    menu->Free();
    EXPECT_EQ(owner->ComponentCount(), 0);
}

TEST_F(TBPopupMenuTest, ImagesAreTheRootsSubmenuImages) {
    TCustomImageList* images = New<TImageList>(Form);
    TCustomImageList* own = New<TImageList>(Form);
    Open->SetImages(own);
    // Setting the menu's Images sets the root's SubMenuImages, while an item with its own list
    // keeps it.
    Menu->SetImages(images);
    EXPECT_EQ(Menu->Items()->SubMenuImages(), images);
    EXPECT_EQ(Menu->Images(), images);
    EXPECT_EQ(Open->Images(), own);
}

struct TAlignCase {
    TPopupAlignment Alignment;
    int Shift;  // in halves of the popup's width, to the left of the point
};

class TBPopupMenuAlign : public TBPopupMenuTest, public ::testing::WithParamInterface<TAlignCase> {};

// Expected left = 600 - Shift*width/2. For paRight (Shift 2) that is 600 - width, so the right
// edge sits at the point. For paCenter (Shift 1) it is 600 - width/2, rounded down when width is
// odd.
TEST_P(TBPopupMenuAlign, PopupAlignsAtThePointAndFiresOnPopup) {
    Menu->SetAlignment(GetParam().Alignment);
    RECT placed{};
    // The script runs on a second thread while Popup blocks this one in the menu loop. Its Esc
    // ends the loop, so Join returns.
    TInputScript script([&] {
        HWND popup = OpenPopup();
        ASSERT_NE(popup, nullptr);
        GetWindowRect(popup, &placed);
        realinput::Press(VK_ESCAPE);
    });
    Form->Show();
    realinput::Activate(Form->Handle());
    Menu->Popup(600, 400);
    script.Join();
    EXPECT_EQ(Menu->PopupPoint(), (TPoint{600, 400}));
    const int width = placed.right - placed.left;
    EXPECT_GT(width, 0);
    EXPECT_EQ(placed.left, 600 - GetParam().Shift * width / 2);
    EXPECT_EQ(placed.top, 400);
    EXPECT_EQ(Log.Events, std::vector<std::string>{"popup menu"});
}

INSTANTIATE_TEST_SUITE_P(Alignments, TBPopupMenuAlign,
                         ::testing::Values(TAlignCase{paLeft, 0}, TAlignCase{paRight, 2}, TAlignCase{paCenter, 1}));

TEST_F(TBPopupMenuTest, AFocusedControlsMenuTakesItsShortCutBeforeTheForm) {
    auto* edit = New<TEdit>(Form);
    edit->SetParent(Form);
    edit->SetBounds(10, 10, 120, 24);
    edit->SetPopupMenu(Menu);
    Form->OnShortCut = TShortCutEvent(&Log, &TLog::FormShortCut);
    Form->Show();
    realinput::Activate(Form->Handle());
    // With the edit focused, its popup menu is offered Ctrl+K before the form's OnShortCut.
    edit->SetFocus();
    realinput::PressWith({VK_CONTROL}, 'K');
    realinput::Settle();
    ASSERT_FALSE(Log.Events.empty());
    EXPECT_EQ(Log.Events.back(), "click &Open");
    // No entry may come from the form while the menu's item took the key.
    for (const std::string& e : Log.Events) EXPECT_NE(e, "form short-cut");

    // Without the menu the form's short-cuts see the key.
    edit->SetPopupMenu(nullptr);
    Log.Events.clear();
    realinput::PressWith({VK_CONTROL}, 'K');
    realinput::Settle();
    EXPECT_EQ(Log.Events, std::vector<std::string>{"form short-cut"});
}

TEST_F(TBPopupMenuTest, ARightClickOpensItAsTheContextMenu) {
    auto* panel = New<TPanel>(Form);
    panel->SetParent(Form);
    panel->SetBounds(20, 20, 200, 120);
    panel->SetPopupMenu(Menu);
    Form->Show();
    realinput::Activate(Form->Handle());
    const POINT at = realinput::CentreOf(panel->Handle());
    // The right click opens the menu as the panel's context menu on the GUI thread. Down then
    // selects the first item, Open, and Return runs it.
    TInputScript person([&] {
        realinput::ClickAt(at, realinput::TButton::Right);
        ASSERT_NE(OpenPopup(), nullptr);
        realinput::Press(VK_DOWN);
        realinput::Press(VK_RETURN);
    });
    // Keeps this thread pumping messages while the script's clicks and keys run; false when the
    // script did not finish.
    ASSERT_TRUE(person.PumpUntilDone());
    realinput::Settle();
    EXPECT_EQ(Log.Events, (std::vector<std::string>{"popup menu", "click &Open"}));
    // PopupComponent records the control whose right click opened the menu.
    EXPECT_EQ(Menu->PopupComponent(), panel);
}

}  // namespace
