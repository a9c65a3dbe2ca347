// Code callbacks of an event, called in the order they were added. Safe to add or remove
// listeners from inside a callback: one added then is first called on the next event, one
// removed then is not called again. Adding allocates; raising an event does not.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>
#include "engine/core/Callback.h"

namespace engine {

template <class... Args>
class Listeners {
public:
    using Callback = engine::Callback<void(Args...)>;
    using Id = std::uint32_t;

    Id add(Callback callback) {
        entries_.push_back(std::make_unique<Entry>(Entry{++lastId_, std::move(callback), false}));
        return lastId_;
    }
    void remove(Id id) {
        for (auto& e : entries_)
            if (e->id == id) e->removed = true;
        if (raising_ == 0) sweep();
    }
    void raise(Args... args) {
        ++raising_;
        // Entries are boxed, so a callback that adds a listener does not move the one running.
        std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (!entries_[i]->removed) entries_[i]->callback(args...);
        if (--raising_ == 0) sweep();
    }

private:
    struct Entry {
        Id id;
        Callback callback;
        bool removed;
    };
    void sweep() {
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    Id lastId_ = 0;
    int raising_ = 0;
};

}  // namespace engine
