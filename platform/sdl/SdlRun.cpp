// The loop. A minimised window sleeps on the event queue instead of drawing, and its
// clock restarts so the pause does not count as game time. A window on its side plays in an
// upright column with the turn hint beside it.
#include "platform/sdl/SdlRun.h"

#include <cstdlib>
#include <optional>

#include "platform/FrameClock.h"
#include "platform/sdl/SdlPointerInput.h"
#include "render/Renderer.h"
#include "render/TurnHint.h"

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

struct LoopState {
    bool running = true;
    bool minimised = false;
};

void handleWindowEvent(const SDL_WindowEvent& e, const SdlWindow& window, engine::World& world,
                       SdlPointerInput& input, FrameClock& clock, LoopState& state) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: {
            // Measured afresh because the event carries window points, while the world's screen is
            // in drawable pixels and only as wide as the column.
            WindowMetrics m = window.metrics();
            world.screen() = {m.columnWidth(), m.drawableHeight};
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input.releaseAll(world.pointer());
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            state.minimised = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            state.minimised = false;
            clock.reset();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            state.running = false;
            break;
        default:
            break;
    }
}

}  // namespace

RunEnd run(App& app, const RunOptions& options) {
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::open(options.window, error);
    if (!window) return {2, "cannot open a window: " + error};
    engine::World& world = app.world();
    WindowMetrics metrics = window->metrics();
    world.screen() = {metrics.columnWidth(), metrics.drawableHeight};
    // Declared after the window, so it is destroyed before the window takes the GL context away.
    render::Renderer renderer;
    std::optional<render::TurnHint> turnHint;  // made the first time the window is on its side
    SdlPointerInput input;
    FrameClock clock(options.maxFrameSeconds);
    LoopState state;
    bool firstShown = false;

    for (;;) {
        input.beginFrame(world.pointer());
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) state.running = false;
            else if (e.type == SDL_WINDOWEVENT && e.window.windowID == window->id())
                handleWindowEvent(e.window, *window, world, input, clock, state);
            else input.handle(e, window->metrics(), world.pointer());
        }
        // Checked once the queue is empty and before any drawing, so closing the window ends the
        // run without another frame.
        if (!state.running) return app.platformEnded();
        if (state.minimised) {
            // With no event to fill in, SDL leaves what arrives in the queue for the poll above.
            // The wait ends after 100 ms at the latest, and the app is neither moved nor asked to
            // end meanwhile.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        // The argument is worked out either way, so the clock ticks even when a fixed step is
        // used.
        float deltaTime = options.fixedStep.value_or(clock.tick(nowSeconds()));
        if (auto end = app.end(deltaTime)) return *end;
        app.frame(deltaTime);
        WindowMetrics m = window->metrics();
        if (m.onItsSide()) {
            if (!turnHint) turnHint.emplace(renderer.font());
            turnHint->draw(m.drawableWidth, m.drawableHeight, m.columnX(), m.columnWidth());
        }
        // A 1920 x 1080 drawable has a column 608 wide, so the world is drawn 656 pixels from the
        // left; in an upright window the offset is 0.
        renderer.draw(world, m.columnX());
        if (options.afterDrawn) options.afterDrawn(world);
        window->present();
        app.shown();
        if (!firstShown && options.afterFirstShown) options.afterFirstShown();
        firstShown = true;
    }
}

}  // namespace platform::sdl
