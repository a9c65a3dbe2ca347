// Whether each drag of a scene can be picked up at all: a press picks only what the touch ray
// meets on the layers of the scene's TouchInputRoot, so a Drag whose colliders all lie on other
// layers could never be moved. Checked on a loaded scene, before it starts.
#pragma once

#include <string>

#include "engine/core/Scene.h"

namespace engine {

class PickableDrags {
public:
    // "" when every Drag of `scene` (inactive objects included) has a collider on its object or
    // below it on a layer some TouchInputRoot of the scene picks, or when the scene has no
    // TouchInputRoot; else "<object path>: Drag: ..." naming the first one that has none.
    static std::string firstUnpickable(const Scene& scene);
};

}  // namespace engine
