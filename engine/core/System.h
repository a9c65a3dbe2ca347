// A part of the engine that runs once per frame at a fixed place in the frame order, and may
// watch objects being deactivated or destroyed and scenes being unloaded.
#pragma once

namespace engine {

class Object;
class Scene;

// The frame order. Component updates run at Update, between Touch and Sequences.
enum class Phase { Input, Ui, Touch, Update, Sequences, Tweens, Physics, Motion, SceneLoading, Render, Count };

class System {
public:
    virtual ~System() = default;
    virtual void step(float deltaTime) { (void)deltaTime; }
    // The object just stopped being active in the hierarchy (deactivated, destroyed, unloaded).
    virtual void objectDeactivated(Object&) {}
    // The object is about to be freed; its components' onDestroy have run.
    virtual void objectDestroyed(Object&) {}
};

}  // namespace engine
