// The obstacle's box projected onto the floor plane, and its registration with the agents' system.
#include "engine/nav/NavObstacle.h"

#include <cmath>
#include <cstring>

#include "engine/nav/NavFloor.h"
#include "engine/nav/NavSystem.h"

namespace engine {

void NavObstacle::describe(FieldVisitor& f) {
    // Inside the walkable area's reach, where the grid's cells still count it.
    f("center", center, magnitudeAtMost(NavArea::kFarthest), "the box's middle in the object's own space");
    f("size", size, magnitudeAtMost(NavArea::kFarthest), "the box's size in the object's own space, scaled with it");
}

const NavFootprint& NavObstacle::footprint() const {
    const std::uint32_t changes = transform().worldChanges();
    // Compared to the bit, so a footprint kept is always the one placing it again would give.
    // NOLINTBEGIN(bugprone-suspicious-memory-comparison): three floats each, no padding
    if (!placed_.known || placed_.worldChanges != changes ||
        std::memcmp(&placed_.center, &center, sizeof center) != 0 ||
        std::memcmp(&placed_.size, &size, sizeof size) != 0)
        placed_ = {placeOnFloor(), center, size, changes, true};
    // NOLINTEND(bugprone-suspicious-memory-comparison)
    return placed_.footprint;
}

NavFootprint NavObstacle::placeOnFloor() const {
    const Transform& t = transform();
    Vec3 middle = t.transformPoint(center);
    Vec3 extent = scale(size, t.lossyScale());
    Vec3 side = t.right();
    Vec2 axis = Vec2{side.x, side.z};
    float length = axis.length();
    axis = length > 1e-6f ? axis * (1 / length) : Vec2{1, 0};
    float halfHeight = std::fabs(extent.y) * 0.5f;
    return {{middle.x, middle.z},
            axis,
            {std::fabs(extent.x) * 0.5f, std::fabs(extent.z) * 0.5f},
            middle.y - halfHeight,
            middle.y + halfHeight};
}

void NavObstacle::onEnable() { NavSystem::ensure().addObstacle(*this); }
void NavObstacle::onDisable() { NavSystem::ensure().removeObstacle(*this); }

}  // namespace engine
