// Popup menus opened with the framework's popup window and tracked by its modal loop, driven the way a
// person drives them: real mouse and keys (SendInput) from a second thread while the loop blocks the test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/Forms.h"
#include "tests/support/RealInput.h"
#include "tests/support/SpiScope.h"
#include "tests/toolbar/TBPopupTestSupport.h"
#include "tests/toolbar/ToolbarTestSupport.h"
#include "toolbar/TBItemKinds.h"
#include "toolbar/TBItemPopupWindow.h"
#include "toolbar/TBItemViewer.h"

namespace {

using mq::testing::TSpiScope;
using realinput::TInputScript;

// Records the captions of clicked items; Throw is an OnPopup handler that refuses.
class TClicks : public TObject {
public:
    void Clicked(TObject* sender) { Captions.push_back(static_cast<TTBCustomItem*>(sender)->Caption()); }
    TNotifyEvent Handler() { return TNotifyEvent(this, &TClicks::Clicked); }
    void Throw(TTBCustomItem*, bool) { throw Exception("popup refused"); }
    std::vector<std::string> Captions;
};

std::vector<HWND> PopupWindows() {
    return realinput::TopLevelWindows(realinput::WindowOfClass("TTBPopupWindow"));
}

// The screen centre of an item shown in one of the open popups (read while the loop waits for input).
POINT ItemCentre(TTBCustomItem* item) {
    for (HWND wnd : PopupWindows()) {
        auto* popup = dynamic_cast<TTBPopupWindow*>(FindControl(wnd));
        if (!popup || !popup->View()) continue;
        for (int i = 0; i < popup->View()->ViewerCount(); ++i) {
            TTBItemViewer* v = popup->View()->Viewers(i);
            if (v->Item() != item) continue;
            POINT p{(v->BoundsRect.Left + v->BoundsRect.Right) / 2, (v->BoundsRect.Top + v->BoundsRect.Bottom) / 2};
            ClientToScreen(wnd, &p);
            return p;
        }
    }
    ADD_FAILURE() << "item not shown: " << item->Caption();
    return POINT{0, 0};
}

bool WaitForPopups(size_t count) {
    return realinput::WaitUntil([&] { return PopupWindows().size() == count; });
}

class TBPopupLoop : public ::testing::Test {
protected:
    void SetUp() override {
        FSpi.SetFlag(SPI_GETMENUANIMATION, SPI_SETMENUANIMATION, false);
        FSpi.SetValue(SPI_GETMENUSHOWDELAY, SPI_SETMENUSHOWDELAY, 40);
        FForm = New<TForm>(Application, TCreateNew{});
        FForm->SetBounds(60, 60, 300, 200);
        FForm->Show();
        realinput::Activate(FForm->Handle());
        realinput::MoveTo(POINT{700, 700});
        FRoot = New<TTBRootItem>(nullptr);
        Alpha = Add(FRoot, "&Alpha");
        Beta = Add(FRoot, "&Beta");
        Sub = New<TTBSubmenuItem>(nullptr);
        Sub->SetCaption("&Sub");
        FRoot->Add(Sub);
        Deep = Add(Sub, "&Deep");
        Apple = Add(FRoot, "A&pple");
        Apricot = Add(FRoot, "A&pricot");
        Cherry = Add(FRoot, "&Cherry");
    }
    void TearDown() override {
        FRoot->Free();
        FForm->Free();
        realinput::Settle();
    }
    TTBCustomItem* Add(TTBCustomItem* parent, const char* caption) {
        auto* item = New<TTBItem>(nullptr);
        item->SetCaption(caption);
        item->OnClick = Clicks.Handler();
        parent->Add(item);
        return item;
    }
    // Opens the root's popup at (200, 150) while `steps` act on a second thread; returns after the loop.
    void PopupWhile(std::function<void()> steps, bool trackRightButton = false) {
        const DWORD gui = GetCurrentThreadId();
        TInputScript script([&] {
            [&] {
                ASSERT_TRUE(WaitForPopups(1));
                steps();
            }();
            // A step that failed must not leave the loop waiting.
            tbpopuptest::EndTheLoop(gui, [] { return !PopupWindows().empty(); }, tbpopuptest::TSteps::EndTheLoop);
        });
        FRoot->Popup(200, 150, trackRightButton, tbpaLeft);
        script.Join();
    }

    TSpiScope FSpi;
    TForm* FForm = nullptr;
    TTBRootItem* FRoot = nullptr;
    TTBCustomItem *Alpha, *Beta, *Deep, *Apple, *Apricot, *Cherry;
    TTBSubmenuItem* Sub;
    TClicks Clicks;
};

TEST_F(TBPopupLoop, ClickingAnItemRunsItsClickAfterTheLoopFromTheQueue) {
    PopupWhile([&] { realinput::ClickAt(ItemCentre(Beta)); });
    EXPECT_TRUE(Clicks.Captions.empty());  // queued, not yet run
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(PopupWindows().empty());
    realinput::Settle();
    EXPECT_EQ(Clicks.Captions, std::vector<std::string>{"&Beta"});
}

TEST_F(TBPopupLoop, AClickOutsideEndsTheLoopAndReachesTheWindowUnderTheMouse) {
    int presses = 0;
    mq::testing::TestWindow target(WS_POPUP | WS_VISIBLE, RECT{600, 500, 760, 600}, nullptr,
                                   [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT&) {
                                       if (msg == WM_LBUTTONDOWN) ++presses;
                                       return false;
                                   });
    PopupWhile([&] { realinput::Click(target.Handle()); });
    realinput::Settle();
    EXPECT_TRUE(Clicks.Captions.empty());
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(PopupWindows().empty());
}

TEST_F(TBPopupLoop, ArrowsOpenASubmenuEnterChoosesEscapeCancels) {
    PopupWhile([&] {
        realinput::Press(VK_DOWN);  // Alpha
        realinput::Press(VK_DOWN);  // Beta
        realinput::Press(VK_DOWN);  // Sub
        realinput::Press(VK_RIGHT);
        ASSERT_TRUE(WaitForPopups(2));
        realinput::Press(VK_RETURN);  // Deep, selected on opening
    });
    realinput::Settle();
    EXPECT_EQ(Clicks.Captions, std::vector<std::string>{"&Deep"});

    PopupWhile([&] { realinput::Press(VK_ESCAPE); });
    realinput::Settle();
    EXPECT_EQ(Clicks.Captions.size(), 1u);
    EXPECT_TRUE(PopupWindows().empty());
}

// However the submenu was opened (arrows and Right, or its accelerator), Esc closes only it and leaves
// its item selected, so that Right opens it again.
TEST_F(TBPopupLoop, RightReopensASubmenuThatEscapeClosed) {
    struct TRoad {
        const char* Name;
        std::function<void()> Open;
    };
    const TRoad roads[] = {
        {"arrows", [] {
             for (int i = 0; i < 3; ++i) realinput::Press(VK_DOWN);  // Sub
             realinput::Press(VK_RIGHT);
         }},
        {"accelerator", [] { realinput::TypeText("s"); }},
    };
    for (const TRoad& road : roads) {
        SCOPED_TRACE(road.Name);
        Clicks.Captions.clear();
        PopupWhile([&] {
            road.Open();
            ASSERT_TRUE(WaitForPopups(2));
            realinput::Press(VK_ESCAPE);  // closes the submenu only
            ASSERT_TRUE(WaitForPopups(1));
            realinput::Press(VK_RIGHT);
            ASSERT_TRUE(WaitForPopups(2));
            realinput::Press(VK_RETURN);  // Deep, selected on opening
        });
        realinput::Settle();
        EXPECT_EQ(Clicks.Captions, std::vector<std::string>{"&Deep"});
    }
}

// A toolbar-style item keeps the selection while its press holds the capture. Released over another item,
// that item is hovered at once: Enter then chooses it, without a further move of the mouse.
TEST_F(TBPopupLoop, AReleasedCaptureHoversTheItemUnderTheMouse) {
    Alpha->SetOptions({tboToolbarStyle});
    PopupWhile([&] {
        realinput::MoveTo(ItemCentre(Alpha));
        realinput::ButtonDown();
        realinput::MoveTo(ItemCentre(Beta));
        realinput::ButtonUp();
        realinput::Press(VK_RETURN);
    });
    realinput::Settle();
    EXPECT_EQ(Clicks.Captions, std::vector<std::string>{"&Beta"});
}

// The press that opened a submenu is released over its item: the submenu stays open for the next click.
TEST_F(TBPopupLoop, ReleasingThePressThatOpenedASubmenuKeepsItOpen) {
    PopupWhile([&] {
        realinput::ClickAt(ItemCentre(Sub));
        ASSERT_TRUE(WaitForPopups(2));
        realinput::ClickAt(ItemCentre(Deep));
    });
    realinput::Settle();
    EXPECT_EQ(Clicks.Captions, std::vector<std::string>{"&Deep"});
}

// A popup opened while the left button is held ignores that button's release outside the menu; the loop
// goes on, and a unique accelerator still chooses.
TEST_F(TBPopupLoop, ThePopupIgnoresTheReleaseOfThePressThatOpenedIt) {
    realinput::MoveTo(POINT{100, 160});  // on the form, away from the popup
    realinput::ButtonDown();
    realinput::Settle();
    PopupWhile([&] {
        realinput::ButtonUp();
        realinput::TypeText("c");  // Cherry
    });
    realinput::Settle();
    EXPECT_EQ(Clicks.Captions, std::vector<std::string>{"&Cherry"});
}

TEST_F(TBPopupLoop, HoveringASubmenuOpensItAfterTheShowDelay) {
    PopupWhile([&] {
        ASSERT_TRUE(realinput::MoveUntil(ItemCentre(Sub), [] { return PopupWindows().size() == 2; }));
        realinput::ClickAt(ItemCentre(Deep));
    });
    realinput::Settle();
    EXPECT_EQ(Clicks.Captions, std::vector<std::string>{"&Deep"});
}

// The caption of the item selected in the first open popup ("" when none is).
std::string SelectedCaption() {
    const std::vector<HWND> popups = PopupWindows();
    auto* popup = popups.empty() ? nullptr : dynamic_cast<TTBPopupWindow*>(FindControl(popups.front()));
    TTBItemViewer* selected = popup && popup->View() ? popup->View()->Selected() : nullptr;
    return selected ? selected->Item()->Caption() : std::string();
}

TEST_F(TBPopupLoop, ASharedAcceleratorOnlySelectsAUniqueOneExecutes) {
    PopupWhile([&] {
        // Apple and Apricot share it: each press selects the next of them, round again, and nothing runs.
        for (TTBCustomItem* next : {Apple, Apricot, Apple}) {
            realinput::TypeText("p");
            ASSERT_TRUE(realinput::WaitFor("the selected item", [] { return SelectedCaption(); }, next->Caption()));
        }
        EXPECT_TRUE(Clicks.Captions.empty());
        realinput::TypeText("C");  // Cherry alone, upper case matches too
    });
    realinput::Settle();
    EXPECT_EQ(Clicks.Captions, std::vector<std::string>{"&Cherry"});
}

// A key a person typed before the menu came up is waiting in the queue when the loop starts: the loop
// takes it with no further input.
TEST_F(TBPopupLoop, AKeyTypedBeforeThePopupOpensChoosesWithoutFurtherInput) {
    ASSERT_TRUE(tbpopuptest::TypeAhead({'B'}));
    tbpopuptest::TLoopWatchdog watchdog([] { return !PopupWindows().empty(); });
    FRoot->Popup(200, 150, false, tbpaLeft);
    EXPECT_TRUE(watchdog.LoopEnded()) << "the loop waited for input after the typed key";
    realinput::Settle();
    EXPECT_EQ(Clicks.Captions, std::vector<std::string>{"&Beta"});
}

TEST_F(TBPopupLoop, RightButtonTracking) {
    PopupWhile([&] {
        realinput::MoveTo(ItemCentre(Alpha));
        realinput::ButtonDown(realinput::TButton::Right);
        realinput::ButtonUp(realinput::TButton::Right);
    }, true);
    realinput::Settle();
    EXPECT_EQ(Clicks.Captions, std::vector<std::string>{"&Alpha"});
}

TEST_F(TBPopupLoop, AQuitPostedInsideReachesTheApplicationsLoopWithItsCode) {
    const DWORD gui = GetCurrentThreadId();
    PopupWhile([&] { PostThreadMessageW(gui, WM_QUIT, 42, 0); });
    EXPECT_TRUE(PopupWindows().empty());
    EXPECT_TRUE(Clicks.Captions.empty());
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 42u);
}

// Taking the capture away (as another window's SetCapture or a cancel-mode request does) ends the loop
// without a done action.
TEST_F(TBPopupLoop, LosingTheCaptureEndsTheLoop) {
    const DWORD gui = GetCurrentThreadId();
    TInputScript script([&] {
        [&] {
            ASSERT_TRUE(WaitForPopups(1));
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            ASSERT_TRUE(GetGUIThreadInfo(gui, &info));
            ASSERT_NE(info.hwndCapture, nullptr);
            PostMessageW(info.hwndCapture, WM_CANCELMODE, 0, 0);
            EXPECT_TRUE(realinput::WaitUntil([] { return PopupWindows().empty(); }));
        }();
        tbpopuptest::EndTheLoop(gui, [] { return !PopupWindows().empty(); });
    });
    FRoot->Popup(200, 150, false, tbpaLeft);
    script.Join();
    realinput::Settle();
    EXPECT_TRUE(Clicks.Captions.empty());
    EXPECT_TRUE(PopupWindows().empty());
    EXPECT_EQ(GetCapture(), nullptr);
}

// The root's own OnPopup throws before any popup shows: the handler made for the loop gives the capture back.
TEST_F(TBPopupLoop, ARootThatRefusesToPopUpLeavesNoCapture) {
    FRoot->OnPopup = TTBPopupEvent(&Clicks, &TClicks::Throw);
    EXPECT_THROW(FRoot->Popup(200, 150, false, tbpaLeft), Exception);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(PopupWindows().empty());
}

// The submenu's OnPopup throws, on both roads that open it: the Right key, and the show-delay timer after
// the mouse rests on it. The exception leaves Popup, and nothing of the menus stays behind.
TEST_F(TBPopupLoop, AThrowingHandlerLeavesNoCaptureOrPopup) {
    Sub->OnPopup = TTBPopupEvent(&Clicks, &TClicks::Throw);
    struct TRoad {
        const char* Name;
        bool ByKey;
    };
    for (const TRoad road : {TRoad{"Right key", true}, TRoad{"hover timer", false}}) {
        SCOPED_TRACE(road.Name);
        const DWORD gui = GetCurrentThreadId();
        TInputScript script([&] {
            if (!WaitForPopups(1)) ADD_FAILURE() << "no popup";
            if (road.ByKey) {
                for (int i = 0; i < 3; ++i) realinput::Press(VK_DOWN);  // Alpha, Beta, Sub
                realinput::Press(VK_RIGHT);
            } else {
                EXPECT_TRUE(realinput::MoveUntil(ItemCentre(Sub), [] { return PopupWindows().empty(); }))
                    << "the failing submenu closed the menus";
            }
            // Had nothing thrown, the loop would still wait: end it, so that the test fails instead.
            tbpopuptest::EndTheLoop(gui, [] { return !PopupWindows().empty(); }, tbpopuptest::TSteps::EndTheLoop);
        });
        EXPECT_THROW(FRoot->Popup(200, 150, false, tbpaLeft), Exception);
        script.Join();
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_TRUE(PopupWindows().empty());
        realinput::MoveTo(POINT{700, 700});
        realinput::Settle();
    }
    EXPECT_TRUE(Clicks.Captions.empty());
}

// The item whose menu is open is freed while the loop runs (here by a message the loop dispatches, as a
// timer's would be): with its subitems own or shown through a link to items that stay, with a submenu of
// them open. Every popup goes and the loop ends; nothing is clicked.
TEST_F(TBPopupLoop, FreeingTheItemWhoseMenuIsOpenEndsTheMenus) {
    struct TCase {
        const char* Name;
        bool Linked;
    };
    for (const TCase c : {TCase{"own subitems", false}, TCase{"linked subitems", true}}) {
        SCOPED_TRACE(c.Name);
        TOwned<TTBRootItem> shared(New<TTBRootItem>(nullptr));
        auto* menu = New<TTBSubmenuItem>(nullptr);
        TTBCustomItem* holder = c.Linked ? static_cast<TTBCustomItem*>(shared.get()) : menu;
        if (c.Linked) menu->SetLinkSubitems(shared.get());
        auto* more = New<TTBSubmenuItem>(nullptr);
        more->SetCaption("&More");
        holder->Add(more);
        Add(more, "&Inner");
        Add(holder, "&Last");
        constexpr UINT kFreeMenu = WM_APP + 7;
        size_t shownAfterTheFree = 0;
        mq::testing::TestWindow freer(WS_POPUP, RECT{0, 0, 10, 10}, nullptr,
                                      [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT&) {
                                          if (msg != kFreeMenu) return false;
                                          menu->Free();
                                          menu = nullptr;
                                          shownAfterTheFree = PopupWindows().size();
                                          return true;
                                      });
        const DWORD gui = GetCurrentThreadId();
        TInputScript script([&] {
            [&] {
                ASSERT_TRUE(WaitForPopups(1));
                realinput::Press(VK_DOWN);  // More
                realinput::Press(VK_RIGHT);
                ASSERT_TRUE(WaitForPopups(2));
                PostMessageW(freer.Handle(), kFreeMenu, 0, 0);
                size_t seen = 0;
                EXPECT_TRUE(realinput::WaitUntil([&] { return (seen = PopupWindows().size()) == 0; }))
                    << "waited for every popup to go; still shown: " << seen;
                GUITHREADINFO info{};
                info.cbSize = sizeof info;
                EXPECT_TRUE(realinput::WaitUntil([&] {
                    return GetGUIThreadInfo(gui, &info) && info.hwndCapture == nullptr;
                })) << "waited for the loop to give back the capture";
            }();
            tbpopuptest::EndTheLoop(gui, [] { return !PopupWindows().empty(); });
        });
        menu->Popup(200, 150, false, tbpaLeft);
        script.Join();
        realinput::Settle();
        EXPECT_EQ(menu, nullptr);
        if (menu) menu->Free();
        // The submenu went with the item at once; the menu's own popup goes as its loop ends.
        EXPECT_LE(shownAfterTheFree, 1u);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_TRUE(PopupWindows().empty());
        EXPECT_TRUE(Clicks.Captions.empty());
    }
}

}  // namespace

namespace {

TEST_F(TBPopupLoop, TheSelectedItemsHintShowsAndIsTheApplicationHint) {
    Beta->SetHint("Second|The second choice");
    Beta->SetOptions({tboShowHint});
    std::string during;
    bool hintWindow = false;
    THintInfo info;
    LRESULT refused = 0;
    PopupWhile([&] {
        EXPECT_TRUE(realinput::MoveUntil(ItemCentre(Beta), [&] { return Application->Hint() == "The second choice"; }));
        during = Application->Hint();
        hintWindow = realinput::WaitUntil([] { return Application->HintWindow() != nullptr; });
        HWND popup = PopupWindows().front();
        info.HintStr.clear();
        refused = SendMessageW(popup, CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
        realinput::Press(VK_ESCAPE);
    });
    EXPECT_EQ(during, "The second choice");
    EXPECT_TRUE(hintWindow);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(info.HintStr, "Second");
    EXPECT_GT(info.CursorRect.Height(), 0);
    EXPECT_EQ(Application->Hint(), "");
}

}  // namespace
