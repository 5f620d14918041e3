// How close Read and Write of a full image come to the time their bytes need on a 19200-baud line.
// The transmitter simulator answers on COM6 and paces its replies at 19200 baud (10 bits a byte); the
// roads run on COM5. Each road's time is divided by the line time of every byte that crossed the line in
// either direction; the figure over the device's bytes alone is printed too, because a pseudo-terminal
// carries the program's own bytes without delay.
//
// Run it in the Wine test environment:
//   source scripts/lib/winenv.sh && winenv_start build && LD_PRELOAD=$MQ_MODEMLINES_LIB wine build/bench/roads_bench.exe
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "config/DeviceRoads.h"
#include "tests/support/TransmitterSimulator.h"

namespace {

using mq::Byte;
using Clock = std::chrono::steady_clock;

constexpr unsigned kBaud = 19200;
constexpr double kBitsPerByte = 10.0;
constexpr int kRuns = 3;
constexpr double kTarget = 1.10;

// A window that shows nothing; the first message of a run is kept to tell how the road ended.
class QuietUi : public mq::DeviceRoadUi {
public:
    std::vector<std::string> notices;

    void ProcessMessages() override {}
    void SetStatusText(const std::string&) override {}
    void SetProgressMax(int) override {}
    void SetProgressPosition(int) override {}
    void AdvanceProgress(int) override {}
    void ShowNotice(const mq::Notice& notice) override { notices.push_back(notice.text); }
    void ShowStatusBar() override {}
    void ShowSerialNumber(const std::string&) override {}
    void ShowVersion(const std::string&) override {}
    void ShowRohsMarker(bool) override {}
    void ShowBandChoice() override {}
    void ShowRfLimits(const mq::RfLimitsText&) override {}
    void RefreshPages(const mq::PageSet&) override {}
    void CloseMainWindow() override {}
    void ClickLink() override {}
};

// The length on the wire of the simulator's reply to a read, rebuilt from what it holds now (a road's
// reads leave the memory as they found it, and each verify read follows the last write of its block).
std::size_t ReplyWireSize(const mq::testing::TransmitterSimulator& device, const mq::testing::ReceivedRequest& read) {
    std::vector<Byte> data;
    if (read.address == mq::DeviceMap::kSerialBlock) {
        if (read.count == mq::kRfInfoBlockSize) {
            const mq::RfInfoBlock rf = device.RfBlock();
            const auto bytes = mq::BytesOf(rf);
            data.assign(bytes.begin(), bytes.end());
        } else {
            const mq::SerialBlock serial = device.SerialBlockBytes();
            data.assign(serial.begin(), serial.end());
            data.resize(read.count, 0xFF);
        }
    } else {
        data = device.Memory(read.address, read.count);
    }
    std::vector<Byte> reply = {0x02, read.sequence, static_cast<Byte>(data.size() + 10),
                               static_cast<Byte>((data.size() + 10) >> 8), 0x12, 0xED};
    for (int i = 0; i < 3; ++i) reply.push_back(static_cast<Byte>(read.address >> (8 * i)));
    for (int i = 0; i < 3; ++i) reply.push_back(static_cast<Byte>(~read.address >> (8 * i)));
    reply.push_back(static_cast<Byte>(data.size()));
    reply.push_back(static_cast<Byte>(data.size() >> 8));
    reply.insert(reply.end(), data.begin(), data.end());
    const std::uint16_t sum = mq::Sum16(reply);
    reply.push_back(static_cast<Byte>(sum));
    reply.push_back(static_cast<Byte>(sum >> 8));
    return mq::EscapeFrame(reply).size() + 1;
}

std::size_t DeviceBytes(const mq::testing::TransmitterSimulator& device) {
    std::size_t total = 0;
    for (const auto& request : device.Requests()) {
        if (!request.answered) continue;
        if (request.kind != mq::testing::RequestKind::Frame) {
            total += 1;  // the ACK of a probe or raw command
        } else if (request.command == static_cast<Byte>(mq::DeviceCommand::Read)) {
            total += ReplyWireSize(device, request);
        } else {
            total += mq::DeviceProtocol::kAnswerSize;
        }
    }
    return total;
}

double LineSeconds(std::size_t bytes) { return static_cast<double>(bytes) * kBitsPerByte / kBaud; }

struct Measure {
    double seconds = 0;
    std::size_t programBytes = 0;
    std::size_t deviceBytes = 0;
    bool succeeded = false;
};

Measure Run(mq::testing::TransmitterSimulator& device, const std::function<mq::RoadEnd()>& road) {
    device.ClearRecord();
    const auto start = Clock::now();
    const mq::RoadEnd end = road();
    const auto stop = Clock::now();
    Measure m;
    m.seconds = std::chrono::duration<double>(stop - start).count();
    m.programBytes = device.ReceivedBytes().size();
    m.deviceBytes = DeviceBytes(device);
    m.succeeded = end.Succeeded();
    return m;
}

bool Report(const char* name, const std::vector<Measure>& runs) {
    bool met = true;
    std::vector<double> ratios;
    for (const Measure& m : runs) {
        const double both = m.seconds / LineSeconds(m.programBytes + m.deviceBytes);
        const double deviceOnly = m.seconds / LineSeconds(m.deviceBytes);
        std::printf("%-5s %6.3f s  %6zu bytes out, %6zu bytes back (%6.3f s on the line)  ratio %.3f"
                    "  (device bytes alone: %.3f)%s\n",
                    name, m.seconds, m.programBytes, m.deviceBytes, LineSeconds(m.programBytes + m.deviceBytes),
                    both, deviceOnly, m.succeeded ? "" : "  ROAD FAILED");
        ratios.push_back(both);
        met = met && m.succeeded;
    }
    std::sort(ratios.begin(), ratios.end());
    const double median = ratios[ratios.size() / 2];
    std::printf("%-5s median ratio %.3f (target at most %.2f)\n", name, median, kTarget);
    return met && median <= kTarget;
}

}  // namespace

int main() {
    try {
        mq::testing::TransmitterSimulator device("COM6");
        mq::testing::TransmitterFaults faults;
        faults.paceBaud = kBaud;
        device.SetFaults(faults);

        mq::TCommPort mainPort;
        mq::TCommPort checkPort;
        mq::DataImage image;  // every block holds data: the whole image travels
        image.comPortIndex = 4;  // COM5
        QuietUi ui;
        mq::DeviceRoads roads(mainPort, checkPort, image, ui);

        std::vector<Measure> reads;
        std::vector<Measure> writes;
        for (int i = 0; i < kRuns; ++i) {
            reads.push_back(Run(device, [&] { return roads.ReadRoad(); }));
            writes.push_back(Run(device, [&] { return roads.WriteRoad(); }));
        }
        const bool readMet = Report("Read", reads);
        const bool writeMet = Report("Write", writes);
        return readMet && writeMet ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "roads_bench: %s\n", e.what());
    } catch (const mq::ECommError& e) {
        std::fprintf(stderr, "roads_bench: port error %u\n", e.ErrorCode());
    }
    return 2;
}
