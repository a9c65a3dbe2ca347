// The desktop window: SDL2 with a GLES 3.0 context (desktop core GL 3.3 where ES is
// missing), vsync, high-DPI drawable, optional fullscreen. Portrait 540 x 960 by default.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/SdlPointerInput.h"

namespace platform::sdl {

struct WindowOptions {
    std::string title = "skyhost";
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
    // Multisampling, dropped when the driver has none. Unset: 4 on a graphics card, none on a
    // software renderer, where it would cost about half the frame rate at phone sizes.
    std::optional<int> samples;
};

class SdlWindow {
public:
    // Null with `error` set when SDL, the window or every kind of GL context fails.
    static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    WindowMetrics metrics() const;
    // The multisampling the window got.
    int samples() const;
    // The refresh rate of the display the window is on, in Hz; 0 when the display does not say.
    int refreshRate() const;
    Uint32 id() const { return SDL_GetWindowID(window_); }
    // Shows the frame. Drivers that never present (SDL's offscreen one) are made to finish it,
    // or their queued frames pile up without bound.
    void present();

private:
    SdlWindow() = default;
    // The first kind of context that can be made, with `samples` where asked for.
    bool create(const WindowOptions& options, int samples);
    void destroy();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool finishEachFrame_ = false;
};

}  // namespace platform::sdl
