// The slot table behind Ref: slots are reused, and each reuse bumps the generation so that
// old handles to the slot read empty.
#include "engine/core/Ref.h"

namespace engine {

// The table and its free list are never destroyed: objects held by other statics are destroyed
// at exit in an order of their own, and each must still find the table to release its slot.
std::vector<HandleTable::Slot>& HandleTable::slots() {
    static auto& table = *new std::vector<Slot>(1);  // slot 0 stays empty
    return table;
}

std::vector<uint32_t>& HandleTable::freeList() {
    static auto& list = *new std::vector<uint32_t>;
    return list;
}

Handle HandleTable::acquire(Tracked* target) {
    auto& s = slots();
    auto& f = freeList();
    uint32_t index;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.push_back({});
    }
    s[index].target = target;
    return {index, s[index].generation};
}

void HandleTable::release(Handle h) {
    auto& s = slots();
    if (h.index == 0 || h.index >= s.size() || s[h.index].generation != h.generation) return;
    s[h.index].target = nullptr;
    ++s[h.index].generation;
    freeList().push_back(h.index);
}

}  // namespace engine
