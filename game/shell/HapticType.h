// The kinds of haptic the game can ask for, numbered as the haptics output expects them.
#pragma once

#include <cstdint>

namespace Quorvane::Games {

enum class HapticType : std::int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

}  // namespace Quorvane::Games
