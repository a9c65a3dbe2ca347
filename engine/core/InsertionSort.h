// A stable sort for short lists and for lists already nearly in order, as a list sorted again
// each frame is: every item moves back past those it goes before. Quadratic on a long shuffled
// list; those go to `sortKeys` or `heapSort`.
#pragma once

#include <utility>

namespace engine {

// Sorts [first, last) by `before`; items that tie keep the order they came in.
template <class T, class Before>
void insertionSort(T* first, T* last, Before before) {
    if (first == last) return;
    for (T* next = first + 1; next < last; ++next) {
        if (!before(*next, next[-1])) continue;
        T moving = std::move(*next);
        T* place = next;
        do {
            *place = std::move(place[-1]);
            --place;
        } while (place > first && before(moving, place[-1]));
        *place = std::move(moving);
    }
}

}  // namespace engine
