// Screenshots: a context and a renderer made for the one picture and dropped after it.
#include "platform/headless/Screenshot.h"

#include "platform/headless/OffscreenContext.h"
#include "render/Renderer.h"

namespace platform {

// Draws one frame of a world into a context with no display and hands back the pixels, or writes
// them out as PNG. A bad size or a context that cannot be made gives an empty image, with the
// reason in `error`.
Image renderScreenshot(engine::World& world, const ScreenshotOptions& options, std::string& error) {
    if (options.width <= 0 || options.height <= 0) {
        error = "the screenshot size must be positive, not " + std::to_string(options.width) + "x" +
                std::to_string(options.height);
        return {};
    }
    auto context = OffscreenContext::create(options.width, options.height, options.samples, error);
    if (!context) return {};
    world.screen() = {options.width, options.height};
    // Declared after the context, so it is destroyed first, while the context still exists.
    render::Renderer renderer;
    renderer.draw(world);
    return context->read();
}

bool saveScreenshot(engine::World& world, const std::string& path, const ScreenshotOptions& options,
                    std::string& error) {
    Image image = renderScreenshot(world, options, error);
    // An empty image already has its reason in `error`, so nothing is written then.
    return image.width > 0 && image.writePng(path, error);
}

}  // namespace platform
