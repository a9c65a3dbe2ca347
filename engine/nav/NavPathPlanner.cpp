// A* with an octile estimate and deterministic tie-breaking, then greedy line-of-sight
// smoothing over the cell centres.
#include "engine/nav/NavPathPlanner.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

constexpr float kDiagonal = 1.41421356f;

// Lower estimate first; on a tie the lower cell index, so every run expands the same cells.
bool laterInHeap(const std::pair<float, int>& a, const std::pair<float, int>& b) {
    // The standard heap functions keep the greatest element in front, so ordering by "later"
    // brings the smallest estimate there.
    return a.first > b.first || (a.first == b.first && a.second > b.second);
}

}  // namespace

// Settles both ends on walkable cells of one region before searching, because search() relies on
// the goal being reachable from the start.
bool NavPathPlanner::plan(const NavGrid& grid, Vec2 from, Vec2 to, std::vector<Vec2>& corners) {
    corners.clear();
    int start = grid.cellAt(from);
    Vec2 startPoint = from;
    if (!grid.walkable(start)) {
        start = grid.nearestWalkable(from);
        if (start == NavGrid::kNone) return false;
        startPoint = grid.closestPointInCell(start, from);
        // The step onto the floor is a corner of its own, since pullStrings() does not emit the
        // point it starts from.
        corners.push_back(startPoint);
    }
    int goal = grid.cellAt(to);
    Vec2 goalPoint = to;
    if (!grid.walkable(goal) || grid.region(goal) != grid.region(start)) {
        // The start's own cell is in this region, so there is at least one candidate and the
        // result is not tested for kNone.
        goal = grid.nearestWalkable(to, grid.region(start));
        goalPoint = grid.closestPointInCell(goal, to);
    }
    search(grid, start, goal);

    points_.clear();
    points_.push_back(startPoint);
    // The first and last cells give way to the exact end points: a path of four cells yields the
    // start point, two centres and the goal point. When start and goal share a cell, just the two
    // end points remain.
    for (std::size_t i = 1; i + 1 < cellPath_.size(); ++i) points_.push_back(grid.cellCenter(cellPath_[i]));
    points_.push_back(goalPoint);
    pullStrings(grid, corners);
    return true;
}

void NavPathPlanner::makeRoom(std::size_t cells) {
    cost_.reserve(cells);
    cameFrom_.reserve(cells);
    closed_.reserve(cells);
    // A cell may wait in the heap once for each neighbour that found a cheaper way to it.
    open_.reserve(8 * cells);
    cellPath_.reserve(cells);
    points_.reserve(cells);
}

void NavPathPlanner::search(const NavGrid& grid, int start, int goal) {
    const int count = grid.cellCount();
    const int width = grid.width(), depth = grid.depth();
    cost_.assign(static_cast<std::size_t>(count), std::numeric_limits<float>::max());
    cameFrom_.assign(static_cast<std::size_t>(count), NavGrid::kNone);
    closed_.assign(static_cast<std::size_t>(count), 0);
    open_.clear();
    const int goalX = goal % width, goalZ = goal / width;
    auto estimate = [&](int cell) {
        float dx = static_cast<float>(std::abs(cell % width - goalX));
        float dz = static_cast<float>(std::abs(cell / width - goalZ));
        // Straight steps cost 1 and diagonal ones kDiagonal, so 3 cells across and 1 along z give
        // 4 - 0.586 = 3.414: one diagonal and two straight steps. Blocked cells can only lengthen
        // that.
        return dx + dz + (kDiagonal - 2) * std::min(dx, dz);
    };
    auto open = [&](int x, int z) {
        return x >= 0 && x < width && z >= 0 && z < depth && grid.walkable(z * width + x);
    };

    cost_[start] = 0;
    open_.push_back({estimate(start), start});
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), laterInHeap);
        int cell = open_.back().second;
        open_.pop_back();
        // A cheaper way to a cell pushes a second entry instead of updating the first; the
        // cheapest comes out first and the leftovers are dropped here.
        if (closed_[cell]) continue;
        closed_[cell] = 1;
        if (cell == goal) break;
        int x = cell % width, z = cell / width;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dz == 0) || !open(x + dx, z + dz)) continue;
                bool diagonal = dx != 0 && dz != 0;
                if (diagonal && (!open(x + dx, z) || !open(x, z + dz))) continue;
                int next = (z + dz) * width + (x + dx);
                float c = cost_[cell] + (diagonal ? kDiagonal : 1.0f);
                if (c < cost_[next]) {
                    cost_[next] = c;
                    cameFrom_[next] = cell;
                    open_.push_back({c + estimate(next), next});
                    std::push_heap(open_.begin(), open_.end(), laterInHeap);
                }
            }
    }
    assert(closed_[goal] && "the goal is chosen in the start's region");
    cellPath_.clear();
    // The start keeps kNone, as no cost gets below its 0, so the walk back ends there.
    for (int cell = goal; cell != NavGrid::kNone; cell = cameFrom_[cell]) cellPath_.push_back(cell);
    std::reverse(cellPath_.begin(), cellPath_.end());
}

void NavPathPlanner::pullStrings(const NavGrid& grid, std::vector<Vec2>& corners) {
    const std::size_t last = points_.size() - 1;
    std::size_t anchor = 0;
    while (anchor < last) {
        // The next point is taken without a sight test, so each round advances. Extending stops at
        // the first point out of sight, even if a later one would be visible.
        std::size_t reach = anchor + 1;
        while (reach < last && grid.clearLine(points_[anchor], points_[reach + 1])) ++reach;
        corners.push_back(points_[reach]);
        anchor = reach;
    }
}

}  // namespace engine
