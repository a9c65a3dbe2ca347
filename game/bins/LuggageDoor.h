// One overhead bin's door. Opened, it moves onto the tap layer and its bags peek out; a tap
// closes it with a hand reaching up from the attendant's side; judged still open, it throws its
// bags into the aisle. Which door opens when, and what an open door at the end means, is the
// manager's business, not this door's.
#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/flow/Sequence.h"
#include "engine/input/Selectable.h"
#include "engine/physics/Rigidbody.h"
#include "game/shell/ObjectState.h"

class LuggageDoor : public engine::Component {
    ENGINE_COMPONENT(LuggageDoor)
public:
    // The touch input root of a bins scene picks only this layer, so a door can be tapped
    // exactly while it is open.
    static constexpr int kOpenLayer = 10;
    static constexpr int kClosedLayer = 0;
    // The push that throws a bag out of its bin, along +X for a door on the Right side.
    static constexpr float kSpillImpulse = 5.0f;
    // How long the closing hand stays up before both rest hands come back.
    static constexpr double kHandResetSeconds = 1.0;

    bool isDoorState = false;
    int stageId = 0;
    std::vector<engine::Ref<engine::Rigidbody>> suitCase;
    engine::Ref<engine::Object> handR;
    engine::Ref<engine::Object> inputHandR;
    engine::Ref<engine::Object> handL;
    engine::Ref<engine::Object> inputHandL;
    engine::Ref<engine::Animator> inputHandAnimatorRight;
    engine::Ref<engine::Animator> inputHandAnimatorLeft;

    void describe(engine::FieldVisitor& f) override;

    void DoorOpen();
    void SelectObject();
    void ChildRigidbody();

    Quorvane::Games::ObjectState Side() const { return _objectState; }

protected:
    void onInit() override;

private:
    void TriggerBags(const char* trigger);
    void BringClosingHand();
    engine::Sequence ResetHands();

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Selectable> _selectable;
    Quorvane::Games::ObjectState _objectState = Quorvane::Games::ObjectState::Left;
    engine::Vec3 _handTargetPosition;
};
