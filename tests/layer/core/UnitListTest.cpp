#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/UnitList.h"

namespace {

std::string gTrace;
void StartA() { gTrace += "+A"; }
void EndA() { gTrace += "-A"; }
void StartB() { gTrace += "+B"; }
void EndB() { gTrace += "-B"; }

TEST(UnitList, ExitStepsRunLastFirstEvenWhenTheCallersListIsGone) {
    gTrace.clear();
    TUnitList units;
    {
        // A list built on the spot (framework units followed by others) ends before the exit steps run.
        std::vector<TUnitStep> steps{{"A", &StartA, &EndA}, {"B", &StartB, &EndB}, {"C", nullptr, nullptr}};
        units.InitializeAll(steps);
        steps.assign(3, TUnitStep{"overwritten", nullptr, nullptr});
    }
    units.FinalizeAll();
    EXPECT_EQ(gTrace, "+A+B-B-A");
    units.FinalizeAll();  // nothing left to end
    EXPECT_EQ(gTrace, "+A+B-B-A");
}

}  // namespace
