// The physics frame: fixed steps of the bodies, trigger contacts, registration and ray casts.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeQueries.h"

namespace engine {

namespace {

constexpr float kContactMargin = 0.02f;  // bounds padding: resting bodies stay paired with their support
constexpr double kStepTolerance = 1e-7;  // frame times that add up to a step run that step

template <class T>
void eraseOne(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    assert(it != list.end() && "removing something that was never added");
    list.erase(it);
}

bool takesPart(const Collider& c) { return !c.object().destroying(); }

}  // namespace

void PhysicsWorld::step(float deltaTime) {
    pendingSeconds_ += deltaTime;
    int steps = 0;
    while (pendingSeconds_ + kStepTolerance >= kFixedStep && steps < kMaxStepsPerFrame) {
        simulate(kFixedStep);
        pendingSeconds_ -= kFixedStep;
        ++steps;
    }
    if (steps == kMaxStepsPerFrame) pendingSeconds_ = std::min<double>(pendingSeconds_, kFixedStep);
    pendingSeconds_ = std::max(pendingSeconds_, 0.0);

    gatherProxies();
    broadPhase_.findPairs(proxies_, pairs_);
    triggers_.update(proxies_, pairs_);
}

void PhysicsWorld::simulate(float seconds) {
    solver_.begin(bodies_);
    solver_.integrate(seconds, gravity);
    gatherProxies();
    broadPhase_.findPairs(proxies_, pairs_);
    solver_.resolve(proxies_, pairs_, seconds);
    solver_.finish(seconds);
}

void PhysicsWorld::gatherProxies() {
    proxies_.clear();
    for (Collider* c : colliders_) {
        if (!takesPart(*c)) continue;
        const WorldShape& shape = c->worldShape();
        proxies_.push_back({c, c->attachedRigidbody(), shape, c->bounds().expanded(kContactMargin), c->isTrigger});
    }
}

// Room for the colliders, bodies and overlapping pairs of a busy scene, so that things coming
// and going in play allocate nothing.
constexpr std::size_t kRoomForColliders = 1024;
constexpr std::size_t kRoomForBodies = 256;
constexpr std::size_t kRoomForPairs = 1024;

PhysicsWorld::PhysicsWorld() {
    colliders_.reserve(kRoomForColliders);
    proxies_.reserve(kRoomForColliders);
    bodies_.reserve(kRoomForBodies);
    pairs_.reserve(kRoomForPairs);
}

void PhysicsWorld::addCollider(Collider& collider) {
    colliders_.push_back(&collider);
    proxies_.reserve(colliders_.capacity());
}

void PhysicsWorld::removeCollider(Collider& collider) {
    eraseOne(colliders_, &collider);
    triggers_.forget(collider);
    // Whatever rested on it may have lost its support.
    for (Rigidbody* body : bodies_) body->wakeUp();
}

void PhysicsWorld::addBody(Rigidbody& body) { bodies_.push_back(&body); }

void PhysicsWorld::removeBody(Rigidbody& body) { eraseOne(bodies_, &body); }

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask) const {
    Ray unit{ray.origin, ray.direction.normalized()};
    if (unit.direction.lengthSquared() == 0) return std::nullopt;
    std::optional<RaycastHit> nearest;
    for (Collider* c : colliders_) {
        Object& o = c->object();
        if (!(layerMask & (1u << o.layer())) || !takesPart(*c)) continue;
        float reach = nearest ? nearest->distance : maxDistance;
        auto hit = raycastShape(c->worldShape(), unit, reach);
        if (!hit || (nearest && hit->distance >= nearest->distance)) continue;
        nearest = RaycastHit{c, &o, unit.at(hit->distance), hit->normal, hit->distance};
    }
    return nearest;
}

}  // namespace engine
