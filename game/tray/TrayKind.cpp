// The tray-service level's tutorial opening, entry and passengers' end reactions.
#include "game/tray/TrayKind.h"

#include <algorithm>

#include "game/shell/ExtensionMethods.h"
#include "game/tray/FoodObjectManager.h"

// Ties the tray level to the walk and the passengers: Begin starts the walk, and both end
// reactions play on the passengers gathered in onStart before sending the attendant back. They
// read _characterFoods, so onStart has to run first. Lacks stands apart and passes on the first
// complaint from a placed food manager.
const Quorvane::Games::Managers::UIManager::Tutorial TrayKind::kTutorial{"FTUE3", {"FTUE3_1", "FTUE3_2"}, true};

void TrayKind::describe(engine::FieldVisitor& f) {
    f("walk", walk, engine::required(), "the attendant's row walk, started by the start tap");
    f("angryPassengers", angryPassengers, "how many seated passengers, picked at random, get angry on a loss");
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
    // Reorders the member list itself, so that its leading entries are the random pick.
    ExtensionMethods::Shuffle(_characterFoods);
    // Two with each of the three anger reactions in turn; past six, the last one.
    const std::size_t angry = static_cast<std::size_t>(std::max(angryPassengers, 0));
    // With 6 angry among 10 seated, indices 0 to 5 give Fail 0, 0, 1, 1, 2, 2. A negative setting
    // counts as 0.
    for (std::size_t i = 0; i < angry && i < _characterFoods.size(); ++i)
        _characterFoods[i]->Fail(static_cast<int>(i / 2));
    walk->FirstPositionMove();
}

std::string TrayKind::Lacks(const engine::Scene& scene) const {
    std::vector<FoodObjectManager*> trays;
    scene.findAllPlaced(trays);
    for (const FoodObjectManager* tray : trays)
        if (std::string lacks = tray->Lacks(scene); !lacks.empty()) return lacks;
    return "";
}
