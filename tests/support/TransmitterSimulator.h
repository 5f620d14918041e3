// A stand-in for the MQ860 transmitter at the far end of a virtual serial line, for tests that run the
// program's device roads under Wine. It owns one COM port (the program opens the other end of the pair),
// answers on its own thread, keeps a device memory laid out as the transmitter's memory map, records every
// byte and request it received, and can be told to misbehave in the ways a real device or line does.
//
// Its frame parsing is written apart from the program's codec on purpose: a fault in either shows up as
// a disagreement between the two.
//
//   TransmitterSimulator device("COM6");          // the program uses COM5
//   device.SetFirmwareVersion(2, 99, false);
//   ... run the road ...
//   auto frames = device.Frames();                  // what the program sent
//   auto settings = device.Memory(0x98000, 2048);   // what it wrote
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "config/model/DataImage.h"

namespace mq::testing {

enum class RequestKind {
    CheckProbe,    // the connection dialog's single 0x0D
    Reset,         // "UXLVTKIO=" 0x0D
    ResetAndLink,  // 0x02 "RgixcbbgylRWBTBGOV=" 0x0D
    Frame,         // a framed command, well formed or not
    Noise,         // bytes that make none of the above
};

// One request as the device took it in.
struct ReceivedRequest {
    RequestKind kind = RequestKind::Noise;
    std::vector<Byte> raw{};     // as received; for a frame without its end byte
    bool answered = false;       // the device sent an answer or reply
    // Answered requests only: when the program wrote the request's first byte, and when the answer's
    // last byte had reached the program (over the modelled line when one is set).
    std::chrono::steady_clock::time_point writtenAt{};
    std::chrono::steady_clock::time_point answeredAt{};

    // Frames only. A frame that fails any check is recorded with the first failed check in `fault`, left
    // unexecuted and unanswered, as a device drops a damaged frame.
    bool valid = false;
    std::string fault{};
    Byte sequence = 0;
    Byte command = 0;
    std::uint32_t address = 0;
    std::uint16_t count = 0;
    std::vector<Byte> data{};    // write data
};

// How the device misbehaves. The default is a device that behaves.
struct TransmitterFaults {
    // Framed commands answered before the device goes dead (from the moment the faults are set): it then
    // neither carries out nor answers anything, probes and raw commands included. Negative: never;
    // 0: dead from the start.
    int framesBeforeSilence = -1;
    // The byte that stands for ACK everywhere: the check probe's answer, the raw commands' answer and the
    // second byte of the four-byte answer.
    Byte ackByte = 0x06;
    // Reads at exactly this address are answered with one data byte changed (the frame itself is sound).
    std::optional<std::uint32_t> corruptReadAt{};
    // Read replies carry more than 10000 bytes before their end byte: every one, or those of reads at
    // exactly this address.
    bool oversizedReadReplies = false;
    std::optional<std::uint32_t> oversizedReadAt{};
    // Models a line of this speed in both directions, 10 bits per byte; 0: no line, bytes cross at once.
    // The device takes a byte of the program in no earlier than one byte time after the byte before it,
    // answers a request only once its last byte has arrived so, and its answer reaches the program at
    // the same pace.
    unsigned paceBaud = 0;
};

class TransmitterSimulator {
public:
    static constexpr Byte kDefaultMajor = 3;
    static constexpr Byte kDefaultMinor = 0;
    static constexpr const char kDefaultSerialNumber[] = "SIM000000001";

    // Opens the port ("COM6") and starts answering. The memory starts as a healthy programmed device:
    // see LoadFactoryContents. Throws std::runtime_error when the port cannot be opened.
    explicit TransmitterSimulator(const std::string& portName);
    // Stops the thread and closes the port.
    ~TransmitterSimulator();

    TransmitterSimulator(const TransmitterSimulator&) = delete;
    TransmitterSimulator& operator=(const TransmitterSimulator&) = delete;

    // ---- faults of behaviour ----
    void SetFaults(const TransmitterFaults& faults);  // also restarts the count toward silence
    TransmitterFaults Faults() const;

    // ---- memory ----
    // Default capcode table at 0x90000, default settings record in a block of 0xFF at 0x98000, model
    // "MQ860EN" with the sum of that block, serial "SIM000000001" with a good checksum, the default RF
    // limits, firmware 3.00 without the "R" marker; everything else 0xFF.
    void LoadFactoryContents();
    // Bytes of the flat memory (0x00000..0xFFFFF; outside reads as 0xFF, writes there are lost). The two
    // blocks at 0xB0000 live apart from it (see SerialBlock and RfBlock).
    std::vector<Byte> Memory(std::uint32_t address, std::size_t count) const;
    void SetMemory(std::uint32_t address, std::span<const Byte> bytes);
    // Puts a settings record into the settings block (the rest 0xFF) with a model block whose sum fits it.
    void SetSettingsRecord(const SettingsRecord& record);
    // The two blocks at 0xB0000: a read or write with a count of 100 reaches the RF limits block, any
    // other count the serial block; an erase at 0xB0000 clears the serial block only.
    SerialBlock SerialBlockBytes() const;
    void SetSerialBlock(const SerialBlock& block);
    RfInfoBlock RfBlock() const;
    void SetRfBlock(const RfInfoBlock& block);

    // ---- faults of contents ----
    void SetModelName(const std::string& name);  // keeps the settings sum in the model block
    void BreakSettingsChecksum();                // the model block's sum no longer fits the settings
    void SetSerialNumber(const std::string& text);  // up to 14 characters, good checksum
    void BreakSerialChecksum();
    void BlankSerialBlock();
    void BlankRfBlock();
    void SetFirmwareVersion(Byte major, Byte minor, bool rMarker);

    // ---- what arrived ----
    std::vector<Byte> ReceivedBytes() const;
    std::vector<ReceivedRequest> Requests() const;
    std::vector<ReceivedRequest> Frames() const;  // the requests of kind Frame
    // Waits until at least `count` requests have been recorded (or the time-out passes); true if so.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;
    void ClearRecord();

private:
    enum class Collecting { Nothing, Reset, FrameOrResetAndLink };

    void Run();
    // Takes one received byte; returns what to send back, if anything. Called with the lock held.
    std::optional<std::vector<Byte>> Consume(Byte byte);
    std::optional<std::vector<Byte>> Finish(ReceivedRequest request);
    std::optional<std::vector<Byte>> HandleFrame(ReceivedRequest& request);
    std::vector<Byte> ReadReply(const ReceivedRequest& request);
    std::vector<Byte> ReadDevice(std::uint32_t address, std::size_t count) const;
    void Erase(std::uint32_t address);
    void Write(std::uint32_t address, const std::vector<Byte>& data);
    void RecordNoise(std::span<const Byte> bytes);
    bool Silent() const;
    using Clock = std::chrono::steady_clock;
    static Clock::duration ByteTime(unsigned baud);
    void SleepUntil(Clock::time_point when) const;
    void Send(const std::vector<Byte>& bytes, unsigned paceBaud);
    std::uint16_t SettingsSum() const;
    // Model name and the current settings sum into the model block; the caller holds the lock.
    void WriteModelBlock();

    void* port_ = nullptr;  // the Win32 handle; kept out of this header so tests need not see windows.h
    std::thread thread_;
    std::atomic<bool> stop_{false};

    mutable std::mutex mutex_;
    mutable std::condition_variable recorded_;
    TransmitterFaults faults_;
    int framesAnswered_ = 0;  // since the faults were set
    std::vector<Byte> memory_;
    SerialBlock serial_{};
    RfInfoBlock rf_{};
    std::vector<Byte> received_;
    std::vector<ReceivedRequest> requests_;
    Collecting collecting_ = Collecting::Nothing;
    std::vector<Byte> pending_;
};

}  // namespace mq::testing
