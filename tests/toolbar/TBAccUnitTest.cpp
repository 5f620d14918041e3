// The accessibility unit's start-up and exit steps: COM is initialised for the program through the init
// procedure, after the procedure chained before, and the exit step puts that procedure back.

#include <gtest/gtest.h>

#include <objbase.h>

#include <string>
#include <vector>

#include "rtl/InitProc.h"
#include "toolbar/TBAcc.h"

namespace {

std::vector<std::string> gInitLog;

void EarlierStep() {
    // COM is not initialised here yet by the accessibility step: it runs after this one.
    const HRESULT hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    gInitLog.push_back(hr == RPC_E_CHANGED_MODE ? "earlier, apartment already set" : "earlier");
    if (SUCCEEDED(hr)) CoUninitialize();
}

TEST(TBAccUnit, StartUpInitialisesComAfterTheEarlierStepAndExitPutsItBack) {
    TBAccFinalize();  // as the program's exit does
    const TProcedure outer = InitProc();
    SetInitProc(&EarlierStep);
    TBAccInitialize();
    EXPECT_NE(InitProc(), &EarlierStep);
    gInitLog.clear();
    RunInitProc();
    EXPECT_EQ(gInitLog, std::vector<std::string>{"earlier"});
    // This (the GUI) thread now lives in a single-threaded apartment.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
    TBAccFinalize();
    EXPECT_EQ(InitProc(), &EarlierStep);

    // As the program started it.
    SetInitProc(outer);
    TBAccInitialize();
    RunInitProc();
}

}  // namespace
