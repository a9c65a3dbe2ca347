// The one contract between a platform's run loop and what it runs. The loop (headless, the
// window, the browser) brings the input, the frame time and the drawing; the app moves the
// world each frame and decides, by one rule asked before every frame, when the run is over.
#pragma once

#include <optional>
#include <string>

#include "engine/core/World.h"

namespace platform {

// How a run ended: the program's exit status, and what went wrong when something did.
struct RunEnd {
    int status = 0;
    std::string message;  // empty after a normal end
};

class App {
public:
    virtual ~App() = default;

    virtual engine::World& world() = 0;
    // Asked before every frame, the first one included, with the time the frame would run for:
    // nothing while the run goes on, otherwise how it ends.
    virtual std::optional<RunEnd> end(float deltaTime) = 0;
    // The platform has no more frames to give (the window was closed, the recorded frames ran
    // out): how the run ends.
    virtual RunEnd platformEnded() = 0;
    // Moves the world by one frame, the frame's input already in the world's pointer.
    virtual void frame(float deltaTime) = 0;
    // The frame just run is on the screen (window and browser only).
    virtual void shown() {}
};

}  // namespace platform
