// SDL's mouse and finger events turned into the world's pointer state, in pixels of the game's
// column with the origin bottom-left. A tap counts once: the mouse events SDL makes up from fingers
// and the finger events it makes up from the mouse are both ignored. Fingers go through the
// platforms' shared FingerTracker (the first finger down also drives the primary button).
#pragma once

#include <SDL2/SDL.h>

#include "engine/core/Pointer.h"
#include "platform/FingerTracker.h"

namespace platform::sdl {

struct WindowMetrics {
    int windowWidth = 1, windowHeight = 1;      // SDL window coordinates (points)
    int drawableWidth = 1, drawableHeight = 1;  // pixels

    // The game's upright column in the drawable, in pixels: all of it on a window taller than
    // wide, a centred 9:16 strip on a window on its side (plain bars beside it).
    int columnWidth() const;
    int columnX() const { return (drawableWidth - columnWidth()) / 2; }
    bool onItsSide() const { return columnWidth() < drawableWidth; }
    float pixelsPerPoint() const { return windowWidth > 0 ? static_cast<float>(drawableWidth) / windowWidth : 1.0f; }
};

class SdlPointerInput {
public:
    // Before the frame's events: touches that ended in the same frame they began are ended now.
    void beginFrame(engine::PointerState& pointer) { fingers_.frameDone(pointer); }
    void handle(const SDL_Event& event, const WindowMetrics& metrics, engine::PointerState& pointer);
    // The window lost focus: nothing stays held.
    void releaseAll(engine::PointerState& pointer) { fingers_.releaseAll(pointer); }

private:
    FingerTracker fingers_;
};

}  // namespace platform::sdl
