// The physics system of a world: the colliders and bodies that take part now, in the order
// they were enabled; each frame the bodies advance in fixed steps, then trigger contacts are
// found and reported. Queries go through Physics; components register themselves.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/System.h"
#include "engine/physics/BodySolver.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TriggerContacts.h"

namespace engine {

// Fixed step: frame time accumulates and the bodies advance in steps of kFixedStep; a frame
// runs at most kMaxStepsPerFrame steps and lets the rest of a long stall go, so a hitch does
// not snowball. Trigger contacts are found once per frame, after the steps, so kinematic
// bodies moved by code or tweens this frame count at once. A steady frame allocates nothing.
class PhysicsWorld final : public System {
public:
    PhysicsWorld();
    static constexpr float kFixedStep = 1.0f / 60.0f;
    static constexpr int kMaxStepsPerFrame = 8;

    Vec3 gravity{0, -9.81f, 0};

    void step(float deltaTime) override;

    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);

    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask) const;

private:
    void simulate(float seconds);
    void gatherProxies();

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<ShapeProxy> proxies_;
    std::vector<ProxyPair> pairs_;
    BroadPhase broadPhase_;
    BodySolver solver_;
    TriggerContacts triggers_;
    double pendingSeconds_ = 0;  // frame time not yet simulated
};

}  // namespace engine
