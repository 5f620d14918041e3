#include <gtest/gtest.h>

#include "forms/Graphics.h"
#include "rtl/Object.h"
#include "tests/support/SystemFonts.h"
#include "toolbar/TBItemToolbarFont.h"

namespace {

NONCLIENTMETRICSW Metrics() { return mq::testing::NonClientMetrics(); }

void ExpectMenuFont(const LOGFONTW& menu) {
    ASSERT_NE(ToolbarFont(), nullptr);
    LOGFONTW font{};
    ASSERT_NE(GetObjectW(ToolbarFont()->Handle(), sizeof(font), &font), 0);
    EXPECT_STREQ(font.lfFaceName, menu.lfFaceName);
    EXPECT_EQ(font.lfHeight, menu.lfHeight);
    EXPECT_EQ(font.lfWeight >= FW_BOLD, menu.lfWeight >= FW_BOLD);
    EXPECT_EQ(font.lfItalic != 0, menu.lfItalic != 0);
    EXPECT_EQ(font.lfCharSet, menu.lfCharSet);
}

TEST(ToolbarFont, IsTheMenuFontFromStartUp) { ExpectMenuFont(Metrics().lfMenuFont); }

TEST(ToolbarFont, FollowsAChangedMenuFont) {
    const NONCLIENTMETRICSW original = Metrics();
    NONCLIENTMETRICSW changed = original;
    changed.lfMenuFont.lfHeight = original.lfMenuFont.lfHeight < 0 ? original.lfMenuFont.lfHeight - 5 : -20;
    changed.lfMenuFont.lfWeight = FW_BOLD;
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof(changed), &changed, 0));
    TBInitToolbarSystemFont();
    const LOGFONTW seen = Metrics().lfMenuFont;
    SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof(original), const_cast<NONCLIENTMETRICSW*>(&original), 0);
    ExpectMenuFont(seen);
    EXPECT_EQ(seen.lfHeight, changed.lfMenuFont.lfHeight);
    TBInitToolbarSystemFont();
    ExpectMenuFont(original.lfMenuFont);
}

// The toolbar font is the menu font as a whole: a weight between normal and bold, the pitch and family,
// the character set, quality and precisions arrive as the system gives them.
TEST(ToolbarFont, TakesTheWholeMenuFont) {
    mq::testing::TNonClientMetricsScope scope;
    NONCLIENTMETRICSW changed = scope.Saved();
    LOGFONTW& menu = changed.lfMenuFont;
    menu.lfWeight = FW_SEMIBOLD;
    menu.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    menu.lfCharSet = GREEK_CHARSET;
    menu.lfQuality = NONANTIALIASED_QUALITY;
    menu.lfOutPrecision = OUT_TT_PRECIS;
    menu.lfItalic = TRUE;
    ASSERT_TRUE(scope.Set(changed));
    const LOGFONTW seen = Metrics().lfMenuFont;
    ASSERT_EQ(seen.lfWeight, FW_SEMIBOLD) << "the system kept the weight";
    TBInitToolbarSystemFont();
    ASSERT_NE(ToolbarFont(), nullptr);
    // The views measure and draw with a copy of it in their canvas.
    TOwned<TFont> drawn = MakeOwned<TFont>();
    drawn->Assign(ToolbarFont());
    for (TFont* f : {ToolbarFont(), drawn.get()}) {
        SCOPED_TRACE(f == drawn.get() ? "a canvas's copy" : "the toolbar font");
        EXPECT_TRUE(mq::testing::SameFontDescription(mq::testing::DescriptionOf(f->Handle()), seen));
    }
}

// Runs after the metrics are back: the toolbar font follows them again.
TEST(ToolbarFont, TakesTheRestoredMenuFontAgain) {
    TBInitToolbarSystemFont();
    ExpectMenuFont(Metrics().lfMenuFont);
}

}  // namespace
