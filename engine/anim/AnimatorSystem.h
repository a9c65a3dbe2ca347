// The world's animators: advanced at the Motion phase, after path-finding agents have moved,
// in the order they were enabled. Holds the library of controllers and clips they share.
#pragma once

#include <vector>

#include "engine/anim/AnimationLibrary.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace engine {

class Animator;

class AnimatorSystem : public System {
public:
    // The current world's, added at the Motion phase on first use (after the agents' system).
    static AnimatorSystem& ensure();
    AnimatorSystem();

    void add(Animator& animator);
    void remove(Animator& animator);
    AnimationLibrary& library() { return library_; }

    void step(float deltaTime) override;

private:
    std::vector<Animator*> animators_;
    // This frame's animators: clip events may switch animators on or off while they advance.
    std::vector<Ref<Animator>> stepping_;
    AnimationLibrary library_;
};

}  // namespace engine
