// What a player hears and sees when a carried piece is let go: set down where it belongs it
// makes the drop sound; let go anywhere else it goes back with a sound of its own and its body
// shakes side to side where it rests, so a refused drop never passes for a delivery. Not for the
// judging.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/flow/Tween.h"
#include "engine/input/Selectable.h"

class DropFeedback : public engine::Component {
    ENGINE_COMPONENT(DropFeedback)
public:
    std::string deliveredSound;  // empty: silent
    std::string refusedSound;
    float shakeDistance = 0.03f;  // the first swing, in the object's own units
    float shakeSeconds = 0.4f;
    int shakeSwings = 3;  // back-and-forth swings, dying away

    void describe(engine::FieldVisitor& f) override;

    void Delivered();
    // Plays the refused sound and shakes the body (the object's first child) where it rests.
    void Refused();

protected:
    void onInit() override;

private:
    void Shift(float fraction);

    engine::Ref<engine::Object> _body;
    engine::Ref<engine::Selectable> _selectable;
    float _restX = 0;
    engine::TweenHandle _shake;
};
