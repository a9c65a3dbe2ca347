// Pointer events: CSS pixels relative to the canvas to drawable pixels, y flipped.
#include "platform/web/WebPointerInput.h"

namespace platform::web {

using engine::PointerState;
using engine::Vec2;

namespace {

// Each axis has its own scale because the buffer's width and height are rounded to whole pixels
// separately. On a 400 by 300 canvas with an 800 by 600 buffer, (100, 50) becomes (200, 600 - 100)
// = (200, 500).
Vec2 toDrawable(long x, long y, const CanvasMetrics& canvas) {
    float sx = static_cast<float>(canvas.drawableWidth / canvas.cssWidth);
    float sy = static_cast<float>(canvas.drawableHeight / canvas.cssHeight);
    return {x * sx, canvas.drawableHeight - y * sy};
}

}  // namespace

void WebPointerInput::touch(int eventType, const EmscriptenTouchEvent& event, const CanvasMetrics& canvas,
                            PointerState& pointer) {
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& t = event.touches[i];
        // The event also lists fingers that rest unchanged on the screen; without this skip,
        // lifting one finger would send up for the others too.
        if (!t.isChanged) continue;
        int id = static_cast<int>(t.identifier);
        Vec2 at = toDrawable(t.targetX, t.targetY, canvas);
        switch (eventType) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: fingers_.down(id, at, pointer); break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: fingers_.moved(id, at, pointer); break;
            case EMSCRIPTEN_EVENT_TOUCHEND: fingers_.up(id, at, false, pointer); break;
            case EMSCRIPTEN_EVENT_TOUCHCANCEL: fingers_.up(id, at, true, pointer); break;
            default: break;
        }
    }
}

void WebPointerInput::mouse(int eventType, const EmscriptenMouseEvent& event, bool onCanvas,
                            const CanvasMetrics& canvas, PointerState& pointer) {
    constexpr unsigned short kMainButton = 0;
    // event.button is an index, where 0 is the main button, but event.buttons is a bit mask, where
    // the value 1 is that button's bit.
    constexpr unsigned short kMainButtonHeld = 1;
    if (fingers_.hasFinger()) return;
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
            // For a release heard by the window, targetX and targetY are measured from the window
            // and not the canvas, so the pointer keeps its last position.
            if (onCanvas) pointer.mouseMove(at);
            pointer.mouseRelease();
            return;
        default: return;
    }
}

}  // namespace platform::web
