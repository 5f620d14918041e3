// The dockable panel on real windows: sizes per dock side and caption rotation, clamps, floating and back,
// saved sizes, hit codes, the themed frame and colour, and the docked resize drag with the real mouse.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <stdexcept>

#include "forms/Dialogs.h"
#include "forms/ExtCtrls.h"
#include "rtl/IniFiles.h"
#include "rtl/SysUtils.h"
#include "tbk/TBKFloating.h"
#include "tests/tbk/DockablePanelSupport.h"
#include "tests/tbk/TbkTestSupport.h"
#include "toolbar/TBDockPositions.h"

namespace {

namespace ri = realinput;

class DockablePanels : public ::testing::Test {
protected:
    void SetUp() override {
        Top = F.AddDock(dpTop, "TopDock");
        Left = F.AddDock(dpLeft, "LeftDock");
        Right = F.AddDock(dpRight, "RightDock");
        Bottom = F.AddDock(dpBottom, "BottomDock");
        Application->ProcessMessages();
    }
    void TearDown() override {
        if (UsedRealInput) ri::ParkPointer(F.Form->Handle());
    }
    TPanelForm F;
    TTBDock* Top = nullptr;
    TTBDock* Left = nullptr;
    TTBDock* Right = nullptr;
    TTBDock* Bottom = nullptr;
    bool UsedRealInput = false;
};

TEST_F(DockablePanels, Defaults) {
    TTBKDockablePanel* p = F.AddPanel(nullptr, "P");
    EXPECT_EQ(p->Width(), 128);
    EXPECT_EQ(p->Height(), 128);
    EXPECT_EQ(p->DockedWidth(), 128);
    EXPECT_EQ(p->FloatingWidth(), 0);
    EXPECT_EQ(p->Color(), clNone);
    EXPECT_TRUE(p->CloseButtonWhenDocked());
    EXPECT_FALSE(p->DblClickUndock());
    EXPECT_TRUE(p->FullSize());
    EXPECT_EQ(GetWinViewType(p), 0x4001 | 0x400);
    p->SetResizable(false);
    EXPECT_EQ(GetWinViewType(p), 0x4001);
}

// Sizes on each dock side with each caption rotation: the docked frame is 2 pixels on every side plus the
// caption band at the top or, for a vertical caption, down the left side.
TEST_F(DockablePanels, SizesPerDockSideAndCaptionRotation) {
    const int s = SmallCaption();
    struct Case {
        TTBDockPosition Side;
        TDPCaptionRotation Rotation;
        bool VerticalCaption;
    };
    const Case cases[] = {
        {dpLeft, dpcrAuto, false},      {dpLeft, dpcrAlwaysHorz, false},  {dpLeft, dpcrAlwaysVert, true},
        {dpTop, dpcrAuto, true},        {dpTop, dpcrAlwaysHorz, false},   {dpTop, dpcrAlwaysVert, true},
        {dpRight, dpcrAuto, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Side) + "/" + std::to_string(c.Rotation));
        TTBDock* dock = c.Side == dpTop ? Top : c.Side == dpLeft ? Left : Right;
        TTBKDockablePanel* p = F.AddPanel(nullptr, "Sized");
        p->SetCaptionRotation(c.Rotation);
        p->SetParent(dock);
        Application->ProcessMessages();
        EXPECT_EQ(p->IsVertCaption(), c.VerticalCaption);
        const TPoint nc{4 + (c.VerticalCaption ? s : 0), 4 + (c.VerticalCaption ? 0 : s)};
        EXPECT_EQ(p->CalcNCSizes(), nc);
        EXPECT_EQ(p->Width() - p->ClientWidth(), nc.X);
        EXPECT_EQ(p->Height() - p->ClientHeight(), nc.Y);
        if (c.Side == dpTop) {
            // Across the dock's client width; 128 client pixels high.
            EXPECT_EQ(p->Width(), dock->ClientWidth());
            EXPECT_EQ(p->ClientHeight(), 128);
            EXPECT_EQ(dock->ClientHeight(), 128 + nc.Y);
        } else {
            // 128 client pixels wide, whatever frame lies across the row.
            EXPECT_EQ(p->ClientWidth(), 128);
            EXPECT_EQ(p->Height(), dock->ClientHeight());
            EXPECT_EQ(dock->ClientWidth(), 128 + nc.X);
        }
        p->Free();
        Application->ProcessMessages();
    }
}

TEST_F(DockablePanels, SettersClampAndFollowTheDockSide) {
    TTBKDockablePanel* p = F.AddPanel(Left, "P");
    p->SetMinClientWidth(3);
    EXPECT_EQ(p->MinClientWidth(), 8);
    p->SetMinClientWidth(40);
    p->SetDockedWidth(20);
    EXPECT_EQ(p->DockedWidth(), 40);
    EXPECT_EQ(p->ClientWidth(), 40);
    p->SetDockedWidth(90);
    EXPECT_EQ(p->Width(), 94);
    Application->ProcessMessages();
    EXPECT_EQ(Left->ClientWidth(), 94);
    // A size set from outside is recorded for the state the panel is in.
    p->SetBounds(p->Left(), p->Top(), 104, p->Height());
    EXPECT_EQ(p->DockedWidth(), 100);
    // The height belongs to the dock on a left dock.
    const int height = p->Height();
    p->SetDockedHeight(70);
    EXPECT_EQ(p->DockedHeight(), 70);
    EXPECT_EQ(p->Height(), height);
    p->SetFloatingWidth(-5);
    EXPECT_EQ(p->FloatingWidth(), 0);
    p->SetSplitWidth(-3);
    EXPECT_EQ(p->SplitWidth(), 0);
    p->SetSnapDistance(-1);
    EXPECT_EQ(p->SnapDistance(), 0);
}

// The floating size not known yet comes from the dock left: from a left dock the docked width and the
// height the panel had there, from a top dock the width it had there and the docked height.
TEST_F(DockablePanels, FloatingTakesItsSizeFromTheDockLeft) {
    TTBKDockablePanel* fromLeft = F.AddPanel(Left, "FromLeft");
    fromLeft->SetDockedWidth(100);
    const int leftClientHeight = fromLeft->ClientHeight();
    fromLeft->SetFloating(true);
    Application->ProcessMessages();
    EXPECT_TRUE(fromLeft->Floating());
    EXPECT_EQ(fromLeft->FloatingWidth(), 100);
    EXPECT_EQ(fromLeft->FloatingHeight(), leftClientHeight);
    EXPECT_EQ(fromLeft->ClientWidth(), 100);
    EXPECT_EQ(fromLeft->ClientHeight(), leftClientHeight);
    EXPECT_EQ(GetWinViewType(fromLeft), 0x4801 | 0x400);

    TTBKDockablePanel* fromTop = F.AddPanel(Top, "FromTop");
    const int topClientWidth = fromTop->ClientWidth();
    fromTop->SetFloating(true);
    Application->ProcessMessages();
    EXPECT_EQ(fromTop->FloatingWidth(), topClientWidth);
    EXPECT_EQ(fromTop->FloatingHeight(), 128);

    // Back on a dock, the docked size stands; the floating size is kept for the next time.
    fromLeft->SetFloatingWidth(150);
    fromLeft->SetParent(Left);
    Application->ProcessMessages();
    EXPECT_EQ(fromLeft->ClientWidth(), 100);
    fromLeft->SetFloating(true);
    Application->ProcessMessages();
    EXPECT_EQ(fromLeft->ClientWidth(), 150);
    fromLeft->SetBounds(0, 0, 170, 90);
    EXPECT_EQ(fromLeft->FloatingWidth(), 170);
    EXPECT_EQ(fromLeft->FloatingHeight(), 90);
    EXPECT_EQ(fromLeft->DockedWidth(), 100);
}

// Floating, the panel lives in the themed floating parent, which takes the snap distance.
TEST_F(DockablePanels, FloatsInTheThemedFloatingParentWithItsSnapDistance) {
    TTBKDockablePanel* p = F.AddPanel(Left, "Snapping");
    p->SetSnapDistance(12);
    p->SetFloating(true);
    Application->ProcessMessages();
    auto* floating = dynamic_cast<TTBKFloatingWindowParent*>(p->FloatingParent());
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(p->Parent(), floating);
    EXPECT_EQ(floating->SnapDistance(), 12);
    p->SetSnapDistance(20);
    EXPECT_EQ(floating->SnapDistance(), 20);
    // Its frame is the theme's floating border for a resizable panel.
    TPoint border;
    CurrentTheme->GetViewBorder(0x4C01, border);
    EXPECT_EQ(p->GetFloatingBorderSize(), border);
    // As it shows on the screen, the panel inside the themed frame.
    RedrawWindow(floating->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const RECT w = WindowRectOf(floating);
    HDC screen = GetDC(nullptr);
    mq::testing::SaveTestShot("DockablePanel_Floating", screen, w);
    ReleaseDC(nullptr, screen);
}

// A theme whose floating frame is wider than the default one.
class TWideFrameTheme : public TTBKDefaultTheme {
    MQ_CLASS(TWideFrameTheme, TTBKDefaultTheme)
public:
    using TTBKDefaultTheme::TTBKDefaultTheme;
    void GetViewBorder(int viewType, TPoint& border) override {
        TTBKDefaultTheme::GetViewBorder(viewType, border);
        if ((viewType & TVT_DOCKPANEL) && (viewType & TVT_FLOATING)) border = {border.X + 5, border.Y + 5};
    }
};
MQ_DEFINE_CLASS(TWideFrameTheme)

// A theme change that widens the floating frame keeps the panel's size and its place on the screen: the
// floating form grows around it.
TEST_F(DockablePanels, AThemeChangeKeepsTheFloatingClientAreaInPlace) {
    if (!IsTBKThemeAvailable("WideFrame")) RegisterTBKTheme("WideFrame", ThemeClassOf<TWideFrameTheme>());
    TTBKDockablePanel* p = F.AddPanel(Left, "Framed");
    p->SetFloating(true);
    Application->ProcessMessages();
    auto clientOrigin = [&] {
        POINT origin{0, 0};
        ClientToScreen(p->Handle(), &origin);
        return origin;
    };
    const POINT origin = clientOrigin();
    const TPoint size{p->ClientWidth(), p->ClientHeight()};
    const RECT before = WindowRectOf(p->FloatingParent());
    TBKSetTheme("WideFrame");
    Application->ProcessMessages();
    EXPECT_EQ(TPoint(p->ClientWidth(), p->ClientHeight()), size);
    EXPECT_EQ(clientOrigin().x, origin.x);
    EXPECT_EQ(clientOrigin().y, origin.y);
    const RECT after = WindowRectOf(p->FloatingParent());
    EXPECT_EQ(after.right - after.left, before.right - before.left + 10);
    EXPECT_EQ(after.left, before.left - 5);
    TBKSetTheme("Default");
    Application->ProcessMessages();
    EXPECT_EQ(TPoint(p->ClientWidth(), p->ClientHeight()), size);
    EXPECT_EQ(WindowRectOf(p->FloatingParent()).left, before.left);
}

TEST_F(DockablePanels, BorderSizeInsetsTheChildren) {
    TTBKDockablePanel* p = F.AddPanel(Left, "Bordered");
    TPanel* child = New<TPanel>(F.Form.get());
    child->SetAlign(alClient);
    child->SetParent(p);
    EXPECT_EQ(child->BoundsRect(), Rect(0, 0, p->ClientWidth(), p->ClientHeight()));
    p->SetBorderSize(5);
    EXPECT_EQ(child->BoundsRect(), Rect(5, 5, p->ClientWidth() - 5, p->ClientHeight() - 5));
}

TEST_F(DockablePanels, RefusesDocksOfKindsItDoesNotSupport) {
    auto* multi = F.AddDock<TTBKMultiDock>(dpBottom, "Multi");
    TTBKDockablePanel* p = F.AddPanel(nullptr, "P");
    EXPECT_TRUE(p->CanDockTo(Top));
    EXPECT_TRUE(p->CanDockTo(multi));
    p->SetSupportedDocks(TDockKinds{dkStandardDock});
    EXPECT_FALSE(p->CanDockTo(multi));
    p->SetSupportedDocks(TDockKinds{dkMultiDock});
    EXPECT_FALSE(p->CanDockTo(Top));
    EXPECT_TRUE(p->CanDockTo(multi));
    p->SetDockableTo(TTBDockableTo{dpTop});
    EXPECT_FALSE(p->CanDockTo(multi));
}

// ---- saved sizes ----

class SavedPanelSizes : public DockablePanels {
protected:
    void SetUp() override {
        DockablePanels::SetUp();
        P = F.AddPanel(Left, "SavedPanel");
        P->SetDockedWidth(111);
        P->SetDockedHeight(77);
        P->SetFloatingWidth(150);
        P->SetFloatingHeight(160);
        P->SetSplitWidth(50);
        P->SetSplitHeight(60);
        char folder[MAX_PATH];
        GetTempPathA(MAX_PATH, folder);
        IniName = std::string(folder) + "mq_panel_positions.ini";
        DeleteFileA(IniName.c_str());
    }
    void TearDown() override {
        DeleteFileA(IniName.c_str());
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\MQ860EN-tests\\Panels");
        DockablePanels::TearDown();
    }
    TTBKDockablePanel* P = nullptr;
    std::string IniName;
};

TEST_F(SavedPanelSizes, AnIniFileKeepsTheSixSizesAfterTheBaseValues) {
    TBIniSavePositions(F.Form.get(), IniName, "Pre_");
    TOwned<TIniFile> ini = MakeOwned<TIniFile>(IniName);
    TOwned<TStringList> names = MakeOwned<TStringList>();
    ini->ReadSection("Pre_SavedPanel", names.get());
    const std::vector<std::string> ours = {"DPDockedWidth",    "DPDockedHeight", "DPFloatingWidth",
                                           "DPFloatingHeight", "DPSplitWidth",   "DPSplitHeight"};
    ASSERT_GE(names->Count(), 6);
    for (size_t i = 0; i < ours.size(); ++i)
        EXPECT_EQ(names->Get(names->Count() - 6 + static_cast<int>(i)), ours[i]);
    EXPECT_EQ(ini->ReadInteger("Pre_SavedPanel", "DPDockedWidth", 0), 111);
    EXPECT_EQ(ini->ReadInteger("Pre_SavedPanel", "DPFloatingHeight", 0), 160);
    EXPECT_EQ(ini->ReadInteger("Pre_SavedPanel", "DPSplitHeight", 0), 60);

    P->SetDockedWidth(40);
    P->SetFloatingWidth(10);
    P->SetSplitHeight(0);
    TBIniLoadPositions(F.Form.get(), IniName, "Pre_");
    Application->ProcessMessages();
    EXPECT_EQ(P->DockedWidth(), 111);
    EXPECT_EQ(P->ClientWidth(), 111);
    EXPECT_EQ(P->DockedHeight(), 77);
    EXPECT_EQ(P->FloatingWidth(), 150);
    EXPECT_EQ(P->FloatingHeight(), 160);
    EXPECT_EQ(P->SplitWidth(), 50);
    EXPECT_EQ(P->SplitHeight(), 60);
}

// A hand-edited store: missing keys leave the current value, text that is no number too, and numbers that
// would leave a panel that cannot be grabbed (or overflow) are brought into range.
TEST_F(SavedPanelSizes, MissingAndHostileValuesAreKeptInRange) {
    TBIniSavePositions(F.Form.get(), IniName, "");
    {
        TOwned<TIniFile> ini = MakeOwned<TIniFile>(IniName);
        ini->DeleteKey("SavedPanel", "DPDockedHeight");
        ini->WriteString("SavedPanel", "DPDockedWidth", "-400");
        ini->WriteString("SavedPanel", "DPFloatingWidth", "2147483647");
        ini->WriteString("SavedPanel", "DPFloatingHeight", "tall");
        ini->WriteString("SavedPanel", "DPSplitWidth", "-1");
    }
    P->SetDockedHeight(90);
    TBIniLoadPositions(F.Form.get(), IniName, "");
    EXPECT_EQ(P->DockedHeight(), 90);
    EXPECT_EQ(P->DockedWidth(), P->MinClientWidth());
    EXPECT_EQ(P->FloatingWidth(), 32767);
    EXPECT_EQ(P->FloatingHeight(), 160);
    EXPECT_EQ(P->SplitWidth(), 0);
}

TEST_F(SavedPanelSizes, TheRegistryKeepsThemUnderTheWindowsKey) {
    TBRegSavePositions(F.Form.get(), HKEY_CURRENT_USER, "Software\\MQ860EN-tests\\Panels");
    DWORD value = 0, size = sizeof(value), type = 0;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"Software\\MQ860EN-tests\\Panels\\SavedPanel", L"DPFloatingWidth",
                           RRF_RT_ANY, &type, &value, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(value, 150u);
    P->SetFloatingWidth(0);
    P->SetSplitWidth(1);
    TBRegLoadPositions(F.Form.get(), HKEY_CURRENT_USER, "Software\\MQ860EN-tests\\Panels");
    EXPECT_EQ(P->FloatingWidth(), 150);
    EXPECT_EQ(P->SplitWidth(), 50);
}

// ---- hit codes ----

LRESULT HitAt(TWinControl* control, int x, int y) {
    const RECT w = WindowRectOf(control);
    return SendMessageW(control->Handle(), WM_NCHITTEST, 0, MAKELPARAM(w.left + x, w.top + y));
}

// The close button answers exactly where it is painted and tracked, with a horizontal and with a vertical
// caption; the free edge answers its sizing code.
TEST_F(DockablePanels, HitCodesFollowTheCloseButtonAndTheFreeEdge) {
    const int s = SmallCaption();
    for (TTBDock* dock : {Left, Top}) {
        TTBKDockablePanel* p = F.AddPanel(dock, "Hit");
        Application->ProcessMessages();
        const TRect b = p->GetDockedCloseButtonRect(!p->IsVertCaption());
        EXPECT_EQ(b.Width(), s - 1);
        EXPECT_EQ(b.Height(), s - 1);
        struct Probe {
            int X, Y;
            LRESULT Code;
        };
        const Probe probes[] = {
            {b.Left, b.Top, HTTBCloseButton},
            {b.Right - 1, b.Top, HTTBCloseButton},
            {b.Left, b.Bottom - 1, HTTBCloseButton},
            {b.Right - 1, b.Bottom - 1, HTTBCloseButton},
            // One pixel outside, still on the caption band: before the button along the band, and across it.
            p->IsVertCaption() ? Probe{b.Left + 1, b.Top - 1, HTTBDragArea} : Probe{b.Left - 1, b.Top + 1, HTTBDragArea},
            p->IsVertCaption() ? Probe{b.Right, b.Top + 1, HTTBDragArea} : Probe{b.Left + 1, b.Bottom, HTTBDragArea},
        };
        for (const Probe& probe : probes) {
            SCOPED_TRACE(std::to_string(probe.X) + "," + std::to_string(probe.Y));
            EXPECT_EQ(HitAt(p, probe.X, probe.Y), probe.Code);
        }
        EXPECT_EQ(HitAt(p, p->Width() / 2, p->Height() / 2), HTCLIENT);
        if (dock == Left)
            EXPECT_EQ(HitAt(p, p->Width() - 1, p->Height() / 2), HTRIGHT);
        else
            EXPECT_EQ(HitAt(p, p->Width() / 2, p->Height() - 2), HTBOTTOM);
        p->SetResizable(false);
        EXPECT_NE(HitAt(p, p->Width() - 1, p->Height() / 2), HTRIGHT);
        p->Free();
        Application->ProcessMessages();
    }
}

// A sizing code that reaches a panel without a dock (floating, or placed on a plain parent) starts no drag:
// no stage is fired, the mouse is not taken, the sizes stay.
TEST_F(DockablePanels, SizingCodesWithoutADockStartNothing) {
    struct TStages : TObject {
        int Fired = 0;
        void Resizing(TObject*, bool, int&, TTBKResizingStage, bool&) { ++Fired; }
    } stages;
    TTBKDockablePanel* floating = F.AddPanel(Left, "Floated");
    floating->SetFloating(true);
    TTBKDockablePanel* placed = F.AddPanel(nullptr, "Placed");
    placed->SetParent(F.Form.get());
    Application->ProcessMessages();
    for (TTBKDockablePanel* p : {floating, placed}) {
        SCOPED_TRACE(p->Name());
        ASSERT_EQ(p->CurrentDock(), nullptr);
        ASSERT_TRUE(p->HandleAllocated());
        p->OnDockedResizing = TTBKDockedResizing(&stages, &TStages::Resizing);
        const int width = p->Width(), height = p->Height();
        const RECT w = WindowRectOf(p);
        for (int code : {HTLEFT, HTRIGHT, HTTOP, HTBOTTOM}) {
            SCOPED_TRACE(code);
            EXPECT_FALSE(StartsADrag(p->Handle(), [&] {
                SendMessageW(p->Handle(), WM_NCLBUTTONDOWN, code, MAKELPARAM(w.left + 1, w.top + 1));
            }));
            EXPECT_FALSE(StartsADrag(p->Handle(), [&] { p->BeginDockedSizing(code); }));
        }
        EXPECT_EQ(stages.Fired, 0);
        EXPECT_EQ(p->Width(), width);
        EXPECT_EQ(p->Height(), height);
        EXPECT_FALSE(p->DockedResizingActive());
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

// Without a theme (before the themed units start or after they end) a docked frame is left unpainted.
TEST_F(DockablePanels, TheFrameIsLeftUnpaintedWithoutATheme) {
    TTBKDockablePanel* p = F.AddPanel(Left, "Unthemed");
    Application->ProcessMessages();
    const RECT w = WindowRectOf(p);
    const int width = w.right - w.left, height = w.bottom - w.top;
    // How many pixels the frame painting changes in a picture of the window filled with a colour no theme
    // paints.
    auto paintedPixels = [&] {
        constexpr COLORREF kFill = RGB(255, 0, 255);
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        HBRUSH fill = CreateSolidBrush(kFill);
        const RECT all{0, 0, width, height};
        FillRect(dc, &all, fill);
        DeleteObject(fill);
        int painted = 0;
        try {
            p->DrawNCArea(true, dc, nullptr);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) painted += GetPixel(dc, x, y) != kFill ? 1 : 0;
        } catch (...) {
            painted = -1;
        }
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return painted;
    };
    ASSERT_GT(paintedPixels(), 0) << "with a theme the frame is painted";
    struct TNoTheme {
        TTBKTheme* Saved = CurrentTheme;
        TNoTheme() { CurrentTheme = nullptr; }
        ~TNoTheme() { CurrentTheme = Saved; }
    } noTheme;
    EXPECT_EQ(paintedPixels(), 0) << "pixels painted without a theme (-1: the painting failed)";
    EXPECT_NO_THROW(p->DrawNCArea(false, nullptr, nullptr));
    SendMessageW(p->Handle(), WM_NCPAINT, 1, 0);
}

// In the designer the caption is no drag area and the close button no button: the designer selects the
// panel there. The free edge still sizes it.
TEST_F(DockablePanels, DesignTimeHitCodes) {
    TTBKDockablePanel* p = F.AddPanel(Left, "Designed");
    Application->ProcessMessages();
    const TRect b = p->GetDockedCloseButtonRect(true);
    p->SetDesigning(true, false);
    EXPECT_EQ(HitAt(p, b.Left + 1, b.Top + 1), HTNOWHERE);
    EXPECT_EQ(HitAt(p, 10, 6), HTNOWHERE);
    EXPECT_EQ(HitAt(p, p->Width() / 2, p->Height() / 2), HTCLIENT);
    EXPECT_EQ(HitAt(p, p->Width() - 1, p->Height() / 2), HTRIGHT);
    p->SetDesigning(false, false);
    EXPECT_EQ(HitAt(p, 10, 6), HTTBDragArea);
}

// ---- colour and theme ----

TEST_F(DockablePanels, EffectiveColourReachesChildrenAndFollowsTheTheme) {
    if (!IsTBKThemeAvailable("PanelFrameRecorder"))
        RegisterTBKTheme("PanelFrameRecorder", ThemeClassOf<TPanelFrameRecorder>());
    TTBKDockablePanel* p = F.AddPanel(Left, "Coloured");
    TPanel* child = New<TPanel>(F.Form.get());
    child->SetParentColor(true);
    child->SetParent(p);
    EXPECT_EQ(child->Color(), p->EffectiveColor());

    TPanelFrameRecorder::Frames().clear();
    TBKSetTheme("PanelFrameRecorder");
    Application->ProcessMessages();
    EXPECT_EQ(p->EffectiveColor(), TPanelFrameRecorder::kViewColor);
    EXPECT_EQ(child->Color(), TPanelFrameRecorder::kViewColor);
    RedrawWindow(p->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_FALSE(TPanelFrameRecorder::Frames().empty());
    const TPanelFrameRecorder::Frame& frame = TPanelFrameRecorder::Frames().back();
    EXPECT_EQ(frame.Window, p->Handle());
    EXPECT_TRUE(frame.HorizontalCaption);
    EXPECT_EQ(frame.CloseButtonState, 1);
    EXPECT_EQ(frame.Caption, "Coloured");
    EXPECT_EQ(frame.Brush, TPanelFrameRecorder::kViewColor);
    EXPECT_EQ(frame.Rect, Rect(0, 0, p->Width(), p->Height()));
    {
        mq::testing::TWindowPicture printed(p->Handle());
        printed.Save("DockablePanel_RecordingTheme");
        // The client area is erased with the effective colour.
        EXPECT_EQ(printed.At(p->Width() - 6, p->Height() - 6), ColorToRGB(TPanelFrameRecorder::kViewColor));
    }

    // An own colour wins over the theme's.
    p->SetColor(clWindow);
    EXPECT_EQ(p->EffectiveColor(), clWindow);
    EXPECT_EQ(child->Color(), clWindow);
    TBKSetTheme("Default");
    Application->ProcessMessages();
    EXPECT_EQ(p->EffectiveColor(), clWindow);
    p->SetColor(clNone);
    EXPECT_EQ(p->EffectiveColor(), CurrentTheme->GetViewColor(0x4401));
    mq::testing::TWindowPicture printed(p->Handle());
    printed.Save("DockablePanel_DefaultTheme");
}

// ---- the docked resize drag ----

class DockedResizing : public DockablePanels {
protected:
    void SetUp() override {
        DockablePanels::SetUp();
        UsedRealInput = true;
        ri::Activate(F.Form->Handle());
        ri::Settle();
    }
    // A point on the panel's free edge, `along` pixels from its start.
    static POINT EdgePoint(TTBKDockablePanel* p, int along) {
        const RECT r = WindowRectOf(p);
        switch (p->CurrentDock()->Position()) {
            case dpLeft:
                return {r.right - 1, r.top + along};
            case dpRight:
                return {r.left + 1, r.top + along};
            case dpTop:
                return {r.left + along, r.bottom - 1};
            default:
                return {r.left + along, r.top + 1};
        }
    }
    struct Stage {
        TTBKResizingStage Stage;
        int NewSize;
    };
    std::vector<Stage> Stages;
    bool VetoEnd = false;
    TTBKResizingStage VetoStage = rsEndResizing;
    bool VetoOther = false;
    bool ThrowWhileResizing = false;
    // The size of the last step the drag took, read by the person's thread.
    std::atomic<int> LastStepSize{-1};
public:
    void Resizing(TObject*, bool, int& newSize, TTBKResizingStage stage, bool& allow) {
        Stages.push_back({stage, newSize});
        if (stage == rsResizing) LastStepSize = newSize;
        if (stage == rsEndResizing && VetoEnd) allow = false;
        if (VetoOther && stage == VetoStage) allow = false;
        if (stage == rsResizing && ThrowWhileResizing) throw Exception("Resizing failed");
    }
};

// The close button lights up under the pointer, the theme is told so, and a click on it closes the panel;
// with a vertical caption too.
TEST_F(DockedResizing, TheCloseButtonLightsUpAndClosesThePanel) {
    if (!IsTBKThemeAvailable("PanelFrameRecorder"))
        RegisterTBKTheme("PanelFrameRecorder", ThemeClassOf<TPanelFrameRecorder>());
    TBKSetTheme("PanelFrameRecorder");
    struct Case {
        TTBDock* Dock;
        TDPCaptionRotation Rotation;
    };
    for (const Case& c : {Case{Left, dpcrAuto}, Case{Top, dpcrAuto}, Case{Left, dpcrAlwaysVert}, Case{Top, dpcrAlwaysHorz}}) {
        SCOPED_TRACE(c.Dock->Name() + " " + std::to_string(c.Rotation));
        TTBKDockablePanel* p = F.AddPanel(nullptr, "Closing");
        p->SetCaptionRotation(c.Rotation);
        p->SetParent(c.Dock);
        Application->ProcessMessages();
        const RECT w = WindowRectOf(p);
        const TRect b = p->GetDockedCloseButtonRect(!p->IsVertCaption());
        const POINT centre{w.left + (b.Left + b.Right) / 2, w.top + (b.Top + b.Bottom) / 2};
        TPanelFrameRecorder::Frames().clear();
        // Onto the button from inside the panel; a move the system did not pass on is followed by another.
        const POINT inside{w.left + p->Width() / 2, w.top + p->Height() / 2};
        ASSERT_TRUE(ri::MoveUntil(centre, [&] { return p->CloseButtonHot(); }, inside));
        ASSERT_TRUE(ri::WaitUntil([&] {
            return !TPanelFrameRecorder::Frames().empty() && TPanelFrameRecorder::Frames().back().CloseButtonState == 3;
        }));
        ri::ClickAt(POINT{centre.x, centre.y + 1});
        ASSERT_TRUE(ri::WaitUntil([&] { return !p->Visible(); }));
        p->Free();
        Application->ProcessMessages();
    }
    TBKSetTheme("Default");
}

// The size follows the cursor exactly on either edge, live or by outline.
TEST_F(DockedResizing, TheFreeEdgeFollowsTheCursorExactly) {
    struct Case {
        TTBDock* Dock;
        POINT Outward;  // the direction that makes the panel larger
        bool Smooth;
    };
    const Case cases[] = {
        {Left, {1, 0}, true},    {Right, {-1, 0}, true},  {Top, {0, 1}, true},    {Bottom, {0, -1}, true},
        {Left, {1, 0}, false},   {Right, {-1, 0}, false}, {Top, {0, 1}, false},   {Bottom, {0, -1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Dock->Name() + (c.Smooth ? " smooth" : " outline"));
        TTBKDockablePanel* p = F.AddPanel(c.Dock, "Sized");
        p->SetSmoothDockedResize(c.Smooth);
        Application->ProcessMessages();
        const bool vertical = c.Outward.y != 0;
        const int before = vertical ? p->DockedHeight() : p->DockedWidth();
        const POINT from = EdgePoint(p, 60);
        DragAsAPerson(from, {POINT{from.x + c.Outward.x * 10, from.y + c.Outward.y * 10},
                        POINT{from.x + c.Outward.x * 30 + c.Outward.y * 5, from.y + c.Outward.y * 30 + c.Outward.x * 5}});
        EXPECT_EQ(vertical ? p->DockedHeight() : p->DockedWidth(), before + 30);
        EXPECT_EQ(vertical ? p->ClientHeight() : p->ClientWidth(), before + 30);
        EXPECT_FALSE(p->DockedResizingActive());
        EXPECT_EQ(GetCapture(), nullptr);
        p->Free();
        Application->ProcessMessages();
    }
}

TEST_F(DockedResizing, LimitsCapsAndTheEventStages) {
    TTBKDockablePanel* p = F.AddPanel(Left, "Capped");
    p->SetMinClientWidth(50);
    p->OnDockedResizing = TTBKDockedResizing(this, &DockedResizing::Resizing);
    Application->ProcessMessages();
    // Far past the form: the edge stops at the parent's client width less 32.
    const POINT from = EdgePoint(p, 40);
    DragAsAPerson(from, {POINT{from.x + 200, from.y}, F.FormPoint(F.Form->ClientWidth() + 100, 50)});
    EXPECT_EQ(p->Width(), F.Form->ClientWidth() - 32);
    ASSERT_GE(Stages.size(), 3u);
    EXPECT_EQ(Stages.front().Stage, rsBeginResizing);
    EXPECT_EQ(Stages.back().Stage, rsEndResizing);
    // Far back: the client minimum.
    Stages.clear();
    const POINT again = EdgePoint(p, 40);
    DragAsAPerson(again, {POINT{again.x - 100, again.y}, F.FormPoint(0, 50)});
    EXPECT_EQ(p->ClientWidth(), 50);
    // With a maximum above the minimum, the maximum holds.
    p->SetMaxClientWidth(90);
    const POINT third = EdgePoint(p, 40);
    DragAsAPerson(third, {POINT{third.x + 100, third.y}});
    EXPECT_EQ(p->ClientWidth(), 90);
}

// In an MDI frame the room the docks leave is the MDI client window's: the edge may take all of it but 32
// pixels, on top of the panel's own size, live or by outline, and the docks on the other side stay in place.
TEST_F(DockedResizing, InAnMDIFrameTheClientWindowKeepsItsLast32Pixels) {
    F.Form->SetFormStyle(fsMDIForm);
    Application->ProcessMessages();
    ASSERT_NE(F.Form->ClientHandle(), nullptr);
    TTBKDockablePanel* across = F.AddPanel(Right, "Across");
    Application->ProcessMessages();
    auto clientWidth = [&] {
        RECT r{};
        GetWindowRect(F.Form->ClientHandle(), &r);
        return static_cast<int>(r.right - r.left);
    };
    for (const bool smooth : {true, false}) {
        SCOPED_TRACE(smooth ? "smooth" : "outline");
        TTBKDockablePanel* p = F.AddPanel(Left, "Grown");
        p->SetSmoothDockedResize(smooth);
        Application->ProcessMessages();
        const int before = clientWidth();
        ASSERT_GT(before, 100);
        const int acrossLeft = WindowRectOf(across).left;
        // Far past the form: the edge stops where the MDI client window keeps 32 pixels.
        const POINT from = EdgePoint(p, 40);
        DragAsAPerson(from, {POINT{from.x + 60, from.y}, F.FormPoint(F.Form->ClientWidth() + 100, 50)});
        Application->ProcessMessages();
        EXPECT_EQ(clientWidth(), 32) << "the MDI client window was " << before << " wide";
        EXPECT_EQ(WindowRectOf(across).left, acrossLeft) << "the panel on the right dock stays where it was";
        p->Free();
        Application->ProcessMessages();
    }
}

TEST_F(DockedResizing, AVetoedEndRestoresTheStartAndEscKeepsTheLastSize) {
    TTBKDockablePanel* p = F.AddPanel(Left, "Vetoed");
    p->OnDockedResizing = TTBKDockedResizing(this, &DockedResizing::Resizing);
    Application->ProcessMessages();
    VetoEnd = true;
    POINT from = EdgePoint(p, 40);
    DragAsAPerson(from, {POINT{from.x + 40, from.y}});
    EXPECT_EQ(p->DockedWidth(), 128);
    EXPECT_EQ(p->ClientWidth(), 128);

    VetoEnd = false;
    from = EdgePoint(p, 50);
    const int moved = p->Width() + 20;  // the size the steps propose: the window's width
    DragAsAPerson(from, {POINT{from.x + 20, from.y}}, [&] {
        // Esc keeps the last step's size, so the key comes once the drag has taken the move. Under Wine a
        // late echo of the press point can take the drag back after the move arrived: the hand then moves
        // again, a pixel aside along the edge (the same size).
        EXPECT_TRUE(ri::MoveUntil(POINT{from.x + 20, from.y}, [&] { return LastStepSize == moved; }, std::nullopt,
                                  POINT{0, 1}));
        ri::Press(VK_ESCAPE);
        ri::ButtonUp();
    });
    EXPECT_EQ(p->DockedWidth(), 148);
}

// A veto at the start leaves the panel alone; vetoed steps do not move the edge.
TEST_F(DockedResizing, VetoedStartsAndSteps) {
    TTBKDockablePanel* p = F.AddPanel(Left, "Vetoing");
    p->OnDockedResizing = TTBKDockedResizing(this, &DockedResizing::Resizing);
    Application->ProcessMessages();
    VetoOther = true;
    for (TTBKResizingStage stage : {rsBeginResizing, rsResizing}) {
        SCOPED_TRACE(stage);
        VetoStage = stage;
        Stages.clear();
        const POINT from = EdgePoint(p, 40 + 10 * stage);
        DragAsAPerson(from, {POINT{from.x + 15, from.y}, POINT{from.x + 25, from.y}});
        EXPECT_EQ(p->DockedWidth(), 128);
        EXPECT_EQ(p->ClientWidth(), 128);
        ASSERT_FALSE(Stages.empty());
        EXPECT_EQ(Stages.back().Stage, stage == rsBeginResizing ? rsBeginResizing : rsEndResizing);
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

// The application closing mid-drag: the drag ends (capture free, end stage fired) and the quit request
// reaches the loop outside with its exit code.
TEST_F(DockedResizing, AQuitInsideTheDragIsPostedAgain) {
    TTBKDockablePanel* p = F.AddPanel(Left, "Quitting");
    p->OnDockedResizing = TTBKDockedResizing(this, &DockedResizing::Resizing);
    Application->ProcessMessages();
    const POINT from = EdgePoint(p, 40);
    ri::MoveTo(from);
    const DWORD gui = GetCurrentThreadId();
    ri::TInputScript script([&] {
        ri::ButtonDown();
        ri::MoveTo(POINT{from.x + 10, from.y});
        PostThreadMessageW(gui, WM_QUIT, 7, 0);
        ri::MoveTo(POINT{from.x + 15, from.y});
    });
    bool quit = false;
    for (int round = 0; round < 3 * ri::kWaitRounds && !(script.Done() && quit); ++round) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                quit = true;
                EXPECT_EQ(msg.wParam, 7u);
                EXPECT_EQ(GetCapture(), nullptr);
                EXPECT_FALSE(p->DockedResizingActive());
                ASSERT_FALSE(Stages.empty());
                EXPECT_EQ(Stages.back().Stage, rsEndResizing);
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(1);
    }
    script.Join();
    EXPECT_TRUE(quit);
    ri::ButtonUp();
    ri::Settle();
}

TEST_F(DockedResizing, AnExceptionFromTheEventEndsTheDragCleanly) {
    TTBKDockablePanel* p = F.AddPanel(Left, "Throwing");
    p->SetSmoothDockedResize(false);
    p->OnDockedResizing = TTBKDockedResizing(this, &DockedResizing::Resizing);
    Application->ProcessMessages();
    ThrowWhileResizing = true;
    const POINT from = EdgePoint(p, 40);
    ri::MoveTo(from);
    ri::TInputScript script([&] {
        ri::ButtonDown();
        ri::MoveTo(POINT{from.x + 10, from.y});
        ri::MoveTo(POINT{from.x + 14, from.y});
    });
    // The failure reaches the error box, answered here.
    std::vector<std::string> boxes;
    TSystemDialogResponderScope answer([&](TSystemDialog& d) {
        boxes.push_back(d.Text);
        return IDOK;
    });
    ASSERT_TRUE(script.PumpUntilDone());
    ri::ButtonUp();
    ri::Settle();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Resizing failed.");
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(p->DockedResizingActive());
    EXPECT_EQ(p->DockedWidth(), 128);
    ASSERT_FALSE(Stages.empty());
    EXPECT_EQ(Stages.back().Stage, rsEndResizing);
}

}  // namespace
