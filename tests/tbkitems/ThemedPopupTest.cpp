// The themed popup window in a real menu loop: its window class by shadow type, its drop shadows while it
// shows (made again after a move, gone after it closes), its view-type answer and its frame from the theme.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "forms/Forms.h"
#include "tbk/TBKItems.h"
#include "tbk/TBKPopup.h"
#include "tests/support/RealInput.h"
#include "tests/tbkitems/ItemsTestSupport.h"

namespace {

using tbktest::TRecordingTheme;

// What the popup windows of the test menu saw.
struct TPopupLog {
    int Creates = 0;
    bool ShadowWhenShown = false;
    std::string ClassName;
    int ViewType = 0;
    static TPopupLog& Get() {
        static TPopupLog log;
        return log;
    }
};

class TTestPopupWindow : public TTBKPopupWindow {
    MQ_CLASS(TTestPopupWindow, TTBKPopupWindow)
public:
    using TTBKPopupWindow::TTBKPopupWindow;
    void CreateShadow() override {
        ++TPopupLog::Get().Creates;
        TTBKPopupWindow::CreateShadow();
    }

protected:
    void Dispatch(TMessage& m) override {
        TTBKPopupWindow::Dispatch(m);
        if (m.Msg == WM_TB_POPUPSHOWING && m.WParam != TPS_ANIMSTART) {
            TPopupLog& log = TPopupLog::Get();
            log.ShadowWhenShown = Shadow() != nullptr;
            wchar_t name[64] = {};
            GetClassNameW(Handle(), name, 64);
            log.ClassName = std::string(name, name + wcslen(name));
            log.ViewType = ViewType();
        }
    }
};
MQ_DEFINE_CLASS(TTestPopupWindow)

class TTestRootItem : public TTBKRootItem {
    MQ_CLASS(TTestRootItem, TTBKRootItem)
public:
    using TTBKRootItem::TTBKRootItem;
    TTBPopupWindowClass GetPopupWindowClass() const override {
        return TTBPopupWindowClass::Of<TTestPopupWindow>();
    }
};
MQ_DEFINE_CLASS(TTestRootItem)

class TTestPopupMenu : public TTBKPopupMenu {
    MQ_CLASS(TTestPopupMenu, TTBKPopupMenu)
public:
    using TTBKPopupMenu::TTBKPopupMenu;

protected:
    TTBRootItemClass GetRootItemClass() override { return TTBRootItemClass::Of<TTestRootItem>(); }
};
MQ_DEFINE_CLASS(TTestPopupMenu)

int VisibleShadowWindows() {
    int n = 0;
    for (const char* cls : {"THorzShadow", "TVertShadow"})
        for (HWND w : realinput::TopLevelWindows(realinput::WindowOfClass(cls)))
            if (IsWindowVisible(w)) ++n;
    return n;
}

bool IsTestPopup(HWND w) {
    wchar_t name[64] = {};
    GetClassNameW(w, name, 64);
    return std::wstring(name).rfind(L"TTestPopupWindow", 0) == 0 && IsWindowVisible(w);
}

class ThemedPopup : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test builds a fresh form with a three-item menu of the test classes; the form owns
        // the menu and the items, so resetting it in TearDown frees them all.
        Form.reset(New<TForm>(Application, TCreateNew{}));
        Form->SetBounds(100, 100, 400, 300);
        Menu = New<TTestPopupMenu>(Form.get());
        for (const char* caption : {"Open", "Save", "Close"}) {
            auto* item = New<TTBKItem>(Form.get());
            item->SetCaption(caption);
            Menu->Items()->Add(item);
        }
        Form->Show();
        realinput::Activate(Form->Handle());
        // The log is cleared only after the form is shown, so nothing from setting up counts
        // toward a test's numbers.
        TPopupLog::Get() = TPopupLog{};
    }
    void TearDown() override {
        realinput::ParkPointer(Form->Handle());
        Form.reset();
        Application->ProcessMessages();
    }
    // Shows the menu at (200, 200); `whileShown` runs on the input thread once the popup shows, then Esc closes.
    void PopupWith(const std::function<void(HWND)>& whileShown) {
        // The script runs on the input thread while Menu->Popup below runs the menu loop on this
        // thread; Popup returns once Esc has closed the popup, and Join then waits for the
        // script's last step.
        realinput::TInputScript script([&] {
            HWND popup = realinput::WaitForWindow(IsTestPopup);
            // A failed ASSERT here returns only from the script's lambda, not from the test.
            ASSERT_NE(popup, nullptr);
            realinput::Settle();
            whileShown(popup);
            realinput::Press(VK_ESCAPE);
            realinput::WaitUntilGone(popup);
        });
        Menu->Popup(200, 200);
        script.Join();
        // Flushes the messages left by the closing popup, such as the destruction of its shadows,
        // before anything is checked.
        Application->ProcessMessages();
    }

    // As a member, the recording theme is in place before SetUp builds the form and stays until
    // after TearDown has destroyed it.
    tbktest::TRecordingThemeScope Theme;
    TOwned<TForm> Form;
    TTestPopupMenu* Menu = nullptr;
};

TEST_F(ThemedPopup, ShadowsByTypeWhileShownAndNoneAfter) {
    // type is the theme's shadow type; classWithS expects the popup's window class with an S
    // suffix; shadowObject expects a shadow object and visible shadow windows. Type 1 changes only
    // the class name, while types 2 and 3 make real shadows.
    struct Case {
        int type;
        bool classWithS;
        bool shadowObject;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TRecordingTheme::ShadowType() = c.type;
        // Creates adds up across popups, so each case starts from an empty log.
        TPopupLog::Get() = TPopupLog{};
        int shadowsShown = 0, createsAfterMove = 0;
        LRESULT viewType = 0;
        PopupWith([&](HWND popup) {
            // The input thread can find the window before Dispatch has handled the showing notice,
            // so it waits until the log has the class name.
            EXPECT_TRUE(realinput::WaitUntil("the popup's class", [&] { return !TPopupLog::Get().ClassName.empty(); }));
            viewType = SendMessageW(popup, TBM_GETVIEWTYPE, 0, 0);
            if (c.shadowObject) {
                // The two strips may appear a little after the popup does, so the count is taken
                // only once both show.
                EXPECT_TRUE(realinput::WaitUntil("the shadows shown", [] { return VisibleShadowWindows() >= 2; }));
            }
            shadowsShown = VisibleShadowWindows();
            // Moved while showing: the shadow is made again where the popup now is.
            RECT r{};
            GetWindowRect(popup, &r);
            // Moves the popup 20 pixels right and 10 down without resizing it, changing its
            // z-order or activating it.
            SetWindowPos(popup, nullptr, r.left + 20, r.top + 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            // For a shadow type the count of 2 is the creation on showing plus the one made again
            // after the move; without shadows nothing is ever created.
            createsAfterMove = TPopupLog::Get().Creates;
        });
        const TPopupLog& log = TPopupLog::Get();
        EXPECT_EQ(log.ClassName, c.classWithS ? "TTestPopupWindowS" : "TTestPopupWindow");
        EXPECT_EQ(log.ShadowWhenShown, c.shadowObject);
        EXPECT_EQ(viewType, TVT_POPUPMENU);
        EXPECT_EQ(log.ViewType, TVT_POPUPMENU);
        if (c.shadowObject) {
            EXPECT_GE(shadowsShown, 2) << "a strip right of the popup and one below";
            EXPECT_EQ(createsAfterMove, 2);
        } else {
            EXPECT_EQ(shadowsShown, 0);
            EXPECT_EQ(createsAfterMove, 0);
        }
        // Checked after PopupWith has closed the popup and pumped messages; the next line also
        // checks that no horizontal shadow window exists at all, hidden or not.
        EXPECT_EQ(VisibleShadowWindows(), 0) << "no shadow outlives its popup";
        EXPECT_TRUE(realinput::TopLevelWindows(realinput::WindowOfClass("THorzShadow")).empty());
    }
}

TEST_F(ThemedPopup, FrameAndItemsComeFromTheTheme) {
    // Only the paint of this test's popup is recorded.
    TRecordingTheme::Calls().clear();
    PopupWith([&](HWND popup) {
        RECT r{};
        GetWindowRect(popup, &r);
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        // The bitmap has the size of the whole window rectangle because PRF_NONCLIENT makes
        // WM_PRINT draw the frame as well as the client area.
        HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right - r.left, r.bottom - r.top);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        SendMessageW(popup, WM_PRINT, reinterpret_cast<WPARAM>(dc),
                     PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
        // The old bitmap goes back into the DC before the bitmap is saved and deleted, so that the
        // deleted bitmap is not selected into any DC.
        SelectObject(dc, old);
        mq::testing::SaveTestShot("TBKItems_Popup", bitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);
    });
    // Each of the three items painted as a menu line in a popup of the popup-menu type.
    const auto lines = TRecordingTheme::CallsOf("MenuItem");
    // Asks for at least three, as a repaint can record a line more than once.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].Info.ViewType, TVT_POPUPMENU);
    // IO_TOOLBARSTYLE stays clear for a line in a popup, unlike a toolbar button.
    EXPECT_EQ(lines[0].Info.ItemOptions & IO_TOOLBARSTYLE, 0);
    bool sawOpen = false;
    // Passes if any Caption call drew the text Open.
    for (const auto& c : TRecordingTheme::CallsOf("Caption")) sawOpen |= c.Text == "Open";
    EXPECT_TRUE(sawOpen);
}

// A popup menu of the default theme, shown in its own menu loop and closed by a real Esc.
class DefaultThemedPopup : public ::testing::Test {
protected:
    // Unlike ThemedPopup this fixture installs no recording theme and adds no items; each test
    // adds its own through Add.
    void SetUp() override {
        Form.reset(New<TForm>(Application, TCreateNew{}));
        Form->SetBounds(100, 100, 400, 300);
        Menu = New<TTestPopupMenu>(Form.get());
        Form->Show();
        realinput::Activate(Form->Handle());
    }
    void TearDown() override {
        realinput::ParkPointer(Form->Handle());
        Form.reset();
        Application->ProcessMessages();
    }
    // Creates an item of type T owned by the form, gives it the caption, appends it to the menu
    // and returns it typed.
    template <class T>
    T* Add(const std::string& caption) {
        auto* item = New<T>(Form.get());
        item->SetCaption(caption);
        Menu->Items()->Add(item);
        return item;
    }
    TOwned<TForm> Form;
    TTestPopupMenu* Menu = nullptr;
};

TEST_F(DefaultThemedPopup, SeparatorIsAnEtchedLineAcrossTheMenu) {
    // The expected line colour is the default theme's, so any other current theme stops the test
    // here.
    ASSERT_EQ(TBKCurrentTheme(), "Default");
    Add<TTBKItem>("Open");
    Add<TTBKSeparatorItem>("");
    Add<TTBKItem>("Close");
    std::optional<tbtest::TShot> shot;
    realinput::TInputScript script([&] {
        HWND popup = realinput::WaitForWindow(IsTestPopup);
        ASSERT_NE(popup, nullptr);
        // The pixels are taken on the input thread while the popup is open; shot stays empty if no
        // popup was found.
        shot = tbktest::PaintedPixelsOf(popup, "TBKItems_PopupSeparator");
        realinput::Press(VK_ESCAPE);
        EXPECT_TRUE(realinput::WaitUntilGone(popup));
    });
    Menu->Popup(200, 200);
    script.Join();
    ASSERT_TRUE(shot.has_value());
    // The etched line's dark half: one row in the button-shadow colour across the menu, 12 pixels in from
    // each side of the separator.
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    // Finds the longest run of pixels exactly equal to the button-shadow colour in any row, and
    // the row it lies in, for the failure message.
    int longestRun = 0, row = -1;
    for (int y = 0; y < shot->Height(); ++y) {
        int run = 0;
        for (int x = 0; x < shot->Width(); ++x) {
            // Any pixel of another colour restarts the run at 0.
            run = shot->At(x, y) == shadow ? run + 1 : 0;
            if (run > longestRun) {
                longestRun = run;
                row = y;
            }
        }
    }
    // For a popup 150 pixels wide the check needs a run of at least 75.
    EXPECT_GE(longestRun, shot->Width() / 2) << "longest shadow-coloured run, in row " << row << ", of a popup "
                                              << shot->Width() << " pixels wide";
}

TEST(ThemedPopupWindow, HintsAndTheFramePainterGuard) {
    // No form or menu loop: the popup window is built straight on a root item with no owner.
    TOwned<TTBKRootItem> root = MakeOwned<TTBKRootItem>(nullptr);
    auto* open = New<TTBKItem>(root.get());
    open->SetCaption("&Open...");
    open->SetHint("Opens a file|Opens a file from the disk");
    root->Add(open);
    TOwned<TTBKPopupWindow> popup(New<TTBKPopupWindow>(nullptr, nullptr, root.get(), false));
    // Creating the window builds the view; ValidatePositions then lays it out, so Find returns a
    // viewer with valid bounds.
    popup->HandleNeeded();
    EXPECT_EQ(popup->View()->ClassType(), &TTBKPopupView::StaticClass());
    popup->View()->ValidatePositions();
    TTBItemViewer* viewer = popup->View()->Find(open);
    ASSERT_NE(viewer, nullptr);

    // No selection: no hint. The selected item: its short hint over its rectangle.
    THintInfo info;
    // A non-empty start value shows that CM_HINTSHOW clears the hint when nothing is selected,
    // rather than leaving it untouched.
    info.HintStr = "stale";
    const LPARAM hint = reinterpret_cast<LPARAM>(&info);
    popup->Perform(CM_HINTSHOW, 0, hint);
    EXPECT_EQ(info.HintStr, "");
    popup->View()->Select(viewer, false);
    popup->Perform(CM_HINTSHOW, 0, hint);
    // The short hint is the text before the '|' of the item's hint.
    EXPECT_EQ(info.HintStr, "Opens a file");
    EXPECT_EQ(info.CursorRect, viewer->BoundsRect);

    // Painting the frame without a DC is a broken precondition, named after the painter and its unit.
    try {
        // Expected to throw EAssertionFailed; if it returns, ADD_FAILURE reports it.
        TBKPopupNCPaintProc(popup->Handle(), nullptr, popup.get());
        ADD_FAILURE() << "no assertion";
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.Text(), "TBKPopupNCPaintProc");
        EXPECT_EQ(e.Source(), "TBK");
    }
}

}  // namespace
