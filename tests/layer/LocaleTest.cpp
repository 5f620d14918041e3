// Locale-bound text (case, comparison, file names, the decimal separator), the init procedure run by
// Application->Initialize, and loading optional libraries.

#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/Forms.h"
#include "rtl/AnsiText.h"
#include "rtl/FloatFormat.h"
#include "rtl/InitProc.h"
#include "rtl/Libraries.h"
#include "rtl/SysUtils.h"

using ::testing::ElementsAre;

TEST(TextHelpers, LocaleCaseChangesLettersBeyondAscii) {
    EXPECT_EQ(AnsiUpperCase("äöü éàç αβγ abc 自訂"), "ÄÖÜ ÉÀÇ ΑΒΓ ABC 自訂");
    EXPECT_EQ(AnsiLowerCase("ÄÖÜ ÉÀÇ ΑΒΓ ABC S/N："), "äöü éàç αβγ abc s/n：");
    EXPECT_EQ(AnsiUpperCase(""), "");
    EXPECT_EQ(AnsiCompareText("äpfel", "ÄPFEL"), 0);
    EXPECT_TRUE(AnsiSameText("Éclair", "éCLAIR"));
    // Case is ignored, so "apple" sorts before "Banana"; the results are expected to be exactly
    // -1, 0 and 1.
    EXPECT_EQ(AnsiCompareText("apple", "Banana"), -1);
    EXPECT_EQ(AnsiCompareText("Zebra", "apple"), 1);
}

TEST(TextHelpers, StartsTextComparesTheHeadCaseBlind) {
    struct Case { const char* sub; const char* text; bool expected; };
    // An empty head matches any text, including empty text, and a head longer than the text never
    // matches.
    for (const Case& c : {Case{"Ap", "Apple", true}, Case{"aP", "Apple", true}, Case{"", "Apple", true},
                          Case{"Apple", "Apple", true}, Case{"Apples", "Apple", false}, Case{"pp", "Apple", false},
                          Case{"äP", "ÄPFEL", true}, Case{"自", "自訂", true}, Case{"訂", "自訂", false}, Case{"", "", true}})
        EXPECT_EQ(AnsiStartsText(c.sub, c.text), c.expected) << c.sub << " / " << c.text;
}

TEST(TextHelpers, FileNamesCompareAsTheFileSystemDoes) {
    EXPECT_EQ(AnsiCompareFileName("C:\\Tables\\Default.TBL", "c:\\tables\\default.tbl"), 0);
    EXPECT_EQ(AnsiCompareFileName("C:\\Ä\\自訂.txt", "c:\\ä\\自訂.TXT"), 0);
    EXPECT_EQ(AnsiCompareFileName("a.tbl", "b.tbl"), -1);
    EXPECT_EQ(AnsiCompareFileName("b.tbl", "a.tbl"), 1);
    // The trailing space is part of the name, so the two names differ.
    EXPECT_NE(AnsiCompareFileName("a.tbl", "a.tbl "), 0);
}

TEST(TextHelpers, ExpandFileNameResolvesAgainstTheCurrentFolder) {
    const std::string here = IncludeTrailingPathDelimiter(GetCurrentDir());
    EXPECT_EQ(ExpandFileName("x.tbl"), here + "x.tbl");
    // The "." and ".." segments are resolved: "sub\.." cancels out, which leaves the name directly
    // in the current folder.
    EXPECT_EQ(ExpandFileName("sub\\..\\自訂.tbl"), here + "自訂.tbl");
    EXPECT_EQ(ExpandFileName("C:\\a\\.\\b\\..\\c.txt"), "C:\\a\\c.txt");
}

// The user's decimal separator, changed for the test and put back.
class LocaleSeparator : public ::testing::Test {
protected:
    void SetUp() override {
        // Up to 8 wide characters are saved, terminator included, so that TearDown can restore the
        // separator even when a test fails partway through.
        GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, FSaved, 8);
    }
    void TearDown() override { SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, FSaved); }
    wchar_t FSaved[8] = {};
};

TEST_F(LocaleSeparator, FloatToStrFUsesTheUsersSeparator) {
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L","));
    EXPECT_EQ(LocaleDecimalSeparator(), ",");
    // The separator is read each time a number is formatted, so changing it between two calls is
    // enough to change the output from "-12,35" to "-12.35".
    EXPECT_EQ(FloatToStrF(-12.345, ffFixed, 15, 2), "-12,35");
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L"."));
    EXPECT_EQ(FloatToStrF(-12.345, ffFixed, 15, 2), "-12.35");
}

namespace {

std::vector<std::string> gInitLog;
TProcedure gSavedFirst = nullptr;
TProcedure gSavedSecond = nullptr;
void FirstInit() {
    // Each step calls the procedure it replaced before logging. SecondInit therefore runs
    // FirstInit first, and the log reads "first" then "second".
    if (gSavedFirst) gSavedFirst();
    gInitLog.push_back("first");
}
void SecondInit() {
    if (gSavedSecond) gSavedSecond();
    gInitLog.push_back("second");
}

}  // namespace

TEST(InitProcedure, ChainedStepsRunInChainOrderFromInitialize) {
    gInitLog.clear();
    const TProcedure outer = InitProc();
    // SetInitProc returns the procedure it replaces, and each step keeps that value so it can call
    // it.
    gSavedFirst = SetInitProc(&FirstInit);
    gSavedSecond = SetInitProc(&SecondInit);
    Application->Initialize();
    EXPECT_THAT(gInitLog, ElementsAre("first", "second"));
    // Each unit's exit step puts back what it found.
    SetInitProc(gSavedSecond);
    SetInitProc(gSavedFirst);
    EXPECT_EQ(InitProc(), outer);
}

TEST(Libraries, SafeLoadLibraryKeepsTheErrorMode) {
    // The final SetErrorMode puts back the caller's mode and returns the mode still in force. That
    // shows SafeLoadLibrary kept SEM_FAILCRITICALERRORS after both a found library and a missing
    // one.
    const UINT before = SetErrorMode(SEM_FAILCRITICALERRORS);
    HMODULE present = SafeLoadLibrary("oleacc.dll");
    EXPECT_NE(present, nullptr);
    EXPECT_EQ(SafeLoadLibrary("no such library 自訂.dll"), nullptr);
    EXPECT_EQ(SetErrorMode(before), static_cast<UINT>(SEM_FAILCRITICALERRORS));
    if (present) FreeLibrary(present);
}
