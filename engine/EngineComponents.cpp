// The one list of the engine's component types that scene files may name.
#include "engine/core/ComponentRegistry.h"
#include "engine/view/Camera.h"
#include "engine/input/Drag.h"
#include "engine/input/Selectable.h"
#include "engine/input/TouchInputRoot.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void registerEngineComponents(ComponentRegistry& registry) {
    // view/
    registry.add<Camera>();
    // physics/
    registry.add<BoxCollider>();
    registry.add<SphereCollider>();
    registry.add<Rigidbody>();
    // input/
    registry.add<TouchInputRoot>();
    registry.add<Selectable>();
    registry.add<Drag>();
}

}  // namespace engine
