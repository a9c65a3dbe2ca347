// The windowed run loop: open the window, then each frame feed SDL's events into the
// world's pointer and screen, let the app move the world by the capped real frame time, draw
// and present (waiting where the display does not), until the app's rule ends the run or the
// window is closed.
#pragma once

#include <optional>

#include "engine/core/Callback.h"
#include "platform/App.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlWindow.h"

namespace render {
class Renderer;
}

namespace platform::sdl {

struct RunOptions {
    WindowOptions window;
    float maxFrameSeconds = 0.1f;  // a stall never moves the game further than this
    // When set, every frame moves the game by this much instead of the real frame time, so a
    // measured run plays the same frames however fast the machine draws them.
    std::optional<float> fixedStep;
    // Frames per second at most when the display does not hold the swaps back (vsync missing,
    // as under a virtual display); 0 draws as fast as the machine can.
    int frameCap = FramePacer::kDefaultCap;
    // Called before each frame is drawn, with the renderer: what the caller paints over the
    // game on its screen layer (the load error of a live reload).
    engine::Callback<void(render::Renderer&, engine::World&)> beforeDrawn;
    // Called after each frame is drawn, before it is shown, while the picture can still be read
    // back (tests look at it).
    engine::Callback<void(engine::World&)> afterDrawn;
    // Called once, right after the first frame is shown: what the start leaves until the
    // player sees the game (the sound device).
    engine::Callback<void()> afterFirstShown;
};

// A display is there to open a window on (X11 or Wayland, or a video driver named by hand).
bool displayAvailable();

// How the run ended: the app's answer, or status 2 when no window could be opened (the
// message says why).
RunEnd run(App& app, const RunOptions& options);

}  // namespace platform::sdl
