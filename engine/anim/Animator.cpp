// The animator's state machine, clip timing, event calls and posing of parts.
#include "engine/anim/Animator.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/sound/Sound.h"

namespace engine {

namespace {
// Equal to the bit, so that skipping a write can never change a result.
template <class T>
bool sameBits(const T& a, const T& b) {
    // Stricter than == for zeros, as 0 and -0 count as different, and looser for NaN, where
    // identical bits count as equal.
    return std::memcmp(&a, &b, sizeof(T)) == 0;  // NOLINT(bugprone-suspicious-memory-comparison): floats, no padding
}
}  // namespace

void Animator::describe(FieldVisitor& f) {
    f("controller", controller, "the controller file, a path in anim/");
    f("applyRootMotion", applyRootMotion,
      "on: the clips' keys for the part \"\" move the object itself; off: code (tweens, agents) moves it");
}

// Characters that walk in later in the level have their moves read with the scene, and a bad
// file fails the scene's load then, not a character's entrance later.
void Animator::onSceneLoaded() {
    if (controller.empty()) return;
    AnimationLibrary& library = AnimatorSystem::ensure().library();
    const AnimatorController* graph = library.controller(controller);
    // The room its first activation will need, made while the scene loads rather than in play.
    loadedPath_.reserve(controller.size());
    if (!graph) {
        const Scene* scene = object().scene();
        world().failLoad((scene ? "scene \"" + scene->name() + "\": " : std::string()) + object().path() +
                         ": Animator.controller: " + library.problemOf(controller));
        return;
    }
    pendingTriggers_.reserve(graph->triggers.size());
    // Sized for the state with the most parts, as enterState clears and refills the same two
    // vectors: clips of 3, 8 and 5 parts reserve 8.
    std::size_t mostParts = 0;
    for (const AnimatorState& state : graph->states)
        if (state.clip) mostParts = std::max(mostParts, state.clip->parts.size());
    parts_.reserve(mostParts);
    posed_.reserve(mostParts);
}

void Animator::onInit() {
    if (!controller.empty()) ensureLoaded();
}

void Animator::onEnable() { AnimatorSystem::ensure().add(*this); }
void Animator::onDisable() { AnimatorSystem::ensure().remove(*this); }

// Callers put the kind of problem in front of the name ("trigger ", "state ", "part ", "operation
// "), so a trigger and a state of the same name are each reported once.
bool Animator::firstReport(std::string what) {
    if (std::find(reported_.begin(), reported_.end(), what) != reported_.end()) return false;
    reported_.push_back(std::move(what));
    return true;
}

// Compares paths at each call, so a changed `controller` field takes effect at the next trigger,
// play or frame. A failed load is remembered as well: the same bad path returns false without
// going back to the library.
bool Animator::ensureLoaded() {
    if (loadTried_ && loadedPath_ == controller) return graph_ != nullptr;
    loadTried_ = true;
    loadedPath_ = controller;
    graph_ = controller.empty() ? nullptr : AnimatorSystem::ensure().library().controller(controller);
    // One flag for each trigger of the graph, at the same index as in graph_->triggers. Replacing
    // the controller drops whatever was pending, since the old indexes mean nothing in the new
    // graph.
    pendingTriggers_.assign(graph_ ? graph_->triggers.size() : 0, 0);
    state_ = -1;
    if (graph_) enterState(graph_->defaultState);
    return graph_ != nullptr;
}

void Animator::setTrigger(std::string_view name) {
    if (Trace::active()) Trace::emit("anim", {{"path", object().path()}, {"trigger", name}});
    if (!ensureLoaded()) {
        // Warns only when no controller is named. A named one that failed to load was already
        // logged by the library.
        if (controller.empty() && firstReport("trigger " + std::string(name)))
            Log::warning("Animator " + object().path() + " has no controller; trigger \"" + std::string(name) +
                         "\" does nothing");
        return;
    }
    int trigger = graph_->findTrigger(name);
    if (trigger >= 0) {
        // A flag, not a count: setting a trigger twice before it is used up fires one transition.
        pendingTriggers_[trigger] = 1;
        return;
    }
    if (firstReport("trigger " + std::string(name)))
        Log::warning("Animator " + object().path() + ": no transition of " + controller + " uses the trigger \"" +
                     std::string(name) + "\"");
}

void Animator::play(std::string_view stateName) {
    if (Trace::active()) Trace::emit("anim", {{"path", object().path()}, {"state", stateName}});
    if (!ensureLoaded()) {
        if (controller.empty() && firstReport("state " + std::string(stateName)))
            Log::warning("Animator " + object().path() + " has no controller; state \"" + std::string(stateName) +
                         "\" cannot play");
        return;
    }
    int state = graph_->findState(stateName);
    if (state >= 0) {
        // Also taken when this state is already playing, which restarts it from time 0.
        enterState(state);
        return;
    }
    if (firstReport("state " + std::string(stateName)))
        Log::warning("Animator " + object().path() + ": " + controller + " has no state \"" + std::string(stateName) +
                     "\"");
}

std::string_view Animator::currentStateName() const {
    return graph_ && state_ >= 0 ? std::string_view(graph_->states[state_].name) : std::string_view();
}

float Animator::normalizedTime() const {
    if (!graph_ || state_ < 0) return 0;
    const AnimatorState& s = graph_->states[state_];
    if (!s.clip) return 0;
    // With 2 passes done and 0.5 s into a 2 s clip this gives 2 + 0.25 = 2.25. A finished clip has
    // time_ at its length and no passes counted, hence 1.
    return static_cast<float>(passes_ + time_ / s.clip->length);
}

void Animator::enterState(int state) {
    state_ = state;
    time_ = 0;
    passes_ = 0;
    finished_ = false;
    // Counts a return to the same state too, which comparing state_ alone would miss.
    ++entries_;
    parts_.clear();
    posed_.clear();
    Sound::current().play(graph_->states[state].sound);
    const AnimationClip* clip = graph_->states[state].clip.get();
    if (!clip) return;
    for (const ClipPart& part : clip->parts) {
        Object* target = object().findPath(part.path);
        if (!target && firstReport("part " + part.path))
            Log::warning("Animator " + object().path() + ": clip " + graph_->states[state].clipPath +
                         " keys the part \"" + part.path + "\", which is not below this object");
        // A part that was not found is stored as null rather than left out, so that parts_[i] and
        // posed_[i] keep matching clip->parts[i]. The fresh posed_ entry is not `known`, so the
        // new state's first pose sets the rotation.
        parts_.push_back(target);
        posed_.emplace_back();
    }
}

// The order matters: a transition is taken first, so the new state's clip and speed already apply
// to this frame, and the pose comes last, so it shows the state that the events or the clip's end
// left behind.
void Animator::advance(float deltaTime) {
    if (!ensureLoaded()) return;
    takeTriggeredTransition();
    runClip(static_cast<double>(deltaTime) * graph_->states[state_].speed);
    // Asked again because an event fired by runClip may have disabled this animator.
    if (enabledNow()) applyPose();
}

// Takes at most one transition a frame, the first in file order whose trigger is set and whose
// `from` fits; an empty `from` fits any state. A trigger that fits nothing now stays set for a
// later state.
void Animator::takeTriggeredTransition() {
    for (const AnimatorTransition& t : graph_->transitions) {
        if (!pendingTriggers_[t.trigger]) continue;
        if (!t.from.empty() && std::find(t.from.begin(), t.from.end(), state_) == t.from.end()) continue;
        pendingTriggers_[t.trigger] = 0;
        enterState(t.to);
        return;
    }
}

void Animator::runClip(double clipSeconds) {
    const AnimatorState& state = graph_->states[state_];
    // A state at speed 0 stops here, so its time stands still and events at 0 wait until it moves.
    // A finished clip stops here too, but advance goes on posing its last moment.
    if (!state.clip || finished_ || clipSeconds <= 0) return;
    const double length = state.clip->length;
    if (state.loops()) {
        // However fast a clip runs, one frame plays through a bounded number of passes; beyond
        // that the passes are skipped, their events with them, and the clip lands where it would.
        const double passesAhead = (time_ + clipSeconds) / length;
        // Written as a negation so that a NaN, which fails every comparison, takes this branch
        // instead of the loop. With a 0.01 s clip, 20 clip seconds are 2000 passes, so they are
        // skipped.
        if (!(passesAhead < kMaxPassesPerFrame)) {
            passes_ = static_cast<int>(std::min<double>(INT_MAX, passes_ + std::floor(passesAhead)));
            time_ = std::fmod(time_ + clipSeconds, length);
            // fmod of an infinite time is NaN, and adding to that would never bring time_ back
            // into the clip.
            if (!std::isfinite(time_)) time_ = 0;
            return;
        }
        // For a 2 s clip at 1.5 with 1 s to run, the first round fires 1.5 to 2 and leaves 0.5 s;
        // the second fires 0 up to 0.5 and stops there. Landing exactly on the end leaves time_ at
        // 0 with nothing more to run, so events at 0 wait for the next frame.
        while (clipSeconds > 0) {
            double from = time_, toEnd = length - time_;
            if (clipSeconds < toEnd) {
                time_ += clipSeconds;
                fireEvents(from, time_, false);
                return;
            }
            // The pass ends: events at its very end belong to it, those at 0 to the next one.
            time_ = length;
            // If an event switched the state, time_ and passes_ now belong to the new one, and
            // going on would overwrite them.
            if (!fireEvents(from, length, true)) return;
            time_ = 0;
            if (passes_ < INT_MAX) ++passes_;
            clipSeconds -= toEnd;
        }
        return;
    }
    double from = time_;
    if (time_ + clipSeconds < length) {
        time_ += clipSeconds;
        fireEvents(from, time_, false);
        return;
    }
    // Set before the events fire: an event may call play(), and writing these afterwards would end
    // the state it had just started.
    time_ = length;
    finished_ = true;
    if (!fireEvents(from, length, true)) return;
    // Time beyond the end is not carried over. At 1.9 of 2 s, a step of 0.3 starts the next state
    // at 0, not at 0.2.
    if (state.onEnd >= 0) enterState(state.onEnd);
}

bool Animator::fireEvents(double from, double to, bool includeEnd) {
    const unsigned entry = entries_;
    for (const ClipEvent& e : graph_->states[state_].clip->events) {
        if (e.time < from) continue;
        // Stopping here relies on the events being in time order. An event at `to` is left for the
        // next call, whose range starts there: steps 0.4 to 0.5 and 0.5 to 0.6 fire an event at
        // 0.5 once, in the second.
        if (e.time > to || (e.time == to && !includeEnd)) break;
        if (!e.sound.empty()) Sound::current().play(e.sound);
        if (!e.operation.empty()) callOperation(e.operation);
        // Checked after each event, so the remaining ones of a state that was left, or of an
        // animator that was stopped, do not fire.
        if (entries_ != entry || !enabledNow()) return false;
    }
    return true;
}

void Animator::callOperation(const std::string& operation) {
    // Searches from this object upwards and stops at the first component that takes the call, so
    // one on the object itself wins over one on a parent.
    for (Object* o = &object(); o; o = o->parent())
        for (auto& c : o->components())
            if (c->call(operation)) return;
    if (firstReport("operation " + operation))
        Log::warning("Animator " + object().path() + ": a clip event of state \"" + graph_->states[state_].name +
                     "\" calls \"" + operation + "\", which no component of this object or its parents offers");
}

void Animator::applyPose() {
    const AnimatorState& state = graph_->states[state_];
    if (!state.clip) return;
    const float at = static_cast<float>(time_);
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        Object* target = parts_[i].get();
        if (!target || (target == &object() && !applyRootMotion)) continue;
        const ClipPart& part = state.clip->parts[i];
        Transform& t = target->transform();
        // Setting what is already there changes nothing, but would mark the part as moved.
        if (part.position.keyed())
            if (Vec3 p = part.position.sample(at); !sameBits(p, t.localPosition())) t.setLocalPosition(p);
        if (part.rotation.keyed()) {
            Vec3 euler = part.rotation.sample(at);
            PosedRotation& last = posed_[i];
            // Skipped only if the keyed angles are unchanged and the part still has the rotation
            // set here last. If other code turned the part in between, the second comparison fails
            // and the clip's rotation is put back.
            if (!last.known || !sameBits(euler, last.euler) || !sameBits(t.localRotation(), last.set)) {
                t.setLocalEulerAngles(euler);
                // Reads the rotation back from the transform, so the next frame compares with what
                // is really stored there.
                last = {euler, t.localRotation(), true};
            }
        }
        if (part.scale.keyed())
            if (Vec3 s = part.scale.sample(at); !sameBits(s, t.localScale())) t.setLocalScale(s);
    }
}

}  // namespace engine
