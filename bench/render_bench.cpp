// Frame cost of the renderer on the demo cabin, offscreen, at phone sizes: simulation plus
// drawing plus waiting for the GL to finish, so the figure is a real frame. Reports frames
// per second; on a machine without GPU this measures Mesa's llvmpipe.
#include <benchmark/benchmark.h>

#include "app/DemoCabin.h"
#include "engine/core/World.h"
#include "platform/headless/OffscreenContext.h"
#include "render/Gl.h"
#include "render/Renderer.h"

namespace {

void cabinFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const int samples = static_cast<int>(state.range(2));
    std::string error;
    auto context = platform::OffscreenContext::create(width, height, samples, error);
    if (!context) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::World world;
    world.screen() = {width, height};
    demo::buildCabin(world.createScene("cabin", 0));
    render::Renderer renderer;
    for (auto _ : state) {
        world.frame(1.0f / 60);
        renderer.draw(world);
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["shapes"] = static_cast<double>(renderer.lastFrame().shapes);
    state.counters["drawCalls"] = static_cast<double>(renderer.lastFrame().drawCalls);
}

}  // namespace

BENCHMARK(cabinFrame)
    ->ArgNames({"width", "height", "samples"})
    ->Args({540, 960, 0})
    ->Args({540, 960, 4})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
