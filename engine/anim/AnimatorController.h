// An animator controller, read from a JSON file: the states (each a clip played at a speed,
// with an optional loop override and a state to go to when a non-looping clip ends), the
// default state, and transitions fired by named triggers, from any state or from listed ones.
// The file format is described in assets/anim/README.md. The Animator runs it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

struct AnimatorState {
    // Faster is refused: no move needs it, and it bounds the clip passes a frame can cross.
    static constexpr float kMaxSpeed = 100;

    std::string name;
    std::string clipPath;                       // empty: the state poses nothing
    float speed = 1;                            // 0 to kMaxSpeed
    std::optional<bool> loop;                   // unset: as the clip says
    int onEnd = -1;                             // the state entered when the clip ends; -1: stay on its last pose
    std::string sound;                          // played each time the state is entered, however its clip loops
    std::shared_ptr<const AnimationClip> clip;  // set once the clip file is loaded

    bool loops() const { return loop.value_or(clip && clip->loop); }
};

struct AnimatorTransition {
    int trigger = 0;        // index into AnimatorController::triggers
    std::vector<int> from;  // state indices; empty: from any state
    int to = 0;
};

class AnimatorController {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // tried in file order
    std::vector<std::string> triggers;            // every trigger name a transition uses
    int defaultState = 0;

    int findState(std::string_view name) const;
    int findTrigger(std::string_view name) const;

    // The controller in `text`, its clips not yet loaded; nullptr with `error` saying what is
    // wrong and where.
    static std::unique_ptr<AnimatorController> parse(std::string_view text, std::string& error);
};

}  // namespace engine
