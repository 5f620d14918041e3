/*
 * Lays out the panels of one dock row along its length, working on a vector of PanelSpan in row
 * order. FitPanelLengths brings the lengths to the available length, handing the case between the
 * minimums and the maximums to Spread. MoveSplit shifts length across one split. Both finish with
 * PlacePanels, so positions hold only after one of them has run.
 */
#include "tbk/core/MultiDockLayout.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace tbkcore {

namespace {

// n / d rounded to nearest, ties to even (d > 0), in exact integer arithmetic so that the running total of
// the steps comes out the same on every machine.
std::int64_t DivRoundHalfEven(std::int64_t n, std::int64_t d) {
    // Division truncates toward zero, so a negative remainder is moved into [0, d) and the
    // quotient down by one: -5 / 2 becomes q = -3, r = 1, and that tie then rounds to the even -2.
    std::int64_t q = n / d;
    std::int64_t r = n % d;
    if (r < 0) {
        --q;
        r += d;
    }
    if (2 * r > d || (2 * r == d && (q & 1) != 0)) ++q;
    return q;
}

// Sums in 64 bits, so many lengths near the top of the int range do not overflow the total.
std::int64_t SumOf(const std::vector<PanelSpan>& panels, int PanelSpan::*field) {
    std::int64_t sum = 0;
    for (const PanelSpan& p : panels) sum += p.*field;
    return sum;
}

bool CanMove(const PanelSpan& p, std::int64_t difference) {
    return difference > 0 ? p.Length < p.Maximum : p.Length > p.Minimum;
}

bool Spread(std::vector<PanelSpan>& panels, int available) {
    // A positive difference means the panels must grow, so only panels below their maximum are
    // marked; a negative one marks only panels above their minimum.
    std::int64_t difference = available - SumOf(panels, &PanelSpan::Length);
    std::vector<bool> marked(panels.size());
    std::int64_t count = 0;
    for (size_t i = 0; i < panels.size(); ++i) {
        marked[i] = CanMove(panels[i], difference);
        count += marked[i];
    }
    while (difference != 0) {
        // Length remains but every panel has reached its limit.
        if (count == 0) return false;
        std::int64_t index = 0, previous = 0;
        for (size_t i = 0; i < panels.size(); ++i) {
            if (!marked[i]) continue;
            // Each marked panel gets the change in the rounded running total, so the steps add up
            // to exactly the difference: 5 over 3 panels gives totals 2, 3, 5 and steps 2, 1, 2.
            const std::int64_t rounded = DivRoundHalfEven(difference * (++index), count);
            panels[i].Length += static_cast<int>(rounded - previous);
            previous = rounded;
        }
        for (size_t i = 0; i < panels.size(); ++i) {
            if (!marked[i]) continue;
            PanelSpan& p = panels[i];
            // Panels pushed past a limit are clamped and drop out; the next round spreads what the
            // clamping took back over those still marked.
            if (p.Length > p.Maximum || p.Length < p.Minimum) {
                p.Length = std::clamp(p.Length, p.Minimum, p.Maximum);
                marked[i] = false;
                --count;
            }
        }
        difference = available - SumOf(panels, &PanelSpan::Length);
    }
    return true;
}

}  // namespace

PanelSpan PanelLimits(int minimum, int maximum, int available) {
    PanelSpan span;
    span.Minimum = std::max(minimum, 0);
    // An unset maximum (0) with a minimum of 50 and 300 available gives limits 50 and 300.
    span.Maximum = maximum < span.Minimum ? std::max(available, span.Minimum) : maximum;
    return span;
}

int ClampToLimits(const PanelSpan& panel, int length) { return std::clamp(length, panel.Minimum, panel.Maximum); }

void PlacePanels(std::vector<PanelSpan>& panels) {
    int position = 0;
    for (PanelSpan& p : panels) {
        p.Position = position;
        position += p.Length;
    }
}

bool FitPanelLengths(std::vector<PanelSpan>& panels, int available) {
    bool ok = true;
    if (SumOf(panels, &PanelSpan::Length) != available) {
        // These two cases can leave the sum off the available length: above it at the minimums,
        // below it at the maximums; only Spread makes it match.
        if (SumOf(panels, &PanelSpan::Minimum) >= available) {
            for (PanelSpan& p : panels) p.Length = p.Minimum;
        } else if (available < SumOf(panels, &PanelSpan::Maximum)) {
            ok = Spread(panels, available);
        } else {
            for (PanelSpan& p : panels) p.Length = p.Maximum;
        }
    }
    PlacePanels(panels);
    return ok;
}

bool SplitPossible(const std::vector<PanelSpan>& panels, int available) {
    return SumOf(panels, &PanelSpan::Minimum) <= available && SumOf(panels, &PanelSpan::Maximum) >= available;
}

namespace {

// Lets panels first..last (stepping by `direction`) change by `amount` in turn, each within its limits,
// starting from `original`; returns the part of `amount` they took.
int Absorb(std::vector<PanelSpan>& panels, const std::vector<PanelSpan>& original, int first, int last,
           int direction, int amount) {
    int rest = amount;
    for (int i = first; rest != 0; i += direction) {
        const PanelSpan& o = original[static_cast<size_t>(i)];
        const int length = std::clamp(o.Length + rest, o.Minimum, o.Maximum);
        panels[static_cast<size_t>(i)].Length = length;
        rest -= length - o.Length;
        if (i == last) break;
    }
    return amount - rest;
}

}  // namespace

int MoveSplit(std::vector<PanelSpan>& panels, int splitAfter, int delta) {
    const int count = static_cast<int>(panels.size());
    // Only a split with a panel on each side can move, so splitAfter must not be the last panel.
    if (delta == 0 || splitAfter < 0 || splitAfter >= count - 1) return 0;
    // Every Absorb call starts from this copy, so a second pass over the same panels replaces the
    // first instead of adding to it.
    const std::vector<PanelSpan> original = panels;
    int travel = Absorb(panels, original, splitAfter, 0, -1, delta);
    // The panels after the split take the opposite of what the earlier ones took, nearest first;
    // negating the result gives the travel they gave back.
    const int givenBack = -Absorb(panels, original, splitAfter + 1, count - 1, 1, -travel);
    if (givenBack != travel) {
        travel = givenBack;
        // When less was given back, the earlier panels are reset and take only that much, so the
        // total stays: delta 30 with 20 taken up to the split but only 10 given back after it ends
        // with travel 10.
        for (int i = 0; i <= splitAfter; ++i) panels[static_cast<size_t>(i)].Length = original[static_cast<size_t>(i)].Length;
        Absorb(panels, original, splitAfter, 0, -1, travel);
    }
    PlacePanels(panels);
    return travel;
}

int DockSortKey(int dockPos, bool loading) { return loading && dockPos < 0 ? INT_MAX : dockPos; }

int CompareKeys(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

SplitEdges SplitEdgesOf(int indexInRow, int rowCount, int effectivePosition) {
    // An indexInRow outside the row, such as -1, gives no trailing edge.
    return SplitEdges{effectivePosition > 0, indexInRow >= 0 && indexInRow < rowCount - 1};
}

}  // namespace tbkcore
