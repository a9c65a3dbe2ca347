// Trigger contacts: which trigger colliders overlap which other colliders, and the report of
// each contact that begins. A pair counts when at least one of the two is a trigger and at
// least one belongs to a rigid body (kinematic and held bodies count). A begun contact is
// reported once, until the pair separates or one of its colliders stops taking part.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/ShapeProxy.h"

namespace engine {

class Collider;
class Object;

class TriggerContacts {
public:
    TriggerContacts();
    // Finds this frame's overlapping pairs and reports those that began, in pair order: to the
    // components of the first collider's object and of its body's object, then the same for
    // the second, each told the other collider.
    void update(const std::vector<ShapeProxy>& proxies, const std::vector<ProxyPair>& pairs);
    // The collider stopped taking part; its contacts end without a report.
    void forget(const Collider& collider);

private:
    struct Contact {
        Ref<Collider> a, b;
    };
    static bool before(const Contact& x, const Contact& y);
    static void report(Collider& self, Collider& other);
    static void tell(Object& object, Collider& other);

    std::vector<Contact> current_;  // sorted by `before`
    std::vector<Contact> found_;    // scratch: this frame's
    std::vector<Contact> begun_;    // scratch: found but not current
};

}  // namespace engine
