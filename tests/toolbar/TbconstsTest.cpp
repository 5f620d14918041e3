/*
 * Checks that the toolbar resource-string lookup returns each of ten fixed messages for the
 * consecutive identifiers 65520 to 65529, and nothing for identifiers outside that run.
 */
#include <gtest/gtest.h>

#include <string>

#include "toolbar/Tbconsts.h"

namespace {

TEST(Tbconsts, TheTenStringsKeepTheirIdentifiers) {
    EXPECT_STREQ(TBResourceString(65520), "Toolbar item index out of range");
    EXPECT_STREQ(TBResourceString(65521), "Toolbar item already inserted");
    EXPECT_STREQ(TBResourceString(65522), "An item viewer associated the specified item could not be found");
    EXPECT_STREQ(TBResourceString(65523), "More Buttons|");
    EXPECT_STREQ(TBResourceString(65524), "(MRU List)");
    EXPECT_STREQ(TBResourceString(65525), "(Window List)");
    EXPECT_STREQ(TBResourceString(65526), "A TTBDock control cannot be placed inside a tool window or another TTBDock");
    EXPECT_STREQ(TBResourceString(65527), "Cannot change Position of a TTBDock if it already contains controls");
    EXPECT_STREQ(TBResourceString(65528), "Cannot save dockable window's position because Name property is not set");
    EXPECT_STREQ(TBResourceString(65529),
                 "Cannot save dockable window's position because DockedTo's Name property not set");
    // The identifiers one below and one above the run both give nullptr, so both ends of the range
    // are checked.
    EXPECT_EQ(TBResourceString(65519), nullptr);
    EXPECT_EQ(TBResourceString(65530), nullptr);
}

}  // namespace
