// Escaping and framing: unescaping what was escaped gives the input back, an escaped frame holds no end
// byte but its last, and a command frame built from the input travels through the reply assembler whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "config/model/DeviceFrame.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using namespace mq;

std::size_t EscapedCount(std::span<const Byte> bytes) {
    return static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(), [](Byte b) {
        return b == DeviceProtocol::kFrameEnd || b == DeviceProtocol::kEscape;
    }));
}

void RoundTrip(std::span<const Byte> plain) {
    const std::vector<Byte> escaped = EscapeFrame(plain);
    FUZZ_CHECK(escaped.size() == plain.size() + EscapedCount(plain));
    FUZZ_CHECK(std::find(escaped.begin(), escaped.end(), DeviceProtocol::kFrameEnd) == escaped.end());
    FUZZ_CHECK(UnescapeFrame(escaped) == std::vector<Byte>(plain.begin(), plain.end()));
    // Any bytes at all unescape without reading past their end, and never grow.
    FUZZ_CHECK(UnescapeFrame(plain).size() <= plain.size());
}

// A write frame of the input's data (after a 4-byte address and sequence head), as the device would take
// it off the line with the same assembler the program uses for replies.
void FrameRoundTrip(std::span<const Byte> input) {
    if (input.size() < 4) return;
    const Byte sequence = input[0];
    const std::uint32_t address = input[1] | (std::uint32_t{input[2]} << 8) | (std::uint32_t{input[3]} << 16);
    const std::span<const Byte> data = input.subspan(4);
    const DeviceFrame frame = WriteFrame(sequence, address, data);
    const std::vector<Byte> laidOut = LayOutFrame(frame);
    FUZZ_CHECK(laidOut.size() == FrameOffset::kData + data.size() + DeviceProtocol::kChecksumSize);
    const std::size_t sumAt = laidOut.size() - DeviceProtocol::kChecksumSize;
    const std::uint16_t sum = FrameChecksum(std::span<const Byte>(laidOut).first(sumAt));
    FUZZ_CHECK(laidOut[sumAt] == (sum & 0xFF) && laidOut[sumAt + 1] == (sum >> 8));

    const std::vector<Byte> wire = EncodeFrame(frame);
    FUZZ_CHECK(wire.back() == DeviceProtocol::kFrameEnd);
    ReplyAssembler assembler;
    for (std::size_t i = 0; i < wire.size(); ++i) {
        const ReplyAssembler::Step step = assembler.Feed(wire[i]);
        if (wire.size() - 1 > DeviceProtocol::kReceiveBufferSize) continue;  // too long for the buffer
        FUZZ_CHECK(step == (i + 1 == wire.size() ? ReplyAssembler::Step::Ended : ReplyAssembler::Step::Stored));
    }
    if (assembler.HasEnded()) FUZZ_CHECK(assembler.Unescaped() == laidOut);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const Byte> input(data, size);
    RoundTrip(input);
    FrameRoundTrip(input);
    return 0;
}
