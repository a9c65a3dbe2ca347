// The dip to black over a scene change: the screen darkens from the moment a scene is asked
// for until it is shown, then the new scene comes up out of black. It follows the world's load
// times and never holds a load back. The boot scene's splash keeps its own look (no darkening
// while it waits for the first level). The renderer draws it over everything but its own
// screen layer.
#pragma once

#include "engine/core/World.h"

namespace engine {

struct SceneFade {
    static constexpr double kDarkenSeconds = 0.1;   // to full black, if the load takes that long
    static constexpr double kRevealSeconds = 0.25;  // from black to the new scene

    // How much black lies over the frame now: 0 (none) to 1.
    static float alpha(const World& world);
};

}  // namespace engine
