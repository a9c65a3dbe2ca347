// The headless program: the platform's fixed-step loop on the game, and the screenshot it may
// end with. Only a run that asks for a screenshot makes a GL context, so the plain headless game
// needs no GPU.
#include "app/HeadlessRun.h"

#include <cstdio>

#include "app/GameApp.h"
#include "app/LiveReload.h"
#include "platform/headless/HeadlessLoop.h"
#ifdef SKYHOST_SCREENSHOTS
#include "platform/headless/Screenshot.h"
#endif

namespace {

#ifdef SKYHOST_SCREENSHOTS
constexpr bool kCanTakeScreenshots = true;

platform::RunEnd saveScreenshot(engine::World& world, const CommandLine& options) {
    std::string error;
    platform::ScreenshotOptions picture{options.width, options.height};
    if (options.samples) picture.samples = *options.samples;
    if (!platform::saveScreenshot(world, *options.screenshot, picture, error))
        return {1, "cannot save the screenshot " + *options.screenshot + ": " + error};
    std::fprintf(stderr, "skyhost: saved %s (%dx%d at %.2f s)\n", options.screenshot->c_str(), options.width,
                 options.height, world.time().time);
    return {};
}
#else
constexpr bool kCanTakeScreenshots = false;

// Never reached: a build without the renderer refuses a screenshot before the run.
platform::RunEnd saveScreenshot(engine::World&, const CommandLine&) { return {2, {}}; }
#endif

}  // namespace

platform::RunEnd runHeadless(GameSession& session, const CommandLine& options,
                             std::optional<platform::InputScript> script) {
    if (options.screenshot && !kCanTakeScreenshots)
        return {2, "this build has no renderer, so it cannot take screenshots"};
    bool recordedFrames = script && !script->setup().steps.empty();
    GameApp app(session, options, StopRule::forRun(options, recordedFrames));
    std::unique_ptr<LiveReload> reload;
    if (options.watch) {
        std::string error;
        reload = LiveReload::watch(session, app, error);
        if (!reload) return {2, error};
    }
    platform::App& played = reload ? static_cast<platform::App&>(*reload) : app;
    platform::RunEnd end = platform::headless::run(played, {options.step, std::move(script), options.watch});
    if (app.endedFor() == StopRule::Reason::ScreenshotTime) return saveScreenshot(session.world(), options);
    return end;
}
