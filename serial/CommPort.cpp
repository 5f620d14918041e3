#include "serial/CommPort.h"

namespace mq {

namespace {

constexpr char kDevicePrefix[] = "\\\\.\\";
constexpr DWORD kDefaultBaudRate = 9600;
constexpr WORD kXonLimit = 2048;
constexpr WORD kXoffLimit = 512;

}  // namespace

TCommPort::TCommPort() {
    FillSettings(kDefaultBaudRate, 8, NOPARITY, ONESTOPBIT);
}

TCommPort::~TCommPort() {
    try {
        Close();
    } catch (const ECommError&) {
        // Nothing useful can be done with a failed close at exit.
    }
}

// The settings as the constructor sets them, with the given baud rate and framing. The XON/XOFF, error,
// EOF and event characters keep whatever they hold (the system's values after a GetCommState).
void TCommPort::FillSettings(DWORD baud, BYTE byteSize, BYTE parity, BYTE stopBits) {
    dcb_.DCBlength = sizeof(DCB);
    dcb_.BaudRate = baud;
    dcb_.fBinary = 1;
    dcb_.fParity = 0;
    dcb_.fOutxCtsFlow = 0;
    dcb_.fOutxDsrFlow = 0;
    dcb_.fDtrControl = DTR_CONTROL_ENABLE;
    dcb_.fDsrSensitivity = 0;
    dcb_.fTXContinueOnXoff = 0;
    dcb_.fOutX = 0;
    dcb_.fInX = 0;
    dcb_.fErrorChar = 0;
    dcb_.fNull = 0;
    dcb_.fRtsControl = RTS_CONTROL_DISABLE;
    dcb_.fAbortOnError = 0;
    dcb_.fDummy2 = 0;
    dcb_.wReserved = 0;
    dcb_.XonLim = kXonLimit;
    dcb_.XoffLim = kXoffLimit;
    dcb_.ByteSize = byteSize;
    dcb_.Parity = parity;
    dcb_.StopBits = stopBits;
    dcb_.wReserved1 = 0;
}

void TCommPort::CloseHandleAndRaise(std::uint8_t code) {
    ECommError error(code);  // taken before CloseHandle can change the last error
    CloseHandle(handle_);
    throw error;
}

void TCommPort::Open() {
    if (open_) return;
    const DWORD baud = dcb_.BaudRate;
    const BYTE byteSize = dcb_.ByteSize;
    const BYTE parity = dcb_.Parity;
    const BYTE stopBits = dcb_.StopBits;

    // The device namespace prefix lets names beyond COM9 open. A name that already carries it (after an
    // earlier Open of the same object) is not prefixed twice, which would make it unopenable.
    if (name_.rfind(kDevicePrefix, 0) != 0) name_ = kDevicePrefix + name_;

    handle_ = CreateFileA(name_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) throw ECommError(ECommError::OpenOrRtsFailed);

    if (!GetCommState(handle_, &dcb_)) CloseHandleAndRaise(ECommError::GetStateFailed);
    FillSettings(baud, byteSize, parity, stopBits);
    if (!SetCommState(handle_, &dcb_)) CloseHandleAndRaise(ECommError::SetStateFailed);
    if (!SetupComm(handle_, kInputQueueSize, kOutputQueueSize)) CloseHandleAndRaise(ECommError::SetupQueuesFailed);
    open_ = true;
}

void TCommPort::Close() {
    if (!open_) return;
    if (!CloseHandle(handle_)) throw ECommError(ECommError::CloseFailed);
    open_ = false;  // the handle value is kept: PulseRts tests it, not the open flag
}

void TCommPort::SetBaudRate(DWORD rate) {
    const DWORD previous = dcb_.BaudRate;
    dcb_.BaudRate = rate;
    if (open_ && !SetCommState(handle_, &dcb_)) {
        dcb_.BaudRate = previous;
        throw ECommError(ECommError::BaudRateRejected);
    }
}

void TCommPort::SetPortName(const std::string& name) {
    CheckClosed();
    name_ = name;
}

void TCommPort::CheckOpen() const {
    if (!open_) throw ECommError(ECommError::PortNotOpen);
}

void TCommPort::CheckClosed() const {
    if (open_) throw ECommError(ECommError::PortNameChangedWhileOpen);
}

void TCommPort::Write(const void* buffer, DWORD count) {
    CheckOpen();
    if (count == 0 || buffer == nullptr) return;
    DWORD written = 0;
    if (!WriteFile(handle_, buffer, count, &written, nullptr)) {
        // A write refused by a line error passes once the error is cleared; only a port that cannot even
        // report its state is a failure.
        DWORD errors = 0;
        COMSTAT status{};
        if (!ClearCommError(handle_, &errors, &status)) throw ECommError(ECommError::WriteFailed);
    }
}

std::uint8_t TCommPort::ReadByte() {
    CheckOpen();
    std::uint8_t byte = 0;
    DWORD read = 0;
    if (!ReadFile(handle_, &byte, 1, &read, nullptr)) throw ECommError(ECommError::ReadFailed);
    return byte;
}

DWORD TCommPort::BytesAvailable() {
    CheckOpen();
    DWORD errors = 0;
    COMSTAT status{};
    if (!ClearCommError(handle_, &errors, &status)) throw ECommError(ECommError::QueueQueryFailed);
    return status.cbInQue;
}

void TCommPort::Purge() {
    CheckOpen();
    if (!PurgeComm(handle_, PURGE_RXCLEAR)) throw ECommError(ECommError::PurgeFailed);
    if (!PurgeComm(handle_, PURGE_TXCLEAR)) throw ECommError(ECommError::PurgeFailed);
}

void TCommPort::PulseRts(bool request) {
    if (handle_ == nullptr || !request) return;
    if (!EscapeCommFunction(handle_, SETRTS)) throw ECommError(ECommError::OpenOrRtsFailed);
    if (!EscapeCommFunction(handle_, CLRRTS)) throw ECommError(ECommError::OpenOrRtsFailed);
}

void TCommPort::Configure(DWORD baud, const std::string& name, int mode) {
    switch (mode) {
    case static_cast<int>(CommFraming::SevenEvenTwo):
        dcb_.ByteSize = 7;
        dcb_.Parity = EVENPARITY;
        dcb_.StopBits = TWOSTOPBITS;
        break;
    case static_cast<int>(CommFraming::EightNoneOne):
        dcb_.ByteSize = 8;
        dcb_.Parity = NOPARITY;
        dcb_.StopBits = ONESTOPBIT;
        break;
    default:
        dcb_.ByteSize = 8;
        dcb_.Parity = NOPARITY;
        dcb_.StopBits = TWOSTOPBITS;
        break;
    }
    Close();
    SetBaudRate(baud);
    SetPortName(name);
    Open();
}

}  // namespace mq
