// One fixed physics step of the rigid bodies: gravity and velocity, then pushing dynamic
// bodies out of the non-trigger colliders they sink into, with a little bounce and friction,
// then sleep. Bodies only move; they never turn. Trigger contacts are not its business.
#pragma once

#include <vector>

#include "engine/physics/ShapeProxy.h"

namespace engine {

class BodySolver {
public:
    // Takes this step's bodies in order, numbers them, and wakes sleepers that code moved.
    void begin(const std::vector<Rigidbody*>& bodies);
    // Gravity and velocity move the awake dynamic bodies.
    void integrate(float seconds, Vec3 gravity);
    // Pushes bodies out of what they overlap; proxies must reflect the integrated positions.
    void resolve(const std::vector<ShapeProxy>& proxies, const std::vector<ProxyPair>& pairs);
    // Writes positions and velocities back and puts still bodies to sleep.
    void finish(float seconds);

private:
    struct BodyState {
        Rigidbody* body;
        Vec3 position;
        Vec3 velocity;
        Vec3 correction;     // how far contacts have pushed it this step
        float inverseMass;   // 0 for bodies that physics does not move now
        bool moving;         // dynamic and awake
        bool supported;      // a non-trigger collider is near (for sleepers)
    };

    BodyState* stateOf(const ShapeProxy& p) { return p.body ? &states_[indexOf(*p.body)] : nullptr; }
    static int indexOf(const Rigidbody& body);
    static void wake(BodyState& s);
    static bool isArriving(const BodyState* s);
    void separate(BodyState* a, BodyState* b, Vec3 normal, float depth);

    std::vector<BodyState> states_;
};

}  // namespace engine
