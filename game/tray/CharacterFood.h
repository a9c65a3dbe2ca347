// A seated passenger of the tray-service level with a food order (type and variant): judges
// the food delivered to it, claps or gets angry, and reacts again when the level ends.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "game/shell/FoodType.h"

class CabinCrewController;
namespace Quorvane::Games::Managers {
class LevelManager;
}

class CharacterFood : public engine::Component {
    ENGINE_COMPONENT(CharacterFood)
public:
    Quorvane::Games::FoodType foodType = Quorvane::Games::FoodType::Fruit;
    int foodTypeId = 0;
    engine::Ref<engine::Object> orderSprite;
    engine::Ref<Quorvane::Games::Managers::LevelManager> _levelManager;
    engine::Ref<CabinCrewController> _cabinCrewController;

    void describe(engine::FieldVisitor& f) override;

    // A passenger takes food only while its order shows: the rows the attendant has not
    // reached yet keep their orders hidden, and a judged passenger hides its own.
    bool IsOrderShown() const { return orderSprite && orderSprite->activeInHierarchy(); }
    void FoodOrderController(Quorvane::Games::FoodType food, int foodId);
    void Succes();
    void Fail(int value);

protected:
    void onInit() override;
    void onStart() override;

private:
    engine::Ref<engine::Animator> _animator;
};
