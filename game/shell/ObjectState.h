// The side of the aisle an overhead bin is on.
#pragma once

#include <cstdint>

namespace Quorvane::Games {

enum class ObjectState : std::int32_t {
    Left = 0,
    Right = 1,
};

}  // namespace Quorvane::Games
