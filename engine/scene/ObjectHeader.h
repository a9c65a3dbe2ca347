// An object's own properties as a scene file writes them (name, tag, layer, active, local
// position, Euler rotation in degrees, scale), listed once for the loader and the dump alike.
// Not the object's components or children.
#pragma once

#include <string>

#include "engine/core/Fields.h"

namespace engine {

class Object;

struct ObjectHeader {
    std::string name = "Object";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{};
    Vec3 rotation{};
    Vec3 scale = Vec3::one();

    void describe(FieldVisitor& f) {
        f("name", name);
        f("tag", tag);
        f("layer", layer);
        f("active", active);
        f("position", position);
        f("rotation", rotation);
        f("scale", scale);
    }

    // The object's current properties; rotations read back rounded to 1/10000 of a degree so
    // that a dump shows 90, not 89.99999.
    static ObjectHeader of(const Object& object);
    // What is wrong with these values for an object of a scene file, or nothing.
    std::string problem() const;
    // Sets every property on the object (which must not be part of a loaded scene yet).
    void applyTo(Object& object) const;
};

}  // namespace engine
