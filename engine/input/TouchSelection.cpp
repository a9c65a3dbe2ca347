// Reading the fingers, picking by ray, holds per finger and moving the drags.
#include "engine/input/TouchSelection.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "engine/core/World.h"
#include "engine/input/Drag.h"
#include "engine/input/Selectable.h"
#include "engine/input/TapTrace.h"
#include "engine/input/TouchInputRoot.h"
#include "engine/physics/Physics.h"
#include "engine/view/Camera.h"

namespace engine {

// Each step turns the pointer state into holds, pairs of a finger and the Selectable it picked:
// touches first, then the mouse, and drags last so that they follow this frame's positions. A
// press casts a ray and adds a hold, a move updates the held Selectable's finger, and a lift drops
// the hold and deselects. Deselecting calls back into selectionEnded(), which also clears the hold
// when game code lets go by itself. Holds are packed at the front of holds_ and a removal moves
// the last one into the gap, so no Hold pointer or index may be kept across one.
void TouchSelection::step(float) {
    if (!running()) return;
    const PointerState& pointer = World::current().pointer();
    readTouches(pointer);
    readMouse(pointer);
    updateDrags();
}

void TouchSelection::readTouches(const PointerState& pointer) {
    for (std::size_t i = 0; i < pointer.touchCount; ++i) {
        const Touch& t = pointer.touches[i];
        switch (t.phase) {
            case TouchPhase::Began:
                if (!pointer.pressTakenByUi) press({t.id, t.position});
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: fingerMoved(t.id, t.position); break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                fingerMoved(t.id, t.position);
                release(t.id);
                break;
        }
    }
}

void TouchSelection::readMouse(const PointerState& pointer) {
    if (pointer.buttonDown && pointer.touchCount == 0 && !pointer.pressTakenByUi)
        press({Finger::kMouse, pointer.position});
    fingerMoved(Finger::kMouse, pointer.position);
    // A button that is neither held nor down also releases, so a missed button-up cannot leave the
    // mouse holding something.
    if (pointer.buttonUp || (!pointer.buttonHeld && !pointer.buttonDown)) release(Finger::kMouse);
}

void TouchSelection::press(const Finger& finger) {
    if (holdOf(finger.id)) release(finger.id);  // a lost lift: the finger is down again
    Camera* camera = Camera::main();
    // A listener of an earlier press this frame may have switched touch input off.
    if (!camera || !running()) return;
    auto hit = Physics::raycast(camera->screenPointToRay(finger.screenPosition), std::numeric_limits<float>::infinity(),
                                roots_.front()->layerMask());
    if (!hit) return;
    Selectable* selectable = hit->object->findInAncestors<Selectable>();
    if (!selectable || !selectable->isActiveAndEnabled() || selectable->isSelected()) return;
    assert(holdCount_ < holds_.size());
    TapTrace::pressActedOn(selectable->object());
    holds_[holdCount_++] = {finger.id, selectable};
    selectable->select(finger);
}

void TouchSelection::fingerMoved(int fingerId, Vec2 screenPosition) {
    if (Hold* h = holdOf(fingerId))
        if (Selectable* s = h->selectable.get()) s->fingerMoved(screenPosition);
}

void TouchSelection::release(int fingerId) {
    Hold* h = holdOf(fingerId);
    if (!h) return;
    // Read before the slot is overwritten. The hold goes before deselect() runs, so the
    // selectionEnded() it triggers finds no hold and just ends the drags.
    Selectable* s = h->selectable.get();
    *h = holds_[--holdCount_];
    if (s) s->deselect();
}

void TouchSelection::releaseAll() {
    while (holdCount_ > 0) release(holds_[holdCount_ - 1].fingerId);
}

TouchSelection::Hold* TouchSelection::holdOf(int fingerId) {
    for (std::size_t i = 0; i < holdCount_; ++i)
        if (holds_[i].fingerId == fingerId) return &holds_[i];
    return nullptr;
}

void TouchSelection::selectionEnded(Selectable& selectable) {
    for (std::size_t i = 0; i < holdCount_;) {
        if (holds_[i].selectable == &selectable) holds_[i] = holds_[--holdCount_];
        else
            ++i;
    }
    for (Drag* d : drags_)
        if (&d->object() == &selectable.object()) d->letGo();
}

void TouchSelection::updateDrags() {
    Camera* camera = Camera::main();
    for (std::size_t i = 0; i < drags_.size(); ++i) {
        Drag& drag = *drags_[i];
        Selectable* s = drag.object().getComponent<Selectable>();
        if (s && s->isSelected() && camera) drag.follow(*s, *camera);
    }
}

void TouchSelection::addRoot(TouchInputRoot& root) { roots_.push_back(&root); }

void TouchSelection::removeRoot(TouchInputRoot& root) {
    std::erase(roots_, &root);
    if (roots_.empty()) releaseAll();
}

void TouchSelection::addDrag(Drag& drag) { drags_.push_back(&drag); }

void TouchSelection::removeDrag(Drag& drag) { std::erase(drags_, &drag); }

}  // namespace engine
