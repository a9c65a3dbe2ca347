// The side of the aisle an overhead bin is on.
#pragma once

#include <cstdint>

#include "engine/core/Fields.h"

namespace Quorvane::Games {

enum class ObjectState : std::int32_t {
    Left = 0,
    Right = 1,
};
ENGINE_ENUM_NAMES(ObjectState, "Left", "Right")

}  // namespace Quorvane::Games
