// Collider registration with the physics world and the search for its rigid body.
#include "engine/physics/Collider.h"

#include <cstring>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Collider::describe(FieldVisitor& f) { f("isTrigger", isTrigger, "reports contacts without pushing anything"); }

// Met by one trigger collider of whatever kind on the object itself; parents and children are not
// searched, and a disabled collider counts too.
ComponentNeed triggerCollider() {
    return {"trigger Collider", [](const Object& object) {
                for (const auto& c : object.components())
                    if (auto* collider = dynamic_cast<const Collider*>(c.get()); collider && collider->isTrigger)
                        return true;
                return false;
            }};
}

const WorldShape& Collider::worldShape() const {
    const ShapeFields fields = shapeFields();
    // Compared to the bit, so a shape kept is always the one placing it again would give.
    if (!placed_.known || placed_.worldChanges != transform().worldChanges() ||
        std::memcmp(&fields, &placed_.fields, sizeof fields) != 0) {  // NOLINT(bugprone-suspicious-memory-comparison)
        placed_.shape = placeInWorld();
        // The bounds are renewed together with the shape, so both describe the same placement.
        placed_.bounds = placed_.shape.bounds();
        placed_.fields = fields;
        placed_.worldChanges = transform().worldChanges();
        placed_.known = true;
    }
    return placed_.shape;
}

// Finds the nearest enabled body, from the collider's own object up through its parents; a
// disabled body is passed over and the climb goes on. Finding none is remembered as well, so a
// collider without a body does not repeat the climb while body_ still holds.
Rigidbody* Collider::attachedRigidbody() const {
    const World& world = World::current();
    if (body_.still(world)) return body_.value;
    body_.keep(world);
    body_.value = nullptr;
    for (const Object* o = &object(); o && !body_.value; o = o->parent())
        for (auto& c : o->components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->enabledNow()) {
                body_.value = body;
                // This leaves the component loop only; the value just set is what ends the climb
                // through the parents.
                break;
            }
    return body_.value;
}

void Collider::onEnable() { World::current().ensureSystem<PhysicsWorld>(Phase::Physics).addCollider(*this); }

void Collider::onDisable() {
    // Looked up without creating it, unlike in onEnable(): with no physics world there is nothing
    // to be removed from.
    if (auto* physics = World::current().system<PhysicsWorld>()) physics->removeCollider(*this);
}

}  // namespace engine
