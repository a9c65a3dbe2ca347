// The world's path-finding: the grids of the enabled floors, the enabled obstacles cut into
// them, and the agents, which move at the Motion phase (before animators advance). It notices
// obstacles and floors that come, go or move, rebuilds what changed and has agents plan again.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/NavPathPlanner.h"

namespace engine {

class NavAgent;
class NavFloor;
class NavObstacle;

class NavSystem : public System {
public:
    // The current world's, added at the Motion phase on first use.
    static NavSystem& ensure();
    NavSystem();

    void addFloor(NavFloor& floor);
    void removeFloor(NavFloor& floor);
    void addObstacle(NavObstacle& obstacle);
    void removeObstacle(NavObstacle& obstacle);
    void addAgent(NavAgent& agent);
    void removeAgent(NavAgent& agent);

    // Brings the grids up to date with the floors and obstacles; when anything changed, every
    // agent with somewhere to go plans again.
    void refresh();
    // Corners of a walk from `from` to `to` on the floor nearest to `from`, at its height.
    // False when no enabled floor has a walkable cell.
    bool plan(Vec3 from, Vec3 to, std::vector<Vec3>& corners, float& floorHeight);

    void step(float deltaTime) override;

private:
    struct Floor {
        NavFloor* owner = nullptr;
        NavGrid grid;
        std::vector<NavRect> rects;
        float cellSize = 0;
        float height = 0;
        float radius = 0;
        float clearance = 0;
        bool built = false;
    };

    // Rebuilds a floor's cells when its shape moved or changed; true when it did.
    bool rebuildShape(Floor& floor);

    std::vector<std::unique_ptr<Floor>> floors_;  // in the order they were enabled
    std::vector<NavObstacle*> obstacles_;
    std::vector<NavAgent*> agents_;
    std::vector<NavFootprint> footprints_;  // as last cut into the grids
    std::vector<NavFootprint> scratchFootprints_;
    std::vector<NavRect> scratchRects_;
    std::vector<Vec2> scratchCorners_;
    NavPathPlanner planner_;
    bool membersChanged_ = true;
};

}  // namespace engine
