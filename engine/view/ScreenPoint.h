// Where an object is on the screen, as a player would point at it: the centre of a UI
// element's rectangle, or a world object's position through the rendering camera.
#pragma once

#include <optional>

#include "engine/core/Object.h"

namespace engine {

// Screen pixels (origin bottom-left); nothing when the object is behind the camera or no
// camera renders.
std::optional<Vec2> screenPointOf(Object& object);
// Where the rendering camera shows a world point.
std::optional<Vec2> screenPointOf(Vec3 world);

}  // namespace engine
