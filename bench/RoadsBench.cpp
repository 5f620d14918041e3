// How close Read and Write of a full image come to the time their bytes need on a 19200-baud line.
// The transmitter simulator answers on COM6 and models the line in both directions at 19200 baud
// (10 bits a byte): the program's bytes reach it one byte time apart, it answers a request once the
// request's last byte has arrived, and its answer comes back at the same pace. The roads run on COM5.
// Each road's time is divided by the line time of every byte that crossed the line in either direction.
//
// Run it in the Wine test environment:
//   source scripts/lib/winenv.sh && winenv_start build
//   LD_PRELOAD=$MQ_MODEMLINES_LIB wine build/bench/roads_bench.exe; winenv_stop
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iterator>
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
constexpr int kRtsSettleMs = 100;  // the road's fixed wait after the RTS pulse

// A window that shows nothing. The frame layer handles messages right before each poll's sleep, so the
// times of those calls tell when the road slept waiting for the line.
class QuietUi : public mq::DeviceRoadUi {
public:
    std::vector<std::string> notices;
    std::vector<Clock::time_point> pollSleeps;

    void ProcessMessages() override { pollSleeps.push_back(Clock::now()); }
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

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Where a road's time went, in seconds. Every request is answered before the next one is written, so the
// road's time splits into the exchanges (request written .. answer arrived, on the simulator's clock) and
// what the program does between them.
struct Measure {
    double seconds = 0;
    std::size_t programBytes = 0;
    std::size_t deviceBytes = 0;
    bool succeeded = false;
    double exchanges = 0;   // the modelled line and the pseudo-terminals' own delay
    double beforeFirst = 0; // opening the port, the RTS pulse and its settling wait
    double pollSlack = 0;   // an answer complete, the road still asleep in its poll (at most one poll each)
    double between = 0;     // the rest between an answer and the next request: the program's own work
    double afterLast = 0;   // closing the port and finishing the road
    std::size_t requests = 0;
};

// The part of the gap from an answer's arrival to the next request that the road spent asleep: up to the
// end of the last poll sleep that was over by the time the request was written.
double PollSlack(const std::vector<Clock::time_point>& pollSleeps, Clock::time_point answered,
                 Clock::time_point nextWritten, Clock::duration poll) {
    auto it = std::upper_bound(pollSleeps.begin(), pollSleeps.end(), nextWritten - poll);
    if (it == pollSleeps.begin()) return 0;
    const Clock::time_point wake = *std::prev(it) + poll;
    return wake > answered ? Seconds(wake - answered) : 0;
}

Measure Run(mq::testing::TransmitterSimulator& device, QuietUi& ui, const std::function<mq::RoadEnd()>& road) {
    device.ClearRecord();
    ui.pollSleeps.clear();
    const auto start = Clock::now();
    const mq::RoadEnd end = road();
    const auto stop = Clock::now();
    Measure m;
    m.seconds = Seconds(stop - start);
    m.programBytes = device.ReceivedBytes().size();
    m.deviceBytes = DeviceBytes(device);
    m.succeeded = end.Succeeded();

    std::vector<mq::testing::ReceivedRequest> answered;
    for (const auto& request : device.Requests()) {
        if (request.answered) answered.push_back(request);
    }
    m.requests = answered.size();
    if (answered.empty()) return m;
    m.beforeFirst = Seconds(answered.front().writtenAt - start);
    m.afterLast = Seconds(stop - answered.back().answeredAt);
    for (std::size_t i = 0; i < answered.size(); ++i) {
        m.exchanges += Seconds(answered[i].answeredAt - answered[i].writtenAt);
        if (i == 0) continue;
        const mq::testing::ReceivedRequest& previous = answered[i - 1];
        const bool afterProbe = previous.command == static_cast<Byte>(mq::DeviceCommand::LinkProbe);
        const auto poll = std::chrono::milliseconds(afterProbe ? mq::DeviceWaits::kLinkProbePollMs
                                                               : mq::DeviceWaits::kFramePollMs);
        const double gap = Seconds(answered[i].writtenAt - previous.answeredAt);
        const double slack = std::min(gap, PollSlack(ui.pollSleeps, previous.answeredAt, answered[i].writtenAt, poll));
        m.pollSlack += slack;
        m.between += gap - slack;
    }
    return m;
}

bool Report(const char* name, const std::vector<Measure>& runs) {
    bool met = true;
    std::vector<double> ratios;
    for (const Measure& m : runs) {
        const double line = LineSeconds(m.programBytes + m.deviceBytes);
        const double both = m.seconds / line;
        std::printf("%-5s %6.3f s  %6zu bytes out, %6zu bytes back (%6.3f s on the line)  ratio %.3f%s\n", name,
                    m.seconds, m.programBytes, m.deviceBytes, line, both, m.succeeded ? "" : "  ROAD FAILED");
        std::printf("      beyond the line: %.3f s in %zu exchanges (pseudo-terminals), %.3f s before the first "
                    "request (RTS settling %d ms),\n      %.3f s asleep in polls after answers had come, "
                    "%.3f s of the program's own between exchanges, %.3f s after the last\n",
                    m.exchanges - line, m.requests, m.beforeFirst, static_cast<int>(kRtsSettleMs), m.pollSlack,
                    m.between, m.afterLast);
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
            reads.push_back(Run(device, ui, [&] { return roads.ReadRoad(); }));
            writes.push_back(Run(device, ui, [&] { return roads.WriteRoad(); }));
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
