// Reading an object's header off it and writing it back.
#include "engine/scene/ObjectHeader.h"

#include <cassert>
#include <cmath>

#include "engine/core/Object.h"

namespace engine {

namespace {

float roundDegrees(float degrees) {
    float rounded = std::round(degrees * 1e4f) / 1e4f;
    return rounded >= 360.0f ? rounded - 360.0f : rounded;
}

}  // namespace

ObjectHeader ObjectHeader::of(const Object& object) {
    const Transform& t = object.transform();
    Vec3 euler = t.localEulerAngles();
    return {object.name(),     object.tag(),
            {object.layer()},  object.activeSelf(),
            t.localPosition(), {roundDegrees(euler.x), roundDegrees(euler.y), roundDegrees(euler.z)},
            t.localScale()};
}

std::string ObjectHeader::problem() const {
    if (name.empty() || name.find('/') != std::string::npos)
        return "name: \"" + name + "\" cannot be used: a name must be non-empty and without '/'";
    if (layer.index < 0 || layer.index > 31) return "layer: " + std::to_string(layer.index) + " is outside 0..31";
    return {};
}

void ObjectHeader::applyTo(Object& object) const {
    assert(problem().empty());
    object.setName(name);
    object.setTag(tag);
    object.setLayer(layer.index);
    object.setActive(active);
    Transform& t = object.transform();
    t.setLocalPosition(position);
    t.setLocalEulerAngles(rotation);
    t.setLocalScale(scale);
}

}  // namespace engine
