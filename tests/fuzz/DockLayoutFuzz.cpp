// A dock's row layout with any rows, offsets, lengths and space, as a hand-edited position store or a broken
// window may give them: the arrangement always ends, numbers its rows by their order, and keeps every
// visible window on the dock: from the row's start, without overlapping its neighbours, and within the
// dock's length whenever the row's windows fit there at their shortest.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/fuzz/FuzzCheck.h"
#include "toolbar/model/TBDockLayout.h"

namespace {

constexpr std::size_t kMaxWindows = 48;

// Takes the input apart byte by byte; past its end every read gives 0.
class TInput {
public:
    TInput(const std::uint8_t* data, std::size_t size) : FData(data), FSize(size) {}
    bool AtEnd() const { return FAt >= FSize; }
    std::uint8_t Byte() { return FAt < FSize ? FData[FAt++] : 0; }
    // A number of any size: a selector byte chooses a small, medium or full-width value or one of the
    // extremes a store may hold, so that ordinary layouts are as likely as broken ones.
    int Number() {
        static constexpr int kExtremes[] = {INT_MIN, INT_MAX, INT_MIN + 1, INT_MAX - 1, 100000000, -100000000, 0, -1};
        switch (Byte() % 4) {
            case 0: return static_cast<std::int8_t>(Byte());
            case 1: return static_cast<std::int16_t>(Byte() | Byte() << 8);
            case 2: {
                std::uint32_t v = 0;
                for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
                return static_cast<int>(v);
            }
            default: return kExtremes[Byte() % 8];
        }
    }

private:
    const std::uint8_t* FData;
    std::size_t FSize;
    std::size_t FAt = 0;
};

TTBArrangeRequest RequestFrom(TInput& in) {
    TTBArrangeRequest request;
    request.Space = in.Number();
    const std::uint8_t flags = in.Byte();
    request.LimitToOneRow = flags & 1;
    request.DragSplitsRow = flags & 2;
    const int dragged = (flags & 4) ? in.Byte() : -1;
    while (!in.AtEnd() && request.Windows.size() < kMaxWindows) {
        TTBArrangeSlot s;
        s.DockRow = in.Number();
        s.DockPos = in.Number();
        s.FullLength = in.Number();
        s.MinShrinkLength = in.Number();
        const std::uint8_t kind = in.Byte();
        s.VisibleOnDock = !(kind & 1);
        s.OwnRowRequested = kind & 2;
        s.FullSize = kind & 4;
        s.Stretch = kind & 8;
        s.ShrinkMode = static_cast<TTBShrinkMode>((kind >> 4) % 3);
        // The dock puts every window into row 0 when it is limited to one row.
        if (request.LimitToOneRow) s.DockRow = 0;
        request.Windows.push_back(s);
    }
    request.DraggedIndex = dragged < static_cast<int>(request.Windows.size()) ? dragged : -1;
    return request;
}

// The shortest a row's windows can become together: a chevron window down to its minimum, a wrapping one
// only when it is alone, any other never.
long long ShortestRow(const std::vector<const TTBArrangeSlot*>& row) {
    long long sum = 0;
    for (const TTBArrangeSlot* s : row) {
        const bool shrinks = s->ShrinkMode == tbsmChevron || (s->ShrinkMode == tbsmWrap && row.size() == 1);
        sum += shrinks ? s->MinLength : s->FullLength;
    }
    return sum;
}

void CheckRow(const std::vector<const TTBArrangeSlot*>& row, int space) {
    long long end = 0;
    bool gaps = false;
    for (const TTBArrangeSlot* s : row) {
        FUZZ_CHECK(s->Pos >= 0);
        FUZZ_CHECK(s->Length >= 0);
        FUZZ_CHECK(s->Pos >= end);  // no window lies over the one before it
        gaps = gaps || s->Pos > end;
        end = static_cast<long long>(s->Pos) + s->Length;
    }
    if (ShortestRow(row) <= space)
        FUZZ_CHECK(end <= space);
    else
        FUZZ_CHECK(!gaps);  // too long for the dock: laid end to end from its start
}

void CheckResult(const TTBArrangeRequest& request, const TTBArrangeResult& result) {
    const std::size_t count = request.Windows.size();
    FUZZ_CHECK(result.Slots.size() == count);
    std::vector<bool> seen(count, false);
    for (const TTBArrangeSlot& s : result.Slots) {
        FUZZ_CHECK(s.ListIndex >= 0 && static_cast<std::size_t>(s.ListIndex) < count && !seen[s.ListIndex]);
        seen[s.ListIndex] = true;
    }
    // Rows come from the windows' order: each wrap or own row adds at most one row per window.
    FUZZ_CHECK(result.HighestRow < 2 * static_cast<int>(count) + 1);
    const int space = std::clamp(request.Space, 0, ArrangeExtentLimit(count));
    for (int row = 0; row <= result.HighestRow; ++row) {
        std::vector<const TTBArrangeSlot*> members;
        for (int m : result.RowMembers(row)) members.push_back(&result.Slots[m]);
        CheckRow(members, space);
    }
    for (const TTBArrangeSlot& s : result.Slots) {
        const bool visible = request.Windows[s.ListIndex].VisibleOnDock;
        FUZZ_CHECK(s.Row >= 0 && s.Row <= result.HighestRow);
        FUZZ_CHECK(s.VisibleRow == (visible ? s.Row : -1));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TInput in(data, size);
    const TTBArrangeRequest request = RequestFrom(in);
    CheckResult(request, ArrangeRows(request));
    return 0;
}
