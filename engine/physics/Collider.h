// Base of the shapes that take part in physics: ray casts, trigger contacts and collisions
// with rigid bodies. A collider without a rigid body above it is static scenery.
// Registers with the physics world while it is active and enabled.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    static constexpr std::string_view kTypeName = "Collider";

    // A trigger reports contacts and is hit by ray casts, but bodies pass through it.
    bool isTrigger = false;

    void describe(FieldVisitor& f) override;

    // The collider placed in the world now, from its object's transform; worked out again only
    // once that transform, a parent's or the collider's own fields have changed.
    const WorldShape& worldShape() const;
    // The axis-aligned world box around the rotated, scaled collider.
    Bounds bounds() const {
        worldShape();
        return placed_.bounds;
    }
    // The nearest enabled rigid body on this object or a parent; nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;

protected:
    // What the shape is made of besides the transform: a box's center and size, a sphere's
    // center and radius (in size.x).
    struct ShapeFields {
        Vec3 center;
        Vec3 size;
    };
    virtual ShapeFields shapeFields() const = 0;
    // The shape placed by the transform as it is now.
    virtual WorldShape placeInWorld() const = 0;

    void onEnable() override;
    void onDisable() override;

private:
    struct Placed {
        WorldShape shape;
        Bounds bounds;
        ShapeFields fields;
        std::uint32_t worldChanges = 0;
        bool known = false;
    };
    mutable Placed placed_;
    mutable World::Remembered<Rigidbody*> body_;
};

// What a component that hears of drops through trigger contacts needs where the drop lands:
// a collider that is a trigger (`f.needsTaggedInSubtree("Target", engine::triggerCollider())`).
ComponentNeed triggerCollider();

}  // namespace engine
