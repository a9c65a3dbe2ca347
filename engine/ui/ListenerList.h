// What runs when a UI event fires: the operations set in the scene (designer data), then code
// callbacks in the order added; a callback is removed by the key `add` gave. Listeners may add
// or remove listeners of the list while it runs (an added one first runs at the next event, a
// removed one not again); all lives behind one pointer, so the list may even move meanwhile.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/SceneAction.h"

namespace engine {

using ListenerKey = std::uint32_t;  // 0 is never a key

template <class... Args>
class ListenerList {
public:
    using Callback = engine::Callback<void(Args...)>;

    // The operations a scene file sets; they stay when code removes its callbacks.
    std::vector<SceneAction>& sceneActions() { return storage().sceneActions; }

    ListenerKey add(Callback callback) {
        Storage& s = storage();
        ListenerKey key = s.nextKey++;
        (s.running > 0 ? s.added : s.slots).push_back({key, std::move(callback)});
        return key;
    }
    // False when no callback has this key.
    bool remove(ListenerKey key) {
        if (!storage_ || key == 0) return false;
        Storage& s = *storage_;
        auto pending = std::find_if(s.added.begin(), s.added.end(), [&](const Slot& x) { return x.key == key; });
        if (pending != s.added.end()) {
            s.added.erase(pending);
            return true;
        }
        auto it = std::find_if(s.slots.begin(), s.slots.end(), [&](const Slot& x) { return x.key == key; });
        if (it == s.slots.end()) return false;
        // A running callback may be removing itself: mark it now, free it once the run is over.
        if (s.running > 0) it->key = 0;
        else
            s.slots.erase(it);
        return true;
    }
    // Removes every code callback; the scene's operations stay.
    void removeAll() {
        if (!storage_) return;
        Storage& s = *storage_;
        s.added.clear();
        if (s.running > 0)
            for (Slot& slot : s.slots) slot.key = 0;
        else
            s.slots.clear();
    }
    std::size_t callbackCount() const {
        if (!storage_) return 0;
        const Storage& s = *storage_;
        auto live = std::count_if(s.slots.begin(), s.slots.end(), [](const Slot& x) { return x.key != 0; });
        return s.added.size() + static_cast<std::size_t>(live);
    }

    void invoke(Args... args) {
        Storage* s = storage_.get();  // `this` may move while listeners run; the storage does not
        if (!s) return;
        for (std::size_t i = 0; i < s->sceneActions.size(); ++i) s->sceneActions[i].invoke();
        ++s->running;
        for (std::size_t i = 0, n = s->slots.size(); i < n; ++i)
            if (s->slots[i].key != 0) s->slots[i].callback(args...);
        if (--s->running == 0) settle(*s);
    }

private:
    struct Slot {
        ListenerKey key;
        Callback callback;
    };
    struct Storage {
        std::vector<SceneAction> sceneActions;
        std::vector<Slot> slots;
        std::vector<Slot> added;  // added while running
        int running = 0;
        ListenerKey nextKey = 1;
    };

    Storage& storage() {
        if (!storage_) storage_ = std::make_unique<Storage>();
        return *storage_;
    }
    static void settle(Storage& s) {
        s.slots.erase(std::remove_if(s.slots.begin(), s.slots.end(), [](const Slot& x) { return x.key == 0; }),
                      s.slots.end());
        for (Slot& slot : s.added) s.slots.push_back(std::move(slot));
        s.added.clear();
    }

    std::unique_ptr<Storage> storage_;
};

}  // namespace engine
