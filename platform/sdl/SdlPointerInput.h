// SDL's mouse and finger events turned into the world's pointer state, in drawable pixels
// with the origin bottom-left. A tap counts once: the mouse events SDL makes up from fingers
// and the finger events it makes up from the mouse are both ignored. The first finger down
// also drives the primary button, so code reading only the button works on a phone.
#pragma once

#include <SDL2/SDL.h>

#include <array>

#include "engine/core/Pointer.h"

namespace platform::sdl {

struct WindowMetrics {
    int windowWidth = 1, windowHeight = 1;      // SDL window coordinates (points)
    int drawableWidth = 1, drawableHeight = 1;  // pixels
};

class SdlPointerInput {
public:
    // Before the frame's events: touches that ended in the same frame they began are ended now.
    void beginFrame(engine::PointerState& pointer);
    void handle(const SDL_Event& event, const WindowMetrics& metrics, engine::PointerState& pointer);
    // The window lost focus: nothing stays held.
    void releaseAll(engine::PointerState& pointer);

private:
    engine::Touch* findTouch(engine::PointerState& pointer, int id);
    void fingerDown(int id, engine::Vec2 at, engine::PointerState& pointer);
    void fingerMoved(int id, engine::Vec2 at, engine::PointerState& pointer);
    void fingerUp(int id, engine::Vec2 at, engine::PointerState& pointer);

    bool hasPrimary_ = false;
    int primaryFinger_ = 0;
    std::array<int, engine::PointerState::kMaxTouches> pendingEnds_{};
    std::size_t pendingEndCount_ = 0;
};

}  // namespace platform::sdl
