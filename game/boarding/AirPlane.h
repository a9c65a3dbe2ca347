// The cabin door: opens at level start and sends the first passenger; closes after the last.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/flow/Sequence.h"

class AirPlane : public engine::Component {
    ENGINE_COMPONENT(AirPlane)
public:
    engine::Ref<engine::Animator> doorAnimator;
    // From the door starting to open to the first passenger sent in.
    float firstPassengerDelay = 0.15f;

    void describe(engine::FieldVisitor& f) override;
    void OpenDoor();
    void CloseDoor() { doorAnimator->setTrigger("DoorClose"); }

private:
    engine::Sequence DoorSequence();
};
