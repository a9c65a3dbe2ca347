// Scripted touches and mouse presses written into the pointer state.
#include "engine/input/PointerDriver.h"

namespace engine {

// Plays one scripted finger as touch calls, mouse calls or both; on a device with both, press()
// notes which touch the mouse stands for, and the mouse button comes up with that touch alone.
bool PointerDriver::usesMouse(int touchId) const {
    if (device_ == Device::Mouse) return true;
    return device_ == Device::TouchAndMouse && touchId == mouseTouchId_;
}

void PointerDriver::press(Vec2 screenPoint, int touchId) {
    if (usesTouches()) {
        // The count is read before touchBegin: with none down, touch 5 becomes the mouse's finger,
        // and 7 pressed beside it stays touch only.
        if (device_ == Device::TouchAndMouse && pointer_.touchCount == 0) mouseTouchId_ = touchId;
        pointer_.touchBegin(touchId, screenPoint);
    }
    if (usesMouse(touchId)) pointer_.mousePress(usesTouches() ? pointer_.position : screenPoint);
}

void PointerDriver::moveTo(Vec2 screenPoint, int touchId) {
    if (usesTouches()) pointer_.touchMove(touchId, screenPoint);
    else
        pointer_.mouseMove(screenPoint);
}

void PointerDriver::release(int touchId) {
    if (usesTouches()) pointer_.touchEnd(touchId);
    if (usesMouse(touchId)) {
        pointer_.mouseRelease();
        mouseTouchId_ = -1;
    }
}

}  // namespace engine
