// A path-finding agent: walks its object over the floor to a destination, around enabled
// obstacles, turning about the vertical axis towards where it is going. It starts and brakes
// with `acceleration`, and stops `stoppingDistance` short of the end. Stopping halts it at once.
// A disabled agent stands still and keeps its walk; enabled again it plans anew and goes on.
// Agents do not avoid each other.
#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace engine {

class NavAgent : public Component {
    ENGINE_COMPONENT(NavAgent)
public:
    NavAgent();
    float speed = 3.5f;          // metres per second
    float acceleration = 8;      // metres per second squared; 0 or less: full speed at once
    float angularSpeed = 360;    // degrees per second; 0 or less: the agent does not turn
    float stoppingDistance = 0;  // metres short of the end where the walk counts as done
    bool isStopped = false;      // stands still while set, keeping its walk

    void describe(FieldVisitor& f) override;

    // Plans a walk from where the object stands to `target`, or to the nearest point that can be
    // reached when `target` is inside an obstacle, off the floor or closed off. Its height is not
    // used: the agent keeps to its floor's height. False when no enabled floor has a walkable
    // cell: the agent then waits for one and, if it still has none when agents move, says so
    // once (until a plan succeeds).
    bool setDestination(Vec3 target);
    void stop();
    void resume() { isStopped = false; }

    // The destination last asked for (not the reachable point it was moved to).
    Vec3 destination() const { return destination_; }
    // A walk is planned and not yet done.
    bool hasPath() const { return hasPath_; }
    // Metres along the planned walk from the agent to its end; 0 when nothing was planned.
    float remainingDistance() const;
    // Metres per second moved in the last frame; zero while standing.
    Vec3 velocity() const { return velocity_; }
    // The corners of the planned walk, the last one being its end.
    const std::vector<Vec3>& pathCorners() const { return corners_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class NavSystem;

    void advance(float deltaTime);
    // Plans towards destination_ with the floors as they are now.
    void planWalk();
    void arrive();
    float distanceAlongPath(Vec3 from) const;
    void turnTowards(Vec3 heading, float deltaTime);

    Vec3 destination_;
    bool goingSomewhere_ = false;  // a destination is set and not yet reached
    bool hasPath_ = false;
    bool reportedNoFloor_ = false;
    std::vector<Vec3> corners_;
    std::size_t nextCorner_ = 0;
    float floorHeight_ = 0;
    float currentSpeed_ = 0;
    Vec3 velocity_;
    Vec3 lastPosition_;  // where the agent left its object, to notice moves made by others
};

}  // namespace engine
