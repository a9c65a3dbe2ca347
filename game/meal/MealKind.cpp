// The meal-ordering level's tutorial opening and entry.
#include "game/meal/MealKind.h"

#include "game/level/UIManager.h"

void MealKind::describe(engine::FieldVisitor& f) {
    f("orderFood", orderFood, engine::required(), "the order board, which shows the first order at the start tap");
}

void MealKind::OpenTutorial(Quorvane::Games::Managers::UIManager& hud) { hud.OpenLevel2Ftue(0); }

void MealKind::Begin() { orderFood->Order(); }
