// The themed item viewer: its sizes from the theme's metrics, the rectangles and records it hands the theme
// for each part of an item, the image index guard, separators, and one execution per real click.
#include <gtest/gtest.h>

#include <string>

#include "forms/ImgList.h"
#include "tbk/TBKItemViewer.h"
#include "tbk/TBKItems.h"
#include "tests/support/RealInput.h"
#include "tests/tbkitems/ItemsTestSupport.h"
#include "toolbar/Tbcommon.h"

namespace {

using tbktest::TPaintCall;
using tbktest::TRecordingTheme;

// Metrics the recording theme answers (see TRecordingTheme::Reset).
constexpr int m10 = 13, m20 = 9, m21 = 2, m30 = 3, m31 = 5, m32 = 4, m33 = 7, m34 = 6;

// Fixture that puts items under one root, gives each the same single-image list, shows them in a
// themed view window, and measures or paints one viewer at a time against the recording theme's
// log.
class ThemedViewer : public ::testing::Test {
protected:
    // The list holds exactly one 16x16 image. Index 0 is therefore valid, and any higher index,
    // such as the 5 in the index-guard test, lies beyond the list.
    void SetUp() override {
        Root = MakeOwned<TTBKRootItem>(nullptr);
        Images = MakeOwned<TImageList>(nullptr);
        TOwned<TBitmap> strip = MakeOwned<TBitmap>();
        strip->SetSize(16, 16);
        strip->Canvas()->Brush()->SetColor(clRed);
        strip->Canvas()->FillRect(Rect(0, 0, 16, 16));
        Images->AddMasked(strip.get(), clFuchsia);
    }
    // The window was built over the root, so it is released first, while the items it shows still
    // exist.
    void TearDown() override {
        Window.reset();
        Root.reset();
    }
    // The new item is appended to the root and shares the fixture's image list. The default index
    // of -1 is what the no-image size case relies on for a width without the 16-pixel glyph.
    template <class T = TTBKItem>
    T* Add(const std::string& caption, int imageIndex = -1) {
        T* item = New<T>(nullptr);
        item->SetCaption(caption);
        item->SetImageIndex(imageIndex);
        item->SetImages(Images.get());
        Root->Add(item);
        return item;
    }
    // A view of the items in a window that answers `viewType`.
    TTBView* MakeView(bool toolbar, int viewType, TTBViewOrientation orientation = tbvoHorizontal) {
        Window = std::make_unique<tbktest::TThemedViewWindow>(Root.get(), toolbar, viewType);
        Window->View()->SetOrientation(orientation);
        Window->View()->ValidatePositions();
        return Window->View();
    }
    // Yields null when the item's viewer is not a TTBKItemViewer; separators are looked up through
    // View()->Find directly.
    TTBKItemViewer* ViewerOf(TTBCustomItem* item) {
        return dynamic_cast<TTBKItemViewer*>(Window->View()->Find(item));
    }
    // Both outputs start at zero, so X is the width and Y the height exactly as CalcSize leaves
    // them on the measuring canvas.
    TPoint Size(TTBItemViewer* viewer) {
        int w = 0, h = 0;
        viewer->CalcSize(Measure.Canvas(), w, h);
        return TPoint{w, h};
    }
    // Paints the viewer alone into a rectangle of its own size and returns the theme's log.
    std::vector<TPaintCall> PaintAlone(TTBItemViewer* viewer, TRect rect, bool selected = false, bool pushed = false) {
        TRecordingTheme::Calls().clear();
        viewer->Paint(Measure.Canvas(), rect, selected, pushed, false);
        return TRecordingTheme::Calls();
    }
    // nth counts down only on matching calls, so it is zero-based per op. For example, nth 1 with
    // "Button" returns the split button's arrow part, the second Button call.
    static const TPaintCall* Find(const std::vector<TPaintCall>& calls, const std::string& op, int nth = 0) {
        for (const TPaintCall& c : calls)
            if (c.Op == op && nth-- == 0) return &c;
        return nullptr;
    }
    int TextWidth(const std::string& text) { return Measure.TextWidth(text); }
    int TextHeight() { return Measure.TextHeight(); }
    // The font's external leading is added to the text height in the popup sizes and caption
    // rectangles below.
    int Leading() {
        TEXTMETRICW tm{};
        GetTextMetricsW(Measure.Canvas()->HandleWithFont(), &tm);
        return tm.tmExternalLeading;
    }

    // Declared first, so it is constructed before, and destroyed after, every other member,
    // including the window.
    tbktest::TRecordingThemeScope Theme;
    TOwned<TTBKRootItem> Root;
    TOwned<TImageList> Images;
    std::unique_ptr<tbktest::TThemedViewWindow> Window;
    tbtest::TMeasure Measure;
};

// Example for glyph left: with text width 30 and text height 16, the width is 6 + 30 + 4 + 16 + 1
// = 57 and the height is max(22, 22) = 22. A drop-down arrow adds m20 (9), while a split button
// adds m10 (13) instead.
TEST_F(ThemedViewer, ToolbarSizesFollowLayoutAndMetrics) {
    const int tw = TextWidth("Open"), th = TextHeight();
    struct Case {
        const char* what;
        TTBKItemLayout layout;
        int imageIndex;
        bool submenu, dropdownArrow, combo;
        int minWidth;
        TPoint want;
    } cases[] = {
        {"glyph left", tbklGlyphLeft, 0, false, false, false, 0, {6 + tw + 4 + 16 + 1, std::max(6 + th, 22)}},
        {"glyph top", tbklGlyphTop, 0, false, false, false, 0, {std::max(6 + tw + 4, 23), 6 + th + 16}},
        {"no image", tbklAuto, -1, false, false, false, 0, {6 + tw + 4, 6 + th}},
        {"drop-down arrow", tbklAuto, -1, true, true, false, 0, {6 + tw + 4 + m20, 6 + th}},
        {"split button", tbklAuto, -1, true, false, true, 0, {6 + tw + 4 + m10, 6 + th}},
        {"arrow under the image", tbklGlyphTop, 0, true, true, false, 0,
         {std::max(std::max(6 + tw + 4, 23), m20 + 16 + 9), 6 + th + 16}},
        {"MinWidth above", tbklAuto, -1, false, false, false, 200, {200, 6 + th}},
        {"MinWidth below", tbklAuto, -1, false, false, false, 5, {6 + tw + 4, 6 + th}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Root->Clear();
        // The submenu flag picks TTBKSubmenuItem, which the combo case must have, since only it
        // takes SetDropdownCombo.
        TTBKCustomItem* item = c.submenu ? static_cast<TTBKCustomItem*>(Add<TTBKSubmenuItem>("Open", c.imageIndex))
                                         : Add("Open", c.imageIndex);
        item->SetDisplayMode(nbdmImageAndText);
        item->SetLayout(c.layout);
        item->SetMinWidth(c.minWidth);
        if (c.dropdownArrow) item->SetOptions({tboDropdownArrow});
        if (c.combo) static_cast<TTBKSubmenuItem*>(item)->SetDropdownCombo(true);
        MakeView(true, TVT_NORMALTOOLBAR);
        const TPoint size = Size(ViewerOf(item));
        EXPECT_EQ(size.X, c.want.X);
        EXPECT_EQ(size.Y, c.want.Y);
    }
}

// Worked example: m30 is 3, so b is 6 and d is 22. With text height 16 and leading 0, the margin
// is max(22, 22) * 22 / 22 = 22, and the height is max(6 + 16, 6 + 16) = 22.
TEST_F(ThemedViewer, PopupSizeTakesMarginsShortcutAndLeading) {
    TTBKItem* item = Add("Open", 0);
    item->SetShortCut(MakeShortCut('O', scCtrl));
    MakeView(false, TVT_POPUPMENU);
    TTBKItemViewer* viewer = ViewerOf(item);
    const int tw = TextWidth("Open"), th = TextHeight(), leading = Leading();
    const int margin = GetPopupMargin(viewer);
    // The image column: the larger of text and image height, scaled to the image's shape.
    const int b = 2 * m30, d = b + 16;
    EXPECT_EQ(margin, std::max(th + leading + b, d) * (b + 16) / d);
    const int height = std::max(2 * m30 + th + leading, 2 * m30 + 16);
    const int sw = TextWidth(item->GetShortCutText());
    // The width adds both m31 sides, the caption, m32, the image margin, m33, m34 and the
    // shortcut, then the height minus 6 and the height again; with a height of 22 those last two
    // terms add 38.
    const int width = 2 * m31 + tw + m32 + margin + m33 + m34 + sw + height - 6 + height;
    const TPoint size = Size(viewer);
    EXPECT_EQ(size.X, width);
    EXPECT_EQ(size.Y, height);
}

// The item is painted selected but not pushed, which the record reports as a mouse hover with the
// arrow part absent.
TEST_F(ThemedViewer, GlyphLeftButtonPartsAndRecord) {
    TTBKItem* item = Add("Open", 0);
    item->SetDisplayMode(nbdmImageAndText);
    MakeView(true, TVT_NORMALTOOLBAR);
    TTBKItemViewer* viewer = ViewerOf(item);
    const TPoint size = Size(viewer);
    const TRect client{0, 0, size.X, size.Y};
    const auto calls = PaintAlone(viewer, client, true, false);

    const TPaintCall* button = Find(calls, "Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Rect, client);
    EXPECT_EQ(button->Info.ViewType, TVT_NORMALTOOLBAR);
    EXPECT_EQ(button->Info.ItemOptions & (IO_TOOLBARSTYLE | IO_SUBMENUITEM | IO_COMBO), IO_TOOLBARSTYLE);
    EXPECT_TRUE(button->Info.Enabled);
    EXPECT_EQ(button->Info.HoverKind, hkMouseHover);
    EXPECT_TRUE(button->Info.ImageShown);
    EXPECT_EQ(button->Info.ImageWidth, 16);
    EXPECT_EQ(button->Info.ComboPart, 0);
    EXPECT_EQ(Find(calls, "Arrow"), nullptr);

    const TPaintCall* image = Find(calls, "Image");
    ASSERT_NE(image, nullptr);
    // The image is centred in the height less 2 pixels at each edge; a height of 22 gives 2 + (22
    // - 4 - 16) / 2 = 3, so the rectangle runs from (3, 3) to (19, 19).
    const int top = 2 + (size.Y - 4 - 16) / 2;
    EXPECT_EQ(image->Rect, (TRect{3, top, 19, top + 16}));

    const TPaintCall* caption = Find(calls, "Caption");
    ASSERT_NE(caption, nullptr);
    const int tw = TextWidth("Open");
    EXPECT_EQ(caption->Text, "Open");
    // The viewer centres the caption itself in the space right of the image, so DT_CENTER stays
    // clear. Example: a width of 57 and text of 30 give (16 + 2 + 57 - 2 - 30 + 3) / 2 = 23.
    EXPECT_EQ(caption->Rect.Left, (16 + 2 + size.X - 2 - tw + 3) / 2);
    EXPECT_EQ(caption->Flags & DT_CENTER, 0u);
    EXPECT_FALSE(caption->Rotated);
}

// Both items show image and text in a vertical toolbar; only the one left on the automatic layout
// gets a rotated caption and a vertical record.
TEST_F(ThemedViewer, VerticalToolbarRotatesOnlyAnAutomaticLayout) {
    TTBKItem* automatic = Add("Open", 0);
    automatic->SetDisplayMode(nbdmImageAndText);
    TTBKItem* fixed = Add("Save", 0);
    fixed->SetDisplayMode(nbdmImageAndText);
    fixed->SetLayout(tbklGlyphLeft);
    MakeView(true, TVT_NORMALTOOLBAR, tbvoVertical);
    struct Case {
        TTBKItem* item;
        bool rotated;
    } cases[] = {{automatic, true}, {fixed, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item->Caption());
        TTBKItemViewer* viewer = ViewerOf(c.item);
        const TPoint size = Size(viewer);
        const auto calls = PaintAlone(viewer, TRect{0, 0, size.X, size.Y});
        const TPaintCall* caption = Find(calls, "Caption");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->Rotated, c.rotated);
        const TPaintCall* image = Find(calls, "Image");
        ASSERT_NE(image, nullptr);
        if (c.rotated) {
            // Glyph on top: the caption starts below the image, 4 more pixels when rotated.
            EXPECT_GE(caption->Rect.Top, image->Rect.Bottom + 4);
            EXPECT_TRUE(Find(calls, "Button")->Info.IsVertical);
        } else {
            EXPECT_GE(caption->Rect.Left, image->Rect.Right);
        }
    }
    Window->Shoot("VerticalToolbar");
}

TEST_F(ThemedViewer, DropDownArrowAndSplitButtonParts) {
    auto* drop = Add<TTBKSubmenuItem>("Go");
    drop->SetOptions({tboDropdownArrow});
    auto* split = Add<TTBKSubmenuItem>("Run");
    split->SetDropdownCombo(true);
    MakeView(true, TVT_NORMALTOOLBAR);

    TTBKItemViewer* dropViewer = ViewerOf(drop);
    TPoint size = Size(dropViewer);
    auto calls = PaintAlone(dropViewer, TRect{0, 0, size.X, size.Y});
    const TPaintCall* arrow = Find(calls, "Arrow");
    ASSERT_NE(arrow, nullptr);
    // The arrow is m20 wide and keeps m21 clear on the right; with a width of 50 it spans 39 to 48
    // across the full height.
    EXPECT_EQ(arrow->Rect, (TRect{size.X - m20 - m21, 0, size.X - m21, size.Y}));
    EXPECT_EQ(Find(calls, "Button")->Info.ComboPart, 1);
    // The caption is centred in what the arrow leaves.
    const TPaintCall* caption = Find(calls, "Caption");
    ASSERT_NE(caption, nullptr);
    // Example: a width of 50 and text of 14 give 2 + (50 - 9 - 4 - 14) / 2 = 13.
    EXPECT_EQ(caption->Rect.Left, 2 + (size.X - m20 - 4 - TextWidth("Go")) / 2);

    // Pressed without the view's capture: pressed on the arrow, so the main part shows unpressed.
    TTBKItemViewer* splitViewer = ViewerOf(split);
    size = Size(splitViewer);
    ASSERT_FALSE(Window->View()->Capture());
    calls = PaintAlone(splitViewer, TRect{0, 0, size.X, size.Y}, true, true);
    const TPaintCall* main = Find(calls, "Button", 0);
    const TPaintCall* part = Find(calls, "Button", 1);
    ASSERT_TRUE(main && part);
    // The split falls at width minus m10. The main part is reported as ComboPart 2 and the arrow
    // part as ComboPart 3, and only the arrow part carries the pushed state.
    EXPECT_EQ(main->Rect, (TRect{0, 0, size.X - m10, size.Y}));
    EXPECT_FALSE(main->Info.Pushed);
    EXPECT_EQ(main->Info.ComboPart, 2);
    EXPECT_EQ(part->Rect, (TRect{size.X - m10, 0, size.X, size.Y}));
    EXPECT_TRUE(part->Info.Pushed);
    EXPECT_EQ(part->Info.ComboPart, 3);
    EXPECT_FALSE(part->Info.Checked);
    EXPECT_TRUE(part->Info.IsPopupParent);
    EXPECT_EQ(part->Info.ItemOptions & (IO_SUBMENUITEM | IO_COMBO), IO_SUBMENUITEM | IO_COMBO);
    Window->Shoot("DropDownAndSplit");
}

// Two heights are painted: one that leaves exactly m30 above text plus leading, and one that is a
// pixel taller, so both sides of the one-pixel bottom loss are seen.
TEST_F(ThemedViewer, PopupCaptionShortcutAndTheOnePixelRule) {
    TTBKItem* item = Add("Open");
    item->SetShortCut(MakeShortCut('O', scCtrl));
    MakeView(false, TVT_POPUPMENU);
    TTBKItemViewer* viewer = ViewerOf(item);
    const int th = TextHeight(), leading = Leading(), tw = TextWidth("Open");
    const std::string shortCut = item->GetShortCutText();
    const int sw = TextWidth(shortCut);
    const int margin = GetPopupMargin(viewer);
    struct Case {
        int height;
        int bottomLoss;  // 1 when m30 == height - text height - leading
    } cases[] = {{m30 + th + leading, 1}, {m30 + th + leading + 1, 0}};
    const int width = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        const auto calls = PaintAlone(viewer, TRect{0, 0, width, c.height});
        ASSERT_NE(Find(calls, "MenuItem"), nullptr);
        EXPECT_EQ(Find(calls, "MenuItem")->Rect, (TRect{0, 0, width, c.height}));
        const TPaintCall* caption = Find(calls, "Caption", 0);
        const TPaintCall* keys = Find(calls, "Caption", 1);
        ASSERT_TRUE(caption && keys);
        // The caption starts after m31, the image margin, m32 and m33; with a margin of 22 that is
        // 5 + 22 + 4 + 7 = 38. Its top is the font's leading.
        EXPECT_EQ(caption->Rect, (TRect{m31 + margin + m32 + m33, leading, m31 + margin + m32 + m33 + tw,
                                        c.height - c.bottomLoss}));
        EXPECT_NE(caption->Flags & DT_VCENTER, 0u);
        EXPECT_EQ(keys->Text, shortCut);
        // The shortcut ends m31 from the right and leaves room for the item's height beyond it.
        // With a width of 200, a height of 19 and a shortcut of 40, the left edge is 200 - 5 - 19
        // - 40 = 136.
        EXPECT_EQ(keys->Rect, (TRect{width - m31 - c.height - sw, leading, width - m31, c.height - c.bottomLoss}));
        EXPECT_EQ(caption->Info.PopupMargin, margin);
        EXPECT_EQ(caption->Info.ItemOptions & IO_TOOLBARSTYLE, 0);
    }
}

// Index 5 is past the one-image list, so neither the theme's Image call nor OnDrawImage fires for
// it. Index 0 triggers both exactly once.
TEST_F(ThemedViewer, ImageIndexBeyondTheListPaintsNothing) {
    TTBKItem* beyond = Add("Far", 5);
    TTBKItem* inside = Add("Near", 0);
    int drawn = 0;
    TPoint offset{-1, -1};
    // The handler writes through pointers into the test's locals, so the count and the last offset
    // survive the paint call.
    struct Counter : TObject {
        int* drawn;
        TPoint* offset;
        void Draw(TTBCustomItem*, TTBItemViewer*, TCanvas*, TRect, TPoint o, int) {
            ++*drawn;
            *offset = o;
        }
    } counter;
    counter.drawn = &drawn;
    counter.offset = &offset;
    for (TTBKItem* item : {beyond, inside}) item->OnDrawImage = TDrawImageEvent(&counter, &Counter::Draw);
    MakeView(true, TVT_NORMALTOOLBAR);
    TPoint size = Size(ViewerOf(beyond));
    auto calls = PaintAlone(ViewerOf(beyond), TRect{0, 0, size.X, size.Y});
    EXPECT_EQ(Find(calls, "Image"), nullptr);
    EXPECT_EQ(drawn, 0);
    size = Size(ViewerOf(inside));
    // The item is painted pushed, so the offset handed to the handler is the theme's pushed-image
    // offset.
    calls = PaintAlone(ViewerOf(inside), TRect{0, 0, size.X, size.Y}, false, true);
    ASSERT_NE(Find(calls, "Image"), nullptr);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(offset, (TPoint{1, 1}));  // the default theme's offset of a pushed image
}

// Each case sets the size and rebuilds the view. Sizes -5 and -1 both take the theme's size, an
// explicit size is used directly (a popup reports zero width), and zero paints nothing.
TEST_F(ThemedViewer, SeparatorSizesAndPainting) {
    auto* separator = Add<TTBKSeparatorItem>("");
    struct Case {
        const char* what;
        bool toolbar;
        int size;
        TPoint want;
        bool paints;
    } cases[] = {
        {"theme size in a toolbar (-5 kept as -1)", true, -5, {8, 8}, true},
        {"theme size in a popup", false, -1, {5, 5}, true},
        {"explicit in a toolbar", true, 4, {4, 4}, true},
        {"explicit in a popup", false, 4, {0, 4}, true},
        {"zero paints nothing", true, 0, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        separator->SetSize(c.size);
        MakeView(c.toolbar, c.toolbar ? TVT_NORMALTOOLBAR : TVT_POPUPMENU);
        TTBItemViewer* viewer = Window->View()->Find(separator);
        ASSERT_NE(dynamic_cast<TTBKSeparatorItemViewer*>(viewer), nullptr);
        EXPECT_EQ(Size(viewer), c.want);
        // Every case paints into the same 10x10 rectangle, so only whether a Separator call
        // occurs, and its orientation flags, are checked.
        const auto calls = PaintAlone(viewer, TRect{0, 0, 10, 10});
        EXPECT_EQ(Find(calls, "Separator") != nullptr, c.paints);
        if (const TPaintCall* call = Find(calls, "Separator")) {
            EXPECT_TRUE(call->Info.Enabled);
            // A toolbar's separator stands upright; a popup's is a line across it.
            EXPECT_EQ(call->LineSeparator, !c.toolbar);
            EXPECT_EQ(call->Horizontal, !c.toolbar);
        }
    }
    // A vertical toolbar's separator is a line across it, and breaks no row.
    separator->SetSize(-1);
    MakeView(true, TVT_NORMALTOOLBAR, tbvoVertical);
    const auto vertical = PaintAlone(Window->View()->Find(separator), TRect{0, 0, 10, 10});
    const TPaintCall* across = Find(vertical, "Separator");
    ASSERT_NE(across, nullptr);
    EXPECT_TRUE(across->Horizontal);
    EXPECT_FALSE(across->LineSeparator);
    // A theme without a size of its own leaves the plain sizing.
    TRecordingTheme::Metrics()[50] = -1;
    separator->SetSize(-1);
    MakeView(true, TVT_NORMALTOOLBAR);
    EXPECT_EQ(Size(Window->View()->Find(separator)), (TPoint{6, 6}));
}

// Counts the executions of one viewer.
class TCountingViewer : public TTBKItemViewer {
    MQ_CLASS(TCountingViewer, TTBKItemViewer)
public:
    using TTBKItemViewer::TTBKItemViewer;
    // The counter is a function-local static shared by every instance, so the click test resets it
    // to zero before clicking.
    static int& Executions() {
        static int n = 0;
        return n;
    }
    // The call is counted and then passed to the base class, so execution itself behaves as in a
    // plain viewer.
    bool DoExecute() override {
        ++Executions();
        return TTBKItemViewer::DoExecute();
    }
};
MQ_DEFINE_CLASS(TCountingViewer)

class TCountedItem : public TTBKItem {
    MQ_CLASS(TCountedItem, TTBKItem)
public:
    using TTBKItem::TTBKItem;
    // Views build a TCountingViewer for this item, which is how the click test can see how many
    // executions happened.
    TTBItemViewerClass GetItemViewerClass(TTBView*) const override {
        return TTBItemViewerClass::Of<TCountingViewer>();
    }
};
MQ_DEFINE_CLASS(TCountedItem)

TEST_F(ThemedViewer, ARealClickExecutesOnce) {
    auto* item = Add<TCountedItem>("Press");
    int clicks = 0;
    struct Clicks : TObject {
        int* n;
        void Click(TObject*) { ++*n; }
    } handler;
    handler.n = &clicks;
    item->OnClick = TNotifyEvent(&handler, &Clicks::Click);
    MakeView(true, TVT_NORMALTOOLBAR);
    Window->Show();
    TCountingViewer::Executions() = 0;
    TTBItemViewer* viewer = Window->View()->Find(item);
    const TRect b = viewer->BoundsRect;
    // The click lands at the centre of the viewer's bounds; for example, a left of 10 and a right
    // of 57 give an x of 33, converted to screen coordinates through the window.
    realinput::ClickAt(Window->ScreenPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2));
    ASSERT_TRUE(realinput::WaitUntil([&] { return clicks >= 1; }));
    tbtest::Pump();
    EXPECT_EQ(TCountingViewer::Executions(), 1);
    EXPECT_EQ(clicks, 1);
    Window->Shoot("AfterClick");
    realinput::ParkPointer(Window->Form()->Handle());
}

}  // namespace
