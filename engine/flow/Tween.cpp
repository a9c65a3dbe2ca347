// The tween runner: slots with stable addresses, a creation-order list, loops and completions.
#include "engine/flow/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/World.h"

namespace engine {

namespace {

// Pre-incremented in add(), so the first tween gets 1 and 0 stays free to mean no tween. It is
// shared by every runner in the process, so a handle kept from an earlier world matches nothing in
// a later one.
std::uint64_t nextTweenSerial = 0;

Vec3 vec3(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2]}; }
TweenValue pack3(Vec3 p) { return {{p.x, p.y, p.z, 0}}; }
Quat quat(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }
TweenValue packQuat(Quat q) { return {{q.x, q.y, q.z, q.w}}; }
// Does not clamp p: from 0 to 10, a p of 1.1 gives 11. Unused components are 0 at both ends and so
// stay 0.
TweenValue lerp4(const TweenValue& a, const TweenValue& b, float p) {
    TweenValue r;
    for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] + (b.v[i] - a.v[i]) * p;
    return r;
}
// An unchecked downcast, valid only for Move, Rotate and Jump tweens, whose targets were given as
// an Object.
Object& asObject(Tracked& t) { return static_cast<Object&>(t); }

// Float deltas summed in double fall short of the decimal duration by far less than this.
double durationEpsilon(double seconds) { return 1e-6 + seconds * 1e-7; }

}  // namespace

// Room for more tweens than a busy scene runs at once, made with the world's first tween, so
// that making one in play allocates nothing. Slot 0 is handed out first, as if made on demand.
constexpr std::uint32_t kRoomForTweens = 128;

TweenRunner::TweenRunner() {
    slots_.reserve(kRoomForTweens);
    free_.reserve(kRoomForTweens);
    // Entries of ended tweens stay in the order list until compact(), so it can grow longer than
    // the number of slots in use.
    order_.reserve(std::size_t{2} * kRoomForTweens);
    for (std::uint32_t i = 0; i < kRoomForTweens; ++i) slots_.push_back(std::make_unique<Tween>());
    // Pushes 127 down to 0, since add() takes from the back. The test comes before the decrement,
    // so the unsigned index ends the loop instead of wrapping inside it.
    for (std::uint32_t i = kRoomForTweens; i-- > 0;) free_.push_back(i);
}

TweenRunner::~TweenRunner() = default;

// Creates the runner when the world has none. Handles, kill() and count() look it up without
// creating it.
TweenRunner& tweenRunner() { return World::current().ensureSystem<TweenRunner>(Phase::Tweens); }

// --- making ----------------------------------------------------------------------------------

TweenRunner::Tween& TweenRunner::add(Kind kind, Ref<Tracked> target, float seconds) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<Tween>());
        free_.reserve(slots_.size());  // so that freeing a slot never allocates
    }
    Tween& t = *slots_[index];
    // Clears whatever the slot's previous tween left, such as its ease, loop count and elapsed
    // time. It must come before the fields below are set.
    t = Tween{};
    t.serial = ++nextTweenSerial;
    t.index = index;
    t.kind = kind;
    t.target = target;
    t.duration = seconds;
    t.madeInFrame = World::current().time().frameCount;
    // The serial is stored beside the index because the slot may be reused: the old tween's entry
    // then no longer matches and is skipped.
    order_.push_back({index, t.serial});
    return t;
}

TweenHandle TweenRunner::move(Object& object, Vec3 to, float seconds) {
    Tween& t = add(Kind::Move, Ref<Tracked>(&object), seconds);
    t.to = pack3(to);
    return handleOf(t);
}

TweenHandle TweenRunner::rotate(Object& object, Vec3 eulerDegrees, float seconds) {
    Tween& t = add(Kind::Rotate, Ref<Tracked>(&object), seconds);
    t.toEuler = eulerDegrees;
    // The quaternion is what apply() interpolates towards; applyFinal() builds the end rotation
    // from the Euler angles kept above.
    t.to = packQuat(Quat::euler(eulerDegrees));
    return handleOf(t);
}

TweenHandle TweenRunner::jump(Object& object, Vec3 to, float height, int jumps, float seconds) {
    Tween& t = add(Kind::Jump, Ref<Tracked>(&object), seconds);
    t.to = pack3(to);
    t.jumpHeight = height;
    t.jumps = std::max(1, jumps);
    return handleOf(t);
}

TweenHandle TweenRunner::value(Ref<Tracked> owner, Getter get, const TweenValue& from, const TweenValue& to,
                               float seconds, Setter set) {
    Tween& t = add(Kind::Value, owner, seconds);
    t.get = std::move(get);
    t.set = std::move(set);
    t.from = from;
    t.to = to;
    return handleOf(t);
}

// --- handles ---------------------------------------------------------------------------------

TweenRunner::Tween* TweenRunner::find(const TweenHandle& h) const {
    // Free slots also have serial 0, so without the first test a default handle would match slot 0
    // whenever it is free. The range test covers a handle from another runner that had more slots.
    if (h.serial_ == 0 || h.index_ >= slots_.size()) return nullptr;
    Tween* t = slots_[h.index_].get();
    return t->serial == h.serial_ ? t : nullptr;
}

TweenRunner* TweenHandle::runner() const {
    World* w = World::currentOrNull();
    return w ? w->system<TweenRunner>() : nullptr;
}

TweenHandle TweenHandle::ease(Ease e) const {
    if (auto* r = runner())
        if (auto* t = r->find(*this)) t->ease = e;
    return *this;
}

TweenHandle TweenHandle::loops(int count, LoopType type) const {
    if (auto* r = runner())
        if (auto* t = r->find(*this)) {
            // Any negative count becomes -1, 0 becomes 1, and 3 stays 3.
            t->loops = count < 0 ? -1 : std::max(1, count);
            t->loopType = type;
        }
    return *this;
}

TweenHandle TweenHandle::onComplete(Callback<void()> action) const {
    if (auto* r = runner())
        if (auto* t = r->find(*this)) t->onComplete = std::move(action);
    return *this;
}

TweenHandle TweenHandle::snapping(bool) const { return *this; }

void TweenHandle::kill(bool complete) const {
    if (auto* r = runner())
        if (auto* t = r->find(*this)) {
            if (complete) r->complete(*t);
            else
                r->release(*t);
        }
}

bool TweenHandle::active() const {
    auto* r = runner();
    return r && r->find(*this);
}

// --- running ---------------------------------------------------------------------------------

void TweenRunner::step(float deltaTime) {
    const std::uint64_t frame = World::current().time().frameCount;
    // Tweens made by completions during this loop join it: they start up in this phase.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        // Copied, not referenced: advance() can run actions that make tweens, and the push into
        // the order list may move its storage.
        Live l = order_[i];
        Tween& t = *slots_[l.index];
        if (t.serial == l.serial) advance(t, deltaTime, frame);
    }
    // Entries are erased only after the loop, so the index above never skips a tween that moved
    // down.
    compact();
}

void TweenRunner::advance(Tween& t, float deltaTime, std::uint64_t frame) {
    const std::uint64_t serial = t.serial;
    Tracked* target = t.target.get();
    if (!target) {
        release(t);  // its target is gone: no completion
        return;
    }
    if (!t.started) {
        startUp(t, *target);
        if (t.serial != serial) return;  // its getter killed it
    }
    // A tween made in frame F before this phase reads its start in F and first moves in F+1. One
    // made after the phase does both in F+1.
    if (frame <= t.madeInFrame) return;
    t.elapsed += deltaTime;
    const double d = t.duration;
    // Ends at once whatever the loop count, even an endless one, and keeps zero out of the
    // divisions below.
    if (d <= 0) {
        complete(t);
        return;
    }
    const double eps = durationEpsilon(d);
    // For a duration of 1 the margin is 1.1e-6, so an elapsed time of 0.9999995 already counts as
    // a full loop.
    if (t.elapsed + eps >= d) {
        // A duration of a few billionths of a second passes more loops in a frame than an
        // integer holds: held at a count that ends any finite run of loops.
        constexpr double kMostPasses = 1e15;
        auto n = static_cast<std::int64_t>(std::min(kMostPasses, std::floor((t.elapsed + eps) / d)));
        if (t.loops >= 0 && t.loopsDone + n >= t.loops) {
            complete(t);
            return;
        }
        // Endless loops keep only which way they run: a count of every pass could overflow.
        t.loopsDone = t.loops >= 0 ? t.loopsDone + n : (t.loopsDone + n) & 1;
        // Carries the remainder into the next loop: with a duration of 0.5 and 1.2 elapsed, two
        // loops have passed and 0.2 is left, a fraction of 0.4. The margin can count a loop
        // slightly early, which would leave a tiny negative time, hence the floor at 0.
        t.elapsed = std::max(0.0, t.elapsed - static_cast<double>(n) * d);
    }
    bool backwards = t.loopType == LoopType::Yoyo && (t.loopsDone & 1) != 0;
    apply(t, *target, static_cast<float>(t.elapsed / d), backwards);
}

void TweenRunner::startUp(Tween& t, Tracked& target) {
    t.started = true;
    switch (t.kind) {
        case Kind::Move:
        case Kind::Jump: t.from = pack3(asObject(target).transform().position()); break;
        case Kind::Rotate: t.from = packQuat(asObject(target).transform().rotation()); break;
        case Kind::Value:
            if (t.get) {
                t.busy = true;
                TweenValue v = t.get();
                t.busy = false;
                // The getter killed this tween, so its value is dropped. The slot was kept off the
                // free list during the call, so no tween made by the getter could have taken it;
                // it is freed only now.
                if (t.releasePending) {
                    finishRelease(t);
                    return;
                }
                t.from = v;
            }
            break;
    }
}

void TweenRunner::apply(Tween& t, Tracked& target, float fraction, bool backwards) {
    // Mirrored before easing, so the way back retraces the same curve: a fraction of 0.25
    // backwards is evaluated at 0.75.
    float f = backwards ? 1 - fraction : fraction;
    float p = evaluate(t.ease, f);
    switch (t.kind) {
        case Kind::Move: asObject(target).transform().setPosition(lerp(vec3(t.from), vec3(t.to), p)); break;
        case Kind::Jump: {
            Vec3 pos = lerp(vec3(t.from), vec3(t.to), p);
            // Each jump is a parabola over its share of the (uneased) time, peaking at the height.
            float g = f * static_cast<float>(t.jumps);
            // Keeps the position within the current jump. With 2 jumps, f = 0.5 gives 1, then 0, a
            // landing between jumps; f = 0.75 gives 1.5, then 0.5, where 4 * 0.5 * 0.5 adds the
            // full height.
            g -= std::floor(g);
            pos.y += t.jumpHeight * 4 * g * (1 - g);
            asObject(target).transform().setPosition(pos);
            break;
        }
        case Kind::Rotate: asObject(target).transform().setRotation(slerp(quat(t.from), quat(t.to), p)); break;
        case Kind::Value: callSet(t, lerp4(t.from, t.to, p)); break;
    }
}

void TweenRunner::applyFinal(Tween& t, Tracked& target) {
    // An even number of yoyo loops ends where it started.
    bool atStart = t.loopType == LoopType::Yoyo && t.loops > 0 && t.loops % 2 == 0;
    // Writes the stored end itself, so neither the ease nor interpolation rounding affects where
    // it lands. An endless yoyo killed with completion has a loop count of -1 and so ends at its
    // target value.
    switch (t.kind) {
        case Kind::Move:
        case Kind::Jump: asObject(target).transform().setPosition(vec3(atStart ? t.from : t.to)); break;
        case Kind::Rotate:
            asObject(target).transform().setRotation(atStart ? quat(t.from) : Quat::euler(t.toEuler));
            break;
        case Kind::Value: callSet(t, atStart ? t.from : t.to); break;
    }
}

void TweenRunner::complete(Tween& t) {
    if (t.serial == 0) return;
    if (t.busy) {
        release(t);  // completing from inside its own setter: no second final value
        return;
    }
    const std::uint64_t serial = t.serial;
    Tracked* target = t.target.get();
    if (!target) {
        release(t);
        return;
    }
    // The start value is still needed here, because an even yoyo count ends on it.
    if (!t.started) startUp(t, *target);  // killed with completion before its first frame
    if (t.serial != serial) return;
    applyFinal(t, *target);
    if (t.serial != serial) return;  // its setter killed it
    // Moved out first because release() clears the slot's actions. Releasing before the call means
    // the action sees this tween as ended and may make new ones, even in the same slot.
    Callback<void()> action = std::move(t.onComplete);
    release(t);
    if (action) action();  // `t` may already be reused here
}

void TweenRunner::callSet(Tween& t, const TweenValue& v) {
    // While this is set, a kill from inside the setter only zeroes the serial. The setter is
    // therefore not destroyed while it runs, and the slot cannot be reused until the call returns.
    t.busy = true;
    t.set(v);
    t.busy = false;
    if (t.releasePending) finishRelease(t);
}

void TweenRunner::release(Tween& t) {
    if (t.serial == 0) return;
    t.serial = 0;  // handles and the order list now see it gone
    if (t.busy) {
        t.releasePending = true;
        return;
    }
    finishRelease(t);
}

void TweenRunner::finishRelease(Tween& t) {
    t.releasePending = false;
    t.onComplete = nullptr;
    t.get = nullptr;
    t.set = nullptr;
    t.target.reset();
    // Comes last, once the actions and target are cleared. The capacity reserved when slots are
    // made keeps this push from allocating.
    free_.push_back(t.index);
}

void TweenRunner::compact() {
    // remove_if keeps the order of what remains, which completions rely on to run in creation
    // order.
    order_.erase(std::remove_if(order_.begin(), order_.end(),
                                [this](const Live& l) { return slots_[l.index]->serial != l.serial; }),
                 order_.end());
}

void TweenRunner::killAll(const Tracked& target, bool complete) {
    const Handle key = target.handle();
    // Walks by index and erases nothing, so a completion may call this while step() is inside its
    // own loop. Tweens that completions add for the same target are appended and reached too.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        Live l = order_[i];
        Tween& t = *slots_[l.index];
        if (t.serial != l.serial || t.target.handle() != key) continue;
        if (complete) this->complete(t);
        else
            release(t);
    }
}

std::size_t TweenRunner::liveCount() const {
    return static_cast<std::size_t>(std::count_if(order_.begin(), order_.end(), [this](const Live& l) {
        // The list may still hold ended tweens until the next step, so its size alone would count
        // too many.
        return slots_[l.index]->serial == l.serial;
    }));
}

std::size_t TweenRunner::liveCount(const Tracked& target) const {
    const Handle key = target.handle();
    return static_cast<std::size_t>(std::count_if(order_.begin(), order_.end(), [&](const Live& l) {
        const Tween& t = *slots_[l.index];
        return t.serial == l.serial && t.target.handle() == key;
    }));
}

// --- tween:: -----------------------------------------------------------------------------------

namespace tween {

TweenHandle move(Object& object, Vec3 to, float seconds) { return tweenRunner().move(object, to, seconds); }
// Tied to the transform's object, so kill() and count() on that object include it.
TweenHandle move(Transform& transform, Vec3 to, float seconds) { return move(transform.object(), to, seconds); }
TweenHandle rotate(Object& object, Vec3 eulerDegrees, float seconds) {
    return tweenRunner().rotate(object, eulerDegrees, seconds);
}
TweenHandle rotate(Transform& transform, Vec3 eulerDegrees, float seconds) {
    return rotate(transform.object(), eulerDegrees, seconds);
}
TweenHandle jump(Object& object, Vec3 to, float height, int jumps, float seconds) {
    return tweenRunner().jump(object, to, height, jumps, seconds);
}
TweenHandle jump(Transform& transform, Vec3 to, float height, int jumps, float seconds) {
    return jump(transform.object(), to, height, jumps, seconds);
}

void kill(const Tracked& target, bool complete) {
    if (World* w = World::currentOrNull())
        if (auto* r = w->system<TweenRunner>()) r->killAll(target, complete);
}

std::size_t count(const Tracked& target) {
    World* w = World::currentOrNull();
    auto* r = w ? w->system<TweenRunner>() : nullptr;
    return r ? r->liveCount(target) : 0;
}

}  // namespace tween

}  // namespace engine
