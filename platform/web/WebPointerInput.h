// The page's touch and mouse events turned into the world's pointer state, in drawable pixels
// with the origin bottom-left. A tap counts once: touch events are taken (default prevented), so
// the browser makes up no mouse events from them. The first finger down also drives the primary
// button, as on the desktop, so code reading only the button works on a phone.
#pragma once

#include <emscripten/html5.h>

#include <array>

#include "engine/core/Pointer.h"
#include "platform/web/WebCanvas.h"

namespace platform::web {

class WebPointerInput {
public:
    // After each frame: touches that began and ended between two frames end now, so that the
    // frame that just ran saw them begin and the next one sees them end.
    void frameDone(engine::PointerState& pointer);
    // `eventType` is emscripten's (EMSCRIPTEN_EVENT_TOUCHSTART ... _TOUCHCANCEL).
    void touch(int eventType, const EmscriptenTouchEvent& event, const CanvasMetrics& canvas,
               engine::PointerState& pointer);
    // Events on the canvas; `onCanvas` is false for a release seen by the window outside it.
    void mouse(int eventType, const EmscriptenMouseEvent& event, bool onCanvas, const CanvasMetrics& canvas,
               engine::PointerState& pointer);
    // The page lost focus or was hidden: nothing stays held.
    void releaseAll(engine::PointerState& pointer);

private:
    struct PendingEnd {
        int id = 0;
        bool canceled = false;
    };

    void fingerDown(int id, engine::Vec2 at, engine::PointerState& pointer);
    void fingerMoved(int id, engine::Vec2 at, engine::PointerState& pointer);
    void fingerUp(int id, engine::Vec2 at, bool canceled, engine::PointerState& pointer);

    bool hasPrimary_ = false;
    int primaryFinger_ = 0;
    std::array<PendingEnd, engine::PointerState::kMaxTouches> pendingEnds_{};
    std::size_t pendingEndCount_ = 0;
};

}  // namespace platform::web
