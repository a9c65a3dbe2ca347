// The passenger's judgement of a delivery and its end-of-level reactions.
#include "game/tray/CharacterFood.h"

#include "engine/physics/Collider.h"
#include "game/level/CabinCrewController.h"
#include "game/level/LevelManager.h"
#include "game/level/UIManager.h"

using Quorvane::Games::FoodType;
using Quorvane::Games::Managers::LevelManager;
using Quorvane::Games::Managers::UIManager;

// Compares a delivered piece with the order and spreads the verdict, 1 or -1, to the level
// manager, the UI and the crew member. A delivered piece calls FoodOrderController after checking
// IsOrderShown. The passenger's own animator then plays the matching reaction.
void CharacterFood::describe(engine::FieldVisitor& f) {
    f("foodType", foodType, "the type of food the passenger ordered");
    f("foodTypeId", foodTypeId, "the variant ordered, matched against the served piece's foodId");
    f("orderSprite", orderSprite, engine::required(), "the sprite that shows the passenger's order");
    f("_levelManager", _levelManager, engine::required(),
      "the level manager the passenger reports a match or a mismatch to");
    f("_cabinCrewController", _cabinCrewController, engine::required(), "the crew member who reacts to each serving");
    // The food is handed over where it meets the passenger's drop zone, a trigger.
    f.needsTaggedInSubtree("Target", engine::triggerCollider());
    f.needsInSubtree<engine::Animator>();  // the model it sits, claps and sulks through
}

// Keeps the first animator in the subtree that is active and enabled, so a switched-off model is
// passed over. The other methods use _animator without a check, so one must be found here.
void CharacterFood::onInit() {
    std::vector<engine::Animator*> animators;
    object().findAllInSubtree(animators);
    for (engine::Animator* a : animators)
        if (a->isActiveAndEnabled()) {
            _animator = a;
            break;
        }
}

void CharacterFood::onStart() { _animator->setTrigger("Sitting"); }

void CharacterFood::FoodOrderController(FoodType food, int foodId) {
    // Hiding the order makes IsOrderShown false, which turns away any further piece brought to
    // this passenger.
    if (orderSprite) orderSprite->setActive(false);
    if (food == foodType && foodId == foodTypeId) {
        if (UIManager* ui = UIManager::Instance(*this)) ui->AnimationReaction(1);
        _levelManager->Stage3Controller(1);
        _cabinCrewController->CabinCrewAnimation(1);
        _animator->setTrigger("Clap");
    } else {
        _levelManager->Stage3Controller(-1);
        if (UIManager* ui = UIManager::Instance(*this)) ui->AnimationReaction(-1);
        _cabinCrewController->CabinCrewAnimation(-1);
        _animator->setTrigger("Angry1");
    }
}

void CharacterFood::Succes() { _animator->setTrigger("Clap"); }

// 0 plays Angry and 1 plays Angry1; every other value, negatives included, plays Angry2.
void CharacterFood::Fail(int value) { _animator->setTrigger(value == 0 ? "Angry" : value == 1 ? "Angry1" : "Angry2"); }
