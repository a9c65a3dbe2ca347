// Exact geometric tests between world shapes: where a ray enters a shape, and how far two
// shapes overlap and along which direction they separate. No knowledge of colliders or bodies.
#pragma once

#include <optional>

#include "engine/physics/WorldShape.h"
#include "engine/view/Camera.h"

namespace engine {

struct ShapeHit {
    float distance;  // along the ray
    Vec3 normal;     // of the surface entered, unit length
};

// The point where the ray enters the shape within maxDistance. A ray that starts inside the
// shape does not hit it: a camera inside a volume still sees what lies beyond.
std::optional<ShapeHit> raycastShape(const WorldShape& shape, const Ray& ray, float maxDistance);

struct Penetration {
    Vec3 normal;  // unit: moving `a` along it by `depth` separates the two shapes
    float depth;  // > 0
};

// How deep `a` sits in `b`; nothing when they are apart or only touch.
std::optional<Penetration> penetration(const WorldShape& a, const WorldShape& b);

}  // namespace engine
