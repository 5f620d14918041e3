// The themed units' start-up and exit, run twice more on top of the test program's own run.
#include <gtest/gtest.h>

#include "rtl/UnitList.h"
#include "tbk/TBK.h"
#include "tbk/TBKThemes.h"
#include "tbk/TBKUnits.h"
#include "tbk/TBKUtils.h"

namespace {

TEST(ThemedUnits, StartAndEndTwiceLeavingNothingBehind) {
    // End the program's own run first, then start and end the units twice.
    const auto units = TbkUnits();
    for (auto it = units.rbegin(); it != units.rend(); ++it)
        if (it->Finalize) it->Finalize();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(CurrentTheme, nullptr);
        EXPECT_EQ(TBKThemeRegistryCount(), 0);
        EXPECT_EQ(TBKThemeManagerHandle(), nullptr);
        {
            TUnitList list;
            list.InitializeAll(units);
            EXPECT_EQ(TBKCurrentTheme(), "Default");
            EXPECT_TRUE(IsWindow(TBKThemeManagerHandle()));
            EXPECT_NE(StockCompatibleBitmap, nullptr);
        }
        EXPECT_EQ(CurrentTheme, nullptr);
        EXPECT_EQ(StockCompatibleBitmap, nullptr);
    }
    // Started again for the tests that follow and for the program's own exit.
    for (const TUnitStep& step : units)
        if (step.Initialize) step.Initialize();
}

}  // namespace
