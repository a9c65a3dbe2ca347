// A small airliner cabin built in code, to look at the renderer with: walls, ceiling, seat
// rows, aisle, windows, overhead bins, two people, a sign, one outlined seat and confetti.
// Used by the render demo and the render benchmark; the game's real cabins are scene files.
#pragma once

#include "engine/core/Scene.h"

namespace demo {

// Fills `scene` with the cabin, its camera and its light.
void buildCabin(engine::Scene& scene);

}  // namespace demo
