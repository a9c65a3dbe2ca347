// The haptics adapter: plays by the kind's number, with no vibration fallback, no controller
// rumble and controller id -1; nothing while the game is muted.
#include "game/shell/HapticManager.h"

#include "engine/core/World.h"
#include "engine/services/Haptics.h"
#include "engine/sound/Sound.h"

namespace Quorvane::Games::Managers {

void HapticManager::onInit() { engine::world().keepAcrossLoads(object()); }
void HapticManager::onEnable() { engine::Haptics::current().prepare(); }
void HapticManager::onDisable() { engine::Haptics::current().release(); }

void HapticManager::Haptic(HapticType hapticType) {
    // The speaker button's mute quiets the hand as well as the ears.
    if (engine::Sound::current().muted()) return;
    engine::HapticOptions options;
    options.fallbackToVibration = false;
    options.controllerRumble = false;
    options.controllerId = -1;
    engine::Haptics::current().play(static_cast<int>(hapticType), options);
}

}  // namespace Quorvane::Games::Managers
