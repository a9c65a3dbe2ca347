// The meal-ordering level as a level kind: the HUD's start shows the first tutorial step and
// the start tap serves the first order. The crew member carries its end.
#pragma once

#include "game/level/LevelKind.h"
#include "game/level/UIManager.h"
#include "game/meal/OrderFood.h"

class MealKind : public Quorvane::Games::LevelKind {
    ENGINE_COMPONENT(MealKind)
public:
    engine::Ref<OrderFood> orderFood;

    // Three steps: watch the order, open a cupboard, drag the food to the tray.
    static const Quorvane::Games::Managers::UIManager::Tutorial kTutorial;

    void describe(engine::FieldVisitor& f) override;
    void OpenTutorial(Quorvane::Games::Managers::UIManager& hud) override;
    void Begin() override;
};
