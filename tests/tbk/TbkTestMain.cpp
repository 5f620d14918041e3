// The themed toolbar tests run inside one program scope with the themed units started, as the program does.
#include <gtest/gtest.h>

#include "forms/Forms.h"
#include "tbk/TBKUnits.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    TPlatform platform;
    Application->Initialize(TbkUnits());
    return RUN_ALL_TESTS();
}
