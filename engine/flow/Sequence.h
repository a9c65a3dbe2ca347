// Timed sequences: C++20 coroutines owned by a component that wait on game time.
//
//     engine::Sequence Door::openLater() {
//         co_await engine::waitSeconds(1.5);   // 1.5 s of game time
//         open();
//         co_await engine::nextFrame();        // the next frame's Sequences phase
//         close();
//     }
//     ...
//     engine::startSequence(*this, openLater());
//
// - Starting runs the sequence at once, up to its first co_await (or to its end).
// - A wait counts the game time of the frames after the one it began in, accumulated in double,
//   and the sequence resumes in the first Sequences phase where that reaches the wait (less a
//   tiny epsilon, so that 1.5 s at a 1/60 step is exactly 90 frames). A wait begun before any
//   frame, or in frame F, is first checked in frame F+1. waitSeconds(0) is nextFrame().
// - The SequenceRunner (Phase::Sequences) resumes due sequences in start order.
// - A sequence stops for good, its coroutine frame destroyed and never resumed again, when its
//   owner's object stops being active (deactivated, destroyed, its scene unloaded), when its
//   owner is freed, or when stopped by handle or with stopSequences(owner). Reactivating the
//   object does not bring it back. Disabling only the owner component does not stop it.
//   Starting one on an inactive object does nothing but warn.
// - A sequence may start others and may deactivate or destroy its own object; it then runs on
//   to its next co_await (C++ cannot cut a function short) and is destroyed there.
// - Write sequences as member functions or free functions taking their arguments by value: a
//   coroutine keeps copies of its parameters, but not of a lambda's captures.
// - The coroutine frame is taken from a pool of reused blocks when the sequence is made;
//   waiting and resuming allocate nothing, and neither does making one once play has begun. An exception escaping a
//   sequence ends the program.
#pragma once

#include <cstdint>
#include <exception>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/flow/Coroutine.h"
#include "engine/flow/FramePool.h"

namespace engine {

class Component;
class Object;
class SequenceRunner;

// What a suspended sequence waits for.
struct SequenceWait {
    std::uint64_t sinceFrame = 0;  // the frame count when the wait began
    double seconds = 0;            // game time to wait; 0 or less: the next frame
    double elapsed = 0;            // game time of the frames since, accumulated
};

// The return type of a sequence coroutine. Move-only; owns the coroutine frame until started.
class [[nodiscard]] Sequence {
public:
    struct promise_type {
        SequenceWait wait;

        static void* operator new(std::size_t size) { return FramePool::take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { FramePool::give(frame, size); }

        Sequence get_return_object() noexcept { return Sequence(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
        // Records a wait beginning now, in the current frame.
        void beginWait(double seconds) noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = other.handle_;
            other.handle_ = nullptr;
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    // True while this object still holds a coroutine that was not started.
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    friend class SequenceRunner;
    explicit Sequence(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = nullptr;
    }
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    Handle handle_ = nullptr;
};

// co_await waitSeconds(s): resumes once s seconds of game time have passed (see above).
struct WaitSeconds {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().beginWait(seconds); }
    void await_resume() const noexcept {}
};
inline WaitSeconds waitSeconds(double seconds) { return {seconds}; }

// co_await nextFrame(): resumes in the next frame's Sequences phase.
inline WaitSeconds nextFrame() { return {0.0}; }

// A weak name for a started sequence; safe to keep and use after the sequence has ended.
class SequenceHandle {
public:
    SequenceHandle() = default;
    // True until the sequence ends or is stopped.
    bool running() const;
    explicit operator bool() const { return running(); }
    // Stops the sequence for good; nothing when it has already ended.
    void stop() const;
    std::uint64_t id() const { return id_; }
    bool operator==(const SequenceHandle&) const = default;

private:
    friend class SequenceRunner;
    explicit SequenceHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;  // 0: no sequence; ids are never reused in a process
};

// Owns and resumes every started sequence of the world. Made on first use at Phase::Sequences.
class SequenceRunner : public System {
public:
    SequenceRunner();
    ~SequenceRunner() override;

    SequenceHandle start(Component& owner, Sequence sequence);
    void stop(SequenceHandle handle);
    void stopAll(const Component& owner);
    bool running(SequenceHandle handle) const;
    // Sequences started and not yet ended or stopped.
    std::size_t runningCount() const;
    std::size_t runningCount(const Component& owner) const;

    void step(float deltaTime) override;
    void objectDeactivated(Object& object) override;

private:
    struct Entry {
        Sequence::Handle handle;  // null once ended or stopped
        Ref<Component> owner;
        Object* object = nullptr;  // compared only; read through `owner` while that lives
        std::uint64_t id = 0;
        bool running = false;  // inside resume() right now
        bool stopped = false;  // to be destroyed at its next suspension
    };

    void resume(std::size_t index);
    void stopAt(std::size_t index);
    void compact();

    std::vector<Entry> entries_;  // in start order
    int depth_ = 0;               // resume() calls on the stack
};

// The world's runner, made on first use.
SequenceRunner& sequenceRunner();
// Starts `sequence` on `owner`; see the top of this file.
SequenceHandle startSequence(Component& owner, Sequence sequence);
// Stops every sequence of `owner`.
void stopSequences(const Component& owner);

}  // namespace engine
