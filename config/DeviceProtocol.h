// The I/O side of the transmitter's frame protocol over the main device port: sending framed commands and
// raw reset commands, receiving answers and read replies with polling waits that keep the window alive,
// the program-wide frame sequence counter and error flag, and the progress-bar accounting.
//
// Everything runs on the GUI thread. The waits pump pending window messages between polls, so the caller
// must keep the user from starting another device road meanwhile (the window disables itself, or the
// button that started the road).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "config/model/DataImage.h"
#include "config/model/DeviceFrame.h"
#include "config/model/Notice.h"
#include "serial/CommPort.h"

namespace mq {

// What the device conversation needs from the window while it waits and reports. The main window
// implements it; the frame layer and the roads never touch a control themselves.
class DeviceUi {
public:
    virtual ~DeviceUi() = default;

    // Handles the window messages that are waiting, so the program stays painted during a device wait.
    virtual void ProcessMessages() = 0;
    // Text of the status bar's road panel (panel 1).
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void SetProgressMax(int max) = 0;
    virtual void SetProgressPosition(int position) = 0;
    virtual void AdvanceProgress(int by) = 0;
    // A modal message box; returns when the user has closed it.
    virtual void ShowNotice(const Notice& notice) = 0;
};

// How a wait for input from a port ended.
enum class PollResult {
    Data,         // bytes are waiting
    TimedOut,     // the poll limit passed without a byte
    Interrupted,  // the caller cancelled, or the port was closed while window messages were handled
};

// Polls `port` until a byte waits. Between polls it handles window messages, then checks `cancelled` (when
// given) and that the port is still open, and sleeps `pollMs`; it gives up after `pollLimit` sleeps.
// `available` receives the number of waiting bytes. After an interruption the port is not touched again.
PollResult WaitForInput(TCommPort& port, DeviceUi& ui, int pollMs, int pollLimit, DWORD& available,
                        const std::function<bool()>& cancelled = {});

// The frame protocol over the main device port. One object lives for the whole program: it owns the frame
// sequence counter and the error flag that every road clears before it starts and tests after each frame.
class DeviceIo {
public:
    // `image` supplies the data of write commands; `port` is the main device port.
    DeviceIo(TCommPort& port, const DataImage& image, DeviceUi& ui);
    DeviceIo(const DeviceIo&) = delete;
    DeviceIo& operator=(const DeviceIo&) = delete;

    TCommPort& Port() { return port_; }

    // Builds, escapes and sends one framed command. A write takes `count` bytes from the image area
    // `source` at (address - the area's base). A read returns right after sending: the caller receives
    // the reply with ReceiveFrame. Every other command waits for its four-byte answer. True when the
    // command went out and (not a read) its answer carried ACK; otherwise the error flag is set.
    bool SendDeviceCommand(std::uint32_t address, std::size_t count, DeviceCommand command,
                           ImageArea source = ImageArea::Serial);

    // Writes the bytes to the main port and advances the progress bar by their number; false when the
    // port is not open.
    bool SendBytes(std::span<const Byte> bytes);

    // Receives exactly `buffer.size()` bytes, polling every 50 ms (3 ms in probe mode). After 101 empty
    // polls: purge, tell the user "Transmit Error!" (not in probe mode), set the error flag, false.
    // Every false return sets the error flag, a port that is not open included.
    bool ReceiveBytes(std::span<Byte> buffer);

    // Receives one read reply up to its end byte and returns the stored bytes, still escaped and without
    // the end byte. An end byte before 15 stored bytes is line noise and is dropped. Each stored byte
    // advances the progress bar. Silence, or a reply longer than the 10000-byte receive buffer, fails as
    // ReceiveBytes does (always with the message) and gives nullopt.
    std::optional<std::vector<Byte>> ReceiveFrame();

    // A whole read: the read command, its reply, unescaped, and the `count` data bytes from offset 14.
    // A reply too short to hold them fails like a missing answer: its stale bytes never reach the image.
    std::optional<std::vector<Byte>> ReadBlock(std::uint32_t address, std::size_t count);

    // Waits for the answer to a raw reset command: polls every 10 ms, 501 times. ACK purges both queues.
    // Returns the byte that came (ACK or any other), or nullopt when none came or the port is not open.
    std::optional<Byte> WaitAck();

    // ---- program-wide state ----
    bool ErrorFlag() const { return error_ != ErrorState::Clear; }
    // True when the failure that set the flag has already been told to the user ("Transmit Error!").
    bool ErrorShown() const { return error_ == ErrorState::Shown; }
    void ClearErrorFlag() { error_ = ErrorState::Clear; }

    // The sequence number carried by the last frame sent (0x80 before the first).
    Byte Sequence() const { return sequence_.Current(); }

    // Probe mode: set only while the link probe is sent; shortens the poll and keeps failures quiet.
    void SetProbeMode(bool on) { probeMode_ = on; }
    bool ProbeMode() const { return probeMode_; }

private:
    enum class ErrorState { Clear, Silent, Shown };

    int PollMs() const;
    // A receive that failed: purge what is left of the reply, tell the user unless quiet, set the flag.
    void FailReceive(bool tellUser, bool portUsable);
    // Sets the flag for a failure nobody has been told about yet.
    void MarkFailed();

    TCommPort& port_;
    const DataImage& image_;
    DeviceUi& ui_;
    FrameSequence sequence_;
    ErrorState error_ = ErrorState::Clear;
    bool probeMode_ = false;
};

}  // namespace mq
