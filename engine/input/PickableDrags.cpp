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
    bool onMask = layer >= 0 && layer < 32 && (mask >> layer & 1u);
    if (onMask && object.getComponent<Collider>()) return true;
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (pickableBelow(*object.child(i), mask)) return true;
    return false;
}

}  // namespace

std::string PickableDrags::firstUnpickable(const Scene& scene) {
    std::uint32_t mask = 0;
    bool touched = false;
    for (const auto& root : scene.roots()) {
        std::vector<TouchInputRoot*> inputs;
        root->findAllInSubtree(inputs, /*includeInactive*/ true);
        for (const TouchInputRoot* input : inputs) mask |= input->layerMask();
        touched = touched || !inputs.empty();
    }
    if (!touched) return "";
    for (const auto& root : scene.roots()) {
        std::vector<Drag*> drags;
        root->findAllInSubtree(drags, /*includeInactive*/ true);
        for (const Drag* drag : drags)
            if (!pickableBelow(drag->object(), mask))
                return drag->object().path() +
                       ": Drag: no collider on it or below it lies on a layer the touch input picks, so it could "
                       "never be picked up";
    }
    return "";
}

}  // namespace engine
