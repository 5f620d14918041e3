#pragma once
// The framework's list sort: a Hoare-partition quicksort with the middle item as pivot, recursing into
// the left part and looping over the right one. Callers may see its exact order of comparisons (equal
// keys do not keep their order), so it is kept as it is rather than replaced by std::sort.
// No system header: builds natively too.

#include <span>
#include <utility>

// `compare(item1, item2, extraData)` answers negative when item1 sorts before item2, zero when equal,
// positive after; extraData is passed through untouched. Sorts items[left..right] (inclusive) in place.
template <class T, class Compare>
void ListQuickSort(std::span<T> items, int left, int right, Compare&& compare, void* extraData) {
    auto at = [&items](int index) -> T& { return items[static_cast<size_t>(index)]; };
    do {
        int i = left;
        int j = right;
        T const pivot = at((left + right) / 2);
        do {
            while (compare(at(i), pivot, extraData) < 0) ++i;
            while (compare(at(j), pivot, extraData) > 0) --j;
            if (i <= j) {
                std::swap(at(i), at(j));
                ++i;
                --j;
            }
        } while (i <= j);
        if (left < j) ListQuickSort(items, left, j, compare, extraData);
        left = i;  // the right part is sorted by this loop rather than by recursion
    } while (left < right);
}

// Sorts all items when there are more than one.
template <class T, class Compare>
void ListQuickSortAll(std::span<T> items, Compare&& compare, void* extraData) {
    if (items.size() > 1) ListQuickSort(items, 0, static_cast<int>(items.size()) - 1, compare, extraData);
}
