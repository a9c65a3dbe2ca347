// The touch input root: its layers and its registration with touch selection.
#include "engine/input/TouchInputRoot.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/TouchSelection.h"
#include "engine/physics/Physics.h"

namespace engine {

std::uint32_t TouchInputRoot::layerMask() const {
    return layers.empty() ? Physics::kAllLayers : Physics::layerMask(layers);
}

void TouchInputRoot::onInit() {
    for (Layer layer : layers)
        if (layer.index < 0 || layer.index > 31)
            Log::warning("TouchInputRoot on " + object().path() + " lists layer " + std::to_string(layer.index) +
                         ", outside 0..31; it is ignored");
}

void TouchInputRoot::onEnable() { World::current().ensureSystem<TouchSelection>(Phase::Touch).addRoot(*this); }

void TouchInputRoot::onDisable() {
    // Looked up without creating it, so disabling does nothing in a world that has no
    // TouchSelection.
    if (auto* touch = World::current().system<TouchSelection>()) touch->removeRoot(*this);
}

}  // namespace engine
