// End-of-frame ageing of the pointer state: one-frame flags clear, finished touches go,
// touches that did not move this frame read as stationary.
#include "engine/core/Pointer.h"

namespace engine {

void PointerState::endFrame() {
    buttonDown = false;
    buttonUp = false;
    pressTakenByUi = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < touchCount; ++i) {
        Touch t = touches[i];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Stationary;
        touches[kept++] = t;
    }
    touchCount = kept;
}

}  // namespace engine
