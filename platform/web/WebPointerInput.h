// The page's touch and mouse events turned into the world's pointer state, in drawable pixels
// with the origin bottom-left. A tap counts once: touch events are taken (default prevented), so
// the browser makes up no mouse events from them, and the mouse is not read while a finger is
// down. Fingers go through the platforms' shared FingerTracker.
#pragma once

#include <emscripten/html5.h>

#include "engine/core/Pointer.h"
#include "platform/FingerTracker.h"
#include "platform/web/WebCanvas.h"

namespace platform::web {

class WebPointerInput {
public:
    // `eventType` is emscripten's (EMSCRIPTEN_EVENT_TOUCHSTART ... _TOUCHCANCEL).
    void touch(int eventType, const EmscriptenTouchEvent& event, const CanvasMetrics& canvas,
               engine::PointerState& pointer);
    // Events on the canvas; `onCanvas` is false for a release seen by the window outside it.
    void mouse(int eventType, const EmscriptenMouseEvent& event, bool onCanvas, const CanvasMetrics& canvas,
               engine::PointerState& pointer);
    // After each frame: taps that began and ended between two frames end now.
    void frameDone(engine::PointerState& pointer) { fingers_.frameDone(pointer); }
    // The page lost focus or was hidden: nothing stays held.
    void releaseAll(engine::PointerState& pointer) { fingers_.releaseAll(pointer); }

private:
    FingerTracker fingers_;
};

}  // namespace platform::web
