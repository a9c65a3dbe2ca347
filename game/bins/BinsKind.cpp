// The overhead-bins level's tutorial opening and entry.
#include "game/bins/BinsKind.h"

#include "engine/settings/Settings.h"
#include "game/bins/LuggageDoorManager.h"
#include "game/level/UIManager.h"

void BinsKind::describe(engine::FieldVisitor& f) {
    f("playerMove", playerMove, engine::required());
    f.needsInScene<LuggageDoorManager>();
}

void BinsKind::OpenTutorial(Quorvane::Games::Managers::UIManager& hud) {
    if (!engine::Settings::current().has("FTUE4")) hud.OpenFtue();
}

void BinsKind::Begin() { playerMove->MovePlayer(); }
