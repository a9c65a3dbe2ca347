// A no-argument event that game code declares as a static: `static engine::StaticEvent
// LevelStart;`, then `LevelStart.add(this, &Hud::onLevelStart)` and `LevelStart.raise()`.
//
// - The listener list is never changed in place: add and remove build a new list and swap it in
//   atomically, trying again if another thread swapped first. Raising calls the list as it was
//   when the raise began, so a listener added or removed during a raise (itself included) takes
//   effect from the next raise on.
// - A listener is named by (object, operation): add(obj, &T::method) and remove(obj, &T::method)
//   name the same subscription, as do add(&function) and remove(&function). The same listener
//   added twice is called twice; remove takes away the last one added.
// - A listener whose object is an engine object or component (a Tracked) is skipped once that
//   object is freed, so a forgotten remove cannot call into freed memory. That check reads the
//   main loop's handle table: raise such events on the main thread.
// - Raising with no listeners does nothing. Constant-initialised: safe as a static anywhere.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class StaticEvent {
public:
    constexpr StaticEvent() noexcept = default;
    StaticEvent(const StaticEvent&) = delete;
    StaticEvent& operator=(const StaticEvent&) = delete;

    // --- subscribing -------------------------------------------------------------------------
    void add(void (*function)()) { addListener(functionListener(function)); }
    void remove(void (*function)()) { removeListener(functionListener(function)); }

    template <class T, class U>
    requires std::is_base_of_v<U, T>
    void add(T* object, void (U::*method)()) { addListener(methodListener<U>(static_cast<U*>(object), method)); }
    template <class T, class U>
    requires std::is_base_of_v<U, T>
    void remove(T* object, void (U::*method)()) { removeListener(methodListener<U>(static_cast<U*>(object), method)); }
    template <class T, class U>
    requires std::is_base_of_v<U, T>
    void add(const T* object, void (U::*method)() const) {
        addListener(methodListener<const U>(static_cast<const U*>(object), method));
    }
    template <class T, class U>
    requires std::is_base_of_v<U, T>
    void remove(const T* object, void (U::*method)() const) {
        removeListener(methodListener<const U>(static_cast<const U*>(object), method));
    }

    // Removes every listener.
    void clear() { std::atomic_store(&list_, std::shared_ptr<const List>()); }

    // --- raising -----------------------------------------------------------------------------
    void raise() const {
        std::shared_ptr<const List> snapshot = std::atomic_load(&list_);
        if (!snapshot) return;
        for (const Listener& l : *snapshot) l.invoke();
    }
    void operator()() const { raise(); }

    std::size_t listenerCount() const {
        std::shared_ptr<const List> snapshot = std::atomic_load(&list_);
        return snapshot ? snapshot->size() : 0;
    }
    bool empty() const { return listenerCount() == 0; }

private:
    // Room for a pointer to member function in every ABI the engine is built for.
    static constexpr std::size_t kOperationSize = 2 * sizeof(void*);

    struct Listener {
        const void* object = nullptr;  // null for plain functions
        alignas(void*) unsigned char operation[kOperationSize] = {};
        void (*call)(const Listener&) = nullptr;  // one per operation type: part of the identity
        Handle tracked;                           // the object's handle when it is Tracked

        bool sameAs(const Listener& o) const {
            return object == o.object && call == o.call && std::memcmp(operation, o.operation, kOperationSize) == 0;
        }
        void invoke() const {
            if (tracked.index != 0 && HandleTable::resolve(tracked) == nullptr) return;  // freed
            call(*this);
        }
    };
    using List = std::vector<Listener>;

    static Listener functionListener(void (*function)()) {
        Listener l;
        static_assert(sizeof(function) <= kOperationSize);
        std::memcpy(l.operation, &function, sizeof(function));
        l.call = [](const Listener& self) {
            void (*f)();
            std::memcpy(&f, self.operation, sizeof(f));
            f();
        };
        return l;
    }

    template <class U, class M>
    static Listener methodListener(U* object, M method) {
        Listener l;
        l.object = object;
        static_assert(sizeof(M) <= kOperationSize);
        std::memcpy(l.operation, &method, sizeof(M));
        l.call = [](const Listener& self) {
            M m;
            std::memcpy(&m, self.operation, sizeof(M));
            (static_cast<U*>(const_cast<void*>(self.object))->*m)();
        };
        if constexpr (std::is_base_of_v<Tracked, std::remove_const_t<U>>)
            if (object) l.tracked = static_cast<const Tracked*>(object)->handle();
        return l;
    }

    void addListener(const Listener& l) {
        std::shared_ptr<const List> old = std::atomic_load(&list_);
        for (;;) {
            auto next = std::make_shared<List>();
            if (old) {
                next->reserve(old->size() + 1);
                *next = *old;
            }
            next->push_back(l);
            std::shared_ptr<const List> desired = std::move(next);
            if (std::atomic_compare_exchange_weak(&list_, &old, desired)) return;
        }
    }

    void removeListener(const Listener& l) {
        std::shared_ptr<const List> old = std::atomic_load(&list_);
        for (;;) {
            if (!old) return;
            auto it = std::find_if(old->rbegin(), old->rend(), [&](const Listener& x) { return x.sameAs(l); });
            if (it == old->rend()) return;  // not subscribed: the list stays as it is
            std::shared_ptr<const List> desired;
            if (old->size() > 1) {
                auto next = std::make_shared<List>();
                next->reserve(old->size() - 1);
                std::size_t skip = static_cast<std::size_t>(old->rend() - it) - 1;
                for (std::size_t i = 0; i < old->size(); ++i)
                    if (i != skip) next->push_back((*old)[i]);
                desired = std::move(next);
            }
            if (std::atomic_compare_exchange_weak(&list_, &old, desired)) return;
        }
    }

    std::shared_ptr<const List> list_;
};

}  // namespace engine
