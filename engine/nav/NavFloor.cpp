// The floor's fields, its rectangles in world space and its registration with the agents' system.
#include "engine/nav/NavFloor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/nav/NavSystem.h"

namespace engine {

namespace {
constexpr float kDefaultCellSize = 0.1f;
// A cabin floor has tens of thousands of cells; far more means a cell size typed wrong.
constexpr float kMostCells = 1.0e6f;
}  // namespace

void NavFloor::describe(FieldVisitor& f) {
    f("areas", areas, "the walkable rectangles, in the object's own space");
    f("cellSize", cellSize, "metres per cell of the grid paths are planned on");
    f("agentRadius", agentRadius, "how far every agent on this floor keeps from obstacles, metres");
    f("clearance", clearance, "the height above the floor agents need free: obstacles wholly above it block nothing");
}

void NavFloor::worldRects(std::vector<NavRect>& out) const {
    out.clear();
    Vec3 at = transform().position();
    for (const NavArea& a : areas) {
        Vec2 half{std::fabs(a.size.x) * 0.5f, std::fabs(a.size.y) * 0.5f};
        Vec2 c{at.x + a.center.x, at.z + a.center.y};
        out.push_back({c - half, c + half});
    }
}

float NavFloor::usableCellSize() const {
    // The grid covers the bounds of every rectangle, gaps between them included.
    float area = 0;
    if (!areas.empty()) {
        Vec2 lo = areas.front().center, hi = lo;
        for (const NavArea& a : areas) {
            Vec2 half{std::fabs(a.size.x) * 0.5f, std::fabs(a.size.y) * 0.5f};
            lo = {std::min(lo.x, a.center.x - half.x), std::min(lo.y, a.center.y - half.y)};
            hi = {std::max(hi.x, a.center.x + half.x), std::max(hi.y, a.center.y + half.y)};
        }
        area = (hi.x - lo.x) * (hi.y - lo.y);
    }
    float smallest = std::sqrt(area / kMostCells);
    if (cellSize > 0 && cellSize >= smallest) return cellSize;
    float safe = std::max(kDefaultCellSize, smallest);
    if (!reported_) {
        reported_ = true;
        Log::error("NavFloor " + object().path() + ": cell size " + NumberText::fixed(cellSize) +
                   " is not usable for this floor; using " + NumberText::fixed(safe));
    }
    return safe;
}

float NavFloor::height() const { return transform().position().y; }

void NavFloor::onEnable() { NavSystem::ensure().addFloor(*this); }
void NavFloor::onDisable() { NavSystem::ensure().removeFloor(*this); }

}  // namespace engine
