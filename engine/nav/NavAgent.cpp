// The agent's walk along its planned corners: speed up, brake into the end, turn, arrive.
#include "engine/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavSystem.h"

namespace engine {

namespace {
constexpr float kArrived = 1e-3f;
// Farther than rounding could carry it: something else moved the object, so the walk is planned
// again from where it now stands.
constexpr float kMovedByOthers = 1e-3f;
}  // namespace

void NavAgent::describe(FieldVisitor& f) {
    f("speed", speed, "metres per second");
    f("acceleration", acceleration, "metres per second squared; 0 or less: full speed at once");
    f("angularSpeed", angularSpeed, "degrees per second; 0 or less: the agent does not turn");
    f("stoppingDistance", stoppingDistance, "metres short of the end where the walk counts as done");
    f("isStopped", isStopped, "stands still while set, keeping its walk");
    f.needsInScene<NavFloor>();  // with no floor to plan on it never walks
}

bool NavAgent::setDestination(Vec3 target) {
    destination_ = target;
    goingSomewhere_ = true;
    NavSystem::ensure().refresh();
    planWalk();
    return hasPath_;
}

void NavAgent::stop() {
    isStopped = true;
    velocity_ = {};
    currentSpeed_ = 0;
}

float NavAgent::remainingDistance() const {
    if (corners_.empty()) return 0;
    Vec3 at = transform().position();
    at.y = floorHeight_;
    return distanceAlongPath(at);
}

// Room for the corners of a long walk, made as the agent is built so that walking allocates nothing.
constexpr std::size_t kRoomForCorners = 64;

NavAgent::NavAgent() { corners_.reserve(kRoomForCorners); }

void NavAgent::onEnable() {
    NavSystem& nav = NavSystem::ensure();
    nav.addAgent(*this);
    if (goingSomewhere_) {
        // Obstacles may have come or gone while it stood disabled.
        nav.refresh();
        planWalk();
    }
}

void NavAgent::onDisable() {
    NavSystem::ensure().removeAgent(*this);
    velocity_ = {};
    currentSpeed_ = 0;
}

void NavAgent::planWalk() {
    if (!goingSomewhere_) return;
    Vec3 from = transform().position();
    nextCorner_ = 0;
    if (NavSystem::ensure().plan(from, destination_, corners_, floorHeight_)) {
        hasPath_ = true;
        reportedNoFloor_ = false;
        lastPosition_ = from;
        return;
    }
    hasPath_ = false;
}

void NavAgent::arrive() {
    hasPath_ = false;
    goingSomewhere_ = false;
    velocity_ = {};
    currentSpeed_ = 0;
}

float NavAgent::distanceAlongPath(Vec3 from) const {
    float total = 0;
    for (std::size_t i = nextCorner_; i < corners_.size(); ++i) {
        total += distance(from, corners_[i]);
        from = corners_[i];
    }
    return total;
}

void NavAgent::advance(float deltaTime) {
    if (deltaTime <= 0) return;
    // Reported here rather than when planning: during a scene load an agent may be sent off
    // before the floor it stands on is enabled, and plans again once it is.
    if (goingSomewhere_ && !hasPath_ && !reportedNoFloor_) {
        reportedNoFloor_ = true;
        Log::warning("NavAgent " + object().path() + ": no walkable floor to plan a walk on; it stays where it is");
    }
    if (!hasPath_ || isStopped) {
        velocity_ = {};
        currentSpeed_ = 0;
        return;
    }
    Vec3 at = transform().position();
    if (distance(at, lastPosition_) > kMovedByOthers) {
        planWalk();
        if (!hasPath_) return;
    }
    at.y = floorHeight_;
    float left = distanceAlongPath(at) - std::max(stoppingDistance, 0.0f);
    if (left <= kArrived) {
        arrive();
        return;
    }
    float topSpeed = std::max(speed, 0.0f);
    if (acceleration > 0) {
        // Never faster than it can brake from before the end.
        topSpeed = std::min(topSpeed, std::sqrt(2 * acceleration * left));
        currentSpeed_ = std::min(topSpeed, currentSpeed_ + acceleration * deltaTime);
    } else {
        currentSpeed_ = topSpeed;
    }
    float travel = std::min(currentSpeed_ * deltaTime, left);
    float moved = travel;
    Vec3 start = at, heading;
    while (travel > 0 && nextCorner_ < corners_.size()) {
        Vec3 toCorner = corners_[nextCorner_] - at;
        float length = toCorner.length();
        if (length > 1e-6f) heading = toCorner / length;
        if (length <= travel) {
            at = corners_[nextCorner_++];
            travel -= length;
        } else {
            at += heading * travel;
            travel = 0;
        }
    }
    velocity_ = (at - start) / deltaTime;
    transform().setPosition(at);
    lastPosition_ = transform().position();
    if (heading.lengthSquared() > 0) turnTowards(heading, deltaTime);
    if (left - moved <= kArrived) arrive();
}

void NavAgent::turnTowards(Vec3 heading, float deltaTime) {
    if (angularSpeed <= 0) return;
    Vec3 facing = transform().forward();
    float current = std::atan2(facing.x, facing.z) * kRadToDeg;
    float wanted = std::atan2(heading.x, heading.z) * kRadToDeg;
    float step = angularSpeed * deltaTime;
    float turn = std::clamp(deltaDegrees(current, wanted), -step, step);
    transform().setRotation(Quat::euler(0, current + turn, 0));
}

}  // namespace engine
