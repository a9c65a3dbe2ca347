// The meal-ordering level's tutorial and entry.
#include "game/meal/MealKind.h"

// Ties the order board and the tutorial to the level's start: this kind opens step 0, while step 1
// comes from a seat slot once its balloon has slid in and step 2 from a cupboard tap.
const Quorvane::Games::Managers::UIManager::Tutorial MealKind::kTutorial{"FTUE2",
                                                                         {"FTUE2_1", "FTUE2_2", "FTUE2_3"},
                                                                         true};

void MealKind::describe(engine::FieldVisitor& f) {
    f("orderFood", orderFood, engine::required(), "the order board, which shows the first order at the start tap");
}

void MealKind::OpenTutorial(Quorvane::Games::Managers::UIManager& hud) { hud.OpenFtueStep(kTutorial, 0); }

void MealKind::Begin() { orderFood->Order(); }
