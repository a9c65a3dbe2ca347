// A GLES 3 context with no display at all (EGL on Mesa's surfaceless platform) and a
// framebuffer of a chosen size to draw into, multisampled when asked. For render tests,
// screenshots and benchmarks; windowed runs use the SDL platform instead.
#pragma once

#include <memory>
#include <string>

#include "platform/headless/Image.h"

namespace platform {

class OffscreenContext {
public:
    // Null with `error` set when no context can be made on this machine.
    static std::unique_ptr<OffscreenContext> create(int width, int height, int samples, std::string& error);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Makes the context current and binds the framebuffer for drawing.
    void bind();
    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // Waits for the frame, resolves the samples and reads every pixel back.
    Image read();

private:
    OffscreenContext() = default;
    void createTargets();
    void destroyTargets();

    void* display_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0, samples_ = 0;
    unsigned drawFramebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    unsigned resolveFramebuffer_ = 0, resolveColor_ = 0;  // only when multisampled
};

}  // namespace platform
