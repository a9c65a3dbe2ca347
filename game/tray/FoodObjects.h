// One piece of food on the attendant's tray: picked up with a finger it shows the grab hand,
// travels at tray height in front of the hand and turns the view near the screen edges; let go
// anywhere but on a passenger's target it snaps back to its rest spot with a refusal; on a target it is set down for
// good and the passenger judges it, and a second later the attendant carries on.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/flow/Sequence.h"
#include "engine/input/Drag.h"
#include "engine/input/Selectable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/shell/DropFeedback.h"
#include "game/shell/FoodType.h"

class CameraRotation;
class RowWalk;

class FoodObjects : public engine::Component {
    ENGINE_COMPONENT(FoodObjects)
public:
    Quorvane::Games::FoodType foodType = Quorvane::Games::FoodType::Fruit;
    int foodId = 0;
    engine::Ref<engine::Object> inputHand;
    engine::Ref<engine::Object> idleHand;
    // After a delivery: the pause before the camera turns back, then before the walk goes on.
    float turnDelay = 0.5f;
    float walkOnDelay = 0.5f;

    void describe(engine::FieldVisitor& f) override;

    void ComponentEnableTrue();
    void ComponentEnableFalse();
    bool IsDelivered() const { return _onTrigger; }

protected:
    void onInit() override;
    void onUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void PickUp();
    void Release();
    void TurnViewAtEdge(engine::Vec3 at);
    void ShowHand(bool held);
    engine::Vec3 DeliveredPosition(engine::Vec3 targetCentre) const;
    engine::Sequence CameraRotation();

    engine::Ref<RowWalk> _player;  // the attendant's row walk
    engine::Ref<::CameraRotation> _cameraRotation;
    engine::Vec3 _firstPosition;
    bool _onTrigger = false;
    engine::Ref<engine::Selectable> _selectable;
    engine::Ref<engine::Drag> _dragTranslate;
    engine::Ref<engine::BoxCollider> _collider;
    engine::Ref<engine::Animator> _handAnimator;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<DropFeedback> _dropFeedback;
    engine::Vec3 _colliderFirstSize;
    bool _isSelect = false;
    bool _toldNoCamera = false;  // a view with no camera is said once, not every frame
};
