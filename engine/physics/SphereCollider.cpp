// The sphere collider's fields and its placement in the world.
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// Turns a local center and radius into a world sphere, reading the object's transform afresh on
// each placement.
void SphereCollider::describe(FieldVisitor& f) {
    Collider::describe(f);
    f("center", center, "the sphere's middle in the object's own space");
    f("radius", radius, "in the object's own units, scaled with its largest scale");
}

void SphereCollider::onInit() {
    if (radius < 0) {
        Log::warning("SphereCollider on " + object().path() + " has a negative radius; its absolute value is used");
        radius = -radius;
    }
}

WorldShape SphereCollider::placeInWorld() const {
    Mat4 toWorld = transform().localToWorld();
    WorldShape shape;
    shape.kind = WorldShape::Kind::Sphere;
    shape.center = toWorld.transformPoint(center);
    // The longest transformed unit axis gives the scale: with scales 1, 2 and 3, a radius of 0.5
    // becomes 1.5.
    float scale = std::max({toWorld.transformDirection(Vec3::right()).length(),
                            toWorld.transformDirection(Vec3::up()).length(),
                            toWorld.transformDirection(Vec3::forward()).length()});
    // onInit corrects the sign just once; code may set the public field later, so it is dropped
    // here too.
    shape.radius = std::fabs(radius) * scale;
    return shape;
}

}  // namespace engine
