// Opening a child popup from a view, with a stand-in popup window class (the framework's popup window
// lives in its own unit): CreatePopup places the window below the button, records it as the view's open
// popup and fires the popup events; closing frees it.

#include <gtest/gtest.h>

#include "tests/toolbar/TBItemViewTestSupport.h"

using namespace tbtest;

namespace {

// A borderless top-level window that shows a view of the item's subitems, as the popup window does.
class TStandInPopup : public TCustomControl {
    MQ_CLASS(TStandInPopup, TCustomControl)
public:
    // The constructor only stores the parent view, the item and the customizing flag, and sets a
    // hidden 240x320 window. The view itself is created later, in AfterConstruction, from these
    // three fields.
    TStandInPopup(TComponent* owner, TTBView* parentView, TTBCustomItem* item, bool customizing)
        : TCustomControl(owner), FParentView(parentView), FItem(item), FCustomizing(customizing) {
        SetVisible(false);
        SetBounds(0, 0, 240, 320);
    }
    void AfterConstruction() override {
        TCustomControl::AfterConstruction();
        // The popup's view takes FParentView as its parent view, shows FItem's subitems, and has
        // this control as both its owner and its window.
        View = New<TTBView>(this, FParentView, FItem, this, false, FCustomizing, false);
    }
    TTBView* View = nullptr;

protected:
    // WS_POPUP with no parent window makes this a top-level window, so GetWindowRect in the first
    // test reports its position in screen coordinates. WS_EX_TOOLWINDOW keeps it off the taskbar,
    // and WS_EX_TOPMOST keeps it above the host window.
    void CreateParams(TCreateParams& params) override {
        TCustomControl::CreateParams(params);
        params.Style = WS_POPUP | WS_BORDER;
        params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
        params.WndParent = nullptr;
    }
    // View is set once AfterConstruction has run, and painting draws the subitems through it.
    void Paint() override { View->DrawSubitems(Canvas()); }

private:
    TTBView* FParentView;
    TTBCustomItem* FItem;
    bool FCustomizing;
};

MQ_DEFINE_CLASS(TStandInPopup)

class TPopupSubmenu : public TTBSubmenuItem {
    MQ_CLASS(TPopupSubmenu, TTBSubmenuItem)
public:
    using TTBSubmenuItem::TTBSubmenuItem;
    // This override is what makes opening this submenu's popup build a TStandInPopup.
    TTBPopupWindowClass GetPopupWindowClass() const override { return TTBPopupWindowClass::Of<TStandInPopup>(); }
};

MQ_DEFINE_CLASS(TPopupSubmenu)

struct TPopupEvents : TObject {
    std::vector<std::string> Seen;
    // Each popup event is recorded as the sender's caption, with " link" added when fromLink is
    // set. The first test expects exactly one entry, "File", with no link mark.
    void Popup(TTBCustomItem* sender, bool fromLink) { Seen.push_back(sender->Caption() + (fromLink ? " link" : "")); }
};

}  // namespace

// This test needs the view inside a shown host window, because it compares the popup's screen
// rectangle with a point converted from the host's client coordinates.
TEST(ChildPopups, OpenBelowTheButtonAndCloseAgain) {
    TOwned<TTBRootItem> root = MakeOwned<TTBRootItem>(nullptr);
    TTBItem* first = New<TTBItem>(nullptr);
    first->SetCaption("First");
    root->Add(first);
    TPopupSubmenu* file = New<TPopupSubmenu>(nullptr);
    file->SetCaption("File");
    TPopupEvents events;
    file->OnPopup = TTBPopupEvent(&events, &TPopupEvents::Popup);
    root->Add(file);
    for (const char* c : {"Open", "Save"}) {
        TTBItem* sub = New<TTBItem>(nullptr);
        sub->SetCaption(c);
        file->Add(sub);
    }
    TViewWindow host(root.get(), true);
    host.Show();
    TTBView* view = host.View();
    TTBItemViewer* fileViewer = view->Find(file);
    // OpenChildPopup acts on the view's current selection, which is the File viewer here. Passing
    // true opens the popup as if from the keyboard, so the popup's own selection is checked below.
    view->Select(fileViewer, false);
    ASSERT_TRUE(view->OpenChildPopup(true));

    EXPECT_EQ(view->OpenViewer(), fileViewer);
    TTBView* popupView = view->OpenViewerView();
    ASSERT_NE(popupView, nullptr);
    EXPECT_EQ(popupView->ParentView(), view);
    EXPECT_TRUE(view->State().Contains(vsDropDownMenus));
    EXPECT_EQ(events.Seen, std::vector<std::string>{"File"});
    ASSERT_NE(popupView->Selected(), nullptr);
    EXPECT_EQ(popupView->Selected()->Item()->Caption(), "Open") << "opened from the keyboard: the first item";

    TWinControl* window = view->OpenViewerWindow();
    RECT wr{};
    GetWindowRect(window->Handle(), &wr);
    // The expected top-left corner is the File button's bottom-left corner, converted from the
    // host's client coordinates to screen coordinates.
    const POINT below = host.ScreenPoint(fileViewer->BoundsRect.Left, fileViewer->BoundsRect.Bottom);
    EXPECT_EQ(wr.left, below.x) << "below the button, left-aligned";
    EXPECT_EQ(wr.top, below.y);
    EXPECT_TRUE(IsWindowVisible(window->Handle()));

    // Closing the popup leaves the view with no open viewer and no popup window.
    view->CloseChildPopups();
    EXPECT_EQ(view->OpenViewer(), nullptr);
    EXPECT_EQ(view->OpenViewerWindow(), nullptr);
}

TEST(ChildPopups, AComboOpensFromItsArrowPart) {
    TOwned<TTBRootItem> root = MakeOwned<TTBRootItem>(nullptr);
    TPopupSubmenu* combo = New<TPopupSubmenu>(nullptr);
    combo->SetCaption("Go");
    combo->SetDropdownCombo(true);
    root->Add(combo);
    TTBItem* sub = New<TTBItem>(nullptr);
    sub->SetCaption("Somewhere");
    combo->Add(sub);
    TViewWindow host(root.get(), true);
    host.Show();
    TTBItemViewer* v = host.View()->Find(combo);
    host.View()->Select(v, true);
    bool onMenu = false;
    // x is three pixels from the combo button's right edge, which falls in its arrow part, and y =
    // 5 lies inside the button's height.
    v->MouseDown({}, v->BoundsRect.Width() - 3, 5, onMenu);
    EXPECT_EQ(host.View()->OpenViewer(), v) << "the arrow part opens the popup";
    EXPECT_FALSE(host.View()->Capture());
    host.View()->CloseChildPopups();
    // x = 3 falls in the left, button part of the combo. No popup opens, and the view holds mouse
    // capture, as it does for a press on a plain button.
    v->MouseDown({}, 3, 5, onMenu);
    EXPECT_EQ(host.View()->OpenViewer(), nullptr);
    EXPECT_TRUE(host.View()->Capture()) << "the button part captures instead";
    // The capture is released so it does not outlast the test.
    host.View()->CancelCapture();
}
