// The two reset buttons: the raw reset over the link, and the raw reset-and-link at 9600 baud followed by a
// new Link.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/device/DeviceTestSupport.h"

namespace mq::testing {
namespace {

// Turns a C string into its bytes without the terminating zero, so a raw command text can be
// appended to the expected wire bytes.
Bytes TextBytes(const char* text) { return Bytes(text, text + std::strlen(text)); }

using ResetTest = DeviceRoadsTest;

// ResetRoad links first with a probe and only then sends the reset text, so two requests reach the
// device and the main port is closed again when the road ends.
TEST_F(ResetTest, ResetSendsTheRawCommandOverTheLink) {
    const RoadEnd end = roads.ResetRoad();

    EXPECT_EQ(end.outcome, RoadOutcome::Success);
    EXPECT_EQ(end.controls, ControlStates{.btReset = false});
    EXPECT_EQ(ui.statusTexts, (std::vector<std::string>{" Reset....", " Reset Success"}));
    EXPECT_TRUE(ui.notices.empty());
    EXPECT_FALSE(mainPort.IsOpen());
    // The expected wire is the probe frame as WireOf encodes it, followed directly by the reset
    // text and its carriage return, with no framing around the text.
    Bytes expected = WireOf({Probe()});
    const Bytes reset = TextBytes("UXLVTKIO=\r");
    expected.insert(expected.end(), reset.begin(), reset.end());
    EXPECT_EQ(device.ReceivedBytes(), expected);
    ASSERT_EQ(device.Requests().size(), 2u);
    EXPECT_EQ(device.Requests()[1].kind, RequestKind::Reset);
}

// With framesBeforeSilence at 1, only the probe gets an answer. The road still reports success, so
// it does not wait for any reply to the reset.
TEST_F(ResetTest, ResetSucceedsEvenWhenItsAnswerNeverComes) {
    TransmitterFaults faults;
    faults.framesBeforeSilence = 1;  // the probe is answered, the reset is not
    device.SetFaults(faults);

    const RoadEnd end = roads.ResetRoad();

    EXPECT_EQ(end.outcome, RoadOutcome::Success);
    EXPECT_EQ(ui.LastStatus(), " Reset Success");
    EXPECT_TRUE(ui.notices.empty());
    EXPECT_EQ(device.Requests().back().kind, RequestKind::Reset);
}

// With no frame answered, the probe itself fails. The road reports NoDevice, shows the board
// notice, sets the status to " Error" and then " Ready", and gives back write1 and btReset
// enabled.
TEST_F(ResetTest, ResetWithoutDeviceIsTold) {
    TransmitterFaults faults;
    faults.framesBeforeSilence = 0;
    device.SetFaults(faults);

    const RoadEnd end = roads.ResetRoad();

    EXPECT_EQ(end.outcome, RoadOutcome::NoDevice);
    EXPECT_EQ(end.controls, (ControlStates{.write1 = true, .btReset = true}));
    EXPECT_EQ(ui.NoticeTexts(), std::vector<std::string>{"The target board is not found !"});
    EXPECT_EQ(ui.statusTexts, (std::vector<std::string>{" Error", " Ready"}));
    EXPECT_EQ(device.Requests().size(), 1u);  // the probe; no reset without a link
}

TEST_F(ResetTest, ResetAndLinkSendsAt9600ThenRunsTheLink) {
    bool portClosedAtLink = false;
    // The link hook records whether the main port was already closed at the moment the road clicks
    // Link.
    ui.onClickLink = [&] { portClosedAtLink = !mainPort.IsOpen(); };

    const RoadEnd end = roads.ResetAndLinkRoad();

    EXPECT_EQ(end.outcome, RoadOutcome::Success);
    EXPECT_EQ(end.controls, ControlStates{.btnResetLink = true});
    EXPECT_EQ(ui.linkClicks, 1);
    EXPECT_TRUE(portClosedAtLink);
    // The port keeps the settings the raw command was sent with: 9600 baud, 8 data bits and two
    // stop bits.
    EXPECT_EQ(mainPort.Settings().BaudRate, 9600u);
    EXPECT_EQ(mainPort.Settings().ByteSize, 8);
    EXPECT_EQ(mainPort.Settings().StopBits, TWOSTOPBITS);
    // No probe before it: the command alone.
    Bytes expected = {0x02};
    // Only the leading byte and this command text are expected. Because the link road takes over
    // after it, one ResetAndLink request is seen and only the " Reset...." status is set.
    const Bytes text = TextBytes("RgixcbbgylRWBTBGOV=\r");
    expected.insert(expected.end(), text.begin(), text.end());
    EXPECT_EQ(device.ReceivedBytes(), expected);
    ASSERT_EQ(device.Requests().size(), 1u);
    EXPECT_EQ(device.Requests()[0].kind, RequestKind::ResetAndLink);
    EXPECT_EQ(ui.statusTexts, std::vector<std::string>{" Reset...."});
}

TEST_F(ResetTest, ResetAndLinkOnAPortThatCannotOpenDoesNothingMore) {
    // kMissingPortIndex makes opening the port fail. The road stops at PortNotOpened with the port
    // notice, never clicks Link and sends no byte.
    image.comPortIndex = kMissingPortIndex;

    const RoadEnd end = roads.ResetAndLinkRoad();

    EXPECT_EQ(end.outcome, RoadOutcome::PortNotOpened);
    EXPECT_EQ(end.controls, ControlStates{.btnResetLink = true});
    EXPECT_EQ(ui.NoticeTexts(), std::vector<std::string>{"Error opening comm port. Port already in use?"});
    EXPECT_EQ(ui.linkClicks, 0);
    EXPECT_TRUE(device.ReceivedBytes().empty());
}

}  // namespace
}  // namespace mq::testing
