// INI files and the registry: real files in a scratch folder and real keys under a scratch key.

#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "rtl/IniFiles.h"
#include "rtl/Registry.h"
#include "rtl/Strings.h"
#include "rtl/SysUtils.h"
#include "rtl/Text.h"

using ::testing::ElementsAre;

namespace {

// GetTempPathW returns a path ending in a backslash, so callers append names straight on. The
// result is UTF-8, like every name in these tests.
std::string ScratchFolder() {
    wchar_t buffer[MAX_PATH];
    GetTempPathW(MAX_PATH, buffer);
    return WideToUtf8(buffer);
}

// Returns the file's raw bytes without decoding, so a test can inspect the byte-order mark. A file
// that cannot be opened gives an empty string, which the size checks then catch.
std::string ReadWholeFile(const std::string& name) {
    std::string text;
    HANDLE file = CreateFileW(Utf8ToWide(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return text;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) text.append(buffer, read);
    CloseHandle(file);
    return text;
}

}  // namespace

class IniFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps concurrent runs apart, and the CJK characters test a non-ASCII file
        // name. Any leftover file is deleted first, so every test starts with no file.
        FName = ScratchFolder() + "mq layer " + std::to_string(GetCurrentProcessId()) + " 自訂.ini";
        DeleteFileW(Utf8ToWide(FName).c_str());
    }
    void TearDown() override { DeleteFileW(Utf8ToWide(FName).c_str()); }
    std::string FName;
};

TEST_F(IniFile, WritesReadsAndDeletesValues) {
    {
        // The block ends this TIniFile's life after UpdateFile, before the bytes are read back
        // raw.
        TIniFile ini(FName);
        ini.WriteString("Toolbar1", "DockedTo", "TopDock");
        ini.WriteInteger("Toolbar1", "DockPos", -1);
        ini.WriteBool("Toolbar1", "Visible", true);
        ini.WriteString("MRU", "MRU1", "C:\\Tables\\S/N：自訂.tbl");
        ini.WriteString("MRU", "MRU2", "second");
        ini.UpdateFile();
    }
    // A new file is UTF-16, so the full-width colon and the CJK name survive.
    const std::string raw = ReadWholeFile(FName);
    ASSERT_GE(raw.size(), 2u);
    // FF FE is the UTF-16 little-endian byte-order mark.
    EXPECT_EQ(raw.substr(0, 2), "\xFF\xFE");
    // Skips the two-byte mark and reads the rest as wchar_t, which is 16 bits on Windows.
    const std::wstring text(reinterpret_cast<const wchar_t*>(raw.data() + 2), (raw.size() - 2) / 2);
    EXPECT_NE(text.find(L"DockPos=-1"), std::wstring::npos);
    EXPECT_NE(text.find(Utf8ToWide("S/N：自訂.tbl")), std::wstring::npos);
    TIniFile ini(FName);
    EXPECT_EQ(ini.ReadString("toolbar1", "dockedto", ""), "TopDock");  // names are case-blind
    EXPECT_EQ(ini.ReadInteger("Toolbar1", "DockPos", 7), -1);
    EXPECT_TRUE(ini.ReadBool("Toolbar1", "Visible", false));
    EXPECT_EQ(ini.ReadString("MRU", "MRU1", ""), "C:\\Tables\\S/N：自訂.tbl");
    // Missing values and text that is no number give the default.
    EXPECT_EQ(ini.ReadString("MRU", "MRU9", "none"), "none");
    EXPECT_EQ(ini.ReadInteger("Nowhere", "Rev", 2000), 2000);
    // DockedTo holds TopDock, which is not a number, so the default 5 comes back.
    EXPECT_EQ(ini.ReadInteger("Toolbar1", "DockedTo", 5), 5);
    TStringList names;
    ini.ReadSection("MRU", &names);
    // Names come back in the order they were written.
    EXPECT_THAT(names.ToVector(), ElementsAre("MRU1", "MRU2"));
    ini.ReadSections(&names);
    EXPECT_THAT(names.ToVector(), ElementsAre("Toolbar1", "MRU"));

    ini.DeleteKey("MRU", "MRU2");
    // Deleting a key that was never there raises nothing.
    ini.DeleteKey("MRU", "NeverThere");
    EXPECT_FALSE(ini.ValueExists("MRU", "MRU2"));
    EXPECT_TRUE(ini.ValueExists("MRU", "MRU1"));
    ini.EraseSection("Toolbar1");
    EXPECT_FALSE(ini.SectionExists("Toolbar1"));
    EXPECT_TRUE(ini.SectionExists("mru"));
}

TEST_F(IniFile, LongValuesComeBackWhole) {
    const std::string longText(5000, 'x');
    TIniFile ini(FName);
    ini.WriteString("S", "Long", longText);
    EXPECT_EQ(ini.ReadString("S", "Long", ""), longText);
}

TEST_F(IniFile, ReadsHexadecimalIntegers) {
    TIniFile ini(FName);
    ini.WriteString("S", "Hex", "$1F");
    ini.WriteString("S", "CHex", "0x20");
    EXPECT_EQ(ini.ReadInteger("S", "Hex", 0), 31);
    EXPECT_EQ(ini.ReadInteger("S", "CHex", 0), 32);
}

TEST_F(IniFile, AFailedWriteRaises) {
    // The folder does not exist, so the file cannot be created and the write must raise.
    TIniFile ini(ScratchFolder() + "no such folder\\x.ini");
    EXPECT_THROW(ini.WriteString("S", "V", "1"), EIniFileException);
}

// A name without a folder is the Windows folder's file to the system: the new file there is UTF-16 too, and
// nothing is left in the current folder.
TEST(IniFileName, WithoutAFolderIsWrittenInTheWindowsFolderAsUtf16) {
    const std::string bare = "mq layer " + std::to_string(GetCurrentProcessId()) + " bare.ini";
    wchar_t windows[MAX_PATH];
    ASSERT_NE(GetWindowsDirectoryW(windows, MAX_PATH), 0u);
    const std::string inWindows = WideToUtf8(windows) + "\\" + bare;
    const std::string current = ScratchFolder() + "mq layer current " + std::to_string(GetCurrentProcessId());
    // A new empty folder is made current, so a bare name that resolved against the current folder
    // would leave a file here.
    CreateDirectoryW(Utf8ToWide(current).c_str(), nullptr);
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(Utf8ToWide(current).c_str()));
    {
        TIniFile ini(bare);
        ini.WriteString("S", "Name", "自訂");
        EXPECT_EQ(ini.ReadString("S", "Name", ""), "自訂");
    }
    // State is captured first and cleanup runs before any assertion. A failing check still removes
    // both files and the folder and restores the previous current directory.
    const std::string raw = ReadWholeFile(inWindows);
    const bool leftInCurrent = GetFileAttributesW(Utf8ToWide(bare).c_str()) != INVALID_FILE_ATTRIBUTES;
    DeleteFileW(Utf8ToWide(bare).c_str());
    SetCurrentDirectoryW(previous);
    RemoveDirectoryW(Utf8ToWide(current).c_str());
    DeleteFileW(Utf8ToWide(inWindows).c_str());
    ASSERT_GE(raw.size(), 2u) << inWindows;
    EXPECT_EQ(raw.substr(0, 2), "\xFF\xFE");
    EXPECT_FALSE(leftInCurrent);
}

class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        // A per-process key under HKEY_CURRENT_USER. Any leftover tree is removed first.
        FBase = "Software\\MQ860EN Tests\\Layer " + std::to_string(GetCurrentProcessId());
        RegDeleteTreeW(HKEY_CURRENT_USER, Utf8ToWide(FBase).c_str());
    }
    void TearDown() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, Utf8ToWide(FBase).c_str());
        // RegDeleteKeyW removes only a key with no subkeys, so the shared parent goes only when no
        // other run's key remains under it.
        RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\MQ860EN Tests");
    }
    // What the system itself holds, read past the classes under test.
    DWORD RawType(const std::string& key, const std::string& value) {
        DWORD type = 0;
        // With no data buffer, only the type is fetched. A missing value leaves type at 0.
        RegGetValueW(HKEY_CURRENT_USER, Utf8ToWide(FBase + "\\" + key).c_str(), Utf8ToWide(value).c_str(), RRF_RT_ANY,
                     &type, nullptr, nullptr);
        return type;
    }
    std::string FBase;
};

TEST_F(Registry, OpensKeysRelativeAndFromTheRoot) {
    TRegistry reg;
    EXPECT_EQ(reg.RootKey(), HKEY_CURRENT_USER);
    // Without the create flag, opening a missing key fails.
    EXPECT_FALSE(reg.OpenKey(FBase, false));
    ASSERT_TRUE(reg.OpenKey(FBase, true));
    ASSERT_TRUE(reg.OpenKey("Child", true));  // relative to the open key
    EXPECT_EQ(reg.CurrentPath(), FBase + "\\Child");
    // A leading backslash makes the path absolute from the root key instead of relative to the
    // open key.
    ASSERT_TRUE(reg.OpenKey("\\" + FBase, false));  // from the root
    EXPECT_EQ(reg.CurrentPath(), FBase);
    EXPECT_TRUE(reg.KeyExists("Child"));
    EXPECT_TRUE(reg.HasSubKeys());
    EXPECT_FALSE(reg.OpenKey("Missing", false));
    EXPECT_EQ(reg.CurrentPath(), FBase);  // a failed open keeps the open key
    TStringList names;
    reg.GetKeyNames(&names);
    EXPECT_THAT(names.ToVector(), ElementsAre("Child"));
}

TEST_F(Registry, ValuesRoundTripWithIntegersAsDwords) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(FBase + "\\Values", true));
    reg.WriteString("Text", "S/N：自訂");
    // Written as a REG_DWORD, which holds the bit pattern of -1 and reads back as -1.
    reg.WriteInteger("Number", -1);
    reg.WriteBool("Flag", true);
    EXPECT_EQ(reg.ReadString("Text"), "S/N：自訂");
    EXPECT_EQ(reg.ReadInteger("Number"), -1);
    EXPECT_TRUE(reg.ReadBool("Flag"));
    EXPECT_EQ(RawType("Values", "Number"), static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(RawType("Values", "Text"), static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(reg.GetDataType("Number"), TRegDataType::Integer);
    // Decimal text reads as an integer too; other text and missing values raise.
    reg.WriteString("TextNumber", " 42 ");
    // The spaces around the number are ignored when the text is read as an integer.
    EXPECT_EQ(reg.ReadInteger("TextNumber"), 42);
    EXPECT_THROW(reg.ReadInteger("Text"), ERegistryException);
    EXPECT_THROW(reg.ReadInteger("Missing"), ERegistryException);
    // A missing value reads as an empty string, but a DWORD value read as a string raises.
    EXPECT_EQ(reg.ReadString("Missing"), "");
    EXPECT_THROW(reg.ReadString("Number"), ERegistryException);

    EXPECT_TRUE(reg.DeleteValue("Text"));
    // The second delete finds nothing and returns false.
    EXPECT_FALSE(reg.DeleteValue("Text"));
    EXPECT_FALSE(reg.ValueExists("Text"));
    TStringList names;
    reg.GetValueNames(&names);
    EXPECT_THAT(names.ToVector(), ::testing::UnorderedElementsAre("Number", "Flag", "TextNumber"));
}

TEST_F(Registry, DeleteKeyTakesEverythingBelow) {
    TRegistry reg;
    // Creates all three levels in one open, with a value at the bottom.
    ASSERT_TRUE(reg.OpenKey(FBase + "\\Doomed\\Deep\\Deeper", true));
    reg.WriteInteger("V", 1);
    ASSERT_TRUE(reg.OpenKey("\\" + FBase, false));
    EXPECT_TRUE(reg.DeleteKey("Doomed"));
    EXPECT_FALSE(reg.KeyExists("Doomed"));
    EXPECT_FALSE(reg.DeleteKey("Doomed"));
    // An empty name deletes nothing and returns false.
    EXPECT_FALSE(reg.DeleteKey(""));
    // The absolute path shows the base key itself survived deleting the child.
    EXPECT_TRUE(reg.KeyExists("\\" + FBase));
}

TEST_F(Registry, IniViewKeepsSectionsAsSubKeys) {
    {
        // The block destroys this TRegIniFile before RawType reads the registry directly.
        TRegIniFile ini;
        ini.SetRootKey(HKEY_CURRENT_USER);
        ASSERT_TRUE(ini.OpenKey(FBase, true));
        ini.WriteInteger("Toolbar1", "Rev", 2000);
        ini.WriteString("Toolbar1", "DockedTo", "+");
        ini.WriteBool("Toolbar1", "Visible", false);
        ini.WriteString("MRU", "MRU1", "a.tbl");
        ini.WriteString("MRU", "MRU2", "b.tbl");
    }
    // Each section became a subkey of the base key, which is why Rev is found under Toolbar1 as a
    // DWORD.
    EXPECT_EQ(RawType("Toolbar1", "Rev"), static_cast<DWORD>(REG_DWORD));
    // Constructed with a path, it opens that key under the default root.
    TRegIniFile ini(FBase);
    EXPECT_EQ(ini.CurrentPath(), FBase);
    EXPECT_EQ(ini.ReadInteger("Toolbar1", "Rev", 0), 2000);
    EXPECT_EQ(ini.ReadString("Toolbar1", "DockedTo", ""), "+");
    EXPECT_FALSE(ini.ReadBool("Toolbar1", "Visible", true));
    // Missing sections and values, and values of another kind, give the default.
    EXPECT_EQ(ini.ReadInteger("Nowhere", "Rev", 7), 7);
    EXPECT_EQ(ini.ReadString("Toolbar1", "Missing", "dflt"), "dflt");
    // Rev holds a DWORD, so reading it as a string gives the default. Likewise DockedTo holds
    // text, so reading it as an integer gives 9.
    EXPECT_EQ(ini.ReadString("Toolbar1", "Rev", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadInteger("Toolbar1", "DockedTo", 9), 9);
    TStringList names;
    ini.ReadSections(&names);
    EXPECT_THAT(names.ToVector(), ::testing::UnorderedElementsAre("Toolbar1", "MRU"));
    ini.ReadSection("MRU", &names);
    EXPECT_THAT(names.ToVector(), ::testing::UnorderedElementsAre("MRU1", "MRU2"));
    // A missing section empties the list rather than leaving the previous names in it.
    ini.ReadSection("Nowhere", &names);
    EXPECT_TRUE(names.ToVector().empty());

    ini.DeleteKey("MRU", "MRU2");
    ini.DeleteKey("MRU", "MRU4");  // not there: no error
    ini.ReadSection("MRU", &names);
    EXPECT_THAT(names.ToVector(), ElementsAre("MRU1"));
    ini.EraseSection("Toolbar1");
    ini.ReadSections(&names);
    EXPECT_THAT(names.ToVector(), ElementsAre("MRU"));
    EXPECT_EQ(ini.CurrentPath(), FBase);  // sections never move the open key
}
