// The one list of the engine's component types that scene files may name.
#include "engine/core/ComponentRegistry.h"
#include "engine/view/Camera.h"

namespace engine {

void registerEngineComponents(ComponentRegistry& registry) {
    // view/
    registry.add<Camera>();
}

}  // namespace engine
