// A food item of the meal level that the player drags onto the serving target. Grabbed, a hand
// holds it and the finger drags it; let go elsewhere, it goes back with a refusal; touching a "Target" it is
// placed for good on its tray slot, judged against the open order and the next order follows.
// While no order is on show (the next balloon still to come) the tray does not take it.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/flow/Sequence.h"
#include "engine/input/Drag.h"
#include "engine/input/Selectable.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/shell/DropFeedback.h"
#include "game/shell/FoodType.h"

class OrderFood;
class FoodTarget;
class PlayerMove;
class LevelController;

class SelectableFoodObjects : public engine::Component {
    ENGINE_COMPONENT(SelectableFoodObjects)
public:
    // How far a grabbed item's body lifts; the item itself stays where the finger took it.
    static constexpr float kGrabLift = 0.25f;

    Quorvane::Games::FoodType foodType = Quorvane::Games::FoodType::Fruit;
    int foodId = 0;
    engine::Ref<engine::Object> inputHand;
    engine::Ref<engine::Object> idleHand;
    engine::Ref<engine::Object> handTarget;

    void describe(engine::FieldVisitor& f) override;

    void ComponentEnableTrue();
    void ComponentEnableFalse();
    bool OrderController() const;
    void SelectObject();
    void DeselectObject();

    bool IsPlaced() const { return _onTrigger; }

protected:
    void onInit() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void SetEnabled(bool on);
    void ShowHolding(bool holding);
    engine::Sequence NextOrder();

    engine::Vec3 _firstPosition;
    bool _onTrigger = false;
    engine::Ref<engine::Selectable> _selectable;
    engine::Ref<engine::Drag> _dragTranslate;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Animator> _handAnimator;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<DropFeedback> _dropFeedback;
    engine::Ref<OrderFood> _orderFood;
    engine::Ref<FoodTarget> _foodTarget;
    engine::Ref<PlayerMove> _playerMove;
    engine::Ref<LevelController> _levelController;
};
