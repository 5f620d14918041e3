// The recent-file list: edits keep the container's items and captions in step, Add/Remove/MaxItems
// sequences, the shell's file titles, INI and registry round trips, and clicks through an embedded item.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "rtl/IniFiles.h"
#include "rtl/Registry.h"
#include "rtl/SysUtils.h"
#include "rtl/Text.h"
#include "toolbar/TBItemKinds.h"
#include "toolbar/TBMRU.h"

namespace {

using Names = std::vector<std::string>;

// With full paths and the shell title both off, stored strings and captions carry the names as
// given.
class MRUList : public ::testing::Test {
protected:
    void SetUp() override {
        List.reset(New<TTBMRUList>(nullptr));
        List->SetAddFullPath(false);
        List->SetHidePathExtension(false);
        List->OnChange = TNotifyEvent(this, &MRUList::Changed);
    }

public:
    void Changed(TObject*) { ++ChangeCount; }

protected:
    // Strings reads the list's stored names, and Captions reads the captions of the container
    // items that show them.
    Names Strings() const { return List->Items()->ToVector(); }
    Names Captions() const {
        Names out;
        for (int i = 0; i < List->Container()->Count(); ++i) out.push_back(List->Container()->Items(i)->Caption());
        return out;
    }
    void AddAll(const Names& names) {
        for (const std::string& name : names) List->Add(name);
    }
    TOwned<TTBMRUList> List;
    int ChangeCount = 0;
};

TEST_F(MRUList, AddRemoveAndMaxItemsSequences) {
    // op is '+' for Add, '-' for Remove and 'm' for SetMaxItems, which takes max.
    struct Step { char op; std::string name; int max; };
    struct Case { const char* what; std::vector<Step> steps; Names expected; };
    const std::vector<Case> cases = {
        {"newest first", {{'+', "a", 0}, {'+', "b", 0}, {'+', "c", 0}}, {"c", "b", "a"}},
        {"third moves to the top, others keep order",
         {{'+', "a", 0}, {'+', "b", 0}, {'+', "c", 0}, {'+', "a", 0}}, {"a", "c", "b"}},
        {"a listed name takes the new spelling", {{'+', "a.txt", 0}, {'+', "b", 0}, {'+', "A.TXT", 0}},
         {"A.TXT", "b"}},
        {"the top entry re-added stays put", {{'+', "a", 0}, {'+', "b", 0}, {'+', "B", 0}}, {"B", "a"}},
        {"a fifth drops the oldest", {{'+', "1", 0}, {'+', "2", 0}, {'+', "3", 0}, {'+', "4", 0}, {'+', "5", 0}},
         {"5", "4", "3", "2"}},
        {"lowering MaxItems trims at once", {{'+', "1", 0}, {'+', "2", 0}, {'+', "3", 0}, {'m', "", 2}},
         {"3", "2"}},
        {"MaxItems 0 keeps nothing", {{'+', "1", 0}, {'m', "", 0}, {'+', "2", 0}}, {}},
        {"negative MaxItems keeps nothing", {{'+', "1", 0}, {'m', "", -3}, {'+', "2", 0}}, {}},
        {"remove compares like file names", {{'+', "a", 0}, {'+', "b", 0}, {'-', "A", 0}}, {"b"}},
        {"remove of an unknown name does nothing", {{'+', "a", 0}, {'-', "zz", 0}}, {"a"}},
    };
    for (const Case& c : cases) {
        // SetUp is called again so that each case starts from a fresh list; the reset frees the
        // previous one.
        SetUp();
        for (const Step& s : c.steps) {
            if (s.op == '+') List->Add(s.name);
            if (s.op == '-') List->Remove(s.name);
            if (s.op == 'm') List->SetMaxItems(s.max);
        }
        EXPECT_EQ(Strings(), c.expected) << c.what;
        // The container must hold one item per stored name after every sequence.
        EXPECT_EQ(List->Container()->Count(), List->Items()->Count()) << c.what;
    }
    // A negative maximum is stored as 0.
    List->SetMaxItems(-3);
    EXPECT_EQ(List->MaxItems(), 0);
}

TEST_F(MRUList, CaptionsRenumberAndShowAmpersands) {
    AddAll({"c", "Tom & Jerry", "a"});
    // Captions are numbered from the newest entry, and a literal & is doubled so it shows rather
    // than marking an accelerator.
    EXPECT_EQ(Captions(), (Names{"&1 a", "&2 Tom && Jerry", "&3 c"}));
    List->Add("c");
    EXPECT_EQ(Captions(), (Names{"&1 c", "&2 a", "&3 Tom && Jerry"}));
}

TEST_F(MRUList, TenthEntryGetsAAndNoneAfterZ) {
    List->SetMaxItems(40);
    // Adding f40 first and f1 last leaves f1 newest, so captions[i] shows f(i+1).
    for (int i = 40; i >= 1; --i) List->Add("f" + std::to_string(i));
    const Names captions = Captions();
    ASSERT_EQ(captions.size(), 40u);
    EXPECT_EQ(captions[8], "&9 f9");
    // The accelerators after 9 run A to Z, so index 9 gets A and index 34 gets Z; from index 35
    // the caption has no accelerator.
    EXPECT_EQ(captions[9], "&A f10");
    EXPECT_EQ(captions[34], "&Z f35");
    EXPECT_EQ(captions[35], "f36");
    EXPECT_EQ(captions[39], "f40");
}

TEST_F(MRUList, EveryEditTellsOnChangeButNotWhileLoading) {
    List->Add("a");
    List->Add("b");
    EXPECT_EQ(ChangeCount, 2);
    ChangeCount = 0;
    // In the loading state the edit still happens, as the order below shows, but OnChange is not
    // called.
    List->SetLoadingState(true);
    List->Add("c");
    List->SetLoadingState(false);
    EXPECT_EQ(ChangeCount, 0);
    EXPECT_EQ(Strings(), (Names{"c", "b", "a"}));
}

TEST_F(MRUList, InsertOutOfRangeLeavesNoItemBehind) {
    List->Add("a");
    // Both bounds are checked, and a failed insert adds no container item.
    EXPECT_THROW(List->Items()->Insert(5, "x"), EListError);
    EXPECT_THROW(List->Items()->Insert(-1, "x"), EListError);
    EXPECT_EQ(List->Container()->Count(), 1);
    EXPECT_EQ(Strings(), (Names{"a"}));
}

TEST_F(MRUList, AddFullPathExpandsTheName) {
    List->SetAddFullPath(true);
    List->Add("some.tbl");
    EXPECT_EQ(Strings(), (Names{ExpandFileName("some.tbl")}));
    EXPECT_NE(Strings()[0], "some.tbl");
}

// The shell's title: the folders go; the extension stays where Explorer shows extensions (Wine's default).
// A name the shell calls invalid ("[" in it) keeps the whole path.
TEST_F(MRUList, HidePathExtensionShowsTheShellTitle) {
    List->SetHidePathExtension(true);
    AddAll({"C:\\Data\\tables\\site.tbl", "C:\\Data\\odd[1].tbl", "C:\\Data\\Grüße & Co.tbl"});
    EXPECT_EQ(Captions(), (Names{"&1 Grüße && Co.tbl", "&2 C:\\Data\\odd[1].tbl", "&3 site.tbl"}));
    List->SetHidePathExtension(false);
    EXPECT_EQ(Captions()[2], "&3 C:\\Data\\tables\\site.tbl");
}

// Each test gets a temporary INI file, deleted before and after, and a registry key removed on
// teardown.
class MRUStorage : public MRUList {
protected:
    void SetUp() override {
        MRUList::SetUp();
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        IniPath = WideToUtf8(temp) + "mq_mru_test.ini";
        DeleteFileW(Utf8ToWide(IniPath).c_str());
    }
    void TearDown() override {
        DeleteFileW(Utf8ToWide(IniPath).c_str());
        RegDeleteTreeW(HKEY_CURRENT_USER, Utf8ToWide(RegKey).c_str());
    }
    std::string IniPath;
    const std::string RegKey = "Software\\MQ860ENTest\\MRU";
};

TEST_F(MRUStorage, IniRoundTripDeletesStaleAndSkipsEmpty) {
    {
        TIniFile ini(IniPath);
        // The stale MRU1 to MRU4 entries must be overwritten or deleted by the save.
        for (int n = 1; n <= 4; ++n) ini.WriteString("Recent", "MRU" + std::to_string(n), "old" + std::to_string(n));
    }
    // With two entries, the save writes MRU1 and MRU2 and deletes MRU3 and MRU4.
    AddAll({"b.tbl", "Grüße.tbl"});
    {
        TIniFile ini(IniPath);
        List->SaveToIni(&ini, "Recent");
        EXPECT_EQ(ini.ReadString("Recent", "MRU1", "?"), "Grüße.tbl");
        EXPECT_EQ(ini.ReadString("Recent", "MRU2", "?"), "b.tbl");
        EXPECT_EQ(ini.ReadString("Recent", "MRU3", "gone"), "gone");
        EXPECT_EQ(ini.ReadString("Recent", "MRU4", "gone"), "gone");
        ini.WriteString("Recent", "MRU1", "");
        ini.WriteString("Recent", "MRU3", "third.tbl");
        // On loading, the empty MRU1 is skipped and MRU5 lies past the maximum of four shown by
        // the sequence test, so only MRU2 and MRU3 are read.
        ini.WriteString("Recent", "MRU5", "past the count.tbl");
    }
    TIniFile ini(IniPath);
    List->LoadFromIni(&ini, "Recent");
    EXPECT_EQ(Strings(), (Names{"b.tbl", "third.tbl"}));
}

TEST_F(MRUStorage, NoValuesWithZeroOrNegativeCount) {
    TIniFile ini(IniPath);
    ini.WriteString("Recent", "MRU1", "kept.tbl");
    // With a maximum of 0 or less, the save leaves the existing value untouched and the load reads
    // nothing.
    for (int max : {0, -2}) {
        List->SetMaxItems(max);
        List->SaveToIni(&ini, "Recent");
        EXPECT_EQ(ini.ReadString("Recent", "MRU1", "?"), "kept.tbl") << max;
        List->LoadFromIni(&ini, "Recent");
        EXPECT_TRUE(Strings().empty()) << max;
    }
}

TEST_F(MRUStorage, RegistryRoundTripWithOwnPrefix) {
    List->SetPrefix("File");
    // With the prefix File and a maximum of 3, the save writes File1 and File2 and deletes the
    // stale File3.
    List->SetMaxItems(3);
    {
        TRegIniFile reg(RegKey);
        reg.WriteString("Recent", "File3", "stale.tbl");
        AddAll({"a.tbl", "自.tbl"});
        List->SaveToRegIni(&reg, "Recent");
        EXPECT_EQ(reg.ReadString("Recent", "File1", "?"), "自.tbl");
        EXPECT_EQ(reg.ReadString("Recent", "File3", "gone"), "gone");
    }
    // The list is cleared so that the names below can only come from the registry.
    List->Items()->Clear();
    TRegIniFile reg(RegKey);
    List->LoadFromRegIni(&reg, "Recent");
    EXPECT_EQ(Strings(), (Names{"自.tbl", "a.tbl"}));
    EXPECT_EQ(Captions(), (Names{"&1 自.tbl", "&2 a.tbl"}));
}

class Clicks : public MRUList {
public:
    void Clicked(TObject* sender, const std::string& fileName) {
        Senders.push_back(sender);
        Files.push_back(fileName);
    }

protected:
    std::vector<TObject*> Senders;
    Names Files;
};

TEST_F(Clicks, EmbeddedItemShowsTheFilesAndAClickMovesOneToTheTop) {
    List->OnClick = TTBMRUListClickEvent(this, &Clicks::Clicked);
    AddAll({"a", "b", "c"});
    TOwned<TTBRootItem> root(New<TTBRootItem>(nullptr));
    auto* embedded = New<TTBMRUListItem>(nullptr);
    root->Add(embedded);
    EXPECT_EQ(embedded->Caption(), "(MRU List)");
    EXPECT_TRUE(embedded->ItemStyle().Contains(tbisEmbeddedGroup));
    embedded->SetMRUList(List.get());
    ASSERT_EQ(embedded->LinkSubitems(), List->Container());

    // Index 2 is the oldest entry; clicking it moves it to the top and leaves the others in order.
    List->Container()->Items(2)->Click();  // "a"
    EXPECT_EQ(Strings(), (Names{"a", "c", "b"}));
    List->Container()->Items(0)->Click();
    EXPECT_EQ(Strings(), (Names{"a", "c", "b"}));
    EXPECT_EQ(Files, (Names{"a", "a"}));
    // The click event reports the list as sender, not the clicked item.
    EXPECT_EQ(Senders, (std::vector<TObject*>{List.get(), List.get()}));

    // Freeing the list must clear both the embedded item's list and its link to the container.
    List.reset();
    EXPECT_EQ(embedded->MRUList(), nullptr);
    EXPECT_EQ(embedded->LinkSubitems(), nullptr);
}

}  // namespace
