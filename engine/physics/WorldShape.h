// A collider's geometry placed in the world for one query or one physics step: an oriented
// box or a sphere. Colliders build it from their transform; nothing keeps it across frames.
#pragma once

#include <cmath>

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

namespace engine {

struct WorldShape {
    enum class Kind { Box, Sphere };

    Kind kind = Kind::Box;
    Vec3 center;
    Vec3 axes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};  // a box's unit axes
    Vec3 halfExtents;                                             // a box's half sizes along its axes
    float radius = 0;                                             // a sphere's

    Bounds bounds() const {
        if (kind == Kind::Sphere) return {center, {radius, radius, radius}};
        // The box's reach along a world axis is the sum of its half axes projected onto it.
        Vec3 reach;
        for (int i = 0; i < 3; ++i) {
            Vec3 half = axes[i] * halfExtent(i);
            reach += Vec3{std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
        }
        return {center, reach};
    }

    float halfExtent(int axis) const { return axis == 0 ? halfExtents.x : axis == 1 ? halfExtents.y : halfExtents.z; }

    WorldShape movedBy(Vec3 offset) const {
        WorldShape s = *this;
        s.center += offset;
        return s;
    }
};

}  // namespace engine
