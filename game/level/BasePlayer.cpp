// Level-event subscriptions of BasePlayer, in the order start, complete, fail.
#include "game/level/BasePlayer.h"

#include "game/level/LevelManager.h"

namespace Quorvane::Games {

using Managers::LevelManager;

// Ties the three static level events to the time the component is enabled. The events outlive any
// one scene, so each handler added in onEnable needs its matching removal, same object and same
// method, in onDisable.
void BasePlayer::onEnable() {
    LevelManager::LevelStart.add(this, &BasePlayer::OnLevelStarted);
    LevelManager::LevelComplete.add(this, &BasePlayer::OnLevelCompleted);
    LevelManager::LevelFail.add(this, &BasePlayer::OnLevelFailed);
}

void BasePlayer::onDisable() {
    LevelManager::LevelStart.remove(this, &BasePlayer::OnLevelStarted);
    LevelManager::LevelComplete.remove(this, &BasePlayer::OnLevelCompleted);
    LevelManager::LevelFail.remove(this, &BasePlayer::OnLevelFailed);
}

}  // namespace Quorvane::Games
