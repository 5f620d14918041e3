#include <gtest/gtest.h>

#include "forms/Graphics.h"
#include "toolbar/TBItemToolbarFont.h"

namespace {

NONCLIENTMETRICSW Metrics() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    return metrics;
}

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

}  // namespace
