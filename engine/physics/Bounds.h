// An axis-aligned box in world space: the bounds of a collider, the broad phase's unit of
// work. Only the queries the engine and the game ask for; not a general volume type.
#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size on each axis

    Vec3 size() const { return extents * 2.0f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }

    // Overlap test; boxes that only touch count as overlapping.
    bool intersects(const Bounds& o) const {
        return std::fabs(center.x - o.center.x) <= extents.x + o.extents.x &&
               std::fabs(center.y - o.center.y) <= extents.y + o.extents.y &&
               std::fabs(center.z - o.center.z) <= extents.z + o.extents.z;
    }
    Bounds expanded(float margin) const { return {center, extents + Vec3{margin, margin, margin}}; }
};

}  // namespace engine
