// The headless loop, its stopping rules and the screenshot at a chosen game time. Only a run
// that asks for a screenshot makes a GL context, so the plain headless game needs no GPU.
#include "app/HeadlessRun.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "game/autoplay/Autoplay.h"
#include "platform/headless/ScriptPlayer.h"
#ifdef SKYHOST_SCREENSHOTS
#include "platform/headless/Screenshot.h"
#endif

namespace {

#ifdef SKYHOST_SCREENSHOTS
constexpr bool kCanTakeScreenshots = true;

int saveScreenshot(engine::World& world, const CommandLine& options) {
    std::string error;
    platform::ScreenshotOptions picture{options.width, options.height};
    if (options.samples) picture.samples = *options.samples;
    if (!platform::saveScreenshot(world, *options.screenshot, picture, error)) {
        std::fprintf(stderr, "skyhost: cannot save the screenshot %s: %s\n", options.screenshot->c_str(), error.c_str());
        return 1;
    }
    std::fprintf(stderr, "skyhost: saved %s (%dx%d at %.2f s)\n", options.screenshot->c_str(), options.width,
                 options.height, world.time().time);
    return 0;
}
#else
constexpr bool kCanTakeScreenshots = false;

// Never reached: a build without the renderer refuses a screenshot before the run.
int saveScreenshot(engine::World&, const CommandLine&) { return 2; }
#endif

}  // namespace

int runHeadless(GameSession& session, const CommandLine& options, std::optional<platform::InputScript> loaded) {
    if (options.screenshot && !kCanTakeScreenshots) {
        std::fprintf(stderr, "skyhost: this build has no renderer, so it cannot take screenshots\n");
        return 2;
    }
    engine::World& world = session.world();
    // A recorded session's frames come back with their own times, and the run ends with them.
    std::vector<float> steps;
    std::optional<platform::ScriptPlayer> script;
    if (loaded) {
        steps = loaded->setup().steps;
        script.emplace(std::move(*loaded));
    }
    platform::SessionRecorder* recorder = session.recorder();
    std::optional<Autoplay> bot;
    if (options.autoplay) bot.emplace(*options.autoplay == "win");

    // A screenshot run goes on until its moment, a recording until its end, unless told to stop sooner.
    bool endsByItself = options.levels || options.screenshot || !steps.empty();
    double limit = options.maxSeconds.value_or(endsByItself ? 1e9 : kDefaultHeadlessSeconds);
    for (std::size_t frame = 0;; ++frame) {
        if (!steps.empty() && frame >= steps.size()) break;
        float step = steps.empty() ? options.step : steps[frame];
        // The frame nearest the moment asked for: steps rarely add up to it exactly.
        if (options.screenshot && world.time().time >= *options.screenshotAt - step / 2)
            return saveScreenshot(world, options);
        if (world.time().time >= limit - 1e-9) break;
        if (options.levels && GameSession::panelsShown() >= *options.levels) break;
        std::string error;
        if (script && !script->beforeFrame(world, step, error)) {
            std::fprintf(stderr, "skyhost: %s\n", error.c_str());
            return 2;
        }
        if (bot) bot->beforeFrame(world);
        if (recorder) recorder->beforeFrame(world, step);
        world.frame(step);
        if (std::string failed = session.failure(); !failed.empty()) {
            std::fprintf(stderr, "skyhost: %s\n", failed.c_str());
            return 1;
        }
    }
    if (options.screenshot) {
        std::fprintf(stderr, "skyhost: the run ended at %.2f s, before the screenshot time %.2f s; no picture saved\n",
                     world.time().time, *options.screenshotAt);
        return 1;
    }
    return 0;
}
