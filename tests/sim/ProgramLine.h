// The program's end of the virtual serial line, opened with plain Win32 calls, for driving the
// transmitter simulator without the program's own port class.
#pragma once

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/model/DeviceFrame.h"

namespace mq::testing {

class ProgramLine {
public:
    explicit ProgramLine(const std::wstring& path) {
        handle_ = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open the program's end of the line");
        DCB dcb{};
        dcb.DCBlength = sizeof(dcb);
        GetCommState(handle_, &dcb);
        dcb.BaudRate = CBR_19200;
        dcb.fBinary = TRUE;
        dcb.fParity = FALSE;
        dcb.fOutxCtsFlow = FALSE;
        dcb.fOutxDsrFlow = FALSE;
        dcb.fOutX = FALSE;
        dcb.fInX = FALSE;
        dcb.ByteSize = 8;
        dcb.Parity = NOPARITY;
        dcb.StopBits = ONESTOPBIT;
        // Each read returns what has arrived, or nothing after a short wait.
        COMMTIMEOUTS timeouts{MAXDWORD, MAXDWORD, 20, 0, 0};
        if (!SetCommState(handle_, &dcb) || !SetCommTimeouts(handle_, &timeouts)) {
            CloseHandle(handle_);
            throw std::runtime_error("cannot set up the program's end of the line");
        }
        Purge();
    }
    ~ProgramLine() { CloseHandle(handle_); }
    ProgramLine(const ProgramLine&) = delete;
    ProgramLine& operator=(const ProgramLine&) = delete;

    void Send(std::span<const Byte> bytes) {
        DWORD written = 0;
        if (!WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
            written != bytes.size())
            throw std::runtime_error("write failed");
    }

    // Up to `count` bytes: fewer when the time-out passes first.
    std::vector<Byte> Receive(std::size_t count, std::chrono::milliseconds timeout) {
        std::vector<Byte> got;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
            Byte buffer[4096];
            DWORD n = 0;
            const DWORD want = static_cast<DWORD>(std::min<std::size_t>(sizeof(buffer), count - got.size()));
            if (ReadFile(handle_, buffer, want, &n, nullptr)) got.insert(got.end(), buffer, buffer + n);
        }
        return got;
    }

    // Feeds received bytes one at a time into the assembler until it ends or overflows, or the time-out
    // passes; bytes after the end stay on the line.
    ReplyAssembler::Step ReceiveReply(ReplyAssembler& reply, std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            Byte b = 0;
            DWORD n = 0;
            if (!ReadFile(handle_, &b, 1, &n, nullptr) || n == 0) continue;
            const ReplyAssembler::Step step = reply.Feed(b);
            if (step == ReplyAssembler::Step::Ended || step == ReplyAssembler::Step::Overflow) return step;
        }
        return ReplyAssembler::Step::Stored;
    }

    void Purge() { PurgeComm(handle_, PURGE_RXCLEAR | PURGE_TXCLEAR); }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace mq::testing
