/*
 * Checks the VCO and BPF text file. GetField cuts lines into fields, and FormatVcoBpfFile writes
 * 64 tab-separated points. ParseVcoBpfFile and ReadVcoBpfText turn text back into
 * VcoBpfFileContents, ApplyVcoBpfFile copies those into a DataImage, and SaveVcoBpfFile writes the
 * file after moving an old one aside. Each point line carries a number, a frequency in kHz and
 * four voltages for VCO TX, BPF TX, VCO RX and BPF RX, with a byte shown as byte × 3.3 / 256
 * volts.
 */
#include "config/model/VcoBpfFile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/model/ScratchFolder.h"

namespace mq {
namespace {

using testing::ReadAll;
using testing::ScratchFolder;
using testing::WriteText;

// Picks one tuning byte by table and index, writable in a record and read-only in parsed contents.
Byte& Entry(SettingsRecord& s, TuningTable table, int i) { return s.tuning[static_cast<int>(table)][i]; }
Byte Entry(const VcoBpfFileContents& c, TuningTable table, int i) { return c.tuning[static_cast<int>(table)][i]; }

// Splits on CRLF only; text after the last CRLF becomes a final element, so text that ends in CRLF
// yields an empty last element.
std::vector<std::string> SplitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (std::size_t end; (end = text.find("\r\n", begin)) != std::string::npos; begin = end + 2) {
        lines.push_back(text.substr(begin, end - begin));
    }
    lines.push_back(text.substr(begin));
    return lines;
}

struct FieldCase {
    const char* name;
    const char* text;
    const char* separator;
    int n;
    const char* expected;
};

class GetFieldCases : public ::testing::TestWithParam<FieldCase> {};

TEST_P(GetFieldCases, CutsTheTextAtEverySeparator) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(GetField(c.text, c.separator, c.n), c.expected);
}

// Fields count from 1, and an index past the last field gives empty text. Empty input, or an index
// below 1, gives a single space instead. An empty separator falls back to a comma, so "a,b\tc"
// splits only at the comma.
INSTANTIATE_TEST_SUITE_P(
    Fields, GetFieldCases,
    ::testing::Values(FieldCase{"First", "01\t430000\t01.04", "\t", 1, "01"},
                      FieldCase{"Middle", "01\t430000\t01.04", "\t", 2, "430000"},
                      FieldCase{"RestAfterLastSeparator", "01\t430000\t01.04", "\t", 3, "01.04"},
                      FieldCase{"PastTheLast", "01\t430000\t01.04", "\t", 4, ""},
                      FieldCase{"EmptyRestIsNoField", "a\tb\t", "\t", 3, ""},
                      FieldCase{"EmptyFieldBetween", "a\t\tb", "\t", 2, ""},
                      FieldCase{"AfterEmptyField", "a\t\tb", "\t", 3, "b"},
                      FieldCase{"LeadingSeparator", "\ta", "\t", 1, ""},
                      FieldCase{"NoSeparatorInText", "abc", "\t", 1, "abc"},
                      FieldCase{"EmptyText", "", "\t", 1, " "},
                      FieldCase{"ZeroIndex", "a\tb", "\t", 0, " "},
                      FieldCase{"NegativeIndex", "a\tb", "\t", -1, " "},
                      FieldCase{"EmptySeparatorMeansComma", "a,b\tc", "", 2, "b\tc"},
                      FieldCase{"LongSeparator", "a<>b<>c", "<>", 3, "c"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LineCase {
    const char* name;
    Byte tuningStep;
    std::int32_t start;
    int line;  // 1..64
    const char* expected;
};

class VcoBpfFormatLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(VcoBpfFormatLine, WritesNumberKiloHertzAndFourVoltages) {
    const LineCase& c = GetParam();
    // Only the step and start change from the defaults. The output must split into 64 point lines
    // plus the closing "!" line, 65 in all.
    SettingsRecord s = DefaultSettings();
    s.tuningStep = c.tuningStep;
    s.startFrequency = c.start;
    const std::vector<std::string> lines = SplitCrLf(FormatVcoBpfFile(s));
    ASSERT_EQ(lines.size(), 65u);
    EXPECT_EQ(lines[c.line - 1], c.expected);
}

// Defaults of entry 0: VCO TX 81, BPF TX 0, VCO RX 17, BPF RX 38; entry 63 is 128 in every table.
INSTANTIATE_TEST_SUITE_P(
    Lines, VcoBpfFormatLine,
    ::testing::Values(LineCase{"FirstLine", 1, 430000000, 1, "01\t430000\t01.04\t00.00\t00.22\t00.49"},
                      LineCase{"SecondLineOneMegaStep", 1, 430000000, 2, "02\t431000\t01.04\t00.00\t00.57\t00.59"},
                      LineCase{"LastLineOneMegaStep", 1, 430000000, 64, "64\t493000\t01.65\t01.65\t01.65\t01.65"},
                      LineCase{"LastLineHalfMegaStep", 0, 430000000, 64, "64\t461500\t01.65\t01.65\t01.65\t01.65"},
                      LineCase{"StartBelowOneKiloHertzTruncates", 1, 135000999, 1,
                               "01\t135000\t01.04\t00.00\t00.22\t00.49"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VcoBpfFormat, EndsWithASingleBangAndNoLineEnd) {
    const std::string text = FormatVcoBpfFile(DefaultSettings());
    ASSERT_GE(text.size(), 3u);
    // No line end follows the "!", so the file's last character is the bang itself.
    EXPECT_EQ(text.substr(text.size() - 3), "\r\n!");
}

TEST(VcoBpfParse, SkipsCommentsAndEmptyLinesWhateverTheLineEnds) {
    const std::string text =
        "! tuning of unit 7\r\n"
        "\xC8\xD5 comment in the ANSI code page\r\n"
        "\r\n"
        "01\t440000\t01.00\t00.50\t02.00\t03.00\n"
        "!01\tnot\ta\tdata\tline\n"
        "02\t441000\t00.01\t00.02\t00.03\t00.04\r"
        "03\t442000\t03.29\t 01.5 \t+0.5\t0\r\n"
        "!";
    // The non-ASCII line, the "!" lines and the empty line are skipped. LF, CR and CRLF each end a
    // line, and blanks around a voltage and a leading plus sign are accepted.
    const std::optional<VcoBpfFileContents> c = ParseVcoBpfFile(text);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->pointCount, 3);
    EXPECT_EQ(c->startFrequency, 440000000);
    EXPECT_EQ(c->stopFrequency, 442000000);
    // The step is 1 because the first two points are exactly 1000 kHz apart, and the stop
    // frequency comes from the last point, 442000 kHz.
    EXPECT_EQ(c->tuningStep, 1);
    // byte = volts / 3.3 x 256, truncated.
    EXPECT_EQ(Entry(*c, TuningTable::VcoTx, 0), 77);   // 77.57
    EXPECT_EQ(Entry(*c, TuningTable::BpfTx, 0), 38);   // 38.79
    EXPECT_EQ(Entry(*c, TuningTable::VcoRx, 0), 155);  // 155.15
    EXPECT_EQ(Entry(*c, TuningTable::BpfRx, 0), 232);  // 232.73
    EXPECT_EQ(Entry(*c, TuningTable::VcoTx, 1), 0);    // 0.78
    EXPECT_EQ(Entry(*c, TuningTable::BpfRx, 1), 3);    // 3.10
    EXPECT_EQ(Entry(*c, TuningTable::VcoTx, 2), 255);  // 255.22
    EXPECT_EQ(Entry(*c, TuningTable::BpfTx, 2), 116);  // 116.36
    EXPECT_EQ(Entry(*c, TuningTable::VcoRx, 2), 38);   // 38.79
    EXPECT_EQ(Entry(*c, TuningTable::BpfRx, 2), 0);
}

struct StepCase {
    const char* name;
    const char* secondKHz;
    Byte tuningStep;
};

class VcoBpfParseStep : public ::testing::TestWithParam<StepCase> {};

// Only the second frequency varies. Exactly 1000 kHz above the first gives step 1, and any other
// gap, uneven or downwards, gives 0. The third line sets the stop frequency whatever its distance.
TEST_P(VcoBpfParseStep, ComesFromTheFirstTwoLines) {
    const std::string text = std::string("01\t430000\t1\t1\t1\t1\r\n02\t") + GetParam().secondKHz +
                             "\t1\t1\t1\t1\r\n03\t999999\t1\t1\t1\t1\r\n";
    const std::optional<VcoBpfFileContents> c = ParseVcoBpfFile(text);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->tuningStep, GetParam().tuningStep);
    EXPECT_EQ(c->stopFrequency, 999999000);
}

INSTANTIATE_TEST_SUITE_P(Steps, VcoBpfParseStep,
                         ::testing::Values(StepCase{"OneMega", "431000", 1}, StepCase{"HalfMega", "430500", 0},
                                           StepCase{"Uneven", "430999", 0}, StepCase{"Downwards", "429000", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Builds one CRLF-ended point line with a two-digit number and the same voltage in all four
// fields.
std::string DataLine(int n, int kHz, const char* volts = "01.00") {
    return (n < 10 ? "0" : "") + std::to_string(n) + "\t" + std::to_string(kHz) + "\t" + volts + "\t" + volts +
           "\t" + volts + "\t" + volts + "\r\n";
}

TEST(VcoBpfParse, UsesOnlyTheFirstSixtyFourDataLines) {
    std::string text = "! header\r\n";
    for (int n = 1; n <= 64; ++n) text += DataLine(n, 430000 + (n - 1) * 500, n == 64 ? "02.00" : "01.00");
    text += "65\t999999\tnot\ta\tnumber\r\n";
    text += DataLine(66, 470000, "03.00");
    const std::optional<VcoBpfFileContents> c = ParseVcoBpfFile(text);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->pointCount, 64);
    EXPECT_EQ(c->stopFrequency, 461500000);
    EXPECT_EQ(c->tuningStep, 0);
    // Point 64's 2.00 V gives 2.00 / 3.3 × 256 = 155.15, truncated to 155.
    EXPECT_EQ(Entry(*c, TuningTable::BpfRx, 63), 155);  // 2.00 V
}

// Files the load refuses as a whole: the image is then left as it was.
struct RefusedCase {
    const char* name;
    std::string text;
};

class VcoBpfParseRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(VcoBpfParseRefused, GivesNoContents) { EXPECT_FALSE(ParseVcoBpfFile(GetParam().text).has_value()); }

// At least two point lines are needed, and every line needs all six fields. The frequency must be
// a whole number, and each voltage a number with no trailing text. 3.30 V gives 256, one past a
// byte. A frequency must fit 32 bits once turned into Hz: 2147484 kHz is 2147484000 Hz, above
// 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Files, VcoBpfParseRefused,
    ::testing::Values(
        RefusedCase{"Empty", ""}, RefusedCase{"OnlyComments", "! a\r\n\xC8 b\r\n!"},
        RefusedCase{"OneDataLine", DataLine(1, 430000) + "!"},
        RefusedCase{"VoltsNoNumber", DataLine(1, 430000) + "02\t431000\t01.00\tx1.0\t01.00\t01.00\r\n"},
        RefusedCase{"VoltsTrailingText", DataLine(1, 430000) + "02\t431000\t01.00\t1.0V\t01.00\t01.00\r\n"},
        RefusedCase{"FrequencyNoNumber", "01\t430.5\t1\t1\t1\t1\r\n" + DataLine(2, 431000)},
        RefusedCase{"StopFrequencyNoNumber", DataLine(1, 430000) + DataLine(2, 431000) + "03\tend\t1\t1\t1\t1"},
        RefusedCase{"FieldMissing", DataLine(1, 430000) + "02\t431000\t01.00\t01.00\t01.00\r\n"},
        RefusedCase{"VoltsAboveTheByte", DataLine(1, 430000) + DataLine(2, 431000, "03.30")},
        RefusedCase{"VoltsNegative", DataLine(1, 430000) + DataLine(2, 431000, "-1.00")},
        RefusedCase{"KiloHertzBeyondTheField", DataLine(1, 2147484) + DataLine(2, 2148484)},
        // The second point decides the step; a frequency there beyond 32 bits is no number, and one at the
        // end of 64 bits once overflowed the step test (a fuzz finding).
        RefusedCase{"SecondKiloHertzBeyondThirtyTwoBits",
                    DataLine(1, 430000) + "02\t2147483648\t01.00\t01.00\t01.00\t01.00\r\n" + DataLine(3, 432000)},
        RefusedCase{"SecondKiloHertzBeyondSixtyFourBits",
                    DataLine(1, -30666) + "02\t9223372036854775807\t0\t0\t0\t0\r\n" + DataLine(3, 464000)}),
    [](const auto& info) { return std::string(info.param.name); });

// A voltage no tuning byte holds is refused with a message that says so and names its point; a field that
// is no number keeps the file-operations message.
TEST(VcoBpfParse, AVoltageOutOfRangeIsNamedWithItsPoint) {
    const struct {
        const char* volts;
        bool outOfRange;
    } cases[] = {{"03.30", true},  {"-1.00", true},  {"99999", true},
                 {"03.29", false}, {"-0.01", false}, {"inf", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volts);
        const VcoBpfFileRead read =
            ReadVcoBpfText(DataLine(1, 430000) + DataLine(2, 431000) + DataLine(3, 432000, c.volts));
        EXPECT_EQ(read.voltageOutOfRange, c.outOfRange);
        // Only out-of-range voltages are checked further; the point is the third point line,
        // counted from 1.
        if (!c.outOfRange) continue;
        EXPECT_FALSE(read.contents.has_value());
        EXPECT_EQ(read.point, 3);
        EXPECT_STREQ(read.Message().text, "Voltage out of range (0 - 3.3 V) at point 3.");
        EXPECT_STREQ(read.Message().caption, "File Error");
    }
    // A field that is no number gets the general file-operations text, not the voltage message.
    const VcoBpfFileRead notANumber = ReadVcoBpfText(DataLine(1, 430000) + DataLine(2, 431000, "x"));
    EXPECT_FALSE(notANumber.contents.has_value());
    EXPECT_STREQ(notANumber.Message().text, kVcoBpfFileErrorMessage.text);
}

TEST(VcoBpfApply, TakesTheFilesPointsAndKeepsTheRest) {
    DataImage image;
    const DataImage fresh;
    const std::optional<VcoBpfFileContents> c =
        ParseVcoBpfFile(DataLine(1, 150000, "00.00") + DataLine(2, 150500, "00.00") + DataLine(3, 151000, "00.00"));
    ASSERT_TRUE(c.has_value());
    ASSERT_FALSE(image.vcoFileLoaded);

    ApplyVcoBpfFile(*c, image);

    EXPECT_TRUE(image.vcoFileLoaded);
    EXPECT_EQ(image.settings.startFrequency, 150000000);
    EXPECT_EQ(image.settings.stopFrequency, 151000000);
    EXPECT_EQ(image.settings.tuningStep, 0);
    for (int t = 0; t < 4; ++t) {
        for (int i = 0; i < kTuningEntries; ++i) {
            // Only the first pointCount entries of each table are overwritten; entries 3 onward
            // keep the fresh image's values.
            const Byte expected = i < 3 ? 0 : fresh.settings.tuning[t][i];
            EXPECT_EQ(image.settings.tuning[t][i], expected) << "table " << t << " entry " << i;
        }
    }
}

class VcoBpfOnDisk : public ::testing::Test {
protected:
    ScratchFolder folder;
};

TEST_F(VcoBpfOnDisk, SaveAndLoadLoseAtMostOneStepPerByte) {
    // Every byte value once: the volts are written with two decimals and read back with truncation.
    DataImage saved;
    for (int t = 0; t < 4; ++t) {
        // t × 64 + i runs from 0 to 255 across the four tables, so each byte value appears once.
        for (int i = 0; i < kTuningEntries; ++i) saved.settings.tuning[t][i] = static_cast<Byte>(t * 64 + i);
    }
    saved.settings.startFrequency = 440000000;
    saved.settings.tuningStep = 0;
    const std::string path = folder.Path("tuning.txt");
    ASSERT_TRUE(SaveVcoBpfFile(saved.settings, path, Utf8FromPath(folder.Root())));

    const std::optional<VcoBpfFileContents> c = ReadVcoBpfFile(path).contents;
    ASSERT_TRUE(c.has_value());
    DataImage loaded;
    ApplyVcoBpfFile(*c, loaded);

    EXPECT_EQ(loaded.settings.startFrequency, 440000000);
    EXPECT_EQ(loaded.settings.stopFrequency, 440000000 + 63 * 500000);
    EXPECT_EQ(loaded.settings.tuningStep, 0);
    // Writing rounds to hundredths and reading truncates, so a byte can only come back equal or
    // one lower: 255 gives 3.287 V, written 03.29, read as 255.22, so 255.
    int lost = 0;
    for (int t = 0; t < 4; ++t) {
        for (int i = 0; i < kTuningEntries; ++i) {
            const int before = saved.settings.tuning[t][i];
            const int after = loaded.settings.tuning[t][i];
            EXPECT_TRUE(after == before || after == before - 1) << before << " came back as " << after;
            lost += after != before;
        }
    }
    EXPECT_EQ(Entry(loaded.settings, TuningTable::VcoRx, 1), 0) << "1 is written 00.01 and read back as 0";
    EXPECT_EQ(Entry(loaded.settings, TuningTable::VcoRx, 2), 2) << "2 is written 00.03 and comes back";
    EXPECT_EQ(Entry(loaded.settings, TuningTable::BpfTx, 63), 255);
    // At least one byte must lose a step, as 1 does, so a test that never truncated would fail
    // here.
    EXPECT_GT(lost, 0);
}

TEST_F(VcoBpfOnDisk, AMissingFileGivesNoContents) {
    const VcoBpfFileRead read = ReadVcoBpfFile(folder.Path("absent.txt"));
    EXPECT_FALSE(read.contents.has_value());
    // A missing file gives the same constant message as a file that fails to parse.
    EXPECT_STREQ(read.Message().text, kVcoBpfFileErrorMessage.text);
    EXPECT_STREQ(kVcoBpfFileErrorMessage.text,
                 "Can't perform one of the following file operations: Open, Seek, Read, Close.");
    EXPECT_STREQ(kVcoBpfFileErrorMessage.caption, "File Error");
}

TEST_F(VcoBpfOnDisk, SaveMovesAFileFromAnotherFolderIntoTheCurrentOne) {
    const std::string cwd = folder.MakeFolder("cwd");
    folder.MakeFolder("other");
    const std::string path = folder.Path("other/tune.txt");
    WriteText(path, "old tuning");

    ASSERT_TRUE(SaveVcoBpfFile(DefaultSettings(), path, cwd));

    // The old file is moved into cwd under its own name, and the new text is then written at the
    // original path, which stays the only file in "other".
    EXPECT_EQ(ReadAll(folder.Path("cwd/tune.txt")), std::vector<Byte>({'o', 'l', 'd', ' ', 't', 'u', 'n', 'i',
                                                                        'n', 'g'}));
    const std::string text = FormatVcoBpfFile(DefaultSettings());
    EXPECT_EQ(ReadAll(path), std::vector<Byte>(text.begin(), text.end()));
    EXPECT_EQ(folder.Names("other"), std::set<std::string>{"tune.txt"});
}

TEST_F(VcoBpfOnDisk, SaveOverwritesAFileThatHasNoOtherPlaceToGo) {
    // In the current folder the backup name is the file itself; elsewhere a file of that name may
    // already be in the current folder. Either way the old content is replaced and nothing else moves.
    const std::string cwd = folder.MakeFolder("cwd");
    folder.MakeFolder("other");
    WriteText(folder.Path("cwd/here.txt"), "old here");
    WriteText(folder.Path("cwd/there.txt"), "unrelated");
    WriteText(folder.Path("other/there.txt"), "old there");
    const std::string text = FormatVcoBpfFile(DefaultSettings());
    const std::vector<Byte> expected(text.begin(), text.end());

    ASSERT_TRUE(SaveVcoBpfFile(DefaultSettings(), folder.Path("cwd/here.txt"), cwd));
    // cwd/there.txt already holds other content, so the save overwrites other/there.txt without
    // moving it.
    ASSERT_TRUE(SaveVcoBpfFile(DefaultSettings(), folder.Path("other/there.txt"), cwd));

    EXPECT_EQ(ReadAll(folder.Path("cwd/here.txt")), expected);
    EXPECT_EQ(ReadAll(folder.Path("other/there.txt")), expected);
    // The file in cwd that shares the other file's name keeps its own content.
    EXPECT_EQ(ReadAll(folder.Path("cwd/there.txt")), std::vector<Byte>({'u', 'n', 'r', 'e', 'l', 'a', 't', 'e', 'd'}));
    EXPECT_EQ(folder.Names("cwd"), (std::set<std::string>{"here.txt", "there.txt"}));
    EXPECT_EQ(folder.Names("other"), std::set<std::string>{"there.txt"});
}

}  // namespace
}  // namespace mq
