// The one list of the engine's component types that scene files may name.
#include "engine/core/ComponentRegistry.h"
#include "engine/look/CameraImpulse.h"
#include "engine/look/Light.h"
#include "engine/look/Outline.h"
#include "engine/look/ParticleBurst.h"
#include "engine/look/Shape.h"
#include "engine/look/WorldText.h"
#include "engine/view/Camera.h"

namespace engine {

void registerEngineComponents(ComponentRegistry& registry) {
    // view/
    registry.add<Camera>();
    // look/
    registry.add<Shape>();
    registry.add<WorldText>();
    registry.add<Outline>();
    registry.add<CameraImpulse>();
    registry.add<ParticleBurst>();
    registry.add<Light>();
}

}  // namespace engine
