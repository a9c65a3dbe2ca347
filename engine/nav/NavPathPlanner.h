// Plans a walk over one floor's grid: A* over the cells with eight neighbours (no cutting of
// blocked corners), then string pulling so the walk goes straight wherever the floor is open.
// Keeps its work buffers between plans; it does not move anything.
#pragma once

#include <utility>
#include <vector>

#include "engine/nav/NavGrid.h"

namespace engine {

class NavPathPlanner {
public:
    // The corners of a walk from `from` towards `to`, the last one being where the walk ends:
    // `to` itself when it is reachable, else the nearest point that is. A start off the walkable
    // cells first steps onto the nearest one. False (and no corners) when the grid has none.
    bool plan(const NavGrid& grid, Vec2 from, Vec2 to, std::vector<Vec2>& corners);
    // Makes the room a plan over a grid of `cells` needs, so that planning in play allocates nothing.
    void makeRoom(std::size_t cells);

private:
    // Fills cellPath_ with the cells from `start` to `goal`; both are walkable and connected.
    void search(const NavGrid& grid, int start, int goal);
    void pullStrings(const NavGrid& grid, std::vector<Vec2>& corners);

    std::vector<float> cost_;
    std::vector<int> cameFrom_;
    std::vector<unsigned char> closed_;
    std::vector<std::pair<float, int>> open_;  // (estimated total, cell), a heap
    std::vector<int> cellPath_;
    std::vector<Vec2> points_;
};

}  // namespace engine
