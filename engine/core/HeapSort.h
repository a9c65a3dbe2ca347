// An in-place sort of n log n steps at worst and little code, for lists whose order cannot be
// put into the 64-bit keys of `sortKeys`. Not stable: its orders must never tie (let ties go by
// something unique, such as an index), so that every run sorts alike.
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// Sorts [first, last) by `before`, a strict order under which no two items tie.
template <class T, class Before>
void heapSort(T* first, T* last, Before before) {
    const std::size_t count = static_cast<std::size_t>(last - first);
    // Moves the item at `root` down a heap of `size` items, below every child it goes before.
    auto siftDown = [&](std::size_t root, std::size_t size) {
        T moving = std::move(first[root]);
        for (std::size_t child; (child = 2 * root + 1) < size; root = child) {
            if (child + 1 < size && before(first[child], first[child + 1])) ++child;
            if (!before(moving, first[child])) break;
            first[root] = std::move(first[child]);
        }
        first[root] = std::move(moving);
    };
    for (std::size_t root = count / 2; root-- > 0;) siftDown(root, count);
    for (std::size_t size = count; size > 1;) {
        --size;
        std::swap(first[0], first[size]);
        siftDown(0, size);
    }
}

}  // namespace engine
