// Cost of the UI on a steady frame: a HUD of some sixty elements with the pointer resting on a
// button, the draw list built for the renderer, and a hit test. Also counts heap allocations
// per iteration, which must stay at zero for a steady frame.
#include <benchmark/benchmark.h>

#include "tests/kit/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#pragma GCC diagnostic pop

namespace {

using namespace engine;

// Twelve panels of a title, two buttons with labels and a badge: 61 elements with the canvas.
void buildHud(Scene& scene) {
    Object& canvas = scene.createObject("HUD");
    canvas.addComponent<Canvas>();
    for (int i = 0; i < 12; ++i) {
        Object& panel = canvas.addChild(Object::create("Panel"));
        auto& rect = panel.addComponent<RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {0, 0};
        rect.pivot = {0, 0};
        rect.anchoredPosition = {static_cast<float>(i % 3) * 360, static_cast<float>(i / 3) * 480};
        rect.sizeDelta = {340, 460};
        panel.addComponent<Image>().cornerRadius = 24;
        panel.addChild(Object::create("Title")).addComponent<Text>().setText("Wonderful");
        for (int b = 0; b < 2; ++b) {
            Object& button = panel.addChild(Object::create("Button"));
            auto& br = button.addComponent<RectTransform>();
            br.anchoredPosition = {0, b * 120.0f - 60};
            br.sizeDelta = {280, 100};
            button.addComponent<Image>();
            button.addComponent<Button>().onClick.add([] {});
            button.addChild(Object::create("Label")).addComponent<Text>().setText("CONTINUE");
        }
        panel.addChild(Object::create("Badge")).addComponent<EventTrigger>();
    }
}

struct Hud {
    World world;
    Hud() {
        world.screen() = {1080, 1920};
        buildHud(world.createScene("hud", 1));
        world.pointer().position = {180, 230};  // resting on the first panel's lower button
        world.frame(1.0f / 60);
    }
};

void reportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocationCount - before),
                                                       benchmark::Counter::kAvgIterations);
}

void BM_SteadyFrameWithHud(benchmark::State& state) {
    Hud hud;
    std::uint64_t before = allocationCount;
    for (auto _ : state) hud.world.frame(1.0f / 60);
    reportAllocations(state, before);
}
BENCHMARK(BM_SteadyFrameWithHud);

void BM_DrawListOfHud(benchmark::State& state) {
    Hud hud;
    std::vector<UiDrawItem> items;
    UiSystem& ui = UiSystem::of(hud.world);
    ui.collectDrawItems(items);  // the capacity is kept from frame to frame
    std::uint64_t before = allocationCount;
    for (auto _ : state) {
        ui.collectDrawItems(items);
        benchmark::DoNotOptimize(items.data());
    }
    reportAllocations(state, before);
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_DrawListOfHud);

void BM_HitTestOfHud(benchmark::State& state) {
    Hud hud;
    UiSystem& ui = UiSystem::of(hud.world);
    std::uint64_t before = allocationCount;
    for (auto _ : state) benchmark::DoNotOptimize(ui.hitTest({900, 1700}));
    reportAllocations(state, before);
}
BENCHMARK(BM_HitTestOfHud);

}  // namespace

BENCHMARK_MAIN();
