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

    // The collider placed in the world now, from its object's transform.
    virtual WorldShape worldShape() const = 0;
    // The axis-aligned world box around the rotated, scaled collider.
    Bounds bounds() const { return worldShape().bounds(); }
    // The nearest enabled rigid body on this object or a parent; nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    mutable World::Remembered<Rigidbody*> body_;
};

}  // namespace engine
