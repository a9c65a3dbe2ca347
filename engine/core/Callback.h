// A callable kept by value for later (listeners, tween ends, hooks), copied and called as a
// std::function is, but with no type queries: each kind of lambda costs two small functions.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class Callback;

// Two function pointers, made for each stored type, stand in for a virtual table: call_ runs the
// callable and manage_ copies, moves or destroys it. Both are null together when the callback is
// empty.
template <class R, class... Args>
class Callback<R(Args...)> {
    // Shuts out Callback itself; otherwise copying a non-const Callback would prefer the template
    // constructor and wrap one callback in another.
    template <class F>
    using IfCallable = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> &&
                                        std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>;

public:
    Callback() noexcept = default;
    Callback(std::nullptr_t) noexcept {}
    template <class F, class = IfCallable<F>>
    Callback(F&& f) {
        using Stored = std::decay_t<F>;
        // A null function pointer gives an empty callback, not one that crashes when called. A
        // function passed by name is a reference here, cannot be null and skips the test.
        if constexpr (std::is_pointer_v<std::remove_reference_t<F>> || std::is_member_pointer_v<Stored>) {
            if (f == nullptr) return;
        }
        if constexpr (kInline<Stored>) ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(f));
        else
            heapSlot() = new Stored(std::forward<F>(f));
        call_ = &callStored<Stored>;
        manage_ = &manageStored<Stored>;
    }
    Callback(const Callback& other) { copyFrom(other); }
    Callback(Callback&& other) noexcept { takeFrom(other); }
    ~Callback() { reset(); }

    Callback& operator=(const Callback& other) {
        if (this != &other) {
            // Copies before letting go of the old callable, so if the copy throws, this callback
            // still holds what it had.
            Callback copy(other);
            reset();
            takeFrom(copy);
        }
        return *this;
    }
    Callback& operator=(Callback&& other) noexcept {
        if (this != &other) {
            // takeFrom builds straight into storage_, so the old callable must be destroyed first.
            reset();
            takeFrom(other);
        }
        return *this;
    }
    Callback& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }
    template <class F, class = IfCallable<F>>
    Callback& operator=(F&& f) {
        return *this = Callback(std::forward<F>(f));
    }

    explicit operator bool() const noexcept { return call_ != nullptr; }
    friend bool operator==(const Callback& callback, std::nullptr_t) noexcept { return !callback; }

    // Calling an empty callback is a fault of the caller; check it first where it may be empty.
    R operator()(Args... args) const { return call_(storage_, std::forward<Args>(args)...); }

private:
    enum class Step { Copy, Move, Destroy };
    // With 8-byte pointers this is 24 bytes: a lambda capturing three pointers fits, one capturing
    // four goes to the heap. A type whose move may throw also goes there, because takeFrom is
    // noexcept.
    static constexpr std::size_t kInlineSize = 3 * sizeof(void*);
    // Small callables live inside, as with std::function: storing one allocates nothing.
    template <class Stored>
    static constexpr bool kInline = sizeof(Stored) <= kInlineSize &&
                                    alignof(Stored) <= alignof(void*) && std::is_nothrow_move_constructible_v<Stored>;

    // storage_ holds either the callable itself or a pointer to it; the same kInline test chose
    // which when it was stored.
    template <class Stored>
    static Stored& stored(void* storage) {
        if constexpr (kInline<Stored>) return *std::launder(static_cast<Stored*>(storage));
        else
            return **static_cast<Stored**>(storage);
    }
    template <class Stored>
    static R callStored(void* storage, Args&&... args) {
        // The cast also lets a callable that returns a value serve a void signature, dropping the
        // result.
        return static_cast<R>(stored<Stored>(storage)(std::forward<Args>(args)...));
    }
    // Copies `from` into the empty `to`, moves it there (leaving `from` empty) or destroys it.
    template <class Stored>
    static void manageStored(Step step, void* from, void* to) {
        Stored& source = stored<Stored>(from);
        if constexpr (kInline<Stored>) {
            if (step == Step::Copy) ::new (to) Stored(source);
            if (step == Step::Move) ::new (to) Stored(std::move(source));
            // Runs for Move as well as Destroy, so takeFrom has only to clear the source's two
            // pointers.
            if (step != Step::Copy) source.~Stored();  // NOLINT(bugprone-use-after-move): moved from, still destroyed
        } else {
            if (step == Step::Copy) *static_cast<Stored**>(to) = new Stored(source);
            // A heap callable changes owner by its pointer alone: nothing is allocated and its
            // address stays the same.
            if (step == Step::Move) *static_cast<Stored**>(to) = &source;
            if (step == Step::Destroy) delete &source;
        }
    }

    void*& heapSlot() { return *reinterpret_cast<void**>(storage_); }
    void copyFrom(const Callback& other) {
        if (!other.call_) return;
        other.manage_(Step::Copy, other.storage_, storage_);
        call_ = other.call_;
        manage_ = other.manage_;
    }
    // Expects this callback to be empty. Clearing the other's pointers keeps its destructor from
    // destroying the callable a second time.
    void takeFrom(Callback& other) noexcept {
        if (!other.call_) return;
        other.manage_(Step::Move, other.storage_, storage_);
        call_ = other.call_;
        manage_ = other.manage_;
        other.call_ = nullptr;
        other.manage_ = nullptr;
    }
    void reset() noexcept {
        if (!call_) return;
        manage_(Step::Destroy, storage_, nullptr);
        call_ = nullptr;
        manage_ = nullptr;
    }

    // Mutable because operator() is const yet calls the stored object as non-const: a lambda that
    // counts its calls keeps counting, and each copy has its own count from then on.
    alignas(void*) mutable unsigned char storage_[kInlineSize];
    R (*call_)(void*, Args&&...) = nullptr;
    void (*manage_)(Step, void*, void*) = nullptr;
};

}  // namespace engine
