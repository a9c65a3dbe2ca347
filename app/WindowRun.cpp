// The window run on the SDL platform, with the session's stopping rules checked after each
// drawn frame.
#include "app/WindowRun.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/sdl/SdlRun.h"

namespace {

// SDL falls back on drivers that show nothing when the display named cannot be reached; a
// player would get an invisible game burning the CPU. Such drivers count only when asked for
// by name (SDL_VIDEODRIVER), as tests do.
std::string unreachableDisplay() {
    if (std::getenv("SDL_VIDEODRIVER")) return {};
    const char* display = std::getenv("DISPLAY");
    std::string named = display ? display : std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return "the display " + named + " cannot be opened: " + SDL_GetError();
    const char* driver = SDL_GetCurrentVideoDriver();
    bool showsNothing = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return showsNothing ? "the display " + named + " cannot be reached" : std::string();
}

}  // namespace

std::optional<int> refuseWindowRun(const CommandLine& options) {
    const char* headlessOnly = options.autoplay ? "--autoplay" : options.script ? "--script"
                               : options.screenshot                            ? "--screenshot"
                                                                               : nullptr;
    if (headlessOnly) {
        std::fprintf(stderr, "skyhost: %s works with --headless only; the window is played by hand\n", headlessOnly);
        return 2;
    }
    if (!platform::sdl::displayAvailable()) {
        std::fprintf(stderr,
                     "skyhost: there is no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset);\n"
                     "         run it with --headless, or take a picture with --headless --screenshot FILE.png --at T\n");
        return 2;
    }
    if (std::string problem = unreachableDisplay(); !problem.empty()) {
        std::fprintf(stderr, "skyhost: %s; run it with --headless instead\n", problem.c_str());
        return 2;
    }
    return std::nullopt;
}

int runWindow(GameSession& session, const CommandLine& options) {
    int status = 0;
    platform::sdl::RunOptions run;
    run.window.width = options.width;
    run.window.height = options.height;
    run.window.fullscreen = options.fullscreen;
    if (platform::SessionRecorder* recorder = session.recorder())
        run.beforeFrame = [recorder](engine::World& world, float deltaTime) { recorder->beforeFrame(world, deltaTime); };
    run.afterFrame = [&](engine::World& world) {
        if (std::string failed = world.takeLoadError(); !failed.empty()) {
            std::fprintf(stderr, "skyhost: %s\n", failed.c_str());
            status = 1;
            return false;
        }
        if (options.maxSeconds && world.time().time >= *options.maxSeconds) return false;
        return !(options.levels && GameSession::panelsShown() >= *options.levels);
    };
    // The platform has already said why the window would not open.
    if (platform::sdl::run(session.world(), run) != 0) return 2;
    return status;
}
