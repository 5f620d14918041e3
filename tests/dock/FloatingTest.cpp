// Floating windows and their small form: styles, geometry, hit codes, closing and visibility.

#include <gtest/gtest.h>

#include "DockTestSupport.h"

namespace {

class Floating : public ::testing::Test {
protected:
    void SetUp() override {
        Top = F.AddDock(dpTop, "TopDock");
        W = F.AddWindow(Top, "Bar", 0, 0);
        W->SetCaption("Tools");
        W->SetHideWhenInactive(false);
        SetForegroundWindow(F.Form->Handle());
    }
    TTBFloatingWindowParent* Form() const { return W->FloatingParent(); }
    LRESULT HitAt(int x, int y) {
        RECT r;
        GetWindowRect(Form()->Handle(), &r);
        return SendMessageW(Form()->Handle(), WM_NCHITTEST, 0, MAKELPARAM(r.left + x, r.top + y));
    }

    TDockForm F;
    TCountingDock* Top = nullptr;
    TTestDockable* W = nullptr;
};

TEST_F(Floating, FloatingFormHasItsExactStylesNameAndCaption) {
    W->SetFloating(true);
    ASSERT_TRUE(W->Floating());
    ASSERT_NE(Form(), nullptr);
    EXPECT_EQ(W->Parent(), Form());
    EXPECT_EQ(W->CurrentDock(), nullptr);
    EXPECT_FALSE(W->IsDocked());
    HWND wnd = Form()->Handle();
    // The system adds WS_CLIPSIBLINGS to a top-level window.
    const DWORD systemBits = WS_VISIBLE | WS_CLIPSIBLINGS;
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(wnd, GWL_STYLE)) & ~systemBits, 0x80800000u | WS_THICKFRAME);
    // The system adds WS_EX_WINDOWEDGE to a thick frame.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(wnd, GWL_EXSTYLE)) & ~WS_EX_WINDOWEDGE, 0x80u);
    EXPECT_EQ(Form()->Name().rfind("NBFloatingWindowParent_", 0), 0u);
    EXPECT_GE(Form()->Name().size(), std::string("NBFloatingWindowParent_").size() + 8);
    EXPECT_EQ(Form()->Caption(), "Tools");
    EXPECT_EQ(Form()->OwnerForm(), F.Form.get());
    EXPECT_TRUE(IsWindowVisible(wnd));
    // The window fills the form's client area: content size, no frame of its own.
    EXPECT_EQ(W->BoundsRect(), Bounds(0, 0, 60, 22));
    RECT client;
    GetClientRect(wnd, &client);
    EXPECT_EQ(client.right, 60);
    EXPECT_EQ(client.bottom, 22);
    EXPECT_EQ(Top->GetToolbarCount(), 0);
    EXPECT_EQ(Top->Height(), 0);

    W->SetResizable(false);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(Form()->Handle(), GWL_STYLE)) & ~systemBits, 0x80800000u);
}

// A floating form being designed keeps the form's own window style (with a border and, for a resizable
// window, a sizing frame) and lets the system activate it on a click.
TEST_F(Floating, ADesignedFloatingFormKeepsTheFormsOwnStyleAndActivation) {
    W->SetFloating(true);
    TTBFloatingWindowParent* form = Form();
    const LPARAM click = MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN);
    EXPECT_EQ(SendMessageW(form->Handle(), WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(form->Handle()), click),
              MA_NOACTIVATE);
    form->SetDesigning(true);
    form->RecreateWnd();
    HWND wnd = form->Handle();
    const DWORD style = static_cast<DWORD>(GetWindowLongW(wnd, GWL_STYLE));
    EXPECT_EQ(style & (WS_BORDER | WS_THICKFRAME), static_cast<DWORD>(WS_BORDER | WS_THICKFRAME));
    EXPECT_EQ(style & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));  // the form's own caption, not a popup's
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(wnd, GWL_EXSTYLE)) & ~WS_EX_WINDOWEDGE, 0x80u);
    EXPECT_NE(SendMessageW(wnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(wnd), click), MA_NOACTIVATE);
    form->SetDesigning(false);
    form->RecreateWnd();
    EXPECT_EQ(SendMessageW(form->Handle(), WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(form->Handle()), click),
              MA_NOACTIVATE);
}

TEST_F(Floating, HitCodesOfCaptionCloseButtonAndFrame) {
    W->SetFloating(true);
    const TTBFloatingFrame frame = Form()->Frame();
    const int cap = frame.CaptionHeight, bx = frame.BorderX, by = frame.BorderY;
    EXPECT_EQ(HitAt(bx + 3, by + 3), HTTBFloatingCaption);
    EXPECT_EQ(HitAt(frame.Width - bx - 3, by + 3), HTTBCloseButton);
    EXPECT_EQ(HitAt(bx + 10, by + cap + 5), HTCLIENT);
    EXPECT_EQ(HitAt(0, frame.Height / 2), HTLEFT);
    EXPECT_EQ(HitAt(frame.Width - 1, frame.Height - 1), HTBOTTOMRIGHT);
    EXPECT_EQ(HitAt(0, 0), HTTOPLEFT);
    W->SetDockableWindowStyles({});
    EXPECT_EQ(HitAt(0, 0), HTTOP);
    W->SetResizable(false);
    EXPECT_NE(HitAt(0, frame.Height / 2), HTLEFT);
}

TEST_F(Floating, ClosingTheFloatingFormClosesTheParentForm) {
    W->SetFloating(true);
    bool closed = false;
    struct Handler {
        bool* Closed;
        void OnClose(TObject*, TCloseAction& action) {
            *Closed = true;
            action = caHide;
        }
    } handler{&closed};
    F.Form->OnClose = TCloseEvent(&handler, &Handler::OnClose);
    SendMessageW(Form()->Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(W->Floating());
}

TEST_F(Floating, DoubleClickGoesBackToTheLastDockOrStaysFloating) {
    W->SetFloating(true);
    EXPECT_EQ(W->LastDock(), Top);
    W->DoubleClick();
    EXPECT_EQ(W->CurrentDock(), Top);
    EXPECT_EQ(W->FloatingParent(), nullptr);  // the floating form went with the move
    EXPECT_EQ(Top->Height(), 26);
    W->DoubleClick();
    EXPECT_TRUE(W->Floating());
    // Nowhere to go: it stays floating rather than landing on the form.
    W->SetUseLastDock(false);
    W->DoubleClick();
    EXPECT_TRUE(W->Floating());
    EXPECT_NE(W->FloatingParent(), nullptr);
}

TEST_F(Floating, HiddenWithAHiddenOrMinimisedParentForm) {
    W->SetFloating(true);
    HWND wnd = Form()->Handle();
    ASSERT_TRUE(IsWindowVisible(wnd));
    F.Form->Hide();
    EXPECT_FALSE(IsWindowVisible(wnd));
    F.Form->Show();
    W->UpdateVisibility();
    EXPECT_TRUE(IsWindowVisible(wnd));
    W->Hide();
    EXPECT_FALSE(IsWindowVisible(wnd));
    W->Show();
    EXPECT_TRUE(IsWindowVisible(wnd));
}

TEST_F(Floating, FloatingPositionMovesTheFormAndMoveOnScreenBringsItBack) {
    W->SetFloating(true);
    W->SetFloatingPosition({300, 200});
    EXPECT_EQ(Form()->Left(), 300);
    EXPECT_EQ(Form()->Top(), 200);
    W->SetFloatingPosition({5000, 5000});
    W->MoveOnScreen(true);
    EXPECT_EQ(Form()->Left() + Form()->Width(), 1280);
    EXPECT_EQ(Form()->Top() + Form()->Height(), 1024);
    W->SetFloatingPosition({1270, 300});  // partly visible: stays with OnlyIfFullyOffscreen
    W->MoveOnScreen(true);
    EXPECT_EQ(Form()->Left(), 1270);
}

TEST_F(Floating, FreeingAFloatingWindowFreesItsForm) {
    W->SetFloating(true);
    HWND wnd = Form()->Handle();
    W->Free();
    EXPECT_FALSE(IsWindow(wnd));
}

}  // namespace

namespace {

TEST_F(Floating, DockRelaysDialogKeysToFloatingMenuWindows) {
    W->SetFloating(true);
    EXPECT_EQ(Top->Perform(CM_DIALOGKEY, VK_F10, 0), 0);  // without menu events nothing is relayed
    EXPECT_EQ(W->DialogKeys, 0);
    W->SetControlStyle(W->ControlStyle() + csMenuEvents);
    EXPECT_EQ(Top->Perform(CM_DIALOGKEY, VK_F10, 0), 1);
    EXPECT_EQ(W->DialogKeys, 1);
    W->SetParent(Top);  // a docked window gets it from the dock's own handling, as any child does
    EXPECT_EQ(Top->Perform(CM_DIALOGKEY, VK_F10, 0), 1);
    EXPECT_EQ(W->DialogKeys, 2);
}

}  // namespace
