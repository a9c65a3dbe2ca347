// Pointer events: CSS pixels relative to the canvas to drawable pixels, y flipped; touch phases
// through the pointer state's own touch and mouse calls.
#include "platform/web/WebPointerInput.h"

namespace platform::web {

using engine::PointerState;
using engine::TouchPhase;
using engine::Vec2;

namespace {

Vec2 toDrawable(long x, long y, const CanvasMetrics& canvas) {
    float sx = static_cast<float>(canvas.drawableWidth / canvas.cssWidth);
    float sy = static_cast<float>(canvas.drawableHeight / canvas.cssHeight);
    return {x * sx, canvas.drawableHeight - y * sy};
}

bool beganThisFrame(const PointerState& pointer, int id) {
    for (std::size_t i = 0; i < pointer.touchCount; ++i)
        if (pointer.touches[i].id == id) return pointer.touches[i].phase == TouchPhase::Began;
    return false;
}

}  // namespace

void WebPointerInput::frameDone(PointerState& pointer) {
    for (std::size_t i = 0; i < pendingEndCount_; ++i) pointer.touchEnd(pendingEnds_[i].id, pendingEnds_[i].canceled);
    pendingEndCount_ = 0;
}

void WebPointerInput::fingerDown(int id, Vec2 at, PointerState& pointer) {
    pointer.touchBegin(id, at);
    if (hasPrimary_) return;
    hasPrimary_ = true;
    primaryFinger_ = id;
    pointer.mousePress(at);
}

void WebPointerInput::fingerMoved(int id, Vec2 at, PointerState& pointer) {
    pointer.touchMove(id, at);
    if (hasPrimary_ && id == primaryFinger_) pointer.mouseMove(at);
}

void WebPointerInput::fingerUp(int id, Vec2 at, bool canceled, PointerState& pointer) {
    pointer.touchMove(id, at);
    if (!beganThisFrame(pointer, id)) pointer.touchEnd(id, canceled);
    else if (pendingEndCount_ < pendingEnds_.size()) pendingEnds_[pendingEndCount_++] = {id, canceled};
    if (hasPrimary_ && id == primaryFinger_) {
        hasPrimary_ = false;
        pointer.mouseMove(at);
        pointer.mouseRelease();
    }
}

void WebPointerInput::touch(int eventType, const EmscriptenTouchEvent& event, const CanvasMetrics& canvas,
                            PointerState& pointer) {
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& t = event.touches[i];
        if (!t.isChanged) continue;
        int id = static_cast<int>(t.identifier);
        Vec2 at = toDrawable(t.targetX, t.targetY, canvas);
        switch (eventType) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: fingerDown(id, at, pointer); break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: fingerMoved(id, at, pointer); break;
            case EMSCRIPTEN_EVENT_TOUCHEND: fingerUp(id, at, false, pointer); break;
            case EMSCRIPTEN_EVENT_TOUCHCANCEL: fingerUp(id, at, true, pointer); break;
            default: break;
        }
    }
}

void WebPointerInput::mouse(int eventType, const EmscriptenMouseEvent& event, bool onCanvas,
                            const CanvasMetrics& canvas, PointerState& pointer) {
    constexpr unsigned short kMainButton = 0;
    constexpr unsigned short kMainButtonHeld = 1;
    // While a finger is down the pointer follows the finger.
    if (hasPrimary_) return;
    Vec2 at = toDrawable(event.targetX, event.targetY, canvas);
    switch (eventType) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event.button == kMainButton) pointer.mousePress(at);
            return;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            pointer.mouseMove(at);
            // The button was let go outside the page, where no release reached us.
            if (pointer.buttonHeld && !(event.buttons & kMainButtonHeld)) pointer.mouseRelease();
            return;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event.button != kMainButton) return;
            if (onCanvas) pointer.mouseMove(at);
            pointer.mouseRelease();
            return;
        default:
            return;
    }
}

void WebPointerInput::releaseAll(PointerState& pointer) {
    for (std::size_t i = 0; i < pointer.touchCount; ++i) pointer.touchEnd(pointer.touches[i].id, true);
    pendingEndCount_ = 0;
    hasPrimary_ = false;
    pointer.mouseRelease();
}

}  // namespace platform::web
