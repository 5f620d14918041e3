// The label, colour and recent-file items: label sizes and captions, swatch pixels, numbered captions.
#include <gtest/gtest.h>

#include <string>

#include "tbk/TBKExtColorItem.h"
#include "tbk/TBKExtLabelItem.h"
#include "tbk/TBKExtMRU.h"
#include "tests/tbkitems/ItemsTestSupport.h"
#include "toolbar/Tbcommon.h"

namespace {

using tbktest::TPaintCall;
using tbktest::TRecordingTheme;

// Theme is declared first, so the recording theme is in place before Root and the window are made,
// and it is removed only after they are destroyed. TearDown drops the window before the root it
// was built over.
class ExtItems : public ::testing::Test {
protected:
    void SetUp() override { Root = MakeOwned<TTBKRootItem>(nullptr); }
    void TearDown() override {
        Window.reset();
        Root.reset();
    }
    // Assigning a new window destroys the previous one, so each case gets viewers built from the
    // item's current settings.
    TTBView* MakeView(bool toolbar, TTBViewOrientation orientation = tbvoHorizontal) {
        Window = std::make_unique<tbktest::TThemedViewWindow>(Root.get(), toolbar,
                                                              toolbar ? TVT_NORMALTOOLBAR : TVT_POPUPMENU);
        Window->View()->SetOrientation(orientation);
        Window->View()->ValidatePositions();
        return Window->View();
    }
    // Returns the size the viewer computes on the measuring canvas, with the width in X and the
    // height in Y.
    TPoint Size(TTBItemViewer* viewer) {
        int w = 0, h = 0;
        viewer->CalcSize(Measure.Canvas(), w, h);
        return TPoint{w, h};
    }
    tbktest::TRecordingThemeScope Theme;
    TOwned<TTBKRootItem> Root;
    std::unique_ptr<tbktest::TThemedViewWindow> Window;
    tbtest::TMeasure Measure;
};

// A label is not selectable, passes clicks through and stretches. A negative margin is stored as
// 0.
TEST_F(ExtItems, LabelSizesCaptionsAndOrientation) {
    auto* label = New<TTBKLabelItem>(nullptr);
    Root->Add(label);
    EXPECT_FALSE(label->ItemStyle().Contains(tbisSelectable));
    EXPECT_TRUE(label->ItemStyle().Contains(tbisClicksTransparent));
    EXPECT_TRUE(label->ItemStyle().Contains(tbisStretch));
    label->SetMargin(-4);
    EXPECT_EQ(label->Margin(), 0);
    const int th = Measure.TextHeight();
    const int zero = Measure.Canvas()->TextExtent("0").X;
    const int name = Measure.Canvas()->TextExtent("Name:").X;
    // In a toolbar the expected size each way is max(margin + text, 6) + 2 * margin + 1. For
    // example, with margin 3 and a 30-pixel Name:, the width is max(33, 6) + 7 = 40. An empty
    // caption is measured as 0, and text after a tab is left out.
    struct Case {
        const char* what;
        const char* caption;
        int margin;
        bool toolbar;
        TPoint want;
    } cases[] = {
        {"empty counts as a digit", "", 2, true, {std::max(2 + zero, 6) + 5, std::max(2 + th, 6) + 5}},
        {"caption with margin", "Name:", 3, true, {std::max(3 + name, 6) + 7, std::max(3 + th, 6) + 7}},
        {"tab cuts the caption", "Name:\tmore", 0, true, {std::max(name, 6) + 1, std::max(th, 6) + 1}},
        {"popup: the text extent", "Name:", 1, false, {std::max(name, 6) + 3, std::max(th, 6) + 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        label->SetCaption(c.caption);
        label->SetMargin(c.margin);
        // The view is rebuilt after each change so the sizes come from fresh viewers.
        MakeView(c.toolbar);
        EXPECT_EQ(Size(Window->View()->Find(label)), c.want);
    }

    // A vertical view turns an automatic label; an explicit horizontal one stays.
    label->SetCaption("Name:");
    label->SetMargin(0);
    struct Turn {
        TTBKLabelOrientation orientation;
        bool rotated;
    } turns[] = {{tbkoAuto, true}, {tbkoHorizontal, false}, {tbkoVertical, true}};
    // In a vertical view only tbkoHorizontal stays level. The automatic and vertical settings
    // rotate the caption and make the label taller than it is wide.
    for (const Turn& t : turns) {
        label->SetOrientation(t.orientation);
        MakeView(true, tbvoVertical);
        TTBItemViewer* viewer = Window->View()->Find(label);
        const TPoint size = Size(viewer);
        // The recorded calls are cleared just before painting, so exactly one caption call means
        // this paint drew the caption once.
        TRecordingTheme::Calls().clear();
        viewer->Paint(Measure.Canvas(), TRect{0, 0, size.X, size.Y}, false, false, false);
        const auto calls = TRecordingTheme::CallsOf("Caption");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].Rotated, t.rotated);
        EXPECT_EQ(calls[0].Flags, static_cast<unsigned>(DT_CENTER | DT_VCENTER | DT_SINGLELINE));
        EXPECT_EQ(calls[0].Text, "Name:");
        EXPECT_EQ(calls[0].Info.IsVertical, t.rotated);
        if (t.rotated) {
            EXPECT_GT(size.Y, size.X);
        }
    }
}

TEST_F(ExtItems, ColourSwatchPixels) {
    auto* item = New<TTBKColorItem>(nullptr);
    item->SetCaption("Red");
    Root->Add(item);
    // Colour items start out white.
    EXPECT_EQ(item->Color(), clWhite);
    // Each render sets the colour and enabled state, rebuilds the view and paints the viewer on a
    // white bitmap of its size. It saves a picture and returns the bounds together with the
    // pixels, row by row.
    auto render = [&](bool toolbar, TColor color, bool enabled, const std::string& shot) {
        item->SetColor(color);
        item->SetEnabled(enabled);
        MakeView(toolbar);
        TTBItemViewer* viewer = Window->View()->Find(item);
        const TRect b = viewer->BoundsRect;
        TOwned<TBitmap> bitmap = MakeOwned<TBitmap>();
        bitmap->SetSize(b.Width(), b.Height());
        bitmap->Canvas()->Brush()->SetColor(clWhite);
        bitmap->Canvas()->FillRect(Rect(0, 0, b.Width(), b.Height()));
        viewer->Paint(bitmap->Canvas(), TRect{0, 0, b.Width(), b.Height()}, false, false, false);
        mq::testing::SaveTestShot("TBKItems_Colour" + shot, bitmap->Canvas()->Handle(),
                                  RECT{0, 0, b.Width(), b.Height()});
        std::vector<COLORREF> pixels;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) pixels.push_back(GetPixel(bitmap->Canvas()->Handle(), x, y));
        return std::make_pair(b, pixels);
    };
    const COLORREF shadow = ColorToRGB(clBtnShadow), red = RGB(255, 0, 0);
    // Toolbar: a 12-pixel swatch centred in the 14-pixel slot inside the 2-pixel border.
    auto [bounds, pixels] = render(true, clRed, true, "Toolbar");
    // at captures bounds and pixels by reference, so after each std::tie below it reads the newest
    // render.
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * bounds.Width() + x)]; };
    // top is the swatch's first row. The slot is the item height less a 2-pixel border on each
    // side, and the 12-pixel swatch is centred in it: for a 22-pixel item, 2 + (22 - 4 - 12) / 2 =
    // 5.
    const int top = 2 + (bounds.Height() - 4 - 12) / 2;
    // Columns 3 and 14 and the first row hold the shadow frame of the 12-pixel swatch; points
    // inside it are red.
    EXPECT_EQ(at(3, top + 5), shadow);
    EXPECT_EQ(at(14, top + 5), shadow);
    EXPECT_EQ(at(8, top), shadow);
    EXPECT_EQ(at(8, top + 6), red);
    EXPECT_EQ(at(4, top + 1), red);

    // clNone: no swatch at all.
    std::tie(bounds, pixels) = render(true, clNone, true, "None");
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), red), 0);
    EXPECT_NE(at(3, top + 5), shadow);

    // Disabled: an etched box one pixel larger, no colour.
    std::tie(bounds, pixels) = render(true, clRed, false, "Disabled");
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), red), 0);
    // The disabled frame still starts at x = 3, but its highlight lies at x = 15, one past the
    // enabled frame's right edge.
    EXPECT_EQ(at(3, top + 5), shadow);
    EXPECT_EQ(at(15, top + 5), ColorToRGB(clBtnHighlight));

    // Popup: the 16-pixel slot's swatch loses 2 pixels on each side.
    std::tie(bounds, pixels) = render(false, clRed, true, "Popup");
    // In a popup the row is found by centring a 16-pixel slot and moving 2 rows down. The red run
    // along that row is measured without assuming where it starts.
    const int ptop = (bounds.Height() - 16) / 2 + 2;
    int firstRed = -1;
    for (int x = 0; x < bounds.Width() && firstRed < 0; ++x)
        if (at(x, ptop + 6) == red) firstRed = x;
    ASSERT_GE(firstRed, 0);
    int lastRed = firstRed;
    while (lastRed + 1 < bounds.Width() && at(lastRed + 1, ptop + 6) == red) ++lastRed;
    EXPECT_EQ(lastRed - firstRed + 1, 10) << "12-pixel swatch less its frame";
}

// Entries are numbered from 1 plus KeyShift as access keys. A negative shift is stored as 0, and
// the numbering returns to 1.
TEST_F(ExtItems, RecentFilesNumberFromKeyShift) {
    TOwned<TTBKMRUList> list = MakeOwned<TTBKMRUList>(nullptr);
    list->SetAddFullPath(false);
    list->Add("a.txt");
    list->Add("b.txt");
    TTBCustomItem* container = list->Container();
    ASSERT_EQ(container->Count(), 2);
    EXPECT_NE(dynamic_cast<TTBKCustomItem*>(container->Items(0)), nullptr);
    EXPECT_EQ(container->Items(0)->Caption().substr(0, 3), "&1 ");
    list->SetKeyShift(2);
    EXPECT_EQ(container->Items(0)->Caption().substr(0, 3), "&3 ");
    EXPECT_EQ(container->Items(1)->Caption().substr(0, 3), "&4 ");
    list->SetKeyShift(-5);
    EXPECT_EQ(list->KeyShift(), 0);
    EXPECT_EQ(container->Items(0)->Caption().substr(0, 3), "&1 ");

    // The embedding item links to the list's container as its subitems. It forgets both the list
    // and the link once the list is destroyed.
    TOwned<TTBKMRUListItem> embed = MakeOwned<TTBKMRUListItem>(nullptr);
    EXPECT_EQ(embed->Caption(), "(TBK MRU List)");
    EXPECT_TRUE(embed->ItemStyle().Contains(tbisEmbeddedGroup));
    embed->SetMRUList(list.get());
    EXPECT_EQ(embed->LinkSubitems(), container);
    list.reset();
    EXPECT_EQ(embed->MRUList(), nullptr);
    EXPECT_EQ(embed->LinkSubitems(), nullptr);
}

// The entries of a themed recent-file list are themed items that take the font settings of the list's
// container item: when they are made, and again whenever those settings change.
TEST_F(ExtItems, RecentFilesTakeTheFontSettingsOfTheListsContainer) {
    TOwned<TTBKMRUList> list = MakeOwned<TTBKMRUList>(nullptr);
    list->SetAddFullPath(false);
    auto* container = dynamic_cast<TTBKCustomItem*>(list->Container());
    ASSERT_NE(container, nullptr) << "the container holds font settings";
    // Bold is set before any entry exists, so the first loop shows that entries take the settings
    // when made. Size is set afterwards, so the second loop shows that they follow later changes.
    container->FontSettings()->SetBold(tsTrue);
    list->Add("a.txt");
    list->Add("b.txt");
    auto entry = [&](int i) { return static_cast<TTBKCustomItem*>(container->Items(i)); };
    ASSERT_EQ(container->Count(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(entry(i)->FontSettings()->Bold(), tsTrue) << "entry " << i;

    // Shown in a menu through the embedding item, an entry measures with those settings.
    auto* embed = New<TTBKMRUListItem>(nullptr);
    embed->SetMRUList(list.get());
    Root->Add(embed);
    TTBView* view = MakeView(false);
    const TPoint before = Size(view->Find(entry(0)));
    container->FontSettings()->SetSize(200);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(entry(i)->FontSettings()->Size(), 200) << "entry " << i;
        EXPECT_EQ(entry(i)->FontSettings()->Bold(), tsTrue) << "entry " << i;
    }
    // Positions are validated again so the viewer is measured after the size change.
    view->ValidatePositions();
    const TPoint after = Size(view->Find(entry(0)));
    EXPECT_GT(after.X, before.X);
    EXPECT_GT(after.Y, before.Y);
    // The window is dropped here because list is a local destroyed when the body returns, before
    // TearDown runs, while the view still shows its entries.
    Window.reset();
}

}  // namespace
