// Counting placements and running the meal level's ending once the last one is in.
#include "game/meal/LevelController.h"

#include <vector>

#include "game/level/CabinCrewController.h"
#include "game/meal/KitchenCupboard.h"
#include "game/meal/OrderFood.h"

void LevelController::describe(engine::FieldVisitor& f) {
    f("characterTotalCount", characterTotalCount);
    f("trueCharacter", trueCharacter);
    f("falseCharacter", falseCharacter);
    f("cabinCrewController", cabinCrewController, engine::required());
    f.needsInScene<KitchenCupboard>();
    f("_cabinCrewCamera", _cabinCrewCamera, engine::required());
    f("hand", hand, engine::required());
    f("touchInput", touchInput, engine::required());
    f("confetti", confetti, engine::required());
    f("_orderFood", _orderFood, engine::required());
}

// The cupboards are found again at the end; this makes the list's room before play.
void LevelController::onStart() { engine::world().findAll(_cupboards); }

void LevelController::Stage2Controller(int value) {
    if (value >= 1) ++trueCharacter;
    else
        ++falseCharacter;
    if (trueCharacter + falseCharacter < characterTotalCount) return;
    EndLevel();
}

void LevelController::EndLevel() {
    _orderFood->CloseComponent();
    hand->setActive(false);
    _cabinCrewCamera->setActive(true);
    touchInput->setActive(false);
    cabinCrewController->object().setActive(true);
    _cupboards.clear();
    engine::world().findAll(_cupboards);
    for (KitchenCupboard* cupboard : _cupboards) cupboard->Closed();
    bool flawless = falseCharacter <= 0;
    if (flawless) confetti->setActive(true);
    cabinCrewController->Level2Move(flawless);
}
