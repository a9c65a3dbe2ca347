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

namespace {
Touch* findTouch(PointerState& p, int id) {
    for (std::size_t i = 0; i < p.touchCount; ++i)
        if (p.touches[i].id == id) return &p.touches[i];
    return nullptr;
}
}  // namespace

void PointerState::touchBegin(int id, Vec2 at) {
    if (findTouch(*this, id)) return;
    addTouch({id, TouchPhase::Began, at});
    if (touchCount == 1) position = at;
}

void PointerState::touchMove(int id, Vec2 at) {
    Touch* t = findTouch(*this, id);
    if (!t) return;
    t->position = at;
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    if (t == &touches[0]) position = at;
}

void PointerState::touchEnd(int id, bool canceled) {
    if (Touch* t = findTouch(*this, id)) t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
}

}  // namespace engine
