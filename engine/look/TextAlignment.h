// Horizontal and vertical placement of a text run in its box, shared by world and screen text.
#pragma once

#include "engine/core/Fields.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };
ENGINE_ENUM_NAMES(HorizontalAlign, "Left", "Center", "Right")
ENGINE_ENUM_NAMES(VerticalAlign, "Top", "Middle", "Bottom")

}  // namespace engine
