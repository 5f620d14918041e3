/*
 * Sends framed commands to the transmitter over the main port and receives their answers, read
 * replies and raw acknowledgements, all by polling on the GUI thread. WaitForInput is the one wait
 * that every receive goes through, so each wait keeps handling window messages and stops early
 * when the port is closed under it. SendDeviceCommand builds a frame from the image and sends it,
 * then checks the four-byte answer unless the command is a read; ReadBlock pairs a read command
 * with ReceiveFrame and cuts the data out of the unescaped reply. Failures end in one error state:
 * MarkFailed records a quiet failure without lowering a shown one, and FailReceive purges the
 * port, tells the user when asked and records that the failure was shown.
 */
#include "config/DeviceProtocol.h"

#include <array>

namespace mq {

namespace {

constexpr const char kTransmitError[] = "Transmit Error!";
constexpr const char kReadyStatus[] = " Ready";

}  // namespace

PollResult WaitForInput(TCommPort& port, DeviceUi& ui, int pollMs, int pollLimit, DWORD& available,
                        const std::function<bool()>& cancelled) {
    // The port is checked before each sleep, so a limit of N sleeps means N+1 looks at the port
    // before TimedOut.
    for (int sleeps = 0;; ++sleeps) {
        available = port.BytesAvailable();
        if (available > 0) return PollResult::Data;
        // The limit is tested after the data check, so a byte that arrives during the last sleep
        // still counts as data.
        if (sleeps == pollLimit) return PollResult::TimedOut;
        ui.ProcessMessages();
        // A message handler may have cancelled the wait or closed the port (the connection dialog closes
        // its port when it is closed); polling a closed port would raise.
        if ((cancelled && cancelled()) || !port.IsOpen()) return PollResult::Interrupted;
        Sleep(static_cast<DWORD>(pollMs));
    }
}

DeviceIo::DeviceIo(TCommPort& port, const DataImage& image, DeviceUi& ui) : port_(port), image_(image), ui_(ui) {}

int DeviceIo::PollMs() const {
    // Probe mode is on only inside ProbeModeScope, so only the link probe polls at the shorter
    // interval.
    return probeMode_ ? DeviceWaits::kLinkProbePollMs : DeviceWaits::kFramePollMs;
}

bool DeviceIo::SendDeviceCommand(std::uint32_t address, std::size_t count, DeviceCommand command,
                                 ImageArea source) {
    // The number is taken before the frame is built, so a frame that fails to go out still uses
    // one up; Sequence() then reports it in the verify message.
    const Byte sequence = sequence_.Next();
    DeviceFrame frame;
    switch (command) {
        case DeviceCommand::Write:
            frame = WriteFrame(sequence, address, ImageBytes(image_, source, address, count));
            break;
        case DeviceCommand::Read:
            frame = ReadFrame(sequence, address, count);
            break;
        case DeviceCommand::Erase:
            frame = EraseFrame(sequence, address);
            break;
        case DeviceCommand::LinkProbe:
            frame = LinkProbeFrame(sequence);
            break;
    }
    if (!SendBytes(EncodeFrame(frame))) {
        // Nothing went out: the road must stop as it does for a missing answer.
        MarkFailed();
        return false;
    }
    // A read's reply is a whole frame that ReadBlock receives with ReceiveFrame; waiting here for
    // a four-byte answer would swallow its first bytes.
    if (command == DeviceCommand::Read) return true;

    std::array<Byte, DeviceProtocol::kAnswerSize> answer{};
    // ReceiveBytes has already set the error flag and, outside probe mode, told the user.
    if (!ReceiveBytes(answer)) return false;
    if (!IsAckAnswer(answer)) {
        // The device refused the command; the road that tests the flag tells the user.
        MarkFailed();
        return false;
    }
    return true;
}

bool DeviceIo::SendBytes(std::span<const Byte> bytes) {
    // No flag is set here; SendDeviceCommand sets it when this returns false, and the reset roads
    // ignore the result.
    if (!port_.IsOpen()) return false;
    port_.Write(bytes.data(), static_cast<DWORD>(bytes.size()));
    // The progress counts the bytes written, which for a frame is its escaped length.
    ui_.AdvanceProgress(static_cast<int>(bytes.size()));
    return true;
}

void DeviceIo::FailReceive(bool tellUser, bool portUsable) {
    // After an interruption the port may already be closed, and it must not be touched again; only
    // a timeout leaves it usable for the purge.
    if (portUsable) port_.Purge();
    if (tellUser) {
        ui_.ShowNotice(Notice{kTransmitError, "", NoticeStyle::Plain});
        ui_.SetStatusText(kReadyStatus);
        ui_.SetProgressPosition(0);
    }
    // Shown replaces any earlier state, while MarkFailed never lowers Shown back to Silent, so
    // once the user has been told, WriteImage sees ErrorShown and skips a second message.
    if (tellUser) {
        error_ = ErrorState::Shown;
    } else {
        MarkFailed();
    }
}

void DeviceIo::MarkFailed() {
    if (error_ == ErrorState::Clear) error_ = ErrorState::Silent;
}

bool DeviceIo::ReceiveBytes(std::span<Byte> buffer) {
    if (!port_.IsOpen()) {
        MarkFailed();
        return false;
    }
    DWORD available = 0;
    // The count is shared across the buffer: a poll that finds four bytes waiting lets all four be
    // read with no further poll.
    for (Byte& byte : buffer) {
        // Bytes already counted as waiting are read without asking the port again.
        if (available == 0) {
            const PollResult poll =
                WaitForInput(port_, ui_, PollMs(), DeviceWaits::kFramePollLimit, available);
            if (poll != PollResult::Data) {
                // In probe mode tellUser is false and the failure goes through MarkFailed, so the
                // probe fails without a message box.
                FailReceive(!probeMode_, poll == PollResult::TimedOut);
                return false;
            }
        }
        byte = port_.ReadByte();
        --available;
    }
    return true;
}

std::optional<std::vector<Byte>> DeviceIo::ReceiveFrame() {
    if (!port_.IsOpen()) {
        MarkFailed();
        return std::nullopt;
    }
    // The assembler decides for each byte whether it is stored, skipped, ends the reply or
    // overflows the buffer.
    ReplyAssembler reply;
    DWORD available = 0;
    int unreported = 0;  // stored bytes not yet shown on the progress bar
    // Progress is advanced once before each poll and at the end, not once per byte, so a burst of
    // waiting bytes costs a single UI call.
    auto reportProgress = [&] {
        if (unreported > 0) ui_.AdvanceProgress(unreported);
        unreported = 0;
    };
    while (true) {
        if (available == 0) {
            reportProgress();
            const PollResult poll =
                WaitForInput(port_, ui_, PollMs(), DeviceWaits::kFramePollLimit, available);
            if (poll != PollResult::Data) {
                FailReceive(true, poll == PollResult::TimedOut);
                return std::nullopt;
            }
        }
        const ReplyAssembler::Step step = reply.Feed(port_.ReadByte());
        --available;
        switch (step) {
            case ReplyAssembler::Step::Stored:
                ++unreported;
                break;
            case ReplyAssembler::Step::Skipped:
                break;
            case ReplyAssembler::Step::Ended:
                reportProgress();
                // The end byte itself is not among the stored bytes; ReadBlock unescapes the copy.
                return std::vector<Byte>(reply.Stored().begin(), reply.Stored().end());
            case ReplyAssembler::Step::Overflow:
                // Longer than any reply the receive buffer can hold: never store past it.
                reportProgress();
                FailReceive(true, true);
                return std::nullopt;
        }
    }
}

std::optional<std::vector<Byte>> DeviceIo::ReadBlock(std::uint32_t address, std::size_t count) {
    if (!SendDeviceCommand(address, count, DeviceCommand::Read)) return std::nullopt;
    const std::optional<std::vector<Byte>> stored = ReceiveFrame();
    if (!stored) return std::nullopt;
    const std::vector<Byte> unescaped = UnescapeFrame(*stored);
    // ReplyData yields nothing when the unescaped reply is too short to hold count bytes at the
    // data offset.
    const auto data = ReplyData(unescaped, count);
    if (!data) {
        // The port is still open here, so the remnants are purged and the user is told, as for a
        // reply that never came.
        FailReceive(true, true);
        return std::nullopt;
    }
    return std::vector<Byte>(data->begin(), data->end());
}

std::optional<Byte> DeviceIo::WaitAck() {
    // The error flag is left untouched: the reset roads use at most the returned byte.
    if (!port_.IsOpen()) return std::nullopt;
    DWORD available = 0;
    if (WaitForInput(port_, ui_, DeviceWaits::kRawAckPollMs, DeviceWaits::kRawAckPollLimit, available) !=
        PollResult::Data)
        return std::nullopt;
    const Byte answer = port_.ReadByte();
    // Only an ACK purges; any other byte is returned and whatever followed it stays queued.
    if (answer == DeviceProtocol::kAck) port_.Purge();
    return answer;
}

}  // namespace mq
