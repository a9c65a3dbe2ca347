// Advancing the enabled animators once per frame.
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"

namespace engine {

AnimatorSystem& AnimatorSystem::ensure() {
    World& world = World::current();
    // Agents move first so that animators pose the characters where they now stand; systems of
    // one phase run in the order they were added, so the agents' system goes in first.
    NavSystem::ensure();
    return world.ensureSystem<AnimatorSystem>(Phase::Motion);
}

// Room for every animator of a busy scene, so that characters walking in allocate nothing.
constexpr std::size_t kRoomForAnimators = 256;

AnimatorSystem::AnimatorSystem() {
    animators_.reserve(kRoomForAnimators);
    stepping_.reserve(kRoomForAnimators);
}

void AnimatorSystem::add(Animator& animator) {
    animators_.push_back(&animator);
    stepping_.reserve(animators_.capacity());
}

void AnimatorSystem::remove(Animator& animator) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), &animator), animators_.end());
}

void AnimatorSystem::step(float deltaTime) {
    stepping_.assign(animators_.begin(), animators_.end());
    for (const Ref<Animator>& ref : stepping_)
        if (Animator* a = ref.get(); a && a->enabledNow()) a->advance(deltaTime);
}

}  // namespace engine
