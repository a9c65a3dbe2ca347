// The bins of one scene: opens a door by walking stage or at random, judges an overhead-bins
// level at the end of the walk (every door shut wins; any open one spills its bags and loses),
// and in the tray-service level opens one bin at the start (`luggageDoor` 1 or more) and fails
// the level when the attendant reaches its row with it still open. It does not time anything:
// the aisle walk and the attendant call it when it is time.
#pragma once

#include <string>
#include <vector>

#include "game/cabin/LuggageDoor.h"
#include "game/shell/Singleton.h"

namespace Quorvane::Games::Managers {
class LevelManager;
}

class LuggageDoorManager : public Singleton<LuggageDoorManager> {
    ENGINE_COMPONENT(LuggageDoorManager)
public:
    // The aisle's doors in walking order: stage n opens doors[n].
    std::vector<engine::Ref<LuggageDoor>> doors;
    // 1 or more: a bin picked at random opens when the level starts (the tray-service level).
    int luggageDoor = 0;
    // What the fail panel says when the attendant reaches an open bin's row.
    std::string spillReason;

    void describe(engine::FieldVisitor& f) override;

    void SelectDoor();
    void OpenDoor(int stage);
    void LevelController();
    // About the door opened last; with none opened yet: closed, on no row.
    bool DoorState() const;
    int DoorStageId() const;
    void SelectObjectChild();
    // The door opened last, while it is open; otherwise none.
    LuggageDoor* OpenedDoor() const { return DoorState() ? _openDoor.get() : nullptr; }
    // The tray-service attendant has reached row `row`.
    void AttendantAtRow(int row);

protected:
    void onInit() override;
    void onStart() override;

private:
    std::vector<engine::Ref<LuggageDoor>> _luggageDoors;
    engine::Ref<LuggageDoor> _openDoor;
    bool _levelController = false;
    std::vector<engine::Ref<LuggageDoor>> _openLuggageDoors;
    engine::Ref<Quorvane::Games::Managers::LevelManager> _levelManager;
};
