// The sequence runner: starting, resuming in start order, stopping with the owner's object.
#include "engine/flow/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

std::uint64_t nextSequenceId = 0;

// Float deltas summed in double fall short of the decimal wait by far less than this.
double waitEpsilon(double seconds) { return 1e-6 + seconds * 1e-7; }

}  // namespace

void Sequence::promise_type::beginWait(double seconds) noexcept {
    wait.sinceFrame = World::current().time().frameCount;
    wait.seconds = seconds;
    wait.elapsed = 0;
}

// Room for the sequences a busy scene runs at once, so that starting one in play allocates nothing.
constexpr std::size_t kRoomForSequences = 256;

SequenceRunner::SequenceRunner() { entries_.reserve(kRoomForSequences); }

SequenceRunner::~SequenceRunner() {
    for (auto& e : entries_)
        if (e.handle) {
            Sequence::Handle h = e.handle;
            e.handle = nullptr;
            h.destroy();
        }
}

SequenceHandle SequenceRunner::start(Component& owner, Sequence sequence) {
    Sequence::Handle h = sequence.release();
    if (!h) return {};
    Object& object = owner.object();
    if (!object.activeInHierarchy() || object.destroying()) {
        Log::warning("a sequence was not started: its object " + object.path() + " is not active");
        h.destroy();
        return {};
    }
    std::uint64_t id = ++nextSequenceId;
    entries_.push_back(Entry{h, Ref<Component>(&owner), &object, id, false, false});
    resume(entries_.size() - 1);
    return SequenceHandle(id);
}

void SequenceRunner::resume(std::size_t index) {
    Sequence::Handle h = entries_[index].handle;
    entries_[index].running = true;
    ++depth_;
    h.resume();
    --depth_;
    // The sequence may have started others: entries_ may have moved, never shifted.
    Entry& e = entries_[index];
    e.running = false;
    if (h.done() || e.stopped) {
        e.handle = nullptr;
        h.destroy();
    }
}

void SequenceRunner::stopAt(std::size_t index) {
    Entry& e = entries_[index];
    if (!e.handle) return;
    e.stopped = true;
    if (e.running) return;  // destroyed when it next suspends
    Sequence::Handle h = e.handle;
    e.handle = nullptr;
    h.destroy();  // its locals' destructors may start or stop sequences: `e` is not used again
}

void SequenceRunner::stop(SequenceHandle handle) {
    if (handle.id_ == 0) return;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].id == handle.id_) {
            stopAt(i);
            return;
        }
}

void SequenceRunner::stopAll(const Component& owner) {
    Handle key = owner.handle();
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].handle && entries_[i].owner.handle() == key) stopAt(i);
}

bool SequenceRunner::running(SequenceHandle handle) const {
    if (handle.id_ == 0) return false;
    for (auto& e : entries_)
        if (e.id == handle.id_) return e.handle && !e.stopped;
    return false;
}

std::size_t SequenceRunner::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle && !e.stopped; }));
}

std::size_t SequenceRunner::runningCount(const Component& owner) const {
    Handle key = owner.handle();
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.handle && !e.stopped && e.owner.handle() == key;
    }));
}

void SequenceRunner::step(float deltaTime) {
    const std::uint64_t frame = World::current().time().frameCount;
    // Sequences started during this phase began their wait in this frame: they are not due.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (!e.handle || e.running || e.stopped) continue;
        Component* owner = e.owner.get();
        if (!owner || owner->object().destroying() || !owner->object().activeInHierarchy()) {
            stopAt(i);  // the world normally tells us first; this keeps a dead object dead
            continue;
        }
        SequenceWait& w = e.handle.promise().wait;
        if (w.sinceFrame >= frame) continue;
        w.elapsed += deltaTime;
        if (w.elapsed + waitEpsilon(w.seconds) < w.seconds) continue;
        resume(i);
    }
    if (depth_ == 0) compact();
}

void SequenceRunner::compact() {
    // Stable, in place: start order is kept and nothing is allocated.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                   entries_.end());
}

void SequenceRunner::objectDeactivated(Object& object) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].object == &object && entries_[i].handle) stopAt(i);
}

SequenceRunner& sequenceRunner() { return World::current().ensureSystem<SequenceRunner>(Phase::Sequences); }

SequenceHandle startSequence(Component& owner, Sequence sequence) {
    return sequenceRunner().start(owner, std::move(sequence));
}

void stopSequences(const Component& owner) {
    if (World* w = World::currentOrNull())
        if (auto* r = w->system<SequenceRunner>()) r->stopAll(owner);
}

bool SequenceHandle::running() const {
    World* w = World::currentOrNull();
    auto* r = w ? w->system<SequenceRunner>() : nullptr;
    return r && r->running(*this);
}

void SequenceHandle::stop() const {
    World* w = World::currentOrNull();
    if (auto* r = w ? w->system<SequenceRunner>() : nullptr) r->stop(*this);
}

}  // namespace engine
