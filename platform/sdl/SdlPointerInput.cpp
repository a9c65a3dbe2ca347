// Pointer events: coordinates from window points (mouse) or window fractions (fingers) to
// pixels of the game's column, y flipped; fingers to the shared tracker.
#include "platform/sdl/SdlPointerInput.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

using engine::PointerState;
using engine::Vec2;

namespace {

// The shape of the game's column on a window on its side: a phone held upright.
constexpr double kUprightAspect = 9.0 / 16.0;

Vec2 fromWindowPoint(int x, int y, const WindowMetrics& m) {
    float sx = static_cast<float>(m.drawableWidth) / m.windowWidth;
    float sy = static_cast<float>(m.drawableHeight) / m.windowHeight;
    return {x * sx - m.columnX(), m.drawableHeight - y * sy};
}

Vec2 fromFraction(float x, float y, const WindowMetrics& m) {
    return {x * m.drawableWidth - m.columnX(), (1 - y) * m.drawableHeight};
}

// Presses beside the game's column (on a window on its side) reach nothing; a drag begun in it
// may carry on past its edge.
bool inColumn(Vec2 at, const WindowMetrics& m) { return at.x >= 0 && at.x < m.columnWidth(); }

}  // namespace

int WindowMetrics::columnWidth() const {
    if (drawableWidth <= drawableHeight) return drawableWidth;
    return std::max(1, static_cast<int>(std::lround(drawableHeight * kUprightAspect)));
}

void SdlPointerInput::handle(const SDL_Event& e, const WindowMetrics& m, PointerState& pointer) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            Vec2 at = fromWindowPoint(e.button.x, e.button.y, m);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                if (!inColumn(at, m)) return;
                pointer.position = at;
                pointer.buttonDown = true;
                pointer.buttonHeld = true;
            } else if (pointer.buttonHeld) {
                pointer.position = at;
                pointer.buttonUp = true;
                pointer.buttonHeld = false;
            }
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingers_.hasFinger()) return;
            pointer.position = fromWindowPoint(e.motion.x, e.motion.y, m);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            int id = static_cast<int>(e.tfinger.fingerId);
            Vec2 at = fromFraction(e.tfinger.x, e.tfinger.y, m);
            if (e.type == SDL_FINGERDOWN) {
                if (inColumn(at, m)) fingers_.down(id, at, pointer);
            } else if (e.type == SDL_FINGERMOTION)
                fingers_.moved(id, at, pointer);
            else
                fingers_.up(id, at, false, pointer);
            return;
        }
        default: return;
    }
}

}  // namespace platform::sdl
