// Integration, contact resolution by impulses on the bodies' centres, and sleep.
#include "engine/physics/BodySolver.h"

#include <algorithm>
#include <cassert>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeQueries.h"

namespace engine {

// Room for the bodies and contacts of a busy scene, so that bodies touching in play allocate nothing.
constexpr std::size_t kRoomForBodies = 256;
constexpr std::size_t kRoomForContacts = 512;

BodySolver::BodySolver() {
    states_.reserve(kRoomForBodies);
    contacts_.reserve(kRoomForContacts);
}

namespace {

constexpr int kVelocityPasses = 8;       // impulse passes over the contacts per step
constexpr int kPositionPasses = 4;       // push-out passes
constexpr float kBounceSpeed = 0.5f;     // slower impacts do not bounce, so resting bodies settle
constexpr float kSleepSpeed = 0.05f;     // m/s
constexpr float kSleepSeconds = 0.5f;    // that long nearly still puts a body to sleep
constexpr float kWakeDepth = 0.005f;     // a sleeper pushed this far into something wakes
constexpr float kContactReach = 0.01f;   // shapes this close are in contact
constexpr float kMovedDistance = 1e-5f;  // a sleeper found this far from where it slept was moved

}  // namespace

int BodySolver::indexOf(const Rigidbody& body) {
    assert(body.solverIndex_ >= 0 && "a body in a step was not numbered by begin()");
    return body.solverIndex_;
}

// Not asleep, and moving faster than a settling body when this step began.
bool BodySolver::isArriving(const BodyState* s) { return s && s->moving && s->body->velocity_.length() >= kSleepSpeed; }

void BodySolver::wake(BodyState& s) {
    s.body->wakeUp();
    s.moving = true;
    s.inverseMass = 1.0f / s.body->mass;
}

void BodySolver::begin(const std::vector<Rigidbody*>& bodies) {
    states_.clear();
    for (Rigidbody* body : bodies) {
        body->solverIndex_ = static_cast<int>(states_.size());
        // Bodies that physics does not move push as if standing still, whatever velocity code gave them.
        BodyState s{body, body->transform().position(), {}, {}, 0, false, false};
        if (body->sleeping_ && distance(s.position, body->settledPosition_) > kMovedDistance) body->wakeUp();
        if (body->isSimulated() && !body->sleeping_) {
            assert(body->mass > 0 && "a body's mass must stay positive");
            s.velocity = body->velocity_;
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

void BodySolver::resolve(const std::vector<ShapeProxy>& proxies, const std::vector<ProxyPair>& pairs, float seconds) {
    findContacts(proxies, pairs, seconds);
    // Impulses first, over and over, so that a stack shares out its weight; then positions.
    for (int pass = 0; pass < kVelocityPasses; ++pass)
        for (Contact& c : contacts_) pushApart(c);
    for (int pass = 0; pass < kPositionPasses; ++pass)
        for (Contact& c : contacts_) moveApart(c);
}

void BodySolver::findContacts(const std::vector<ShapeProxy>& proxies, const std::vector<ProxyPair>& pairs,
                              float seconds) {
    contacts_.clear();
    for (const ProxyPair& pair : pairs) {
        const ShapeProxy& a = proxies[pair.first];
        const ShapeProxy& b = proxies[pair.second];
        if (a.isTrigger || b.isTrigger || a.body == b.body) continue;
        BodyState* sa = stateOf(a);
        BodyState* sb = stateOf(b);
        if (sa) sa->supported = true;
        if (sb) sb->supported = true;
        bool aAsleep = sa && sa->body->sleeping_;
        bool bAsleep = sb && sb->body->sleeping_;
        bool anyMoving = (sa && sa->moving) || (sb && sb->moving);
        // Two sleepers push nothing; nor do kinematic bodies and scenery.
        if (!anyMoving && aAsleep == bAsleep) continue;
        // Shapes a hair apart count too: the next step may close the gap but not overshoot it,
        // so a body resting on another does not drop into it and bounce out again.
        auto overlap = nearOverlap(a.shape, b.shape, kContactReach);
        if (!overlap) continue;
        // A sleeper wakes when something comes at it or pushes it in; a neighbour that is only
        // settling on it leaves it asleep, so a stack can fall asleep.
        if (isArriving(sa) || isArriving(sb) || overlap->depth > kWakeDepth) {
            if (aAsleep && sa->body->isSimulated()) wake(*sa);
            if (bAsleep && sb->body->isSimulated()) wake(*sb);
        }
        // Material values come from the sides that physics moves, averaged when both do.
        auto material = [&](float Rigidbody::*property) {
            bool aCounts = sa && sa->body->isSimulated(), bCounts = sb && sb->body->isSimulated();
            if (aCounts && bCounts) return (sa->body->*property + sb->body->*property) * 0.5f;
            return aCounts ? sa->body->*property : bCounts ? sb->body->*property : 0.0f;
        };
        Vec3 relative = (sa ? sa->velocity : Vec3{}) - (sb ? sb->velocity : Vec3{});
        float approach = -dot(relative, overlap->normal);
        float parting = overlap->depth < 0        ? overlap->depth / seconds  // may approach by the gap
                        : approach > kBounceSpeed ? material(&Rigidbody::bounciness) * approach
                                                  : 0;
        contacts_.push_back({sa, sb, overlap->normal, overlap->depth, parting, material(&Rigidbody::friction), 0, {}});
    }
}

// One pass of sequential impulses on a contact: stop the approach (or bounce back), and take
// away sliding speed within the friction that the contact's push allows.
void BodySolver::pushApart(Contact& c) {
    float inverseA = c.a ? c.a->inverseMass : 0;
    float inverseB = c.b ? c.b->inverseMass : 0;
    float inverseSum = inverseA + inverseB;
    if (inverseSum <= 0) return;
    auto relativeVelocity = [&] { return (c.a ? c.a->velocity : Vec3{}) - (c.b ? c.b->velocity : Vec3{}); };
    auto apply = [&](Vec3 impulse) {
        if (c.a) c.a->velocity += impulse * inverseA;
        if (c.b) c.b->velocity -= impulse * inverseB;
    };

    float parting = dot(relativeVelocity(), c.normal);
    float total = std::max(c.normalImpulse + (c.partingSpeed - parting) / inverseSum, 0.0f);
    apply(c.normal * (total - c.normalImpulse));
    c.normalImpulse = total;

    Vec3 relative = relativeVelocity();
    Vec3 sliding = relative - c.normal * dot(relative, c.normal);
    Vec3 friction = c.frictionImpulse - sliding / inverseSum;
    float limit = c.friction * c.normalImpulse;
    float amount = friction.length();
    if (amount > limit) friction = friction * (limit / amount);
    apply(friction - c.frictionImpulse);
    c.frictionImpulse = friction;
}

// One pass of pushing a contact's bodies out of each other, by what is left of its depth.
void BodySolver::moveApart(Contact& c) {
    float inverseA = c.a ? c.a->inverseMass : 0;
    float inverseB = c.b ? c.b->inverseMass : 0;
    float inverseSum = inverseA + inverseB;
    if (inverseSum <= 0) return;
    Vec3 moved = (c.a ? c.a->correction : Vec3{}) - (c.b ? c.b->correction : Vec3{});
    float left = c.depth - dot(moved, c.normal);
    if (left <= 0) return;
    if (c.a) c.a->correction += c.normal * (left * inverseA / inverseSum);
    if (c.b) c.b->correction -= c.normal * (left * inverseB / inverseSum);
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
