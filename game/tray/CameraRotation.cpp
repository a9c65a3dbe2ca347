// Turning the view while a piece is held at an edge, and easing it back.
#include "game/tray/CameraRotation.h"

#include <algorithm>

// Each update either turns the rig at the speed last given to ChangeValue or eases it back to the
// angles captured in onStart.
void CameraRotation::describe(engine::FieldVisitor& f) {
    f("minRotation", minRotation, "the lowest local yaw the rig turns to, degrees");
    f("maxRotation", maxRotation, "the highest local yaw the rig turns to, degrees");
}

void CameraRotation::onStart() {
    _isInput = false;
    firstRotation = transform().localEulerAngles();
}

void CameraRotation::ChangeValue(float rotation, bool inputState) {
    _rotationSpeed = rotation;
    _isInput = inputState;
}

void CameraRotation::onUpdate() {
    float dt = engine::world().time().deltaTime;
    engine::Vec3 e = transform().localEulerAngles();
    if (_isInput) {
        e.y = std::clamp(e.y + dt * _rotationSpeed, minRotation, maxRotation);
        transform().setLocalEulerAngles(e);
        return;
    }
    // The share of the gap closed this frame, capped so a long frame cannot overshoot: 0.1 s
    // closes 0.3 of it, 0.5 s closes all.
    float k = std::min(3.0f * dt, 1.0f);
    transform().setLocalEulerAngles(e + (firstRotation - e) * k);
}
