// A thin, synchronous wrapper over the Win32 communications API: opens a named COM port with a baud rate
// and a framing, writes byte buffers, reads single bytes, reports how many bytes wait, purges the queues
// and pulses RTS. There are no threads, no overlapped I/O and no time-outs of its own: callers poll
// BytesAvailable before each ReadByte. Every failure of a system call is raised as an ECommError.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace mq {

// The serial port's error: a one-byte code and the system's last-error number taken when it was raised.
// It deliberately has no base class; the application's error box shows it with a generic message.
class ECommError {
public:
    enum Code : std::uint8_t {
        BaudRateRejected = 1,
        PortNameChangedWhileOpen = 6,
        PortNotOpen = 7,
        OpenOrRtsFailed = 8,
        WriteFailed = 9,
        ReadFailed = 10,
        CloseFailed = 11,
        PurgeFailed = 12,
        GetStateFailed = 14,
        SetStateFailed = 15,
        SetupQueuesFailed = 16,
        QueueQueryFailed = 18,
    };

    explicit ECommError(std::uint8_t code) : code_(code), lastError_(GetLastError()) {}

    std::uint8_t ErrorCode() const { return code_; }
    DWORD LastError() const { return lastError_; }

private:
    std::uint8_t code_;
    DWORD lastError_;
};

// Framings accepted by Configure.
enum class CommFraming : int {
    SevenEvenTwo = 0,  // 7 data bits, even parity, two stop bits
    EightNoneOne = 1,  // the main device link at 19200 baud
    EightNoneTwo = 2,  // any other value: reset-and-link at 9600 baud, the connection dialog at 19200 baud
};

class TCommPort {
public:
    static constexpr DWORD kInputQueueSize = 32768;
    static constexpr DWORD kOutputQueueSize = 9216;

    TCommPort();
    ~TCommPort();
    TCommPort(const TCommPort&) = delete;
    TCommPort& operator=(const TCommPort&) = delete;

    void Open();
    void Close();
    bool IsOpen() const { return open_; }

    void SetBaudRate(DWORD rate);
    void SetPortName(const std::string& name);
    void CheckOpen() const;
    void CheckClosed() const;

    void Write(const void* buffer, DWORD count);
    std::uint8_t ReadByte();
    DWORD BytesAvailable();
    void Purge();
    void PulseRts(bool request);

    // Sets the framing (in the settings only), then closes, applies the baud rate and name, and opens.
    // `mode` 0 and 1 select their framing; any other value gives 8 data bits, no parity, two stop bits.
    void Configure(DWORD baud, const std::string& name, int mode);

    const std::string& PortName() const { return name_; }
    const DCB& Settings() const { return dcb_; }
    HANDLE Handle() const { return handle_; }

private:
    void FillSettings(DWORD baud, BYTE byteSize, BYTE parity, BYTE stopBits);
    [[noreturn]] void CloseHandleAndRaise(std::uint8_t code);

    bool open_ = false;
    std::string name_ = "COM1";
    DCB dcb_{};
    HANDLE handle_ = nullptr;
};

}  // namespace mq
