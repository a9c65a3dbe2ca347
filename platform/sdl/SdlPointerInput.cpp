// Pointer events: coordinates from window points (mouse) or window fractions (fingers) to
// drawable pixels, y flipped; touch phases as the engine reads them.
#include "platform/sdl/SdlPointerInput.h"

namespace platform::sdl {

using engine::PointerState;
using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;

namespace {

Vec2 fromWindowPoint(int x, int y, const WindowMetrics& m) {
    float sx = static_cast<float>(m.drawableWidth) / m.windowWidth;
    float sy = static_cast<float>(m.drawableHeight) / m.windowHeight;
    return {x * sx, m.drawableHeight - y * sy};
}

Vec2 fromFraction(float x, float y, const WindowMetrics& m) {
    return {x * m.drawableWidth, (1 - y) * m.drawableHeight};
}

}  // namespace

Touch* SdlPointerInput::findTouch(PointerState& pointer, int id) {
    for (std::size_t i = 0; i < pointer.touchCount; ++i)
        if (pointer.touches[i].id == id) return &pointer.touches[i];
    return nullptr;
}

void SdlPointerInput::beginFrame(PointerState& pointer) {
    for (std::size_t i = 0; i < pendingEndCount_; ++i)
        if (Touch* t = findTouch(pointer, pendingEnds_[i])) t->phase = TouchPhase::Ended;
    pendingEndCount_ = 0;
}

void SdlPointerInput::fingerDown(int id, Vec2 at, PointerState& pointer) {
    pointer.addTouch({id, TouchPhase::Began, at});
    if (hasPrimary_) return;
    hasPrimary_ = true;
    primaryFinger_ = id;
    pointer.buttonDown = true;
    pointer.buttonHeld = true;
    pointer.position = at;
}

void SdlPointerInput::fingerMoved(int id, Vec2 at, PointerState& pointer) {
    if (Touch* t = findTouch(pointer, id)) {
        t->position = at;
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    }
    if (hasPrimary_ && id == primaryFinger_) pointer.position = at;
}

void SdlPointerInput::fingerUp(int id, Vec2 at, PointerState& pointer) {
    if (Touch* t = findTouch(pointer, id)) {
        t->position = at;
        // A touch that began this frame must still be seen beginning; it ends next frame.
        if (t->phase == TouchPhase::Began) {
            if (pendingEndCount_ < pendingEnds_.size()) pendingEnds_[pendingEndCount_++] = id;
        } else {
            t->phase = TouchPhase::Ended;
        }
    }
    if (hasPrimary_ && id == primaryFinger_) {
        hasPrimary_ = false;
        pointer.buttonUp = true;
        pointer.buttonHeld = false;
        pointer.position = at;
    }
}

void SdlPointerInput::handle(const SDL_Event& e, const WindowMetrics& m, PointerState& pointer) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            pointer.position = fromWindowPoint(e.button.x, e.button.y, m);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                pointer.buttonDown = true;
                pointer.buttonHeld = true;
            } else {
                pointer.buttonUp = true;
                pointer.buttonHeld = false;
            }
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || hasPrimary_) return;
            pointer.position = fromWindowPoint(e.motion.x, e.motion.y, m);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            int id = static_cast<int>(e.tfinger.fingerId);
            Vec2 at = fromFraction(e.tfinger.x, e.tfinger.y, m);
            if (e.type == SDL_FINGERDOWN) fingerDown(id, at, pointer);
            else if (e.type == SDL_FINGERMOTION) fingerMoved(id, at, pointer);
            else fingerUp(id, at, pointer);
            return;
        }
        default:
            return;
    }
}

void SdlPointerInput::releaseAll(PointerState& pointer) {
    for (std::size_t i = 0; i < pointer.touchCount; ++i) pointer.touches[i].phase = TouchPhase::Canceled;
    pendingEndCount_ = 0;
    hasPrimary_ = false;
    if (pointer.buttonHeld) {
        pointer.buttonUp = true;
        pointer.buttonHeld = false;
    }
}

}  // namespace platform::sdl
