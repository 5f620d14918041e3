// Byte logic of the transmitter's serial protocol: the framed commands (link probe, erase, write, read),
// their sequence counter, checksum and escaping, the parsing of the answers, and the raw reset commands.
// The port I/O and its polling waits live with the window code, which builds its loops on this codec:
//
//   Byte seq = sequence.Next();
//   port.Write(EncodeFrame(ReadFrame(seq, DeviceMap::kSettingsBlock, 2048)));
//   ReplyAssembler reply;
//   while (reply.Feed(port.ReadByte()) != ReplyAssembler::Step::Ended) ...   // polls and sleeps around it
//   auto data = ReplyData(reply.Unescaped(), 2048);
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "config/model/DataImage.h"

namespace mq {

namespace DeviceProtocol {
inline constexpr Byte kFrameStart = 0x02;
inline constexpr Byte kFrameEnd = 0x03;    // never escaped: it only ever ends a frame
inline constexpr Byte kEscape = 0x1B;      // followed by the complement of the byte it stands for
inline constexpr Byte kAck = 0x06;
inline constexpr Byte kCheckProbe = 0x0D;  // the connection dialog's one-byte probe, answered by kAck

inline constexpr char kMakerName[] = "Vantorelix";  // sent as its 10 characters, without the terminator
inline constexpr std::size_t kMakerNameSize = sizeof(kMakerName) - 1;

inline constexpr std::size_t kChecksumSize = 2;
inline constexpr std::size_t kAnswerSize = 4;        // answer to every command but a read
inline constexpr std::size_t kAnswerAckIndex = 1;    // where the answer carries kAck
inline constexpr std::size_t kReplyDataOffset = 14;  // data of a read reply, after unescaping
inline constexpr std::size_t kLengthBias = 10;       // the frame's length field is count + 10

// A read reply is collected in a buffer of this size (escaped bytes, end byte excluded).
inline constexpr std::size_t kReceiveBufferSize = 10000;
// An end byte counts only after this many stored bytes; earlier ones are line noise before the reply.
inline constexpr std::size_t kMinStoredBeforeEnd = 15;

// Largest data count a frame can carry: the length field (count + 10) must still fit in 16 bits.
inline constexpr std::size_t kMaxCount = 0xFFFF - kLengthBias;

// Raw commands of the reset buttons: no frame, no escaping.
inline constexpr std::array<Byte, 10> kResetCommand = {'U', 'X', 'L', 'V', 'T', 'K', 'I', 'O', '=', 0x0D};
inline constexpr std::array<Byte, 21> kResetAndLinkCommand = {0x02, 'R', 'g', 'i', 'x', 'c', 'b', 'b', 'g', 'y', 'l',
                                                              'R',  'W', 'B', 'T', 'B', 'G', 'O', 'V', '=', 0x0D};
}  // namespace DeviceProtocol

// Waits of the I/O loops that carry these frames: each poll sleeps, and a wait gives up after its limit.
namespace DeviceWaits {
inline constexpr int kFramePollMs = 50;        // a byte of an answer or reply
inline constexpr int kLinkProbePollMs = 3;     // a byte of the link probe's answer
inline constexpr int kFramePollLimit = 101;
inline constexpr int kRawAckPollMs = 10;       // the ACK of a raw reset command
inline constexpr int kRawAckPollLimit = 501;
inline constexpr int kCheckProbePollMs = 10;   // the connection dialog's probe
inline constexpr int kCheckProbePollLimit = 101;
}  // namespace DeviceWaits

// Byte offsets of a command frame before escaping.
namespace FrameOffset {
inline constexpr std::size_t kStart = 0;
inline constexpr std::size_t kSequence = 1;
inline constexpr std::size_t kLength = 2;             // u16: count + 10
inline constexpr std::size_t kCommand = 4;
inline constexpr std::size_t kCommandComplement = 5;
inline constexpr std::size_t kMaker = 6;
inline constexpr std::size_t kAddress = 16;           // 24 bits
inline constexpr std::size_t kAddressComplement = 19; // low 24 bits of ~address
inline constexpr std::size_t kCount = 22;             // u16
inline constexpr std::size_t kData = 24;              // write frames only; the checksum follows
}  // namespace FrameOffset

// Byte offsets of a read reply after unescaping (it carries no maker name).
namespace ReplyOffset {
inline constexpr std::size_t kStart = 0;
inline constexpr std::size_t kSequence = 1;
inline constexpr std::size_t kLength = 2;
inline constexpr std::size_t kCommand = 4;
inline constexpr std::size_t kCommandComplement = 5;
inline constexpr std::size_t kAddress = 6;
inline constexpr std::size_t kAddressComplement = 9;
inline constexpr std::size_t kCount = 12;
inline constexpr std::size_t kData = DeviceProtocol::kReplyDataOffset;
}  // namespace ReplyOffset

enum class DeviceCommand : Byte {
    Erase = 0x10,
    Write = 0x11,
    Read = 0x12,
    LinkProbe = 0x18,
};

// Every command travels with its bitwise complement so the device can tell a damaged one.
constexpr Byte CommandComplement(DeviceCommand command) {
    return static_cast<Byte>(~static_cast<Byte>(command));
}

// The frame sequence counter: one per program. It starts at 0x80 and steps before every frame, with
// 0xFF turned into 0x80, so frames carry 0x81 .. 0xFE, 0x80, 0x81, ...
class FrameSequence {
public:
    static constexpr Byte kInitial = 0x80;

    // Steps the counter and returns the value the next frame carries.
    Byte Next();
    // The value carried by the last frame (kInitial before the first); the verify failure shows it.
    Byte Current() const { return value_; }

private:
    Byte value_ = kInitial;
};

// One command before layout: `count` is what the frame announces; `data` goes with write frames only.
struct DeviceFrame {
    Byte sequence = 0;
    DeviceCommand command = DeviceCommand::LinkProbe;
    std::uint32_t address = 0;  // only the low 24 bits travel
    std::uint16_t count = 0;
    std::vector<Byte> data;
};

DeviceFrame LinkProbeFrame(Byte sequence);
DeviceFrame EraseFrame(Byte sequence, std::uint32_t address);
// Throws std::length_error when the data exceed DeviceProtocol::kMaxCount bytes.
DeviceFrame WriteFrame(Byte sequence, std::uint32_t address, std::span<const Byte> data);
// Throws std::length_error when the count exceeds DeviceProtocol::kMaxCount.
DeviceFrame ReadFrame(Byte sequence, std::uint32_t address, std::size_t count);

// The frame laid out with its checksum appended, not yet escaped.
std::vector<Byte> LayOutFrame(const DeviceFrame& frame);
// The bytes that go on the wire: the laid-out frame escaped, then one unescaped end byte.
std::vector<Byte> EncodeFrame(const DeviceFrame& frame);

// Sum of the bytes modulo 65536; frames carry it little-endian after the bytes it covers.
std::uint16_t FrameChecksum(std::span<const Byte> bytes);

// 0x03 -> 0x1B 0xFC and 0x1B -> 0x1B 0xE4; every other byte as it is.
std::vector<Byte> EscapeFrame(std::span<const Byte> bytes);
// The reverse: 0x1B takes the complement of the byte after it. An escape byte with nothing after it
// (a reply cut short) stands for no byte and is dropped.
std::vector<Byte> UnescapeFrame(std::span<const Byte> bytes);

// True for the four-byte answer of a link probe, erase or write that accepts the command.
bool IsAckAnswer(std::span<const Byte> answer);

// A read reply taken apart. Nothing in it is enforced: the device's own reply is trusted, as it always
// was; the fields are there for whoever wants to look.
struct ReadReply {
    Byte sequence = 0;
    Byte command = 0;
    std::uint32_t address = 0;
    std::uint16_t count = 0;         // as the header states it
    std::span<const Byte> data;      // everything between the header and the checksum
    std::uint16_t checksum = 0;      // as received
    bool checksumMatches = false;    // the received checksum is the sum of the bytes before it
};

// Takes an unescaped reply apart; nullopt when it is too short to hold a header and a checksum.
std::optional<ReadReply> ParseReadReply(std::span<const Byte> unescaped);

// The `count` data bytes of an unescaped read reply, taken from offset 14; nullopt when the reply is too
// short to hold them (copying them anyway would hand stale buffer bytes to the image).
std::optional<std::span<const Byte>> ReplyData(std::span<const Byte> unescaped, std::size_t count);

// Collects a read reply byte by byte, as the I/O loop receives it, and says when it has ended.
// The stored bytes are still escaped; the end byte is not stored.
class ReplyAssembler {
public:
    enum class Step {
        Stored,    // the byte belongs to the reply
        Skipped,   // an end byte too early to end a reply: line noise, dropped
        Ended,     // the end byte: the reply is complete
        Overflow,  // the reply is longer than the receive buffer: a failed receive, never a longer buffer
    };

    // Feeds one received byte. Once the reply has ended or overflowed, further bytes change nothing and
    // the same step is returned until Reset.
    Step Feed(Byte byte);

    bool HasEnded() const { return state_ == Step::Ended; }
    bool HasOverflowed() const { return state_ == Step::Overflow; }
    std::span<const Byte> Stored() const { return stored_; }
    std::vector<Byte> Unescaped() const { return UnescapeFrame(stored_); }
    void Reset();

private:
    std::vector<Byte> stored_;
    Step state_ = Step::Stored;
};

// Where the data of a write frame come from: an area of the image and the device address of its start.
enum class ImageArea {
    Settings = 1,  // the 2048-byte settings shadow at 0x98000
    Capcodes = 2,  // the capcode table at 0x90000
    Model = 3,     // the model block at 0x99000
    Serial = 4,    // the serial-number block at 0xB0000
};

// `count` bytes of the image area for a write at `address`: the area's bytes from (address - base).
// Bytes that lie outside the area read as 0xFF, the device's erased state: the fifth capcode block
// covers table bytes 8192..10239 but the table ends at 9999.
std::vector<Byte> ImageBytes(const DataImage& image, ImageArea area, std::uint32_t address, std::size_t count);

}  // namespace mq
