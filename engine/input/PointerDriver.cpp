// Scripted touches and mouse presses written into the pointer state.
#include "engine/input/PointerDriver.h"

#include <cassert>

#include "engine/view/Camera.h"

namespace engine {

bool PointerDriver::usesMouse(int touchId) const {
    if (device_ == Device::Mouse) return true;
    return device_ == Device::TouchAndMouse && touchId == mouseTouchId_;
}

Touch* PointerDriver::touch(int touchId) {
    for (std::size_t i = 0; i < pointer_.touchCount; ++i)
        if (pointer_.touches[i].id == touchId) return &pointer_.touches[i];
    return nullptr;
}

void PointerDriver::press(Vec2 screenPoint, int touchId) {
    if (usesTouches()) {
        assert(!touch(touchId) && "this touch is already down");
        if (device_ == Device::TouchAndMouse && pointer_.touchCount == 0) mouseTouchId_ = touchId;
        pointer_.addTouch({touchId, TouchPhase::Began, screenPoint});
        if (pointer_.touches[0].id == touchId) pointer_.position = screenPoint;
    } else {
        pointer_.position = screenPoint;
    }
    if (usesMouse(touchId)) {
        pointer_.buttonDown = true;
        pointer_.buttonHeld = true;
    }
}

void PointerDriver::moveTo(Vec2 screenPoint, int touchId) {
    if (usesTouches()) {
        Touch* t = touch(touchId);
        assert(t && "moving a touch that is not down");
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        t->position = screenPoint;
        if (pointer_.touches[0].id == touchId) pointer_.position = screenPoint;
    } else {
        pointer_.position = screenPoint;
    }
}

void PointerDriver::release(int touchId) {
    if (usesTouches()) {
        Touch* t = touch(touchId);
        assert(t && "lifting a touch that is not down");
        t->phase = TouchPhase::Ended;
    }
    if (usesMouse(touchId)) {
        pointer_.buttonUp = true;
        pointer_.buttonHeld = false;
        mouseTouchId_ = -1;
    }
}

std::optional<Vec2> PointerDriver::screenPointOf(Vec3 world) {
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    Vec3 p = camera->worldToScreenPoint(world);
    if (p.z <= 0) return std::nullopt;
    return Vec2{p.x, p.y};
}

}  // namespace engine
