/*
 * Plays the transmitter at the far end of a serial port, so the program's protocol code can be
 * driven and checked without the device. A background thread, started by the constructor, reads
 * whatever has arrived and feeds each byte under the mutex to Consume. Consume is a small state
 * machine that recognises a carriage-return probe, a reset text, a reset-and-link text and escaped
 * frames between a start byte and an end byte. Each recognised request, or run of noise, is
 * appended to the record; frames erase, write or read the modelled memory, serial block and RF
 * block before an answer is written back, optionally paced to a line speed. The test thread sets
 * contents and faults and reads the record through accessors that take the same mutex, and can
 * wait on the condition variable signalled after every byte.
 */
#include "tests/support/TransmitterSimulator.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace mq::testing {

namespace {

// The device's view of the protocol, kept apart from the program's codec so the two check each other.
constexpr Byte kStx = 0x02;
constexpr Byte kEtx = 0x03;
constexpr Byte kEsc = 0x1B;
constexpr Byte kCarriageReturn = 0x0D;
constexpr Byte kCmdErase = 0x10;
constexpr Byte kCmdWrite = 0x11;
constexpr Byte kCmdRead = 0x12;
constexpr Byte kCmdProbe = 0x18;
constexpr char kMaker[] = "Vantorelix";
constexpr std::size_t kMakerLength = 10;
constexpr std::size_t kCommandHeader = 24;  // bytes before a write's data
constexpr std::size_t kReplyHeader = 14;
constexpr const char kResetText[] = "UXLVTKIO=\r";
constexpr const char kResetAndLinkText[] = "\x02RgixcbbgylRWBTBGOV=\r";

constexpr std::size_t kMemorySize = 0x100000;
constexpr std::size_t kLongestFrame = 70000;    // more without an end byte is noise, not a frame
// With an oversized-reply fault, read replies carry at least this many data bytes, padded with the
// filler.
constexpr std::size_t kOversizedReplyData = 10100;
constexpr Byte kOversizeFiller = 0x55;
// Under Wine a read that waits for its first byte returns only when its whole time-out has passed, which
// would make the device hear every request late: reads return at once, and an empty one sleeps briefly.
constexpr DWORD kIdleSleepMs = 1;
// Wait after a failed read, once the port's error state has been cleared, so a broken line does
// not spin.
constexpr DWORD kErrorSleepMs = 20;

std::span<const Byte> TextBytes(const char* text) {
    return {reinterpret_cast<const Byte*>(text), std::strlen(text)};
}

bool IsPrefixOf(const std::vector<Byte>& bytes, std::span<const Byte> whole) {
    // True while `bytes` so far matches the start of `whole`, so a partly received text is still a
    // candidate.
    return bytes.size() <= whole.size() && std::equal(bytes.begin(), bytes.end(), whole.begin());
}

// Little-endian field of `width` bytes starting at `at`; the caller must know those bytes exist.
unsigned Le(const std::vector<Byte>& b, std::size_t at, int width) {
    unsigned v = 0;
    for (int i = 0; i < width; ++i) v |= unsigned{b[at + i]} << (8 * i);
    return v;
}

void AppendLe(std::vector<Byte>& out, unsigned value, int width) {
    for (int i = 0; i < width; ++i) out.push_back(static_cast<Byte>(value >> (8 * i)));
}

unsigned ByteSum(std::span<const Byte> bytes) {
    unsigned sum = 0;
    for (Byte b : bytes) sum += b;
    // Only the low 16 bits of the plain byte sum are kept, the width of every checksum field here.
    return sum & 0xFFFF;
}

// Decodes the escaped body of a frame. False when it ends inside an escape pair.
bool DecodeEscapes(const std::vector<Byte>& wire, std::vector<Byte>& out) {
    out.clear();
    bool escaped = false;
    for (Byte b : wire) {
        if (escaped) {
            // An escape byte is followed by the original byte inverted: 0x1B 0xFC decodes to 0x03.
            out.push_back(static_cast<Byte>(b ^ 0xFF));
            escaped = false;
        } else if (b == kEsc) {
            escaped = true;
        } else {
            out.push_back(b);
        }
    }
    return !escaped;
}

std::vector<Byte> EncodeEscapes(const std::vector<Byte>& plain) {
    std::vector<Byte> out;
    for (Byte b : plain) {
        // Only the end and escape bytes are escaped, so a start byte inside a body goes out as it
        // is and an unescaped end byte only ever closes a frame.
        if (b == kEtx || b == kEsc) {
            out.push_back(kEsc);
            out.push_back(static_cast<Byte>(b ^ 0xFF));
        } else {
            out.push_back(b);
        }
    }
    return out;
}

// First check a frame fails, or an empty text when it passes them all; fills the request's fields.
std::string CheckFrame(const std::vector<Byte>& f, ReceivedRequest& r) {
    // The fields are read before the checks, so a frame that fails still records its sequence,
    // command, address and count; the length test keeps every offset read here inside the frame.
    if (f.size() < kCommandHeader + 2) return "frame too short";
    r.sequence = f[1];
    r.command = f[4];
    // Layout: start byte, sequence, 2-byte length, command and its complement, maker name at 6,
    // 3-byte address at 16 and its complement at 19, 2-byte count at 22, then the data and a
    // 2-byte sum.
    r.address = Le(f, 16, 3);
    r.count = static_cast<std::uint16_t>(Le(f, 22, 2));
    if (f[0] != kStx) return "no start byte";
    if (f[5] != static_cast<Byte>(f[4] ^ 0xFF)) return "command complement";
    if (std::memcmp(f.data() + 6, kMaker, kMakerLength) != 0) return "maker name";
    if (Le(f, 19, 3) != (~r.address & 0xFFFFFF)) return "address complement";
    // The length field is the count plus 10, kept to 16 bits: a read of 256 bytes carries 266.
    if (Le(f, 2, 2) != ((r.count + 10u) & 0xFFFF)) return "length field";
    if (r.command != kCmdErase && r.command != kCmdWrite && r.command != kCmdRead && r.command != kCmdProbe)
        return "unknown command";
    // Only a write carries data: a write of 4 bytes must decode to 24 + 4 + 2 = 30 bytes, and
    // every other command to 26.
    const std::size_t carried = r.command == kCmdWrite ? r.count : 0;
    if (f.size() != kCommandHeader + carried + 2) return "frame size does not fit its count";
    const std::size_t sumAt = f.size() - 2;
    // The sum covers every decoded byte before it, the start byte included.
    if (Le(f, sumAt, 2) != ByteSum(std::span(f).first(sumAt))) return "checksum";
    r.data.assign(f.begin() + kCommandHeader, f.begin() + static_cast<std::ptrdiff_t>(sumAt));
    return {};
}

ReceivedRequest Request(RequestKind kind, std::vector<Byte> raw) {
    ReceivedRequest request;
    request.kind = kind;
    request.raw = std::move(raw);
    return request;
}

std::wstring PortPath(const std::string& name) {
    std::wstring path = L"\\\\.\\";
    for (char c : name) path.push_back(static_cast<wchar_t>(c));
    return path;
}

HANDLE OpenPort(const std::string& name) {
    HANDLE h = CreateFileW(PortPath(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    // A share mode of 0 opens the port exclusively, so a port another handle holds fails here.
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("simulator: cannot open " + name);
    DCB dcb{};
    dcb.DCBlength = sizeof(dcb);
    // Raw 8-bit bytes with no flow control: a terminal-style line would eat or translate the 0x0D probe.
    bool ok = GetCommState(h, &dcb);
    if (ok) {
        dcb.BaudRate = CBR_19200;
        dcb.fBinary = TRUE;
        dcb.fParity = FALSE;
        dcb.fOutxCtsFlow = FALSE;
        dcb.fOutxDsrFlow = FALSE;
        dcb.fDtrControl = DTR_CONTROL_ENABLE;
        dcb.fDsrSensitivity = FALSE;
        dcb.fOutX = FALSE;
        dcb.fInX = FALSE;
        dcb.fErrorChar = FALSE;
        dcb.fNull = FALSE;
        dcb.fRtsControl = RTS_CONTROL_DISABLE;
        dcb.fAbortOnError = FALSE;
        dcb.ByteSize = 8;
        dcb.Parity = NOPARITY;
        dcb.StopBits = ONESTOPBIT;
        ok = SetCommState(h, &dcb);
    }
    // A read returns at once with whatever has arrived.
    COMMTIMEOUTS timeouts{MAXDWORD, 0, 0, 0, 0};
    // Zero write totals leave writes without a time-out. Both buffers are purged so bytes left
    // from an earlier use of the port are not taken as requests.
    ok = ok && SetCommTimeouts(h, &timeouts) && PurgeComm(h, PURGE_RXCLEAR | PURGE_TXCLEAR);
    if (!ok) {
        CloseHandle(h);
        throw std::runtime_error("simulator: cannot set up " + name);
    }
    return h;
}

}  // namespace

// Memory starts erased (0xFF), and the factory contents are in place before the port opens and the
// thread starts, so the first byte the program sends meets a complete device.
TransmitterSimulator::TransmitterSimulator(const std::string& portName) : memory_(kMemorySize, 0xFF) {
    LoadFactoryContents();
    port_ = OpenPort(portName);
    thread_ = std::thread([this] { Run(); });
}

TransmitterSimulator::~TransmitterSimulator() {
    // Because reads return at once, the loop sees the stop flag within a sleep step and join does
    // not hang; the port is closed only after the thread has ended.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    CloseHandle(static_cast<HANDLE>(port_));
}

// ---- the line ---------------------------------------------------------------------------------------

void TransmitterSimulator::Run() {
    HANDLE h = static_cast<HANDLE>(port_);
    std::array<Byte, 4096> buffer;
    // When the modelled line has carried the last byte it took in: a pseudo-terminal hands over the
    // program's bytes the moment they are written, a paced line one byte time after the one before.
    Clock::time_point lineFree{};
    // When the program wrote the first byte since the last answer.
    std::optional<Clock::time_point> requestWritten;
    while (!stop_) {
        DWORD got = 0;
        // A failed read clears the port's error state and waits before trying again.
        if (!ReadFile(h, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
            ClearCommError(h, nullptr, nullptr);
            Sleep(kErrorSleepMs);
            continue;
        }
        if (got == 0) {
            Sleep(kIdleSleepMs);
            continue;
        }
        const Clock::time_point written = Clock::now();
        // Bytes are handled one at a time so that an answer goes out as soon as the byte
        // completing a request is seen, even when more bytes arrived in the same read.
        for (DWORD i = 0; i < got && !stop_; ++i) {
            std::optional<std::vector<Byte>> answer;
            unsigned pace = 0;
            {
                // The byte is recorded and consumed under the lock, and the pace setting is
                // copied, so that Send and the sleeps below run without holding it.
                std::lock_guard lock(mutex_);
                received_.push_back(buffer[i]);
                answer = Consume(buffer[i]);
                pace = faults_.paceBaud;
            }
            // Wakes WaitForRequests after every byte; that function checks the request count
            // itself.
            recorded_.notify_all();
            if (!requestWritten) requestWritten = written;
            // Every byte of one read is stamped with the same arrival time. The line becomes free
            // one byte time after the later of that time and the previous byte's end, so 10 bytes
            // at 9600 baud push it about 10.4 ms ahead.
            if (pace != 0) lineFree = std::max(lineFree, written) + ByteTime(pace);
            if (!answer) continue;
            // The device hears a request only when its last byte has crossed the line.
            if (pace != 0) SleepUntil(lineFree);
            Send(*answer, pace);
            {
                std::lock_guard lock(mutex_);
                // The record may have been cleared meanwhile; only this thread adds to it.
                if (!requests_.empty()) {
                    // The answered request is the last one pushed, since Finish and HandleFrame
                    // append it before returning its answer.
                    requests_.back().writtenAt = *requestWritten;
                    requests_.back().answeredAt = Clock::now();
                }
            }
            // Only an answer ends the request's timing; the next byte starts a new one.
            requestWritten.reset();
        }
    }
}

TransmitterSimulator::Clock::duration TransmitterSimulator::ByteTime(unsigned baud) {
    // Ten bit times a byte (start, eight data, stop): 19200 baud gives 520833 ns. It is called
    // only with a non-zero baud.
    return std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(10'000'000'000ull / baud));
}

// Sleeps in short steps, so that a stop request is seen even while a slow line is modelled.
void TransmitterSimulator::SleepUntil(Clock::time_point when) const {
    constexpr auto kStep = std::chrono::milliseconds(20);
    while (!stop_ && Clock::now() < when) std::this_thread::sleep_until(std::min(when, Clock::now() + kStep));
}

void TransmitterSimulator::Send(const std::vector<Byte>& bytes, unsigned paceBaud) {
    HANDLE h = static_cast<HANDLE>(port_);
    if (paceBaud == 0) {
        DWORD written = 0;
        // Without pacing, the whole answer is written in one call.
        WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        return;
    }
    // A pseudo-terminal has no line speed: hand the bytes over a few milliseconds' worth at a time, each
    // group when the last of its bytes would have arrived over a line of this speed.
    const auto start = Clock::now();
    // Bytes in about 5 ms of line time: 19200 / 10 / 200 gives 9 bytes a group. Below 2000 baud
    // the result is 0, and the floor of 1 sends the bytes singly.
    const std::size_t chunk = std::max<std::size_t>(1, paceBaud / 10 / 200);
    for (std::size_t sent = 0; sent < bytes.size() && !stop_; sent += chunk) {
        const std::size_t n = std::min(chunk, bytes.size() - sent);
        // Times are measured from `start`, not from the previous write, so late wake-ups do not
        // add up over the answer.
        SleepUntil(start + ByteTime(paceBaud) * static_cast<long>(sent + n));
        if (stop_) break;
        DWORD written = 0;
        WriteFile(h, bytes.data() + sent, static_cast<DWORD>(n), &written, nullptr);
    }
}

// ---- requests ---------------------------------------------------------------------------------------

std::optional<std::vector<Byte>> TransmitterSimulator::Consume(Byte byte) {
    switch (collecting_) {
        case Collecting::Nothing:
            // A lone carriage return between requests is the probe and completes at once.
            if (byte == kCarriageReturn) return Finish(Request(RequestKind::CheckProbe, {byte}));
            // The start byte may open a frame or the reset-and-link text, which also begins with
            // it; the first byte of the reset text opens only that text. Anything else is noise.
            if (byte == kStx || byte == kResetText[0]) {
                collecting_ = byte == kStx ? Collecting::FrameOrResetAndLink : Collecting::Reset;
                pending_ = {byte};
            } else {
                RecordNoise(std::span(&byte, 1));
            }
            return std::nullopt;

        case Collecting::Reset: {
            pending_.push_back(byte);
            const auto command = TextBytes(kResetText);
            if (IsPrefixOf(pending_, command)) {
                // A proper prefix waits for more bytes; the whole text is the reset.
                if (pending_.size() < command.size()) return std::nullopt;
                collecting_ = Collecting::Nothing;
                return Finish(Request(RequestKind::Reset, std::exchange(pending_, {})));
            }
            // Not the reset after all: what came before this byte was noise; the byte may start something.
            RecordNoise(std::span(pending_).first(pending_.size() - 1));
            collecting_ = Collecting::Nothing;
            pending_.clear();
            // The byte that broke the match is consumed again from the idle state, since it may be
            // a probe or start a new request.
            return Consume(byte);
        }

        case Collecting::FrameOrResetAndLink: {
            // The first end byte seen closes the frame, because bodies carry their own end bytes
            // escaped.
            if (byte == kEtx) {
                ReceivedRequest request = Request(RequestKind::Frame, std::exchange(pending_, {}));
                collecting_ = Collecting::Nothing;
                return HandleFrame(request);
            }
            pending_.push_back(byte);
            const auto command = TextBytes(kResetAndLinkText);
            // The reset-and-link text is accepted only at its exact length; a shorter match keeps
            // collecting, because the same bytes could still be the start of a frame.
            if (pending_.size() == command.size() && IsPrefixOf(pending_, command)) {
                collecting_ = Collecting::Nothing;
                return Finish(Request(RequestKind::ResetAndLink, std::exchange(pending_, {})));
            }
            // After more than kLongestFrame bytes with no end byte, the collected bytes are
            // recorded as noise and the collector goes idle.
            if (pending_.size() > kLongestFrame) {
                RecordNoise(pending_);
                collecting_ = Collecting::Nothing;
                pending_.clear();
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// A probe or raw reset: answered with the ACK byte alone.
std::optional<std::vector<Byte>> TransmitterSimulator::Finish(ReceivedRequest request) {
    // A silent device still records the request, marked unanswered, and returns no answer.
    request.answered = !Silent();
    requests_.push_back(std::move(request));
    if (!requests_.back().answered) return std::nullopt;
    return std::vector<Byte>{faults_.ackByte};
}

std::optional<std::vector<Byte>> TransmitterSimulator::HandleFrame(ReceivedRequest& request) {
    std::vector<Byte> frame;
    // A fault text names why the frame was rejected; an empty one marks it valid.
    if (!DecodeEscapes(request.raw, frame)) {
        request.fault = "ends inside an escape";
    } else {
        request.fault = CheckFrame(frame, request);
    }
    request.valid = request.fault.empty();
    std::optional<std::vector<Byte>> answer;
    // Only a valid frame, while the device is not silent, changes memory or gets an answer; an
    // invalid or unanswered frame is still recorded with its fault.
    if (request.valid && !Silent()) {
        switch (request.command) {
            case kCmdErase: Erase(request.address); break;
            case kCmdWrite: Write(request.address, request.data); break;
            default: break;
        }
        // Erase, write and probe frames are answered with the start byte, the ACK byte from the
        // faults, the request's sequence and the end byte; a read gets its data reply.
        answer = request.command == kCmdRead ? ReadReply(request)
                                             : std::vector<Byte>{kStx, faults_.ackByte, request.sequence, kEtx};
        request.answered = true;
        // Only answered frames count toward the silence threshold; probes and resets do not.
        ++framesAnswered_;
    }
    requests_.push_back(std::move(request));
    return answer;
}

std::vector<Byte> TransmitterSimulator::ReadReply(const ReceivedRequest& request) {
    std::vector<Byte> data = ReadDevice(request.address, request.count);
    // The corruption flips bits of the middle byte after the data is read, so the reply's sum
    // still matches the corrupted data.
    if (faults_.corruptReadAt == request.address && !data.empty()) data[data.size() / 2] ^= 0x5A;
    // Padding keeps the real data at the front and only lengthens a shorter reply to 10100 bytes;
    // the count and length fields below follow the padded size.
    if (faults_.oversizedReadReplies || faults_.oversizedReadAt == request.address)
        data.resize(std::max(data.size(), kOversizedReplyData), kOversizeFiller);

    // The reply mirrors a request without the maker name: sequence, length (data + 10), command
    // and complement, address and complement, count, data, sum.
    std::vector<Byte> reply = {kStx, request.sequence};
    AppendLe(reply, static_cast<unsigned>(data.size() + 10), 2);
    reply.push_back(kCmdRead);
    reply.push_back(static_cast<Byte>(kCmdRead ^ 0xFF));
    AppendLe(reply, request.address, 3);
    AppendLe(reply, ~request.address & 0xFFFFFF, 3);
    AppendLe(reply, static_cast<unsigned>(data.size()), 2);
    reply.insert(reply.end(), data.begin(), data.end());
    // The sum is taken before escaping, over every byte from the start byte on; the end byte is
    // appended after escaping, so it stays unescaped.
    AppendLe(reply, ByteSum(reply), 2);
    std::vector<Byte> wire = EncodeEscapes(reply);
    wire.push_back(kEtx);
    return wire;
}

void TransmitterSimulator::RecordNoise(std::span<const Byte> bytes) {
    if (bytes.empty()) return;
    // Noise joins the last record entry when that entry is noise; otherwise a new default entry is
    // started.
    if (requests_.empty() || requests_.back().kind != RequestKind::Noise) requests_.push_back({});
    requests_.back().raw.insert(requests_.back().raw.end(), bytes.begin(), bytes.end());
}

bool TransmitterSimulator::Silent() const {
    // A negative framesBeforeSilence never silences; 0 silences from the first frame, and 3
    // silences after three answered frames.
    return faults_.framesBeforeSilence >= 0 && framesAnswered_ >= faults_.framesBeforeSilence;
}

// ---- device memory ----------------------------------------------------------------------------------

std::vector<Byte> TransmitterSimulator::ReadDevice(std::uint32_t address, std::size_t count) const {
    // The serial block address is not backed by memory_. A read of exactly kRfInfoBlockSize bytes
    // returns the RF block, and any other count returns the serial block, with 0xFF past its end.
    if (address == DeviceMap::kSerialBlock) {
        std::vector<Byte> out(count, 0xFF);
        if (count == kRfInfoBlockSize) {
            const auto rf = BytesOf(rf_);
            std::copy(rf.begin(), rf.end(), out.begin());
        } else {
            std::copy_n(serial_.begin(), std::min(count, serial_.size()), out.begin());
        }
        return out;
    }
    std::vector<Byte> out(count, 0xFF);
    // Bytes beyond the modelled memory read as 0xFF, like erased memory.
    for (std::size_t i = 0; i < count; ++i) {
        if (address + i < memory_.size()) out[i] = memory_[address + i];
    }
    return out;
}

void TransmitterSimulator::Erase(std::uint32_t address) {
    auto clear = [this](std::uint32_t from, std::size_t n) {
        for (std::size_t i = 0; i < n && from + i < memory_.size(); ++i) memory_[from + i] = 0xFF;
    };
    // Erasing at the capcode area clears every capcode block and also the settings block; the
    // model block, with its stored sum, is left as it is.
    if (address == DeviceMap::kCapcodeArea) {
        clear(DeviceMap::kCapcodeArea, DeviceMap::kCapcodeBlockCount * DeviceMap::kBlockSize);
        clear(DeviceMap::kSettingsBlock, DeviceMap::kBlockSize);
    } else if (address == DeviceMap::kSerialBlock) {
        serial_.fill(0xFF);
    } else {
        // Any other address erases one block from that address, cut off at the end of memory.
        clear(address, DeviceMap::kBlockSize);
    }
}

void TransmitterSimulator::Write(std::uint32_t address, const std::vector<Byte>& data) {
    if (address == DeviceMap::kSerialBlock) {
        // At the serial block address, data exactly kRfInfoBlockSize long replaces the RF block;
        // other data replaces the first bytes of the serial block, and the rest of that block
        // keeps its contents.
        if (data.size() == kRfInfoBlockSize) {
            std::memcpy(&rf_, data.data(), kRfInfoBlockSize);
        } else {
            std::copy_n(data.begin(), std::min(data.size(), serial_.size()), serial_.begin());
        }
        return;
    }
    // Writes past the end of memory are dropped.
    for (std::size_t i = 0; i < data.size() && address + i < memory_.size(); ++i) memory_[address + i] = data[i];
}

std::uint16_t TransmitterSimulator::SettingsSum() const {
    // Callers hold the lock; this reads memory_ without taking it.
    return static_cast<std::uint16_t>(
        ByteSum(std::span(memory_).subspan(DeviceMap::kSettingsBlock, DeviceMap::kBlockSize)));
}

void TransmitterSimulator::LoadFactoryContents() {
    {
        // The lock is released before SetSerialNumber and SetFirmwareVersion, since each of them
        // takes it itself.
        std::lock_guard lock(mutex_);
        std::fill(memory_.begin(), memory_.end(), Byte{0xFF});
        const CapcodeTable capcodes = DefaultCapcodeTable();
        const auto table = BytesOf(capcodes);
        std::copy(table.begin(), table.end(), memory_.begin() + DeviceMap::kCapcodeArea);
        const SettingsRecord settings = DefaultSettings();
        const auto record = BytesOf(settings);
        std::copy(record.begin(), record.end(), memory_.begin() + DeviceMap::kSettingsBlock);
        // Written after the settings, since the model block stores their sum.
        WriteModelBlock();
        rf_ = DefaultRfInfo();
    }
    SetSerialNumber(kDefaultSerialNumber);
    SetFirmwareVersion(kDefaultMajor, kDefaultMinor, false);
}

std::vector<Byte> TransmitterSimulator::Memory(std::uint32_t address, std::size_t count) const {
    std::lock_guard lock(mutex_);
    std::vector<Byte> out(count, 0xFF);
    // As in ReadDevice, bytes past the end come back as 0xFF.
    for (std::size_t i = 0; i < count && address + i < memory_.size(); ++i) out[i] = memory_[address + i];
    return out;
}

void TransmitterSimulator::SetMemory(std::uint32_t address, std::span<const Byte> bytes) {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < bytes.size() && address + i < memory_.size(); ++i) memory_[address + i] = bytes[i];
}

SerialBlock TransmitterSimulator::SerialBlockBytes() const {
    std::lock_guard lock(mutex_);
    return serial_;
}

void TransmitterSimulator::SetSerialBlock(const SerialBlock& block) {
    std::lock_guard lock(mutex_);
    serial_ = block;
}

RfInfoBlock TransmitterSimulator::RfBlock() const {
    std::lock_guard lock(mutex_);
    return rf_;
}

void TransmitterSimulator::SetRfBlock(const RfInfoBlock& block) {
    std::lock_guard lock(mutex_);
    rf_ = block;
}

// ---- faults -----------------------------------------------------------------------------------------

void TransmitterSimulator::SetFaults(const TransmitterFaults& faults) {
    std::lock_guard lock(mutex_);
    faults_ = faults;
    // Setting faults restarts the silence count, so framesBeforeSilence counts from this call.
    framesAnswered_ = 0;
}

TransmitterFaults TransmitterSimulator::Faults() const {
    std::lock_guard lock(mutex_);
    return faults_;
}

void TransmitterSimulator::SetModelName(const std::string& name) {
    std::lock_guard lock(mutex_);
    Byte* model = memory_.data() + DeviceMap::kModelBlock;
    // The name field is 15 bytes, zero-filled: a longer name is cut off, and a 15-byte one has no
    // terminating zero.
    std::fill_n(model, 15, Byte{0});
    std::memcpy(model, name.data(), std::min<std::size_t>(name.size(), 15));
}

void TransmitterSimulator::BreakSettingsChecksum() {
    std::lock_guard lock(mutex_);
    // Off by one in each byte, and never 0xFF: a 0xFF there means "no sum" and skips the test.
    const std::uint16_t sum = SettingsSum();
    // The stored sum sits in the model block at 15 (low) and 16 (high). Example: sum 0x12FE gives
    // low 0xFF, which becomes 0x00, and high 0x13.
    Byte low = static_cast<Byte>((sum & 0xFF) + 1);
    Byte high = static_cast<Byte>((sum >> 8) + 1);
    if (low == 0xFF) low = 0x00;
    if (high == 0xFF) high = 0x00;
    memory_[DeviceMap::kModelBlock + 15] = low;
    memory_[DeviceMap::kModelBlock + 16] = high;
}

void TransmitterSimulator::SetSerialNumber(const std::string& text) {
    std::lock_guard lock(mutex_);
    // The block is zeroed before the text, so a short number is padded with zeros and its sum
    // counts only the text bytes.
    serial_.fill(0);
    std::memcpy(serial_.data(), text.data(), std::min<std::size_t>(text.size(), kSerialNumberLength));
    const unsigned sum = ByteSum(std::span(serial_).first(kSerialNumberLength));
    serial_[14] = static_cast<Byte>(sum >> 8);  // high byte first in this block
    serial_[15] = static_cast<Byte>(sum & 0xFF);
}

void TransmitterSimulator::BreakSerialChecksum() {
    std::lock_guard lock(mutex_);
    // Flips the lowest bit of the sum's low byte and leaves the number itself intact.
    serial_[15] ^= 0x01;
}

void TransmitterSimulator::BlankSerialBlock() {
    std::lock_guard lock(mutex_);
    serial_.fill(0xFF);
}

void TransmitterSimulator::BlankRfBlock() {
    std::lock_guard lock(mutex_);
    // An all-0xFF RF block reads back like erased memory.
    std::memset(&rf_, 0xFF, sizeof(rf_));
}

void TransmitterSimulator::SetFirmwareVersion(Byte major, Byte minor, bool rMarker) {
    std::lock_guard lock(mutex_);
    Byte* version = memory_.data() + DeviceMap::kVersion;
    // The 16-byte version field is reset to 0xFF first, so without the marker the third byte stays
    // 0xFF.
    std::fill_n(version, 16, Byte{0xFF});
    version[0] = major;
    version[1] = minor;
    if (rMarker) version[2] = 'R';
}

// ---- the record -------------------------------------------------------------------------------------

std::vector<Byte> TransmitterSimulator::ReceivedBytes() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<ReceivedRequest> TransmitterSimulator::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<ReceivedRequest> TransmitterSimulator::Frames() const {
    std::lock_guard lock(mutex_);
    std::vector<ReceivedRequest> frames;
    std::copy_if(requests_.begin(), requests_.end(), std::back_inserter(frames),
                 [](const ReceivedRequest& r) { return r.kind == RequestKind::Frame; });
    return frames;
}

bool TransmitterSimulator::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // False when fewer than `count` requests were recorded before the time-out; noise entries
    // count too.
    return recorded_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

void TransmitterSimulator::ClearRecord() {
    std::lock_guard lock(mutex_);
    // The collector's state is left alone, so a request that is partly received stays in progress.
    received_.clear();
    requests_.clear();
}

void TransmitterSimulator::WriteModelBlock() {
    // Callers hold the lock. The model name is written, and the current settings sum is stored
    // after it, low byte first.
    Byte* model = memory_.data() + DeviceMap::kModelBlock;
    std::fill_n(model, 15, Byte{0});
    std::memcpy(model, kModelName, std::strlen(kModelName));
    const std::uint16_t sum = SettingsSum();
    model[15] = static_cast<Byte>(sum & 0xFF);
    model[16] = static_cast<Byte>(sum >> 8);
}

void TransmitterSimulator::SetSettingsRecord(const SettingsRecord& record) {
    std::lock_guard lock(mutex_);
    const auto block = memory_.begin() + DeviceMap::kSettingsBlock;
    // The whole block is erased first, so bytes the record does not cover read as 0xFF and enter
    // the sum as such.
    std::fill_n(block, DeviceMap::kBlockSize, Byte{0xFF});
    const auto bytes = BytesOf(record);
    std::copy(bytes.begin(), bytes.end(), block);
    WriteModelBlock();
}

}  // namespace mq::testing
