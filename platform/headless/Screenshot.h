// One picture of a world at a given size, with no display: what a headless run asks for to
// save a screenshot. The caller has already run the world to the moment it wants.
#pragma once

#include <string>

#include "engine/core/World.h"
#include "platform/headless/Image.h"

namespace platform {

struct ScreenshotOptions {
    int width = 540;
    int height = 960;
    int samples = 4;  // multisampling, for smooth edges
};

// Sets the world's screen to the size, draws one frame and reads it back. Returns an empty
// image with `error` set when no offscreen context can be made.
Image renderScreenshot(engine::World& world, const ScreenshotOptions& options, std::string& error);
// The same, written to `path` as PNG; false with `error` set on failure.
bool saveScreenshot(engine::World& world, const std::string& path, const ScreenshotOptions& options,
                    std::string& error);

}  // namespace platform
