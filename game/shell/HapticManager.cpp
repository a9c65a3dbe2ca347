// The haptics adapter: plays by the kind's number, with no vibration fallback, no controller
// rumble and controller id -1.
#include "game/shell/HapticManager.h"

#include "engine/core/World.h"
#include "engine/services/Haptics.h"

namespace Quorvane::Games::Managers {

void HapticManager::onInit() { engine::world().keepAcrossLoads(object()); }
void HapticManager::onEnable() { engine::Haptics::current().prepare(); }
void HapticManager::onDisable() { engine::Haptics::current().release(); }

void HapticManager::Haptic(HapticType hapticType) {
    engine::HapticOptions options;
    options.fallbackToVibration = false;
    options.controllerRumble = false;
    options.controllerId = -1;
    engine::Haptics::current().play(static_cast<int>(hapticType), options);
}

}  // namespace Quorvane::Games::Managers
