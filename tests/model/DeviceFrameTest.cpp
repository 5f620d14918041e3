/*
 * Checks the framing used to talk to the transmitter: the rolling sequence counter, laying out a
 * command as header, data and checksum, and escaping the 0x03 end byte and the 0x1B escape byte.
 * EncodeFrame lays out a frame, escapes it and appends 0x03. ReplyAssembler collects incoming
 * bytes up to an end byte. ParseReadReply and ReplyData then take the unescaped reply apart, and
 * IsAckAnswer judges short answers. ImageBytes picks write data out of a DataImage by device
 * address.
 */
#include "config/model/DeviceFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace mq {
namespace {

using Bytes = std::vector<Byte>;

// Little-endian read of width bytes starting at offset.
std::uint32_t ReadLE(const Bytes& b, std::size_t offset, int width) {
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | b[offset + i];
    return v;
}

// ---- sequence counter -------------------------------------------------------------------------------

TEST(FrameSequenceTest, RunsFrom0x81To0xFEThenWrapsTo0x80) {
    // The counter starts at 0x80 and Next advances before returning, so the first frame carries
    // 0x81. After 0xFE it goes back to 0x80, a cycle of 127 values, which is why 0x80 appears at
    // index 126 and again at 126 + 127 = 253.
    FrameSequence sequence;
    EXPECT_EQ(sequence.Current(), 0x80);
    std::vector<int> carried;
    for (int i = 0; i < 260; ++i) carried.push_back(sequence.Next());
    EXPECT_EQ(carried[0], 0x81);
    EXPECT_EQ(carried[125], 0xFE);
    EXPECT_EQ(carried[126], 0x80);  // the 127th frame
    EXPECT_EQ(carried[127], 0x81);  // the 128th frame
    EXPECT_EQ(carried[253], 0x80);
    EXPECT_EQ(std::count(carried.begin(), carried.end(), 0xFF), 0);
    EXPECT_EQ(std::count_if(carried.begin(), carried.end(), [](int v) { return v < 0x80; }), 0);
    EXPECT_EQ(sequence.Current(), carried.back());
}

// ---- frame layout -----------------------------------------------------------------------------------

// Whole frames as the transmitter expects them on the wire, worked out by hand from the layout.
struct WireCase {
    const char* name;
    DeviceFrame frame;
    Bytes wire;
};

class EncodeFrameTest : public ::testing::TestWithParam<WireCase> {};

TEST_P(EncodeFrameTest, GivesTheExactWireBytes) {
    EXPECT_EQ(EncodeFrame(GetParam().frame), GetParam().wire);
}

// 0x03 and 0x1B are the two byte values that escaping rewrites.
const Byte kData[] = {0x03, 0x1B, 0x42};

// For the read, a count of 2048 = 0x0800 gives a length field of 0x080A, sent as 0A 08. In the
// write, each 0x1B becomes 1B E4 and each 0x03 becomes 1B FC, which is the escape byte followed by
// the byte's complement. So address 0x0B031B goes out as 1B E4 1B FC 0B, while its complement
// F4FCE4 needs no escape.
INSTANTIATE_TEST_SUITE_P(
    Commands, EncodeFrameTest,
    ::testing::Values(
        WireCase{"LinkProbe", LinkProbeFrame(0x81),
                 {0x02, 0x81, 0x0A, 0x00, 0x18, 0xE7, 0x56, 0x61, 0x6E, 0x74, 0x6F, 0x72, 0x65, 0x6C,
                  0x69, 0x78, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xB5, 0x08, 0x03}},
        WireCase{"ReadSettings", ReadFrame(0x9A, 0x98000, 2048),
                 {0x02, 0x9A, 0x0A, 0x08, 0x12, 0xED, 0x56, 0x61, 0x6E, 0x74, 0x6F, 0x72, 0x65, 0x6C,
                  0x69, 0x78, 0x00, 0x80, 0x09, 0xFF, 0x7F, 0xF6, 0x00, 0x08, 0xDE, 0x08, 0x03}},
        // Address and data bytes 0x03 and 0x1B go escaped; their complements 0xFC and 0xE4 do not.
        WireCase{"WriteWithBytesToEscape", WriteFrame(0xC3, 0x0B031B, kData),
                 {0x02, 0xC3, 0x0D, 0x00, 0x11, 0xEE, 0x56, 0x61, 0x6E, 0x74, 0x6F, 0x72, 0x65, 0x6C,
                  0x69, 0x78, 0x1B, 0xE4, 0x1B, 0xFC, 0x0B, 0xE4, 0xFC, 0xF4, 0x1B, 0xFC, 0x00, 0x1B,
                  0xFC, 0x1B, 0xE4, 0x42, 0x5D, 0x09, 0x03}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each command's fields, read back from its laid-out (unescaped) frame.
struct LayoutCase {
    const char* name;
    DeviceFrame frame;
    Byte command;
    Byte complement;
    std::size_t dataSize;
};

class LayOutFrameTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayOutFrameTest, PutsEveryFieldAtItsOffset) {
    const LayoutCase& c = GetParam();
    const Bytes laid = LayOutFrame(c.frame);
    // Before escaping, a laid-out frame is 24 header bytes, then the data, then two checksum
    // bytes.
    ASSERT_EQ(laid.size(), 24 + c.dataSize + 2);
    EXPECT_EQ(laid[0], 0x02);
    EXPECT_EQ(laid[1], c.frame.sequence);
    // The length field is count + 10 even when no data follows, as in a read.
    EXPECT_EQ(ReadLE(laid, 2, 2), c.frame.count + 10u);
    EXPECT_EQ(laid[4], c.command);
    EXPECT_EQ(laid[5], c.complement);
    EXPECT_EQ(std::string(laid.begin() + 6, laid.begin() + 16), "Vantorelix");
    EXPECT_EQ(ReadLE(laid, 16, 3), c.frame.address & 0xFFFFFF);
    // The complement field keeps only the low 24 bits of ~address.
    EXPECT_EQ(ReadLE(laid, 19, 3), ~c.frame.address & 0xFFFFFF);
    EXPECT_EQ(ReadLE(laid, 22, 2), c.frame.count);
    EXPECT_TRUE(std::equal(c.frame.data.begin(), c.frame.data.begin() + static_cast<long>(c.dataSize),
                           laid.begin() + 24));
    const std::size_t checksumAt = laid.size() - 2;
    // The checksum is the plain sum of every byte before it, cut to 16 bits and stored low byte
    // first.
    const unsigned sum = std::accumulate(laid.begin(), laid.begin() + static_cast<long>(checksumAt), 0u);
    EXPECT_EQ(ReadLE(laid, checksumAt, 2), sum & 0xFFFF);
}

// Gives multiples of 7 modulo 256. Since 7 shares no factor with 256, every byte value appears
// within 2048 bytes, 0x03 and 0x1B among them.
Bytes Ramp(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<Byte>(i * 7);
    return b;
}

// Each complement byte is ~command: 0x18/0xE7, 0x10/0xEF, 0x12/0xED and 0x11/0xEE. WideAddress
// sends 0x12EFE00, of which only 0xEFE00 reaches the address field.
INSTANTIATE_TEST_SUITE_P(
    Commands, LayOutFrameTest,
    ::testing::Values(LayoutCase{"LinkProbe", LinkProbeFrame(0x81), 0x18, 0xE7, 0},
                      LayoutCase{"Erase", EraseFrame(0x85, 0x90000), 0x10, 0xEF, 0},
                      LayoutCase{"EraseSerial", EraseFrame(0xFE, 0xB0000), 0x10, 0xEF, 0},
                      // A read announces its count but carries no data.
                      LayoutCase{"Read", ReadFrame(0x80, 0x98128, 2), 0x12, 0xED, 0},
                      LayoutCase{"WriteBlock", WriteFrame(0x90, 0x92000, Ramp(2048)), 0x11, 0xEE, 2048},
                      LayoutCase{"WriteModel", WriteFrame(0xA0, 0x99000, Ramp(20)), 0x11, 0xEE, 20},
                      // Only 24 address bits travel.
                      LayoutCase{"WideAddress", ReadFrame(0x81, 0x12EFE00, 16), 0x12, 0xED, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A read frame is laid out from its count alone, so data placed in it is not written.
TEST(DeviceFrameTest, ReadIgnoresDataSlippedIntoItsFrame) {
    DeviceFrame read = ReadFrame(0x81, 0x98000, 4);
    read.data = {1, 2, 3, 4};
    EXPECT_EQ(LayOutFrame(read), LayOutFrame(ReadFrame(0x81, 0x98000, 4)));
}

// The length field holds count + 10 in 16 bits, so the largest count is 65525, since 65525 + 10 =
// 65535.
TEST(DeviceFrameTest, RefusesCountsTheLengthFieldCannotCarry) {
    EXPECT_THROW(ReadFrame(0x81, 0, 65526), std::length_error);
    EXPECT_THROW(WriteFrame(0x81, 0, Bytes(65526)), std::length_error);
    EXPECT_NO_THROW(ReadFrame(0x81, 0, 65525));
}

// ---- escaping ---------------------------------------------------------------------------------------

TEST(EscapeTest, EveryByteValueSurvivesTheRoundTrip) {
    // Each byte value appears once. Only 0x03 and 0x1B gain an escape byte, so 256 bytes become
    // 258 and no raw 0x03 is left.
    Bytes all(256);
    std::iota(all.begin(), all.end(), 0);
    const Bytes escaped = EscapeFrame(all);
    EXPECT_EQ(escaped.size(), 258u);
    EXPECT_EQ(std::count(escaped.begin(), escaped.end(), 0x03), 0);
    EXPECT_EQ(UnescapeFrame(escaped), all);
}

TEST(EscapeTest, ChecksumBytesAreEscapedToo) {
    // Pick the last data byte so that the checksum's low byte is 0x03: an unescaped 0x03 there would end
    // the frame two bytes early on the device's side.
    Bytes data = {0x10, 0x20, 0x00};
    Bytes laid = LayOutFrame(WriteFrame(0x81, 0x99000, data));
    const std::size_t low = laid.size() - 2;
    // Adding (0x03 - low byte) mod 256 to the last data byte moves the checksum's low byte to
    // 0x03; any carry goes into the high byte.
    data[2] = static_cast<Byte>(0x03 - laid[low]);
    laid = LayOutFrame(WriteFrame(0x81, 0x99000, data));
    ASSERT_EQ(laid[low], 0x03);

    const Bytes wire = EncodeFrame(WriteFrame(0x81, 0x99000, data));
    // The only raw 0x03 is the final end byte, because the checksum's 0x03 went out escaped.
    EXPECT_EQ(std::count(wire.begin(), wire.end(), 0x03), 1);
    EXPECT_EQ(wire.back(), 0x03);
    EXPECT_EQ(UnescapeFrame(std::span(wire).first(wire.size() - 1)), laid);
}

// A lone 0x1B at the very end has no byte after it and is dropped.
TEST(EscapeTest, EscapeByteAtTheEndStandsForNothing) {
    const Bytes cut = {0x41, 0x1B, 0xFC, 0x1B};
    EXPECT_EQ(UnescapeFrame(cut), (Bytes{0x41, 0x03}));
}

// ---- answers and replies ----------------------------------------------------------------------------

TEST(AnswerTest, AcceptsOnlyFourBytesWithAckSecond) {
    // An answer is accepted when it is exactly four bytes long and its second byte is 0x06; the
    // other three bytes are not looked at.
    EXPECT_TRUE(IsAckAnswer(Bytes{0x02, 0x06, 0x81, 0x03}));
    EXPECT_TRUE(IsAckAnswer(Bytes{0x00, 0x06, 0x00, 0x00}));
    EXPECT_FALSE(IsAckAnswer(Bytes{0x06, 0x15, 0x06, 0x06}));
    EXPECT_FALSE(IsAckAnswer(Bytes{0x02, 0x06, 0x81}));
    EXPECT_FALSE(IsAckAnswer(Bytes{0x02, 0x06, 0x81, 0x03, 0x00}));
}

// A reply the way the transmitter frames it: 14 header bytes, data, checksum, all escaped, end byte.
Bytes LaidReply(Byte sequence, std::uint32_t address, const Bytes& data) {
    // The field order is 0x02, sequence, length low and high, the read command and its complement,
    // address and complement in three bytes each, then count. With no signature, data starts at
    // byte 14.
    Bytes r = {0x02, sequence, static_cast<Byte>((data.size() + 10) & 0xFF),
               static_cast<Byte>((data.size() + 10) >> 8), 0x12, 0xED};
    for (int i = 0; i < 3; ++i) r.push_back(static_cast<Byte>(address >> (8 * i)));
    for (int i = 0; i < 3; ++i) r.push_back(static_cast<Byte>(~address >> (8 * i)));
    r.push_back(static_cast<Byte>(data.size() & 0xFF));
    r.push_back(static_cast<Byte>(data.size() >> 8));
    r.insert(r.end(), data.begin(), data.end());
    // The sum runs over the header and data and is appended low byte first.
    const unsigned sum = std::accumulate(r.begin(), r.end(), 0u);
    r.push_back(static_cast<Byte>(sum & 0xFF));
    r.push_back(static_cast<Byte>((sum >> 8) & 0xFF));
    return r;
}

TEST(ReadReplyTest, TakesTheReplyApart) {
    const Bytes data = {0x03, 0x1B, 0xFF, 0x00, 0x55};
    const Bytes laid = LaidReply(0x93, 0xEFE00, data);
    // Parsing works on the unescaped reply, as the assembler hands it over.
    const auto reply = ParseReadReply(laid);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->sequence, 0x93);
    EXPECT_EQ(reply->command, 0x12);
    EXPECT_EQ(reply->address, 0xEFE00u);
    EXPECT_EQ(reply->count, 5);
    EXPECT_EQ(Bytes(reply->data.begin(), reply->data.end()), data);
    EXPECT_TRUE(reply->checksumMatches);

    Bytes damaged = laid;
    // Byte 16 is the third data byte. Flipping it still lets the reply be taken apart, but its
    // checksum no longer matches.
    damaged[16] ^= 0x01;
    EXPECT_FALSE(ParseReadReply(damaged)->checksumMatches);
    // A reply cut to 15 bytes gives no result at all.
    EXPECT_FALSE(ParseReadReply(std::span(laid).first(15)));
}

TEST(ReadReplyTest, DataNeedsTheWholeCountInTheReply) {
    const Bytes laid = LaidReply(0x81, 0xB0000, Bytes(16, 0x31));
    // The data view points into the reply itself at byte 14, not into a copy.
    const auto data = ReplyData(laid, 16);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->data(), laid.data() + 14);
    EXPECT_EQ(data->size(), 16u);
    // A reply of 16 data bytes cannot serve 100: the rest would be stale buffer bytes.
    EXPECT_FALSE(ReplyData(laid, 100));
    // Even a zero count needs all 14 header bytes to be present.
    EXPECT_FALSE(ReplyData(std::span(laid).first(10), 0));
    EXPECT_TRUE(ReplyData(std::span(laid).first(14), 0));
}

// ---- reply assembler --------------------------------------------------------------------------------

ReplyAssembler::Step FeedAll(ReplyAssembler& assembler, const Bytes& bytes) {
    // Returns the step reported for the last byte fed.
    ReplyAssembler::Step step = ReplyAssembler::Step::Stored;
    for (Byte b : bytes) step = assembler.Feed(b);
    return step;
}

// Wire form of a laid-out reply: the escaped bytes followed by the end byte.
Bytes Wire(const Bytes& laid) {
    Bytes w = EscapeFrame(laid);
    w.push_back(0x03);
    return w;
}

TEST(ReplyAssemblerTest, CollectsAReplyUpToItsEndByte) {
    const Bytes data = {0x03, 0x03, 0x1B, 0x03};  // escaped on the wire: no end byte inside
    const Bytes laid = LaidReply(0x81, 0xEFE00, data);
    ReplyAssembler assembler;
    EXPECT_EQ(FeedAll(assembler, Wire(laid)), ReplyAssembler::Step::Ended);
    EXPECT_TRUE(assembler.HasEnded());
    EXPECT_EQ(assembler.Unescaped(), laid);
    // Bytes after the end change nothing.
    EXPECT_EQ(assembler.Feed(0x42), ReplyAssembler::Step::Ended);
    EXPECT_EQ(assembler.Unescaped(), laid);
}

// 0x03 bytes that arrive before any reply bytes are skipped rather than stored, so they cannot end
// the reply.
TEST(ReplyAssemblerTest, StrayEndBytesBeforeTheReplyDoNotCutItShort) {
    const Bytes laid = LaidReply(0x81, 0x98128, {90, 40});
    Bytes line = {0x03, 0x03};
    const Bytes wire = Wire(laid);
    line.insert(line.end(), wire.begin(), wire.end());
    ReplyAssembler assembler;
    EXPECT_EQ(assembler.Feed(0x03), ReplyAssembler::Step::Skipped);
    EXPECT_EQ(FeedAll(assembler, line), ReplyAssembler::Step::Ended);
    EXPECT_EQ(assembler.Unescaped(), laid);
}

// An end byte ends the reply only once fifteen bytes are stored. At fourteen it is skipped,
// neither stored nor ending anything.
TEST(ReplyAssemblerTest, EndByteCountsFromTheFifteenthStoredByte) {
    ReplyAssembler assembler;
    FeedAll(assembler, Bytes(14, 0x55));
    EXPECT_EQ(assembler.Feed(0x03), ReplyAssembler::Step::Skipped);
    EXPECT_EQ(assembler.Feed(0x55), ReplyAssembler::Step::Stored);
    EXPECT_EQ(assembler.Feed(0x03), ReplyAssembler::Step::Ended);
    EXPECT_EQ(assembler.Stored().size(), 15u);
}

// The buffer holds 10000 bytes. Any further byte, an end byte included, reports Overflow and
// nothing more is stored until Reset.
TEST(ReplyAssemblerTest, RefusesAReplyLongerThanItsBuffer) {
    ReplyAssembler assembler;
    EXPECT_EQ(FeedAll(assembler, Bytes(10000, 0x55)), ReplyAssembler::Step::Stored);
    EXPECT_EQ(assembler.Feed(0x56), ReplyAssembler::Step::Overflow);
    EXPECT_TRUE(assembler.HasOverflowed());
    EXPECT_EQ(assembler.Feed(0x03), ReplyAssembler::Step::Overflow);
    EXPECT_EQ(assembler.Stored().size(), 10000u);

    assembler.Reset();
    EXPECT_FALSE(assembler.HasOverflowed());
    EXPECT_EQ(FeedAll(assembler, Bytes(10000, 0x55)), ReplyAssembler::Step::Stored);
    EXPECT_EQ(assembler.Feed(0x03), ReplyAssembler::Step::Ended);  // a full buffer still takes its end
}

// ---- write data from the image ----------------------------------------------------------------------

TEST(ImageBytesTest, TakesEachAreaFromItsBaseAddress) {
    // Each area's offset is the address minus that area's base: 0x90800 - 0x90000 = 2048, the
    // start of the second capcode block.
    DataImage image;
    for (std::size_t i = 0; i < image.settingsShadow.size(); ++i) image.settingsShadow[i] = static_cast<Byte>(i);
    image.model = MakeModelBlock(image.settingsShadow);
    image.serial = MakeSerialBlock("SN0123456789");

    const Bytes settings = ImageBytes(image, ImageArea::Settings, 0x98000, 2048);
    EXPECT_TRUE(std::equal(settings.begin(), settings.end(), image.settingsShadow.begin()));
    const Bytes model = ImageBytes(image, ImageArea::Model, 0x99000, 20);
    EXPECT_TRUE(std::equal(model.begin(), model.end(), image.model.begin()));
    const Bytes serial = ImageBytes(image, ImageArea::Serial, 0xB0000, 16);
    EXPECT_TRUE(std::equal(serial.begin(), serial.end(), image.serial.begin()));

    const auto table = BytesOf(image.capcodes);
    const Bytes second = ImageBytes(image, ImageArea::Capcodes, 0x90800, 2048);
    EXPECT_TRUE(std::equal(second.begin(), second.end(), table.begin() + 2048));
}

TEST(ImageBytesTest, FifthCapcodeBlockIsPaddedPastTheTableEnd) {
    DataImage image;
    const auto table = BytesOf(image.capcodes);
    // 0x92000 is offset 8192, the fifth block, which holds 10000 - 8192 = 1808 table bytes
    // followed by 240 bytes of 0xFF up to 2048.
    const Bytes fifth = ImageBytes(image, ImageArea::Capcodes, 0x92000, 2048);
    ASSERT_EQ(fifth.size(), 2048u);
    EXPECT_TRUE(std::equal(fifth.begin(), fifth.begin() + 1808, table.begin() + 8192));
    EXPECT_TRUE(IsBlank(std::span(fifth).subspan(1808)));
}

}  // namespace
}  // namespace mq
