// Base of components that listen to the level events: subscribes its own handlers while
// enabled and removes the same subscriptions when disabled (scene unloads included).
#pragma once

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/shell/IPlayer.h"

namespace Quorvane::Games {

class BasePlayer : public engine::Component, public IPlayer {
protected:
    void onEnable() override;
    void onDisable() override;
    virtual void OnLevelStarted() = 0;
    virtual void OnLevelCompleted() = 0;
    virtual void OnLevelFailed() = 0;
};

}  // namespace Quorvane::Games
