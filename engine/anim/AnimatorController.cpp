// Reading a controller file: states first, so that transitions and clip ends can name them.
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimJson.h"
#include "engine/scene/JsonText.h"

namespace engine {

// Gives the index that transitions, `from` lists and onEnd store in place of names, or -1. The
// first match is the only one, as readStates refuses duplicate names.
int AnimatorController::findState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// The index also picks the flag in an animator's pending triggers. -1 means that no transition
// uses the name.
int AnimatorController::findTrigger(std::string_view name) const {
    for (std::size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i] == name) return static_cast<int>(i);
    return -1;
}

namespace {

using Json = AnimJson::Json;
using Need = AnimJson::Need;

// A state named by field `field` of `object`; -1 when absent and optional.
bool readStateName(AnimJson& in, const AnimatorController& c, const Json& object, const char* field,
                   const std::string& where, Need need, int& out) {
    std::string name;
    if (!in.text(object, field, where, need, name)) return false;
    // An absent optional field leaves `out` at its default. An absent required one never gets this
    // far, as text() has already failed.
    if (!object.contains(field)) return true;
    out = c.findState(name);
    return out >= 0 || in.fail(where + ": " + field + " names no state: \"" + name + "\"");
}

bool readStates(AnimJson& in, const Json& root, AnimatorController& c) {
    const Json* it = root.find("states");
    if (!it) return in.fail("the controller: missing field \"states\"");
    if (!in.list(*it, "states")) return false;
    if (it->empty()) return in.fail("states: a controller needs at least one state");
    // Adds exactly one state for each item or fails, so c.states[i] and item i of the list match
    // in the second loop.
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& s = (*it)[i];
        std::string where = "states[" + std::to_string(i) + "]";
        AnimatorState state;
        bool loop = false;
        if (!in.object(s, where, {"name", "clip", "speed", "loop", "onEnd", "sound"}) ||
            !in.text(s, "name", where, Need::Required, state.name) ||
            !in.text(s, "clip", where, Need::Optional, state.clipPath) ||
            !in.text(s, "sound", where, Need::Optional, state.sound) ||
            !in.number(s, "speed", where, Need::Optional, state.speed, 0, AnimatorState::kMaxSpeed) ||
            !in.boolean(s, "loop", where, Need::Optional, loop))
            return false;
        // Copied only when the file gives the field, so that a state that says nothing keeps its
        // default rather than being set to false.
        if (s.contains("loop")) state.loop = loop;
        if (state.name.empty()) return in.fail(where + ": name is empty");
        // Names must be unique because findState stops at the first match, which would leave a
        // second state of that name out of reach.
        if (c.findState(state.name) >= 0) return in.fail(where + ": a state \"" + state.name + "\" is already listed");
        c.states.push_back(std::move(state));
    }
    // Clip ends name states, so they are read once every state is known.
    for (std::size_t i = 0; i < it->size(); ++i) {
        std::string where = "states[" + std::to_string(i) + "] (\"" + c.states[i].name + "\")";
        if (!readStateName(in, c, (*it)[i], "onEnd", where, Need::Optional, c.states[i].onEnd)) return false;
        // Only whether a clip is named can be told here. Whether it ends is checked by
        // AnimationLibrary::attachClips, once the clip itself is loaded.
        if (c.states[i].onEnd >= 0 && c.states[i].clipPath.empty())
            return in.fail(where + ": onEnd needs a clip that ends");
    }
    return true;
}

// Needs the states already read, as it turns their names into indexes. File order is kept and
// matters: of several transitions that fit, the animator takes the first.
bool readTransitions(AnimJson& in, const Json& root, AnimatorController& c) {
    const Json* it = root.find("transitions");
    if (!it) return true;
    if (!in.list(*it, "transitions")) return false;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& t = (*it)[i];
        std::string where = "transitions[" + std::to_string(i) + "]";
        AnimatorTransition transition;
        std::string trigger;
        if (!in.object(t, where, {"trigger", "from", "to"}) || !in.text(t, "trigger", where, Need::Required, trigger) ||
            !readStateName(in, c, t, "to", where, Need::Required, transition.to))
            return false;
        if (trigger.empty()) return in.fail(where + ": trigger is empty");
        if (const Json* from = t.find("from")) {
            if (!in.list(*from, where + ": from")) return false;
            for (std::size_t n = 0; n < from->size(); ++n) {
                const Json& name = (*from)[n];
                // An entry that is not a text gets -1 like an unknown name, so both fail with the
                // same message, which quotes the entry.
                int state = name.isText() ? c.findState(name.text()) : -1;
                if (state < 0) return in.fail(where + ": from names no state: " + JsonText::brief(name));
                transition.from.push_back(state);
            }
            // An empty list is refused because it would be stored just like a missing `from`,
            // which lets the transition fire from any state.
            if (transition.from.empty()) return in.fail(where + ": from lists no state (leave it out for any state)");
        }
        // Triggers are not declared in the file; each gets its index at first use. Transitions on
        // "walk", "stop" and "walk" get 0, 1 and 0, and the list holds two names.
        transition.trigger = c.findTrigger(trigger);
        if (transition.trigger < 0) {
            transition.trigger = static_cast<int>(c.triggers.size());
            c.triggers.push_back(trigger);
        }
        c.transitions.push_back(std::move(transition));
    }
    return true;
}

}  // namespace

std::unique_ptr<AnimatorController> AnimatorController::parse(std::string_view text, std::string& error) {
    AnimJson in(error);
    Json root;
    auto c = std::make_unique<AnimatorController>();
    // States are read before defaultState and the transitions, which refer to them by name. The
    // result holds clip paths only; AnimationLibrary attaches the clips before it hands the
    // controller out.
    if (!in.parse(text, root) || !in.object(root, "the controller", {"defaultState", "states", "transitions"}) ||
        !readStates(in, root, *c) ||
        !readStateName(in, *c, root, "defaultState", "the controller", Need::Optional, c->defaultState) ||
        !readTransitions(in, root, *c))
        return nullptr;
    return c;
}

}  // namespace engine
