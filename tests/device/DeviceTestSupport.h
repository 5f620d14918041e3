// Shared pieces of the device tests: the program's side on COM5 with the roads and a recording window, the
// transmitter simulator on COM6, and the frames a road is expected to send, laid out by the frame codec.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "config/DeviceRoads.h"
#include "config/model/DataImage.h"
#include "config/model/DeviceFrame.h"
#include "serial/CommPort.h"
#include "tests/device/RecordingUi.h"
#include "tests/support/TransmitterSimulator.h"

namespace mq::testing {

using Bytes = std::vector<Byte>;

inline constexpr int kProgramPortIndex = 4;  // "COM5"; the simulator sits on COM6
inline constexpr int kMissingPortIndex = 11;  // "COM12" names a device that does not exist

template <typename T>
Bytes BytesCopy(const T& record) {
    const auto span = BytesOf(record);
    return Bytes(span.begin(), span.end());
}

// One frame as a road should send it.
struct ExpectedFrame {
    DeviceCommand command = DeviceCommand::LinkProbe;
    std::uint32_t address = 0;
    std::size_t count = 0;
    Bytes data{};  // write frames
};

inline ExpectedFrame Probe() { return {DeviceCommand::LinkProbe, 0, 0, {}}; }
inline ExpectedFrame Read(std::uint32_t address, std::size_t count) { return {DeviceCommand::Read, address, count, {}}; }
inline ExpectedFrame Erase(std::uint32_t address) { return {DeviceCommand::Erase, address, 0, {}}; }
inline ExpectedFrame Write(std::uint32_t address, Bytes data) {
    const std::size_t count = data.size();
    return {DeviceCommand::Write, address, count, std::move(data)};
}

inline std::string Describe(Byte command, std::uint32_t address, std::size_t count) {
    const char* name = command == 0x10 ? "erase" : command == 0x11 ? "write" : command == 0x12 ? "read" : "probe";
    char text[64];
    std::snprintf(text, sizeof text, "%s %05X/%zu", name, static_cast<unsigned>(address), count);
    return text;
}

// Readable summaries, so that a wrong road shows which frame went astray.
inline std::vector<std::string> Summaries(const std::vector<ExpectedFrame>& frames) {
    std::vector<std::string> out;
    for (const auto& f : frames) out.push_back(Describe(static_cast<Byte>(f.command), f.address, f.count));
    return out;
}
inline std::vector<std::string> Summaries(const std::vector<ReceivedRequest>& frames) {
    std::vector<std::string> out;
    for (const auto& f : frames) out.push_back(Describe(f.command, f.address, f.count));
    return out;
}

// The bytes the frames make on the wire, numbered from the first sequence number of a fresh program.
inline Bytes WireOf(const std::vector<ExpectedFrame>& frames) {
    FrameSequence sequence;
    Bytes wire;
    for (const auto& f : frames) {
        const DeviceFrame frame{sequence.Next(), f.command, f.address, static_cast<std::uint16_t>(f.count), f.data};
        const Bytes encoded = EncodeFrame(frame);
        wire.insert(wire.end(), encoded.begin(), encoded.end());
    }
    return wire;
}

// The program's side of the line and a well-behaved transmitter at the other end.
class DeviceRoadsTest : public ::testing::Test {
protected:
    DeviceRoadsTest() { image.comPortIndex = kProgramPortIndex; }


    SettingsRecord DeviceSettings() const {
        SettingsRecord record{};
        const Bytes bytes = device.Memory(DeviceMap::kSettingsBlock, sizeof record);
        std::memcpy(&record, bytes.data(), sizeof record);
        return record;
    }

    void ExpectFrames(const std::vector<ExpectedFrame>& expected) {
        EXPECT_EQ(Summaries(device.Frames()), Summaries(expected));
        EXPECT_EQ(device.ReceivedBytes(), WireOf(expected));
    }

    TransmitterSimulator device{"COM6"};
    TCommPort mainPort;
    TCommPort checkPort;
    DataImage image;
    RecordingUi ui;
    DeviceRoads roads{mainPort, checkPort, image, ui};
};

}  // namespace mq::testing
