// Feeds scripted presses into the world's pointer state the way a device would, for tests,
// automation and the autoplay bot: call it between frames, then run the frame.
// Not an input backend: platforms fill the pointer state from their own events.
#pragma once

#include "engine/core/Pointer.h"

namespace engine {

class PointerDriver {
public:
    enum class Device {
        Mouse,
        Touch,
        TouchAndMouse,  // a touch screen that reports the first finger as a mouse press too
    };

    explicit PointerDriver(PointerState& pointer, Device device = Device::Touch) : pointer_(pointer), device_(device) {}

    void press(Vec2 screenPoint, int touchId = 0);
    void moveTo(Vec2 screenPoint, int touchId = 0);
    void release(int touchId = 0);

private:
    bool usesTouches() const { return device_ != Device::Mouse; }
    bool usesMouse(int touchId) const;

    PointerState& pointer_;
    Device device_;
    int mouseTouchId_ = -1;  // the touch that the mouse press stands for
};

}  // namespace engine
