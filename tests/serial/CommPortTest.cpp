// The serial port on the virtual serial lines of the test environment: COM5 <-> COM6 and COM7 <-> COM8 are
// linked pseudo-terminal pairs, COM12 names a device that does not exist. RTS changes succeed only while
// the modem-line library is preloaded (it also logs them to MQ_MODEMLINES_LOG).
#include "serial/CommPort.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace mq {
namespace {

// Returns an empty string both when the variable is unset (the call returns 0) and when its value
// does not fit in 1024 bytes (the call then returns the size it needs, which is at least sizeof
// value). Callers cannot tell these two cases apart.
std::string Env(const char* name) {
    char value[1024];
    const DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
    return n > 0 && n < sizeof value ? std::string(value, n) : std::string();
}

// LD_PRELOAD is read through the Windows environment that Wine passes on. Any entry containing
// "modemlines" counts, so the check does not depend on the library's directory.
bool ModemLinesPreloaded() { return Env("LD_PRELOAD").find("modemlines") != std::string::npos; }

// Runs `action` and returns the ECommError code it raised (-1 when it raised nothing).
int RaisedCode(const std::function<void()>& action) {
    // Only ECommError is caught. Any other exception escapes and fails the calling test, so a
    // wrong exception type cannot pass for a code.
    try {
        action();
    } catch (const ECommError& e) {
        return e.ErrorCode();
    }
    return -1;
}

// Reads the state back from the device itself. port.Settings() only shows what the port stored.
// When GetCommState fails, the failure is recorded and the zeroed DCB is returned anyway.
DCB StateOf(HANDLE handle) {
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    EXPECT_TRUE(GetCommState(handle, &dcb));
    return dcb;
}

// Waits until `port` reports at least `count` received bytes (the line is a pseudo-terminal: quick).
DWORD WaitForBytes(TCommPort& port, DWORD count) {
    DWORD available = 0;
    // At most 2000 polls 5 ms apart, so the wait gives up after about 10 s. The last count is
    // returned even when it is short, so callers compare it with `count`.
    for (int i = 0; i < 2000 && (available = port.BytesAvailable()) < count; ++i) Sleep(5);
    return available;
}

TEST(CommPort, ConstructorSettings) {
    TCommPort port;
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.PortName(), "COM1");
    EXPECT_EQ(port.Handle(), nullptr);
    const DCB& dcb = port.Settings();
    // 28 is sizeof(DCB), as the static_assert below pins down.
    EXPECT_EQ(dcb.DCBlength, 28u);
    EXPECT_EQ(dcb.BaudRate, 9600u);
    DWORD flags = 0;
    static_assert(sizeof(DCB) == 28);
    // Offset 8 skips DCBlength and BaudRate, 4 bytes each. Under the DCB bit-field layout, 0x11
    // sets bit 0 (fBinary) and bit 4 (the low bit of fDtrControl, DTR_CONTROL_ENABLE). Every other
    // flag stays clear.
    std::memcpy(&flags, reinterpret_cast<const BYTE*>(&dcb) + 8, sizeof flags);  // the flags word after BaudRate
    EXPECT_EQ(flags, 0x11u);
    EXPECT_EQ(dcb.XonLim, 2048);
    EXPECT_EQ(dcb.XoffLim, 512);
    EXPECT_EQ(dcb.ByteSize, 8);
    EXPECT_EQ(dcb.Parity, NOPARITY);
    EXPECT_EQ(dcb.StopBits, ONESTOPBIT);
    EXPECT_EQ(dcb.wReserved, 0);
    EXPECT_EQ(dcb.wReserved1, 0);
}

// One row per framing mode: the mode and baud passed to Configure, and the data bits, parity and
// stop bits that mode must produce.
struct FramingCase {
    int mode;
    DWORD baud;
    BYTE byteSize, parity, stopBits;
};

TEST(CommPort, ConfigureAppliesEachFramingToTheDevice) {
    const FramingCase cases[] = {
        {0, 9600, 7, EVENPARITY, TWOSTOPBITS},
        {1, 19200, 8, NOPARITY, ONESTOPBIT},
        {2, 9600, 8, NOPARITY, TWOSTOPBITS},
        {5, 19200, 8, NOPARITY, TWOSTOPBITS},
    };
    TCommPort port;
    for (const FramingCase& c : cases) {
        SCOPED_TRACE(c.mode);
        // The same port object is configured again for each case. Configure therefore has to cope
        // with a port that is already open.
        port.Configure(c.baud, "COM5", c.mode);
        ASSERT_TRUE(port.IsOpen());
        // A Linux pseudo-terminal always keeps 8 data bits without parity, so 7E2 is checked in the
        // settings the port applied rather than on the device.
        const DCB dcb = c.byteSize == 8 ? StateOf(port.Handle()) : port.Settings();
        EXPECT_EQ(dcb.BaudRate, c.baud);
        EXPECT_EQ(dcb.ByteSize, c.byteSize);
        EXPECT_EQ(dcb.Parity, c.parity);
        EXPECT_EQ(dcb.StopBits, c.stopBits);
        EXPECT_EQ(dcb.fDtrControl, DTR_CONTROL_ENABLE);
        EXPECT_EQ(dcb.fRtsControl, RTS_CONTROL_DISABLE);
        EXPECT_FALSE(dcb.fOutxCtsFlow);
        EXPECT_FALSE(dcb.fOutX);
        EXPECT_FALSE(dcb.fInX);
        // After Configure, the name carries the "\\.\" device prefix. Repeated calls with a bare
        // "COM5" must still give exactly one prefix.
        EXPECT_EQ(port.PortName(), "\\\\.\\COM5") << "Configure stores a fresh name: the prefix is never doubled";
    }
}

TEST(CommPort, BytesWrittenOnOneEndAreReadOnTheOther) {
    TCommPort a, b;
    a.Configure(19200, "COM5", 1);
    b.Configure(19200, "COM6", 1);
    // Purging first drops anything earlier tests left on the line, so the zero count and the later
    // reads see only these bytes.
    b.Purge();
    EXPECT_EQ(b.BytesAvailable(), 0u);

    // 0x11 and 0x13 are the XON/XOFF characters, and 0x0D and 0x0A are line ends. A port that is
    // not in raw mode would swallow or translate them.
    const std::vector<BYTE> bytes = {0x00, 0x7E, 0x7D, 0xFF, 0x0D, 0x0A, 0x11, 0x13};
    a.Write(bytes.data(), static_cast<DWORD>(bytes.size()));
    // Waits until all eight bytes have crossed the pseudo-terminal, so that each ReadByte finds
    // its byte waiting.
    ASSERT_EQ(WaitForBytes(b, static_cast<DWORD>(bytes.size())), bytes.size());
    std::vector<BYTE> received;
    for (std::size_t i = 0; i < bytes.size(); ++i) received.push_back(b.ReadByte());
    EXPECT_EQ(received, bytes) << "the port is binary: no byte is translated or swallowed";
    EXPECT_EQ(b.BytesAvailable(), 0u);
}

TEST(CommPort, PurgeDropsWaitingInput) {
    TCommPort a, b;
    a.Configure(19200, "COM7", 1);
    b.Configure(19200, "COM8", 1);
    // sizeof text - 1 leaves out the terminating null, so 7 bytes are sent.
    const char text[] = "waiting";
    a.Write(text, sizeof text - 1);
    ASSERT_EQ(WaitForBytes(b, sizeof text - 1), sizeof text - 1);
    b.Purge();
    EXPECT_EQ(b.BytesAvailable(), 0u);
}

TEST(CommPort, OpenOnAnOpenPortChangesNothing) {
    TCommPort port;
    port.Configure(19200, "COM5", 1);
    const HANDLE handle = port.Handle();
    const std::string name = port.PortName();
    // Open on an open port must keep the existing handle and must not add the prefix again.
    port.Open();
    EXPECT_EQ(port.Handle(), handle);
    EXPECT_EQ(port.PortName(), name);
}

TEST(CommPort, CloseKeepsTheHandleValueAndReopenDoesNotDoubleThePrefix) {
    TCommPort port;
    port.SetPortName("COM5");
    port.Open();
    const HANDLE handle = port.Handle();
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    // Close clears the open flag but leaves the handle value as it was. IsOpen, not the handle,
    // tells whether the port is open.
    EXPECT_EQ(port.Handle(), handle);
    EXPECT_EQ(port.PortName(), "\\\\.\\COM5");
    port.Open();  // opens the same port again
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(port.PortName(), "\\\\.\\COM5");
    port.Close();
    port.Close();  // a closed port is left alone
}

TEST(CommPort, BaudRateOnAClosedPortIsAppliedByOpen) {
    TCommPort port;
    // On a closed port the rate is only stored in Settings. It reaches the device when Open
    // applies it.
    port.SetBaudRate(4800);
    EXPECT_EQ(port.Settings().BaudRate, 4800u);
    port.SetPortName("COM5");
    port.Open();
    EXPECT_EQ(StateOf(port.Handle()).BaudRate, 4800u);
    port.SetBaudRate(38400);  // open: applied at once
    EXPECT_EQ(StateOf(port.Handle()).BaudRate, 38400u);
}

TEST(CommPortErrors, EachProvokableCode) {
    struct Case {
        const char* what;
        int code;
        std::function<void(TCommPort&)> action;
    };
    // Codes by cause: 8 when the device call fails, 7 for use of a port that is not open, 6 for a
    // change that needs a closed port. Even a zero-length write with a null pointer gives 7, so
    // the closed-port check comes first.
    const Case cases[] = {
        {"no device behind the name", 8, [](TCommPort& p) { p.Configure(19200, "COM12", 1); }},
        {"write on a closed port", 7, [](TCommPort& p) { p.Write("x", 1); }},
        {"empty write on a closed port", 7, [](TCommPort& p) { p.Write(nullptr, 0); }},
        {"read on a closed port", 7, [](TCommPort& p) { p.ReadByte(); }},
        {"count on a closed port", 7, [](TCommPort& p) { p.BytesAvailable(); }},
        {"purge on a closed port", 7, [](TCommPort& p) { p.Purge(); }},
        {"rename an open port", 6,
         [](TCommPort& p) {
             p.Configure(19200, "COM5", 1);
             p.SetPortName("COM6");
         }},
        {"check closed on an open port", 6,
         [](TCommPort& p) {
             p.Configure(19200, "COM5", 1);
             p.CheckClosed();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh, never-opened port, so the earlier cases that open COM5 leave
        // nothing behind.
        TCommPort port;
        EXPECT_EQ(RaisedCode([&] { c.action(port); }), c.code);
    }
}

TEST(CommPortErrors, FailedOpenLeavesThePortClosedWithAnInvalidHandle) {
    TCommPort port;
    try {
        port.Configure(19200, "COM12", 1);
        FAIL() << "opening a missing device must raise";
    } catch (const ECommError& e) {
        EXPECT_EQ(e.ErrorCode(), 8);
        EXPECT_NE(e.LastError(), 0u) << "the system's error number is kept";
    }
    EXPECT_FALSE(port.IsOpen());
    // After a failed open the handle is INVALID_HANDLE_VALUE, not the nullptr of a new port.
    EXPECT_EQ(port.Handle(), INVALID_HANDLE_VALUE);
    // The RTS pulse tests the handle, not the open flag: a stale invalid handle fails with code 8.
    EXPECT_EQ(RaisedCode([&] { port.PulseRts(true); }), 8);
    EXPECT_EQ(RaisedCode([&] { port.PulseRts(false); }), -1) << "no request, no system call";
}

TEST(CommPortErrors, RefusedBaudRateRestoresTheOldRate) {
    TCommPort port;
    port.Configure(19200, "COM5", 1);
    // Rates a driver may refuse; which of them a pseudo-terminal under Wine refuses varies.
    int code = -1;
    // Each rate the system accepts is undone by setting 19200 again before the next try. The loop
    // stops at the first refusal, so the port should still hold 19200.
    for (DWORD rate : {DWORD{0}, DWORD{123457}, DWORD{0xFFFFFFFF}}) {
        code = RaisedCode([&] { port.SetBaudRate(rate); });
        if (code != -1) break;
        port.SetBaudRate(19200);
    }
    if (code == -1) GTEST_SKIP() << "this system accepted every rate tried; nothing to refuse";
    EXPECT_EQ(code, 1);
    // Code 1 marks a refused rate. Both the stored settings and the device must show the old rate
    // again.
    EXPECT_EQ(port.Settings().BaudRate, 19200u);
    EXPECT_EQ(StateOf(port.Handle()).BaudRate, 19200u);
}

TEST(CommPortErrors, ConfigureLetsTheCalleesErrorsThrough) {
    TCommPort port;
    port.Configure(19200, "COM5", 1);
    // The port is already open on COM5, so this call closes it, applies mode 2 (two stop bits in
    // the framing table) to the settings, and only then fails to open COM12.
    EXPECT_EQ(RaisedCode([&] { port.Configure(19200, "COM12", 2); }), 8);
    EXPECT_FALSE(port.IsOpen()) << "Configure always passes through closed";
    EXPECT_EQ(port.Settings().StopBits, TWOSTOPBITS) << "the framing is set first, in the settings";
}

class CommPortRts : public ::testing::Test {
protected:
    // std::remove deletes any log left by an earlier test, so each test sees only the RTS lines it
    // caused itself. When the file is already missing, the call simply fails, and that is
    // harmless.
    void SetUp() override {
        if (!ModemLinesPreloaded()) GTEST_SKIP() << "needs the modem-line library";
        logPath_ = Env("MQ_MODEMLINES_LOG");
        ASSERT_FALSE(logPath_.empty());
        std::remove(WindowsPath().c_str());
    }
    // The log is written by the Linux side; reach it through Wine's Z: drive.
    std::string WindowsPath() const {
        // For example, "/tmp/rts.log" becomes "Z:\tmp\rts.log".
        std::string path = "Z:" + logPath_;
        for (char& c : path) if (c == '/') c = '\\';
        return path;
    }
    std::string Log() const {
        // When no RTS change was logged the file does not exist, and Log returns an empty string.
        std::ifstream in(WindowsPath());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string logPath_;
};

TEST_F(CommPortRts, PulseRaisesThenClearsRts) {
    TCommPort port;
    port.Configure(19200, "COM5", 1);
    // The library's line state starts with RTS clear. A pulse that sets and then clears it
    // therefore logs exactly two lines, in that order. Without a request, nothing is logged.
    port.PulseRts(false);
    EXPECT_EQ(Log(), "");
    port.PulseRts(true);
    EXPECT_EQ(Log(), "RTS 1\nRTS 0\n");
}

TEST(CommPortWithoutModemLines, PulseOnAPseudoTerminalRaisesCode8) {
    // Without the library, Linux refuses the modem-line requests on a pseudo-terminal, so
    // EscapeCommFunction fails and the pulse raises 8.
    if (ModemLinesPreloaded()) GTEST_SKIP() << "runs only without the modem-line library";
    TCommPort port;
    port.Configure(19200, "COM5", 1);
    EXPECT_EQ(RaisedCode([&] { port.PulseRts(true); }), 8);
    EXPECT_TRUE(port.IsOpen()) << "a failed pulse leaves the port open";
}

}  // namespace
}  // namespace mq
