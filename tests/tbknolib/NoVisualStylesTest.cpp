// Run with "uxtheme=d" in WINEDLLOVERRIDES: the visual-styles binding on a system without the library.
// It makes no window at all: under Wine every window calls into the library.
#include <gtest/gtest.h>

#include "tbk/TBKUxThemes.h"

namespace {

TEST(WithoutVisualStyles, NothingBindsAndNothingCanBeUsed) {
    ASSERT_EQ(GetModuleHandleW(L"uxtheme.dll"), nullptr) << "run with uxtheme=d in WINEDLLOVERRIDES";
    EXPECT_FALSE(Tbkuxthemes::InitXPThemes());
    EXPECT_FALSE(Tbkuxthemes::CanUseXPThemes());
    for (int i = 0; i < Tbkuxthemes::kFunctionCount; ++i) EXPECT_EQ(*Tbkuxthemes::FunctionPointers(i), nullptr) << i;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
