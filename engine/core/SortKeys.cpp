// The key sort: quicksort around the median of three, short runs finished by insertion, and a
// heap sort for a run that partitions badly too often, so no input makes it quadratic.
#include "engine/core/SortKeys.h"

#include <cstddef>
#include <functional>
#include <utility>

#include "engine/core/HeapSort.h"
#include "engine/core/InsertionSort.h"

namespace engine {

namespace {

// Runs this short are finished by insertion, which beats partitioning them.
constexpr std::ptrdiff_t kShortRun = 16;

void orderThree(std::uint64_t& a, std::uint64_t& b, std::uint64_t& c) {
    if (b < a) std::swap(a, b);
    if (c < b) {
        std::swap(b, c);
        if (b < a) std::swap(a, b);
    }
}

// Splits a run of at least three keys around the median of its first, middle and last and
// returns where that key ends up: none before it is greater, none after it is smaller.
std::uint64_t* partition(std::uint64_t* first, std::uint64_t* last) {
    std::uint64_t* pivotPlace = last - 2;
    orderThree(*first, first[(last - first) / 2], last[-1]);
    std::swap(first[(last - first) / 2], *pivotPlace);
    const std::uint64_t pivot = *pivotPlace;
    // The first key (no greater) and the pivot's place stop the two scans.
    std::uint64_t* low = first;
    std::uint64_t* high = pivotPlace;
    for (;;) {
        while (*++low < pivot) {
        }
        while (pivot < *--high) {
        }
        if (low >= high) break;
        std::swap(*low, *high);
    }
    std::swap(*low, *pivotPlace);
    return low;
}

void sortRun(std::uint64_t* first, std::uint64_t* last, int splitsLeft) {
    while (last - first > kShortRun) {
        if (splitsLeft-- == 0) {
            heapSort(first, last, std::less<std::uint64_t>());
            return;
        }
        std::uint64_t* pivot = partition(first, last);
        // The shorter side by recursion, the longer by the loop: the stack stays within log n.
        if (pivot - first < last - pivot) {
            sortRun(first, pivot, splitsLeft);
            first = pivot + 1;
        } else {
            sortRun(pivot + 1, last, splitsLeft);
            last = pivot;
        }
    }
    insertionSort(first, last, std::less<std::uint64_t>());
}

}  // namespace

void sortKeys(std::uint64_t* first, std::uint64_t* last) {
    int splits = 0;
    for (std::ptrdiff_t n = last - first; n > 1; n >>= 1) splits += 2;
    sortRun(first, last, splits);
}

}  // namespace engine
