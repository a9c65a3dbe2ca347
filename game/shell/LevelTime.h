// The rule on a level's timings set in scene data (waits, walks, hops): at most a minute, so a
// mistyped time is a load error naming the field instead of a level that never ends. A time
// below zero is taken as none, as every wait and tween of the engine takes it.
#pragma once

#include "engine/core/Fields.h"

namespace LevelTime {
constexpr float kLongestSeconds = 60;
constexpr engine::FieldRule rule() { return engine::magnitudeAtMost(kLongestSeconds); }
}  // namespace LevelTime
