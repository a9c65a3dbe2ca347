// The tray-service level's tutorial opening, entry and passengers' end reactions.
#include "game/tray/TrayKind.h"

#include "game/shell/ExtensionMethods.h"

const Quorvane::Games::Managers::UIManager::Tutorial TrayKind::kTutorial{"FTUE3", {"FTUE3_1", "FTUE3_2"}, true};

void TrayKind::describe(engine::FieldVisitor& f) {
    f("walk", walk, engine::required(), "the attendant's row walk, started by the start tap");
}

void TrayKind::onStart() {
    std::vector<CharacterFood*> passengers;
    engine::world().findAll(passengers);
    for (CharacterFood* p : passengers) _characterFoods.push_back(p);
}

void TrayKind::OpenTutorial(Quorvane::Games::Managers::UIManager& hud) { hud.OpenFtueStep(kTutorial, 0); }

void TrayKind::Begin() { walk->PlayerMove(); }

void TrayKind::ReactToWin() {
    for (auto& passenger : _characterFoods) passenger->Succes();
    walk->FirstPositionMove();
}

void TrayKind::ReactToLoss() {
    ExtensionMethods::Shuffle(_characterFoods);
    // Six passengers react, two with each of the three anger reactions.
    for (std::size_t i = 0; i < 6 && i < _characterFoods.size(); ++i) _characterFoods[i]->Fail(static_cast<int>(i / 2));
    walk->FirstPositionMove();
}
