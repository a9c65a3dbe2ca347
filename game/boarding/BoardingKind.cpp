// The boarding level's tutorial and entry.
#include "game/boarding/BoardingKind.h"

// Defines the boarding tutorial's overlay and passes the start of the level on to the attendant's
// StartCamera.
const Quorvane::Games::Managers::UIManager::Tutorial BoardingKind::kTutorial{"FTUE1", {}, false};

void BoardingKind::describe(engine::FieldVisitor& f) {
    f("player", player, engine::required(), "the attendant, who opens the cabin door at the start tap");
}

void BoardingKind::Begin() { player->StartCamera(); }
