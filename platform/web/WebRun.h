// The browser's run loop: the canvas and its WebGL 2 context, the page's touch, mouse, focus
// and visibility events into the world, and one frame of the app per animation frame of the
// browser, with real frame time capped so a hidden tab or a stall never jumps the game far ahead.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Callback.h"
#include "platform/App.h"

namespace platform::web {

struct RunOptions {
    std::string canvas = "#canvas";
    std::string fontPath;          // the font atlas the page packed (baked by the build)
    float maxFrameSeconds = 0.1f;  // a stall never moves the game further than this
    // When given, the game runs on the fixed step instead of real time and holds still after
    // this many frames (see FrameHold), so a test sees the same frames as a headless run.
    std::optional<long> holdAfterFrames;
    float fixedStep = 1.0f / 60;
    // The drawing buffer follows the device pixel ratio up to this (WebCanvas's default when not given).
    std::optional<double> maxPixelRatio;
    // Called once, soon after the first frame is on the page (the browser paints it before):
    // what the start leaves until the player sees the game (making the sounds).
    engine::Callback<void()> afterFirstShown;
};

// Starts the loop and returns at once; the browser then calls each frame for as long as the
// page lives, and `app` must live as long. False (with the reason shown on the page) when the
// canvas gives no WebGL 2. When the app's rule ends the run the loop stops, with the message
// of a run that went wrong (a scene that failed to load) on the page.
bool run(App& app, const RunOptions& options);

}  // namespace platform::web
