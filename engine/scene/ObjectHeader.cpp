// Reading an object's header off it and writing it back.
#include "engine/scene/ObjectHeader.h"

#include <cassert>
#include <cmath>

#include "engine/core/NumberText.h"
#include "engine/core/Object.h"

namespace engine {

namespace {

// Beyond these a float no longer holds what a designer wrote: a millimetre of a position or a
// size, a hundredth of a degree of an angle.
constexpr float kFarthest = 10000;
constexpr float kMostDegrees = 36000;

// "position: must lie between -10000 and 10000, is [2.14748e+09, 0, 0]", or nothing.
std::string outOfRange(const char* field, const Vec3& value, float most) {
    if (std::fabs(value.x) <= most && std::fabs(value.y) <= most && std::fabs(value.z) <= most) return {};
    const std::string bound = NumberText::general(most, 6);
    return std::string(field) + ": must lie between -" + bound + " and " + bound + ", is [" +
           NumberText::general(value.x, 6) + ", " + NumberText::general(value.y, 6) + ", " +
           NumberText::general(value.z, 6) + "]";
}

// Rounding can reach a full turn: 359.99997 becomes 360, which is brought back to 0.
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
    if (std::string far = outOfRange("position", position, kFarthest); !far.empty()) return far;
    if (std::string turned = outOfRange("rotation", rotation, kMostDegrees); !turned.empty()) return turned;
    return outOfRange("scale", scale, kFarthest);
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
