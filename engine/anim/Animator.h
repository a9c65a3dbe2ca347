// Plays an animator controller on its object: the current state's clip poses the object's
// parts each frame, triggers fire transitions, non-looping clips hand over to their next state,
// and clip events call operations on the object or its parents. A disabled animator holds
// still (time, pose and events wait); triggers set meanwhile are kept.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AnimatorController;

class Animator : public Component {
    ENGINE_COMPONENT(Animator)
public:
    std::string controller;  // asset path of the controller file
    // Root motion. On: a clip's keys for the part "" set the animated object's own local
    // position, rotation and scale like any other part's. Off: those keys are skipped, so the
    // object itself stays wherever code (tweens, agents) puts it, while its parts still move.
    bool applyRootMotion = true;

    void describe(FieldVisitor& f) override;

    // Asks for the transitions on `name`: the next frame's first transition on it from the
    // current state fires and uses it up; until then it stays set. A name no transition uses
    // is reported once.
    void setTrigger(std::string_view name);
    // Switches to the state at once, from its start. A state the controller lacks is reported once.
    void play(std::string_view stateName);

    // The state playing now; empty while no controller is loaded.
    std::string_view currentStateName() const;
    // Passes through the current clip: 0.5 halfway through the first, 2.25 a quarter into the
    // third; a finished non-looping clip reads 1. 0 for a state without a clip.
    float normalizedTime() const;
    // The controller file was read and is valid.
    bool hasController() const { return graph_ != nullptr; }

protected:
    void onSceneLoaded() override;
    void onInit() override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class AnimatorSystem;

    // The most passes of a looping clip, with their events, that one frame plays through.
    static constexpr double kMaxPassesPerFrame = 1000;

    void advance(float deltaTime);
    // Loads `controller` when it is not the one loaded; false when there is none to play.
    bool ensureLoaded();
    void enterState(int state);
    void takeTriggeredTransition();
    void runClip(double clipSeconds);
    // Calls the events of the current clip timed in [from, to) (or [from, to]); false when one
    // of them switched the state or stopped this animator.
    bool fireEvents(double from, double to, bool includeEnd);
    void callOperation(const std::string& operation);
    void applyPose();
    // True the first time `what` is reported by this animator.
    bool firstReport(std::string what);

    std::shared_ptr<const AnimatorController> graph_;
    std::string loadedPath_;
    bool loadTried_ = false;
    int state_ = -1;
    double time_ = 0;  // seconds into the current pass of the clip
    int passes_ = 0;   // whole passes completed in this state
    bool finished_ = false;
    unsigned entries_ = 0;  // counts state entries, so events can tell the state moved on
    std::vector<unsigned char> pendingTriggers_;
    std::vector<Ref<Object>> parts_;  // the current clip's parts, bound on entering a state
    // The rotation last posed on each part, as keyed and as set: a part held still by its clip
    // is not turned from Euler angles again every frame.
    struct PosedRotation {
        Vec3 euler;
        Quat set;
        bool known = false;
    };
    std::vector<PosedRotation> posed_;
    std::vector<std::string> reported_;
};

}  // namespace engine
