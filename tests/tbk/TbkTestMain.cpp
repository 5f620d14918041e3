// The themed toolbar tests run inside one program scope with the themed units started, as the program does.
#include <gtest/gtest.h>

#include "forms/Forms.h"
#include <vector>

#include "tbk/TBKUnits.h"
#include "toolbar/ToolbarUnits.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    TPlatform platform;
    // The framework's units first, then the themed ones, as in the program.
    std::vector<TUnitStep> units(ToolbarUnits().begin(), ToolbarUnits().end());
    units.insert(units.end(), TbkUnits().begin(), TbkUnits().end());
    Application->Initialize(units);
    return RUN_ALL_TESTS();
}
