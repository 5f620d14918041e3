// The tool window: its client-area size with and without a parent, docked full size and stretched, its
// limits, and its client size in the saved positions (ignored when it cannot be resized).

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "forms/Forms.h"
#include "rtl/IniFiles.h"
#include "rtl/Text.h"
#include "tests/support/RealInput.h"
#include "toolbar/TBDockPositions.h"
#include "toolbar/TBToolWindow.h"

namespace {

class ToolWindow : public ::testing::Test {
protected:
    void SetUp() override {
        Form.reset(New<TForm>(Application, TCreateNew{}));
        Form->SetBounds(100, 100, 500, 400);
        Form->SetClientWidth(480);
        Form->SetClientHeight(360);
        Form->Show();
    }
    TTBDock* AddDock(TTBDockPosition position, const char* name) {
        auto* dock = New<TTBDock>(Form.get());
        dock->SetName(name);
        dock->SetPosition(position);
        dock->SetParent(Form.get());
        return dock;
    }
    TTBToolWindow* AddWindow(const char* name, int clientWidth, int clientHeight) {
        auto* w = New<TTBToolWindow>(Form.get());
        w->SetName(name);
        w->SetClientAreaSize(clientWidth, clientHeight);
        return w;
    }
    TOwned<TForm> Form;
};

TEST_F(ToolWindow, StartsAt32By32AndRemembersItsClientSize) {
    TOwned<TTBToolWindow> loose(New<TTBToolWindow>(nullptr));
    EXPECT_EQ(loose->Width(), 32);
    EXPECT_EQ(loose->Height(), 32);
    EXPECT_EQ(loose->ClientAreaWidth(), 32);
    loose->SetClientAreaSize(70, 40);  // without a parent: the whole size
    EXPECT_EQ(loose->Width(), 70);
    EXPECT_EQ(loose->BarWidth(), 70);
    EXPECT_EQ(loose->BarHeight(), 40);
}

TEST_F(ToolWindow, DockedClientAreaExcludesTheFrame) {
    TTBDock* top = AddDock(dpTop, "Top");
    TTBToolWindow* w = AddWindow("Tools", 90, 40);
    w->SetParent(top);
    EXPECT_EQ(w->ClientAreaWidth(), 90);
    EXPECT_EQ(w->ClientAreaHeight(), 40);
    EXPECT_GT(w->Width(), 90);
    w->SetClientAreaWidth(120);
    EXPECT_EQ(w->ClientAreaWidth(), 120);
    EXPECT_EQ(w->ClientAreaHeight(), 40);
    EXPECT_EQ(w->BarWidth(), 120);
}

TEST_F(ToolWindow, FullSizeOnALeftDockTakesTheDocksWholeHeight) {
    TTBDock* left = AddDock(dpLeft, "Left");
    TTBToolWindow* w = AddWindow("Tools", 60, 50);
    w->SetFullSize(true);
    w->SetParent(left);
    ASSERT_GT(left->ClientHeight(), 100);
    EXPECT_EQ(w->Height(), left->ClientHeight());
    EXPECT_EQ(w->ClientAreaWidth(), 60);
    w->SetFullSize(false);
    EXPECT_EQ(w->ClientAreaHeight(), 50);
}

// Stretched, the window asks only for its minimum length; the dock then widens it to the row.
TEST_F(ToolWindow, StretchOnATopDockAsksForTheMinimumWidth) {
    TTBDock* top = AddDock(dpTop, "Top");
    TTBToolWindow* w = AddWindow("Tools", 150, 30);
    w->SetMinClientWidth(40);
    w->SetStretch(true);
    w->SetParent(top);
    EXPECT_EQ(w->GetBaseSize().X, 40);
    EXPECT_EQ(w->GetBaseSize().Y, 30);
    EXPECT_EQ(w->ClientAreaHeight(), 30);
    EXPECT_GT(w->ClientAreaWidth(), 150);
}

// Sized by a person at its floating frame, the window stops at its client limits, however far the pointer
// goes; without limits of its own it keeps 32 pixels at least.
TEST_F(ToolWindow, SizingTheFloatingFrameStopsAtTheClientLimits) {
    TTBToolWindow* w = AddWindow("Tools", 100, 60);
    w->SetParent(AddDock(dpTop, "Top"));
    w->SetHideWhenInactive(false);
    ASSERT_TRUE(realinput::Activate(Form->Handle()));
    w->SetFloating(true);
    w->SetFloatingPosition({600, 300});
    realinput::Settle();
    ASSERT_NE(w->FloatingParent(), nullptr);
    struct Step {
        const char* What;
        int MinWidth, MaxWidth;  // -1: as they are
        int Travel;
        int Expected;
    };
    for (const Step& step : {Step{"in, the default limits", -1, -1, -400, 32}, Step{"out past the maximum", 60, 160, 250, 160},
                             Step{"in past the minimum", 60, 160, -300, 60}, Step{"out without a maximum", 60, 0, 140, 200}}) {
        SCOPED_TRACE(step.What);
        if (step.MinWidth >= 0) w->SetMinClientWidth(step.MinWidth);
        if (step.MaxWidth >= 0) w->SetMaxClientWidth(step.MaxWidth);
        RECT r;
        GetWindowRect(w->FloatingParent()->Handle(), &r);
        const int middle = (r.top + r.bottom) / 2;
        ASSERT_EQ(SendMessageW(w->FloatingParent()->Handle(), WM_NCHITTEST, 0, MAKELPARAM(r.right - 1, middle)), HTRIGHT);
        realinput::DragAsAPerson(POINT{r.right - 1, middle},
                                 {POINT{r.right - 1 + step.Travel / 2, middle}, POINT{r.right - 1 + step.Travel, middle}});
        EXPECT_EQ(w->ClientAreaWidth(), step.Expected);
        EXPECT_EQ(w->ClientAreaHeight(), 60);
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

class ToolWindowPositions : public ToolWindow {
protected:
    void SetUp() override {
        ToolWindow::SetUp();
        wchar_t folder[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        IniPath = WideToUtf8(folder) + "mq_tool_window_positions.ini";
        DeleteFileW(Utf8ToWide(IniPath).c_str());
    }
    void TearDown() override { DeleteFileW(Utf8ToWide(IniPath).c_str()); }
    std::string IniPath;
};

TEST_F(ToolWindowPositions, ClientSizeIsSavedAndReadOnlyWhenResizable) {
    TTBDock* top = AddDock(dpTop, "Top");
    TTBToolWindow* w = AddWindow("Tools", 100, 44);
    w->SetParent(top);
    TBIniSavePositions(Form.get(), IniPath, "Pos_");
    {
        TIniFile ini(IniPath);
        EXPECT_EQ(ini.ReadInteger("Pos_Tools", "ClientWidth", -1), 100);
        EXPECT_EQ(ini.ReadInteger("Pos_Tools", "ClientHeight", -1), 44);
        ini.WriteInteger("Pos_Tools", "ClientWidth", 130);
        ini.WriteInteger("Pos_Tools", "ClientHeight", 36);
    }
    w->SetResizable(false);
    TBIniLoadPositions(Form.get(), IniPath, "Pos_");
    EXPECT_EQ(w->ClientAreaWidth(), 100);
    EXPECT_EQ(w->ClientAreaHeight(), 44);

    w->SetResizable(true);
    TBIniLoadPositions(Form.get(), IniPath, "Pos_");
    EXPECT_EQ(w->ClientAreaWidth(), 130);
    EXPECT_EQ(w->ClientAreaHeight(), 36);
}

// A hand-edited size comes back within the window's limits, as a resize by the user would leave it: adding
// the frame must not overflow, and the window must not shrink to nothing on its dock.
class StoredToolWindowSize : public ToolWindowPositions, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(StoredToolWindowSize, ComesBackWithinTheWindowsLimits) {
    const auto [stored, expected] = GetParam();
    TTBDock* top = AddDock(dpTop, "Top");
    TTBToolWindow* w = AddWindow("Tools", 100, 44);
    w->SetParent(top);
    TBIniSavePositions(Form.get(), IniPath, "Pos_");
    {
        TIniFile ini(IniPath);
        ini.WriteInteger("Pos_Tools", "ClientWidth", stored);
        ini.WriteInteger("Pos_Tools", "ClientHeight", stored);
    }
    TBIniLoadPositions(Form.get(), IniPath, "Pos_");
    EXPECT_EQ(w->BarWidth(), expected);
    EXPECT_EQ(w->BarHeight(), expected);
    EXPECT_EQ(w->Width() - w->ClientWidth(), 10);  // the docked frame and handle, as before
    EXPECT_EQ(w->Height() - w->ClientHeight(), 4);
    // The system keeps a window within 32767 pixels: the client area is what is left of that.
    EXPECT_EQ(w->ClientWidth(), std::min(expected, 32767 - 10));
    EXPECT_EQ(w->ClientHeight(), std::min(expected, 32767 - 4));
    EXPECT_EQ(top->Height(), w->Height());
}

INSTANTIATE_TEST_SUITE_P(Values, StoredToolWindowSize,
                         ::testing::Values(std::pair{INT_MAX, 32767}, std::pair{100000000, 32767},
                                           std::pair{INT_MIN, 32}, std::pair{-5, 32}, std::pair{0, 32}));

}  // namespace
