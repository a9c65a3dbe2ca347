// The layers the scene's touch input picks, and a look below each Drag for a collider on one.
#include "engine/input/PickableDrags.h"

#include <cstdint>
#include <vector>

#include "engine/input/Drag.h"
#include "engine/input/TouchInputRoot.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {

bool pickableBelow(const Object& object, std::uint32_t mask) {
    int layer = object.layer();
    bool onMask = LayerMask{mask}.has(layer);
    if (onMask && object.getComponent<Collider>()) return true;
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (pickableBelow(*object.child(i), mask)) return true;
    return false;
}

}  // namespace

std::string PickableDrags::firstUnpickable(const Scene& scene) {
    std::vector<TouchInputRoot*> inputs;
    scene.findAllPlaced(inputs);
    if (inputs.empty()) return "";
    std::uint32_t mask = 0;
    for (const TouchInputRoot* input : inputs) mask |= input->layerMask();
    std::vector<Drag*> drags;
    scene.findAllPlaced(drags);
    for (const Drag* drag : drags)
        if (!pickableBelow(drag->object(), mask))
            return drag->object().path() +
                   ": Drag: no collider on it or below it lies on a layer the touch input picks, so it could "
                   "never be picked up";
    return "";
}

}  // namespace engine
