/*
 * Checks the binary table file end to end. BuildTableFile lays out an image, ParseTableFile and
 * ReadTableFile check its size and checksum, and ApplyTableFile copies sections back into an image
 * according to the load mode. SaveTableFile and SaveTableFileAs write the file to disk. The layout
 * tests pin every section to a byte offset, and the changed-byte and size cases map which bytes
 * the checksum covers and which file lengths are read. Outside Windows, a file-size limit makes a
 * save fail partway to show that the earlier file survives with no leftovers.
 */
#include "config/model/TableFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/model/ScratchFolder.h"

#if !defined(_WIN32)
#include <csignal>
#include <sys/resource.h>
#endif

namespace mq {
namespace {

using testing::ReadAll;
using testing::ScratchFolder;
using testing::WriteAll;

// The sizes are compared first, so std::equal never reads past the end of b; two empty spans
// compare equal.
bool SameBytes(std::span<const Byte> a, std::span<const Byte> b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

// An image that differs from a fresh one in every section a table file carries, so that a section left
// out or misplaced shows up.
DataImage MarkedImage(int mark = 1) {
    DataImage image;
    // The mark changes only the first capcode and the first delay, so images built with different
    // marks give different files.
    SetCapcodeNumber(image.capcodes[0], 7654320 + mark);
    image.capcodes[999].funBit = 3;
    image.settings.delay[0] = static_cast<Byte>(40 + mark);
    image.settings.rxN[15] = 123456;
    image.settings.loOffset = 21400000;
    image.settings.reserved598[1] = 0x5A;
    image.settingsShadow[600] = 0x11;    // beyond the record: kept as loaded
    image.settingsShadow[2047] = 0x22;
    // The string has fourteen characters, so in the file the text fills 12048 to 12061 and its
    // terminator lands at 12062, as the layout test checks.
    image.SetVersionString("MQ860EN V1.4.3");
    std::memcpy(image.rfInfo.digits, "135017401250021400", 18);
    image.rfInfo.value = 0xBEEF;
    image.rfInfo.rest[17] = 0x33;
    image.serial = MakeSerialBlock("SN0000000042");
    return image;
}

// Returns the marked image with the two version bytes of the settings record set, for the cases
// where the version decides whether the RF limits block is taken.
DataImage ImageOfVersion(Byte major, Byte minor) {
    DataImage image = MarkedImage();
    image.settings.versionMajor = major;
    image.settings.versionMinor = minor;
    return image;
}

TEST(TableFileLayout, EachSectionStandsAtItsOffset) {
    DataImage image = MarkedImage();
    // The shadow is taken before delay[1] is edited, so a build that wrote the shadow's first 600
    // bytes instead of the record would lose the edit; file[10001] checks that the record itself
    // is written.
    image.PrepareShadowFromRecord();
    image.settingsShadow[600] = 0x11;
    image.settings.delay[1] = 99;  // edited after the shadow was last taken: the file must carry it

    const std::vector<Byte> file = BuildTableFile(image);
    const std::span<const Byte> f(file);

    // The offsets add up as 10000 capcode bytes, 600 record bytes, 1448 shadow bytes from 600 to
    // 2047, 15 version bytes, 2 checksum bytes, 100 RF bytes and 16 serial bytes: 10600, 12048,
    // 12063, 12065, 12165, 14181.
    ASSERT_EQ(file.size(), 14181u);
    EXPECT_TRUE(SameBytes(f.subspan(0, 10000), BytesOf(image.capcodes)));
    EXPECT_TRUE(SameBytes(f.subspan(10000, 600), BytesOf(image.settings)));
    EXPECT_EQ(file[10001], 99);
    EXPECT_EQ(file[10600], 0x11) << "bytes past the record come from the shadow";
    // Shadow bytes 601 to 2047 follow file byte 10600 one to one, 1447 of them.
    EXPECT_TRUE(SameBytes(f.subspan(10601, 1447), std::span<const Byte>(image.settingsShadow).subspan(601)));
    // This reads the text as a C string, which only stops inside the file because byte 12062 is
    // zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[12048])), "MQ860EN V1.4.3");
    EXPECT_EQ(file[12062], 0);
    // The checksum covers exactly the first 12048 bytes (capcodes, record and shadow tail) and is
    // stored low byte first at 12063 and 12064.
    const std::uint16_t sum = Sum16(f.first(12048));
    EXPECT_EQ(file[12063], sum & 0xFF);
    EXPECT_EQ(file[12064], sum >> 8);
    EXPECT_TRUE(SameBytes(f.subspan(12065, 100), BytesOf(image.rfInfo)));
    EXPECT_TRUE(SameBytes(f.subspan(12165, 16), image.serial));
}

// A default image whose shadow was never prepared still gets its record written at 10000; the
// shadow part of the file is all zero, and the checksum matches what was written.
TEST(TableFileLayout, AFileSavedBeforeAnyReadOrLoadHoldsZerosAfterTheRecord) {
    const DataImage image;
    const std::vector<Byte> file = BuildTableFile(image);
    const std::span<const Byte> f(file);
    EXPECT_TRUE(SameBytes(f.subspan(10000, 600), BytesOf(image.settings)));
    EXPECT_TRUE(std::all_of(file.begin() + 10600, file.begin() + 12048, [](Byte b) { return b == 0; }));
    const std::uint16_t sum = Sum16(f.first(12048));
    EXPECT_EQ(file[12063], sum & 0xFF);
    EXPECT_EQ(file[12064], sum >> 8);
}

// One changed byte per case: bytes under the checksum (and the checksum itself) refuse the file; the version
// string, RF limits and serial block lie outside it.
struct ChangedByteCase {
    const char* name;
    std::size_t offset;
    bool accepted;
};

class TableFileChangedByte : public ::testing::TestWithParam<ChangedByteCase> {};

// Flipping the lowest bit moves the byte by one, which breaks a plain sum unless the byte lies
// outside 0 to 12047 and the checksum pair.
TEST_P(TableFileChangedByte, IsRefusedExactlyWhenTheChecksumCoversIt) {
    std::vector<Byte> file = BuildTableFile(MarkedImage());
    file[GetParam().offset] ^= 0x01;
    EXPECT_EQ(ParseTableFile(file).has_value(), GetParam().accepted);
}

// The last argument turns each case name into the test name, so each name must be unique and a
// valid identifier.
INSTANTIATE_TEST_SUITE_P(Bytes, TableFileChangedByte,
                         ::testing::Values(ChangedByteCase{"FirstCapcodeDigit", 0, false},
                                           ChangedByteCase{"LastCapcodeByte", 9999, false},
                                           ChangedByteCase{"FirstSettingsByte", 10000, false},
                                           ChangedByteCase{"LastShadowByte", 12047, false},
                                           ChangedByteCase{"ChecksumLow", 12063, false},
                                           ChangedByteCase{"ChecksumHigh", 12064, false},
                                           ChangedByteCase{"VersionFirst", 12048, true},
                                           ChangedByteCase{"VersionTerminator", 12062, true},
                                           ChangedByteCase{"RfLimits", 12065, true},
                                           ChangedByteCase{"SerialLast", 14180, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableFileParse, ABytePairThatStillSumsRightIsAccepted) {
    // The checksum is a plain sum: moving one unit between two bytes keeps it, and the file loads.
    std::vector<Byte> file = BuildTableFile(MarkedImage());
    // Capcode entries are 10 bytes apart (10000 bytes for entries 0 to 999), so offsets 8 and 18
    // are the same field in neighbouring entries; adding 1 and subtracting 1 leave the sum
    // unchanged.
    file[8] += 1;   // baud of entry 1
    file[18] -= 1;  // baud of entry 2
    EXPECT_TRUE(ParseTableFile(file).has_value());
}

// Each TEST_F gets its own ScratchFolder, so files from one case do not reach another.
class TableFileOnDisk : public ::testing::Test {
protected:
    ScratchFolder folder;
};

// Files cut short or grown, read from disk and applied as at start-up with a version that takes RF limits.
struct SizeCase {
    const char* name;
    std::size_t size;
    TableReadStatus status;
    bool rfInfoTaken;
};

class TableFileSize : public TableFileOnDisk, public ::testing::WithParamInterface<SizeCase> {};

// The bytes are cut short, or grown with filler, and written to disk. When a read is accepted, the
// contents are applied in StartUp mode with version 3.0, so the RF limits are taken whenever the
// whole block is present.
TEST_P(TableFileSize, IsReadOrRefusedWithoutReadingPastItsEnd) {
    const SizeCase& c = GetParam();
    const DataImage source = ImageOfVersion(3, 0);
    std::vector<Byte> bytes = BuildTableFile(source);
    // Shortens the file, or pads it with 0xA5 so that a grown file carries non-zero junk past byte
    // 14181.
    bytes.resize(c.size, 0xA5);
    const std::string path = folder.Path("sized.tbl");
    WriteAll(path, bytes);

    const TableFileRead read = ReadTableFile(path);

    ASSERT_EQ(read.status, c.status);
    if (c.status != TableReadStatus::Accepted) {
        EXPECT_FALSE(read.contents.has_value());
        ASSERT_NE(read.Message(), nullptr);
        EXPECT_STREQ(read.Message()->text, "This file is invalid.");
        EXPECT_STREQ(read.Message()->caption, "File Error");
        return;
    }
    ASSERT_TRUE(read.contents.has_value());
    EXPECT_EQ(read.Message(), nullptr);
    DataImage image;
    const TableLoadOutcome outcome = ApplyTableFile(*read.contents, TableLoadMode::StartUp, image);
    EXPECT_EQ(outcome.rfInfoTaken, c.rfInfoTaken);
    EXPECT_TRUE(SameBytes(BytesOf(image.capcodes), BytesOf(source.capcodes)));
    // When the RF block is not taken, the image must keep the block of a default-constructed
    // image.
    const RfInfoBlock expectedRf = c.rfInfoTaken ? source.rfInfo : DataImage().rfInfo;
    EXPECT_TRUE(SameBytes(BytesOf(image.rfInfo), BytesOf(expectedRf)));
}

// A length of 12065 ends right after the checksum and loads. A length of 12164 is one byte short
// of the RF block's end at 12165, so the block is skipped. A length of 14180 lacks the last serial
// byte yet loads. Any length above 14181 is refused.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TableFileSize,
    ::testing::Values(SizeCase{"Empty", 0, TableReadStatus::Invalid, false},
                      SizeCase{"CapcodesOnly", 10000, TableReadStatus::Invalid, false},
                      SizeCase{"EndsInsideChecksum", 12064, TableReadStatus::Invalid, false},
                      SizeCase{"EndsAfterChecksum", 12065, TableReadStatus::Accepted, false},
                      SizeCase{"RfBlockCutShort", 12164, TableReadStatus::Accepted, false},
                      SizeCase{"RfBlockWhole", 12165, TableReadStatus::Accepted, true},
                      SizeCase{"SerialCutShort", 14180, TableReadStatus::Accepted, true},
                      SizeCase{"Whole", 14181, TableReadStatus::Accepted, true},
                      SizeCase{"OneByteTooMany", 14182, TableReadStatus::Invalid, false},
                      SizeCase{"FarTooLong", 200000, TableReadStatus::Invalid, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A path naming a folder fails the same way as an absent one, with the file-operations message
// rather than the invalid-file message.
TEST_F(TableFileOnDisk, AMissingFileOrAFolderIsAFileError) {
    for (const std::string& path : {folder.Path("absent.tbl"), folder.MakeFolder("folder.tbl")}) {
        const TableFileRead read = ReadTableFile(path);
        EXPECT_EQ(read.status, TableReadStatus::FileError) << path;
        EXPECT_FALSE(read.contents.has_value());
        ASSERT_NE(read.Message(), nullptr);
        EXPECT_STREQ(read.Message()->text,
                     "Can't perform one of the following file operations: Open, Seek, Read, Close.");
        EXPECT_STREQ(read.Message()->caption, "File Error");
    }
}

TEST_F(TableFileOnDisk, SaveThenStartUpLoadGivesTheSameImage) {
    // Version 3.1 lets the start-up load take the RF block, so every section except the serial
    // block should come back byte for byte.
    DataImage saved = ImageOfVersion(3, 1);
    const std::string path = folder.Path("round.tbl");
    ASSERT_TRUE(SaveTableFileAs(saved, path));

    const TableFileRead read = ReadTableFile(path);
    ASSERT_EQ(read.status, TableReadStatus::Accepted);
    DataImage loaded;
    EXPECT_TRUE(ApplyTableFile(*read.contents, TableLoadMode::StartUp, loaded).rfInfoTaken);

    EXPECT_TRUE(SameBytes(BytesOf(loaded.capcodes), BytesOf(saved.capcodes)));
    EXPECT_TRUE(SameBytes(BytesOf(loaded.settings), BytesOf(saved.settings)));
    // The save syncs the shadow of the image passed in (see the next test), so the comparison is
    // against the shadow as it was written.
    EXPECT_TRUE(SameBytes(loaded.settingsShadow, saved.settingsShadow));
    EXPECT_EQ(loaded.settingsShadow[2047], 0x22);
    EXPECT_TRUE(SameBytes(BytesOf(loaded.rfInfo), BytesOf(saved.rfInfo)));
    // The serial block is written but no load takes it.
    EXPECT_TRUE(IsBlank(loaded.serial));
}

// After a save, the first 600 shadow bytes equal the record, including the preamble edit, while
// byte 600 keeps the value it had before.
TEST_F(TableFileOnDisk, SaveSyncsTheShadowWithTheRecord) {
    DataImage image = MarkedImage();
    image.settings.preamble = 7;
    ASSERT_TRUE(SaveTableFileAs(image, folder.Path("sync.tbl")));
    EXPECT_TRUE(SameBytes(std::span<const Byte>(image.settingsShadow).first(600), BytesOf(image.settings)));
    EXPECT_EQ(image.settingsShadow[600], 0x11);
}

// Open mode copies only the capcodes and the record. The shadow, RF block and serial stay as in a
// fresh image, and rfInfoTaken is false even at version 3.0.
TEST_F(TableFileOnDisk, OpenTakesOnlyTheCapcodesAndTheSettingsRecord) {
    DataImage saved = ImageOfVersion(3, 0);
    const std::string path = folder.Path("open.tbl");
    ASSERT_TRUE(SaveTableFileAs(saved, path));
    const TableFileRead read = ReadTableFile(path);
    ASSERT_EQ(read.status, TableReadStatus::Accepted);

    DataImage opened;
    const DataImage fresh;
    EXPECT_FALSE(ApplyTableFile(*read.contents, TableLoadMode::Open, opened).rfInfoTaken);

    EXPECT_TRUE(SameBytes(BytesOf(opened.capcodes), BytesOf(saved.capcodes)));
    EXPECT_TRUE(SameBytes(BytesOf(opened.settings), BytesOf(saved.settings)));
    EXPECT_TRUE(SameBytes(opened.settingsShadow, fresh.settingsShadow));
    EXPECT_TRUE(SameBytes(BytesOf(opened.rfInfo), BytesOf(fresh.rfInfo)));
    EXPECT_TRUE(SameBytes(opened.serial, fresh.serial));
}

// The path is UTF-8. Names() must list exactly this name, so the name is neither altered on disk
// nor joined by any other file.
TEST_F(TableFileOnDisk, ANonAsciiFileNameRoundTrips) {
    DataImage saved = MarkedImage();
    const std::string path = folder.Path("表格-été.tbl");
    ASSERT_TRUE(SaveTableFileAs(saved, path));
    EXPECT_EQ(folder.Names(), std::set<std::string>{"表格-été.tbl"});
    EXPECT_EQ(ReadTableFile(path).status, TableReadStatus::Accepted);
}

// The start-up load takes the RF limits block only from files of version 2.20 and later.
struct VersionCase {
    const char* name;
    Byte major;
    Byte minor;
    bool rfInfoTaken;
};

class TableFileStartUpVersion : public ::testing::TestWithParam<VersionCase> {};

// The same parsed contents are applied twice: StartUp follows the version, while Open never takes
// the RF block.
TEST_P(TableFileStartUpVersion, DecidesWhetherTheRfLimitsAreTaken) {
    const VersionCase& c = GetParam();
    const DataImage source = ImageOfVersion(c.major, c.minor);
    const std::optional<TableFileContents> contents = ParseTableFile(BuildTableFile(source));
    ASSERT_TRUE(contents.has_value());

    DataImage startUp;
    EXPECT_EQ(ApplyTableFile(*contents, TableLoadMode::StartUp, startUp).rfInfoTaken, c.rfInfoTaken);
    const RfInfoBlock expected = c.rfInfoTaken ? source.rfInfo : DataImage().rfInfo;
    EXPECT_TRUE(SameBytes(BytesOf(startUp.rfInfo), BytesOf(expected)));
    EXPECT_EQ(startUp.settings.versionMajor, c.major);

    DataImage opened;
    EXPECT_FALSE(ApplyTableFile(*contents, TableLoadMode::Open, opened).rfInfoTaken);
    EXPECT_TRUE(SameBytes(BytesOf(opened.rfInfo), BytesOf(DataImage().rfInfo)));
}

// V1_120 is expected to be taken although its major is below 2, as a comparison of major × 100 +
// minor against 220 gives (1 × 100 + 120 = 220), while 2.19 gives 219. A 0xFF in either byte is
// never taken.
INSTANTIATE_TEST_SUITE_P(Versions, TableFileStartUpVersion,
                         ::testing::Values(VersionCase{"None", 0xFF, 0xFF, false},
                                           VersionCase{"MajorMissing", 0xFF, 30, false},
                                           VersionCase{"MinorMissing", 3, 0xFF, false},
                                           VersionCase{"V2_19", 2, 19, false},
                                           VersionCase{"V2_20", 2, 20, true},
                                           VersionCase{"V1_120", 1, 120, true},
                                           VersionCase{"V3_00", 3, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class TableFileSave : public TableFileOnDisk {
protected:
    // Saves an image whose first capcode carries the mark, so each save's content is told apart.
    bool SaveVersion(int mark, const std::string& path, const std::string& backupFolder) {
        DataImage image = MarkedImage(mark);
        // Records the bytes each mark should produce, so later reads of the file and the backup
        // can be matched to the save that made them.
        saved_[mark] = BuildTableFile(image);
        return SaveTableFile(image, path, backupFolder);
    }
    const std::vector<Byte>& Saved(int mark) { return saved_[mark]; }

private:
    // Maps each mark to its expected file bytes; saving again under a mark replaces the entry.
    std::map<int, std::vector<Byte>> saved_;
};

TEST_F(TableFileSave, ThreeSavesKeepTheFirstVersionAsTheBackup) {
    // The backup goes to the current directory even when the file lives elsewhere.
    for (const std::string dataFolder : {"cwd", "data"}) {
        SCOPED_TRACE(dataFolder);
        const std::string cwd = folder.MakeFolder("cwd");
        folder.MakeFolder(dataFolder);
        const std::string path = folder.Path(dataFolder + "/table.tbl");
        // The backup keeps the file's stem, takes the .BAK extension and always goes into the
        // backup folder.
        const std::string backup = folder.Path("cwd/table.BAK");

        ASSERT_TRUE(SaveVersion(1, path, cwd));
        EXPECT_EQ(ReadAll(path), Saved(1));
        // On the first save no earlier file exists to move aside, so no backup appears.
        EXPECT_FALSE(FileExists(backup));

        ASSERT_TRUE(SaveVersion(2, path, cwd));
        EXPECT_EQ(ReadAll(path), Saved(2));
        // On the second save the earlier content, mark 1, becomes the backup.
        EXPECT_EQ(ReadAll(backup), Saved(1));

        // The backup exists: it is kept and the file is overwritten without a new one.
        ASSERT_TRUE(SaveVersion(3, path, cwd));
        EXPECT_EQ(ReadAll(path), Saved(3));
        EXPECT_EQ(ReadAll(backup), Saved(1));

        EXPECT_EQ(folder.Names("cwd"), (dataFolder == "cwd" ? std::set<std::string>{"table.BAK", "table.tbl"}
                                                            : std::set<std::string>{"table.BAK"}));
        if (dataFolder != "cwd") {
            EXPECT_EQ(folder.Names(dataFolder), std::set<std::string>{"table.tbl"});
        }
        // Both folders are removed so the next pass starts with neither the file nor the backup;
        // in the "cwd" pass the second remove_all finds nothing and simply removes nothing.
        std::filesystem::remove_all(folder.Root() / "cwd");
        std::filesystem::remove_all(folder.Root() / dataFolder);
    }
}

// Save As replaces the 500-byte file wholesale and leaves no backup beside it.
TEST_F(TableFileSave, SaveAsReplacesTheFileWithoutABackup) {
    const std::string path = folder.Path("chosen.tbl");
    WriteAll(path, std::vector<Byte>(500, 0x42));
    DataImage image = MarkedImage();
    ASSERT_TRUE(SaveTableFileAs(image, path));
    EXPECT_EQ(ReadAll(path), BuildTableFile(image));
    EXPECT_EQ(folder.Names(), std::set<std::string>{"chosen.tbl"});
}

// Both save forms fail when the target's folder is missing, and neither creates anything under the
// root, not even that folder.
TEST_F(TableFileSave, ASaveIntoAMissingFolderFails) {
    DataImage image;
    EXPECT_FALSE(SaveTableFileAs(image, folder.Path("missing/x.tbl")));
    EXPECT_FALSE(SaveTableFile(image, folder.Path("missing/x.tbl"), Utf8FromPath(folder.Root())));
    EXPECT_TRUE(folder.Names().empty());
}

TEST_F(TableFileSave, AFileThatCannotBeReplacedLeavesNoTemporaryBehind) {
    // A folder in the file's place cannot be replaced by a file.
    const std::string path = folder.MakeFolder("taken.tbl");
    DataImage image;
    EXPECT_FALSE(SaveTableFileAs(image, path));
    EXPECT_TRUE(std::filesystem::is_directory(PathFromUtf8(path)));
    // The folder survives, and no temporary file is left next to it.
    EXPECT_EQ(folder.Names(), std::set<std::string>{"taken.tbl"});
}

#if !defined(_WIN32)
// Limits the size of files this process may write while it lives, as a full disk would.
class FileSizeLimit {
public:
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process. Only the soft limit changes, so the hard limit stays as it was.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts back both the old limit and the old handler, so tests that follow can write files of
    // any size.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit old_{};
    void (*previousHandler_)(int) = nullptr;
};

// The 4096-byte limit is below the 14181-byte file, so each save fails partway. The earlier file
// must stay byte for byte, and neither a backup nor a temporary file may remain.
TEST_F(TableFileSave, AWriteThatFailsHalfwayKeepsTheUsersFile) {
    const std::string path = folder.Path("precious.tbl");
    DataImage original = MarkedImage(1);
    ASSERT_TRUE(SaveTableFileAs(original, path));
    const std::vector<Byte> before = ReadAll(path);

    DataImage edited = MarkedImage(2);
    // Both flags start true, so the EXPECT_FALSE checks below only pass if the calls really
    // returned false.
    bool savedAs = true;
    bool saved = true;
    {
        // The scope lifts the limit before any check below reads a file.
        FileSizeLimit limit(4096);
        savedAs = SaveTableFileAs(edited, path);
        saved = SaveTableFile(edited, path, Utf8FromPath(folder.Root()));
    }
    EXPECT_FALSE(savedAs);
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"precious.tbl"}) << "no backup, no temporary file";
}
#endif

}  // namespace
}  // namespace mq
