// The engine's sorts against the standard library's on the same lists: the key sort and the
// heap sort give the one ascending order, the insertion sort keeps ties in the order they came;
// and the keys made of floats and ints order as the numbers do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/HeapSort.h"
#include "engine/core/InsertionSort.h"
#include "engine/core/SortKeys.h"

namespace {

using Keys = std::vector<std::uint64_t>;

struct ListCase {
    std::string name;
    Keys keys;
};

Keys counting(std::size_t n, std::uint64_t from, std::int64_t step) {
    Keys keys(n);
    for (std::size_t i = 0; i < n; ++i)
        keys[i] = from + static_cast<std::uint64_t>(step * static_cast<std::int64_t>(i));
    return keys;
}

Keys shuffled(std::size_t n, std::uint64_t distinctValues, unsigned seed) {
    std::mt19937_64 random(seed);
    Keys keys(n);
    for (std::uint64_t& k : keys) k = distinctValues ? random() % distinctValues : random();
    return keys;
}

// Up then down: the shape that makes a median of three pick badly again and again.
Keys organPipe(std::size_t n) {
    Keys keys(n);
    for (std::size_t i = 0; i < n; ++i) keys[i] = std::min(i, n - 1 - i);
    return keys;
}

// Sorted, but with every key moved a step or two: a list sorted again after a small change.
Keys nearlySorted(std::size_t n) {
    Keys keys = counting(n, 0, 1);
    for (std::size_t i = 0; i + 1 < n; i += 7) std::swap(keys[i], keys[i + 1]);
    return keys;
}

std::vector<ListCase> lists() {
    Keys extremes = {~0ull, 0, 1ull << 63, (1ull << 63) - 1, ~0ull - 1, 1, 0, ~0ull};
    Keys everyOtherEqual = shuffled(500, 0, 3);
    for (std::size_t i = 0; i < everyOtherEqual.size(); i += 2) everyOtherEqual[i] = 42;
    return {
        {"empty", {}},
        {"one key", {7}},
        {"two in order", {1, 2}},
        {"two reversed", {2, 1}},
        {"three equal", {5, 5, 5}},
        {"extremes of the range", extremes},
        {"a short run, reversed", counting(16, 100, -3)},
        {"one past a short run, reversed", counting(17, 100, -3)},
        {"already sorted", counting(1000, 0, 1)},
        {"reversed", counting(1000, 5000, -5)},
        {"all equal", Keys(1000, 9)},
        {"many equal keys", shuffled(2000, 4, 1)},
        {"every other key the same", everyOtherEqual},
        {"organ pipe", organPipe(2001)},
        {"nearly sorted", nearlySorted(1000)},
        {"shuffled, short", shuffled(20, 0, 2)},
        {"shuffled, long", shuffled(10000, 0, 4)},
    };
}

TEST(SortTest, KeysComeOutAsTheStandardSortPutsThem) {
    for (const ListCase& c : lists()) {
        Keys sorted = c.keys, expected = c.keys;
        engine::sortKeys(sorted.data(), sorted.data() + sorted.size());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected) << c.name;
    }
}

TEST(SortTest, HeapSortGivesTheSameOrder) {
    for (const ListCase& c : lists()) {
        Keys sorted = c.keys, expected = c.keys;
        engine::heapSort(sorted.data(), sorted.data() + sorted.size(), std::less<std::uint64_t>());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected) << c.name;
    }
}

TEST(SortTest, InsertionSortKeepsTiesInTheOrderTheyCame) {
    // Ordered by the key's high half only: the low half (the place each came from) shows
    // whether ties kept their order.
    auto byHighHalf = [](std::uint64_t a, std::uint64_t b) { return (a >> 32) < (b >> 32); };
    for (const ListCase& c : lists()) {
        if (c.keys.size() > 2000) continue;  // quadratic on long shuffled lists, by design
        Keys sorted(c.keys.size());
        for (std::size_t i = 0; i < c.keys.size(); ++i) sorted[i] = engine::sortKey(engine::minorOf(c.keys[i]), i);
        Keys expected = sorted;
        engine::insertionSort(sorted.data(), sorted.data() + sorted.size(), byHighHalf);
        std::stable_sort(expected.begin(), expected.end(), byHighHalf);
        EXPECT_EQ(sorted, expected) << c.name;
    }
}

TEST(SortTest, ItemsThatAreNotKeysSortToo) {
    // Strings move rather than copy; ties go by the place they came from, as the sites do.
    struct Named {
        std::string name;
        int place;
    };
    std::vector<Named> items;
    const char* names[] = {"tray", "bin", "seat", "bin", "aisle", "tray", "cup", "bin"};
    for (int i = 0; i < 8; ++i) items.push_back({names[i], i});
    auto byName = [](const Named& a, const Named& b) { return a.name < b.name; };
    auto byNameThenPlace = [](const Named& a, const Named& b) {
        return a.name != b.name ? a.name < b.name : a.place < b.place;
    };
    std::vector<Named> stable = items, heap = items;
    engine::insertionSort(stable.data(), stable.data() + stable.size(), byName);
    engine::heapSort(heap.data(), heap.data() + heap.size(), byNameThenPlace);
    const std::vector<std::pair<std::string, int>> expected = {{"aisle", 4}, {"bin", 1},  {"bin", 3},  {"bin", 7},
                                                               {"cup", 6},   {"seat", 2}, {"tray", 0}, {"tray", 5}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(stable[i].name, expected[i].first);
        EXPECT_EQ(stable[i].place, expected[i].second);
        EXPECT_EQ(heap[i].name, expected[i].first);
        EXPECT_EQ(heap[i].place, expected[i].second);
    }
}

TEST(SortTest, FloatAndIntKeysOrderAsTheNumbers) {
    const float inf = std::numeric_limits<float>::infinity();
    const float floats[] = {-inf, -3e38f, -2.5f, -1e-30f, -1e-45f, 0.0f, 1e-45f, 1e-30f, 0.5f, 1.0f, 3e38f, inf};
    for (std::size_t i = 0; i + 1 < std::size(floats); ++i)
        EXPECT_LT(engine::floatOrderKey(floats[i]), engine::floatOrderKey(floats[i + 1])) << floats[i];
    EXPECT_EQ(engine::floatOrderKey(-0.0f), engine::floatOrderKey(0.0f));

    const int ints[] = {std::numeric_limits<int>::min(), -70000, -1, 0, 1, 70000, std::numeric_limits<int>::max()};
    for (std::size_t i = 0; i + 1 < std::size(ints); ++i)
        EXPECT_LT(engine::intOrderKey(ints[i]), engine::intOrderKey(ints[i + 1])) << ints[i];

    EXPECT_LT(engine::sortKey(1, ~0u), engine::sortKey(2, 0));
    EXPECT_EQ(engine::majorOf(engine::sortKey(3, 77)), 3u);
    EXPECT_EQ(engine::minorOf(engine::sortKey(3, 77)), 77u);
}

}  // namespace
