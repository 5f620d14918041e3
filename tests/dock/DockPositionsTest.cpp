// Saving and loading dockable window positions through a real INI file and real registry keys.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "DockTestSupport.h"
#include "rtl/IniFiles.h"
#include "rtl/Registry.h"
#include "rtl/Text.h"
#include "toolbar/TBDockPositions.h"
#include "toolbar/Tbcommon.h"

namespace {

// The file has the same fixed name in the user's temp folder for every test, and the fixture
// deletes it before and after each one.
std::string TempIniPath() {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    return WideToUtf8(folder) + "mq_dock_positions.ini";
}

// The INI file as text (the class writes new files as UTF-16 with a byte-order mark).
std::string IniText(const std::string& path) {
    std::string bytes;
    HANDLE file = CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // A missing file gives an empty string, so every find on it fails.
    if (file == INVALID_HANDLE_VALUE) return bytes;
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof(chunk), &got, nullptr) && got > 0) bytes.append(chunk, got);
    CloseHandle(file);
    // FF FE at the start is the UTF-16 little-endian byte-order mark. After it, byte pairs are
    // joined low byte first into wide characters, and the loop bound drops an odd trailing byte.
    // Without the mark, the bytes are returned as they are.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
        std::wstring wide;
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8)));
        return WideToUtf8(wide);
    }
    return bytes;
}

class DockPositions : public ::testing::Test {
protected:
    // Each test starts with no INI file. A is in row 0 at 10 and B in row 1 at 30 on the top dock,
    // and C is on the bottom dock.
    void SetUp() override {
        DeleteFileW(Utf8ToWide(Path).c_str());
        Top = F.AddDock(dpTop, "TopDock");
        Bottom = F.AddDock(dpBottom, "BottomDock");
        A = F.AddWindow(Top, "BarA", 0, 10);
        B = F.AddWindow(Top, "BarB", 1, 30);
        C = F.AddWindow(Bottom, "BarC", 0, 0);
    }
    void TearDown() override { DeleteFileW(Utf8ToWide(Path).c_str()); }

    TDockForm F;
    std::string Path = TempIniPath();
    TCountingDock* Top = nullptr;
    TCountingDock* Bottom = nullptr;
    TTestDockable* A = nullptr;
    TTestDockable* B = nullptr;
    TTestDockable* C = nullptr;
};

TEST_F(DockPositions, IniRoundTripRestoresDocksRowsOffsetsAndVisibility) {
    C->Hide();
    TBIniSavePositions(F.Form.get(), Path, "Pos_");
    const std::string text = IniText(Path);
    // A section is named by the prefix plus the window name. Its keys follow in this fixed order
    // with CRLF line ends, and Rev is 2000.
    EXPECT_NE(text.find("[Pos_BarA]\r\nRev=2000\r\nVisible=1\r\nDockedTo=TopDock\r\nLastDock=TopDock\r\nDockRow=0\r\n"
                        "DockPos=10\r\nFloatLeft=0\r\nFloatTop=0\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("[Pos_BarC]\r\nRev=2000\r\nVisible=0\r\nDockedTo=BottomDock"), std::string::npos) << text;

    // Scramble, then load.
    C->Show();
    // Each saved fact is changed (dock, row, offset, visibility) so that the load must restore
    // every one of them.
    A->SetParent(Bottom);
    B->SetDockRow(0);
    B->SetDockPos(200);
    TBIniLoadPositions(F.Form.get(), Path, "Pos_");
    EXPECT_EQ(A->CurrentDock(), Top);
    EXPECT_EQ(A->DockRow(), 0);
    EXPECT_EQ(A->Left(), 10);
    EXPECT_EQ(B->DockRow(), 1);
    // B is back in row 1, so it is placed at x 30 and y 26.
    EXPECT_EQ(B->BoundsRect(), Bounds(30, 26, 70, 26));
    EXPECT_FALSE(C->Visible());
    EXPECT_EQ(C->CurrentDock(), Bottom);
}

TEST_F(DockPositions, RegistryRoundTripUsesOneKeyPerWindow) {
    const std::string base = "Software\\MQ860EN Tests\\DockPositions";
    // The registry road writes one subkey per window under the base key, with Rev as a DWORD and
    // DockedTo as a string.
    TBRegSavePositions(F.Form.get(), HKEY_CURRENT_USER, base);
    DWORD rev = 0, size = sizeof(rev);
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, Utf8ToWide(base + "\\BarB").c_str(), L"Rev", RRF_RT_REG_DWORD, nullptr,
                           &rev, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(rev, 2000u);
    wchar_t dockedTo[64];
    DWORD bytes = sizeof(dockedTo);
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, Utf8ToWide(base + "\\BarB").c_str(), L"DockedTo", RRF_RT_REG_SZ, nullptr,
                           dockedTo, &bytes),
              ERROR_SUCCESS);
    EXPECT_STREQ(dockedTo, L"TopDock");

    B->SetParent(Bottom);
    TBRegLoadPositions(F.Form.get(), HKEY_CURRENT_USER, base);
    EXPECT_EQ(B->CurrentDock(), Top);
    EXPECT_EQ(B->DockPos(), 30);
    // Removing the whole test tree lets later runs start from an empty registry.
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\MQ860EN Tests");
}

TEST_F(DockPositions, WrongOrMissingRevisionChangesNothing) {
    TBIniSavePositions(F.Form.get(), Path, "");
    TOwned<TIniFile> ini = MakeOwned<TIniFile>(Path);
    // A revision other than 2000, or none at all, makes the loader skip that section entirely. So
    // A's Visible=0 and B's BottomDock are never applied.
    ini->WriteInteger("BarA", "Rev", 1999);
    ini->WriteInteger("BarA", "Visible", 0);
    ini->DeleteKey("BarB", "Rev");
    ini->WriteString("BarB", "DockedTo", "BottomDock");
    ini.reset();
    TBIniLoadPositions(F.Form.get(), Path, "");
    EXPECT_TRUE(A->Visible());
    EXPECT_EQ(B->CurrentDock(), Top);
}

TEST_F(DockPositions, UnknownDockLeavesTheWindowWhereItIsButTakesVisibility) {
    TBIniSavePositions(F.Form.get(), Path, "");
    TOwned<TIniFile> ini = MakeOwned<TIniFile>(Path);
    // A dock name that matches no dock still lets Visible apply, but neither the dock nor DockPos
    // 77 is used, so A keeps its offset of 10.
    ini->WriteString("BarA", "DockedTo", "GoneDock");
    ini->WriteInteger("BarA", "Visible", 0);
    ini->WriteInteger("BarA", "DockPos", 77);
    ini.reset();
    TBIniLoadPositions(F.Form.get(), Path, "");
    EXPECT_FALSE(A->Visible());
    EXPECT_EQ(A->CurrentDock(), Top);
    EXPECT_EQ(A->DockPos(), 10);
}

TEST_F(DockPositions, DockWithoutDraggingIsSavedEmptyAndNotMovedTo) {
    // A dock that disallows dragging is saved with an empty DockedTo. Loading neither moves A into
    // it nor moves C out of it, and both docks end unlocked.
    Bottom->SetAllowDrag(false);
    TBIniSavePositions(F.Form.get(), Path, "");
    EXPECT_NE(IniText(Path).find("[BarC]\r\nRev=2000\r\nVisible=1\r\nDockedTo=\r\n"), std::string::npos);
    TOwned<TIniFile> ini = MakeOwned<TIniFile>(Path);
    ini->WriteString("BarA", "DockedTo", "BottomDock");
    ini.reset();
    TBIniLoadPositions(F.Form.get(), Path, "");
    EXPECT_EQ(A->CurrentDock(), Top);
    EXPECT_EQ(C->CurrentDock(), Bottom);
    EXPECT_EQ(Top->ArrangeLock(), 0);
    EXPECT_EQ(Bottom->ArrangeLock(), 0);
}

TEST_F(DockPositions, MissingNamesRefuseBeforeAnythingIsWritten) {
    // Names are checked before anything is written: the file is not even created, although BarA
    // comes before the nameless window. Loading raises the same message, and a nameless dock
    // raises its own message.
    B->SetName("");
    try {
        TBIniSavePositions(F.Form.get(), Path, "");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Cannot save dockable window's position because Name property is not set");
    }
    EXPECT_EQ(GetFileAttributesW(Utf8ToWide(Path).c_str()), INVALID_FILE_ATTRIBUTES);  // BarA was not written either
    try {
        TBIniLoadPositions(F.Form.get(), Path, "");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Cannot save dockable window's position because Name property is not set");
    }
    EXPECT_EQ(Top->ArrangeLock(), 0);  // the docks' locks are released whatever happens
    B->SetName("BarB");
    Bottom->SetName("");
    try {
        TBIniSavePositions(F.Form.get(), Path, "");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Cannot save dockable window's position because DockedTo's Name property not set");
    }
}

TEST_F(DockPositions, WindowsNeitherDockedNorFloatingAreSkipped) {
    // A parented straight to the form is neither docked nor floating. It is skipped, so its empty
    // name raises nothing and writes no "[]" section.
    A->SetParent(F.Form.get());
    A->SetName("");
    TBIniSavePositions(F.Form.get(), Path, "");
    EXPECT_EQ(IniText(Path).find("[]"), std::string::npos);
    EXPECT_NE(IniText(Path).find("[BarB]"), std::string::npos);
}

TEST_F(DockPositions, FloatingWindowsComeBackFloatingAndOnScreen) {
    A->SetHideWhenInactive(false);
    // A floating window is saved with DockedTo "+", its floating form's position and the dock it
    // last sat on. Loading floats it again at that spot.
    A->SetFloating(true);
    A->SetFloatingPosition({400, 300});
    TBIniSavePositions(F.Form.get(), Path, "");
    EXPECT_NE(IniText(Path).find("[BarA]\r\nRev=2000\r\nVisible=1\r\nDockedTo=+\r\nLastDock=TopDock\r\n"),
              std::string::npos);
    EXPECT_NE(IniText(Path).find("FloatLeft=400\r\nFloatTop=300\r\n"), std::string::npos);
    A->SetParent(Top);
    ASSERT_FALSE(A->Floating());
    TBIniLoadPositions(F.Form.get(), Path, "");
    ASSERT_TRUE(A->Floating());
    EXPECT_EQ(A->FloatingParent()->Left(), 400);
    EXPECT_EQ(A->FloatingParent()->Top(), 300);
    EXPECT_EQ(A->LastDock(), Top);

    // Saved off every monitor: it comes back; partly visible: it stays.
    TOwned<TIniFile> ini = MakeOwned<TIniFile>(Path);
    // Saved at 5000, 5000, the form is off every monitor and is pulled back so its right and
    // bottom edges meet the work area's 1280 and 1024.
    ini->WriteInteger("BarA", "FloatLeft", 5000);
    ini->WriteInteger("BarA", "FloatTop", 5000);
    ini.reset();
    A->SetParent(Top);
    TBIniLoadPositions(F.Form.get(), Path, "");
    ASSERT_TRUE(A->Floating());
    EXPECT_EQ(A->FloatingParent()->Left() + A->FloatingParent()->Width(), 1280);
    EXPECT_EQ(A->FloatingParent()->Top() + A->FloatingParent()->Height(), 1024);
    ini = MakeOwned<TIniFile>(Path);
    // At 1270 the form is still partly visible, so the loader keeps that position.
    ini->WriteInteger("BarA", "FloatLeft", 1270);
    ini->WriteInteger("BarA", "FloatTop", 200);
    ini.reset();
    TBIniLoadPositions(F.Form.get(), Path, "");
    EXPECT_EQ(A->FloatingParent()->Left(), 1270);
}

TEST_F(DockPositions, AFailedWriteRaises) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    // A folder that does not exist makes the write fail, and this surfaces as EIniFileException.
    const std::string badPath = WideToUtf8(folder) + "no such folder\\positions.ini";
    EXPECT_THROW(TBIniSavePositions(F.Form.get(), badPath, ""), EIniFileException);
}

// ---- whatever a store holds ----

// A value as a hand-edited, copied or old store may hold it: a number, text, registry data of another type,
// or nothing at all.
struct TStored {
    // Kind decides what Write stores. Number, Binary and QWord use Value, Text uses Chars, and
    // Missing deletes the value.
    enum TKind { Number, Text, Binary, QWord, Missing } Kind = Number;
    long long Value = 0;
    std::string Chars;
};
TStored Num(long long v) { return {TStored::Number, v, {}}; }
TStored Txt(const char* t) { return {TStored::Text, 0, t}; }
TStored Bin(long long v) { return {TStored::Binary, v, {}}; }
TStored QWord(long long v) { return {TStored::QWord, v, {}}; }
const TStored kMissing{TStored::Missing, 0, {}};

// Where a window must be after loading: on the top dock at a place, or floating at the work area's start or
// end on each axis (or at a given point).
constexpr int kAtStart = INT_MIN, kAtEnd = INT_MAX;
// For floating windows each coordinate of At may be kAtStart or kAtEnd, meaning that edge of the
// work area instead of a fixed number.
struct TWhere {
    bool Floating = false;
    TPoint At;  // docked: the window's place on the dock; floating: the floating form's place
};
TWhere Docked(int x, int y) { return {false, {x, y}}; }
TWhere Afloat(int x, int y) { return {true, {x, y}}; }

struct BadStoreCase {
    std::string Name;
    // Each pair names a value in that window's section and the data written over it after a normal
    // save.
    std::vector<std::pair<std::string, TStored>> BarA;  // written over a saved set of the fixture's windows
    std::vector<std::pair<std::string, TStored>> BarB;
    TWhere A, B;
    bool RegistryOnly = false;  // data types an INI file cannot hold
};
// Lets gtest print a case by its name rather than by its raw bytes.
void PrintTo(const BadStoreCase& c, std::ostream* os) { *os << c.Name; }

enum class TRoad { Ini, Registry };

// Runs every store case once through an INI file and once through the registry.
class DockPositionsFromAnyStore : public DockPositions,
                                  public ::testing::WithParamInterface<std::tuple<BadStoreCase, TRoad>> {
protected:
    void SetUp() override {
        DockPositions::SetUp();
        A->SetHideWhenInactive(false);  // a floating A shows whether or not the test program is active
        RegDeleteTreeW(HKEY_CURRENT_USER, Utf8ToWide(Base).c_str());
    }
    void TearDown() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\MQ860EN Tests");
        DockPositions::TearDown();
    }

    void WriteIni(const std::string& section, const std::string& value, const TStored& stored) {
        TIniFile ini(Path);
        // An INI file holds only text, so every kind other than Text is written as the decimal of
        // Value. That is why Binary and QWord cases are marked RegistryOnly.
        if (stored.Kind == TStored::Missing)
            ini.DeleteKey(section, value);
        else
            ini.WriteString(section, value, stored.Kind == TStored::Text ? stored.Chars : std::to_string(stored.Value));
    }
    void WriteRegistry(const std::string& section, const std::string& value, const TStored& stored) {
        HKEY key = nullptr;
        // The window's key must already exist from the save that runs before Write.
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, Utf8ToWide(Base + "\\" + section).c_str(), 0, KEY_ALL_ACCESS, &key),
                  ERROR_SUCCESS);
        const std::wstring name = Utf8ToWide(value);
        const std::wstring text = Utf8ToWide(stored.Chars);
        // DWORD data keeps only the low 32 bits of Value; Binary writes the same four bytes typed
        // as REG_BINARY.
        const auto dword = static_cast<DWORD>(stored.Value);
        const auto qword = static_cast<unsigned long long>(stored.Value);
        DWORD type = REG_DWORD;
        const void* data = &dword;
        DWORD size = sizeof dword;
        switch (stored.Kind) {
            case TStored::Number: break;
            case TStored::Binary: type = REG_BINARY; break;
            case TStored::QWord: type = REG_QWORD, data = &qword, size = sizeof qword; break;
            case TStored::Text:
                // The size of REG_SZ data includes the terminating null character.
                type = REG_SZ, data = text.c_str(), size = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
                break;
            case TStored::Missing: break;
        }
        const LONG status = stored.Kind == TStored::Missing
                                ? RegDeleteValueW(key, name.c_str())
                                : RegSetValueExW(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), size);
        // The key is closed before the status is checked, so a failing assertion does not leave it
        // open.
        RegCloseKey(key);
        ASSERT_EQ(status, ERROR_SUCCESS);
    }
    void Write(TRoad road, const std::string& section, const std::vector<std::pair<std::string, TStored>>& values) {
        for (const auto& [value, stored] : values) {
            if (road == TRoad::Ini)
                WriteIni(section, value, stored);
            else
                WriteRegistry(section, value, stored);
        }
    }

    // A visible window the user can reach: on its dock and inside it, or floating inside the work area.
    void ExpectUsable(TTestDockable* w, const TWhere& where) {
        SCOPED_TRACE(w->Name());
        ASSERT_TRUE(w->Visible());
        ASSERT_EQ(w->Floating(), where.Floating);
        // A docked window must be on the top dock at the expected place and lie wholly inside the
        // dock's client area.
        if (!where.Floating) {
            ASSERT_EQ(w->CurrentDock(), Top);
            EXPECT_EQ(w->Parent(), Top);
            EXPECT_EQ((TPoint{w->Left(), w->Top()}), where.At);
            EXPECT_LE(w->Left() + w->Width(), Top->ClientWidth());
            EXPECT_LE(w->Top() + w->Height(), Top->ClientHeight());
            return;
        }
        ASSERT_NE(w->FloatingParent(), nullptr);
        EXPECT_TRUE(IsWindowVisible(w->FloatingParent()->Handle()));
        const TRect form = w->FloatingParent()->BoundsRect();
        // A floating form must lie inside the work area of the monitor that holds it. expectAxis
        // then checks the start edge against a number, or the work area's start or end edge for
        // the two sentinels.
        const TRect work = GetRectOfMonitorContainingRect(form, true);
        EXPECT_GE(form.Left, work.Left);
        EXPECT_GE(form.Top, work.Top);
        EXPECT_LE(form.Right, work.Right);
        EXPECT_LE(form.Bottom, work.Bottom);
        auto expectAxis = [](int at, int start, int end, int actualStart, int actualEnd) {
            if (at == kAtStart)
                EXPECT_EQ(actualStart, start);
            else if (at == kAtEnd)
                EXPECT_EQ(actualEnd, end);
            else
                EXPECT_EQ(actualStart, at);
        };
        expectAxis(where.At.X, work.Left, work.Right, form.Left, form.Right);
        expectAxis(where.At.Y, work.Top, work.Bottom, form.Top, form.Bottom);
    }

    std::string Base = "Software\\MQ860EN Tests\\StoredPositions " + std::to_string(GetCurrentProcessId());
};

// Loading ends at once, whatever the numbers, and leaves every visible window where the user can reach it.
TEST_P(DockPositionsFromAnyStore, EveryVisibleWindowEndsUpUsable) {
    const auto& [c, road] = GetParam();
    // Only the registry can hold binary or QWORD data, so those cases do not run on the INI road.
    if (c.RegistryOnly && road == TRoad::Ini) GTEST_SKIP() << "an INI file holds only text";
    // Saving the current layout first makes every value the case does not overwrite valid. Only
    // the listed values are broken before the load.
    if (road == TRoad::Ini)
        TBIniSavePositions(F.Form.get(), Path, "");
    else
        TBRegSavePositions(F.Form.get(), HKEY_CURRENT_USER, Base);
    Write(road, "BarA", c.BarA);
    Write(road, "BarB", c.BarB);
    if (road == TRoad::Ini)
        TBIniLoadPositions(F.Form.get(), Path, "");
    else
        TBRegLoadPositions(F.Form.get(), HKEY_CURRENT_USER, Base);
    ExpectUsable(A, c.A);
    ExpectUsable(B, c.B);
    EXPECT_EQ(Top->ArrangeLock(), 0);
}

// A and B are 70 x 26 on a 480-pixel top dock: A in row 0 at 10, B in row 1 at 30.
const TWhere kAWhereItWas = Docked(10, 0), kBWhereItWas = Docked(30, 26);
// When A's row becomes larger than B's, the rows reorder: B moves to row 0 at y 0 and A drops to y
// 26 at its own offset.
const TWhere kARowBelowB = Docked(10, 26), kBFirstRow = Docked(30, 0);

// Offsets are clamped into the 480 row: INT_MAX gives 410 (480 - 70), two such windows share it as
// 340 and 410, and negative offsets give 0. A row that is not a valid int leaves B in place. When
// A floats, B is alone on the dock and moves up to y 0. Coordinates that are unreadable, missing
// or of a wrong type put the floating form at the work area's start.
INSTANTIATE_TEST_SUITE_P(
    Cases, DockPositionsFromAnyStore,
    ::testing::Combine(
        ::testing::Values(
            BadStoreCase{"RowOfIntMax", {{"DockRow", Num(INT_MAX)}}, {}, kARowBelowB, kBFirstRow},
            BadStoreCase{"RowOfAHundredMillion", {{"DockRow", Num(100000000)}}, {}, kARowBelowB, kBFirstRow},
            BadStoreCase{"NegativeRow", {}, {{"DockRow", Num(-1)}}, kARowBelowB, kBFirstRow},
            BadStoreCase{"RowOfIntMin", {}, {{"DockRow", Num(INT_MIN)}}, kARowBelowB, kBFirstRow},
            // B stays in its row: read as any number, these would put it first.
            BadStoreCase{"RowPastTheIntLimit", {}, {{"DockRow", Txt("-2147483649")}}, kAWhereItWas, kBWhereItWas},
            BadStoreCase{"RowNotANumber", {}, {{"DockRow", Txt("-1st")}}, kAWhereItWas, kBWhereItWas},
            BadStoreCase{"RowAsBinary", {}, {{"DockRow", Bin(-1)}}, kAWhereItWas, kBWhereItWas, true},
            BadStoreCase{"RowAsQWord", {}, {{"DockRow", QWord(-1)}}, kAWhereItWas, kBWhereItWas, true},
            BadStoreCase{"OffsetOfIntMax", {{"DockPos", Num(INT_MAX)}}, {}, Docked(410, 0), kBWhereItWas},
            BadStoreCase{"OffsetsOfIntMaxSharingARow", {{"DockPos", Num(INT_MAX)}},
                         {{"DockRow", Num(0)}, {"DockPos", Num(INT_MAX)}}, Docked(340, 0), Docked(410, 0)},
            BadStoreCase{"OffsetOfIntMin", {{"DockPos", Num(INT_MIN)}}, {}, Docked(0, 0), kBWhereItWas},
            BadStoreCase{"OffsetOfMinusAHundredMillion", {{"DockPos", Num(-100000000)}}, {}, Docked(0, 0),
                         kBWhereItWas},
            BadStoreCase{"VisibleOfIntMin", {{"Visible", Num(INT_MIN)}, {"DockRow", Num(-5)}}, {}, Docked(10, 0),
                         kBWhereItWas},
            BadStoreCase{"DockedToAsANumber", {{"DockedTo", Num(1)}, {"DockRow", Num(INT_MAX)}}, {}, kAWhereItWas,
                         kBWhereItWas, true},
            BadStoreCase{"MissingValues",
                         {{"Visible", kMissing}, {"DockRow", kMissing}, {"DockPos", kMissing}, {"FloatLeft", kMissing},
                          {"FloatTop", kMissing}, {"LastDock", kMissing}},
                         {{"DockRow", kMissing}, {"DockPos", kMissing}}, kAWhereItWas, kBWhereItWas},
            BadStoreCase{"FloatingAtIntMax",
                         {{"DockedTo", Txt("+")}, {"FloatLeft", Num(INT_MAX)}, {"FloatTop", Num(INT_MAX)}}, {},
                         Afloat(kAtEnd, kAtEnd), Docked(30, 0)},
            BadStoreCase{"FloatingAtIntMin",
                         {{"DockedTo", Txt("+")}, {"FloatLeft", Num(INT_MIN)}, {"FloatTop", Num(INT_MIN)}}, {},
                         Afloat(kAtStart, kAtStart), Docked(30, 0)},
            BadStoreCase{"FloatingAtAHundredMillion",
                         {{"DockedTo", Txt("+")}, {"FloatLeft", Num(100000000)}, {"FloatTop", Num(-100000000)}}, {},
                         Afloat(kAtEnd, kAtStart), Docked(30, 0)},
            BadStoreCase{"FloatingNotANumber", {{"DockedTo", Txt("+")}, {"FloatLeft", Txt("left")}, {"FloatTop", Txt("12px")}},
                         {}, Afloat(kAtStart, kAtStart), Docked(30, 0)},
            BadStoreCase{"FloatingAsBinary", {{"DockedTo", Txt("+")}, {"FloatLeft", Bin(INT_MAX)}, {"FloatTop", QWord(-1)}},
                         {}, Afloat(kAtStart, kAtStart), Docked(30, 0), true},
            BadStoreCase{"FloatingMissing", {{"DockedTo", Txt("+")}, {"FloatLeft", kMissing}, {"FloatTop", kMissing}}, {},
                         Afloat(kAtStart, kAtStart), Docked(30, 0)}),
        ::testing::Values(TRoad::Ini, TRoad::Registry)),
    [](const ::testing::TestParamInfo<std::tuple<BadStoreCase, TRoad>>& info) {
        // Test names add _Ini or _Registry to the case name.
        return std::get<0>(info.param).Name + (std::get<1>(info.param) == TRoad::Ini ? "_Ini" : "_Registry");
    });

// A base key the registry cannot open (nor make) is not the root key: nothing is read from the root's
// sections, and saving fails instead of writing there.
TEST_F(DockPositions, ABaseKeyThatCannotBeOpenedIsNotReplacedByTheRoot) {
    // The process id in the path keeps this root apart from other runs.
    const std::wstring rootPath = L"Software\\MQ860EN Tests\\Root " + std::to_wstring(GetCurrentProcessId());
    HKEY root = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, rootPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &root, nullptr),
              ERROR_SUCCESS);
    // A saved set right under the root: where the sections would be looked for without the base key.
    {
        TRegIniFile atRoot;
        atRoot.SetRootKey(HKEY_CURRENT_USER);
        ASSERT_TRUE(atRoot.OpenKey(WideToUtf8(rootPath), false));
        atRoot.WriteInteger("BarA", "Rev", 2000);
        atRoot.WriteString("BarA", "DockedTo", "BottomDock");
        atRoot.WriteInteger("BarA", "Visible", 0);
    }
    // Registry key names are limited to 255 characters, so a base of 300 characters can be neither
    // opened nor created.
    const std::string refused(300, 'k');  // longer than any key name may be
    // Loading with that base leaves A docked and visible, although a BarA section under the root
    // itself would move A and hide it.
    TBRegLoadPositions(F.Form.get(), root, refused);
    EXPECT_EQ(A->CurrentDock(), Top);
    EXPECT_TRUE(A->Visible());
    EXPECT_EQ(Top->ArrangeLock(), 0);
    // Saving raises ERegistryException naming the refused key instead of falling back to the root.
    try {
        TBRegSavePositions(F.Form.get(), root, refused);
        ADD_FAILURE() << "no exception";
    } catch (const ERegistryException& e) {
        EXPECT_STREQ(e.what(), ("Failed to open key '" + refused + "'").c_str());
    }
    HKEY barB = nullptr;
    // No BarB subkey appeared under the root, so nothing was written there.
    EXPECT_NE(RegOpenKeyExW(root, L"BarB", 0, KEY_READ, &barB), ERROR_SUCCESS);
    RegCloseKey(root);
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\MQ860EN Tests");
}

}  // namespace
