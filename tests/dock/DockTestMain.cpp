// The dock tests run inside one platform scope (application, screen, registered classes), as the program
// does.

#include <gtest/gtest.h>

#include "forms/Forms.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    TPlatform platform;
    Application->SetTitle("Dock Test");
    return RUN_ALL_TESTS();
}
