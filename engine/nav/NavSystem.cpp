// Keeping the floor grids in step with floors and obstacles, planning on the right floor, and
// moving the agents in the order they were enabled.
#include "engine/nav/NavSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavObstacle.h"

namespace engine {

namespace {
// A step refreshes first and advances the agents second, so they move by grids that match the
// present floors and obstacles. Adding or removing a floor or obstacle only edits a list and
// raises membersChanged_; the next refresh does the grid work and has the agents plan. plan()
// reads the grids as the last refresh left them. The lists hold plain pointers, so whatever is
// added must be removed before it is destroyed.
template <class T>
void eraseFrom(std::vector<T>& list, const T& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}
}  // namespace

NavSystem& NavSystem::ensure() { return World::current().ensureSystem<NavSystem>(Phase::Motion); }

void NavSystem::addFloor(NavFloor& floor) {
    auto entry = std::make_unique<Floor>();
    entry->owner = &floor;
    floors_.push_back(std::move(entry));
    membersChanged_ = true;
}

void NavSystem::removeFloor(NavFloor& floor) {
    floors_.erase(std::remove_if(floors_.begin(), floors_.end(), [&](auto& f) { return f->owner == &floor; }),
                  floors_.end());
    membersChanged_ = true;
}

void NavSystem::addObstacle(NavObstacle& obstacle) {
    obstacles_.push_back(&obstacle);
    membersChanged_ = true;
}

void NavSystem::removeObstacle(NavObstacle& obstacle) {
    eraseFrom(obstacles_, &obstacle);
    membersChanged_ = true;
}

void NavSystem::addAgent(NavAgent& agent) { agents_.push_back(&agent); }
void NavSystem::removeAgent(NavAgent& agent) { eraseFrom(agents_, &agent); }

bool NavSystem::rebuildShape(Floor& f) {
    f.owner->worldRects(scratchRects_);
    float cellSize = f.owner->usableCellSize();
    float height = f.owner->height();
    // The built flag makes a new floor build once even when its values equal the defaults.
    if (f.built && scratchRects_ == f.rects && cellSize == f.cellSize && height == f.height) return false;
    f.rects = scratchRects_;
    f.cellSize = cellSize;
    f.height = height;
    f.grid.build(f.rects, height, cellSize);
    planner_.makeRoom(static_cast<std::size_t>(f.grid.cellCount()));
    scratchCorners_.reserve(static_cast<std::size_t>(f.grid.cellCount()));
    f.built = true;
    return true;
}

void NavSystem::refresh() {
    bool changed = membersChanged_;
    // Cleared before the work, so a change flagged during this refresh is kept for the next one.
    membersChanged_ = false;
    scratchFootprints_.clear();
    for (NavObstacle* o : obstacles_) scratchFootprints_.push_back(o->footprint());
    bool obstaclesMoved = scratchFootprints_ != footprints_;
    if (obstaclesMoved) footprints_.swap(scratchFootprints_);
    for (auto& f : floors_) {
        bool reshaped = rebuildShape(*f);
        float radius = std::max(f->owner->agentRadius, 0.0f);
        float clearance = f->owner->clearance;
        // A reshaped grid needs the obstacles cut in again even if none moved; a new radius or
        // clearance recuts this floor alone.
        if (reshaped || obstaclesMoved || radius != f->radius || clearance != f->clearance) {
            f->radius = radius;
            f->clearance = clearance;
            f->grid.block(footprints_, radius, clearance);
            changed = true;
        }
    }
    if (!changed && !obstaclesMoved) return;
    for (NavAgent* a : agents_) a->planWalk();
}

bool NavSystem::plan(Vec3 from, Vec3 to, std::vector<Vec3>& corners, float& floorHeight) {
    corners.clear();
    const Floor* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (auto& f : floors_) {
        if (f->grid.cellCount() == 0) continue;
        // Height difference plus distance to the bounds: from y 1, a floor at height 0 and
        // distance 0 scores 1 and beats one at height 1 and distance 3. On a tie the floor enabled
        // first wins.
        float d = std::fabs(from.y - f->height) + f->grid.distanceToBounds({from.x, from.z});
        if (d < bestDistance) {
            bestDistance = d;
            best = f.get();
        }
    }
    // Only the best floor is tried. On failure corners is left empty and floorHeight untouched.
    if (!best || !planner_.plan(best->grid, {from.x, from.z}, {to.x, to.z}, scratchCorners_)) return false;
    for (Vec2 c : scratchCorners_) corners.push_back({c.x, best->height, c.y});
    floorHeight = best->height;
    return true;
}

void NavSystem::step(float deltaTime) {
    refresh();
    for (NavAgent* a : agents_) a->advance(deltaTime);
}

}  // namespace engine
