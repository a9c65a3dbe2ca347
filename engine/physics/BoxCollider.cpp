// The box collider's fields and its placement in the world.
#include "engine/physics/BoxCollider.h"

#include "engine/core/Log.h"

namespace engine {

void BoxCollider::describe(FieldVisitor& f) {
    Collider::describe(f);
    // Where a float still places to a millimetre, as an object's position is.
    f("center", center, magnitudeAtMost(10000), "the box's middle in the object's own space");
    f("size", size, magnitudeAtMost(10000),
      "the box's width, height and depth in the object's own space, scaled with it");
}

// Making the size positive here changes the field itself; placeInWorld() takes absolute values
// again, which covers a negative size set later.
void BoxCollider::onInit() {
    if (size.x < 0 || size.y < 0 || size.z < 0) {
        Log::warning("BoxCollider on " + object().path() + " has a negative size; its absolute value is used");
        size = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    }
}

WorldShape BoxCollider::placeInWorld() const {
    Mat4 toWorld = transform().localToWorld();
    WorldShape shape;
    shape.kind = WorldShape::Kind::Box;
    shape.center = toWorld.transformPoint(center);
    const Vec3 localAxes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
    const float halfSizes[3] = {size.x * 0.5f, size.y * 0.5f, size.z * 0.5f};
    float half[3];
    for (int i = 0; i < 3; ++i) {
        // The direction keeps the transform's scale, so its length is the scale on this axis: a
        // width of 2 under a scale of 3 gives a half extent of 1 * 3 = 3.
        Vec3 axis = toWorld.transformDirection(localAxes[i]);
        float scale = axis.length();
        // An axis scaled to almost nothing cannot be normalised, so the local axis stands in at
        // unit length while the half extent shrinks to about zero.
        shape.axes[i] = scale > 1e-12f ? axis / scale : localAxes[i];
        half[i] = std::fabs(halfSizes[i]) * scale;
    }
    shape.halfExtents = {half[0], half[1], half[2]};
    return shape;
}

}  // namespace engine
