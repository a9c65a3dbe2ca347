// Counting placements and running the meal level's ending once the last one is in.
#include "game/meal/LevelController.h"

#include <vector>

#include "game/level/CabinCrewController.h"
#include "game/meal/KitchenCupboard.h"
#include "game/meal/OrderFood.h"

// Keeps two tallies and runs the ending once their sum reaches characterTotalCount. Each placed
// food item reports through Stage2Controller, which either returns to play or goes straight on
// into EndLevel within the same call. The ending first takes control away from the player, then
// brings in the crew member, whose Level2Move receives the result as its last step.
void LevelController::describe(engine::FieldVisitor& f) {
    f("characterTotalCount", characterTotalCount, "the number of placements that ends the level: the board's 3 orders");
    f("trueCharacter", trueCharacter, "right placements so far");
    f("falseCharacter", falseCharacter, "wrong placements so far");
    f("cabinCrewController", cabinCrewController, engine::required(),
      "the crew member who carries out the ending; inactive until the end");
    f("_cabinCrewCamera", _cabinCrewCamera, engine::required(), "the crew camera, activated at the end");
    f("hand", hand, engine::required(), "a hand, hidden at the end");
    f("touchInput", touchInput, engine::required(),
      "the touch input's root object; deactivating it stops all dragging and selecting");
    f("confetti", confetti, engine::required(), "the confetti, shown after a flawless level");
    f("_orderFood", _orderFood, engine::required(), "the order board whose orders are placed");
    f.needsInScene<KitchenCupboard>();
}

// The cupboards are found again at the end; this makes the list's room before play.
void LevelController::onStart() { engine::world().findAll(_cupboards); }

void LevelController::Stage2Controller(int value) {
    // The food item passes 1 or -1, and anything below 1 counts as wrong. With a total of 3, two
    // right and one wrong give 3, the test below fails and the level ends.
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
    // The crew member is inactive until now, so its object is switched on before Level2Move is
    // called on it.
    cabinCrewController->object().setActive(true);
    // Drops the pointers gathered at start, so the loop works on the cupboards found now.
    _cupboards.clear();
    engine::world().findAll(_cupboards);
    for (KitchenCupboard* cupboard : _cupboards) cupboard->Closed();
    bool flawless = falseCharacter <= 0;
    if (flawless) confetti->setActive(true);
    cabinCrewController->Level2Move(flawless);
}
