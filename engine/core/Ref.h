// Weak handles to objects and components: a Ref reads empty once its target is gone.
// Targets derive from Tracked, which owns one generation-checked slot for its lifetime.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct Handle {
    uint32_t index = 0;  // 0 is never a live slot
    uint32_t generation = 0;
    constexpr bool operator==(const Handle&) const = default;
};

class Tracked;

// The process-wide slot table. Single-threaded, like the rest of the main loop.
class HandleTable {
public:
    static Handle acquire(Tracked* target);
    static void release(Handle h);
    static Tracked* resolve(Handle h) {
        auto& s = slots();
        if (h.index == 0 || h.index >= s.size()) return nullptr;
        const Slot& slot = s[h.index];
        return slot.generation == h.generation ? slot.target : nullptr;
    }

private:
    struct Slot {
        Tracked* target = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& slots();
    static std::vector<uint32_t>& freeList();
};

// Base of everything a Ref can point at. Not copyable: a slot names one live thing.
class Tracked {
public:
    Tracked() : handle_(HandleTable::acquire(this)) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { HandleTable::release(handle_); }
    Handle handle() const { return handle_; }

private:
    Handle handle_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const Tracked*>(target)->handle() : Handle{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        Tracked* t = HandleTable::resolve(handle_);
        return t ? static_cast<T*>(t) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return handle_ == o.handle_; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { handle_ = {}; }
    Handle handle() const { return handle_; }

private:
    Handle handle_;
};

}  // namespace engine
