// Integration, contact resolution by impulses on the bodies' centres, and sleep.
#include "engine/physics/BodySolver.h"

#include <algorithm>
#include <cassert>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeQueries.h"

namespace engine {

namespace {

constexpr int kIterations = 4;          // passes over the contacts per step
constexpr float kBounceSpeed = 0.5f;    // slower impacts do not bounce, so resting bodies settle
constexpr float kSleepSpeed = 0.05f;    // m/s
constexpr float kSleepSeconds = 0.5f;   // that long nearly still puts a body to sleep
constexpr float kWakeDepth = 0.005f;    // a sleeper pushed this far into something wakes
constexpr float kMovedDistance = 1e-5f; // a sleeper found this far from where it slept was moved

}  // namespace

int BodySolver::indexOf(const Rigidbody& body) {
    assert(body.solverIndex_ >= 0 && "a body in a step was not numbered by begin()");
    return body.solverIndex_;
}

// Awake and moving at more than settling speed when this step began.
bool BodySolver::isArriving(const BodyState* s) {
    return s && s->moving && s->body->velocity_.length() >= kSleepSpeed;
}

void BodySolver::wake(BodyState& s) {
    s.body->wakeUp();
    s.moving = true;
    s.inverseMass = 1.0f / s.body->mass;
}

void BodySolver::begin(const std::vector<Rigidbody*>& bodies) {
    states_.clear();
    for (Rigidbody* body : bodies) {
        body->solverIndex_ = static_cast<int>(states_.size());
        BodyState s{body, body->transform().position(), body->velocity_, {}, 0, false, false};
        if (body->sleeping_ && distance(s.position, body->settledPosition_) > kMovedDistance) body->wakeUp();
        if (body->isSimulated() && !body->sleeping_) {
            assert(body->mass > 0 && "a body's mass must stay positive");
            s.moving = true;
            s.inverseMass = 1.0f / body->mass;
        }
        states_.push_back(s);
    }
}

void BodySolver::integrate(float seconds, Vec3 gravity) {
    for (BodyState& s : states_) {
        if (!s.moving) continue;
        if (s.body->useGravity) s.velocity += gravity * seconds;
        if (s.velocity.lengthSquared() == 0) continue;
        s.position += s.velocity * seconds;
        s.body->transform().setPosition(s.position);
    }
}

void BodySolver::resolve(const std::vector<ShapeProxy>& proxies, const std::vector<ProxyPair>& pairs) {
    for (const ProxyPair& pair : pairs) {
        const ShapeProxy& a = proxies[pair.first];
        const ShapeProxy& b = proxies[pair.second];
        if (a.isTrigger || b.isTrigger || a.body == b.body) continue;
        if (BodyState* s = stateOf(a)) s->supported = true;
        if (BodyState* s = stateOf(b)) s->supported = true;
    }
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        for (const ProxyPair& pair : pairs) {
            const ShapeProxy& a = proxies[pair.first];
            const ShapeProxy& b = proxies[pair.second];
            if (a.isTrigger || b.isTrigger || a.body == b.body) continue;
            BodyState* sa = stateOf(a);
            BodyState* sb = stateOf(b);
            bool aAsleep = sa && sa->body->sleeping_;
            bool bAsleep = sb && sb->body->sleeping_;
            bool anyMoving = (sa && sa->moving) || (sb && sb->moving);
            if (!anyMoving && !aAsleep && !bAsleep) continue;
            auto overlap = penetration(sa ? a.shape.movedBy(sa->correction) : a.shape,
                                       sb ? b.shape.movedBy(sb->correction) : b.shape);
            if (!overlap) continue;
            // A sleeper wakes when something comes at it or pushes it in; a neighbour that is
            // only settling on it leaves it asleep, so a stack can fall asleep.
            if (isArriving(sa) || isArriving(sb) || overlap->depth > kWakeDepth) {
                if (aAsleep && sa->body->isSimulated()) wake(*sa);
                if (bAsleep && sb->body->isSimulated()) wake(*sb);
            }
            separate(sa, sb, overlap->normal, overlap->depth);
        }
    }
}

// `normal` points from b to a.
void BodySolver::separate(BodyState* a, BodyState* b, Vec3 normal, float depth) {
    float inverseA = a ? a->inverseMass : 0;
    float inverseB = b ? b->inverseMass : 0;
    float inverseSum = inverseA + inverseB;
    if (inverseSum <= 0) return;
    if (a) a->correction += normal * (depth * inverseA / inverseSum);
    if (b) b->correction -= normal * (depth * inverseB / inverseSum);

    Vec3 relative = (a ? a->velocity : Vec3{}) - (b ? b->velocity : Vec3{});
    float intoSurface = dot(relative, normal);
    if (intoSurface >= 0) return;  // already parting
    auto averaged = [&](float Rigidbody::*property) {
        bool bothMove = inverseA > 0 && inverseB > 0;
        if (bothMove) return (a->body->*property + b->body->*property) * 0.5f;
        return inverseA > 0 ? a->body->*property : b->body->*property;
    };
    float bounce = -intoSurface > kBounceSpeed ? averaged(&Rigidbody::bounciness) : 0;
    float normalImpulse = -(1 + bounce) * intoSurface / inverseSum;
    Vec3 sliding = relative - normal * intoSurface;
    float slidingSpeed = sliding.length();
    Vec3 impulse = normal * normalImpulse;
    if (slidingSpeed > 1e-6f) {
        // Friction takes away sliding speed, at most in proportion to the push of the contact.
        float frictionImpulse = std::min(slidingSpeed / inverseSum, averaged(&Rigidbody::friction) * normalImpulse);
        impulse -= sliding * (frictionImpulse / slidingSpeed);
    }
    if (a) a->velocity += impulse * inverseA;
    if (b) b->velocity -= impulse * inverseB;
}

void BodySolver::finish(float seconds) {
    for (BodyState& s : states_) {
        Rigidbody& body = *s.body;
        if (s.moving) {
            if (s.correction.lengthSquared() > 0) {
                s.position += s.correction;
                body.transform().setPosition(s.position);
            }
            body.velocity_ = s.velocity;
            if (s.velocity.length() < kSleepSpeed) {
                body.restSeconds_ += seconds;
                if (body.restSeconds_ >= kSleepSeconds) {
                    body.sleeping_ = true;
                    body.velocity_ = {};
                }
            } else {
                body.restSeconds_ = 0;
            }
        } else if (body.sleeping_ && body.useGravity && !s.supported) {
            body.wakeUp();  // what it rested on has gone
        }
        body.settledPosition_ = s.position;
    }
}

}  // namespace engine
