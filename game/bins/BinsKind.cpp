// The overhead-bins level's tutorial and entry.
#include "game/bins/BinsKind.h"

#include "engine/settings/Settings.h"
#include "game/cabin/LuggageDoorManager.h"

// Shows the bins tutorial unless its done key is already in the settings, and starts the aisle
// walk on Begin. LuggageDoor::SelectObject calls BinClosedByTap for every tapped bin, not only the
// first, so CloseFtue is called again on later taps.
const Quorvane::Games::Managers::UIManager::Tutorial BinsKind::kTutorial{"FTUE4", {}, true};

void BinsKind::describe(engine::FieldVisitor& f) {
    f("playerMove", playerMove, engine::required(), "the attendant's aisle walk, started by the start tap");
    f.needsInScene<LuggageDoorManager>();
}

void BinsKind::OpenTutorial(Quorvane::Games::Managers::UIManager& hud) {
    if (!engine::Settings::current().has(kTutorial.done)) hud.OpenFtue();
}

void BinsKind::BinClosedByTap(Quorvane::Games::Managers::UIManager& hud) { hud.CloseFtue(kTutorial); }

void BinsKind::Begin() { playerMove->MovePlayer(); }
