// The transmitter simulator driven over the virtual line COM5 <-> COM6 with the program's frame codec:
// both were written apart, so each checks the other here before the device roads rely on them.
#include "tests/support/TransmitterSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "config/model/DeviceFrame.h"
#include "tests/sim/ProgramLine.h"

namespace mq::testing {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<Byte>;

// Long enough for any answer, also on a loaded machine; only waits for an answer that never comes cost it.
constexpr auto kAnswerWait = 10000ms;
// Used only where no answer is expected. Every such wait runs its full length, so it is kept
// short.
constexpr auto kSilenceWait = 300ms;

// Copies a span into an owned vector so it can be compared with Bytes.
Bytes Of(std::span<const Byte> s) { return Bytes(s.begin(), s.end()); }

Bytes Pattern(std::size_t n) {
    // Every byte value, 0x03 and 0x1B included, so both ends have escaping to do.
    Bytes b(n);
    // Because 31 is odd, any 256 consecutive indices give every byte value once. Index 0 gives
    // 0x03 and index 232 gives 0x1B. So Pattern(20) contains 0x03 but not 0x1B, while
    // Pattern(2048) contains both.
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<Byte>(i * 31 + 3);
    return b;
}

class SimulatorTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the simulator holds COM6 before the program's end
    // opens COM5. Each test gets a fresh device with factory contents and empty records.
    TransmitterSimulator device{"COM6"};
    ProgramLine line{L"\\\\.\\COM5"};
    // Shared by all helpers, so every frame sent takes the next number. A fresh sequence starts at
    // 0x81, as the link probe test checks.
    FrameSequence sequence;

    // Sends a command that is answered with four bytes and returns what came back.
    Bytes Command(const DeviceFrame& frame) {
        line.Send(EncodeFrame(frame));
        // Returns fewer than kAnswerSize bytes, possibly none, when the answer does not complete
        // within kAnswerWait.
        return line.Receive(DeviceProtocol::kAnswerSize, kAnswerWait);
    }
    Bytes Erase(std::uint32_t address) { return Command(EraseFrame(sequence.Next(), address)); }
    Bytes Write(std::uint32_t address, const Bytes& data) {
        return Command(WriteFrame(sequence.Next(), address, data));
    }

    // Sends a read and returns the unescaped reply (empty when none ended in time).
    Bytes ReadReplyOf(std::uint32_t address, std::size_t count) {
        line.Send(EncodeFrame(ReadFrame(sequence.Next(), address, count)));
        ReplyAssembler reply;
        // A time-out (Stored) and an Overflow both give an empty result, as a missing reply does.
        if (line.ReceiveReply(reply, kAnswerWait) != ReplyAssembler::Step::Ended) return {};
        return reply.Unescaped();
    }
    Bytes Read(std::uint32_t address, std::size_t count) {
        const Bytes reply = ReadReplyOf(address, count);
        // When ReplyData yields nothing, the result is empty. A broken reply then shows up as a
        // size or content mismatch in the caller.
        const auto data = ReplyData(reply, count);
        return data ? Of(*data) : Bytes{};
    }

    // A one-byte probe answered after everything sent before it: whatever arrives ahead of its ACK was
    // the device's answer to those earlier bytes.
    Bytes AnswersBeforeNextProbe() {
        line.Send(Bytes{DeviceProtocol::kCheckProbe});
        Bytes got;
        while (true) {
            // Reads one byte at a time. The loop ends at the probe's ACK, or with what was
            // gathered so far when a read times out.
            const Bytes b = line.Receive(1, kAnswerWait);
            if (b.empty() || b[0] == DeviceProtocol::kAck) return got;
            got.push_back(b[0]);
        }
    }
};

// ---- behaviour of a sound device ----------------------------------------------------------------------

TEST_F(SimulatorTest, CheckProbeIsAnsweredWithAck) {
    // The single byte 0x0D is recorded as a CheckProbe request and answered with the single byte
    // 0x06.
    line.Send(Bytes{0x0D});
    EXPECT_EQ(line.Receive(1, kAnswerWait), Bytes{0x06});
    const auto requests = device.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, RequestKind::CheckProbe);
    EXPECT_TRUE(requests[0].answered);
}

TEST_F(SimulatorTest, LinkProbeIsAcknowledgedAndRecordedAsSent) {
    const Bytes wire = EncodeFrame(LinkProbeFrame(sequence.Next()));
    line.Send(wire);
    EXPECT_TRUE(IsAckAnswer(line.Receive(4, kAnswerWait)));

    // The simulator keeps every byte it received, end byte included, exactly as sent.
    EXPECT_EQ(device.ReceivedBytes(), wire);
    const auto frames = device.Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames[0].valid) << frames[0].fault;
    EXPECT_TRUE(frames[0].answered);
    EXPECT_EQ(frames[0].sequence, 0x81);
    EXPECT_EQ(frames[0].command, 0x18);
    EXPECT_EQ(frames[0].address, 0u);
    EXPECT_EQ(frames[0].count, 0);
    // raw holds the frame as it came over the wire, without its final end byte.
    EXPECT_EQ(frames[0].raw, Bytes(wire.begin(), wire.end() - 1));
}

struct ReadCase {
    const char* name;
    std::uint32_t address;
    std::size_t count;
};

class SimulatorReadTest : public SimulatorTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SimulatorReadTest, ServesTheMemoryMapInASoundReply) {
    const ReadCase& c = GetParam();
    Bytes expected;
    // Address 0xB0000 serves two blocks. A 100-byte read gets the RF block, any other count there
    // gets the serial block, and every other address is plain memory.
    if (c.address == 0xB0000 && c.count == 100) {
        expected = Of(BytesOf(device.RfBlock()));
    } else if (c.address == 0xB0000) {
        expected = Of(device.SerialBlockBytes());
    } else {
        expected = device.Memory(c.address, c.count);
    }

    // Copying the sequence predicts the number ReadReplyOf will use without advancing the
    // fixture's own.
    FrameSequence peek = sequence;
    const Byte sent = peek.Next();
    const Bytes unescaped = ReadReplyOf(c.address, c.count);
    const auto reply = ParseReadReply(unescaped);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->checksumMatches);
    EXPECT_EQ(reply->sequence, sent);
    EXPECT_EQ(reply->command, 0x12);
    EXPECT_EQ(reply->address, c.address);
    EXPECT_EQ(reply->count, c.count);
    EXPECT_EQ(Of(reply->data), expected);
}

INSTANTIATE_TEST_SUITE_P(MemoryMap, SimulatorReadTest,
                         ::testing::Values(ReadCase{"Settings", 0x98000, 2048}, ReadCase{"FirstCapcodes", 0x90000, 2048},
                                           ReadCase{"FifthCapcodes", 0x92000, 2048}, ReadCase{"Model", 0x99000, 20},
                                           ReadCase{"RssiPair", 0x98128, 2}, ReadCase{"Tuning", 0x98140, 256},
                                           ReadCase{"VersionPair", 0xEFE00, 2}, ReadCase{"Version", 0xEFE00, 16},
                                           ReadCase{"Serial", 0xB0000, 16}, ReadCase{"RfLimits", 0xB0000, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulatorTest, FactoryContentsAreAHealthyProgrammedDevice) {
    const Bytes settings = device.Memory(0x98000, 2048);
    SettingsRecord record = DefaultSettings();
    // The default settings record fills the first 600 bytes of the 2048-byte block, and the rest
    // is blank.
    EXPECT_TRUE(std::equal(settings.begin(), settings.begin() + 600, BytesOf(record).begin()));
    EXPECT_TRUE(IsBlank(std::span(settings).subspan(600)));

    const Bytes model = device.Memory(0x99000, 20);
    ModelBlock block;
    std::copy(model.begin(), model.end(), block.begin());
    EXPECT_EQ(ModelName(block), "MQ860EN");
    // The model block carries a 16-bit sum over all 2048 settings bytes, the blank tail included.
    EXPECT_EQ(ModelSettingsSum(block), Sum16(settings));

    EXPECT_TRUE(SerialChecksumOk(device.SerialBlockBytes()));
    EXPECT_EQ(SerialNumberText(device.SerialBlockBytes()), "SIM000000001");
    // At 0xEFE00, version bytes 3 and 0 are followed by 0xFF, which is not the 'R' marker tested
    // further down.
    EXPECT_EQ(device.Memory(0xEFE00, 3), (Bytes{3, 0, 0xFF}));
}

TEST_F(SimulatorTest, WrittenBlockIsStoredAndReadBackUnchanged) {
    // The data is checked three ways: in device memory, in the recorded frame, and read back over
    // the line.
    const Bytes data = Pattern(2048);
    EXPECT_TRUE(IsAckAnswer(Write(0x98000, data)));
    EXPECT_EQ(device.Memory(0x98000, 2048), data);
    EXPECT_EQ(device.Frames().back().data, data);
    EXPECT_EQ(Read(0x98000, 2048), data);
}

TEST_F(SimulatorTest, EraseAtTheCapcodeAreaClearsCapcodesAndSettingsOnly) {
    const Bytes model = device.Memory(0x99000, 20);
    const SerialBlock serial = device.SerialBlockBytes();
    EXPECT_TRUE(IsAckAnswer(Erase(0x90000)));
    // 5 * 2048 = 10240 bytes reach from the first capcode block at 0x90000 to the end of the fifth
    // at 0x92000. The settings block at 0x98000 is cleared too, while model, serial and version
    // survive.
    EXPECT_TRUE(IsBlank(device.Memory(0x90000, 5 * 2048)));
    EXPECT_TRUE(IsBlank(device.Memory(0x98000, 2048)));
    EXPECT_EQ(device.Memory(0x99000, 20), model);
    EXPECT_EQ(device.SerialBlockBytes(), serial);
    EXPECT_EQ(device.Memory(0xEFE00, 2), (Bytes{3, 0}));
}

TEST_F(SimulatorTest, SerialBlockIsErasedAndWrittenApartFromTheRfLimits) {
    const RfInfoBlock rf = device.RfBlock();
    EXPECT_TRUE(IsAckAnswer(Erase(0xB0000)));
    // A 16-byte read at 0xB0000 is the serial block. After erasing it, the 100-byte RF limits read
    // below must still come back unchanged.
    EXPECT_TRUE(IsBlank(Read(0xB0000, 16)));

    const SerialBlock serial = MakeSerialBlock("SN2024000017");
    EXPECT_TRUE(IsAckAnswer(Write(0xB0000, Of(serial))));
    EXPECT_EQ(Read(0xB0000, 16), Of(serial));
    EXPECT_EQ(Read(0xB0000, 100), Of(BytesOf(rf)));
}

TEST_F(SimulatorTest, RawResetCommandsAreAcknowledged) {
    // Reset commands are sent raw, not framed. Each is answered with one ACK byte and recorded
    // with its own kind.
    line.Send(DeviceProtocol::kResetCommand);
    EXPECT_EQ(line.Receive(1, kAnswerWait), Bytes{0x06});
    line.Send(DeviceProtocol::kResetAndLinkCommand);
    EXPECT_EQ(line.Receive(1, kAnswerWait), Bytes{0x06});

    const auto requests = device.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].kind, RequestKind::Reset);
    EXPECT_EQ(requests[0].raw, Of(DeviceProtocol::kResetCommand));
    EXPECT_EQ(requests[1].kind, RequestKind::ResetAndLink);
    EXPECT_EQ(requests[1].raw, Of(DeviceProtocol::kResetAndLinkCommand));
}

// ---- damaged frames -----------------------------------------------------------------------------------

struct DamageCase {
    const char* name;
    std::size_t offset;  // in the laid-out frame; counted from the end when `fromEnd`
    bool fromEnd;
    bool fixChecksum;    // so that the damage itself, not the checksum, is what the device finds
    const char* fault;
};

class SimulatorDamageTest : public SimulatorTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SimulatorDamageTest, DamagedFrameIsRecordedAndLeftUnanswered) {
    const DamageCase& c = GetParam();
    Bytes laid = LayOutFrame(WriteFrame(sequence.Next(), 0x99000, Pattern(20)));
    // XOR 0x40 flips one bit. With fromEnd, offset 1 is the last byte, which lies in the trailing
    // checksum. Offset 5 lands in the data just before the two checksum bytes.
    laid[c.fromEnd ? laid.size() - c.offset : c.offset] ^= 0x40;
    if (c.fixChecksum) {
        // Recomputes the checksum over everything but its own two bytes and stores it low byte
        // first. The device then faults on the damaged field, not on the sum.
        const std::uint16_t sum = FrameChecksum(std::span(laid).first(laid.size() - 2));
        laid[laid.size() - 2] = static_cast<Byte>(sum & 0xFF);
        laid[laid.size() - 1] = static_cast<Byte>(sum >> 8);
    }
    // Damage happens on the laid-out frame, so it is escaped here and the end byte 0x03 is
    // appended by hand.
    Bytes wire = EscapeFrame(laid);
    wire.push_back(0x03);
    const Bytes before = device.Memory(0x99000, 20);
    line.Send(wire);

    // An empty result means nothing arrived ahead of the probe's ACK, so the damaged frame went
    // unanswered.
    EXPECT_EQ(AnswersBeforeNextProbe(), Bytes{});
    const auto frames = device.Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FALSE(frames[0].valid);
    EXPECT_FALSE(frames[0].answered);
    EXPECT_EQ(frames[0].fault, c.fault);
    // Memory at the target address is unchanged, so the damaged write was not applied.
    EXPECT_EQ(device.Memory(0x99000, 20), before);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, SimulatorDamageTest,
    ::testing::Values(DamageCase{"Checksum", 1, true, false, "checksum"},
                      DamageCase{"DataUnderChecksum", 5, true, false, "checksum"},
                      DamageCase{"CommandComplement", 5, false, true, "command complement"},
                      DamageCase{"MakerName", 9, false, true, "maker name"},
                      DamageCase{"AddressComplement", 20, false, true, "address complement"},
                      DamageCase{"LengthField", 2, false, true, "length field"},
                      DamageCase{"Count", 22, false, true, "length field"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- faults it can be told to make --------------------------------------------------------------------

TEST_F(SimulatorTest, SilentFromTheStartAnswersNothingButRecordsAll) {
    // Only framesBeforeSilence is set, and the other fault fields keep their defaults. Zero means
    // nothing is ever answered.
    device.SetFaults({.framesBeforeSilence = 0});
    line.Send(Bytes{0x0D});
    line.Send(EncodeFrame(LinkProbeFrame(sequence.Next())));
    EXPECT_EQ(line.Receive(1, kSilenceWait), Bytes{});
    // Nothing is answered, so the test waits until both requests are recorded before inspecting
    // them.
    ASSERT_TRUE(device.WaitForRequests(2, kAnswerWait));
    const auto requests = device.Requests();
    EXPECT_EQ(requests[0].kind, RequestKind::CheckProbe);
    EXPECT_FALSE(requests[0].answered);
    EXPECT_TRUE(requests[1].valid);
    EXPECT_FALSE(requests[1].answered);
}

TEST_F(SimulatorTest, FallsSilentAfterTheGivenNumberOfFrames) {
    // The link probe and the read are answered. The third request, a frame, and the fourth, a
    // probe, are recorded but get no answer.
    device.SetFaults({.framesBeforeSilence = 2});
    EXPECT_TRUE(IsAckAnswer(Command(LinkProbeFrame(sequence.Next()))));
    EXPECT_EQ(Read(0x99000, 20).size(), 20u);
    line.Send(EncodeFrame(LinkProbeFrame(sequence.Next())));
    line.Send(Bytes{0x0D});
    EXPECT_EQ(line.Receive(1, kSilenceWait), Bytes{});
    ASSERT_TRUE(device.WaitForRequests(4, kAnswerWait));
    const auto requests = device.Requests();
    EXPECT_TRUE(requests[2].valid);
    EXPECT_FALSE(requests[2].answered);
    EXPECT_FALSE(requests[3].answered);
}

TEST_F(SimulatorTest, WrongAnswerByteStandsWhereverAckWould) {
    // 0x15 replaces ACK in all three answer forms: the single byte for a probe, the second byte of
    // a four-byte frame answer, and the single byte for a reset.
    device.SetFaults({.ackByte = 0x15});
    line.Send(Bytes{0x0D});
    EXPECT_EQ(line.Receive(1, kAnswerWait), Bytes{0x15});
    const Bytes answer = Command(LinkProbeFrame(sequence.Next()));
    ASSERT_EQ(answer.size(), 4u);
    EXPECT_EQ(answer[1], 0x15);
    EXPECT_FALSE(IsAckAnswer(answer));
    line.Send(DeviceProtocol::kResetCommand);
    EXPECT_EQ(line.Receive(1, kAnswerWait), Bytes{0x15});
}

TEST_F(SimulatorTest, CorruptedReadBackChangesOneByteOfThatAddressOnly) {
    const Bytes data = Pattern(2048);
    EXPECT_TRUE(IsAckAnswer(Write(0x98000, data)));
    device.SetFaults({.corruptReadAt = 0x98000});

    const Bytes unescaped = ReadReplyOf(0x98000, 2048);
    const auto reply = ParseReadReply(unescaped);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->checksumMatches);
    const Bytes back = Of(reply->data);
    ASSERT_EQ(back.size(), data.size());
    // inner_product with plus and not_equal_to counts the positions that differ. Exactly one
    // changed byte is expected, even though the reply's checksum still matches.
    EXPECT_EQ(std::inner_product(back.begin(), back.end(), data.begin(), 0, std::plus<>(), std::not_equal_to<>()), 1);
    // Corruption touches only the reply. Stored memory and reads at other addresses stay as they
    // were.
    EXPECT_EQ(device.Memory(0x98000, 2048), data);
    EXPECT_EQ(Read(0x99000, 20), device.Memory(0x99000, 20));
}

TEST_F(SimulatorTest, ContentFaultsShowInWhatIsRead) {
    device.SetModelName("MQ850EN");
    device.BreakSettingsChecksum();
    device.BreakSerialChecksum();

    ModelBlock model;
    const Bytes modelBytes = Read(0x99000, 20);
    ASSERT_EQ(modelBytes.size(), 20u);
    std::copy(modelBytes.begin(), modelBytes.end(), model.begin());
    EXPECT_EQ(ModelName(model), "MQ850EN");
    EXPECT_NE(model[15], 0xFF);
    EXPECT_NE(model[16], 0xFF);
    // A broken settings checksum shows as a stored model sum that differs from the sum of the
    // settings actually read.
    EXPECT_NE(ModelSettingsSum(model), Sum16(Read(0x98000, 2048)));

    SerialBlock serial;
    const Bytes serialBytes = Read(0xB0000, 16);
    ASSERT_EQ(serialBytes.size(), 16u);
    std::copy(serialBytes.begin(), serialBytes.end(), serial.begin());
    EXPECT_FALSE(SerialChecksumOk(serial));
}

TEST_F(SimulatorTest, BlankSerialAndRfBlocksReadAsAllFF) {
    // Both blocks live at 0xB0000 and are told apart by the read length, 16 or 100 bytes.
    device.BlankSerialBlock();
    device.BlankRfBlock();
    const Bytes serial = Read(0xB0000, 16);
    const Bytes rf = Read(0xB0000, 100);
    EXPECT_EQ(serial.size(), 16u);
    EXPECT_TRUE(IsBlank(serial));
    EXPECT_EQ(rf.size(), 100u);
    EXPECT_TRUE(IsBlank(rf));
}

TEST_F(SimulatorTest, FirmwareVersionWithAndWithoutTheRMarker) {
    device.SetFirmwareVersion(2, 99, false);
    Bytes version = Read(0xEFE00, 16);
    ASSERT_EQ(version.size(), 16u);
    EXPECT_EQ(version[0], 2);
    EXPECT_EQ(version[1], 99);
    // Without the marker, byte 2 is neither 'R' nor 'r'.
    EXPECT_NE(version[2], 'R');
    EXPECT_NE(version[2], 'r');

    device.SetFirmwareVersion(3, 5, true);
    version = Read(0xEFE00, 16);
    ASSERT_EQ(version.size(), 16u);
    EXPECT_EQ(version[0], 3);
    EXPECT_EQ(version[1], 5);
    EXPECT_EQ(version[2], 'R');
}

TEST_F(SimulatorTest, OversizedReplyOverflowsTheReceiveBuffer) {
    device.SetFaults({.oversizedReadReplies = true});
    line.Send(EncodeFrame(ReadFrame(sequence.Next(), 0x99000, 20)));
    ReplyAssembler reply;
    // Reception stops at Overflow, with exactly kReceiveBufferSize bytes stored.
    EXPECT_EQ(line.ReceiveReply(reply, kAnswerWait), ReplyAssembler::Step::Overflow);
    EXPECT_EQ(reply.Stored().size(), DeviceProtocol::kReceiveBufferSize);
}

TEST_F(SimulatorTest, APacedLineCarriesTheRequestAndThenTheReplyAtItsSpeed) {
    constexpr unsigned kBaud = 2400;
    device.SetFaults({.paceBaud = kBaud});
    const Bytes request = EncodeFrame(ReadFrame(sequence.Next(), 0xB0000, 100));
    const auto start = std::chrono::steady_clock::now();
    line.Send(request);
    ReplyAssembler reply;
    ASSERT_EQ(line.ReceiveReply(reply, 5000ms), ReplyAssembler::Step::Ended);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // A lower bound only (the model's own guarantee): the reply starts once the request's last byte has
    // crossed, and each of its bytes, end byte included, takes one byte time.
    const std::size_t lineBytes = request.size() + reply.Stored().size() + 1;
    // At 10 bits per byte on the line, one byte takes 10'000'000 / 2400 ≈ 4167 µs. The +1 above
    // adds the reply's end byte, which Stored leaves out.
    const auto lineTime = std::chrono::microseconds(lineBytes * 10'000'000ull / kBaud);
    EXPECT_GE(elapsed, lineTime);
    EXPECT_EQ(ReplyData(reply.Unescaped(), 100)->size(), 100u);
}

TEST(SimulatorLifetimeTest, StopsWhileAReplyIsStillLeavingAndFreesThePort) {
    ProgramLine line{L"\\\\.\\COM5"};
    {
        TransmitterSimulator device("COM6");
        // At 300 baud an oversized 2048-byte reply is still being sent when the scope ends. The
        // simulator's destructor must then stop it and release COM6.
        device.SetFaults({.oversizedReadReplies = true, .paceBaud = 300});  // about six minutes of reply
        FrameSequence sequence;
        line.Send(EncodeFrame(ReadFrame(sequence.Next(), 0x98000, 2048)));
        // Waiting for the first byte makes sure the reply is under way before the simulator is
        // destroyed.
        EXPECT_EQ(line.Receive(1, kAnswerWait).size(), 1u);
    }
    // Opening COM6 again only works if the first simulator freed the port.
    TransmitterSimulator again("COM6");
    // Drops the rest of the interrupted reply, so the only byte received is the new simulator's
    // ACK.
    line.Purge();
    line.Send(Bytes{0x0D});
    EXPECT_EQ(line.Receive(1, kAnswerWait), Bytes{0x06});
}

}  // namespace
}  // namespace mq::testing
