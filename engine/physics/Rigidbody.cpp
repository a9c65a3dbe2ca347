// Rigid body fields, the kinematic and held switches, impulses and waking.
#include "engine/physics/Rigidbody.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/sound/Sound.h"

namespace engine {

// Keeps a body's settings and motion state, and has the body on the physics world's list while it
// is enabled. The setters change velocity or the kinematic and held flags, and wake the body where
// the change may set it moving. A body that is kinematic or held takes no impulses.
void Rigidbody::describe(FieldVisitor& f) {
    f("mass", mass, "kilograms, more than 0");
    f("useGravity", useGravity, "falls under gravity");
    f("isKinematic", kinematic_, "moved only by code (and drags), never by forces or contacts");
    f("velocity", velocity_, "metres per second at the start");
    f("bounciness", bounciness, "the share of the speed into a surface that comes back out");
    f("friction", friction, "sliding friction against surfaces, 0 for ice");
    f("releaseSound", releaseSound, "played when code lets a kinematic body fall free; empty: silent");
}

void Rigidbody::onInit() {
    // Negated rather than written as `mass <= 0` so that NaN is caught as well; addImpulse divides
    // by the mass.
    if (!(mass > 0)) {
        Log::warning("Rigidbody on " + object().path() + " has a mass of " + NumberText::fixed(mass) +
                     "; a mass of 1 kg is used");
        mass = 1;
    }
}

void Rigidbody::onEnable() {
    settledPosition_ = transform().position();
    World::current().ensureSystem<PhysicsWorld>(Phase::Physics).addBody(*this);
}

void Rigidbody::onDisable() {
    held_ = false;
    solverIndex_ = -1;
    if (auto* physics = World::current().system<PhysicsWorld>()) physics->removeBody(*this);
}

void Rigidbody::setKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    // Reached only on a real change to non-kinematic; describe hands out the field itself, so a
    // loaded value plays nothing here.
    if (!kinematic) Sound::current().play(releaseSound);
    wakeUp();
}

void Rigidbody::setVelocity(Vec3 velocity) {
    velocity_ = velocity;
    if (velocity.lengthSquared() > 0) wakeUp();
}

void Rigidbody::addImpulse(Vec3 impulse) {
    if (!isSimulated()) return;
    assert(mass > 0 && "a body's mass must stay positive");
    velocity_ += impulse / mass;
    wakeUp();
}

void Rigidbody::wakeUp() {
    sleeping_ = false;
    restSeconds_ = 0;
}

void Rigidbody::setHeld(bool held) {
    if (held == held_) return;
    held_ = held;
    // Cleared on grab and on release alike, so no speed from before the switch carries over.
    velocity_ = {};
    wakeUp();
}

}  // namespace engine
