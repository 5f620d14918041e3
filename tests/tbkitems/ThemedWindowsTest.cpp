// The themed dock, tool window and floating form: their answers to the view-type and colour queries, the
// close button's states, snapping to the work area, and a theme switch repainting a docked window.
#include <gtest/gtest.h>

#include <vector>

#include "forms/Forms.h"
#include "forms/StdCtrls.h"
#include "tbk/TBKDock.h"
#include "tbk/TBKFloating.h"
#include "tbk/TBKToolWindow.h"
#include "tests/support/RealInput.h"
#include "tests/tbkitems/ItemsTestSupport.h"
#include "toolbar/Tbcommon.h"

namespace {

using tbktest::TRecordingTheme;

// Keeps the close-button state of every record the window fills.
class TLoggingToolWindow : public TTBKToolWindow {
    MQ_CLASS(TLoggingToolWindow, TTBKToolWindow)
public:
    using TTBKToolWindow::TTBKToolWindow;
    // Holds one entry per GetToolbarInfo call, in call order. Tests clear it before the step they
    // watch, and a call the test makes itself also adds an entry.
    std::vector<int> CloseStates;
    // The base fills info first, so the state logged here is the one the base chose.
    void GetToolbarInfo(TTBKToolbarInfo& info) override {
        TTBKToolWindow::GetToolbarInfo(info);
        CloseStates.push_back(info.CloseButtonState);
    }
};
MQ_DEFINE_CLASS(TLoggingToolWindow)

int Query(TControl* control, std::uint32_t msg, std::uintptr_t* wParam = nullptr) {
    TMessage m{msg, 0, 0, 0};
    control->Dispatch(m);
    if (wParam) *wParam = m.WParam;
    return static_cast<int>(m.Result);
}

// Each test starts with a shown, activated 500 by 350 form in button-face colour. It holds a dock,
// with a tool window docked in it that shows a close button, and its messages have been pumped.
class ThemedWindows : public ::testing::Test {
protected:
    void SetUp() override {
        Form.reset(New<TForm>(Application, TCreateNew{}));
        Form->SetBounds(100, 100, 500, 350);
        Form->SetColor(clBtnFace);
        Dock = New<TTBKDock>(Form.get());
        Dock->SetParent(Form.get());
        Window = New<TLoggingToolWindow>(Form.get());
        Window->SetCaption("Tools");
        Window->SetClientAreaSize(120, 60);
        // Makes the docked frame show a close button, whose states the close-button test reads.
        Window->SetCloseButtonWhenDocked(true);
        // The default theme's single border meets a fault of Wine's themed edge drawing.
        Window->SetBorderStyle(bsNone);
        Window->SetParent(Dock);
        Form->Show();
        realinput::Activate(Form->Handle());
        Application->ProcessMessages();
    }
    void TearDown() override {
        realinput::ParkPointer(Form->Handle());
        // Dock and Window were created with Form as their owner and are not freed separately.
        Form.reset();
        Application->ProcessMessages();
    }
    TOwned<TForm> Form;
    TTBKDock* Dock = nullptr;
    TLoggingToolWindow* Window = nullptr;
};

// At first neither the window nor the dock has a colour of its own, so the answers below come from
// colours they derive.
TEST_F(ThemedWindows, QueriesAnswerTheViewTypeAndColours) {
    EXPECT_EQ(Window->Color(), clNone);
    EXPECT_EQ(Dock->Color(), clNone);
    std::uintptr_t colour = 0;
    struct Case {
        const char* what;
        bool floating, resizable;
        int viewType;
    } cases[] = {
        {"docked", false, false, TVT_TOOLWINDOW},
        {"docked, resizable", false, true, TVT_TOOLWINDOW | TVT_RESIZABLE},
        {"floating", true, false, TVT_TOOLWINDOW | TVT_FLOATING},
        {"floating, resizable", true, true, TVT_TOOLWINDOW | TVT_FLOATING | TVT_RESIZABLE},
    };
    // Each case sets resizable before floating. The pump lets the floating form be built or
    // removed before the view type is queried. The expected type is TVT_TOOLWINDOW with
    // TVT_FLOATING and TVT_RESIZABLE added as the case has them; floating and resizable together
    // give all three bits.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window->SetResizable(c.resizable);
        Window->SetFloating(c.floating);
        Application->ProcessMessages();
        EXPECT_EQ(Query(Window, TBM_GETVIEWTYPE), c.viewType);
        EXPECT_EQ(Query(Window, TBM_GETEFFECTIVECOLOR, &colour), 1);
        EXPECT_EQ(static_cast<TColor>(colour), Window->EffectiveColor());
    }
    // The dock passes its parent's colour on until it has one of its own.
    EXPECT_EQ(Query(Dock, TBM_GETEFFECTIVECOLOR, &colour), 1);
    EXPECT_EQ(static_cast<TColor>(colour), clBtnFace);
    // Once the dock has its own clTeal, the form's clBtnFace no longer comes through.
    Dock->SetColor(clTeal);
    Query(Dock, TBM_GETEFFECTIVECOLOR, &colour);
    EXPECT_EQ(static_cast<TColor>(colour), clTeal);
    // The floating form is the themed one.
    EXPECT_NE(dynamic_cast<TTBKFloatingWindowParent*>(Window->Parent()), nullptr);
}

TEST_F(ThemedWindows, SnapDistanceKeepsNoNegativeAndReachesTheFloatingForm) {
    // A negative distance is stored as 0.
    Window->SetSnapDistance(-3);
    EXPECT_EQ(Window->SnapDistance(), 0);
    Window->SetSnapDistance(6);
    // A distance set while docked must carry over to the floating form built here.
    Window->SetFloating(true);
    Application->ProcessMessages();
    auto* floating = dynamic_cast<TTBKFloatingWindowParent*>(Window->Parent());
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->SnapDistance(), 6);

    HWND wnd = floating->Handle();
    RECT r{};
    GetWindowRect(wnd, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    // Each case moves the form near one edge of this work area and centres it on the other axis,
    // so only that one edge can snap.
    const TRect work = GetRectOfMonitorContainingWindow(wnd, true);
    const int midX = (work.Left + work.Right - w) / 2, midY = (work.Top + work.Bottom - h) / 2;
    // With a snap distance of 6, a gap of 5 pixels pulls the form onto the edge and a gap of 6
    // leaves it in place. For example, work.Left + 5 lands at work.Left, while work.Left + 6 stays
    // put. Right and bottom gaps are measured from the form's far edge, which is why w and h
    // appear.
    struct Case {
        const char* what;
        int x, y;
        POINT want;
    } cases[] = {
        {"left at 5", work.Left + 5, midY, {work.Left, midY}},
        {"left at 6", work.Left + 6, midY, {work.Left + 6, midY}},
        {"top at 5", midX, work.Top + 5, {midX, work.Top}},
        {"top at 6", midX, work.Top + 6, {midX, work.Top + 6}},
        {"right at 5", work.Right - w - 5, midY, {work.Right - w, midY}},
        {"right at 6", work.Right - w - 6, midY, {work.Right - w - 6, midY}},
        {"bottom at 5", midX, work.Bottom - h - 5, {midX, work.Bottom - h}},
        {"bottom at 6", midX, work.Bottom - h - 6, {midX, work.Bottom - h - 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Moves the form with the raw API, without resizing or activating it. The snap applies to
        // this move, and the result is read back from the window rectangle.
        SetWindowPos(wnd, nullptr, c.x, c.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        GetWindowRect(wnd, &r);
        EXPECT_EQ(r.left, c.want.x);
        EXPECT_EQ(r.top, c.want.y);
    }
}

TEST_F(ThemedWindows, DockedCloseButtonStatesThroughTheRealMouse) {
    Window->CloseStates.clear();
    // Forces an immediate frame repaint, which fills a toolbar record. With the pointer away from
    // the button, the last logged state is 1.
    RedrawWindow(Window->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_FALSE(Window->CloseStates.empty());
    EXPECT_EQ(Window->CloseStates.back(), 1);

    // The close button sits in the drag handle, at the window's top left.
    TTBKToolbarInfo info;
    Window->GetToolbarInfo(info);
    // The rectangle is relative to the window, so adding the window's top left gives the screen
    // point the real pointer moves to.
    const TRect button = GetTBKDockedCloseButtonRect(info);
    RECT wr{};
    GetWindowRect(Window->Handle(), &wr);
    const POINT centre{wr.left + (button.Left + button.Right) / 2, wr.top + (button.Top + button.Bottom) / 2};
    ASSERT_TRUE(tbktest::HoverUntil(POINT{wr.left + 10, wr.bottom + 60}, centre,
                                    [&] { return Window->CloseButtonHot(); }));
    // While hot, a freshly filled record carries state 3.
    Window->GetToolbarInfo(info);
    EXPECT_EQ(info.CloseButtonState, 3);

    // Pressed while hovered: 7. The press runs the button's own loop; the release lands off the button.
    Window->CloseStates.clear();
    POINT away{wr.left + 300, wr.top + 200};
    // The script's steps run on another thread while this one pumps in PumpUntilDone, so the
    // button's own loop can see the press and the move.
    realinput::TInputScript script([&] {
        realinput::ButtonDown();
        // Waits for the press to reach the window before moving, so the move happens inside the
        // button's loop.
        realinput::WaitUntil([&] { return Window->CloseButtonPressed(); });
        realinput::Settle();
        realinput::MoveTo(away);
        realinput::ButtonUp();
    });
    script.PumpUntilDone();
    // At least one paint during the press must have logged 7.
    EXPECT_NE(std::find(Window->CloseStates.begin(), Window->CloseStates.end(), 7), Window->CloseStates.end());
    EXPECT_TRUE(Window->Visible()) << "released off the button: not closed";
}

TEST_F(ThemedWindows, ThemeSwitchRepaintsTheDockedWindowInTheNewColour) {
    // Repaints the window's background as the system would and reads the middle of it.
    auto insideColour = [&](const char* shot) {
        const int w = Window->ClientWidth(), h = Window->ClientHeight();
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        // SendMessageW is synchronous, so the window has erased into the memory bitmap before
        // GetPixel reads it.
        SendMessageW(Window->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        const COLORREF c = GetPixel(dc, w / 2, h / 2);
        // The bitmap is selected out before it is saved and deleted, because GDI does not delete a
        // bitmap that is still selected into a DC.
        SelectObject(dc, old);
        mq::testing::SaveTestShot(shot, bitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return c;
    };
    // Records the colour under the default theme, to compare with once the recording theme is
    // gone.
    const COLORREF before = insideColour("TBKItems_ToolWindowDefault");
    {
        // The recording theme applies only inside this block; once the block ends, the window must
        // show the first colour again.
        tbktest::TRecordingThemeScope theme;
        TRecordingTheme::ToolbarViewColor() = clLime;
        // No themed dock background under the window: its own colour shows.
        TRecordingTheme::Flags()[5] = false;
        TBKSetTheme("Default");
        TBKSetTheme(TRecordingTheme::kName);
        Application->ProcessMessages();
        // The window takes the theme's toolbar view colour, clLime, which appears on screen as
        // RGB(0, 255, 0).
        EXPECT_EQ(Window->EffectiveColor(), clLime);
        EXPECT_EQ(insideColour("TBKItems_ToolWindowLime"), RGB(0, 255, 0));
    }
    Application->ProcessMessages();
    EXPECT_EQ(insideColour("TBKItems_ToolWindowBack"), before);
}

TEST_F(ThemedWindows, FloatingCloseButtonHoverFollowsTheRealMouse) {
    // Set before floating, so the floating form is built with a close button.
    Window->SetCloseButton(true);
    Window->SetFloating(true);
    Application->ProcessMessages();
    auto* floating = dynamic_cast<TTBKFloatingWindowParent*>(Window->Parent());
    ASSERT_NE(floating, nullptr);
    RECT wr{};
    GetWindowRect(floating->Handle(), &wr);
    // Relative to the window, like the docked rectangle. A zero width would leave no button to
    // hover, so the test stops there.
    const TRect close = floating->Frame().CloseButtonRect(true);
    ASSERT_GT(close.Width(), 0);
    const POINT onClose{wr.left + (close.Left + close.Right) / 2, wr.top + (close.Top + close.Bottom) / 2};
    const POINT outside{wr.right + 40, wr.bottom + 40};
    EXPECT_TRUE(tbktest::HoverUntil(outside, onClose, [&] { return floating->CloseButtonHover(); }));
    // Into the client area: the non-client leave clears it.
    realinput::MoveTo(Window->Handle());
    EXPECT_TRUE(realinput::WaitUntil([&] { return !floating->CloseButtonHover(); }));
    // Out of the form altogether, from the button again.
    ASSERT_TRUE(tbktest::HoverUntil(outside, onClose, [&] { return floating->CloseButtonHover(); }));
    // Moving from the button straight out of the form must also clear the hover, just as entering
    // the client area does.
    realinput::MoveTo(outside);
    EXPECT_TRUE(realinput::WaitUntil([&] { return !floating->CloseButtonHover(); }));
}

TEST_F(ThemedWindows, DockBackgroundFromTheThemeOrTheParent) {
    tbktest::TRecordingThemeScope theme;
    // Erases the dock into a memory bitmap the size of its client area.
    auto eraseColour = [&] {
        const TRect client = Dock->ClientRect();
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, client.Width(), client.Height());
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        SendMessageW(Dock->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        // Right of the docked window, where the dock shows itself.
        const COLORREF c = GetPixel(dc, client.Width() - 2, client.Height() / 2);
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return c;
    };
    // This is the form colour the dock falls back to: clTeal, which is RGB(0, 128, 128).
    Form->SetColor(clTeal);
    // Makes sure the pixel that is read lies clear of the docked window.
    ASSERT_GT(Dock->ClientWidth(), Window->Width() + 10);
    // Parent background wins over the theme. With the theme flag off, or with a colour of its own,
    // the dock gets no theme call; clMaroon shows as RGB(128, 0, 0).
    struct Case {
        const char* what;
        bool themeFlag, parentBackground;
        TColor colour;
        COLORREF want;
        bool themed;
    } cases[] = {
        {"the theme paints it", true, false, clNone, RGB(128, 128, 0), true},
        {"the parent's colour", true, true, clNone, RGB(0, 128, 128), false},
        {"no themed background: the parent's colour", false, false, clNone, RGB(0, 128, 128), false},
        {"a colour of its own", true, false, clMaroon, RGB(128, 0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TRecordingTheme::Flags()[5] = c.themeFlag;
        Dock->SetUseParentBackground(c.parentBackground);
        Dock->SetColor(c.colour);
        // Cleared so that only this case's erase shows up in the recorded calls.
        TRecordingTheme::Calls().clear();
        // Only the flag and the dock's own colour decide ThemedBackground, so in the
        // parent-background case it is true even though no theme call follows.
        EXPECT_EQ(Dock->ThemedBackground(), c.themeFlag && c.colour == clNone);
        EXPECT_EQ(eraseColour(), c.want);
        const auto docks = TRecordingTheme::CallsOf("Dock");
        EXPECT_EQ(!docks.empty(), c.themed);
        if (!docks.empty()) {
            EXPECT_EQ(docks[0].DockPosition, 1) << "a top dock";
        }
    }
}

// A plain label of the class library placed on a themed tool window sits on the background the theme paints
// there, every time it paints: around its text the window looks as it does without the label.
TEST_F(ThemedWindows, PlainLabelSitsOnTheWindowsPaintedBackground) {
    // The cases run in order on one window. A floating case leaves the window floating, and the
    // docked case after it puts the window back in the dock.
    struct Case {
        const char* what;
        bool floating;
        bool themeSwitched;  // the window has pushed its colour to its children since
    } cases[] = {
        {"docked", false, false},
        {"floating", true, false},
        {"floating, after a theme switch", true, true},
        {"docked, after a theme switch", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh label each time, hidden until the bare window is taken, so that its first paint is seen.
        auto* label = New<TLabel>(Form.get());
        // With auto size off the label keeps its 100 by 36 bounds, larger than the text, so there
        // are pixels beside and below the text to compare.
        label->SetAutoSize(false);
        label->SetCaption("Name");
        label->SetBounds(8, 8, 100, 36);
        label->SetVisible(false);
        label->SetParent(Window);
        if (c.floating) Window->SetFloating(true);
        else Window->SetParent(Dock);
        ASSERT_EQ(Window->IsDocked(), !c.floating);
        if (c.themeSwitched) TBKSetTheme("Default");
        Application->ProcessMessages();
        const std::string name = std::string("TBKItems_ToolWindowLabel_") + (c.floating ? "Floating" : "Docked") +
                                 (c.themeSwitched ? "Switched" : "");
        // Taken before the label shows, so it records the window's own background in the label's
        // area.
        const tbtest::TShot bare = tbktest::PaintedPixelsOf(Window->Handle(), name + "Bare");
        label->SetVisible(true);
        const tbtest::TShot first = tbktest::PaintedPixelsOf(Window->Handle(), name);
        const tbtest::TShot again = tbktest::PaintedPixelsOf(Window->Handle(), name + "Again");

        HDC screen = GetDC(nullptr);
        HGDIOBJ oldFont = SelectObject(screen, label->Font()->Handle());
        SIZE text{};
        GetTextExtentPoint32W(screen, L"Name", 4, &text);
        SelectObject(screen, oldFont);
        ReleaseDC(nullptr, screen);
        // Leaving more than 4 spare pixels each way guarantees the area around the text is not
        // empty.
        ASSERT_LT(text.cx + 4, label->Width());
        ASSERT_LT(text.cy + 4, label->Height());
        // Beside and below the text nothing of the label shows; the text itself does.
        int changedAround = 0, changedInText = 0, changedOnRepaint = 0;
        for (int y = label->Top(); y < label->Top() + label->Height(); ++y)
            for (int x = label->Left(); x < label->Left() + label->Width(); ++x) {
                // A pixel counts as text if it lies within the text extent plus 2 from the label's
                // top left. For example, with text 30 by 15 and the label at (8, 8), that means x
                // below 40 and y below 25, and everything else in the box counts as around.
                const bool inText = x < label->Left() + text.cx + 2 && y < label->Top() + text.cy + 2;
                (inText ? changedInText : changedAround) += first.At(x, y) != bare.At(x, y) ? 1 : 0;
                changedOnRepaint += again.At(x, y) != first.At(x, y) ? 1 : 0;
            }
        EXPECT_EQ(changedAround, 0) << "pixels around the text that differ from the bare window";
        EXPECT_GT(changedInText, 10) << "the caption shows";
        EXPECT_EQ(changedOnRepaint, 0) << "pixels that a second paint changed";
        // Frees the label before the next case creates its own.
        label->Free();
    }
}

}  // namespace
