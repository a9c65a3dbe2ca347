// The drop sounds and the refused piece's shake.
#include "game/shell/DropFeedback.h"

#include <cmath>

#include "engine/sound/Sound.h"

void DropFeedback::describe(engine::FieldVisitor& f) {
    f("deliveredSound", deliveredSound, "played when the food is taken; empty: silent");
    f("refusedSound", refusedSound, "played when the food is refused; empty: silent");
    f("shakeDistance", shakeDistance, "the refused food's first swing, in the object's own units");
    f("shakeSeconds", shakeSeconds, "how long the refused food shakes");
    f("shakeSwings", shakeSwings, "back-and-forth swings of the shake, dying away");
}

void DropFeedback::onInit() {
    _body = object().child(0);
    _selectable = object().getComponent<engine::Selectable>();
}

void DropFeedback::Delivered() { engine::Sound::current().play(deliveredSound); }

void DropFeedback::Refused() {
    engine::Sound::current().play(refusedSound);
    if (!_body) return;
    _shake.kill(true);  // a shake still going restarts from rest
    _restX = _body->transform().localPosition().x;
    _shake = engine::tween::fromTo(this, 0.0f, 1.0f, shakeSeconds, [this](float t) {
                 Shift(t);
             }).ease(engine::Ease::Linear);
}

// A swing that dies away linearly and ends exactly at rest; a piece picked up again meanwhile
// stays still.
void DropFeedback::Shift(float fraction) {
    if (_selectable && _selectable->isSelected()) fraction = 1;
    constexpr float kTurn = 6.2831853f;
    engine::Vec3 at = _body->transform().localPosition();
    at.x = _restX + shakeDistance * (1 - fraction) * std::sin(kTurn * shakeSwings * fraction);
    _body->transform().setLocalPosition(at);
}
