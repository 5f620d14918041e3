// Read, Write and serial-number programming end to end: the frames the transmitter receives, what ends up
// in its memory and in the image, and how each failure ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/model/LoOffset.h"
#include "tests/device/DeviceTestSupport.h"

namespace mq::testing {
namespace {

// Capcode block k sits 0x800 bytes past the previous one. For example, k = 2 gives kCapcodeArea +
// 0x1000.
constexpr std::uint32_t CapcodeAddress(int k) { return DeviceMap::kCapcodeArea + 0x800u * static_cast<unsigned>(k); }

// A capcode block as the device holds it: the table's bytes, then the erased state past the table's end.
Bytes CapcodeBlock(const CapcodeTable& table, int k) {
    // The slice starts at 2048 * k, so k must leave that offset inside the table's bytes, or the
    // begin iterator would run past the end.
    const Bytes bytes = BytesCopy(table);
    const std::size_t from = 2048 * static_cast<std::size_t>(k);
    Bytes block(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                bytes.begin() + static_cast<std::ptrdiff_t>(std::min(from + 2048, bytes.size())));
    // Pads a short last block up to 2048 bytes with 0xFF. Full blocks are not changed by this.
    block.resize(2048, 0xFF);
    return block;
}

// Covers the same byte range CapcodeBlock slices, writing through the table's own byte view so
// that the table itself changes.
void BlankTableBlock(CapcodeTable& table, int k) {
    const auto bytes = BytesOf(table);
    const std::size_t from = 2048 * static_cast<std::size_t>(k);
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(from),
              bytes.begin() + static_cast<std::ptrdiff_t>(std::min(from + 2048, bytes.size())), Byte{0xFF});
}

// Compares every byte of the records, so any difference in any field fails the check without
// needing an equality operator.
bool SameRecord(const SettingsRecord& a, const SettingsRecord& b) { return BytesCopy(a) == BytesCopy(b); }

class ReadRoadTest : public DeviceRoadsTest {
protected:
    // A programmed transmitter whose contents differ from the image's defaults in every block.
    ReadRoadTest() {
        deviceRecord = DefaultSettings();
        deviceRecord.hangTime = 42;
        deviceRecord.protocol[5] = 9;
        deviceRecord.power[2] = 0;
        deviceRecord.txN[0] = 150016;
        deviceRecord.loOffset = -21400000;
        device.SetSettingsRecord(deviceRecord);
        deviceTable = DefaultCapcodeTable();
        // Each k writes a different number at a different entry, spreading changes through the
        // capcode table. Entry 999's type is changed as well.
        for (int k = 0; k < DeviceMap::kCapcodeBlockCount; ++k) SetCapcodeNumber(deviceTable[205 * k + 3], 7654320 + k);
        deviceTable[999].type = 3;
        device.SetMemory(DeviceMap::kCapcodeArea, BytesOf(deviceTable));
        device.SetSerialNumber("SN0000000042");
        device.SetFirmwareVersion(3, 7, false);
    }

    // The record as the image must hold it after the read: RX words without the LO offset.
    SettingsRecord ExpectedRecord() const {
        SettingsRecord expected = deviceRecord;
        // The device stores RX words with the LO offset added, as WriteRoadTest builds it. The
        // image must end up holding them without it.
        RemoveLoOffsetFromRxWords(expected);
        return expected;
    }

    SettingsRecord deviceRecord{};
    CapcodeTable deviceTable{};
};

// Every block of a full read in order: the settings block, five capcode blocks, the serial block,
// then a 2-byte version.
const std::vector<ExpectedFrame> kFullRead = {
    Probe(),
    Read(DeviceMap::kSettingsBlock, 2048),
    Read(CapcodeAddress(0), 2048),
    Read(CapcodeAddress(1), 2048),
    Read(CapcodeAddress(2), 2048),
    Read(CapcodeAddress(3), 2048),
    Read(CapcodeAddress(4), 2048),
    Read(DeviceMap::kSerialBlock, 16),
    Read(DeviceMap::kVersion, 2),
};

TEST_F(ReadRoadTest, ReadTakesEveryBlock) {
    const RoadEnd end = roads.ReadRoad();

    EXPECT_EQ(end.outcome, RoadOutcome::Success);
    EXPECT_EQ(end.controls, ControlStates{.read1 = true});
    // The shadow keeps the raw stored bytes, while image.settings holds the converted record.
    EXPECT_EQ(BytesCopy(image.settingsShadow), device.Memory(DeviceMap::kSettingsBlock, 2048));
    EXPECT_EQ(BytesCopy(image.capcodes), BytesCopy(deviceTable));
    SettingsRecord expected = ExpectedRecord();
    // The version fields are filled in from the final version read.
    expected.versionMajor = 3;
    expected.versionMinor = 7;
    EXPECT_TRUE(SameRecord(image.settings, expected));
    EXPECT_EQ(image.serial, device.SerialBlockBytes());
    EXPECT_EQ(ui.serialText, "SN0000000042");
    EXPECT_EQ(ui.versionText, "3.07");
    EXPECT_EQ(ui.NoticeTexts(), std::vector<std::string>{"Read Success!"});
    // A full read redraws all four pages in one refresh.
    EXPECT_EQ(ui.refreshes, (std::vector<PageSet>{{true, true, true, true}}));
    EXPECT_EQ(ui.LastStatus(), " Ready.....");
    EXPECT_EQ(ui.progressPosition, 0);
    EXPECT_FALSE(mainPort.IsOpen());
    ExpectFrames(kFullRead);
}

// Blank blocks in the image mark parts that must not be read. Here they are the whole settings
// shadow and capcode blocks 1 and 4, and they stay blank afterwards.
TEST_F(ReadRoadTest, BlankBlocksOfTheImageAreNeitherReadNorChanged) {
    image.settingsShadow.fill(0xFF);
    BlankTableBlock(image.capcodes, 1);
    BlankTableBlock(image.capcodes, 4);

    EXPECT_TRUE(roads.ReadRoad().Succeeded());

    EXPECT_TRUE(IsBlank(image.settingsShadow));
    CapcodeTable expected = deviceTable;
    BlankTableBlock(expected, 1);
    BlankTableBlock(expected, 4);
    EXPECT_EQ(BytesCopy(image.capcodes), BytesCopy(expected));
    ExpectFrames({Probe(), Read(CapcodeAddress(0), 2048), Read(CapcodeAddress(2), 2048),
                  Read(CapcodeAddress(3), 2048), Read(DeviceMap::kSerialBlock, 16), Read(DeviceMap::kVersion, 2)});
}

// The serial block read is the last frame sent, so the version read never happens. The image's
// serial block is left as it was.
TEST_F(ReadRoadTest, SerialChecksumErrorKeepsWhatWasReadInMemoryForm) {
    device.BreakSerialChecksum();
    const SerialBlock serialBefore = image.serial;

    const RoadEnd end = roads.ReadRoad();

    EXPECT_EQ(end.outcome, RoadOutcome::SerialChecksumError);
    EXPECT_EQ(end.controls, ControlStates{.read1 = true});
    EXPECT_EQ(ui.notices, (std::vector<Notice>{{"Serial No. Checksum Error !", "MQ860EN", NoticeStyle::Exclamation}}));
    // This status text differs from the one the successful Read leaves.
    EXPECT_EQ(ui.LastStatus(), "  Ready .....");
    EXPECT_EQ(image.serial, serialBefore);
    // The settings already taken hold RX frequencies, as everywhere else in memory, and are shown.
    EXPECT_TRUE(SameRecord(image.settings, ExpectedRecord()));
    EXPECT_EQ(ui.refreshes.size(), 1u);
    EXPECT_FALSE(mainPort.IsOpen());
    // kFullRead without its final version read.
    ExpectFrames(std::vector<ExpectedFrame>(kFullRead.begin(), kFullRead.end() - 1));
}

// A blank serial block on the device replaces an existing serial number in the image with a blank
// one.
TEST_F(ReadRoadTest, BlankSerialBlockReadsAsNoSerialNumber) {
    device.BlankSerialBlock();
    image.serial = MakeSerialBlock("OLD000000001");

    EXPECT_TRUE(roads.ReadRoad().Succeeded());

    EXPECT_TRUE(IsBlank(image.serial));
    EXPECT_EQ(ui.serialText, "");
}

TEST_F(ReadRoadTest, SilentDeviceDuringTheReadLeavesTheImageSound) {
    TransmitterFaults faults;
    faults.framesBeforeSilence = 8;  // everything up to the serial block; the version read goes unanswered
    device.SetFaults(faults);

    const RoadEnd end = roads.ReadRoad();

    EXPECT_EQ(end.outcome, RoadOutcome::TransmitError);
    EXPECT_EQ(end.controls, ControlStates{.read1 = true});
    EXPECT_EQ(ui.NoticeTexts(), std::vector<std::string>{"Transmit Error!"});
    EXPECT_EQ(ui.LastStatus(), " Ready");
    EXPECT_EQ(ui.progressPosition, 0);
    // The settings taken before the silence stay in the image, converted to memory form, and are
    // shown once.
    EXPECT_TRUE(SameRecord(image.settings, ExpectedRecord()));
    EXPECT_EQ(ui.refreshes.size(), 1u);
    ExpectFrames(kFullRead);
}

// A read that fails part-way shows again what it had already taken into the image (and nothing else), so
// that the pages never show values the image no longer holds.
TEST_F(ReadRoadTest, FailurePartWayShowsWhatWasAlreadyTaken) {
    struct Case {
        std::uint32_t failingRead;
        std::vector<PageSet> refreshes;
    };
    const Case cases[] = {
        {DeviceMap::kSettingsBlock, {}},                  // nothing taken yet
        {CapcodeAddress(1), {{.capcodes = true}}},        // capcode block 0 taken
        {DeviceMap::kVersion, {{true, true, true, true}}},  // everything but the version
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failingRead);
        // The recorder is reset so that each case counts only its own notices and refreshes. The
        // designated initializer leaves every other fault at its default.
        ui = RecordingUi{};
        device.SetFaults({.oversizedReadAt = c.failingRead});
        EXPECT_EQ(roads.ReadRoad().outcome, RoadOutcome::TransmitError);
        EXPECT_EQ(ui.NoticeTexts(), std::vector<std::string>{"Transmit Error!"});
        EXPECT_EQ(ui.refreshes, c.refreshes);
    }
}

// With no answer, ReadRoad probes a second time before reporting that no device was found.
TEST_F(ReadRoadTest, NoDeviceAfterTwoProbes) {
    TransmitterFaults faults;
    faults.framesBeforeSilence = 0;
    device.SetFaults(faults);

    const RoadEnd end = roads.ReadRoad();

    EXPECT_EQ(end.outcome, RoadOutcome::NoDevice);
    EXPECT_EQ(end.controls, ControlStates{.read1 = true});
    EXPECT_EQ(ui.NoticeTexts(), std::vector<std::string>{"The target board is not found !"});
    EXPECT_EQ(ui.LastStatus(), " Ready.....");
    ExpectFrames({Probe(), Probe()});
}

// Each of the two tries reports its own failure to open, and then the road reports that no device
// was found.
TEST_F(ReadRoadTest, PortThatCannotBeOpenedIsToldForEachTry) {
    image.comPortIndex = kMissingPortIndex;
    EXPECT_EQ(roads.ReadRoad().outcome, RoadOutcome::NoDevice);
    EXPECT_EQ(ui.NoticeTexts(), (std::vector<std::string>{"Error opening comm port. Port already in use?",
                                                           "Error opening comm port. Port already in use?",
                                                           "The target board is not found !"}));
}

// ---- Write --------------------------------------------------------------------------------------------------

class WriteRoadTest : public DeviceRoadsTest {
protected:
    // The image is given changes in settings and capcodes, and capcode block 3 is blanked so the
    // Write road must skip it.
    WriteRoadTest() {
        image.settings.hangTime = 33;
        image.settings.protocol[1] = 2;
        image.settings.rxN[4] += 2;
        SetCapcodeNumber(image.capcodes[5], 5555555);
        SetCapcodeNumber(image.capcodes[998], 1234);
        BlankTableBlock(image.capcodes, 3);
        before = image.settings;
        before.channelNumber = 0xFF;  // the Write road marks it before anything else

        // Builds the stored form the device must receive: the LO offset is added to the RX words,
        // and the record is copied over a 0xFF block so the bytes past it stay erased.
        SettingsRecord stored = before;
        AddLoOffsetToRxWords(stored);
        shadow.fill(0xFF);
        const auto bytes = BytesOf(stored);
        std::copy(bytes.begin(), bytes.end(), shadow.begin());
        // The model block is made from the stored shadow, so its sum covers exactly the bytes that
        // are written.
        model = MakeModelBlock(shadow);
        // Captured before the road runs, to prove that a road which stops early leaves the capcode
        // area untouched.
        factoryCapcodes = device.Memory(DeviceMap::kCapcodeArea, 5 * 2048);
    }

    // Every frame of the Write road after the probe and the serial check.
    std::vector<ExpectedFrame> ImageFrames() const {
        // One erase covers the capcode area. Each write is followed by reads, but all capcode
        // writes come before any capcode read, and the model block goes last.
        std::vector<ExpectedFrame> frames = {Erase(DeviceMap::kCapcodeArea),
                                             Write(DeviceMap::kSettingsBlock, BytesCopy(shadow)),
                                             Read(DeviceMap::kSettingsBlock, 2048)};
        const int written[] = {0, 1, 2, 4};  // block 3 is blank in the image
        for (int k : written) frames.push_back(Write(CapcodeAddress(k), CapcodeBlock(image.capcodes, k)));
        for (int k : written) frames.push_back(Read(CapcodeAddress(k), 2048));
        frames.push_back(Write(DeviceMap::kModelBlock, BytesCopy(model)));
        frames.push_back(Read(DeviceMap::kModelBlock, 20));
        return frames;
    }

    SettingsRecord before{};
    Block shadow{};
    ModelBlock model{};
    Bytes factoryCapcodes;
};

TEST_F(WriteRoadTest, WriteErasesWritesAndVerifiesEveryBlock) {
    const RoadEnd end = roads.WriteRoad();

    EXPECT_EQ(end.outcome, RoadOutcome::Success);
    EXPECT_EQ(end.controls, (ControlStates{.write1 = true, .btReset = true}));
    EXPECT_EQ(ui.NoticeTexts(), std::vector<std::string>{"Transmit Success!"});
    EXPECT_TRUE(ui.statusBarShown);
    EXPECT_EQ(ui.LastStatus(), " Ready.....");
    EXPECT_EQ(ui.progressPosition, 0);
    EXPECT_FALSE(mainPort.IsOpen());

    // The device holds the stored form; the image is back in memory form.
    EXPECT_EQ(device.Memory(DeviceMap::kSettingsBlock, 2048), BytesCopy(shadow));
    for (int k : {0, 1, 2, 4}) EXPECT_EQ(device.Memory(CapcodeAddress(k), 2048), CapcodeBlock(image.capcodes, k)) << k;
    EXPECT_TRUE(IsBlank(device.Memory(CapcodeAddress(3), 2048)));
    EXPECT_EQ(device.Memory(DeviceMap::kModelBlock, 20), BytesCopy(model));
    // The model block begins with the name, terminated by a NUL.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(model.data())), "MQ860EN");
    // Bytes 15 and 16 of the model block hold the 16-bit sum of the shadow, low byte first.
    EXPECT_EQ(model[15] | model[16] << 8, Sum16(shadow));
    // The image's settings are back in memory form even though they were sent with the LO offset
    // added.
    EXPECT_TRUE(SameRecord(image.settings, before));
    EXPECT_EQ(image.settingsShadow, shadow);
    EXPECT_EQ(image.model, model);
    // The serial check took the device's number into the image.
    EXPECT_EQ(ui.serialText, "SIM000000001");

    // Unlike serial-number programming, Write reads the serial block right after the probe.
    std::vector<ExpectedFrame> expected = {Probe(), Read(DeviceMap::kSerialBlock, 16)};
    for (auto& f : ImageFrames()) expected.push_back(f);
    ExpectFrames(expected);
}

TEST_F(WriteRoadTest, VerifyMismatchTellsTheSequenceNumberOfTheRead) {
    TransmitterFaults faults;
    faults.corruptReadAt = CapcodeAddress(1);
    device.SetFaults(faults);

    const RoadEnd end = roads.WriteRoad();

    EXPECT_EQ(end.outcome, RoadOutcome::VerifyMismatch);
    EXPECT_EQ(end.controls, ControlStates{.write1 = true});
    // Probe 0x81, serial 0x82, erase 0x83, settings 0x84 and 0x85, four capcode writes, then the reads:
    // block 0 is 0x8A and block 1 0x8B.
    EXPECT_EQ(ui.NoticeTexts(), std::vector<std::string>{"Read Error! Htag = 139"});
    // The last frame received is the mismatching read, so the road stops immediately and sends
    // nothing more.
    EXPECT_EQ(device.Frames().back().sequence, 139);
    EXPECT_EQ(device.Frames().back().address, CapcodeAddress(1));
    EXPECT_EQ(ui.progressPosition, 0);
    EXPECT_TRUE(SameRecord(image.settings, before));
    EXPECT_TRUE(mainPort.IsOpen());  // left for the next road to close
}

// A bad serial checksum ends the road before the erase, so the factory capcodes stay on the
// device. Read and Write are both left enabled.
TEST_F(WriteRoadTest, SerialChecksumErrorStopsBeforeTheErase) {
    device.BreakSerialChecksum();

    const RoadEnd end = roads.WriteRoad();

    EXPECT_EQ(end.outcome, RoadOutcome::SerialChecksumError);
    EXPECT_EQ(end.controls, (ControlStates{.read1 = true, .write1 = true}));
    EXPECT_EQ(ui.notices, (std::vector<Notice>{{"Serial No. Checksum Error !", "MQ860EN", NoticeStyle::Exclamation}}));
    EXPECT_EQ(ui.LastStatus(), "  Ready .....");
    EXPECT_EQ(device.Memory(DeviceMap::kCapcodeArea, 5 * 2048), factoryCapcodes);
    EXPECT_TRUE(SameRecord(image.settings, before));
    EXPECT_FALSE(mainPort.IsOpen());
    ExpectFrames({Probe(), Read(DeviceMap::kSerialBlock, 16)});
}

TEST_F(WriteRoadTest, MissingAnswerIsToldOnceAndTheImageComesBack) {
    TransmitterFaults faults;
    faults.framesBeforeSilence = 3;  // probe, serial check and erase; the settings write goes unanswered
    device.SetFaults(faults);

    const RoadEnd end = roads.WriteRoad();

    EXPECT_EQ(end.outcome, RoadOutcome::TransmitError);
    EXPECT_EQ(end.controls, ControlStates{.write1 = true});
    EXPECT_EQ(ui.NoticeTexts(), std::vector<std::string>{"Transmit Error!"});
    EXPECT_EQ(ui.LastStatus(), " Ready.....");
    EXPECT_TRUE(SameRecord(image.settings, before));
    EXPECT_FALSE(mainPort.IsOpen());
    // The fourth frame, the unanswered settings write, is the last one. No retry is sent.
    EXPECT_EQ(device.Frames().size(), 4u);
}

// A missing device leaves only Write enabled, and the status passes through Verifying, Error and
// Ready.
TEST_F(WriteRoadTest, NoDeviceLeavesWriteEnabled) {
    TransmitterFaults faults;
    faults.framesBeforeSilence = 0;
    device.SetFaults(faults);

    const RoadEnd end = roads.WriteRoad();

    EXPECT_EQ(end.outcome, RoadOutcome::NoDevice);
    EXPECT_EQ(end.controls, ControlStates{.write1 = true});
    EXPECT_EQ(ui.statusTexts, (std::vector<std::string>{" Verifying.....", " Error", " Ready....."}));
    EXPECT_TRUE(SameRecord(image.settings, before));
    ExpectFrames({Probe()});
}

// ---- serial-number programming ----------------------------------------------------------------------------

struct SerialCase {
    const char* scanned;
    const char* programmed;  // the first 14 characters
};

class SerialProgrammingTest : public WriteRoadTest, public ::testing::WithParamInterface<SerialCase> {};

TEST_P(SerialProgrammingTest, ScannedNumberIsProgrammedAfterTheImage) {
    const std::string programmed = GetParam().programmed;
    // The expected block holds the first 14 characters padded with zeros. A 12-character scan, for
    // example, leaves bytes 12 and 13 at zero.
    Bytes block(16, 0x00);
    std::copy(programmed.begin(), programmed.end(), block.begin());
    unsigned sum = 0;
    // The sum covers only the first 14 bytes, so a scan longer than 14 characters contributes
    // nothing past them.
    for (int i = 0; i < 14; ++i) sum += block[i];
    block[14] = static_cast<Byte>(sum >> 8);  // high byte first in this block
    block[15] = static_cast<Byte>(sum);

    // The scanned text is passed as given. Truncating it to 14 characters is the road's own job.
    const RoadEnd end = roads.SerialProgrammingRoad(GetParam().scanned);

    EXPECT_EQ(end.outcome, RoadOutcome::Success);
    EXPECT_EQ(end.controls, (ControlStates{.write1 = true, .btReset = true}));
    EXPECT_EQ(ui.NoticeTexts(), std::vector<std::string>{"Transmit Success!"});
    EXPECT_EQ(BytesCopy(device.SerialBlockBytes()), block);
    EXPECT_EQ(BytesCopy(image.serial), block);
    EXPECT_TRUE(SameRecord(image.settings, before));

    // No serial check after the probe: the image follows at once, then the serial-number block.
    std::vector<ExpectedFrame> expected = {Probe()};
    for (auto& f : ImageFrames()) expected.push_back(f);
    // The serial block is erased, written and verified only after the whole image has been
    // written.
    expected.push_back(Erase(DeviceMap::kSerialBlock));
    expected.push_back(Write(DeviceMap::kSerialBlock, block));
    expected.push_back(Read(DeviceMap::kSerialBlock, 16));
    ExpectFrames(expected);
}

INSTANTIATE_TEST_SUITE_P(Scans, SerialProgrammingTest,
                         ::testing::Values(SerialCase{"SN1234567890AB", "SN1234567890AB"},
                                           SerialCase{"ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMN"},
                                           SerialCase{"SN0123456789", "SN0123456789"}));

}  // namespace
}  // namespace mq::testing
