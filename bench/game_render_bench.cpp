// Frame cost of the real game in each level scene, offscreen at phone sizes: the session as the
// program opens it, the autoplay bot playing, the simulation, the renderer with the HUD, and
// waiting for the GL to finish, so the figure is a whole frame. On a machine without a GPU this
// measures Mesa's llvmpipe. Not a test: it only reports.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "game/autoplay/Autoplay.h"
#include "platform/headless/OffscreenContext.h"
#include "render/Gl.h"
#include "render/Renderer.h"

namespace {

constexpr float kStep = 1.0f / 60;
// Past the splash and the start tap: the level is being played when measuring begins.
constexpr double kWarmUpSeconds = 3;

void levelFrame(benchmark::State& state) {
    CommandLine options;
    options.headless = true;
    options.level = static_cast<int>(state.range(0));
    options.width = static_cast<int>(state.range(1));
    options.height = static_cast<int>(state.range(2));
    const int samples = static_cast<int>(state.range(3));
    options.seed = 7;
    auto data = std::filesystem::temp_directory_path() / ("skyhost-bench-" + std::to_string(getpid()));
    options.dataDir = data.string();

    std::string error;
    auto context = platform::OffscreenContext::create(options.width, options.height, samples, error);
    if (!context) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        GameSession session;
        if (session.open(options)) {
            state.SkipWithError("the game session did not open");
            return;
        }
        engine::World& world = session.world();
        render::Renderer renderer;
        Autoplay bot(true);
        auto frame = [&] {
            bot.beforeFrame(world);
            world.frame(kStep);
            renderer.draw(world);
            glFinish();
        };
        while (world.time().time < kWarmUpSeconds) frame();
        for (auto _ : state) frame();
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
        state.counters["shapes"] = static_cast<double>(renderer.lastFrame().shapes);
        state.counters["quads"] = static_cast<double>(renderer.lastFrame().quads);
        state.counters["drawCalls"] = static_cast<double>(renderer.lastFrame().drawCalls);
        state.counters["vertices"] = static_cast<double>(renderer.lastFrame().vertices);
    }
    std::filesystem::remove_all(data);
}

}  // namespace

// Level 1 to 4 is one scene of each kind: boarding, meal ordering, tray service, overhead bins.
BENCHMARK(levelFrame)
    ->ArgNames({"level", "width", "height", "samples"})
    ->ArgsProduct({{1, 2, 3, 4}, {540}, {960}, {4}})
    ->ArgsProduct({{1, 2, 3, 4}, {1080}, {1920}, {4}})
    ->Args({1, 540, 960, 0})
    ->Args({1, 1080, 1920, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
