// Saving and loading dockable window positions through a real INI file and real registry keys.

#include <gtest/gtest.h>

#include <string>

#include "DockTestSupport.h"
#include "rtl/IniFiles.h"
#include "rtl/Text.h"
#include "toolbar/TBDockPositions.h"

namespace {

std::string TempIniPath() {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    return WideToUtf8(folder) + "mq_dock_positions.ini";
}

// The INI file as text (the class writes new files as UTF-16 with a byte-order mark).
std::string IniText(const std::string& path) {
    std::string bytes;
    HANDLE file = CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof(chunk), &got, nullptr) && got > 0) bytes.append(chunk, got);
    CloseHandle(file);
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
    EXPECT_NE(text.find("[Pos_BarA]\r\nRev=2000\r\nVisible=1\r\nDockedTo=TopDock\r\nLastDock=TopDock\r\nDockRow=0\r\n"
                        "DockPos=10\r\nFloatLeft=0\r\nFloatTop=0\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("[Pos_BarC]\r\nRev=2000\r\nVisible=0\r\nDockedTo=BottomDock"), std::string::npos) << text;

    // Scramble, then load.
    C->Show();
    A->SetParent(Bottom);
    B->SetDockRow(0);
    B->SetDockPos(200);
    TBIniLoadPositions(F.Form.get(), Path, "Pos_");
    EXPECT_EQ(A->CurrentDock(), Top);
    EXPECT_EQ(A->DockRow(), 0);
    EXPECT_EQ(A->Left(), 10);
    EXPECT_EQ(B->DockRow(), 1);
    EXPECT_EQ(B->BoundsRect(), Bounds(30, 26, 70, 26));
    EXPECT_FALSE(C->Visible());
    EXPECT_EQ(C->CurrentDock(), Bottom);
}

TEST_F(DockPositions, RegistryRoundTripUsesOneKeyPerWindow) {
    const std::string base = "Software\\MQ860EN Tests\\DockPositions";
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
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\MQ860EN Tests");
}

TEST_F(DockPositions, WrongOrMissingRevisionChangesNothing) {
    TBIniSavePositions(F.Form.get(), Path, "");
    TOwned<TIniFile> ini = MakeOwned<TIniFile>(Path);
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
    A->SetParent(F.Form.get());
    A->SetName("");
    TBIniSavePositions(F.Form.get(), Path, "");
    EXPECT_EQ(IniText(Path).find("[]"), std::string::npos);
    EXPECT_NE(IniText(Path).find("[BarB]"), std::string::npos);
}

TEST_F(DockPositions, FloatingWindowsComeBackFloatingAndOnScreen) {
    A->SetHideWhenInactive(false);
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
    ini->WriteInteger("BarA", "FloatLeft", 5000);
    ini->WriteInteger("BarA", "FloatTop", 5000);
    ini.reset();
    A->SetParent(Top);
    TBIniLoadPositions(F.Form.get(), Path, "");
    ASSERT_TRUE(A->Floating());
    EXPECT_EQ(A->FloatingParent()->Left() + A->FloatingParent()->Width(), 1280);
    EXPECT_EQ(A->FloatingParent()->Top() + A->FloatingParent()->Height(), 1024);
    ini = MakeOwned<TIniFile>(Path);
    ini->WriteInteger("BarA", "FloatLeft", 1270);
    ini->WriteInteger("BarA", "FloatTop", 200);
    ini.reset();
    TBIniLoadPositions(F.Form.get(), Path, "");
    EXPECT_EQ(A->FloatingParent()->Left(), 1270);
}

TEST_F(DockPositions, AFailedWriteRaises) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::string badPath = WideToUtf8(folder) + "no such folder\\positions.ini";
    EXPECT_THROW(TBIniSavePositions(F.Form.get(), badPath, ""), EIniFileException);
}

}  // namespace
