/*
 * Builds the frames sent to the device and takes its replies apart. A frame is laid out as start
 * byte, sequence, biased length, command and its complement, maker name, 24-bit address and its
 * complement, count, any write data, and a 16-bit sum of all those bytes; EncodeFrame then escapes
 * the frame and appends the end byte. Incoming bytes collect in ReplyAssembler until an end byte,
 * are unescaped, and are then read with ParseReadReply or ReplyData. ImageBytes supplies write
 * data from the DataImage areas.
 */
#include "config/model/DeviceFrame.h"

#include <stdexcept>

namespace mq {

namespace {

using namespace DeviceProtocol;

constexpr std::uint32_t kAddressMask = 0xFFFFFF;

// Little-endian, as are all multi-byte fields of a frame.
void PutU16(std::vector<Byte>& out, std::uint32_t value) {
    out.push_back(static_cast<Byte>(value & 0xFF));
    out.push_back(static_cast<Byte>((value >> 8) & 0xFF));
}

// Low 16 bits first, then the top byte: 0x98000 goes out as 00 80 09.
void PutU24(std::vector<Byte>& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    out.push_back(static_cast<Byte>((value >> 16) & 0xFF));
}

// Walks from the highest byte down so the result is little-endian: 00 80 09 with width 3 gives
// 0x98000.
std::uint32_t GetLE(std::span<const Byte> bytes, std::size_t offset, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = (value << 8) | bytes[offset + i];
    return value;
}

void CheckCount(std::size_t count) {
    // Throws before any frame is built or laid out, so an oversized count never reaches a frame.
    if (count > kMaxCount) throw std::length_error("device frame count too large");
}

// Base device address and bytes of each image area a write can take its data from.
std::span<const Byte> AreaBytes(const DataImage& image, ImageArea area, std::uint32_t& base) {
    // Serial, and any value outside the enum, falls through to the serial block. The settings area
    // is the 2048-byte shadow, not the 600-byte record.
    switch (area) {
        case ImageArea::Settings:
            base = DeviceMap::kSettingsBlock;
            return image.settingsShadow;
        case ImageArea::Capcodes:
            base = DeviceMap::kCapcodeArea;
            return BytesOf(image.capcodes);
        case ImageArea::Model:
            base = DeviceMap::kModelBlock;
            return image.model;
        case ImageArea::Serial:
            break;
    }
    base = DeviceMap::kSerialBlock;
    return image.serial;
}

}  // namespace

Byte FrameSequence::Next() {
    value_ = static_cast<Byte>(value_ + 1);
    // The sequence skips 0xFF: stepping from 0xFE restarts at kInitial.
    if (value_ == 0xFF) value_ = kInitial;
    return value_;
}

DeviceFrame LinkProbeFrame(Byte sequence) {
    // Probe and erase frames carry count 0 and no data.
    return DeviceFrame{sequence, DeviceCommand::LinkProbe, 0, 0, {}};
}

DeviceFrame EraseFrame(Byte sequence, std::uint32_t address) {
    return DeviceFrame{sequence, DeviceCommand::Erase, address, 0, {}};
}

DeviceFrame WriteFrame(Byte sequence, std::uint32_t address, std::span<const Byte> data) {
    CheckCount(data.size());
    // The count is the data size, checked before the narrowing cast.
    return DeviceFrame{sequence, DeviceCommand::Write, address, static_cast<std::uint16_t>(data.size()),
                       std::vector<Byte>(data.begin(), data.end())};
}

DeviceFrame ReadFrame(Byte sequence, std::uint32_t address, std::size_t count) {
    CheckCount(count);
    return DeviceFrame{sequence, DeviceCommand::Read, address, static_cast<std::uint16_t>(count), {}};
}

std::vector<Byte> LayOutFrame(const DeviceFrame& frame) {
    // Only a write carries its data; a read announces its count and nothing follows.
    const bool carriesData = frame.command == DeviceCommand::Write;
    const std::size_t dataSize = carriesData ? frame.data.size() : 0;
    // Checked again because a DeviceFrame can be filled in directly, without the factory
    // functions.
    CheckCount(frame.count);

    std::vector<Byte> out;
    out.reserve(FrameOffset::kData + dataSize + kChecksumSize);
    out.push_back(kFrameStart);
    out.push_back(frame.sequence);
    // The length field is the count plus kLengthBias; a read sets it from its count although no
    // data follows.
    PutU16(out, frame.count + kLengthBias);
    out.push_back(static_cast<Byte>(frame.command));
    out.push_back(CommandComplement(frame.command));
    out.insert(out.end(), kMakerName, kMakerName + kMakerNameSize);
    PutU24(out, frame.address & kAddressMask);
    // The address goes out twice, the second time bitwise inverted and masked to 24 bits.
    PutU24(out, ~frame.address & kAddressMask);
    PutU16(out, frame.count);
    if (carriesData) out.insert(out.end(), frame.data.begin(), frame.data.end());
    // The sum covers every byte laid out before it, start byte included.
    PutU16(out, FrameChecksum(out));
    return out;
}

std::vector<Byte> EncodeFrame(const DeviceFrame& frame) {
    // Escaping comes after the sum, so the sum covers the unescaped bytes. The end byte is
    // appended unescaped, so it is the only bare end byte on the wire.
    std::vector<Byte> wire = EscapeFrame(LayOutFrame(frame));
    wire.push_back(kFrameEnd);
    return wire;
}

std::uint16_t FrameChecksum(std::span<const Byte> bytes) {
    return Sum16(bytes);
}

std::vector<Byte> EscapeFrame(std::span<const Byte> bytes) {
    std::vector<Byte> out;
    out.reserve(bytes.size() + bytes.size() / 8 + 2);
    for (Byte b : bytes) {
        if (b == kFrameEnd || b == kEscape) {
            out.push_back(kEscape);
            // An end or escape byte is sent as the escape byte followed by its bitwise complement.
            out.push_back(static_cast<Byte>(~b));
        } else {
            out.push_back(b);
        }
    }
    return out;
}

std::vector<Byte> UnescapeFrame(std::span<const Byte> bytes) {
    std::vector<Byte> out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != kEscape) {
            out.push_back(bytes[i]);
        } else if (i + 1 < bytes.size()) {
            // Complementing again restores the byte; an escape byte at the very end has no partner
            // and is dropped.
            out.push_back(static_cast<Byte>(~bytes[++i]));
        }
    }
    return out;
}

bool IsAckAnswer(std::span<const Byte> answer) {
    // Only an answer of exactly kAnswerSize bytes with kAck at the ack index counts.
    return answer.size() == kAnswerSize && answer[kAnswerAckIndex] == kAck;
}

std::optional<ReadReply> ParseReadReply(std::span<const Byte> unescaped) {
    if (unescaped.size() < ReplyOffset::kData + kChecksumSize) return std::nullopt;
    const std::size_t checksumAt = unescaped.size() - kChecksumSize;
    ReadReply reply;
    reply.sequence = unescaped[ReplyOffset::kSequence];
    reply.command = unescaped[ReplyOffset::kCommand];
    reply.address = GetLE(unescaped, ReplyOffset::kAddress, 3);
    reply.count = static_cast<std::uint16_t>(GetLE(unescaped, ReplyOffset::kCount, 2));
    // The data span points into the caller's buffer, which must outlive the reply. The count field
    // is not compared with the data length.
    reply.data = unescaped.subspan(ReplyOffset::kData, checksumAt - ReplyOffset::kData);
    reply.checksum = static_cast<std::uint16_t>(GetLE(unescaped, checksumAt, 2));
    // A wrong sum is flagged in checksumMatches rather than rejected, leaving the decision to the
    // caller.
    reply.checksumMatches = reply.checksum == FrameChecksum(unescaped.first(checksumAt));
    return reply;
}

std::optional<std::span<const Byte>> ReplyData(std::span<const Byte> unescaped, std::size_t count) {
    // Tests the size before subtracting, so the unsigned difference cannot wrap; no sum is checked
    // here.
    if (unescaped.size() < ReplyOffset::kData || unescaped.size() - ReplyOffset::kData < count) return std::nullopt;
    return unescaped.subspan(ReplyOffset::kData, count);
}

ReplyAssembler::Step ReplyAssembler::Feed(Byte byte) {
    // Ended and Overflow stay set until Reset.
    if (state_ == Step::Ended || state_ == Step::Overflow) return state_;
    if (byte == kFrameEnd) {
        // An end byte that arrives before kMinStoredBeforeEnd bytes is dropped and assembly
        // continues.
        if (stored_.size() < kMinStoredBeforeEnd) return Step::Skipped;
        state_ = Step::Ended;
        return state_;
    }
    // A byte that arrives at a full buffer is dropped and ends assembly as Overflow.
    if (stored_.size() == kReceiveBufferSize) {
        state_ = Step::Overflow;
        return state_;
    }
    stored_.push_back(byte);
    return Step::Stored;
}

void ReplyAssembler::Reset() {
    // Must run before each new reply, since a finished state is sticky.
    stored_.clear();
    state_ = Step::Stored;
}

std::vector<Byte> ImageBytes(const DataImage& image, ImageArea area, std::uint32_t address, std::size_t count) {
    std::uint32_t base = 0;
    const std::span<const Byte> bytes = AreaBytes(image, area, base);
    std::vector<Byte> out(count, 0xFF);
    for (std::size_t i = 0; i < count; ++i) {
        // A signed 64-bit offset makes an address below the area base negative, so it is skipped.
        // Settings at 0x98128 with count 2 take shadow bytes 296 and 297; bytes outside the area
        // stay 0xFF.
        const std::int64_t offset = std::int64_t{address} + static_cast<std::int64_t>(i) - base;
        if (offset >= 0 && offset < static_cast<std::int64_t>(bytes.size())) out[i] = bytes[static_cast<std::size_t>(offset)];
    }
    return out;
}

}  // namespace mq
