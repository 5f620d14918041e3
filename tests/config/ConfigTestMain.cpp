// The configuration window's tests run inside one program scope, as the program does: the units' start-up
// steps, the five forms created in their order, and the main window shown.
#include <gtest/gtest.h>

#include "config/Program.h"
#include "config/Unit1.h"
#include "forms/Forms.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    TPlatform platform;
    Application->Initialize(ProgramUnits());
    CreateProgramForms();
    _Form1->Show();
    Application->ProcessMessages();
    return RUN_ALL_TESTS();
}
