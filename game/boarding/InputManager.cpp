// Tap reading for the boarding level.
#include "game/boarding/InputManager.h"

#include "engine/input/TapTrace.h"
#include "engine/physics/Physics.h"
#include "game/boarding/IInterectable.h"

// Turns a press into at most one choice per open gate. onUpdate watches isActive, which the
// attendant sets, notes a press, casts it through the main camera and calls Interect on what it
// hits.
void InputManager::describe(engine::FieldVisitor& f) { f("_layerMask", _layerMask, "the layers a tap's ray may hit"); }

void InputManager::onInit() {
    _mainCam = engine::Camera::main();
    isActive = false;
}

void InputManager::onUpdate() {
    // Only a change from closed to open clears the last choice, so the gate must be seen closed
    // for at least one update between passengers.
    if (isActive && !_wasActive) _choiceMade = false;
    _wasActive = isActive;
    if (!isActive) return;
    const engine::PointerState& pointer = engine::world().pointer();
    if (pointer.buttonDown) _isPress = true;
    if (pointer.touchCount > 0 && pointer.touches[0].phase == engine::TouchPhase::Began) _isPress = true;
    if (!_isPress) return;
    // Cleared before the checks below, so a press made after the choice is dropped instead of
    // acting at the next opening.
    _isPress = false;
    if (_choiceMade || !_mainCam) return;
    engine::Ray ray = _mainCam->screenPointToRay(pointer.position);
    auto hit = engine::Physics::raycast(ray, std::numeric_limits<float>::infinity(), _layerMask.bits);
    if (!hit) return;
    if (auto* tapped = hit->object->getComponent<IInterectable>()) {
        _choiceMade = true;
        engine::TapTrace::pressActedOn(*hit->object);
        tapped->Interect();
    }
}
