// Bytes from the cable, as the receive loop hands them to the reply assembler one at a time, then the
// assembled reply taken apart as the roads take it. Checked against a plain restatement of the rule: an
// end byte ends the reply once 15 bytes are stored, earlier ones are noise, and no reply outgrows the
// receive buffer.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "config/model/DeviceFrame.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using namespace mq;
using Step = ReplyAssembler::Step;

struct Expected {
    std::vector<Byte> stored;
    Step last = Step::Stored;
    std::size_t consumed = 0;  // bytes fed before the reply ended or overflowed
};

Expected ExpectedReply(std::span<const Byte> wire) {
    Expected e;
    for (Byte b : wire) {
        ++e.consumed;
        if (b == DeviceProtocol::kFrameEnd) {
            if (e.stored.size() >= DeviceProtocol::kMinStoredBeforeEnd) {
                e.last = Step::Ended;
                return e;
            }
            continue;
        }
        if (e.stored.size() == DeviceProtocol::kReceiveBufferSize) {
            e.last = Step::Overflow;
            return e;
        }
        e.stored.push_back(b);
    }
    return e;
}

void TakeApart(const ReplyAssembler& reply, std::size_t askedCount) {
    const std::vector<Byte> unescaped = reply.Unescaped();
    FUZZ_CHECK(unescaped.size() <= reply.Stored().size());
    if (const auto parsed = ParseReadReply(unescaped)) {
        FUZZ_CHECK(parsed->data.size() + ReplyOffset::kData + DeviceProtocol::kChecksumSize == unescaped.size());
    }
    const auto data = ReplyData(unescaped, askedCount);
    if (data) FUZZ_CHECK(data->size() == askedCount);
    else FUZZ_CHECK(unescaped.size() < ReplyOffset::kData + askedCount);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first two bytes are the count the road asked for; the rest is what the line delivered.
    const std::size_t askedCount = data[0] | (std::size_t{data[1]} << 8);
    const std::span<const Byte> wire(data + 2, size - 2);

    const Expected expected = ExpectedReply(wire);
    ReplyAssembler reply;
    Step step = Step::Stored;
    for (std::size_t i = 0; i < wire.size(); ++i) {
        step = reply.Feed(wire[i]);
        if (i + 1 < expected.consumed) FUZZ_CHECK(step == Step::Stored || step == Step::Skipped);
        if (i + 1 >= expected.consumed && expected.last != Step::Stored) FUZZ_CHECK(step == expected.last);
        FUZZ_CHECK(reply.Stored().size() <= DeviceProtocol::kReceiveBufferSize);
    }
    FUZZ_CHECK(reply.HasEnded() == (expected.last == Step::Ended));
    FUZZ_CHECK(reply.HasOverflowed() == (expected.last == Step::Overflow));
    FUZZ_CHECK(std::vector<Byte>(reply.Stored().begin(), reply.Stored().end()) == expected.stored);
    if (reply.HasEnded()) TakeApart(reply, askedCount);

    reply.Reset();
    FUZZ_CHECK(reply.Stored().empty() && !reply.HasEnded() && !reply.HasOverflowed());
    return 0;
}
