// A body that physics moves: gravity, velocity, impulses, and collision with non-trigger
// colliders (it bounces a little, slides with friction and comes to rest). Colliders on its
// object and on children without a body of their own are its shape.
// Bodies move without turning: physics never changes their rotation.
#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class Rigidbody final : public Component {
    ENGINE_COMPONENT(Rigidbody)
public:
    float mass = 1;  // kilograms, > 0
    bool useGravity = true;
    float bounciness = 0.2f;   // share of the speed into a surface that comes back out
    float friction = 0.5f;     // sliding friction against surfaces, 0 for ice
    std::string releaseSound;  // played when code lets a kinematic body fall free; empty: silent

    void describe(FieldVisitor& f) override;

    // A kinematic body moves only where code or tweens put it; it still pushes dynamic bodies
    // and makes trigger contacts.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);

    Vec3 velocity() const { return velocity_; }
    void setVelocity(Vec3 velocity);
    // An instant change of momentum: velocity changes by impulse / mass. Kinematic and held
    // bodies ignore it.
    void addImpulse(Vec3 impulse);

    // A body at rest is asleep until something pushes it, code moves it or its support goes.
    bool isSleeping() const { return sleeping_; }
    void wakeUp();

    // A held body (one a drag is moving) acts as kinematic whatever isKinematic says; when it
    // is let go it is back to its own kinematic flag, at rest.
    bool isHeld() const { return held_; }
    void setHeld(bool held);

    // Physics moves it now: neither kinematic nor held.
    bool isSimulated() const { return !kinematic_ && !held_; }

protected:
    void onInit() override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class BodySolver;

    bool kinematic_ = false;
    bool held_ = false;
    Vec3 velocity_;
    bool sleeping_ = false;
    float restSeconds_ = 0;  // how long it has been nearly still
    int solverIndex_ = -1;   // its place among this step's bodies
    Vec3 settledPosition_;   // where the last step left it; elsewhere means code moved it
};

}  // namespace engine
