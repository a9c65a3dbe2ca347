// The windowed run loop: open the window, then each frame feed SDL's events into the
// world's pointer and screen, advance the world by the capped real frame time, draw and
// present, until the window is closed. The game's main calls this.
#pragma once

#include <functional>

#include "engine/core/World.h"
#include "platform/sdl/SdlWindow.h"

namespace platform::sdl {

struct RunOptions {
    WindowOptions window;
    float maxFrameSeconds = 0.1f;  // a stall never moves the game further than this
    // Called with each frame's time just before the frame runs, its input in the pointer.
    std::function<void(engine::World&, float)> beforeFrame;
    // Called after each frame is drawn, before it is shown; returning false ends the run.
    std::function<bool(engine::World&)> afterFrame;
};

// A display is there to open a window on (X11 or Wayland, or a video driver named by hand).
bool displayAvailable();

// Returns the process exit code: 0 after a normal quit, 1 when no window could be opened
// (the reason is printed).
int run(engine::World& world, const RunOptions& options);

}  // namespace platform::sdl
