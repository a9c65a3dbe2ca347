// The window run: the SDL platform's loop on the game, and the frame rate it may report.
#include "app/WindowRun.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/GameApp.h"
#include "app/LiveReload.h"
#include "app/LoadErrorPanel.h"
#include "platform/FrameRateMeter.h"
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
    if (showsNothing) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return "the display " + named + " cannot be reached";
    }
    // Video stays started for the window, so the display is connected to only once.
    return {};
}

// Left until the player sees the game: opening a device can take a tenth of a second (SDL tries
// each driver in turn where no sound server runs), and making the sounds a fifth of that.
void openSpeakers(GameSession& session, platform::sdl::SdlSpeakers& speakers) {
    std::string problem;
    if (!speakers.open(problem)) {
        std::fprintf(stderr, "skyhost: no sound: %s; the game plays on silently\n", problem.c_str());
        return;
    }
    session.makeSounds();
    speakers.start();
}

}  // namespace

double secondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::optional<int> refuseWindowRun(const CommandLine& options) {
    const char* headlessOnly = options.autoplay     ? "--autoplay"
                               : options.script     ? "--script"
                               : options.screenshot ? "--screenshot"
                                                    : nullptr;
    if (headlessOnly) {
        std::fprintf(stderr, "skyhost: %s works with --headless only; the window is played by hand\n", headlessOnly);
        return 2;
    }
    if (!platform::sdl::displayAvailable()) {
        std::fprintf(
            stderr,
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

platform::RunEnd runWindow(GameSession& session, platform::sdl::SdlSpeakers& speakers, const CommandLine& options,
                           double startSeconds) {
    platform::sdl::RunOptions run;
    run.window.width = options.width;
    run.window.height = options.height;
    run.window.fullscreen = options.fullscreen;
    run.window.samples = options.samples;
    run.afterFirstShown = [&] { openSpeakers(session, speakers); };
    GameApp app(session, options, StopRule::forRun(options));
    platform::FrameRateMeter meter(startSeconds);
    if (options.reportFps) {
        // Measured as fast as the machine draws, not at the display's rate.
        run.window.vsync = false;
        run.frameCap = 0;
        app.measureFrames(meter, &secondsNow);
    }
    std::unique_ptr<LiveReload> reload;
    LoadErrorPanel panel;
    if (options.watch) {
        std::string error;
        reload = LiveReload::watch(session, app, error);
        if (!reload) return {2, error};
        run.beforeDrawn = [&](render::Renderer& renderer, engine::World& world) {
            panel.paint(renderer, world.screen(), reload->heldError());
        };
    }
    platform::RunEnd end = platform::sdl::run(reload ? static_cast<platform::App&>(*reload) : app, run);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the start made by refuseWindowRun
    if (app.endedFor() == StopRule::Reason::FramesMeasured)
        std::printf("frames per second (frames 60-660): %.1f\nstart to first frame: %.0f ms\n", meter.framesPerSecond(),
                    meter.firstFrameSeconds() * 1000);
    return end;
}
