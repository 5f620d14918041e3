// A toolbar being designed: the control items a designer drops in get names of their own, a toolbar lying
// loose on a form shows its outline, and a menu bar's hooks are only counted, none installed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/StdCtrls.h"
#include "TBToolbarTestSupport.h"
#include "toolbar/TBHook.h"

using namespace tbtoolbar;

namespace {

struct WrapperNameCase {
    const char* name;
    bool designing;
    std::vector<std::string> taken;     // names the form already uses
    std::vector<std::string> expected;  // the names of the two wrappers
};

class ToolbarWrapperNames : public ::testing::TestWithParam<WrapperNameCase> {};

// Two controls dropped on a toolbar: at design time each wrapper takes the first free "TBControlItem<n>" of
// the form; at run time wrappers stay nameless.
TEST_P(ToolbarWrapperNames, FirstFreeNumberOfTheForm) {
    const WrapperNameCase& c = GetParam();
    TToolbarForm f;
    TTBToolbar* bar = f.MakeToolbar("Bar", 1);
    bar->SetParent(f.Form.get());
    for (const std::string& taken : c.taken) New<TTBItem>(f.Form.get())->SetName(taken);
    f.Form->SetDesigning(c.designing);
    ASSERT_EQ(bar->ComponentState().Contains(csDesigning), c.designing);
    std::vector<std::string> names;
    for (int i = 0; i < 2; ++i) {
        auto* edit = New<TEdit>(f.Form.get());
        edit->SetBounds(0, 0, 40, 20);
        edit->SetParent(bar);
        TTBControlItem* wrapper = bar->FindWrapper(edit);
        ASSERT_NE(wrapper, nullptr);
        EXPECT_EQ(wrapper->Owner(), f.Form.get());
        EXPECT_EQ(bar->Items()->IndexOf(wrapper), 1 + i);  // appended after the button
        names.push_back(wrapper->Name());
    }
    EXPECT_EQ(names, c.expected);
    if (c.designing) {
        EXPECT_EQ(f.Form->FindComponent(c.expected[0]), bar->Items()->Items(1));
        EXPECT_EQ(f.Form->FindComponent(c.expected[1]), bar->Items()->Items(2));
    }
    f.Form->SetDesigning(false);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolbarWrapperNames,
    ::testing::Values(WrapperNameCase{"design", true, {}, {"TBControlItem1", "TBControlItem2"}},
                      WrapperNameCase{"firstTaken", true, {"TBControlItem1"}, {"TBControlItem2", "TBControlItem3"}},
                      WrapperNameCase{"gap", true, {"TBControlItem2"}, {"TBControlItem1", "TBControlItem3"}},
                      WrapperNameCase{"otherNamesDontCount", true, {"TBControlItem", "ControlItem1"},
                                      {"TBControlItem1", "TBControlItem2"}},
                      WrapperNameCase{"runTime", false, {}, {"", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// The client area's border rows in the printed window: how many pixels of each are button shadow.
struct TBorderCount {
    int Top = 0, Bottom = 0, Left = 0, Right = 0, Width = 0, Height = 0;
};

TBorderCount ShadowOnTheClientBorder(TTBToolbar* bar, const std::string& shotName) {
    TPrinted shot(bar->Handle());
    shot.Save(shotName);
    RECT w;
    GetWindowRect(bar->Handle(), &w);
    POINT o{0, 0};
    ClientToScreen(bar->Handle(), &o);
    o.x -= w.left;
    o.y -= w.top;
    TBorderCount n;
    n.Width = bar->ClientWidth();
    n.Height = bar->ClientHeight();
    const COLORREF shadow = ColorToRGB(clBtnShadow);
    for (int x = 0; x < n.Width; ++x) {
        n.Top += shot.At(o.x + x, o.y) == shadow;
        n.Bottom += shot.At(o.x + x, o.y + n.Height - 1) == shadow;
    }
    for (int y = 0; y < n.Height; ++y) {
        n.Left += shot.At(o.x, o.y + y) == shadow;
        n.Right += shot.At(o.x + n.Width - 1, o.y + y) == shadow;
    }
    return n;
}

bool Dotted(int count, int length) { return count >= length / 4 && count < length; }

// Not docked at design time (loose on a form, or floating), the toolbar outlines its client area with a
// dotted shadow line; at run time, or docked at design time, there is no outline.
TEST(ToolbarDesign, LooseToolbarShowsADottedOutline) {
    TToolbarForm f;
    TTBDock* dock = f.AddDock(dpTop, "Top");
    // Without items and sized by hand, so that nothing is drawn over the client area's border.
    TTBToolbar* loose = f.MakeToolbar("Loose", 0);
    loose->SetAutoResize(false);
    loose->SetParent(f.Form.get());
    loose->SetBounds(20, 80, 120, 40);
    TTBToolbar* docked = f.MakeToolbar("Docked", 0);
    docked->SetParent(dock);
    f.Show();
    ASSERT_EQ(loose->ClientWidth(), 120);
    ASSERT_GT(docked->ClientWidth(), 0);

    const TBorderCount run = ShadowOnTheClientBorder(loose, "Toolbar_LooseAtRunTime");
    EXPECT_EQ(run.Top + run.Bottom + run.Left + run.Right, 0);

    f.Form->SetDesigning(true);
    const TBorderCount design = ShadowOnTheClientBorder(loose, "Toolbar_LooseAtDesignTime");
    EXPECT_PRED2(Dotted, design.Top, design.Width);
    EXPECT_PRED2(Dotted, design.Bottom, design.Width);
    EXPECT_PRED2(Dotted, design.Left, design.Height);
    EXPECT_PRED2(Dotted, design.Right, design.Height);

    const TBorderCount dockedDesign = ShadowOnTheClientBorder(docked, "Toolbar_DockedAtDesignTime");
    EXPECT_EQ(dockedDesign.Top + dockedDesign.Bottom + dockedDesign.Left + dockedDesign.Right, 0)
        << dockedDesign.Width << " x " << dockedDesign.Height;

    // Floating is not docked either: outlined.
    f.Form->SetDesigning(false);
    docked->SetFloating(true);
    Application->ProcessMessages();
    ASSERT_TRUE(docked->Floating());
    f.Form->SetDesigning(true);
    const TBorderCount floating = ShadowOnTheClientBorder(docked, "Toolbar_FloatingAtDesignTime");
    EXPECT_PRED2(Dotted, floating.Top, floating.Width);
    EXPECT_PRED2(Dotted, floating.Left, floating.Height);
    f.Form->SetDesigning(false);
}

// A menu bar being designed registers its message callback without installing or counting the system
// hook, and takes no part in the application window's hook; the registration goes with MenuBar off. The
// chevron's priority list is left alone while designing.
TEST(ToolbarDesign, MenuBarHooksAreOnlyCounted) {
    TToolbarForm f;
    TTBToolbar* bar = f.MakeToolbar("Menu", 2);
    bar->SetParent(f.AddDock(dpTop, "Top"));
    f.Form->SetDesigning(true);
    // Counted once the docked window made its own registrations.
    const int usage = TBHookState::UsageCount(TBHookState::hkGetMessage);
    const bool installed = TBHookState::Installed(TBHookState::hkGetMessage);
    const int registrations = std::max(TBHookState::RegistrationCount(), 0);
    const int mainHooks = TTBCustomToolbar::MainWindowHookCount();

    bar->SetMenuBar(true);
    EXPECT_TRUE(bar->HookRegistered());
    EXPECT_EQ(TBHookState::RegistrationCount(), registrations + 1);
    EXPECT_EQ(TBHookState::UsageCount(TBHookState::hkGetMessage), usage);
    EXPECT_EQ(TBHookState::Installed(TBHookState::hkGetMessage), installed);
    EXPECT_TRUE(bar->ProcessShortCuts());  // the menu bar's other settings follow as usual
    EXPECT_FALSE(bar->MainWindowHookInstalled());
    EXPECT_EQ(TTBCustomToolbar::MainWindowHookCount(), mainHooks);

    bar->SetChevronMoveItems(true);
    EXPECT_FALSE(bar->View()->UsePriorityList());

    bar->SetMenuBar(false);
    EXPECT_FALSE(bar->HookRegistered());
    EXPECT_EQ(std::max(TBHookState::RegistrationCount(), 0), registrations);
    EXPECT_EQ(TBHookState::UsageCount(TBHookState::hkGetMessage), usage);
    EXPECT_EQ(TBHookState::Installed(TBHookState::hkGetMessage), installed);

    // Out of design, the same settings take the application window's hook.
    f.Form->SetDesigning(false);
    bar->SetProcessShortCuts(true);
    EXPECT_TRUE(bar->MainWindowHookInstalled());
    EXPECT_EQ(TTBCustomToolbar::MainWindowHookCount(), mainHooks + 1);
    bar->SetChevronMoveItems(true);
    EXPECT_TRUE(bar->View()->UsePriorityList());
}

// A menu bar switched on and off while designed leaves a running menu bar its message hook.
TEST(ToolbarDesign, ADesignedMenuBarLeavesTheRunningOnesHook) {
    const bool installedBefore = TBHookState::Installed(TBHookState::hkGetMessage);
    {
        TToolbarForm running, designed;
        TTBToolbar* live = running.MakeToolbar("Live", 1);
        live->SetMenuBar(true);
        TTBToolbar* draft = designed.MakeToolbar("Draft", 1);
        designed.Form->SetDesigning(true);
        draft->SetMenuBar(true);
        draft->SetMenuBar(false);
        EXPECT_TRUE(live->HookRegistered());
        EXPECT_TRUE(TBHookState::Installed(TBHookState::hkGetMessage));
        draft->SetMenuBar(true);  // freed while registered
        designed.Form->SetDesigning(false);
    }
    EXPECT_EQ(TBHookState::Installed(TBHookState::hkGetMessage), installedBefore);
}

}  // namespace
