// The loop. A minimised window sleeps on the event queue instead of drawing, and its
// clock restarts so the pause does not count as game time. A window wider than tall plays in
// an upright column between plain bars: a desktop window is not a phone to be turned. Frames
// the display does not wait for are paced.
#include "platform/sdl/SdlRun.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/FrameClock.h"
#include "platform/sdl/SdlPointerInput.h"
#include "render/Gl.h"
#include "render/Renderer.h"

namespace platform::sdl {

// Runs an app in a window until the app or the player ends it. Each pass of the loop in run
// empties SDL's event queue, asks the app whether it is done, then moves, draws and presents one
// frame. Window events act on the loop through the state they share with it: the world's screen,
// the held pointer, the clock and two flags. The display check only asks whether one of the
// variables is set, so an empty value counts too.
bool displayAvailable() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

namespace {

double nowSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The room beside the column, in the sky's colour of the game's page (#73b8fa).
void paintBars(const WindowMetrics& m) {
    glViewport(0, 0, m.drawableWidth, m.drawableHeight);
    glClearColor(0.451f, 0.722f, 0.98f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

struct LoopState {
    bool running = true;
    bool minimised = false;
};

void handleWindowEvent(const SDL_WindowEvent& e, const SdlWindow& window, engine::World& world, SdlPointerInput& input,
                       FrameClock& clock, LoopState& state) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: {
            WindowMetrics m = window.metrics();
            world.screen() = {m.columnWidth(), m.drawableHeight, {}, m.pixelsPerPoint()};
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST: input.releaseAll(world.pointer()); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: state.minimised = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            state.minimised = false;
            clock.reset();
            break;
        case SDL_WINDOWEVENT_CLOSE: state.running = false; break;
        default: break;
    }
}

}  // namespace

RunEnd run(App& app, const RunOptions& options) {
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::open(options.window, error);
    if (!window) return {2, "cannot open a window: " + error};
    engine::World& world = app.world();
    WindowMetrics metrics = window->metrics();
    world.screen() = {metrics.columnWidth(), metrics.drawableHeight, {}, metrics.pixelsPerPoint()};
    render::Renderer renderer;
    SdlPointerInput input;
    FrameClock clock(options.maxFrameSeconds);
    LoopState state;
    FramePacer pacer(options.frameCap, window->refreshRate());
    bool firstShown = false;

    for (;;) {
        input.beginFrame(world.pointer());
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) state.running = false;
            else if (e.type == SDL_WINDOWEVENT && e.window.windowID == window->id())
                handleWindowEvent(e.window, *window, world, input, clock, state);
            else
                input.handle(e, window->metrics(), world.pointer());
        }
        if (!state.running) return app.platformEnded();
        if (state.minimised) {
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        float deltaTime = options.fixedStep.value_or(clock.tick(nowSeconds()));
        if (auto end = app.end(deltaTime)) return *end;
        app.frame(deltaTime);
        WindowMetrics m = window->metrics();
        if (m.onItsSide()) paintBars(m);
        renderer.draw(world, m.columnX());
        if (options.afterDrawn) options.afterDrawn(world);
        window->present();
        app.shown();
        if (!firstShown && options.afterFirstShown) options.afterFirstShown();
        firstShown = true;
        if (double wait = pacer.waitAfterShown(nowSeconds()); wait > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
}

}  // namespace platform::sdl
