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

struct Overlap {
    Vec3 normal;  // unit: moving `a` along it by `depth` separates the two shapes
    float depth;  // how deep `a` sits in `b`; 0 or less: the width of the gap between them
};

// The overlap of two shapes that are no further apart than `reach`.
std::optional<Overlap> nearOverlap(const WorldShape& a, const WorldShape& b, float reach);
// How deep `a` sits in `b`; nothing when they are apart or only touch.
std::optional<Overlap> penetration(const WorldShape& a, const WorldShape& b);

}  // namespace engine
