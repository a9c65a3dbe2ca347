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
    Layer layer;
    bool active = true;
    Vec3 position{};
    Vec3 rotation{};
    Vec3 scale = Vec3::one();

    void describe(FieldVisitor& f) {
        f("name", name, "the object's name, without \"/\"; reference paths are made of names");
        f("tag", tag, "a label code looks objects up by");
        f("layer", layer, "what cameras and touch selection see the object on: a layer's name or its number, 0 to 31");
        f("active", active, "an inactive object's components init only when it is first activated");
        f("position", position, "[x, y, z] in metres, relative to the parent (Y up, +Z forward)");
        f("rotation", rotation, "[x, y, z] Euler degrees relative to the parent, applied about Z, then X, then Y");
        f("scale", scale, "[x, y, z] relative to the parent");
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
