// The windowed run loop: open the window, then each frame feed SDL's events into the
// world's pointer and screen, advance the world by the capped real frame time, draw and
// present, until the window is closed. The game's main calls this.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/World.h"
#include "platform/sdl/SdlWindow.h"

namespace platform::sdl {

struct RunOptions {
    WindowOptions window;
    float maxFrameSeconds = 0.1f;  // a stall never moves the game further than this
    // When set, every frame moves the game by this much instead of the real frame time, so a
    // measured run plays the same frames however fast the machine draws them.
    std::optional<float> fixedStep;
    // Called after the frame's events are read, before the world moves, with the frame's time.
    std::function<void(engine::World&, float)> beforeFrame;
    // Called after each frame is drawn, before it is shown; returning false ends the run.
    std::function<bool(engine::World&)> afterFrame;
    // Called right after each frame is shown; returning false ends the run.
    std::function<bool()> afterShown;
};

// A display is there to open a window on (X11 or Wayland, or a video driver named by hand).
bool displayAvailable();

// Returns the process exit code: 0 after a normal quit, 1 when no window could be opened
// (the reason is printed).
int run(engine::World& world, const RunOptions& options);

}  // namespace platform::sdl
