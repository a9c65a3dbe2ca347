// The drop sounds and the refused piece's wobble.
#include "game/shell/DropFeedback.h"

#include <cmath>

#include "engine/sound/Sound.h"

void DropFeedback::describe(engine::FieldVisitor& f) {
    f("deliveredSound", deliveredSound);
    f("refusedSound", refusedSound);
    f("wobbleDegrees", wobbleDegrees);
    f("wobbleSeconds", wobbleSeconds);
    f("wobbleSwings", wobbleSwings);
}

void DropFeedback::onInit() {
    _body = object().child(0);
    if (_body) _bodyRest = _body->transform().localRotation();
}

void DropFeedback::Delivered() { engine::Sound::current().play(deliveredSound); }

void DropFeedback::Refused() {
    engine::Sound::current().play(refusedSound);
    if (!_body) return;
    _wobble.kill();
    _body->transform().setLocalRotation(_bodyRest);
    _wobble = engine::tween::fromTo(this, 0.0f, 1.0f, wobbleSeconds, [this](float t) { Tilt(t); })
                  .ease(engine::Ease::Linear);
}

// A swing that dies away linearly and ends exactly at rest.
void DropFeedback::Tilt(float fraction) {
    constexpr float kTurn = 6.2831853f;
    float degrees = wobbleDegrees * (1 - fraction) * std::sin(kTurn * wobbleSwings * fraction);
    _body->transform().setLocalRotation(_bodyRest * engine::Quat::euler(0, 0, degrees));
}
