// The one list of the engine's component types that scene files may name.
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/Drag.h"
#include "engine/input/Selectable.h"
#include "engine/input/TouchInputRoot.h"
#include "engine/look/CameraImpulse.h"
#include "engine/look/Light.h"
#include "engine/look/Outline.h"
#include "engine/look/ParticleBurst.h"
#include "engine/look/Shape.h"
#include "engine/look/WorldText.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/sound/MuteButton.h"
#include "engine/sound/SoundCue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/view/Camera.h"

namespace engine {

// Fills the caller's registry in place with the engine's component types, grouped by the engine
// folder that declares them. Each call passes the type alone, as a template argument, so no name
// is given here, and a new type needs both its header among the includes and a line of its own in
// its folder's group.
void registerEngineComponents(ComponentRegistry& registry) {
    // view/
    registry.add<Camera>();
    // ui/
    registry.add<Canvas>();
    registry.add<RectTransform>();
    registry.add<Image>();
    registry.add<Text>();
    registry.add<Button>();
    registry.add<EventTrigger>();
    // nav/
    registry.add<NavFloor>();
    registry.add<NavObstacle>();
    registry.add<NavAgent>();
    // anim/
    registry.add<Animator>();
    // look/
    registry.add<Shape>();
    registry.add<WorldText>();
    registry.add<Outline>();
    registry.add<CameraImpulse>();
    registry.add<ParticleBurst>();
    registry.add<Light>();
    // physics/
    registry.add<BoxCollider>();
    registry.add<SphereCollider>();
    registry.add<Rigidbody>();
    // input/
    registry.add<TouchInputRoot>();
    registry.add<Selectable>();
    registry.add<Drag>();
    // sound/
    registry.add<SoundCue>();
    registry.add<MuteButton>();
}

}  // namespace engine
