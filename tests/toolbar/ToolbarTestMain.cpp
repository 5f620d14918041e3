// The toolbar framework's tests run inside one platform scope with the framework's units started, as the
// program does.

#include <gtest/gtest.h>

#include "forms/Forms.h"
#include "toolbar/ToolbarUnits.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    TPlatform platform;
    Application->SetTitle("Toolbar Test");
    Application->Initialize(ToolbarUnits());
    return RUN_ALL_TESTS();
}
