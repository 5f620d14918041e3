// The toolbar's layout: its size docked, floating and on a bare form, the chevron and wrapping, the exact
// sizes of a floating toolbar, and the floating width in the saved positions.

#include <gtest/gtest.h>

#include "TBToolbarTestSupport.h"
#include "tests/toolbar/ToolbarTestSupport.h"
#include "forms/Actions.h"
#include "forms/StdCtrls.h"
#include "rtl/FormReader.h"
#include "rtl/FormText.h"
#include "toolbar/TBDockPositions.h"

using namespace tbtoolbar;

namespace {

TEST(Toolbar, StartsWithItsOwnRootChevronAndView) {
    TToolbarForm f;
    TOwned<TTBToolbar> bar(New<TTBToolbar>(nullptr));
    EXPECT_EQ(bar->Width(), 22);
    EXPECT_EQ(bar->Height(), 23);
    ASSERT_NE(bar->Items(), nullptr);
    EXPECT_EQ(bar->Items()->ParentComponent(), bar.get());
    EXPECT_TRUE(bar->View()->Is<TTBToolbarView>());
    EXPECT_EQ(bar->View()->ParentItem(), bar->Items());
    EXPECT_EQ(bar->ChevronItem()->LinkSubitems(), bar->Items());
    EXPECT_EQ(bar->ChevronItem()->GetChevronParentView(), bar->View());
    EXPECT_EQ(bar->ChevronHint(), "More Buttons|");
    EXPECT_EQ(bar->ChevronItem()->Caption(), "More Buttons");
    EXPECT_FALSE(bar->IsChevronHintStored());
    bar->SetChevronHint("A & B|long");
    EXPECT_EQ(bar->ChevronItem()->Caption(), "A && B");
    EXPECT_TRUE(bar->IsChevronHintStored());
    EXPECT_EQ(bar->ShrinkMode(), tbsmChevron);
    EXPECT_TRUE(bar->ControlStyle().Contains(csAcceptsControls));
    EXPECT_TRUE(bar->ControlStyle().Contains(csActionClient));
    EXPECT_FALSE(bar->ControlStyle().Contains(csCaptureMouse));
    EXPECT_FALSE(bar->DockableWindowStyles().Contains(tbdsResizeEightCorner));
    EXPECT_EQ(bar->MDIButtonsItem(), nullptr);
}

struct SizeCase {
    const char* name;
    TTBDockPosition position;  // used when docked
    bool docked;
    bool floating;
    int buttons;
    TPoint clientSize;
    TPoint baseSize;
};

class ToolbarSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ToolbarSizes, ClientSizeFollowsTheButtons) {
    const SizeCase& c = GetParam();
    TToolbarForm f;
    TTBToolbar* bar = f.MakeToolbar("Bar", c.buttons);
    if (c.docked) {
        bar->SetParent(f.AddDock(c.position, "Dock"));
    } else {
        bar->SetParent(f.Form.get());
        if (c.floating) bar->SetFloating(true);
    }
    f.Show();
    EXPECT_EQ(bar->ClientWidth(), c.clientSize.X) << c.name;
    EXPECT_EQ(bar->ClientHeight(), c.clientSize.Y) << c.name;
    EXPECT_EQ(bar->BaseSize(), c.baseSize) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolbarSizes,
                         ::testing::Values(SizeCase{"top", dpTop, true, false, 3, {69, 22}, {69, 22}},
                                           SizeCase{"left", dpLeft, true, false, 3, {23, 66}, {23, 66}},
                                           SizeCase{"form", dpTop, false, false, 4, {92, 22}, {92, 22}},
                                           // The floating view keeps margins around its buttons.
                                           SizeCase{"floating", dpTop, false, true, 3, {77, 25}, {69, 22}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Where the client area starts inside the printed window.
POINT ClientOriginInWindow(HWND wnd) {
    RECT w;
    GetWindowRect(wnd, &w);
    POINT p{0, 0};
    ClientToScreen(wnd, &p);
    return POINT{p.x - w.left, p.y - w.top};
}

TTBItemViewer* ViewerOf(TTBToolbar* bar, TTBCustomItem* item) { return bar->View()->Find(item); }

TEST(ToolbarChevron, HidesTheLowestPriorityFirstKeepsTwoAndPaintsItsGlyph) {
    TToolbarForm f(200, 200);
    TTBDock* top = f.AddDock(dpTop, "Top");
    TTBToolbar* bar = f.MakeToolbar("Bar", 12);
    bar->SetParent(top);
    f.Show();
    TTBView* view = bar->View();
    view->ValidatePositions();
    EXPECT_EQ(bar->Width(), top->ClientWidth());
    TTBItemViewer* chevron = ViewerOf(bar, bar->ChevronItem());
    ASSERT_NE(chevron, nullptr);
    ASSERT_TRUE(chevron->Show);
    EXPECT_TRUE(bar->ChevronItem()->Enabled());
    EXPECT_EQ(chevron->BoundsRect.Width(), 12);
    // The lowest priority goes first (the item added last has the highest).
    const std::vector<TTBItemViewer*> priority = view->PriorityList();
    ASSERT_GE(priority.size(), 12u);
    EXPECT_TRUE(priority.front()->Show);
    EXPECT_TRUE(priority.back()->OffEdge);
    int shown = 0;
    for (int i = 0; i < 12; ++i) shown += ViewerOf(bar, bar->Items()->Items(i))->Show ? 1 : 0;
    EXPECT_EQ(shown, (bar->ClientWidth() - 12) / 23);

    // An item that was executed gains priority: it comes back, the lowest of the others goes.
    TTBItemViewer* last = priority.back();
    TTBItemViewer* lowestShown = priority[static_cast<size_t>(shown - 1)];
    ASSERT_TRUE(lowestShown->Show);
    view->GivePriority(last);
    top->ArrangeToolbars();
    view->ValidatePositions();
    EXPECT_TRUE(last->Show);
    EXPECT_TRUE(lowestShown->OffEdge);

    // The glyph: two right-pointing chevrons in the button text colour at (2, 4) inside the button.
    TPrinted shot(bar->Handle());
    shot.Save("Toolbar_ChevronDocked");
    const POINT o = ClientOriginInWindow(bar->Handle());
    const int gx = o.x + chevron->BoundsRect.Left + 2, gy = o.y + chevron->BoundsRect.Top + 4;
    const COLORREF text = GetSysColor(COLOR_BTNTEXT), face = GetSysColor(COLOR_BTNFACE);
    const int rows[5] = {0xCC, 0x66, 0x33, 0x66, 0xCC};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(shot.At(gx + x, gy + y), (rows[y] & (0x80 >> x)) ? text : face) << x << "," << y;

    // However wide the buttons, two stay.
    for (int i = 0; i < 12; ++i) {
        bar->Items()->Items(i)->SetImageIndex(-1);
        bar->Items()->Items(i)->SetCaption("A long caption " + std::to_string(i));
    }
    top->ArrangeToolbars();
    view->ValidatePositions();
    shown = 0;
    for (int i = 0; i < 12; ++i) shown += ViewerOf(bar, bar->Items()->Items(i))->Show ? 1 : 0;
    EXPECT_EQ(shown, 2);
}

TEST(ToolbarChevron, DisabledGlyphIsShadowOverHighlight) {
    TToolbarForm f(120, 100);
    TTBDock* top = f.AddDock(dpTop, "Top");
    TTBToolbar* bar = f.MakeToolbar("Bar", 0);
    // Only control items behind the chevron: it is shown but disabled.
    for (int i = 0; i < 8; ++i) {
        auto* edit = New<TEdit>(f.Form.get());
        edit->SetBounds(0, 0, 40, 20);
        edit->SetParent(bar);
    }
    bar->SetParent(top);
    f.Show();
    bar->View()->ValidatePositions();
    TTBItemViewer* chevron = ViewerOf(bar, bar->ChevronItem());
    ASSERT_TRUE(chevron->Show);
    EXPECT_FALSE(bar->ChevronItem()->Enabled());
    TPrinted shot(bar->Handle());
    shot.Save("Toolbar_ChevronDisabled");
    const POINT o = ClientOriginInWindow(bar->Handle());
    const int gx = o.x + chevron->BoundsRect.Left + 2, gy = o.y + chevron->BoundsRect.Top + 4;
    EXPECT_EQ(shot.At(gx, gy), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(shot.At(gx, gy + 5), GetSysColor(COLOR_BTNHIGHLIGHT));  // the lowest row, one pixel down
    // Controls hidden behind the chevron are left out of the tab order.
    std::vector<TWinControl*> tabs;
    bar->GetTabOrderList(tabs);
    int visibleEdits = 0;
    for (int i = 0; i < bar->ControlCount(); ++i)
        if (bar->Controls(i)->Visible()) ++visibleEdits;
    EXPECT_LT(tabs.size(), 8u);
    for (TWinControl* c : tabs) EXPECT_TRUE(c->Visible());
}

TEST(ToolbarWrap, BareFormToolbarWrapsAtItsWidthAndFloatingListsOneSizePerLineCount) {
    TToolbarForm f;
    TTBToolbar* bar = f.MakeToolbar("Bar", 6);
    bar->SetShrinkMode(tbsmWrap);
    bar->SetAutoResize(false);
    bar->SetParent(f.Form.get());
    bar->SetBounds(0, 0, 70, 80);
    f.Show();
    bar->Arrange();
    EXPECT_EQ(bar->View()->WrapOffset(), 70);
    // Three buttons per line.
    EXPECT_EQ(ViewerOf(bar, bar->Items()->Items(3))->BoundsRect.Top, 22);
    TPrinted shot(bar->Handle());
    shot.Save("Toolbar_WrappedOnForm");

    std::vector<TPoint> sizes;
    bar->SetFloatingWidth(40);
    bar->BuildPotentialSizesList(sizes);
    const std::vector<TPoint> expected{{146, 25}, {77, 47}, {54, 69}, {31, 135}};
    EXPECT_EQ(sizes, expected);
    EXPECT_EQ(bar->FloatingWidth(), 40);  // restored
}

TEST(ToolbarWrap, PotentialSizesOfAToolbarThatNeverNarrows) {
    TToolbarForm f;
    TTBToolbar* bar = f.MakeToolbar("Bar", 1);
    bar->SetParent(f.Form.get());
    std::vector<TPoint> sizes;
    bar->BuildPotentialSizesList(sizes);
    EXPECT_EQ(sizes, (std::vector<TPoint>{{31, 25}}));
}

TEST(ToolbarPositions, FloatingWidthIsSavedAsFloatRightX) {
    TToolbarForm f;
    TTBToolbar* bar = f.MakeToolbar("Bar", 6);
    bar->SetParent(f.AddDock(dpTop, "Top"));
    bar->SetFloatingWidth(54);
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    const std::string ini = std::string(dir) + "mq_toolbar_positions.ini";
    DeleteFileA(ini.c_str());
    TBIniSavePositions(f.Form.get(), ini, "Bars_");
    EXPECT_EQ(GetPrivateProfileIntA("Bars_Bar", "FloatRightX", -1, ini.c_str()), 54);
    bar->SetFloatingWidth(0);
    TBIniLoadPositions(f.Form.get(), ini, "Bars_");
    EXPECT_EQ(bar->FloatingWidth(), 54);
    DeleteFileA(ini.c_str());
}

}  // namespace

namespace {

// A wrapping toolbar on a narrow dock breaks its line at a separator, which becomes an etched band across
// the toolbar between the two lines.
TEST(ToolbarWrap, DockedWrapBreaksAtTheSeparatorAndDrawsTheBand) {
    TToolbarForm f(140, 120);
    TTBDock* top = f.AddDock(dpTop, "Top");
    TTBToolbar* bar = f.MakeToolbar("Bar", 0);
    for (int i = 0; i < 3; ++i) f.AddButton(bar, "A" + std::to_string(i), i);
    auto* sep = New<TTBSeparatorItem>(f.Form.get());
    bar->Items()->Add(sep);
    for (int i = 3; i < 6; ++i) f.AddButton(bar, "B" + std::to_string(i), i);
    bar->SetShrinkMode(tbsmWrap);
    bar->SetParent(top);
    f.Show();
    bar->View()->ValidatePositions();
    EXPECT_GT(bar->View()->WrapOffset(), 0);
    TTBItemViewer* band = bar->View()->Find(sep);
    ASSERT_TRUE(band->State.Contains(tbisLineSep));
    EXPECT_EQ(band->BoundsRect.Top, 22);
    EXPECT_EQ(band->BoundsRect.Height(), 6);
    EXPECT_EQ(bar->View()->Find(bar->Items()->Items(4))->BoundsRect.Top, 28);
    EXPECT_EQ(bar->ClientHeight(), 50);
    TPrinted shot(bar->Handle());
    shot.Save("Toolbar_WrapBand");
    const POINT o = ClientOriginInWindow(bar->Handle());
    // The etched line: shadow over highlight in the middle of the band, indented by 4.
    const int y = o.y + band->BoundsRect.Top + band->BoundsRect.Height() / 2 - 1;
    const int x = o.x + 20;
    EXPECT_EQ(shot.At(x, y), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(shot.At(x, y + 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(shot.At(o.x + 2, y), GetSysColor(COLOR_BTNFACE));
}

}  // namespace

namespace {

struct BareFormCase {
    const char* name;
    bool autoResize;
    bool anchoredLeftAndRight;
    TTBShrinkMode mode;
    int chevronOffset;
    int wrapOffset;
};

class ToolbarOnABareForm : public ::testing::TestWithParam<BareFormCase> {};

// On a form without a dock the toolbar's own width limits it, unless it grows with its items.
TEST_P(ToolbarOnABareForm, OwnWidthBecomesTheChevronOrWrapOffset) {
    const BareFormCase& c = GetParam();
    TToolbarForm f;
    TTBToolbar* bar = f.MakeToolbar("Bar", 8);
    bar->SetAutoResize(c.autoResize);
    bar->SetShrinkMode(c.mode);
    bar->SetParent(f.Form.get());
    bar->SetBounds(0, 0, 100, 30);
    if (c.anchoredLeftAndRight) bar->SetAnchors({akLeft, akTop, akRight});
    bar->UpdateViewProperties();
    EXPECT_EQ(bar->View()->ChevronOffset(), c.chevronOffset) << c.name;
    EXPECT_EQ(bar->View()->WrapOffset(), c.wrapOffset) << c.name;
    EXPECT_EQ(bar->View()->Orientation(), tbvoHorizontal);
    EXPECT_EQ(bar->View()->ChevronSize(), 12);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolbarOnABareForm,
                         ::testing::Values(BareFormCase{"grows", true, false, tbsmChevron, 0, 0},
                                           BareFormCase{"anchored", true, true, tbsmChevron, 100, 0},
                                           BareFormCase{"fixed", false, false, tbsmChevron, 100, 0},
                                           BareFormCase{"fixedwrap", false, false, tbsmWrap, 0, 100},
                                           BareFormCase{"anchoredwrap", true, true, tbsmWrap, 0, 100},
                                           BareFormCase{"fixednone", false, false, tbsmNone, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Docked: the wrap offset is the dock's length less the frame, only in wrap mode; floating, the floating
// width; vertical docks run down.
TEST(ToolbarOffsets, WrapOffsetFollowsTheDockAndTheFloatingWidth) {
    TToolbarForm f;
    TTBDock* top = f.AddDock(dpTop, "Top");
    TTBDock* left = f.AddDock(dpLeft, "Left");
    TTBToolbar* bar = f.MakeToolbar("Bar", 3);
    bar->SetParent(top);
    f.Show();
    EXPECT_EQ(bar->CalcWrapOffset(top), 0);
    bar->SetShrinkMode(tbsmWrap);
    EXPECT_EQ(bar->CalcWrapOffset(top), top->ClientWidth() - (bar->Width() - bar->ClientWidth()));
    EXPECT_EQ(bar->CalcWrapOffset(left), left->ClientHeight() - bar->DockedNCSizeOn(left).cy);
    bar->SetFloatingWidth(60);
    EXPECT_EQ(bar->CalcWrapOffset(nullptr), 60);
    EXPECT_EQ(bar->CalcChevronOffset(left, tbvoVertical), 0);  // not its dock
    bar->SetParent(left);
    EXPECT_EQ(bar->View()->Orientation(), tbvoVertical);
    TPoint min{0, 0};
    bar->GetMinBarSize(min);
    EXPECT_EQ(min.Y, 0);  // across a left dock's row is X
    // The shortest a docked toolbar gets: its first button, its frame and the chevron.
    TPoint shrink{0, 0};
    bar->GetMinShrinkSize(shrink);
    EXPECT_EQ(shrink.Y, 22 + (bar->Height() - bar->ClientHeight()) + 12);
    EXPECT_EQ(shrink.X, 0);
}

// A chevron toolbar after a toolbar that does not shrink keeps its place in the row as long as the row
// holds the first toolbar whole and the second down to its shortest: one button, its frame and the
// chevron. One pixel less and it wraps to the next row. Until then it shows its chevron from the moment
// the row is shorter than all its buttons.
TEST(ToolbarChevron, WrapsOnlyWhenTheRowCannotHoldItsFirstButtonFrameAndChevron) {
    TToolbarForm f;
    TTBDock* top = f.AddDock(dpTop, "Top");
    TTBToolbar* fixed = f.MakeToolbar("Fixed", 3);
    fixed->SetShrinkMode(tbsmNone);
    fixed->SetDockPos(0);
    fixed->SetParent(top);
    TTBToolbar* bar = f.MakeToolbar("Bar", 4);
    bar->SetDockPos(400);
    bar->SetParent(top);
    f.Show();
    ASSERT_EQ(bar->ArrangedRow(), 0);
    ASSERT_EQ(bar->ShrunkLength(), 0);
    const int fixedLength = fixed->Width();
    const int frame = bar->Width() - bar->ClientWidth();
    int buttons = 0, firstButton = 0;
    for (int i = 0; i < bar->Items()->Count(); ++i) {
        const int w = bar->View()->Find(bar->Items()->Items(i))->BoundsRect.Width();
        buttons += w;
        firstButton = std::max(firstButton, w);
    }
    ASSERT_EQ(bar->ClientWidth(), buttons);
    const int shortest = firstButton + frame + 12;

    struct Expect {
        int space;
        int row;
        bool chevron;
    };
    const int full = fixedLength + frame + buttons;
    const Expect cases[] = {{full, 0, false},      {full - 1, 0, true},        {fixedLength + shortest, 0, true},
                            {fixedLength + shortest - 1, 1, false}};
    for (const Expect& c : cases) {
        SCOPED_TRACE("dock length " + std::to_string(c.space));
        f.Form->SetClientWidth(c.space);
        ASSERT_EQ(top->ClientWidth(), c.space);
        bar->View()->ValidatePositions();
        EXPECT_EQ(bar->ArrangedRow(), c.row);
        EXPECT_EQ(bar->View()->Find(bar->ChevronItem())->Show, c.chevron);
        if (c.row == 0) {
            EXPECT_EQ(bar->BoundsRect().Right, c.space);
        }
    }
}

// The toolbar streams its items and its controls; read back, a control keeps its one wrapper, and a control
// the file gives no wrapper gets one when loading ends.
TEST(ToolbarStreaming, ItemsAndControlsRoundTripWithOneWrapperEach) {
    TOwned<TForm> form(New<TForm>(Application, TCreateNew{}));
    ReadComponentText(form.get(), R"(object Form: TForm
  object TopDock: TTBDock
    object Bar: TTBToolbar
      Caption = 'Bar'
      FloatingWidth = 40
      ShrinkMode = tbsmWrap
      object OpenItem: TTBItem
        Caption = 'Open'
      end
      object TBControlItem1: TTBControlItem
        Control = NameEdit
      end
      object NameEdit: TEdit
        Left = 0
        Top = 0
        Width = 60
        Height = 21
      end
      object LooseEdit: TEdit
        Left = 0
        Top = 0
        Width = 30
        Height = 21
      end
    end
  end
end
)");
    auto* bar = dynamic_cast<TTBToolbar*>(form->FindComponent("Bar"));
    ASSERT_NE(bar, nullptr);
    auto* nameEdit = dynamic_cast<TControl*>(form->FindComponent("NameEdit"));
    auto* looseEdit = dynamic_cast<TControl*>(form->FindComponent("LooseEdit"));
    ASSERT_EQ(bar->Items()->Count(), 3);
    EXPECT_EQ(bar->Items()->Items(1), form->FindComponent("TBControlItem1"));
    EXPECT_EQ(bar->FindWrapper(nameEdit), bar->Items()->Items(1));
    EXPECT_EQ(bar->FindWrapper(looseEdit), bar->Items()->Items(2));  // appended
    EXPECT_EQ(bar->FloatingWidth(), 40);
    EXPECT_EQ(bar->ShrinkMode(), tbsmWrap);

    const std::string text = WriteFormText(WriteComponent(form.get()));
    EXPECT_NE(text.find("object OpenItem: TTBItem"), std::string::npos) << text;
    EXPECT_NE(text.find("object NameEdit: TEdit"), std::string::npos) << text;
    EXPECT_NE(text.find("FloatingWidth = 40"), std::string::npos) << text;
    EXPECT_EQ(text.find("ChevronHint"), std::string::npos) << text;  // the default is not stored
    EXPECT_EQ(text.find("Hint ="), std::string::npos) << text;
    // Items come before the controls.
    EXPECT_LT(text.find("OpenItem"), text.find("NameEdit")) << text;
}

// AutoResize and Color are the toolbar's own published properties: read from the file, and written only
// where they differ from true and the button face.
TEST(ToolbarStreaming, AutoResizeAndColorKeepTheirDefaults) {
    TOwned<TForm> form(New<TForm>(Application, TCreateNew{}));
    ReadComponentText(form.get(), R"(object Form: TForm
  object Fixed: TTBToolbar
    AutoResize = False
    Color = clWindow
  end
  object Plain: TTBToolbar
  end
end
)");
    auto* fixed = dynamic_cast<TTBToolbar*>(form->FindComponent("Fixed"));
    auto* plain = dynamic_cast<TTBToolbar*>(form->FindComponent("Plain"));
    ASSERT_NE(fixed, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(fixed->AutoResize());
    EXPECT_EQ(fixed->Color(), clWindow);
    EXPECT_TRUE(plain->AutoResize());
    EXPECT_EQ(plain->Color(), clBtnFace);
    const std::string text = WriteFormText(WriteComponent(form.get()));
    const size_t plainAt = text.find("object Plain");
    ASSERT_NE(plainAt, std::string::npos) << text;
    EXPECT_NE(text.find("AutoResize = False"), std::string::npos) << text;
    EXPECT_NE(text.find("Color = clWindow"), std::string::npos) << text;
    EXPECT_EQ(text.find("AutoResize", plainAt), std::string::npos) << text;
    EXPECT_EQ(text.find(" Color =", plainAt), std::string::npos) << text;
}

// A control taken off the toolbar loses its wrapper and lives on; put back, it gets a new one. The view
// paints in the toolbar's colour.
TEST(ToolbarControls, AControlLeavingTheToolbarTakesItsWrapperAlongAndColourReachesTheView) {
    TToolbarForm f;
    TTBToolbar* bar = f.MakeToolbar("Bar", 1);
    bar->SetParent(f.AddDock(dpTop, "Top"));
    auto* edit = New<TEdit>(f.Form.get());
    edit->SetBounds(0, 0, 50, 21);
    edit->SetParent(bar);
    ASSERT_NE(bar->FindWrapper(edit), nullptr);
    ASSERT_EQ(bar->Items()->Count(), 2);
    f.Show();

    edit->SetParent(f.Form.get());
    EXPECT_EQ(bar->FindWrapper(edit), nullptr);
    EXPECT_EQ(bar->Items()->Count(), 1);
    EXPECT_EQ(edit->Parent(), f.Form.get());  // not freed with its wrapper
    EXPECT_TRUE(edit->HandleAllocated());

    edit->SetParent(bar);
    TTBControlItem* again = bar->FindWrapper(edit);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(bar->Items()->IndexOf(again), 1);

    bar->SetColor(clWindow);
    EXPECT_EQ(bar->View()->BackgroundColor(), clWindow);
    bar->SetColor(clBtnFace);
    EXPECT_EQ(bar->View()->BackgroundColor(), clBtnFace);
}

class TUpdateCounter : public TObject {
public:
    int Updates = 0;
    void Update(TObject*) { ++Updates; }
};

// Idle processing lets the toolbar's items update their actions, unless UpdateActions is off.
TEST(ToolbarActions, InitiateActionUpdatesTheItemsActions) {
    TToolbarForm f;
    TTBToolbar* bar = f.MakeToolbar("Bar", 0);
    TTBItem* item = f.AddButton(bar, "Act", -1);
    auto* action = New<TAction>(f.Form.get());
    TUpdateCounter counter;
    action->SetOnUpdate(TNotifyEvent(&counter, &TUpdateCounter::Update));
    item->SetAction(action);
    bar->SetParent(f.Form.get());
    f.Show();
    counter.Updates = 0;
    bar->InitiateAction();
    EXPECT_EQ(counter.Updates, 1);
    bar->SetUpdateActions(false);
    bar->InitiateAction();
    EXPECT_EQ(counter.Updates, 1);
}

}  // namespace

namespace {

// The chevron button on its own: hot raises it, pushed sinks it and moves the glyph a pixel; a vertical
// view shows two down-pointing chevrons near the top right.
TEST(ToolbarChevron, HotPushedAndVerticalPaint) {
    TToolbarForm f;
    TTBToolbar* bar = f.MakeToolbar("Bar", 2);
    TTBItemViewer* viewer = bar->View()->Find(bar->ChevronItem());
    ASSERT_NE(viewer, nullptr);
    bar->ChevronItem()->SetEnabled(true);
    const COLORREF text = GetSysColor(COLOR_BTNTEXT), face = GetSysColor(COLOR_BTNFACE);
    auto paint = [&](const char* name, bool hot, bool pushed, int w, int h) {
        auto surface = std::make_unique<mq::testing::TestSurface>(w, h, face);
        TOwned<TCanvas> canvas = MakeOwned<TCanvas>();
        canvas->SetHandle(surface->DC());
        viewer->Paint(canvas.get(), TRect{0, 0, w, h}, hot, pushed, false);
        canvas->SetHandle(nullptr);
        surface->Save(std::string("Toolbar_Chevron") + name);
        return surface;
    };
    auto hot = paint("Hot", true, false, 12, 22);
    EXPECT_EQ(hot->Pixel(0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));  // raised: light top left
    EXPECT_EQ(hot->Pixel(11, 21), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(hot->Pixel(2, 4), text);
    auto pushed = paint("Pushed", false, true, 12, 22);
    EXPECT_EQ(pushed->Pixel(0, 0), GetSysColor(COLOR_BTNSHADOW));  // sunken: dark top left
    EXPECT_EQ(pushed->Pixel(2, 4), face);
    EXPECT_EQ(pushed->Pixel(3, 5), text);  // the glyph one pixel down and right
    auto plain = paint("Plain", false, false, 12, 22);
    EXPECT_EQ(plain->Pixel(0, 0), face);

    bar->View()->SetOrientation(tbvoVertical);
    auto vertical = paint("Vertical", false, false, 22, 12);
    // Rows 88 D8 70 20 (5 pixels wide) at (right - 9, top + 2).
    const int rows[4] = {0x88, 0xD8, 0x70, 0x20};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(vertical->Pixel(22 - 9 + x, 2 + y), (rows[y] & (0x80 >> x)) ? text : face) << x << "," << y;
}

}  // namespace
