// Ray entry by slabs (boxes) and by the quadratic (spheres); overlap by separating axes for
// box pairs and by the closest point for pairs with a sphere.
#include "engine/physics/ShapeQueries.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

constexpr float kParallel = 1e-9f;

std::optional<ShapeHit> raycastBox(const WorldShape& box, const Ray& ray, float maxDistance) {
    Vec3 fromCenter = ray.origin - box.center;
    float entry = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    Vec3 entryNormal;
    for (int i = 0; i < 3; ++i) {
        float origin = dot(fromCenter, box.axes[i]);
        float direction = dot(ray.direction, box.axes[i]);
        float half = box.halfExtent(i);
        if (std::fabs(direction) < kParallel) {
            if (std::fabs(origin) > half) return std::nullopt;
            continue;
        }
        float tLow = (-half - origin) / direction;
        float tHigh = (half - origin) / direction;
        // Entering through the face at -half when the ray runs along +axis.
        Vec3 faceNormal = box.axes[i] * (direction > 0 ? -1.0f : 1.0f);
        if (tLow > tHigh) std::swap(tLow, tHigh);
        if (tLow > entry) {
            entry = tLow;
            entryNormal = faceNormal;
        }
        exit = std::min(exit, tHigh);
        if (entry > exit) return std::nullopt;
    }
    if (entry < 0 || entry > maxDistance) return std::nullopt;
    return ShapeHit{entry, entryNormal};
}

std::optional<ShapeHit> raycastSphere(const WorldShape& sphere, const Ray& ray, float maxDistance) {
    Vec3 m = ray.origin - sphere.center;
    float b = dot(m, ray.direction);
    float c = dot(m, m) - sphere.radius * sphere.radius;
    if (c < 0) return std::nullopt;  // starts inside
    if (b > 0) return std::nullopt;  // outside and pointing away
    float discriminant = b * b - c;
    if (discriminant < 0) return std::nullopt;
    float t = -b - std::sqrt(discriminant);
    if (t > maxDistance) return std::nullopt;
    Vec3 normal = (ray.at(t) - sphere.center).normalized();
    return ShapeHit{t, normal};
}

// Normal from the box towards the sphere.
std::optional<Overlap> sphereInBox(const WorldShape& sphere, const WorldShape& box, float reach) {
    Vec3 fromCenter = sphere.center - box.center;
    float local[3];
    Vec3 closest = box.center;
    for (int i = 0; i < 3; ++i) {
        local[i] = dot(fromCenter, box.axes[i]);
        float half = box.halfExtent(i);
        closest += box.axes[i] * std::clamp(local[i], -half, half);
    }
    Vec3 outward = sphere.center - closest;
    float distanceSquared = outward.lengthSquared();
    float outside = sphere.radius + reach;
    if (distanceSquared >= outside * outside) return std::nullopt;
    if (distanceSquared > 1e-12f) {
        float distance = std::sqrt(distanceSquared);
        return Overlap{outward / distance, sphere.radius - distance};
    }
    // The centre is inside the box: leave through the nearest face.
    int nearest = 0;
    float nearestGap = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        float gap = box.halfExtent(i) - std::fabs(local[i]);
        if (gap < nearestGap) {
            nearestGap = gap;
            nearest = i;
        }
    }
    Vec3 normal = box.axes[nearest] * (local[nearest] >= 0 ? 1.0f : -1.0f);
    return Overlap{normal, sphere.radius + nearestGap};
}

std::optional<Overlap> sphereInSphere(const WorldShape& a, const WorldShape& b, float reach) {
    Vec3 apart = a.center - b.center;
    float touching = a.radius + b.radius;
    float distanceSquared = apart.lengthSquared();
    if (distanceSquared >= (touching + reach) * (touching + reach)) return std::nullopt;
    float distance = std::sqrt(distanceSquared);
    Vec3 normal = distance > 1e-6f ? apart / distance : Vec3::up();
    return Overlap{normal, touching - distance};
}

float projectedRadius(const WorldShape& box, Vec3 axis) {
    float r = 0;
    for (int i = 0; i < 3; ++i) r += std::fabs(dot(box.axes[i], axis)) * box.halfExtent(i);
    return r;
}

// Separating axes: the face normals of both boxes and the crossings of their edges. The axis
// of least overlap (or widest gap) is the way out.
std::optional<Overlap> boxInBox(const WorldShape& a, const WorldShape& b, float reach) {
    Vec3 apart = a.center - b.center;
    float bestDepth = 0;
    float bestScore = std::numeric_limits<float>::infinity();
    Vec3 bestNormal;
    // Returns false on an axis that separates them by more than reach.
    auto tryAxis = [&](Vec3 axis, bool isEdgePair) {
        float lengthSquared = axis.lengthSquared();
        if (lengthSquared < 1e-8f) return true;  // parallel edges: covered by the face axes
        axis = axis / std::sqrt(lengthSquared);
        float along = dot(apart, axis);
        float overlap = projectedRadius(a, axis) + projectedRadius(b, axis) - std::fabs(along);
        if (overlap < -reach) return false;
        // Face axes win near-ties, so resting boxes push apart along a face, not an edge.
        float score = isEdgePair ? overlap + 1e-4f + 0.05f * std::fabs(overlap) : overlap;
        if (score < bestScore) {
            bestScore = score;
            bestDepth = overlap;
            bestNormal = along < 0 ? -axis : axis;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!tryAxis(a.axes[i], false) || !tryAxis(b.axes[i], false)) return std::nullopt;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!tryAxis(cross(a.axes[i], b.axes[j]), true)) return std::nullopt;
    return Overlap{bestNormal, bestDepth};
}

}  // namespace

std::optional<ShapeHit> raycastShape(const WorldShape& shape, const Ray& ray, float maxDistance) {
    return shape.kind == WorldShape::Kind::Box ? raycastBox(shape, ray, maxDistance)
                                               : raycastSphere(shape, ray, maxDistance);
}

std::optional<Overlap> nearOverlap(const WorldShape& a, const WorldShape& b, float reach) {
    using Kind = WorldShape::Kind;
    if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) return sphereInSphere(a, b, reach);
    if (a.kind == Kind::Sphere) return sphereInBox(a, b, reach);
    if (b.kind == Kind::Sphere) {
        auto p = sphereInBox(b, a, reach);
        if (p) p->normal = -p->normal;
        return p;
    }
    return boxInBox(a, b, reach);
}

std::optional<Overlap> penetration(const WorldShape& a, const WorldShape& b) {
    auto overlap = nearOverlap(a, b, 0);
    if (overlap && overlap->depth <= 0) return std::nullopt;
    return overlap;
}

}  // namespace engine
