// The VCO/BPF page's Open and Save buttons with real text files in a temporary folder.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "config/model/VcoBpfFile.h"
#include "tests/config/FilesTestSupport.h"

namespace {

using namespace files_test;

// Each tuning table's enum value, as an int, indexes the first dimension of settings.tuning.
constexpr auto kVcoRx = static_cast<int>(mq::TuningTable::VcoRx);
constexpr auto kVcoTx = static_cast<int>(mq::TuningTable::VcoTx);
constexpr auto kBpfRx = static_cast<int>(mq::TuningTable::BpfRx);
constexpr auto kBpfTx = static_cast<int>(mq::TuningTable::BpfTx);

// Open points the dialog answer at a file in the fixture's temporary folder and then calls the RF
// Open click handler directly, so each Open reads the file as it stands on disk at that moment.
// Boxes gives the message boxes that FAnswers has recorded.
class VcoBpfFileWindowTest : public MainWindowFilesFixture {
protected:
    void Open(const std::string& name) {
        FAnswers.Choose = PathOf(name);
        _Form1->btnRFOpenClick(_Form1->btnRFOpen);
    }
    const std::vector<TSystemDialog>& Boxes() const { return FAnswers.Boxes; }

private:
    TDialogAnswers FAnswers;
};

// Three tuning points 1000 kHz apart between comment lines of both kinds and an empty line.
const std::string kThreePoints =
    "! VCO/BPF table\r\n"
    "\xC8 written by hand\r\n"
    "\r\n"
    "01\t440000\t01.29\t02.58\t00.64\t03.00\r\n"
    "02\t441000\t01.30\t02.59\t00.65\t03.01\r\n"
    "! between the points\r\n"
    "03\t442000\t01.31\t02.60\t00.66\t03.02\r\n"
    "!";

// The three points give a start of 440 MHz and a stop of 442 MHz: the file's kHz values are stored
// in Hz, taken from the first and the last data line. Comment lines, the empty line and the
// closing "!" are skipped. The columns after the frequency land in VCO TX, BPF TX, VCO RX and BPF
// RX, in that order.
TEST_F(VcoBpfFileWindowTest, OpenSkipsCommentsAndTakesRangeStepAndTables) {
    TForm1& f = *_Form1;
    // Cleared first, so the final check proves that this load set the flag.
    f.Image.vcoFileLoaded = false;
    // A value past the third point, to show that entries the file does not reach are left alone.
    f.Image.settings.tuning[kVcoTx][3] = 17;
    WriteText(Folder / "three.txt", kThreePoints);

    Open("three.txt");

    // No box at all means the load succeeded.
    EXPECT_TRUE(Boxes().empty());
    const mq::SettingsRecord& s = f.Image.settings;
    EXPECT_EQ(s.startFrequency, 440000000);
    EXPECT_EQ(s.stopFrequency, 442000000);
    EXPECT_EQ(s.tuningStep, 1) << "the points are 1000 kHz apart";
    // Volts back to bytes truncate: 1.29 V is 100.07, 2.58 V is 200.15, 0.64 V is 49.6, 3.00 V is 232.7.
    EXPECT_EQ(s.tuning[kVcoTx][0], 100);
    EXPECT_EQ(s.tuning[kBpfTx][0], 200);
    EXPECT_EQ(s.tuning[kVcoRx][0], 49);
    EXPECT_EQ(s.tuning[kBpfRx][0], 232);
    // The third point's 1.31 V is 101.6 and truncates to 101; its index is 2 because the table
    // counts points from 0.
    EXPECT_EQ(s.tuning[kVcoTx][2], 101);
    EXPECT_EQ(s.tuning[kVcoTx][3], 17) << "entries past the file's points keep their values";
    EXPECT_TRUE(f.Image.vcoFileLoaded);
    // The band index follows from the start frequency alone.
    EXPECT_EQ(f.cboFreq->ItemIndex(), 2) << "a start of 440 MHz is band 440-470";
}

// Each case rewrites the same file with two points 500 kHz apart, reopens it and reads the band
// combo. A 150 MHz start gives band 0, 435 MHz gives band 1 and 470 MHz gives band 2, so a start
// at exactly 470 MHz still counts as the 440-470 band.
TEST_F(VcoBpfFileWindowTest, StartFrequencyChoosesTheBand) {
    const struct {
        const char* first;
        const char* second;
        int band;
    } cases[] = {
        {"01\t150000\t01.00\t01.00\t01.00\t01.00\r\n", "02\t150500\t01.00\t01.00\t01.00\t01.00\r\n", 0},
        {"01\t435000\t01.00\t01.00\t01.00\t01.00\r\n", "02\t435500\t01.00\t01.00\t01.00\t01.00\r\n", 1},
        {"01\t470000\t01.00\t01.00\t01.00\t01.00\r\n", "02\t470500\t01.00\t01.00\t01.00\t01.00\r\n", 2},
    };
    TForm1& f = *_Form1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // The closing "!" matches the end of kThreePoints.
        WriteText(Folder / "band.txt", std::string(c.first) + c.second + "!");
        Open("band.txt");
        EXPECT_EQ(f.cboFreq->ItemIndex(), c.band);
        EXPECT_EQ(f.Image.settings.tuningStep, 0) << "500 kHz apart";
    }
    EXPECT_TRUE(Boxes().empty());
}

// Files whose load must end with the file-operation message and leave the image as it was.
TEST_F(VcoBpfFileWindowTest, BadFileChangesNothing) {
    const std::string kFileOperations =
        "Can't perform one of the following file operations: Open, Seek, Read, Close.";
    // The last case puts 3.30 V in the second point's second voltage column, and its message
    // counts points from 1.
    const struct {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"NotANumber", "01\t440000\t01.29\t02.58\t00.64\t03.00\r\n02\t441000\t01.30\tx.59\t00.65\t03.01\r\n!",
         kFileOperations},
        {"OneDataLine", "01\t440000\t01.29\t02.58\t00.64\t03.00\r\n!", kFileOperations},
        {"NoDataLine", "! nothing\r\n", kFileOperations},
        {"VoltageAboveTheByte",
         "01\t440000\t01.29\t02.58\t00.64\t03.00\r\n02\t441000\t01.30\t03.30\t00.65\t03.01\r\n!",
         "Voltage out of range (0 - 3.3 V) at point 2."},
    };
    TForm1& f = *_Form1;
    f.Image.vcoFileLoaded = false;
    // One snapshot serves all four cases, since each refused load must leave the image exactly as
    // it was.
    const mq::DataImage before = f.Image;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(Folder / "bad.txt", c.text);
        // Boxes accumulate across cases, so each case counts from the size before its own load and
        // expects exactly one more.
        const std::size_t shown = Boxes().size();
        Open("bad.txt");
        ASSERT_EQ(Boxes().size(), shown + 1);
        EXPECT_EQ(Boxes().back().Text, c.message);
        EXPECT_EQ(Boxes().back().Caption, "File Error");
        // The NotANumber and OneDataLine files both begin with a valid point, and even that point
        // must not reach the settings.
        EXPECT_TRUE(SameSettings(f.Image.settings, before.settings)) << "no part of a bad file is taken";
        EXPECT_FALSE(f.Image.vcoFileLoaded);
    }
}

// A range of 440 to 471.5 MHz with step 0 must save as 64 points 500 kHz apart, numbered 01 to 64:
// 440000 + 63 x 500 = 471500 kHz on the last line.
TEST_F(VcoBpfFileWindowTest, SaveWritesSixtyFourPointsAndOpeningThemLosesAtMostOne) {
    TForm1& f = *_Form1;
    mq::SettingsRecord& s = f.Image.settings;
    s.startFrequency = 440000000;
    s.stopFrequency = 471500000;
    s.tuningStep = 0;
    // The pattern 1 + (i*4 + t*7) % 255 keeps every byte between 1 and 255 and differs between
    // tables; for table 1, entry 2 it is 1 + 15 = 16.
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < mq::kTuningEntries; ++i) s.tuning[t][i] = static_cast<mq::Byte>(1 + (i * 4 + t * 7) % 255);
    const mq::SettingsRecord saved = s;
    // Kept to check that saving through the RF button leaves File > Save's file name as it was.
    const std::string saveName = f.SaveDialog1->FileName();

    {
        // A local answer set supplies the save path, and saving must raise no box on it.
        TDialogAnswers answers;
        answers.Choose = PathOf("saved.txt");
        f.btnRFSaveClick(f.btnRFSave);
        EXPECT_TRUE(answers.Boxes.empty());
    }
    EXPECT_EQ(f.SaveDialog1->FileName(), saveName) << "File > Save still writes the table file";

    const std::vector<mq::Byte> bytes = ReadBytes(Folder / "saved.txt");
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.rfind("01\t440000\t", 0), 0u);
    EXPECT_NE(text.find("\r\n64\t471500\t"), std::string::npos);
    EXPECT_EQ(text.back(), '!');

    // Zeroing the tables makes every value checked below come from the reopened file.
    std::memset(s.tuning, 0, sizeof s.tuning);
    Open("saved.txt");
    EXPECT_TRUE(Boxes().empty());
    for (int t = 0; t < 4; ++t) {
        for (int i = 0; i < mq::kTuningEntries; ++i) {
            SCOPED_TRACE(std::to_string(t) + "/" + std::to_string(i));
            // Bytes go out as volts with two decimals and come back truncated, so each reopened
            // byte is the saved one or one below it.
            EXPECT_LE(s.tuning[t][i], saved.tuning[t][i]);
            EXPECT_GE(s.tuning[t][i] + 1, saved.tuning[t][i]) << "two decimals of volts lose at most one step";
        }
    }
    EXPECT_EQ(s.startFrequency, saved.startFrequency);
    EXPECT_EQ(s.stopFrequency, saved.stopFrequency);
}

}  // namespace
