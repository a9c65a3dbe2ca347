// Touch phases through the pointer state's own touch and mouse calls.
#include "platform/FingerTracker.h"

namespace platform {

using engine::PointerState;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// Feeds finger events into PointerState, with one primary finger also driving the mouse button.
// The platform calls down, moved and up as events arrive and frameDone after the frame; an end
// that comes in the same frame as its begin waits in heldEnds_ until then.
bool beganThisFrame(const PointerState& pointer, int id) {
    for (std::size_t i = 0; i < pointer.touchCount; ++i)
        if (pointer.touches[i].id == id) return pointer.touches[i].phase == TouchPhase::Began;
    return false;
}

}  // namespace

void FingerTracker::down(int id, Vec2 at, PointerState& pointer) {
    pointer.touchBegin(id, at);
    // A later finger stays a plain touch and does not take over the button when the primary lifts.
    if (hasPrimary_) return;
    hasPrimary_ = true;
    primaryFinger_ = id;
    pointer.mousePress(at);
}

void FingerTracker::moved(int id, Vec2 at, PointerState& pointer) {
    pointer.touchMove(id, at);
    if (hasPrimary_ && id == primaryFinger_) pointer.mouseMove(at);
}

void FingerTracker::up(int id, Vec2 at, bool canceled, PointerState& pointer) {
    pointer.touchMove(id, at);
    if (!beganThisFrame(pointer, id)) pointer.touchEnd(id, canceled);
    else if (heldEndCount_ < heldEnds_.size())
        heldEnds_[heldEndCount_++] = {id, canceled};
    if (hasPrimary_ && id == primaryFinger_) {
        hasPrimary_ = false;
        // The position goes in before the release, so the button comes up where the finger left.
        pointer.mouseMove(at);
        pointer.mouseRelease();
    }
}

void FingerTracker::frameDone(PointerState& pointer) {
    for (std::size_t i = 0; i < heldEndCount_; ++i) pointer.touchEnd(heldEnds_[i].id, heldEnds_[i].canceled);
    heldEndCount_ = 0;
}

void FingerTracker::releaseAll(PointerState& pointer) {
    for (std::size_t i = 0; i < pointer.touchCount; ++i) pointer.touchEnd(pointer.touches[i].id, true);
    // The loop above has already canceled these touches, so frameDone must not end them again.
    heldEndCount_ = 0;
    hasPrimary_ = false;
    pointer.mouseRelease();
}

}  // namespace platform
