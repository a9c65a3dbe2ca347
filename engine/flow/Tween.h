// Tweens: one property of one target moved over a duration with an ease.
//
//     engine::tween::move(object, {0, 2, 0}, 0.5f).ease(engine::Ease::Linear)
//         .loops(2, engine::LoopType::Yoyo).onComplete([] { ... });
//
// Kinds: move (an object's world position), rotate (an object's world rotation to Euler
// angles, the shortest way), jump (an arc of `height` repeated `jumps` times on the way to the
// end, landing exactly on it) and generic values (float, Vec2, Vec3, Color) through a setter,
// tied to an owner: any Tracked object or component.
//
// Timing. A tween's clock starts when it is made: it advances by the game time of every frame
// after the one it was made in, in the Tweens phase. Its start value is read at its first
// Tweens phase (so changes made before then, in the frame it was made in, are its start). At a
// 1/60 step a 1 s tween made anywhere in frame F applies its end value in the Tweens phase of
// frame F+60. A duration of 0 or less ends in the first frame after it was made.
//
// Loops: loops(n, type) plays n times (-1: endlessly); Restart starts each loop from the start
// value again, Yoyo plays every other loop backwards along the same curve, so an even count
// ends where it started. A tween on its last loop applies its final value exactly, then runs
// its completion action. Completions run in creation order within the phase; they may make or
// kill tweens and destroy objects.
//
// Death. A tween dies silently, with no completion, when its target (the object, or the owner
// of a value tween) is freed, and when killed with kill(); kill(true) first applies the final
// value and runs the completion. Deactivating the target neither pauses nor kills its tweens.
// A handle is weak: every call on an ended tween does nothing.
//
// Live tweens allocate nothing per frame; making one allocates for its actions only.
//
// Writing a thin wrapper (the UI's anchored-X and colour tweens, for instance): read the start
// with a getter, write through a setter, and tie it to the component it moves. The getter and
// setter run only while the owner lives, so they may capture it by pointer:
//
//     engine::TweenHandle anchorX(RectTransform& rect, float x, float seconds) {
//         return engine::tween::to(&rect, [&rect] { return rect.anchoredPosition().x; },
//                                  [&rect](float v) { auto p = rect.anchoredPosition(); p.x = v;
//                                                     rect.setAnchoredPosition(p); },
//                                  x, seconds);
//     }
//     engine::TweenHandle fadeTo(Image& image, engine::Color c, float seconds) {
//         return engine::tween::to(&image, [&image] { return image.color(); },
//                                  [&image](engine::Color v) { image.setColor(v); }, c, seconds);
//     }
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/flow/Ease.h"

namespace engine {

class Object;
class Transform;
class TweenRunner;

enum class LoopType { Restart, Yoyo };

// A weak handle to a tween; the setters return a copy of it, for chaining.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle ease(Ease ease) const;
    // Plays `count` times (-1: endlessly; 0 counts as 1).
    TweenHandle loops(int count, LoopType type = LoopType::Restart) const;
    // Runs once, after the final value is applied.
    TweenHandle onComplete(Callback<void()> action) const;
    // Accepted for source compatibility and ignored: values are never rounded.
    TweenHandle snapping(bool on = true) const;
    // Ends the tween where it is, without its completion; with `complete`, it jumps to its
    // final value and runs its completion first.
    void kill(bool complete = false) const;
    bool active() const;
    explicit operator bool() const { return active(); }
    bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenRunner;
    TweenHandle(std::uint32_t index, std::uint64_t serial) : index_(index), serial_(serial) {}
    TweenRunner* runner() const;
    std::uint32_t index_ = 0;
    std::uint64_t serial_ = 0;  // 0: no tween; serials are never reused in a process
};

// A generic tween's value as up to four floats.
struct TweenValue {
    float v[4] = {0, 0, 0, 0};
};

template <class T>
struct TweenValueTraits;
template <>
struct TweenValueTraits<float> {
    static TweenValue pack(float x) { return {{x, 0, 0, 0}}; }
    static float unpack(const TweenValue& t) { return t.v[0]; }
};
template <>
struct TweenValueTraits<Vec2> {
    static TweenValue pack(Vec2 x) { return {{x.x, x.y, 0, 0}}; }
    static Vec2 unpack(const TweenValue& t) { return {t.v[0], t.v[1]}; }
};
template <>
struct TweenValueTraits<Vec3> {
    static TweenValue pack(Vec3 x) { return {{x.x, x.y, x.z, 0}}; }
    static Vec3 unpack(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2]}; }
};
template <>
struct TweenValueTraits<Color> {
    static TweenValue pack(Color x) { return {{x.r, x.g, x.b, x.a}}; }
    static Color unpack(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2], t.v[3]}; }
};

template <class T>
concept Tweenable = requires(T x, const TweenValue& t) {
    { TweenValueTraits<T>::pack(x) } -> std::same_as<TweenValue>;
    { TweenValueTraits<T>::unpack(t) } -> std::same_as<T>;
};

// Runs every tween of the world. Made on first use at Phase::Tweens.
class TweenRunner : public System {
public:
    TweenRunner();
    ~TweenRunner() override;

    using Getter = Callback<TweenValue()>;
    using Setter = Callback<void(const TweenValue&)>;

    TweenHandle move(Object& object, Vec3 to, float seconds);
    TweenHandle rotate(Object& object, Vec3 eulerDegrees, float seconds);
    TweenHandle jump(Object& object, Vec3 to, float height, int jumps, float seconds);
    // A value tween from `get()` (read at its first Tweens phase) or from `from` (no getter).
    TweenHandle value(Ref<Tracked> owner, Getter get, const TweenValue& from, const TweenValue& to, float seconds,
                      Setter set);

    // Kills every tween whose target is `target`.
    void killAll(const Tracked& target, bool complete = false);
    std::size_t liveCount() const;
    std::size_t liveCount(const Tracked& target) const;

    void step(float deltaTime) override;

private:
    friend class TweenHandle;
    enum class Kind : std::uint8_t { Move, Rotate, Jump, Value };

    struct Tween {
        std::uint64_t serial = 0;  // 0: a free slot
        std::uint32_t index = 0;   // of its slot
        Kind kind = Kind::Move;
        Ease ease = kDefaultEase;
        LoopType loopType = LoopType::Restart;
        bool started = false;
        bool busy = false;            // its own getter or setter runs now
        bool releasePending = false;  // killed while busy: freed when the call returns
        int loops = 1;                // -1: endless
        std::int64_t loopsDone = 0;
        Ref<Tracked> target;
        std::uint64_t madeInFrame = 0;
        double duration = 0;
        double elapsed = 0;   // within the current loop
        TweenValue from, to;  // Move/Jump: xyz; Rotate: quaternions xyzw; Value: packed
        Vec3 toEuler;         // Rotate
        float jumpHeight = 0;
        int jumps = 1;
        Callback<void()> onComplete;
        Getter get;
        Setter set;
    };
    struct Live {
        std::uint32_t index;
        std::uint64_t serial;
    };

    Tween* find(const TweenHandle& h) const;
    Tween& add(Kind kind, Ref<Tracked> target, float seconds);
    static TweenHandle handleOf(const Tween& t) { return {t.index, t.serial}; }
    void advance(Tween& t, float deltaTime, std::uint64_t frame);
    void startUp(Tween& t, Tracked& target);
    void apply(Tween& t, Tracked& target, float fraction, bool backwards);
    void applyFinal(Tween& t, Tracked& target);
    // Applies the final value, frees the slot, then runs the completion.
    void complete(Tween& t);
    void release(Tween& t);
    void finishRelease(Tween& t);
    void callSet(Tween& t, const TweenValue& v);
    void compact();

    std::vector<std::unique_ptr<Tween>> slots_;  // stable addresses: actions may run while more are made
    std::vector<std::uint32_t> free_;
    std::vector<Live> order_;  // in creation order; stale entries dropped after each step
};

TweenRunner& tweenRunner();

namespace tween {

TweenHandle move(Object& object, Vec3 to, float seconds);
TweenHandle move(Transform& transform, Vec3 to, float seconds);
TweenHandle rotate(Object& object, Vec3 eulerDegrees, float seconds);
TweenHandle rotate(Transform& transform, Vec3 eulerDegrees, float seconds);
TweenHandle jump(Object& object, Vec3 to, float height, int jumps, float seconds);
TweenHandle jump(Transform& transform, Vec3 to, float height, int jumps, float seconds);

// A value of `owner` from `get()` (read at the tween's first Tweens phase) to `end`.
template <Tweenable T, class Get, class Set>
requires std::is_invocable_r_v<T, Get&> && std::is_invocable_v<Set&, T> TweenHandle to(Ref<Tracked> owner, Get get,
                                                                                       Set set, T end, float seconds) {
    using Traits = TweenValueTraits<T>;
    return tweenRunner().value(
        owner, [get = std::move(get)]() mutable { return Traits::pack(get()); }, TweenValue{}, Traits::pack(end),
        seconds, [set = std::move(set)](const TweenValue& v) mutable { set(Traits::unpack(v)); });
}

// A value of `owner` from `from` to `end`, written through `set`.
template <Tweenable T, class Set>
requires std::is_invocable_v<Set&, T> TweenHandle fromTo(Ref<Tracked> owner, T from, T end, float seconds, Set set) {
    using Traits = TweenValueTraits<T>;
    return tweenRunner().value(owner, nullptr, Traits::pack(from), Traits::pack(end), seconds,
                               [set = std::move(set)](const TweenValue& v) mutable { set(Traits::unpack(v)); });
}

// Kills every tween of `target` (an object, or the owner of value tweens).
void kill(const Tracked& target, bool complete = false);
// Live tweens of `target`.
std::size_t count(const Tracked& target);

}  // namespace tween

}  // namespace engine
