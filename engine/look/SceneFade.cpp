// The fade's two halves, read off the world's load times.
#include "engine/look/SceneFade.h"

#include <algorithm>

namespace engine {

float SceneFade::alpha(const World& world) {
    double now = world.time().time;
    double darken = 0;
    if (world.loading() && world.activeSceneBuildIndex() != 0)
        darken = std::min(1.0, (now - world.loadRequestedAt()) / kDarkenSeconds);
    double reveal = 0;
    if (world.lastLoadActivatedAt() >= 0)
        reveal = std::max(0.0, 1 - (now - world.lastLoadActivatedAt()) / kRevealSeconds);
    return static_cast<float>(std::max(darken, reveal));
}

}  // namespace engine
