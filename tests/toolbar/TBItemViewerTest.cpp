// Item viewers: what they show, their sizes, hints and roles, their classic painting by pixels, and the
// mouse through a host window (real input).

#include <gtest/gtest.h>

#include "forms/ImgList.h"
#include "toolbar/TBImageList.h"
#include "tests/support/RealInput.h"
#include "tests/support/TestShots.h"
#include "tests/toolbar/TBItemViewTestSupport.h"

using namespace tbtest;

namespace {

// Every item gets an image list made from one red strip masked by fuchsia; none of the strip
// matches the mask, so its images paint solid red.
class Viewers : public ::testing::Test {
protected:
    void SetUp() override {
        Root = MakeOwned<TTBRootItem>(nullptr);
        Images = MakeOwned<TImageList>(nullptr);
        TOwned<TBitmap> strip = MakeOwned<TBitmap>();
        strip->SetSize(32, 16);
        strip->Canvas()->Brush()->SetColor(clRed);
        strip->Canvas()->FillRect(Rect(0, 0, 32, 16));
        Images->AddMasked(strip.get(), clFuchsia);
    }
    TTBItem* AddItem(const std::string& caption, int imageIndex = -1) {
        TTBItem* item = New<TTBItem>(nullptr);
        item->SetCaption(caption);
        item->SetImageIndex(imageIndex);
        item->SetImages(Images.get());
        Root->Add(item);
        return item;
    }
    // Views made here have no owner or window; they are used for attributes and sizes only, never
    // for painting.
    TOwned<TTBView> MakeView(bool toolbar) {
        return TOwned<TTBView>(New<TTBView>(nullptr, nullptr, Root.get(), nullptr, toolbar, false, false));
    }
    TOwned<TTBRootItem> Root;
    TOwned<TImageList> Images;
};

}  // namespace

TEST_F(Viewers, CaptionAndImageShownTable) {
    struct TCase {
        const char* Name;
        bool Toolbar;
        int ImageIndex;
        TTBItemDisplayMode Mode;
        TTBItemOptions Options;
        bool Caption;
        bool Image;
    };
    // Each row gives the item's display mode and options, and whether the caption and the image
    // are expected to show.
    const TCase cases[] = {
        {"toolbar image hides caption", true, 0, nbdmDefault, {}, false, true},
        {"image above caption shows both", true, 0, nbdmDefault, {tboImageAboveCaption}, true, true},
        {"image and text", true, 0, nbdmImageAndText, {}, true, true},
        {"text only", true, 0, nbdmTextOnly, {}, true, false},
        {"text only in menus, on a toolbar", true, 0, nbdmTextOnlyInMenus, {}, false, true},
        {"text only in menus, in a menu", false, 0, nbdmTextOnlyInMenus, {}, true, false},
        {"menu shows both", false, 0, nbdmDefault, {}, true, true},
        {"no image", true, -1, nbdmDefault, {}, true, false},
        {"toolbar-size item in a menu", false, 0, nbdmDefault, {tboToolbarStyle, tboToolbarSize}, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clearing between rows gives each row's view just that one item.
        Root->Clear();
        TTBItem* item = AddItem("Open", c.ImageIndex);
        item->SetDisplayMode(c.Mode);
        item->SetOptions(c.Options);
        TOwned<TTBView> view = MakeView(c.Toolbar);
        TTBItemViewer* v = view->Find(item);
        EXPECT_EQ(v->CaptionShown(), c.Caption);
        EXPECT_EQ(v->ImageShown(), c.Image);
    }
    // This view is made before the item is added, so Find depends on the view picking up the
    // root's later insertion.
    Root->Clear();
    TOwned<TTBView> view = MakeView(true);
    TTBItem* empty = AddItem("", 0);
    empty->SetOptions({tboImageAboveCaption});
    EXPECT_TRUE(view->Find(empty)->CaptionShown()) << "image-above-caption shows even an empty caption";
}

TEST_F(Viewers, SizesOfButtonsMenuLinesAndSeparators) {
    TTBItem* imageOnly = AddItem("Open", 0);
    TTBItem* textOnly = AddItem("Open");
    TTBSeparatorItem* sep = New<TTBSeparatorItem>(nullptr);
    Root->Add(sep);
    TTBSubmenuItem* combo = New<TTBSubmenuItem>(nullptr);
    combo->SetCaption("Open");
    combo->SetDropdownCombo(true);
    Root->Add(combo);
    TOwned<TTBView> toolbar = MakeView(true);
    TMeasure m;
    int w = 0, h = 0;
    // CalcSize writes the width and height into w and h.
    toolbar->Find(imageOnly)->CalcSize(m.Canvas(), w, h);
    EXPECT_EQ(w, 23);
    EXPECT_EQ(h, 22);
    toolbar->Find(textOnly)->CalcSize(m.Canvas(), w, h);
    // A text-only button has 6 pixels on each side of the caption, and its height is the text
    // height plus 6.
    EXPECT_EQ(w, 6 + m.TextWidth("Open") + 6);
    EXPECT_EQ(h, 6 + m.TextHeight());
    toolbar->Find(combo)->CalcSize(m.Canvas(), w, h);
    EXPECT_EQ(w, 6 + m.TextWidth("Open") + 6 + 11) << "a combo's arrow part is 11 wide";
    // Reset so that values left from the combo cannot pass for the separator's.
    w = h = 0;
    toolbar->Find(sep)->CalcSize(m.Canvas(), w, h);
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 6);
    TOwned<TTBView> menu = MakeView(false);
    w = h = 0;
    menu->Find(sep)->CalcSize(m.Canvas(), w, h);
    // Worked example: a text height of 16 gives (32 + 2) / 3 = 11, which is 10.67 rounded up.
    EXPECT_EQ(h, (m.TextHeight() * 2 + 2) / 3) << "two thirds of the font height, rounded up";
}

TEST_F(Viewers, HintTexts) {
    TTBItem* open = AddItem("&Open...");
    TTBItem* save = AddItem("&Save");
    save->SetHint("Save the file|Writes the table to disk");
    TTBItem* print = AddItem("&Print:");
    print->SetShortCut(MakeShortCut('P', scCtrl));
    TTBSubmenuItem* sub = New<TTBSubmenuItem>(nullptr);
    sub->SetCaption("&View");
    Root->Add(sub);
    TOwned<TTBView> view = MakeView(false);
    // The accelerator ampersand and the trailing ellipsis are dropped.
    EXPECT_EQ(view->Find(open)->GetHintText(), "Open");
    // Only the part of the hint before "|" is used.
    EXPECT_EQ(view->Find(save)->GetHintText(), "Save the file");
    // A trailing colon is dropped and the shortcut is appended in parentheses.
    EXPECT_EQ(view->Find(print)->GetHintText(), "Print (Ctrl+P)");
    EXPECT_EQ(view->Find(sub)->GetHintText(), "") << "a submenu that shows its caption needs no hint";
}

// The same item kind reports a different role on a toolbar than in a menu, and a submenu on a
// menu-bar style view takes the menu role.
TEST_F(Viewers, AccessibleRoles) {
    TTBItem* button = AddItem("B");
    TTBSubmenuItem* sub = New<TTBSubmenuItem>(nullptr);
    Root->Add(sub);
    TTBSeparatorItem* sep = New<TTBSeparatorItem>(nullptr);
    Root->Add(sep);
    TTBControlItem* control = New<TTBControlItem>(nullptr);
    Root->Add(control);
    TOwned<TTBView> toolbar = MakeView(true);
    EXPECT_EQ(toolbar->Find(button)->GetAccRole(), 43);
    EXPECT_EQ(toolbar->Find(sub)->GetAccRole(), 57);
    EXPECT_EQ(toolbar->Find(sep)->GetAccRole(), 21);
    EXPECT_EQ(toolbar->Find(control)->GetAccRole(), 10);
    TOwned<TTBView> menu = MakeView(false);
    EXPECT_EQ(menu->Find(button)->GetAccRole(), 12);
    EXPECT_EQ(menu->Find(sub)->GetAccRole(), 12);
    // The style is changed after the viewers exist, so the existing viewer must follow the view's
    // new style.
    toolbar->SetStyle({vsMenuBar});
    EXPECT_EQ(toolbar->Find(sub)->GetAccRole(), 12);
}

TEST_F(Viewers, ComboButtonPart) {
    TTBSubmenuItem* combo = New<TTBSubmenuItem>(nullptr);
    combo->SetCaption("Go");
    combo->SetDropdownCombo(true);
    Root->Add(combo);
    TTBSubmenuItem* plain = New<TTBSubmenuItem>(nullptr);
    Root->Add(plain);
    TOwned<TTBView> toolbar = MakeView(true);
    // Positions are laid out first, so BoundsRect holds the real width.
    toolbar->UpdatePositions();
    TTBItemViewer* v = toolbar->Find(combo);
    const int width = v->BoundsRect.Width();
    // With a width of 60, columns 0 to 48 belong to the button and 49 to 59 to the arrow.
    EXPECT_TRUE(v->IsPtInButtonPart(width - 12, 5));
    EXPECT_FALSE(v->IsPtInButtonPart(width - 11, 5)) << "the last 11 pixels are the arrow part";
    EXPECT_FALSE(toolbar->Find(plain)->IsPtInButtonPart(1, 1)) << "a plain submenu has no button part";
}

// ---- painting, by pixels ----

TEST_F(Viewers, ToolbarButtonFaces) {
    // The window is made before the items are added; Shoot lays them out before painting.
    TViewWindow host(Root.get(), true);
    TTBItem* hot = AddItem("Hot");
    TTBItem* checked = AddItem("Checked");
    checked->SetChecked(true);
    TTBSeparatorItem* sep = New<TTBSeparatorItem>(nullptr);
    Root->Add(sep);
    TTBItem* disabled = AddItem("Off");
    disabled->SetEnabled(false);
    TTBSeparatorItem* blank = New<TTBSeparatorItem>(nullptr);
    blank->SetBlank(true);
    Root->Add(blank);
    TTBItem* last = AddItem("Last");
    (void)last;
    host.View()->Select(host.View()->Find(hot), false);
    TShot shot = host.Shoot("ToolbarButtonFaces");

    const TRect h = host.View()->Find(hot)->BoundsRect;
    // Raised means a highlight at the top-left corner and a shadow at the bottom-right.
    EXPECT_EQ(shot.At(h.Left, h.Top), ColorToRGB(clBtnHighlight)) << "a hot button is raised";
    EXPECT_EQ(shot.At(h.Right - 1, h.Bottom - 1), ColorToRGB(clBtnShadow));

    const TRect c = host.View()->Find(checked)->BoundsRect;
    EXPECT_EQ(shot.At(c.Left, c.Top), ColorToRGB(clBtnShadow)) << "a checked button is sunken";
    // Two neighbouring pixels on the face must differ, one in the face colour and one in the
    // highlight colour.
    const COLORREF a = shot.At(c.Left + 2, c.Top + 2), b = shot.At(c.Left + 3, c.Top + 2);
    EXPECT_NE(a, b) << "its face is a checker";
    EXPECT_TRUE((a == ColorToRGB(clBtnFace) && b == ColorToRGB(clBtnHighlight)) ||
                (b == ColorToRGB(clBtnFace) && a == ColorToRGB(clBtnHighlight)));

    const TRect s = host.View()->Find(sep)->BoundsRect;
    EXPECT_EQ(s.Width(), 6);
    // The 6-wide separator draws its etched line in columns 2 and 3 at half its height.
    EXPECT_EQ(shot.At(s.Left + 2, s.Top + s.Height() / 2), ColorToRGB(clBtnShadow)) << "an etched line at the middle";
    EXPECT_EQ(shot.At(s.Left + 3, s.Top + s.Height() / 2), ColorToRGB(clBtnHighlight));

    const TRect d = host.View()->Find(disabled)->BoundsRect;
    EXPECT_TRUE(shot.Contains(d, ColorToRGB(clBtnShadow))) << "disabled text in the shadow colour";
    EXPECT_TRUE(shot.Contains(d, ColorToRGB(clBtnHighlight))) << "with its highlight shadow";

    const TRect bl = host.View()->Find(blank)->BoundsRect;
    EXPECT_EQ(bl.Width(), 6) << "a blank separator keeps its size";
    // Compared with its own top-left pixel, the whole rect must be one colour.
    EXPECT_TRUE(shot.AllOf(bl, shot.At(bl.Left, bl.Top))) << "and paints nothing";
}

TEST_F(Viewers, MenuLines) {
    TViewWindow host(Root.get(), false);
    TTBItem* plain = AddItem("Plain");
    TTBItem* checked = AddItem("Checked");
    checked->SetChecked(true);
    // With no image list, the checked line has no image to show.
    checked->SetImages(nullptr);
    TTBSubmenuItem* sub = New<TTBSubmenuItem>(nullptr);
    sub->SetCaption("More");
    Root->Add(sub);
    TTBItem* selected = AddItem("Selected");
    host.View()->Select(host.View()->Find(selected), false);
    TShot shot = host.Shoot("MenuLines");
    (void)plain;

    // The check mark's dark stroke passes through its centre point.
    // The check box is the row's square at the left, shifted by (1, 1) while checked.
    const TRect c = host.View()->Find(checked)->BoundsRect;
    // Worked example: a row 20 high gives (2 + 20) / 2 = 11, so cx is Left + 9 and cy is Top + 12.
    const int cx = c.Left + (2 + c.Height()) / 2 - 2, cy = c.Top + (2 + c.Height()) / 2 + 1;
    EXPECT_EQ(shot.At(cx, cy), ColorToRGB(clBtnText)) << "the check mark's dark stroke";
    EXPECT_EQ(shot.At(cx + 4, cy - 4), ColorToRGB(clBtnText));
    EXPECT_EQ(shot.At(cx - 3, cy - 1), ColorToRGB(clBtnHighlight)) << "and its light edge";

    const TRect s = host.View()->Find(sub)->BoundsRect;
    // The arrow is looked for in a strip at the right edge, as wide as the system menu check
    // glyph.
    const int glyph = GetSystemMetrics(SM_CXMENUCHECK);
    EXPECT_TRUE(shot.Contains(TRect{s.Right - glyph, s.Top, s.Right, s.Bottom}, ColorToRGB(clMenuText)))
        << "the submenu arrow in the text colour";

    const TRect sel = host.View()->Find(selected)->BoundsRect;
    // Flat menus use clMenuHighlight for the selection and classic menus use clHighlight.
    const TColor highlight = AreFlatMenusEnabled() ? clMenuHighlight : clHighlight;
    EXPECT_EQ(shot.At(sel.Right - 3, sel.Top + 1), ColorToRGB(highlight)) << "the selection colour";
    EXPECT_TRUE(shot.Contains(sel, ColorToRGB(clHighlightText)));
}

// ---- the mouse, through a host window ----

TEST_F(Viewers, AClickExecutesAButton) {
    struct TClicks : TObject {
        int Count = 0;
        void Clicked(TObject*) { ++Count; }
    } clicks;
    TViewWindow host(Root.get(), true);
    AddItem("One");
    TTBItem* two = AddItem("Two");
    two->OnClick = TNotifyEvent(&clicks, &TClicks::Clicked);
    // Real input needs the form shown and active, and the items laid out.
    host.Show();
    const TRect r = host.View()->Find(two)->BoundsRect;
    const POINT centre = host.ScreenPoint(r.Left + r.Width() / 2, r.Top + r.Height() / 2);
    for (int i = 0; i < 2; ++i) {  // until a late echo of an earlier move no longer puts the cursor back
        ASSERT_TRUE(realinput::MoveTo(centre));
        realinput::Settle();
    }
    ASSERT_TRUE(realinput::ClickAt(centre));
    // PumpUntil runs the message loop until the click handler has run.
    ASSERT_TRUE(PumpUntil([&] { return clicks.Count == 1; }));
}

TEST_F(Viewers, AComboCapturesInItsButtonPartAndExecutesOnRelease) {
    struct TClicks : TObject {
        int Count = 0;
        void Clicked(TObject*) { ++Count; }
    } clicks;
    TViewWindow host(Root.get(), true);
    TTBSubmenuItem* combo = New<TTBSubmenuItem>(nullptr);
    combo->SetCaption("Go");
    combo->SetDropdownCombo(true);
    combo->OnClick = TNotifyEvent(&clicks, &TClicks::Clicked);
    Root->Add(combo);
    host.Show();
    // The press and the release are posted with the cursor over the button part (the view reads the
    // message position); the real click through the host is the test above.
    const TRect r = host.View()->Find(combo)->BoundsRect;
    // Four pixels in from the left, far from the 11-pixel arrow part at the right.
    const int x = r.Left + 4, y = r.Top + r.Height() / 2;
    // A late echo of the previous absolute move may still put the cursor back: move until it stays.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(realinput::MoveTo(host.ScreenPoint(x, y)));
        realinput::Settle();
    }
    POINT at{};
    GetCursorPos(&at);
    // The posted messages carry x and y, but the view reads the cursor position, so the cursor
    // must really be there.
    ASSERT_EQ(at.x, host.ScreenPoint(x, y).x);
    PostMessageW(host.Host()->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    // Mouse appends to CaptureAfterDown once the posted press is dispatched.
    ASSERT_TRUE(PumpUntil([&] { return !host.Host()->CaptureAfterDown.empty(); }));
    EXPECT_TRUE(host.Host()->CaptureAfterDown[0]) << "the button part takes the capture";
    EXPECT_EQ(clicks.Count, 0);
    PostMessageW(host.Host()->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    ASSERT_TRUE(PumpUntil([&] { return clicks.Count == 1; })) << "and executes on release";
    // The release must also give the capture back.
    EXPECT_FALSE(host.View()->Capture());
}

TEST_F(Viewers, ToolbarImageListsDrawTheDisabledImageInColour) {
    TOwned<TTBImageList> images = MakeOwned<TTBImageList>(nullptr);
    TOwned<TImageList> disabled = MakeOwned<TImageList>(nullptr);
    // Each list gets a single 16x16 image of one solid colour.
    auto fill = [](TCustomImageList* list, TColor colour) {
        TOwned<TBitmap> strip = MakeOwned<TBitmap>();
        strip->SetSize(16, 16);
        strip->Canvas()->Brush()->SetColor(colour);
        strip->Canvas()->FillRect(Rect(0, 0, 16, 16));
        list->AddMasked(strip.get(), clFuchsia);
    };
    fill(images.get(), clRed);
    fill(disabled.get(), clBlue);
    images->SetDisabledImages(disabled.get());
    TTBItem* item = AddItem("", 0);
    item->SetImages(images.get());
    item->SetEnabled(false);
    // Made after the item is set up, so the view is built with it disabled.
    TViewWindow host(Root.get(), true);
    TShot shot = host.Shoot("DisabledImage");
    const TRect r = host.View()->Find(item)->BoundsRect;
    // Blue at the centre shows the disabled list's image drawn in its own colour.
    EXPECT_EQ(shot.At(r.Left + r.Width() / 2, r.Top + r.Height() / 2), ColorToRGB(clBlue));
    // Detaches the local image list before it is destroyed at the end of the test, while the item
    // lives on in the fixture's root.
    item->SetImages(nullptr);
}
