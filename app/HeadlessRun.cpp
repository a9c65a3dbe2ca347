// The headless loop and its stopping rules.
#include "app/HeadlessRun.h"

#include <cstdio>
#include <optional>

#include "game/autoplay/Autoplay.h"
#include "platform/headless/ScriptPlayer.h"

int runHeadless(GameSession& session, const CommandLine& options) {
    engine::World& world = session.world();
    std::optional<platform::ScriptPlayer> script;
    if (options.script) {
        std::string error;
        auto loaded = platform::InputScript::load(*options.script, error);
        if (!loaded) {
            std::fprintf(stderr, "skyhost: %s\n", error.c_str());
            return 2;
        }
        script.emplace(std::move(*loaded));
    }
    std::optional<Autoplay> bot;
    if (options.autoplay) bot.emplace(*options.autoplay == "win");

    double limit = options.maxSeconds.value_or(options.levels ? 1e9 : kDefaultHeadlessSeconds);
    while (world.time().time < limit - 1e-9) {
        if (options.levels && GameSession::panelsShown() >= *options.levels) break;
        std::string error;
        if (script && !script->beforeFrame(world, options.step, error)) {
            std::fprintf(stderr, "skyhost: %s\n", error.c_str());
            return 2;
        }
        if (bot) bot->beforeFrame(world);
        world.frame(options.step);
        if (std::string failed = world.takeLoadError(); !failed.empty()) {
            std::fprintf(stderr, "skyhost: %s\n", failed.c_str());
            return 1;
        }
    }
    return 0;
}
