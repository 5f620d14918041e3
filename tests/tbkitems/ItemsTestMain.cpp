// The themed item tests run inside one program scope with the framework's and the themed units started,
// as the program does.
#include <gtest/gtest.h>

#include <vector>

#include "forms/Forms.h"
#include "tbk/TBKUnits.h"
#include "toolbar/ToolbarUnits.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The list outlives the platform scope, whose end runs the units' exit steps from it.
    std::vector<TUnitStep> units(ToolbarUnits().begin(), ToolbarUnits().end());
    units.insert(units.end(), TbkUnits().begin(), TbkUnits().end());
    TPlatform platform;
    Application->Initialize(units);
    return RUN_ALL_TESTS();
}
