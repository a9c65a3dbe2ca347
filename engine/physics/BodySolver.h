// One fixed physics step of the rigid bodies: gravity and velocity, then contacts with the
// non-trigger colliders they sink into (impulses with a little bounce and friction, then
// pushing out), then sleep. Bodies only move; they never turn. Triggers are not its business.
#pragma once

#include <vector>

#include "engine/physics/ShapeProxy.h"

namespace engine {

class BodySolver {
public:
    BodySolver();
    // Takes this step's bodies in order, numbers them, and wakes sleepers that code moved.
    void begin(const std::vector<Rigidbody*>& bodies);
    // Gravity and velocity move the dynamic bodies that are not asleep.
    void integrate(float seconds, Vec3 gravity);
    // Pushes bodies out of what they overlap; proxies must reflect the integrated positions.
    void resolve(const std::vector<ShapeProxy>& proxies, const std::vector<ProxyPair>& pairs, float seconds);
    // Writes positions and velocities back and puts still bodies to sleep.
    void finish(float seconds);

private:
    struct BodyState {
        Rigidbody* body;
        Vec3 position;
        Vec3 velocity;
        Vec3 correction;    // how far contacts have pushed it this step
        float inverseMass;  // 0 for bodies that physics does not move now
        bool moving;        // dynamic and not asleep
        bool supported;     // a non-trigger collider is near (for sleepers)
    };

    // Two shapes that overlap or nearly touch after integration; `normal` points from b to a.
    struct Contact {
        BodyState* a;
        BodyState* b;  // either may be nullptr: static scenery
        Vec3 normal;
        float depth;         // below 0: the gap between them
        float partingSpeed;  // the least speed apart: a bounce, or minus the gap per step
        float friction;
        float normalImpulse;   // summed over the passes, never pulling
        Vec3 frictionImpulse;  // summed over the passes, within friction * normalImpulse
    };

    BodyState* stateOf(const ShapeProxy& p) { return p.body ? &states_[indexOf(*p.body)] : nullptr; }
    static int indexOf(const Rigidbody& body);
    static void wake(BodyState& s);
    static bool isArriving(const BodyState* s);
    void findContacts(const std::vector<ShapeProxy>& proxies, const std::vector<ProxyPair>& pairs, float seconds);
    static void pushApart(Contact& c);
    static void moveApart(Contact& c);

    std::vector<BodyState> states_;
    std::vector<Contact> contacts_;
};

}  // namespace engine
