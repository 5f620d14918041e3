// The link: opening the main port with its probe, the connection dialog's check probe, and the link read
// that checks the model and takes the transmitter's live values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/device/DeviceTestSupport.h"

namespace mq::testing {
namespace {

// The link read's frames in the order the road must send them. The version read here asks for 16
// bytes, where the Read road asks for 2.
const std::vector<ExpectedFrame> kLinkFramesBeforeRf = {
    Probe(),
    Read(DeviceMap::kModelBlock, 20),
    Read(DeviceMap::kSettingsBlock, 2048),
    Read(DeviceMap::kRssiPair, 2),
    Read(DeviceMap::kTuningTables, 256),
    Read(DeviceMap::kVersion, 16),
};

// The RF information read comes last and only when the firmware version allows it. LinkVersionTest
// shows this happens from 3.00 on.
std::vector<ExpectedFrame> LinkFrames(bool withRf) {
    std::vector<ExpectedFrame> frames = kLinkFramesBeforeRf;
    if (withRf) frames.push_back(Read(DeviceMap::kRfInfoBlock, 100));
    return frames;
}

// Only the first strlen(digits) bytes are overwritten and no terminator is copied, so the rest of
// the default block stays as it was.
RfInfoBlock RfBlockWithDigits(const char* digits) {
    RfInfoBlock block = DefaultRfInfo();
    std::memcpy(block.digits, digits, std::strlen(digits));
    return block;
}

using LinkTest = DeviceRoadsTest;

// The device is given values that differ from the image's defaults, so each check below can tell a
// value that was taken from one that was left alone.
TEST_F(LinkTest, LinkReadTakesOnlyTheLiveValues) {
    SettingsRecord live = DefaultSettings();
    const Byte delays[4] = {1, 2, 3, 4};
    std::copy(std::begin(delays), std::end(delays), live.delay);
    live.preamble = 77;
    live.loOffset = -21400000;
    live.sRssi = 11;
    live.nRssi = 22;
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < kTuningEntries; ++i) live.tuning[t][i] = static_cast<Byte>(t * 64 + i + 1);
    // Values that are the user's, not the transmitter's: the link read must leave them alone.
    live.power[0] = 0;
    live.hangTime = 99;
    live.protocol[3] = 7;
    device.SetSettingsRecord(live);
    device.SetFirmwareVersion(3, 5, true);
    device.SetRfBlock(RfBlockWithDigits("445046501000012800"));
    // A snapshot taken before the link read, used to prove that the user's fields come through
    // unchanged.
    const SettingsRecord before = image.settings;

    const RoadEnd end = roads.ReadDeviceOnLink();

    EXPECT_EQ(end.outcome, RoadOutcome::Success);
    // After a successful link, both Read and Write are enabled.
    EXPECT_EQ(end.controls, (ControlStates{.read1 = true, .write1 = true}));
    // The streamed text is only evaluated when the check fails, which is when at least one notice
    // exists.
    EXPECT_TRUE(ui.notices.empty()) << ui.NoticeTexts().front();
    const SettingsRecord& taken = image.settings;
    EXPECT_TRUE(std::equal(std::begin(taken.delay), std::end(taken.delay), std::begin(delays)));
    EXPECT_EQ(taken.preamble, 77);
    EXPECT_EQ(taken.loOffset, -21400000);
    EXPECT_EQ(taken.sRssi, 11);
    EXPECT_EQ(taken.nRssi, 22);
    EXPECT_EQ(std::memcmp(taken.tuning, live.tuning, sizeof live.tuning), 0);
    EXPECT_EQ(taken.versionMajor, 3);
    EXPECT_EQ(taken.versionMinor, 5);
    EXPECT_EQ(taken.power[0], before.power[0]);
    EXPECT_EQ(taken.hangTime, before.hangTime);
    EXPECT_EQ(taken.protocol[3], before.protocol[3]);
    EXPECT_EQ(std::memcmp(taken.rxN, before.rxN, sizeof before.rxN), 0);
    // The version number is major times 100 plus minor, and the minor part is shown with two
    // digits: 3 and 5 give 305 and "3.05".
    EXPECT_EQ(image.firmwareVersion, 305);
    EXPECT_EQ(ui.versionText, "3.05");
    EXPECT_EQ(ui.rohsVisible, true);
    EXPECT_EQ(std::string(image.rfInfo.digits, 18), "445046501000012800");
    // Per these expectations, the digits "445046501000012800" become the texts 445.0 MHz - 465.0
    // MHz, 10.000 and 12.800. The start and stop values below are the same limits in Hz.
    EXPECT_EQ(ui.rfLimits, (std::vector<RfLimitsText>{{"445.0 MHz - 465.0 MHz", "10.000", "12.800"}}));
    EXPECT_EQ(taken.startFrequency, 445000000);
    EXPECT_EQ(taken.stopFrequency, 465000000);
    // Only the protocol-setting and system-config pages are redrawn by a link read.
    EXPECT_EQ(ui.refreshes, (std::vector<PageSet>{{.protocolSetting = true, .systemConfig = true}}));
    EXPECT_EQ(BytesCopy(image.model), device.Memory(DeviceMap::kModelBlock, kModelBlockSize));
    // The link read closes the main port itself once it has finished.
    EXPECT_FALSE(mainPort.IsOpen());
    // The port is set up for the link: 19200 baud, 8 data bits, no parity, one stop bit.
    EXPECT_EQ(mainPort.Settings().BaudRate, 19200u);
    EXPECT_EQ(mainPort.Settings().StopBits, ONESTOPBIT);
    ExpectFrames(LinkFrames(true));
}

// One firmware version as sent, with the text and number the road must derive from it, and whether
// RF limits are then read.
struct VersionCase {
    Byte major;
    Byte minor;
    const char* shown;
    int number;
    bool readsRfLimits;
};

class LinkVersionTest : public LinkTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(LinkVersionTest, RfLimitsAreAskedForFromVersion300On) {
    const VersionCase& c = GetParam();
    device.SetFirmwareVersion(c.major, c.minor, false);

    EXPECT_TRUE(roads.ReadDeviceOnLink().Succeeded());

    EXPECT_EQ(ui.versionText, c.shown);
    EXPECT_EQ(image.firmwareVersion, c.number);
    // When RF limits are not read, the band choice is shown once instead.
    EXPECT_EQ(ui.bandChoiceShown, c.readsRfLimits ? 0 : 1);
    EXPECT_EQ(ui.rfLimits.size(), c.readsRfLimits ? 1u : 0u);
    ExpectFrames(LinkFrames(c.readsRfLimits));
}

// 2.99 and 3.00 sit on either side of the threshold. Both 0.00 and 0xFF.0xFF show no text, give
// the number 0 and skip the RF read.
INSTANTIATE_TEST_SUITE_P(Versions, LinkVersionTest,
                         ::testing::Values(VersionCase{2, 99, "2.99", 299, false},
                                           VersionCase{3, 0, "3.00", 300, true},
                                           VersionCase{0, 0, "", 0, false},
                                           VersionCase{0xFF, 0xFF, "", 0, false}));

// The device's RF block is blank, so the road must fall back on the image's own digits and still
// finish successfully.
TEST_F(LinkTest, EmptyRfBlockIsToldAfterTheValuesAndKeepsTheImage) {
    device.BlankRfBlock();
    image.rfInfo = RfBlockWithDigits("430045001250014850");

    EXPECT_TRUE(roads.ReadDeviceOnLink().Succeeded());

    EXPECT_EQ(std::string(image.rfInfo.digits, 18), "430045001250014850");
    EXPECT_EQ(image.settings.startFrequency, 430000000);
    // The values from the image's own digits first, then the message, then the pages.
    const std::vector<std::string> tail(ui.events.end() - 3, ui.events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "rf: 430.0 MHz - 450.0 MHz",
                        "notice: Start Operating frequency\r\nEnd Operating frequency\r\nChannel Spaceing\r\n"
                        "PLL OSC Frequency error !",
                        "refresh",
                    }));
}

// A single non-digit character is enough to reject the whole block. The image keeps its digits,
// and the notice is checked only by its prefix.
TEST_F(LinkTest, RfBlockThatIsNotDigitsIsToldAndKeepsTheImage) {
    device.SetRfBlock(RfBlockWithDigits("44X046501000012800"));
    const std::string before(image.rfInfo.digits, 18);

    EXPECT_TRUE(roads.ReadDeviceOnLink().Succeeded());

    EXPECT_EQ(std::string(image.rfInfo.digits, 18), before);
    EXPECT_EQ(ui.notices.size(), 1u);
    EXPECT_EQ(ui.notices[0].text.rfind("Start Operating frequency", 0), 0u);
}

// A model name other than the one expected stops the road straight after the model read. The main
// window is asked to close, and the settings are left untouched.
TEST_F(LinkTest, WrongModelEndsTheProgram) {
    device.SetModelName("MQ970XT");
    const SettingsRecord before = image.settings;

    const RoadEnd end = roads.ReadDeviceOnLink();

    EXPECT_EQ(end.outcome, RoadOutcome::WrongModel);
    EXPECT_EQ(ui.NoticeTexts(), std::vector<std::string>{"This model is not MQ860EN. This model isMQ970XT"});
    EXPECT_EQ(ui.closeMainWindowCalls, 1);
    EXPECT_FALSE(mainPort.IsOpen());
    EXPECT_EQ(std::memcmp(&image.settings, &before, sizeof before), 0);
    ExpectFrames({Probe(), Read(DeviceMap::kModelBlock, 20)});
}

// A bad settings checksum only produces a notice. Every remaining link frame is still sent.
TEST_F(LinkTest, BrokenSettingsChecksumIsToldAndTheLinkGoesOn) {
    device.BreakSettingsChecksum();
    const RoadEnd end = roads.ReadDeviceOnLink();
    EXPECT_TRUE(end.Succeeded());
    EXPECT_EQ(ui.NoticeTexts(), std::vector<std::string>{"EEPROMs data Error !"});
    ExpectFrames(LinkFrames(true));
}

// An all-0xFF model block counts as blank, so the settings checksum is not checked at all.
TEST_F(LinkTest, BlankModelBlockPassesAndSkipsTheChecksum) {
    device.SetMemory(DeviceMap::kModelBlock, Bytes(kModelBlockSize, 0xFF));
    device.SetMemory(DeviceMap::kSettingsBlock + 100, Bytes{0x12});  // no sum could vouch for these settings now
    EXPECT_TRUE(roads.ReadDeviceOnLink().Succeeded());
    EXPECT_TRUE(ui.notices.empty());
}

// The link read probes only once, where ReadRoad probes twice. The failure is reported in exactly
// one notice, and the status goes to Error and then back to Ready.
TEST_F(LinkTest, NoDeviceIsToldOnceAfterTheQuietProbe) {
    TransmitterFaults faults;
    faults.framesBeforeSilence = 0;
    device.SetFaults(faults);

    const RoadEnd end = roads.ReadDeviceOnLink();

    EXPECT_EQ(end.outcome, RoadOutcome::NoDevice);
    EXPECT_EQ(ui.NoticeTexts(), std::vector<std::string>{"The target board is not found !"});
    EXPECT_EQ(ui.statusTexts, (std::vector<std::string>{" Error", " Ready"}));
    EXPECT_EQ(ui.progressPosition, 0);
    EXPECT_FALSE(mainPort.IsOpen());
    ExpectFrames({Probe()});
}

// A reply longer than requested ends the road as a transmit error. The port is still closed, but
// the main window is not.
TEST_F(LinkTest, OverlongReplyEndsTheLinkReadWithItsPortClosed) {
    TransmitterFaults faults;
    faults.oversizedReadReplies = true;
    device.SetFaults(faults);

    const RoadEnd end = roads.ReadDeviceOnLink();

    EXPECT_EQ(end.outcome, RoadOutcome::TransmitError);
    EXPECT_EQ(ui.NoticeTexts(), std::vector<std::string>{"Transmit Error!"});
    EXPECT_EQ(ui.closeMainWindowCalls, 0);
    EXPECT_FALSE(mainPort.IsOpen());
}

// ---- the connection dialog's probe ------------------------------------------------------------------------

TEST_F(LinkTest, AnsweredCheckProbeClosesTheCheckPort) {
    // The check port uses two stop bits, where the main link uses one.
    ASSERT_TRUE(roads.OpenCheckPort());
    EXPECT_EQ(checkPort.Settings().BaudRate, 19200u);
    EXPECT_EQ(checkPort.Settings().ByteSize, 8);
    EXPECT_EQ(checkPort.Settings().StopBits, TWOSTOPBITS);

    EXPECT_TRUE(roads.CheckProbe());

    EXPECT_FALSE(checkPort.IsOpen());
    ASSERT_EQ(device.Requests().size(), 1u);
    EXPECT_EQ(device.Requests()[0].kind, RequestKind::CheckProbe);
    // The check probe is a single 0x0D byte on the wire rather than an encoded frame.
    EXPECT_EQ(device.ReceivedBytes(), Bytes{0x0D});
}

// Any answer byte other than the expected acknowledgement fails the probe, and the check port is
// left open.
TEST_F(LinkTest, CheckProbeAnsweredWithAnotherByteFails) {
    TransmitterFaults faults;
    faults.ackByte = 0x15;
    device.SetFaults(faults);
    ASSERT_TRUE(roads.OpenCheckPort());
    EXPECT_FALSE(roads.CheckProbe());
    EXPECT_TRUE(checkPort.IsOpen());
}

TEST_F(LinkTest, UnansweredCheckProbeGivesUp) {
    TransmitterFaults faults;
    faults.framesBeforeSilence = 0;
    device.SetFaults(faults);
    ASSERT_TRUE(roads.OpenCheckPort());
    EXPECT_FALSE(roads.CheckProbe());
    EXPECT_TRUE(checkPort.IsOpen());
    // Each poll of the wait runs one message pass, so the pass count equals the poll limit when no
    // answer ever comes.
    EXPECT_EQ(ui.messagePasses, DeviceWaits::kCheckProbePollLimit);
}

// The cancel predicate is checked after the first message pass. The port is closed by the
// simulated dialog, not by CheckProbe.
TEST_F(LinkTest, CancelDuringTheCheckProbeEndsItWithoutTouchingThePort) {
    TransmitterFaults faults;
    faults.framesBeforeSilence = 0;
    device.SetFaults(faults);
    ASSERT_TRUE(roads.OpenCheckPort());
    bool cancelled = false;
    // The dialog's Cancel and its close arrive as window messages during the wait.
    ui.onProcessMessages = [&] {
        cancelled = true;
        checkPort.Close();
    };

    EXPECT_FALSE(roads.CheckProbe([&] { return cancelled; }));
    EXPECT_EQ(ui.messagePasses, 1);
}

// Both the check port and the main link fail to open on the missing device, and each reports its
// own notice.
TEST_F(LinkTest, PortThatCannotBeOpenedIsTold) {
    image.comPortIndex = kMissingPortIndex;
    EXPECT_FALSE(roads.OpenCheckPort());
    EXPECT_FALSE(checkPort.IsOpen());
    EXPECT_FALSE(roads.OpenDeviceLink());
    EXPECT_FALSE(mainPort.IsOpen());
    EXPECT_EQ(ui.NoticeTexts(), (std::vector<std::string>{"Error opening comm port. Port already in use?",
                                                           "Error opening comm port. Port already in use?"}));
}

}  // namespace
}  // namespace mq::testing
