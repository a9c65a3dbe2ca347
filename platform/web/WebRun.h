// The browser's run loop: the canvas and its WebGL 2 context, the page's touch, mouse, focus
// and visibility events into the world, and one frame per animation frame of the browser, with
// real frame time capped so a hidden tab or a stall never jumps the game far ahead.
#pragma once

#include <functional>
#include <string>

#include "engine/core/World.h"

namespace platform::web {

struct RunOptions {
    std::string canvas = "#canvas";
    std::string fontPath;          // the font atlas the page packed (baked by the build)
    float maxFrameSeconds = 0.1f;  // a stall never moves the game further than this
    // Called with each frame's time just before the frame runs, its input in the pointer.
    std::function<void(engine::World&, float)> beforeFrame;
};

// Starts the loop and returns at once; the browser then calls each frame for as long as the
// page lives. False (with the reason shown on the page) when the canvas gives no WebGL 2.
// A scene that fails to load stops the loop, with its message on the page.
bool run(engine::World& world, const RunOptions& options);

}  // namespace platform::web
