// What a player hears and sees when a carried piece is let go: set down where it belongs it
// makes the drop sound; let go anywhere else it goes back with a sound of its own and its body
// wobbles side to side, so a refused drop never passes for a delivery. Not for the judging.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/flow/Tween.h"

class DropFeedback : public engine::Component {
    ENGINE_COMPONENT(DropFeedback)
public:
    std::string deliveredSound;  // empty: silent
    std::string refusedSound;
    float wobbleDegrees = 16;   // the first swing's tilt
    float wobbleSeconds = 0.4f;
    int wobbleSwings = 3;       // back-and-forth swings, dying away

    void describe(engine::FieldVisitor& f) override;

    void Delivered();
    // Plays the refused sound and wobbles the body (the object's first child) where it rests.
    void Refused();

protected:
    void onInit() override;

private:
    void Tilt(float fraction);

    engine::Ref<engine::Object> _body;
    engine::Quat _bodyRest;
    engine::TweenHandle _wobble;
};
