/*
 * Tests ListQuickSortAll on a span of void pointers to ints, using a comparator that records each
 * pair it is asked about through the extra pointer. Pointers and Values convert between int
 * vectors and item lists. One test checks the exact order of comparisons. Another checks that
 * lists of zero or one item make no comparator call. A third checks that shuffled lists with
 * repeated keys come out sorted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "toolbar/model/ListSort.h"

namespace {

// Items are pointers to ints; the comparator records each pair it was asked about.
struct Recorder {
    // Each pair is stored as (first argument, second argument), in call order.
    std::vector<std::pair<int, int>> calls;
};

// Returns -1, 0 or 1 from the pointed-to ints; extra must point at a Recorder.
int CompareRecorded(void* a, void* b, void* extra) {
    const int x = *static_cast<int*>(a);
    const int y = *static_cast<int*>(b);
    static_cast<Recorder*>(extra)->calls.emplace_back(x, y);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// The items point into values, so values must stay alive and must not be resized while the items
// are used.
std::vector<void*> Pointers(std::vector<int>& values) {
    std::vector<void*> items;
    for (int& v : values) items.push_back(&v);
    return items;
}

std::vector<int> Values(const std::vector<void*>& items) {
    std::vector<int> out;
    for (void* p : items) out.push_back(*static_cast<int*>(p));
    return out;
}

TEST(ListQuickSort, AsksTheComparatorInItsOwnOrder) {
    std::vector<int> values{3, 1, 2};
    std::vector<void*> items = Pointers(values);
    Recorder recorder;
    ListQuickSortAll(std::span<void*>(items), &CompareRecorded, &recorder);
    EXPECT_EQ(Values(items), (std::vector<int>{1, 2, 3}));
    // Middle pivot 1: I stops at 3, J walks 2 -> 1, swap; then the right part [3, 2] with pivot 3.
    const std::vector<std::pair<int, int>> expected{{3, 1}, {2, 1}, {1, 1}, {3, 3}, {2, 3}};
    EXPECT_EQ(recorder.calls, expected);
}

TEST(ListQuickSort, LeavesShortListsUntouched) {
    Recorder recorder;
    std::vector<int> one{5};
    std::vector<void*> items = Pointers(one);
    ListQuickSortAll(std::span<void*>(items), &CompareRecorded, &recorder);
    std::vector<void*> none;
    ListQuickSortAll(std::span<void*>(none), &CompareRecorded, &recorder);
    EXPECT_TRUE(recorder.calls.empty());
}

TEST(ListQuickSort, SortsShuffledListsWithRepeatedKeys) {
    // The fixed seed gives the same values on every run; keys fall in 0..9, so the longer lists
    // must hold duplicates.
    std::mt19937 random(1234);
    for (int size : {2, 3, 7, 64, 257}) {
        std::vector<int> values(static_cast<size_t>(size));
        for (int& v : values) v = static_cast<int>(random() % 10);
        std::vector<void*> items = Pointers(values);
        Recorder recorder;
        ListQuickSortAll(std::span<void*>(items), &CompareRecorded, &recorder);
        std::vector<int> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(Values(items), sorted) << "size " << size;
    }
}

}  // namespace
