// A finger on the screen as touch selection sees it: which touch (or the mouse) and where it
// is now, in screen pixels with the origin at the bottom-left.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Finger {
    static constexpr int kMouse = -1;  // the mouse button is a finger of its own

    int id = kMouse;  // the touch's id, or kMouse
    Vec2 screenPosition;
};

}  // namespace engine
