// The bins of one scene: opens a door by walking stage or at random, judges an overhead-bins
// level at the end of the walk (every door shut wins; any open one spills its bags and loses),
// and answers the tray-service attendant about the door it opened. It does not time anything:
// the aisle walk and the attendant call it when it is time.
#pragma once

#include <vector>

#include "game/bins/LuggageDoor.h"
#include "game/shell/Singleton.h"

class Player;
namespace Quorvane::Games::Managers {
class LevelManager;
}

class LuggageDoorManager : public Singleton<LuggageDoorManager> {
    ENGINE_COMPONENT(LuggageDoorManager)
public:
    // The aisle's doors in walking order: stage n opens doors[n].
    std::vector<engine::Ref<LuggageDoor>> doors;

    void describe(engine::FieldVisitor& f) override;

    void SelectDoor();
    void OpenDoor(int stage);
    void LevelController();
    // About the door opened last; with none opened yet: closed, on no row.
    bool DoorState() const;
    int DoorStageId() const;
    void SelectObjectChild();

protected:
    void onInit() override;
    void onStart() override;

private:
    std::vector<engine::Ref<LuggageDoor>> _luggageDoors;
    engine::Ref<LuggageDoor> _openDoor;
    engine::Ref<Player> _player;
    bool _levelController = false;
    std::vector<engine::Ref<LuggageDoor>> _openLuggageDoors;
    engine::Ref<Quorvane::Games::Managers::LevelManager> _levelManager;
};
