// The desktop window: SDL2 with a GLES 3.0 context (desktop core GL 3.3 where ES is
// missing), vsync, high-DPI drawable, optional fullscreen. Portrait 540 x 960 by default.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/SdlPointerInput.h"

namespace platform::sdl {

struct WindowOptions {
    std::string title = "skyhost";
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
    int samples = 4;  // multisampling; dropped when the driver has none
};

class SdlWindow {
public:
    // Null with `error` set when SDL, the window or every kind of GL context fails.
    static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    WindowMetrics metrics() const;
    Uint32 id() const { return SDL_GetWindowID(window_); }
    // Shows the frame. Drivers that never present (SDL's offscreen one) are made to finish it,
    // or their queued frames pile up without bound.
    void present();

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool finishEachFrame_ = false;
};

}  // namespace platform::sdl
