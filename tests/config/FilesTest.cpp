// The table file through the main window's own handlers: File > Open, Save, Save As and the start-up load,
// with real files in a temporary folder and the file dialogs answered by the responder.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>

#include "config/model/LoOffset.h"
#include "config/model/TableFile.h"
#include "rtl/Text.h"
#include "tests/config/FilesTestSupport.h"

namespace {

using namespace files_test;
namespace layout = mq::TableFileLayout;

// Each test runs in its own empty temporary folder, which is the current directory. The base
// fixture puts the window's image, captions and band back afterwards.
class TableFileWindowTest : public MainWindowFilesFixture {
protected:
    // Something to save that differs from the defaults in the places a load must restore.
    void FillImage(std::int64_t rxHz) {
        mq::DataImage& image = _Form1->Image;
        TuneAllChannels(image.settings, rxHz);
        // Save adds this offset to every RX word, so a non-zero value makes a missing fold or
        // unfold visible.
        image.settings.loOffset = 45000000;
        image.settings.preamble = 77;
        // Indices 0 and 999 are the first and last capcode entries.
        mq::SetCapcodeNumber(image.capcodes[0], 1111111);
        mq::SetCapcodeNumber(image.capcodes[999], 2000000);
    }

    // Puts other values into the image, so that a load has something to change.
    void DisturbImage() {
        mq::DataImage& image = _Form1->Image;
        // 150 MHz differs from the 440 MHz and 445 MHz that FillImage uses, so a load that changes
        // nothing fails SameSettings.
        TuneAllChannels(image.settings, 150000000);
        image.settings.preamble = 3;
        mq::SetCapcodeNumber(image.capcodes[0], 42);
    }

    void SaveAs(const std::string& path) {
        // With Choose set, the responder answers the save dialog with this path. An ASSERT in a
        // void helper returns only from SaveAs, and the calling test goes on. The streamed text is
        // evaluated only on failure, when Boxes is non-empty, so front() is valid.
        TDialogAnswers answers;
        answers.Choose = path;
        _Form1->SaveAs1Click(_Form1->SaveAs1);
        ASSERT_TRUE(answers.Boxes.empty()) << answers.Boxes.front().Text;
    }

    // A valid file of the image as it stands, written by the model's own layout.
    std::vector<mq::Byte> FileOfImage(const mq::DataImage& image) const {
        // Works on a copy, so the window's image keeps unfolded RX words, while the bytes match
        // what Save writes with the LO offset added to RX.
        mq::DataImage folded = image;
        mq::AddLoOffsetToRxWords(folded.settings);
        return mq::BuildTableFile(folded);
    }
};

TEST_F(TableFileWindowTest, SaveAsThenOpenGivesTheSameImageWithTheLoOffsetFoldedInTheFile) {
    TForm1& f = *_Form1;
    FillImage(440000000);
    const mq::DataImage saved = f.Image;
    const std::string path = PathOf("round trip.tbl");

    // The first SaveAs creates the file, so the second one has an existing file to replace.
    SaveAs(path);

    SaveAs(path);  // over the file just written: Save As replaces it and keeps no backup
    EXPECT_FALSE(fs::exists(Folder / "round trip.BAK"));
    // After the save, the image equals the copy taken before it: the offset added for writing has
    // been taken out again.
    EXPECT_TRUE(SameSettings(f.Image.settings, saved.settings)) << "the offset is taken out again after the save";
    EXPECT_EQ(f.Caption(), Application->Title() + "--" + path);
    const std::vector<mq::Byte> file = ReadBytes(path);
    ASSERT_EQ(file.size(), layout::kFileSize);
    mq::SettingsRecord stored{};
    // The settings record is copied out of the file at its layout offset, so its words are
    // compared exactly as stored.
    std::memcpy(&stored, file.data() + layout::kSettingsOffset, sizeof stored);
    // 440000000 + 45000000 = 485000000 Hz; divided by the 12500 Hz step this gives 38800. The file
    // holds that N word in place of the 35200 that 440 MHz alone would give.
    EXPECT_EQ(stored.rxN[0], mq::NWordOf((440000000 + 45000000) / 12500)) << "RX word stored with the offset";
    EXPECT_EQ(stored.txN[0], saved.settings.txN[0]) << "TX words carry no offset";

    // The image is changed before the Open so the checks below prove the load rewrote it.
    DisturbImage();
    TDialogAnswers answers;
    answers.Choose = path;
    f.Open1Click(f.Open1);

    EXPECT_TRUE(answers.Boxes.empty());
    EXPECT_TRUE(SameSettings(f.Image.settings, saved.settings));
    EXPECT_TRUE(SameCapcodes(f.Image.capcodes, saved.capcodes));
    EXPECT_EQ(f.lblFilename->Caption(), path);
}

TEST_F(TableFileWindowTest, DialogsStartInTheStartUpFolderWithTheirFilters) {
    TForm1& f = *_Form1;
    TDialogAnswers answers;  // every dialog cancelled
    f.Open1Click(f.Open1);
    f.SaveAs1Click(f.SaveAs1);
    f.btnRFOpenClick(f.btnRFOpen);
    f.btnRFSaveClick(f.btnRFSave);
    // One dialog per handler, recorded in call order, which is the order of expected.
    ASSERT_EQ(answers.FileDialogs.size(), 4u);
    const struct {
        TSystemDialogKind kind;
        const char* filter;
        DWORD flag;
    } expected[] = {
        {TSystemDialogKind::OpenFile, "Table files (*.tbl)|*.tbl", OFN_FILEMUSTEXIST},
        {TSystemDialogKind::SaveFile, "Table files (*.tbl)|*.tbl", OFN_OVERWRITEPROMPT},
        {TSystemDialogKind::OpenFile, "Text files (*.txt)|*.txt", OFN_FILEMUSTEXIST},
        {TSystemDialogKind::SaveFile, "Text files (*.txt)|*.txt", OFN_FILEMUSTEXIST},
    };
    for (std::size_t i = 0; i < answers.FileDialogs.size(); ++i) {
        SCOPED_TRACE(i);
        const TSystemDialog& d = answers.FileDialogs[i];
        EXPECT_EQ(d.Kind, expected[i].kind);
        EXPECT_EQ(d.Filter, expected[i].filter);
        EXPECT_EQ(d.InitialDir, f.Image.currentFolder) << "the folder of start-up, not the current one";
        // Only the one flag for each dialog is tested; other flags may also be set.
        EXPECT_NE(d.Flags32 & expected[i].flag, 0u);
    }
    EXPECT_TRUE(answers.Boxes.empty());
}

TEST_F(TableFileWindowTest, CancelledSaveAsLeavesTheRxWordsUnfolded) {
    TForm1& f = *_Form1;
    FillImage(440000000);
    const mq::SettingsRecord before = f.Image.settings;
    const std::string caption = f.Caption();
    // An empty Choose cancels the dialog. Settings equal to the unsaved image show the LO offset
    // was not left added to the RX words, and the caption still names the previous file.
    TDialogAnswers answers;
    f.SaveAs1Click(f.SaveAs1);
    EXPECT_TRUE(SameSettings(f.Image.settings, before));
    EXPECT_EQ(f.Caption(), caption);
}

TEST_F(TableFileWindowTest, ThreeSavesKeepTheFirstVersionAsTheBackup) {
    TForm1& f = *_Form1;
    // Save writes to SaveDialog1's file name relative to the current directory, which the fixture
    // made the temporary folder.
    ASSERT_EQ(f.SaveDialog1->FileName(), "default.tbl");
    const char* versions[] = {"1000001", "1000002", "1000003"};
    // Each pass changes entry 0 and saves. The file's first seven bytes are entry 0's digits, and
    // firstCapcode reads them back.
    for (const char* capcode : versions) {
        mq::SetCapcodeNumber(f.Image.capcodes[0], std::stol(capcode));
        TDialogAnswers answers;
        f.Save1Click(f.Save1);
        EXPECT_TRUE(answers.Boxes.empty());
        EXPECT_TRUE(answers.FileDialogs.empty()) << "Save shows no dialog";
    }
    const auto firstCapcode = [](const fs::path& path) {
        const std::vector<mq::Byte> bytes = ReadBytes(path);
        // A missing or short file gives an empty string, so a missing backup fails with a readable
        // value instead of reading past the end.
        return bytes.size() < 7 ? std::string() : std::string(bytes.begin(), bytes.begin() + 7);
    };
    EXPECT_EQ(firstCapcode(Folder / "default.tbl"), "1000003");
    // The fresh folder means the first save has nothing to back up. The second save makes
    // default.BAK from the first version, and the third leaves it, so it holds 1000001 rather than
    // 1000002.
    EXPECT_EQ(firstCapcode(Folder / "default.BAK"), "1000001") << "an existing backup is never replaced";
}

TEST_F(TableFileWindowTest, FailedSaveAsKeepsTheUsersFileAndSaysSo) {
    TForm1& f = *_Form1;
    const std::string path = PathOf("kept.tbl");
    // Writes the file that the lock below then holds.
    SaveAs(path);
    const std::vector<mq::Byte> original = ReadBytes(path);
    const std::string caption = f.Caption();
    mq::SetCapcodeNumber(f.Image.capcodes[0], 7654321);

    // Another program holds the file open without sharing: it can be neither replaced nor deleted.
    HANDLE lock = CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // Share mode 0 refuses every other open for as long as this handle lives.
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    TDialogAnswers answers;
    answers.Choose = path;
    f.SaveAs1Click(f.SaveAs1);
    // The lock is released before any ASSERT below, so a failing check cannot return with the file
    // still held and stop the fixture removing the folder.
    CloseHandle(lock);

    ASSERT_EQ(answers.Boxes.size(), 1u);
    EXPECT_EQ(answers.Boxes[0].Text, "Save Error!");
    EXPECT_EQ(answers.Boxes[0].Caption, "MQ860EN");
    EXPECT_EQ(answers.Boxes[0].Flags & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
    // The bytes on disk are still those of the first save, not a file carrying 7654321.
    EXPECT_EQ(ReadBytes(path), original);
    EXPECT_EQ(f.Caption(), caption) << "the caption names only a file that was written";
}

// A file the open dialog chooses that must be refused, leaving the image as it was.
struct RefusedCase {
    // Serves both as the printed parameter and as the test name suffix.
    const char* name;
    // Alters a valid file's bytes in place.
    std::function<void(std::vector<mq::Byte>&)> damage;
    const char* message;

    // Without this, gtest would print the struct's raw bytes, std::function included; printing the
    // name keeps failure output readable.
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class RefusedTableFileTest : public TableFileWindowTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTableFileTest, OpenShowsTheMessageAndChangesNothing) {
    TForm1& f = *_Form1;
    // The file is built from this image and the image is disturbed after writing, so the image at
    // Open time differs from the file and any partial load would show against before.
    FillImage(440000000);
    std::vector<mq::Byte> file = FileOfImage(f.Image);
    GetParam().damage(file);
    const std::string path = PathOf("refused.tbl");
    WriteBytes(path, file);
    DisturbImage();
    const mq::DataImage before = f.Image;

    TDialogAnswers answers;
    answers.Choose = path;
    f.Open1Click(f.Open1);

    ASSERT_EQ(answers.Boxes.size(), 1u);
    EXPECT_EQ(answers.Boxes[0].Text, GetParam().message);
    EXPECT_EQ(answers.Boxes[0].Caption, "File Error");
    // MB_TYPEMASK keeps only the button bits, so the box must offer OK and Cancel whatever icon it
    // uses.
    EXPECT_EQ(answers.Boxes[0].Flags & MB_TYPEMASK, static_cast<UINT>(MB_OKCANCEL));
    EXPECT_TRUE(SameSettings(f.Image.settings, before.settings));
    EXPECT_TRUE(SameCapcodes(f.Image.capcodes, before.capcodes));
}

// Shared by every damaged Open case and by the start-up refusal.
constexpr char kInvalid[] = "This file is invalid.";

// Each case makes one small change to a valid file: a flipped bit in byte 5 or 300 bytes past
// kSettingsOffset, an empty file, one byte short of kMinimumSize, one byte too long, or a cut at
// kChecksumOffset. All must give the same message. The last lambda makes each name the test's name
// suffix.
INSTANTIATE_TEST_SUITE_P(
    Damaged, RefusedTableFileTest,
    ::testing::Values(
        RefusedCase{"CapcodeByteChanged", [](auto& b) { b[5] ^= 0x01; }, kInvalid},
        RefusedCase{"SettingsByteChanged", [](auto& b) { b[layout::kSettingsOffset + 300] ^= 0x10; }, kInvalid},
        RefusedCase{"Empty", [](auto& b) { b.clear(); }, kInvalid},
        RefusedCase{"EndsBeforeTheChecksum", [](auto& b) { b.resize(layout::kMinimumSize - 1); }, kInvalid},
        RefusedCase{"OneByteTooLong", [](auto& b) { b.push_back(0); }, kInvalid},
        RefusedCase{"ChecksumOnly", [](auto& b) { b.resize(layout::kChecksumOffset); }, kInvalid}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableFileWindowTest, ChangedVersionStringDoesNotInvalidateTheFile) {
    TForm1& f = *_Form1;
    FillImage(440000000);
    const mq::DataImage saved = f.Image;
    std::vector<mq::Byte> file = FileOfImage(f.Image);
    // A flipped bit two bytes into the version string leaves the file loadable, so those bytes are
    // not part of what makes a file invalid.
    file[layout::kVersionOffset + 2] ^= 0x20;
    WriteBytes(Folder / "version.tbl", file);
    DisturbImage();
    TDialogAnswers answers;
    answers.Choose = PathOf("version.tbl");
    f.Open1Click(f.Open1);
    EXPECT_TRUE(answers.Boxes.empty());
    EXPECT_TRUE(SameCapcodes(f.Image.capcodes, saved.capcodes));
}

TEST_F(TableFileWindowTest, UnreadableChoiceIsAFileOperationError) {
    TForm1& f = *_Form1;
    // A folder with the table's extension: the dialog returns it, but it cannot be read as a file.
    // This gives the file operation message rather than kInvalid.
    fs::create_directories(Folder / "folder.tbl");
    const mq::DataImage before = f.Image;
    TDialogAnswers answers;
    answers.Choose = PathOf("folder.tbl");
    f.Open1Click(f.Open1);
    ASSERT_EQ(answers.Boxes.size(), 1u);
    EXPECT_EQ(answers.Boxes[0].Text, "Can't perform one of the following file operations: Open, Seek, Read, Close.");
    EXPECT_EQ(answers.Boxes[0].Caption, "File Error");
    EXPECT_TRUE(SameSettings(f.Image.settings, before.settings));
}

// The band selector after a load: File > Open tells three bands apart, the start-up load two.
struct BandCase {
    // The RX frequency of every channel in the file. openBand and startUpBand are the cboFreq
    // indices expected after Open and after FormShow.
    std::int64_t rxHz;
    int openBand;
    int startUpBand;
};

class TableFileBandTest : public TableFileWindowTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(TableFileBandTest, OpenAndStartUpGuessTheBandFromTheFirstChannel) {
    TForm1& f = *_Form1;
    FillImage(GetParam().rxHz);
    const std::vector<mq::Byte> file = FileOfImage(f.Image);
    // The same bytes go to band.tbl for Open and to default.tbl, which FormShow loads from the
    // current directory.
    WriteBytes(Folder / "band.tbl", file);
    WriteBytes(Folder / "default.tbl", file);

    // Clearing the selection before each load means any index seen afterwards came from that load.
    f.cboFreq->SetItemIndex(-1);
    {
        TDialogAnswers answers;
        answers.Choose = PathOf("band.tbl");
        f.Open1Click(f.Open1);
    }
    EXPECT_EQ(f.cboFreq->ItemIndex(), GetParam().openBand);

    f.cboFreq->SetItemIndex(-1);
    f.FormShow(&f);
    EXPECT_EQ(f.cboFreq->ItemIndex(), GetParam().startUpBand);
}

// 150 MHz is band 0 both ways and 435 MHz is band 1 both ways. 445 MHz is band 2 after Open but
// band 1 after start-up, which puts it with 435 MHz.
INSTANTIATE_TEST_SUITE_P(Bands, TableFileBandTest,
                         ::testing::Values(BandCase{150000000, 0, 0}, BandCase{435000000, 1, 1},
                                           BandCase{445000000, 2, 1}));

TEST_F(TableFileWindowTest, OpenGuessesTheBandFromChannelZeroWhicheverPageIsShown) {
    TForm1& f = *_Form1;
    FillImage(445000000);
    // Moves only channel 0's RX to 150 MHz, with the same reference word; every other channel
    // stays at 445 MHz.
    const mq::PllSetting vhf{mq::kReferenceWord12k5, mq::NWordOf(150000000 / 12500)};
    mq::SetChannelPll(f.Image.settings, mq::ChannelSide::Rx, 0, vhf);
    WriteBytes(Folder / "mixed.tbl", FileOfImage(f.Image));
    f.ShowChannelPage(2);  // channels 6-11, all at 445 MHz

    TDialogAnswers answers;
    answers.Choose = PathOf("mixed.tbl");
    f.Open1Click(f.Open1);
    // Open leaves page 2 shown, yet the band comes from channel 0 rather than from that page's
    // first channel.
    EXPECT_EQ(f.Image.channelPage, 2);
    EXPECT_EQ(f.cboFreq->ItemIndex(), 0) << "channel 0 is at 150 MHz";
}

// The start-up load takes the RF limits block only from files of firmware 2.20 and later.
struct StartUpCase {
    mq::Byte major;
    mq::Byte minor;
    bool takesRfLimits;
};

class StartUpLoadTest : public TableFileWindowTest, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(StartUpLoadTest, DefaultTableIsLoadedWithTheRfLimitsOfNewFirmwareOnly) {
    TForm1& f = *_Form1;
    // Built from a copy of the window's image, so everything not set here matches what is loaded.
    mq::DataImage file = f.Image;
    TuneAllChannels(file.settings, 440000000);
    file.settings.versionMajor = GetParam().major;
    file.settings.versionMinor = GetParam().minor;
    file.settings.preamble = 99;
    mq::SetCapcodeNumber(file.capcodes[3], 3333333);
    // The 18 digits are copied without a terminator into the RF limits block of the image the file
    // is built from.
    std::memcpy(file.rfInfo.digits, "441047101250014850", 18);
    WriteBytes(Folder / "default.tbl", FileOfImage(file));
    // Kept for comparison in the cases where the block must not be taken.
    const mq::RfInfoBlock rfBefore = f.Image.rfInfo;

    TDialogAnswers answers;
    // FormShow loads default.tbl from the current directory, which is the temporary folder.
    f.FormShow(&f);

    EXPECT_TRUE(answers.Boxes.empty());
    EXPECT_EQ(f.lblFilename->Caption(), "default.tbl");
    EXPECT_EQ(f.OpenDialog1->FileName(), "default.tbl");
    EXPECT_EQ(mq::CapcodeText(f.Image.capcodes[3]), "3333333");
    EXPECT_EQ(f.Image.settings.preamble, 99);
    // file.settings holds unfolded words while the file written from it holds them with the
    // offset, so equality proves the load took the offset out.
    EXPECT_EQ(f.Image.settings.rxN[0], file.settings.rxN[0]) << "the LO offset is taken out after the load";
    const mq::RfInfoBlock& expected = GetParam().takesRfLimits ? file.rfInfo : rfBefore;
    // Compared byte for byte: the file's block for 2.20 and later, the window's earlier block
    // otherwise.
    EXPECT_EQ(std::memcmp(&f.Image.rfInfo, &expected, sizeof expected), 0);
    if (GetParam().takesRfLimits) {
        // GW_HWNDFIRST gives the topmost sibling, so this holds only with the range edit in front;
        // the fixture restores whichever of it and cboFreq was in front.
        EXPECT_EQ(GetWindow(f.edtFreqRange->Handle(), GW_HWNDFIRST), f.edtFreqRange->Handle())
            << "the range text is brought to the front";
        EXPECT_EQ(f.edtFreqRange->Text(), "441.0 MHz - 471.0 MHz") << "and shows the limits just loaded";
        EXPECT_EQ(f.edtChannelSpace->Text(), "12.500");
        EXPECT_EQ(f.edtOSCFreq->Text(), "14.850");
    }
}

// 2.19 is just below the limit and 2.20 is the first version taken, and 3.0 is taken too.
// 0xFF.0xFF is not taken, although both of its bytes are larger.
INSTANTIATE_TEST_SUITE_P(Versions, StartUpLoadTest,
                         ::testing::Values(StartUpCase{0xFF, 0xFF, false}, StartUpCase{2, 19, false},
                                           StartUpCase{2, 20, true}, StartUpCase{3, 0, true}));

TEST_F(TableFileWindowTest, StartUpWithoutDefaultTableChangesNothing) {
    TForm1& f = *_Form1;
    const mq::DataImage before = f.Image;
    // The folder is new and empty, so no default.tbl exists; clearing the label first means any
    // load would show by setting it.
    f.lblFilename->SetCaption("");
    TDialogAnswers answers;
    f.FormShow(&f);
    EXPECT_TRUE(answers.Boxes.empty());
    EXPECT_EQ(f.lblFilename->Caption(), "");
    EXPECT_TRUE(SameSettings(f.Image.settings, before.settings));
}

TEST_F(TableFileWindowTest, StartUpRefusesACorruptDefaultTable) {
    TForm1& f = *_Form1;
    std::vector<mq::Byte> file = FileOfImage(f.Image);
    // Flipping a bit in byte 0, the first capcode digit, makes the file invalid just as the
    // damaged Open cases do.
    file[0] ^= 0x01;
    WriteBytes(Folder / "default.tbl", file);
    // Disturbed after writing, so any load from the refused file would change the image and show.
    DisturbImage();
    const mq::DataImage before = f.Image;
    TDialogAnswers answers;
    f.FormShow(&f);
    ASSERT_EQ(answers.Boxes.size(), 1u);
    EXPECT_EQ(answers.Boxes[0].Text, kInvalid);
    EXPECT_EQ(answers.Boxes[0].Caption, "File Error");
    EXPECT_TRUE(SameCapcodes(f.Image.capcodes, before.capcodes));
    EXPECT_TRUE(SameSettings(f.Image.settings, before.settings));
}

}  // namespace
