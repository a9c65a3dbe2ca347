// The tray-service level as a level kind: the HUD's start shows the first tutorial step, the
// start tap sends the attendant to the first row, and at the end the seated passengers react
// (all clap on a win; on a loss `angryPassengers` of them, picked at random, get angry, two
// with each anger reaction in turn) as the attendant walks back.
#pragma once

#include <vector>

#include "game/level/LevelKind.h"
#include "game/level/UIManager.h"
#include "game/tray/CharacterFood.h"
#include "game/tray/RowWalk.h"

class TrayKind : public Quorvane::Games::LevelKind {
    ENGINE_COMPONENT(TrayKind)
public:
    engine::Ref<RowWalk> walk;
    // How many passengers get angry on a loss; all of them when the scene seats fewer.
    int angryPassengers = 6;

    // Two steps: pick up the food on the tray, drag it to the passenger.
    static const Quorvane::Games::Managers::UIManager::Tutorial kTutorial;

    void describe(engine::FieldVisitor& f) override;
    void OpenTutorial(Quorvane::Games::Managers::UIManager& hud) override;
    void Begin() override;
    void ReactToWin() override;
    void ReactToLoss() override;
    std::string Lacks(const engine::Scene& scene) const override;

protected:
    void onStart() override;

private:
    // The scene's seated passengers, in the order the scene search gives them.
    std::vector<engine::Ref<CharacterFood>> _characterFoods;
};
