// The rectangle an object and its active children cover on the screen, through the rendering
// camera: the corners of their shapes, and of their cabin texts at an average glyph width. For
// checking that what a player must see is in view; not for picking (that is the ray's).
#pragma once

#include <optional>

#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

namespace engine {

// Screen pixels (origin bottom-left); nothing when no part of it is drawn in front of the camera.
std::optional<Rect> screenBoundsOf(Object& object);

}  // namespace engine
