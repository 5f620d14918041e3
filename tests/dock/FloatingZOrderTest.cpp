// A floating window stays above the form it belongs to, as the person sees the screen: on every road that
// makes it float or shows it again, the window under the floating window's centre is its floating form.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DockTestSupport.h"
#include "rtl/Text.h"
#include "tests/support/RealInput.h"
#include "toolbar/TBDockPositions.h"

namespace {

using namespace realinput;

std::string IniPath() {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    return WideToUtf8(folder) + "mq_dock_zorder.ini";
}

class FloatingZOrder : public ::testing::Test {
protected:
    void SetUp() override {
        Top = F.AddDock(dpTop, "TopDock");
        W = F.AddWindow(Top, "Bar", 0, 0);
        W->Content = {80, 40};
        ASSERT_TRUE(Activate(F.Form->Handle()));
        Settle();
    }
    void TearDown() override {
        ParkPointer(F.Form->Handle());
        DeleteFileW(Utf8ToWide(Path).c_str());
    }

    // What the person sees at the floating window's centre: its floating form, its own form, or another
    // window.
    static std::string SeenAtCentreOf(TTBCustomDockableWindow* w, TCustomForm* form) {
        RECT r;
        GetWindowRect(w->Handle(), &r);
        HWND seen = GetAncestor(WindowFromPoint(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}), GA_ROOT);
        if (w->FloatingParent() && seen == w->FloatingParent()->Handle()) return "the floating form";
        if (seen == form->Handle()) return "its own form";
        return "another window, " + TextOf(seen);
    }
    // Waits until the floating form shows at the window's centre and stays there: the form watches its
    // place for a second after it was shown or moved, and a late exposure of its own form may raise that
    // one meanwhile.
    static void ExpectSeenAbove(TTBCustomDockableWindow* w, TCustomForm* form) {
        ASSERT_TRUE(w->Floating());
        ASSERT_NE(w->FloatingParent(), nullptr);
        EXPECT_TRUE(WaitUntilSteady(
            "the floating form at the window's centre", [&] { return SeenAtCentreOf(w, form); },
            [](const std::string& seen) { return seen == "the floating form"; }, kSteadyRounds))
            << "seen last: " << SeenAtCentreOf(w, form);
    }
    // Rounds of at least a millisecond each in which the place must hold.
    static constexpr int kSteadyRounds = 500;

    // A point of the form's caption, where a click activates it and moves nothing.
    POINT CaptionPoint() const {
        RECT r;
        GetWindowRect(F.Form->Handle(), &r);
        return POINT{r.left + 60, r.top + GetSystemMetrics(SM_CYCAPTION) / 2 + 2};
    }
    // Somewhere over the form's client area, away from the dock.
    POINT FormPoint(int x, int y) const {
        POINT p{x, y};
        ClientToScreen(F.Form->Handle(), &p);
        return p;
    }
    TPoint FormPlace(int x, int y) const {
        const POINT p = FormPoint(x, y);
        return TPoint{p.x, p.y};
    }

    TDockForm F;
    TCountingDock* Top = nullptr;
    TTestDockable* W = nullptr;
    std::string Path = IniPath();
};

TEST_F(FloatingZOrder, CreatedFloatingOverItsForm) {
    W->SetFloating(true);
    W->SetFloatingPosition(FormPlace(150, 150));
    Settle();
    ExpectSeenAbove(W, F.Form.get());
    // The person clicks the form's caption: the form comes to the front, its floating window with it.
    ASSERT_TRUE(ClickAt(CaptionPoint()));
    ExpectSeenAbove(W, F.Form.get());
}

TEST_F(FloatingZOrder, DraggedOffItsDock) {
    RECT handle;
    GetWindowRect(W->Handle(), &handle);
    const POINT from{handle.left + 4, handle.top + 6};
    // Off the dock, and to and fro over the form a few times, as a hand goes before it lets go.
    std::vector<POINT> path;
    for (int i = 0; i < 8; ++i) path.push_back(FormPoint(150 + 10 * (i % 2), 120 + 20 * (i % 2)));
    DragAsAPerson(from, path);
    ExpectSeenAbove(W, F.Form.get());
    ASSERT_TRUE(ClickAt(CaptionPoint()));
    ExpectSeenAbove(W, F.Form.get());
}

// The form loads the stored positions while it is being shown, as a program does in its OnShow.
struct TLoadOnShow {
    std::string Path;
    void OnShow(TObject* sender) { TBIniLoadPositions(static_cast<TComponent*>(sender), Path, ""); }
};

TEST_F(FloatingZOrder, MadeFloatingByPositionsLoadedWhileTheFormShows) {
    W->SetFloating(true);
    W->SetFloatingPosition(FormPlace(150, 150));
    const POINT place = FormPoint(150, 150);
    TBIniSavePositions(F.Form.get(), Path, "");
    // The same form made anew, as the program starts again: it loads the positions while it shows.
    TOwned<TForm> form(New<TForm>(Application, TCreateNew{}));
    form->SetBounds(100, 100, 500, 400);
    auto* dock = New<TCountingDock>(form.get());
    dock->SetName("TopDock");
    dock->SetParent(form.get());
    auto* w = New<TTestDockable>(form.get());
    w->SetName("Bar");
    w->Content = {80, 40};
    w->SetParent(dock);
    F.Form->Hide();
    TLoadOnShow loader{Path};
    form->OnShow = TNotifyEvent(&loader, &TLoadOnShow::OnShow);
    form->Show();
    Settle();
    ASSERT_TRUE(w->Floating());
    ASSERT_EQ(w->FloatingParent()->Left(), place.x);
    ExpectSeenAbove(w, form.get());
    RECT r;
    GetWindowRect(form->Handle(), &r);
    ASSERT_TRUE(ClickAt(POINT{r.left + 60, r.top + GetSystemMetrics(SM_CYCAPTION) / 2 + 2}));
    ExpectSeenAbove(w, form.get());
    ParkPointer(form->Handle());
}

// Hidden while another application is active, the floating window shows again above its form once the
// person clicks the form's caption.
TEST_F(FloatingZOrder, ShownAgainWhenTheApplicationIsEnteredByTheFormsCaption) {
    ASSERT_TRUE(W->HideWhenInactive());
    W->SetFloating(true);
    W->SetFloatingPosition(FormPlace(150, 150));
    Settle();
    ExpectSeenAbove(W, F.Form.get());
    HWND floating = W->FloatingParent()->Handle();
    const auto shown = [&] { return IsWindowVisible(floating) != FALSE; };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TOtherThreadWindow other(POINT{900, 700});
        ASSERT_TRUE(Activate(other.Handle()));
        ASSERT_TRUE(WaitFor("the floating form shown while another application is active", shown, false));
        ASSERT_TRUE(ClickAt(CaptionPoint()));
        ASSERT_TRUE(WaitFor("the floating form shown once the form's caption was clicked", shown, true));
        ExpectSeenAbove(W, F.Form.get());
    }
}

}  // namespace
