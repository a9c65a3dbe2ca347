// One frame of a busy world: 2,000 objects each with an updating component, 500 live tweens
// and 200 waiting sequences. Reports the time per frame and the heap allocations per steady
// frame (counted by replacing the global operator new in this program); the goal is zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/World.h"
#include "engine/flow/Sequence.h"
#include "engine/flow/Tween.h"

// --- counting allocations --------------------------------------------------------------------

namespace {
std::atomic<std::uint64_t> allocationCount{0};

void* allocate(std::size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* allocateAligned(std::size_t size, std::align_val_t align) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    auto a = static_cast<std::size_t>(align);
    std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

// --- the world ---------------------------------------------------------------------------------

namespace {

constexpr int kObjects = 2000;
constexpr float kStep = 1.0f / 60;

class Drifter : public engine::Component {
    ENGINE_COMPONENT(Drifter)
public:
    engine::Vec3 velocity{0.1f, 0, 0};
    float level = 0;
    int ticks = 0;

    // Half of them resume every frame, half wait a quarter second at a time.
    engine::Sequence pulse(bool everyFrame) {
        for (;;) {
            if (everyFrame) co_await engine::nextFrame();
            else co_await engine::waitSeconds(0.25);
            ++ticks;
        }
    }

protected:
    void onUpdate() override {
        auto& t = transform();
        t.setLocalPosition(t.localPosition() + velocity * engine::world().time().deltaTime);
    }
};

struct BusyWorld {
    engine::World world;
    std::vector<Drifter*> drifters;

    std::uint64_t setupAllocations = 0;

    BusyWorld(int tweenCount, int sequenceCount) {
        std::uint64_t start = allocationCount.load();
        engine::Scene& scene = world.createScene("bench", 0);
        drifters.reserve(kObjects);
        for (int i = 0; i < kObjects; ++i) {
            auto& d = scene.createObject("o" + std::to_string(i)).addComponent<Drifter>();
            d.velocity = {0.01f * static_cast<float>(i % 7), 0, 0};
            drifters.push_back(&d);
        }
        using engine::LoopType;
        for (int i = 0; i < tweenCount; ++i) {
            engine::Object& o = drifters[i]->object();
            switch (i % 4) {
                case 0: engine::tween::move(o, {1, 2, 3}, 1.0f).loops(-1, LoopType::Yoyo); break;
                case 1: engine::tween::rotate(o, {0, 90, 0}, 0.7f).loops(-1, LoopType::Restart); break;
                case 2: engine::tween::jump(o, {0, 0, 2}, 1.0f, 2, 1.3f).loops(-1, LoopType::Yoyo); break;
                case 3: {
                    Drifter* d = drifters[i];
                    engine::tween::fromTo(d, 0.0f, 1.0f, 0.9f, [d](float v) { d->level = v; })
                        .ease(engine::Ease::InOutSine)
                        .loops(-1, LoopType::Yoyo);
                    break;
                }
            }
        }
        for (int i = 0; i < sequenceCount; ++i) engine::startSequence(*drifters[i], drifters[i]->pulse(i % 2 == 0));
        // Settle every buffer that grows to its steady size on the first frames.
        for (int f = 0; f < 120; ++f) world.frame(kStep);
        setupAllocations = allocationCount.load() - start;
    }
};

// Arguments: live tweens, waiting sequences. {0, 0} is the bare world, for comparison.
void BM_Frame(benchmark::State& state) {
    const int tweenCount = static_cast<int>(state.range(0));
    const int sequenceCount = static_cast<int>(state.range(1));
    BusyWorld busy(tweenCount, sequenceCount);
    if (busy.setupAllocations == 0) state.SkipWithError("operator new is not being counted");
    std::uint64_t allocations = 0, framesWithAllocations = 0, frames = 0;
    for (auto _ : state) {
        std::uint64_t before = allocationCount.load(std::memory_order_relaxed);
        busy.world.frame(kStep);
        std::uint64_t n = allocationCount.load(std::memory_order_relaxed) - before;
        allocations += n;
        framesWithAllocations += n != 0;
        ++frames;
    }
    auto& tweens = engine::tweenRunner();
    auto& sequences = engine::sequenceRunner();
    if (tweens.liveCount() != static_cast<std::size_t>(tweenCount) ||
        sequences.runningCount() != static_cast<std::size_t>(sequenceCount))
        state.SkipWithError("the world lost tweens or sequences");
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["frames_allocating"] = static_cast<double>(framesWithAllocations);
    state.counters["objects"] = kObjects;
    state.counters["tweens"] = static_cast<double>(tweens.liveCount());
    state.counters["sequences"] = static_cast<double>(sequences.runningCount());
}
BENCHMARK(BM_Frame)->ArgNames({"tweens", "sequences"})->Args({500, 200})->Args({0, 0})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
