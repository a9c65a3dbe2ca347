// One frame of a busy world: 2,000 objects each with an updating component, 500 live tweens
// and 200 waiting sequences, and then also 200 rigid bodies on a floor, 20 path-finding agents
// walking to and fro and 50 animators. Reports the time per frame and the heap allocations per
// steady frame (counted by replacing the global operator new in this program); the goal is zero.
#include <benchmark/benchmark.h>

#include "tests/kit/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/flow/Sequence.h"
#include "engine/flow/Tween.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavFloor.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

// --- the world ---------------------------------------------------------------------------------

namespace {

// Also the upper limit for the tween and sequence counts, since build() uses both to index
// drifters without a check.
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
        // The loop has no exit, so a started pulse keeps running for as long as its world does;
        // BM_Frame relies on that when it compares the running count with the number started.
        for (;;) {
            if (everyFrame) co_await engine::nextFrame();
            else
                co_await engine::waitSeconds(0.25);
            ++ticks;
        }
    }

protected:
    void onUpdate() override {
        auto& t = transform();
        t.setLocalPosition(t.localPosition() + velocity * engine::world().time().deltaTime);
    }
};

// Walks between two ends of the floor, turning back on arrival.
class Pacer : public engine::Component {
    ENGINE_COMPONENT(Pacer)
public:
    // Where the walker turns: ends[0] is the far end it heads for first, ends[1] the place it
    // starts from. heading is the index of the current target, 0 or 1.
    engine::Vec3 ends[2];
    int heading = 0;

protected:
    // Needs a NavAgent on the same object, as the pointer is used unchecked; addMotion adds the
    // agent before the Pacer. The target matches the initial heading of 0.
    void onStart() override { object().getComponent<engine::NavAgent>()->setDestination(ends[0]); }
    void onUpdate() override {
        auto* agent = object().getComponent<engine::NavAgent>();
        // Keeps walking while there is a path with more than 0.05 left. An agent without a path
        // falls through as well, so it is sent to the other end instead of standing idle.
        if (agent->hasPath() && agent->remainingDistance() > 0.05f) return;
        heading = 1 - heading;
        agent->setDestination(ends[heading]);
    }
};

// A looping wave of one arm, written where the animators will read it.
void writeAnimationAssets() {
    // The folder name is fixed, so a later run overwrites the same two files instead of leaving
    // new ones behind.
    auto root = std::filesystem::temp_directory_path() / "skyhost-frame-bench";
    std::filesystem::create_directories(root / "anim");
    // The stream is a temporary, closed at the end of the statement, so the clip is complete on
    // disk before an animator can ask for it. First and last key are equal, which lets the loop
    // restart without a jump. "Arm" has to match the name of the child that addMotion gives each
    // figure.
    std::ofstream(root / "anim/wave.json") << R"({"length": 1, "loop": true, "parts": [{"path": "Arm",
        "rotation": [{"t": 0, "value": [0, 0, 0]}, {"t": 0.5, "value": [0, 0, 90]}, {"t": 1, "value": [0, 0, 0]}]}]})";
    std::ofstream(root / "anim/waver.json") << R"({"states": [{"name": "Wave", "clip": "anim/wave.json"}]})";
    // The root applies to the whole process, and the paths "anim/waver.json" and "anim/wave.json"
    // are relative to it.
    engine::Assets::setRoot(root.string());
}

// A count of zero leaves that group out altogether, so a default Motion adds nothing to the world.
struct Motion {
    int bodies = 0, agents = 0, animators = 0;
};

struct BusyWorld {
    engine::World world;
    // Borrowed pointers: the objects belong to the scene. Entry i is the component of object "o" +
    // i, which is how tweens and sequences pick their targets.
    std::vector<Drifter*> drifters;

    std::uint64_t setupAllocations = 0;

    BusyWorld(int tweenCount, int sequenceCount, Motion motion = {}) { build(tweenCount, sequenceCount, motion); }
    void addMotion(engine::Scene& scene, const Motion& motion);

    void build(int tweenCount, int sequenceCount, const Motion& motion) {
        std::uint64_t start = allocationCount.load();
        engine::Scene& scene = world.createScene("bench", 0);
        drifters.reserve(kObjects);
        for (int i = 0; i < kObjects; ++i) {
            auto& d = scene.createObject("o" + std::to_string(i)).addComponent<Drifter>();
            // Speeds run from 0 to 0.06 along x: object 6 gets 0.06, object 7 gets 0 again. Those
            // at zero still write their position every frame, so the update cost stays the same
            // for each.
            d.velocity = {0.01f * static_cast<float>(i % 7), 0, 0};
            drifters.push_back(&d);
        }
        using engine::LoopType;
        for (int i = 0; i < tweenCount; ++i) {
            engine::Object& o = drifters[i]->object();
            // The four kinds take turns, so 500 tweens make 125 of each. They loop with a count of
            // -1 because BM_Frame expects every one to be live after the last frame.
            switch (i % 4) {
                case 0: engine::tween::move(o, {1, 2, 3}, 1.0f).loops(-1, LoopType::Yoyo); break;
                case 1: engine::tween::rotate(o, {0, 90, 0}, 0.7f).loops(-1, LoopType::Restart); break;
                case 2: engine::tween::jump(o, {0, 0, 2}, 1.0f, 2, 1.3f).loops(-1, LoopType::Yoyo); break;
                case 3: {
                    // The setter runs long after this block has ended, so it captures a copy of
                    // the pointer and not a reference to the loop's variables.
                    Drifter* d = drifters[i];
                    engine::tween::fromTo(d, 0.0f, 1.0f, 0.9f, [d](float v) { d->level = v; })
                        .ease(engine::Ease::InOutSine)
                        .loops(-1, LoopType::Yoyo);
                    break;
                }
            }
        }
        // Even numbers resume each frame and odd ones wait by time, so 200 sequences split into
        // 100 and 100.
        for (int i = 0; i < sequenceCount; ++i) engine::startSequence(*drifters[i], drifters[i]->pulse(i % 2 == 0));
        addMotion(scene, motion);
        // Settle every buffer that grows to its steady size on the first frames (and let the
        // bodies come to rest).
        for (int f = 0; f < (motion.bodies ? 600 : 120); ++f) world.frame(kStep);
        // Read after the settling frames, so it covers building the world as well as the growth of
        // its buffers.
        setupAllocations = allocationCount.load() - start;
    }
};

void BusyWorld::addMotion(engine::Scene& scene, const Motion& motion) {
    if (motion.bodies) {
        engine::Object& floor = scene.createObject("Floor");
        // The box is 1 high and centred at -0.5, which puts its top face at y = 0.
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<engine::BoxCollider>().size = {40, 1, 40};
        for (int i = 0; i < motion.bodies; ++i) {
            engine::Object& bag = scene.createObject("Bag" + std::to_string(i));
            // Twenty columns from x = -10 to 9, with integer division lifting every further twenty
            // by one unit: body 45 starts at x = -5, y = 3. Spheres 0.6 across therefore start
            // apart and do not overlap.
            bag.transform().setPosition({static_cast<float>(i % 20) - 10, 1.0f + static_cast<float>(i / 20), -12});
            bag.addComponent<engine::SphereCollider>().radius = 0.3f;
            bag.addComponent<engine::Rigidbody>();
        }
    }
    if (motion.agents) {
        engine::Object& floor = scene.createObject("Walkway");
        floor.addComponent<engine::NavFloor>().areas.push_back({{0, 6}, {20, 8}});
        for (int i = 0; i < motion.agents; ++i) {
            engine::Object& walker = scene.createObject("Walker" + std::to_string(i));
            // Lanes one unit apart: 20 agents stand from x = -9.5 to 9.5. The floor area below
            // does not grow with the count, so more agents would need a wider one.
            float x = static_cast<float>(i) - 9.5f;
            walker.transform().setPosition({x, 0, 3});
            walker.addComponent<engine::NavAgent>();
            auto& pacer = walker.addComponent<Pacer>();
            pacer.ends[0] = {x, 0, 9};
            pacer.ends[1] = {x, 0, 3};
        }
    }
    if (motion.animators) {
        // Must come before the figures, whose controller path is looked up under the root set
        // there.
        writeAnimationAssets();
        for (int i = 0; i < motion.animators; ++i) {
            auto figure = engine::Object::create("Figure" + std::to_string(i));
            // The arm is attached before the figure joins the scene, so the animator never meets a
            // figure without the part its clip moves.
            figure->addChild(engine::Object::create("Arm"));
            figure->addComponent<engine::Animator>().controller = "anim/waver.json";
            scene.addRoot(std::move(figure));
        }
    }
}

// Arguments: live tweens, waiting sequences, rigid bodies, agents, animators. All zero is the
// bare world, for comparison.
void BM_Frame(benchmark::State& state) {
    const int tweenCount = static_cast<int>(state.range(0));
    const int sequenceCount = static_cast<int>(state.range(1));
    Motion motion{static_cast<int>(state.range(2)), static_cast<int>(state.range(3)), static_cast<int>(state.range(4))};
    BusyWorld busy(tweenCount, sequenceCount, motion);
    // A world of 2,000 objects cannot be built without allocating, so zero means the counting
    // operator new is not linked in, and a report of no allocations per frame would prove nothing.
    if (busy.setupAllocations == 0) state.SkipWithError("operator new is not being counted");
    std::uint64_t allocations = 0, framesWithAllocations = 0, frames = 0;
    for (auto _ : state) {
        // The counter is read right around the frame, which keeps allocations made between
        // iterations out of the sum.
        std::uint64_t before = allocationCount.load(std::memory_order_relaxed);
        busy.world.frame(kStep);
        std::uint64_t n = allocationCount.load(std::memory_order_relaxed) - before;
        allocations += n;
        // Adds 1 for a frame that allocated at all. With the average this tells a burst from a
        // drip: 50 allocations in one of 100 frames give 0.5 per frame but only 1 frame
        // allocating.
        framesWithAllocations += n != 0;
        ++frames;
    }
    auto& tweens = engine::tweenRunner();
    auto& sequences = engine::sequenceRunner();
    // Had any tween or sequence ended, the timed frames would have carried less work than the
    // arguments claim, so the result is rejected.
    if (tweens.liveCount() != static_cast<std::size_t>(tweenCount) ||
        sequences.runningCount() != static_cast<std::size_t>(sequenceCount))
        state.SkipWithError("the world lost tweens or sequences");
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["frames_allocating"] = static_cast<double>(framesWithAllocations);
    state.counters["objects"] = kObjects;
    state.counters["tweens"] = static_cast<double>(tweens.liveCount());
    state.counters["sequences"] = static_cast<double>(sequences.runningCount());
}
// The order of the names is the order in which BM_Frame reads its ranges. The rows add up: the
// third is the base cost, the first adds tweens and sequences, the second adds motion.
BENCHMARK(BM_Frame)
    ->ArgNames({"tweens", "sequences", "bodies", "agents", "animators"})
    ->Args({500, 200, 0, 0, 0})
    ->Args({500, 200, 200, 20, 50})
    ->Args({0, 0, 0, 0, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
