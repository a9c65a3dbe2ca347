// The drag plane, the grab offset, and holding the rigid body while dragged.
#include "engine/input/Drag.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Selectable.h"
#include "engine/input/TouchSelection.h"
#include "engine/physics/Rigidbody.h"
#include "engine/view/Camera.h"

namespace engine {

namespace {

// Drags an object by casting a ray through the finger's screen point onto a plane. The first
// follow() of a hold fixes the plane and the grab offset and marks the rigid body held; each call
// then puts the object at the ray's hit plus that offset. letGo() ends the hold, also on disable.
// A plane normal that cannot be normalized falls back to up.
Vec3 unitNormal(Vec3 n) {
    Vec3 unit = n.normalized();
    return unit.lengthSquared() > 0 ? unit : Vec3::up();
}

}  // namespace

void Drag::describe(FieldVisitor& f) {
    f("planeNormal", planeNormal, "the normal of the plane the held object slides on");
    f("planeThroughGrabPoint", planeThroughGrabPoint,
      "on: the plane passes through the object's position when the hold begins; off: through planePoint");
    f("planePoint", planePoint, "a point of the plane, in world space, when planeThroughGrabPoint is off");
}

void Drag::onEnable() {
    if (!object().getComponent<Selectable>())
        Log::warning("Drag on " + object().path() + " has no Selectable on its object; nothing can pick it up");
    World::current().ensureSystem<TouchSelection>(Phase::Touch).addDrag(*this);
}

void Drag::onDisable() {
    // Comes first so that a drag disabled in mid-hold does not leave its body held.
    letGo();
    if (auto* touch = World::current().system<TouchSelection>()) touch->removeDrag(*this);
}

bool Drag::pointOnPlane(const Camera& camera, Vec2 screenPoint, Vec3& point) const {
    Ray ray = camera.screenPointToRay(screenPoint);
    Vec3 normal = unitNormal(planeNormal);
    float approach = dot(ray.direction, normal);
    if (std::fabs(approach) < 1e-6f) return false;  // looking along the plane
    // From a height of 10 above a plane at 0, with an up normal and a direction falling 0.5 per
    // unit, this is -10 / -0.5 = 20.
    float distance = dot(planeOrigin_ - ray.origin, normal) / approach;
    if (distance < 0) return false;  // the plane is behind the camera
    point = ray.at(distance);
    return true;
}

void Drag::follow(const Selectable& selectable, const Camera& camera) {
    Vec2 finger = selectable.finger().screenPosition;
    if (!holding_) {
        holding_ = true;
        Vec3 position = transform().position();
        // Must be set before pointOnPlane(), which reads it.
        planeOrigin_ = planeThroughGrabPoint ? position : planePoint;
        // Stays zero if the ray misses, so the object then centres on the finger's point at the
        // next hit.
        grabOffset_ = {};
        Vec3 grabbed;
        if (pointOnPlane(camera, finger, grabbed)) {
            Vec3 offset = position - grabbed;
            Vec3 normal = unitNormal(planeNormal);
            grabOffset_ = offset - normal * dot(offset, normal);  // along the plane only
        }
        if (auto* body = object().getComponent<Rigidbody>()) body->setHeld(true);
    }
    Vec3 onPlane;
    // On a miss the object stays where it is and the hold goes on.
    if (pointOnPlane(camera, finger, onPlane)) transform().setPosition(onPlane + grabOffset_);
}

void Drag::letGo() {
    if (!holding_) return;
    holding_ = false;
    if (auto* body = object().getComponent<Rigidbody>()) body->setHeld(false);
}

}  // namespace engine
