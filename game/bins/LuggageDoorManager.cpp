// Opening doors on request, the end check of the bins level, and the tray attendant's questions.
#include "game/bins/LuggageDoorManager.h"

#include <string>

#include "engine/core/Log.h"
#include "game/level/LevelManager.h"
#include "game/level/UIManager.h"

using Quorvane::Games::Managers::LevelManager;
using Quorvane::Games::Managers::UIManager;

// Opens bin doors and judges those left open, with the door opened last kept in _openDoor for the
// later questions. Two lists serve two uses: doors is indexed by walking stage and judged by
// LevelController at the end of the aisle walk, while _luggageDoors, gathered at init, feeds the
// random pick. With luggageDoor at 1 or more a random door opens at the start, and AttendantAtRow
// decides whether it costs the level.
void LuggageDoorManager::describe(engine::FieldVisitor& f) {
    f("doors", doors, "the aisle's bins in walking order: stage n opens doors[n]");
    f("luggageDoor", luggageDoor, "1 or more: a bin picked at random opens when the level starts (tray service)");
    f("spillReason", spillReason, "what the fail panel says when the attendant reaches an open bin's row");
    f("_levelManager", _levelManager, engine::required(), "the level manager the end check reports to");
}

// SelectDoor draws from this list, so it has to be filled before onStart runs.
void LuggageDoorManager::onInit() {
    std::vector<LuggageDoor*> found;
    engine::world().findAll(found);
    for (LuggageDoor* door : found) _luggageDoors.emplace_back(door);
}

void LuggageDoorManager::onStart() {
    if (luggageDoor > 0) SelectDoor();
}

void LuggageDoorManager::SelectDoor() {
    if (_luggageDoors.empty()) {
        engine::Log::warning("LuggageDoorManager on " + object().path() + ": no bin door in the scene to open");
        return;
    }
    // The pick is used as an index unchanged, so this relies on range leaving out its upper end:
    // with 5 doors, 0 to 4.
    int pick = engine::world().random().range(0, static_cast<int>(_luggageDoors.size()));
    _openDoor = _luggageDoors[static_cast<std::size_t>(pick)];
    if (_openDoor) _openDoor->DoorOpen();
}

void LuggageDoorManager::OpenDoor(int stage) {
    // The tests run left to right, so a slot is read only once the index is known to be in range;
    // an empty slot is refused like a stage past the end.
    if (stage < 0 || static_cast<std::size_t>(stage) >= doors.size() || !doors[static_cast<std::size_t>(stage)]) {
        engine::Log::warning("LuggageDoorManager on " + object().path() + ": no door for stage " +
                             std::to_string(stage) + " (doors lists " + std::to_string(doors.size()) + ")");
        return;
    }
    _openDoor = doors[static_cast<std::size_t>(stage)];
    _openDoor->DoorOpen();
}

void LuggageDoorManager::LevelController() {
    for (const auto& door : doors) {
        // A tap clears isDoorState, so what is still true here was never shut. One such door is
        // enough to lose, and an empty slot counts as shut.
        if (door && door->isDoorState) {
            _openLuggageDoors.push_back(door);
            _levelController = true;
        }
    }
    if (!_levelController) {
        _levelManager->Level4Success();
        return;
    }
    for (const auto& door : _openLuggageDoors)
        if (door) door->ChildRigidbody();
    _levelManager->CabinFinishMove();
}

bool LuggageDoorManager::DoorState() const { return _openDoor && _openDoor->isDoorState; }

// _openDoor stays set after the door is tapped shut, so this still names its row; ask DoorState as
// well before acting on it.
int LuggageDoorManager::DoorStageId() const { return _openDoor ? _openDoor->stageId : -1; }

void LuggageDoorManager::SelectObjectChild() {
    if (_openDoor) _openDoor->ChildRigidbody();
}

// A bin of this row left open spills its bags and the level is lost.
void LuggageDoorManager::AttendantAtRow(int row) {
    // For a bin with stageId 2, only row 2 reached with the door still open goes on to the loss.
    // With no door opened the state is false, so the id of -1 does no harm.
    if (luggageDoor < 1 || DoorStageId() != row || !DoorState()) return;
    SelectObjectChild();
    if (UIManager* hud = UIManager::Instance(*this)) {
        hud->SayWhyFailed(spillReason);
        hud->FailGame();
    }
}
