// The cabin door: opens at level start and sends the first passenger; closes after the last.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/flow/Sequence.h"

class AirPlane : public engine::Component {
    ENGINE_COMPONENT(AirPlane)
public:
    engine::Ref<engine::Animator> doorAnimator;

    void describe(engine::FieldVisitor& f) override {
        f("doorAnimator", doorAnimator, engine::required(),
          "the cabin door's animator, with the triggers \"DoorOpen\" and \"DoorClose\"");
    }
    void OpenDoor();
    void CloseDoor() { doorAnimator->setTrigger("DoorClose"); }

private:
    engine::Sequence DoorSequence();
};
