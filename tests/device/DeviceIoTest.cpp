// The frame layer's I/O over the virtual line: what goes out for each command, how answers and replies
// come in, and how a failed exchange is flagged and told.
#include "config/DeviceProtocol.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/device/DeviceTestSupport.h"
#include "tests/sim/ProgramLine.h"

namespace mq::testing {
namespace {

// Because 7 is odd, any 256 consecutive indices give each byte value exactly once; with seed 3 the
// bytes start 3, 10, 17, 24, and the cast wraps past 255.
Bytes Pattern(std::size_t n, unsigned seed) {
    // Every byte value turns up, 0x03 and 0x1B included, so escaping is exercised on both sides.
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<Byte>(i * 7 + seed);
    return b;
}

// Purge drops whatever the line still holds, so only bytes of this test's own exchange reach the
// reader.
void OpenProgramPort(TCommPort& port) {
    port.Configure(19200, "COM5", static_cast<int>(CommFraming::EightNoneOne));
    port.Purge();
}

// ---- against the simulator ------------------------------------------------------------------------------

using DeviceIoTest = DeviceRoadsTest;

// Each area gets its own seed, so a write that took its bytes from the wrong area, or from the
// wrong offset, shows up as a different frame and different device memory.
TEST_F(DeviceIoTest, WriteTakesItsDataFromTheAreaTheSourceNames) {
    const Bytes shadow = Pattern(DeviceMap::kBlockSize, 3);
    std::copy(shadow.begin(), shadow.end(), image.settingsShadow.begin());
    const Bytes table = Pattern(kCapcodeTableSize, 27);
    std::memcpy(image.capcodes.data(), table.data(), table.size());
    const Bytes model = Pattern(kModelBlockSize, 0x1B);
    std::copy(model.begin(), model.end(), image.model.begin());
    const Bytes serial = Pattern(kSerialBlockSize, 0x30);
    std::copy(serial.begin(), serial.end(), image.serial.begin());

    // The last write reaches past the end of the capcode table: the device's erased state goes there.
    Bytes tableEnd(16, 0xFF);
    // The first eight of the sixteen bytes are the table's last eight; the other eight keep 0xFF.
    std::copy(table.end() - 8, table.end(), tableEnd.begin());
    // Addresses map onto image offsets: settings offset 0x10 sits at 0x98010, and capcode offset
    // 2148 (2048 + 100) sits at 0x90864, so the table starts at 0x90000 and 0x92000 + 1800 is
    // offset 9992.
    const std::vector<ExpectedFrame> expected = {
        Write(0x98010, Bytes(shadow.begin() + 0x10, shadow.begin() + 0x40)),
        Write(0x90864, Bytes(table.begin() + 2048 + 100, table.begin() + 2048 + 164)),
        Write(DeviceMap::kModelBlock, model),
        Write(DeviceMap::kSerialBlock, serial),
        Write(0x92000 + 1800, tableEnd),
    };
    // Paired by index with `expected`: the fifth write names the capcode table again, for its end.
    const std::array<ImageArea, 5> sources = {ImageArea::Settings, ImageArea::Capcodes, ImageArea::Model,
                                              ImageArea::Serial, ImageArea::Capcodes};

    OpenProgramPort(mainPort);
    DeviceIo& io = roads.Io();
    // The streamed index tells which of the five commands failed.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(io.SendDeviceCommand(expected[i].address, expected[i].count, DeviceCommand::Write, sources[i]))
            << i;
    }

    EXPECT_FALSE(io.ErrorFlag());
    ExpectFrames(expected);
    EXPECT_EQ(device.Memory(0x98010, 0x30), expected[0].data);
    EXPECT_EQ(device.Memory(0x90864, 64), expected[1].data);
    EXPECT_EQ(device.Memory(DeviceMap::kModelBlock, kModelBlockSize), model);
    EXPECT_EQ(BytesCopy(device.SerialBlockBytes()), serial);
    EXPECT_EQ(device.Memory(0x92000 + 1800, 16), tableEnd);
    // The sender counts what it sent, escaped and terminated; four-byte answers are not counted.
    EXPECT_EQ(ui.progressPosition, static_cast<int>(WireOf(expected).size()));
    EXPECT_EQ(io.Sequence(), 0x85);
}

// A 0x15 answer fails the command and raises the flag, but the user is told nothing and ErrorShown
// stays false.
TEST_F(DeviceIoTest, RefusedAnswerSetsTheFlagWithoutTellingTheUser) {
    TransmitterFaults faults;
    faults.ackByte = 0x15;
    device.SetFaults(faults);
    OpenProgramPort(mainPort);
    DeviceIo& io = roads.Io();

    EXPECT_FALSE(io.SendDeviceCommand(DeviceMap::kCapcodeArea, 0, DeviceCommand::Erase));
    EXPECT_TRUE(io.ErrorFlag());
    EXPECT_FALSE(io.ErrorShown());
    EXPECT_TRUE(ui.notices.empty());
}

// An oversized reply is dropped as if none had come: one "Transmit Error!" notice, the status back
// to " Ready" and the progress bar reset to 0.
TEST_F(DeviceIoTest, OverlongReplyFailsLikeAMissingAnswer) {
    TransmitterFaults faults;
    faults.oversizedReadReplies = true;
    device.SetFaults(faults);
    OpenProgramPort(mainPort);
    DeviceIo& io = roads.Io();

    EXPECT_FALSE(io.ReadBlock(DeviceMap::kSettingsBlock, DeviceMap::kBlockSize));
    EXPECT_TRUE(io.ErrorFlag());
    EXPECT_TRUE(io.ErrorShown());
    EXPECT_EQ(ui.NoticeTexts(), std::vector<std::string>{"Transmit Error!"});
    EXPECT_EQ(ui.LastStatus(), " Ready");
    EXPECT_EQ(ui.progressPosition, 0);
}

// The port was never configured, so both calls fail before anything reaches the simulated device.
TEST_F(DeviceIoTest, CommandOnAClosedPortFailsAndSendsNothing) {
    DeviceIo& io = roads.Io();
    EXPECT_FALSE(io.SendDeviceCommand(DeviceMap::kCapcodeArea, 0, DeviceCommand::Erase));
    EXPECT_TRUE(io.ErrorFlag());
    EXPECT_FALSE(io.ReadBlock(DeviceMap::kModelBlock, kModelBlockSize));
    EXPECT_TRUE(device.ReceivedBytes().empty());
}

// ---- against a line the test drives itself ---------------------------------------------------------------

class RawLineTest : public ::testing::Test {
protected:
    // io reads from COM5 while the test writes the device's side through deviceEnd on COM6.
    RawLineTest() { OpenProgramPort(port); }

    // A read reply as a transmitter lays it out, escaped and terminated.
    static Bytes ReplyWire(Byte sequence, std::uint32_t address, const Bytes& data) {
        // Length is the data count plus 10, that is two marker bytes, three address bytes, three
        // complement bytes and two count bytes; for 300 data bytes it is 310, sent low byte first
        // as 0x36, 0x01.
        Bytes reply = {0x02, sequence, static_cast<Byte>(data.size() + 10), static_cast<Byte>((data.size() + 10) >> 8),
                       0x12, 0xED};
        for (int i = 0; i < 3; ++i) reply.push_back(static_cast<Byte>(address >> (8 * i)));
        for (int i = 0; i < 3; ++i) reply.push_back(static_cast<Byte>(~address >> (8 * i)));
        reply.push_back(static_cast<Byte>(data.size()));
        reply.push_back(static_cast<Byte>(data.size() >> 8));
        reply.insert(reply.end(), data.begin(), data.end());
        // The sum covers every byte from the leading 0x02 on, before escaping.
        const std::uint16_t sum = Sum16(reply);
        reply.push_back(static_cast<Byte>(sum));
        reply.push_back(static_cast<Byte>(sum >> 8));
        // The terminator goes on after escaping, so it stays the only unescaped 0x03 in the frame.
        Bytes wire = EscapeFrame(reply);
        wire.push_back(0x03);
        return wire;
    }

    // Polls up to 2000 times at 5 ms, about ten seconds, and returns the count last seen, which
    // can be short of `count`.
    DWORD WaitForBytes(DWORD count) {
        DWORD available = 0;
        for (int i = 0; i < 2000 && (available = port.BytesAvailable()) < count; ++i) Sleep(5);
        return available;
    }

    TCommPort port;
    ProgramLine deviceEnd{L"\\\\.\\COM6"};
    DataImage image;
    RecordingUi ui;
    // Declared last so that port, image and ui are already constructed when io binds to them.
    DeviceIo io{port, image, ui};
};

// The lone 0x03 ahead of the frame must not end an empty frame: ReceiveFrame keeps the following
// frame whole, still escaped and without its terminator, and advances progress by that stored
// length.
TEST_F(RawLineTest, ReplyAfterAStrayEndByteIsReceivedWhole) {
    const Bytes data = Pattern(300, 3);
    const Bytes wire = ReplyWire(0x81, DeviceMap::kSettingsBlock, data);
    deviceEnd.Send(Bytes{0x03});
    deviceEnd.Send(wire);

    const auto stored = io.ReceiveFrame();
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, Bytes(wire.begin(), wire.end() - 1));
    const Bytes unescaped = UnescapeFrame(*stored);
    const auto received = ReplyData(unescaped, data.size());
    ASSERT_TRUE(received);
    EXPECT_EQ(Bytes(received->begin(), received->end()), data);
    EXPECT_EQ(ui.progressPosition, static_cast<int>(stored->size()));
    EXPECT_FALSE(io.ErrorFlag());
}

// The frame is well formed but carries 10 data bytes against the requested count, so ReadBlock
// fails and tells the user.
TEST_F(RawLineTest, ReplyTooShortForItsCountNeverReachesTheCaller) {
    deviceEnd.Send(ReplyWire(0x81, DeviceMap::kModelBlock, Pattern(10, 1)));
    EXPECT_FALSE(io.ReadBlock(DeviceMap::kModelBlock, kModelBlockSize));
    EXPECT_TRUE(io.ErrorShown());
    EXPECT_EQ(ui.NoticeTexts(), std::vector<std::string>{"Transmit Error!"});
}

// After an ACK the trailing 'A' and 'B' are discarded, leaving the line empty.
TEST_F(RawLineTest, AckOfARawCommandPurgesWhatFollowsIt) {
    deviceEnd.Send(Bytes{0x06, 'A', 'B'});
    ASSERT_EQ(WaitForBytes(3), 3u);
    EXPECT_EQ(io.WaitAck(), Byte{0x06});
    EXPECT_EQ(port.BytesAvailable(), 0u);
}

// A non-ACK byte is returned while the two bytes after it stay on the line.
TEST_F(RawLineTest, OtherAnswerToARawCommandIsReturnedAsItCame) {
    deviceEnd.Send(Bytes{0x15, 'A', 'B'});
    ASSERT_EQ(WaitForBytes(3), 3u);
    EXPECT_EQ(io.WaitAck(), Byte{0x15});
    EXPECT_EQ(port.BytesAvailable(), 2u);
}

TEST_F(RawLineTest, SilenceInProbeModeIsQuietAndShort) {
    io.SetProbeMode(true);
    std::array<Byte, 4> answer{};
    EXPECT_FALSE(io.ReceiveBytes(answer));
    EXPECT_TRUE(io.ErrorFlag());
    EXPECT_FALSE(io.ErrorShown());
    EXPECT_TRUE(ui.notices.empty());
    // Window messages are handled between polls: once before each of the 101 sleeps.
    EXPECT_EQ(ui.messagePasses, DeviceWaits::kFramePollLimit);
}

TEST_F(RawLineTest, PortClosedWhileMessagesAreHandledEndsTheWait) {
    // Closing the port inside the first message pass must end the wait there, with one pass
    // counted.
    ui.onProcessMessages = [this] { port.Close(); };
    std::array<Byte, 4> answer{};
    EXPECT_FALSE(io.ReceiveBytes(answer));  // and no ECommError from polling a closed port
    EXPECT_TRUE(io.ErrorFlag());
    EXPECT_EQ(ui.messagePasses, 1);
}

}  // namespace
}  // namespace mq::testing
