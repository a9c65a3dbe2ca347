// The game's component types, by subsystem.
#include "game/GameComponents.h"

#include "game/shell/AnalyticsManager.h"
#include "game/shell/HapticManager.h"

void registerGameComponents(engine::ComponentRegistry& registry) {
    using namespace Quorvane::Games::Managers;
    // shell/
    registry.add<AnalyticsManager>();
    registry.add<HapticManager>();
}
