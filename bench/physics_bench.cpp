// Physics cost in a cabin-sized scene: 300 static boxes (floor, walls, seat rows, bins) and
// 200 bags, while the bags tumble and once they rest; a tap's ray cast; trigger contacts of
// kinematic bodies sweeping through volumes. Reports heap allocations per steady frame.
#include <benchmark/benchmark.h>

#include "tests/kit/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

constexpr float kStep = 1.0f / 60;

// The box is static only because it has no Rigidbody. The object is returned so that a caller can
// change that, as the cart benchmark does.
Object& staticBox(Scene& scene, Vec3 at, Vec3 size, Vec3 euler = {}) {
    Object& o = scene.createObject("static");
    o.transform().setPosition(at);
    o.transform().setEulerAngles(euler);
    o.addComponent<BoxCollider>().size = size;
    return o;
}

// A cabin 4 m wide and 50 m long: 2 walls, a floor, 99 rows of seats on three pairs of boxes
// each and bins above, 300 static colliders in all; 200 bags dropped in the aisle and on seats.
void buildCabin(Scene& scene) {
    // The floor's top lies at y = 0 and it spans x from -2 to 2. The walls are 0.4 thick and
    // centred at 2.2 on either side, so their inner faces meet its edges.
    staticBox(scene, {0, -0.5f, 25}, {4, 1, 50});
    staticBox(scene, {-2.2f, 1.5f, 25}, {0.4f, 3, 50});
    staticBox(scene, {2.2f, 1.5f, 25}, {0.4f, 3, 50});
    for (int row = 0; row < 99; ++row) {
        // Rows run from z = 0.5 to 49.5. The side alternates by twos and the shape by threes, so
        // the pattern repeats every six rows: row 4 is a tilted box at z = 2.5 on the negative
        // side.
        float z = 0.5f + row * 0.5f;
        float side = row % 2 ? 1.3f : -1.3f;
        if (row % 3 == 0) staticBox(scene, {side, 0.25f, z}, {1.2f, 0.5f, 0.45f});
        else if (row % 3 == 1)
            staticBox(scene, {side, 0.6f, z + 0.2f}, {1.2f, 0.8f, 0.1f}, {10, 0, 0});
        else
            staticBox(scene, {side, 2.3f, z}, {1.2f, 0.4f, 0.45f});
    }
    for (int i = 0; i < 200; ++i) {
        Object& bag = scene.createObject("bag");
        // Seven bags across, the next seven 1.6 further on, with heights cycling by five so that
        // neighbours land at different times. The last, bag 199, starts at z = 45.8, still inside
        // the cabin.
        bag.transform().setPosition({-1.5f + (i % 7) * 0.5f, 1 + (i % 5) * 0.6f, 1 + (i / 7) * 1.6f});
        if (i % 2) bag.addComponent<BoxCollider>().size = {0.4f, 0.25f, 0.3f};
        else
            bag.addComponent<SphereCollider>().radius = 0.15f;
        // Sideways speed cycles through -1.5, 0 and 1.5, sending bags into the walls and each
        // other.
        bag.addComponent<Rigidbody>().setVelocity({(i % 3 - 1) * 1.5f, 0, 0});
    }
}

void BM_PhysicsFrameWhileBagsTumble(benchmark::State& state) {
    for (auto _ : state) {
        // Bags tumble only once, so each iteration needs a fresh cabin, and building it is kept
        // off the clock.
        state.PauseTiming();
        World world;
        buildCabin(world.createScene("cabin", 1));
        state.ResumeTiming();
        for (int frame = 0; frame < 60; ++frame) world.frame(kStep);
    }
    // The 60 frames of one iteration are multiplied by the iterations and divided by the time,
    // giving frames per second.
    state.counters["frames"] = benchmark::Counter(60, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PhysicsFrameWhileBagsTumble)->Unit(benchmark::kMillisecond);

void BM_PhysicsFrameOnceBagsRest(benchmark::State& state) {
    World world;
    buildCabin(world.createScene("cabin", 1));
    // Ten simulated seconds for the bags to come to rest before time and allocations are counted.
    for (int frame = 0; frame < 600; ++frame) world.frame(kStep);
    std::uint64_t before = allocationCount.load();
    for (auto _ : state) world.frame(kStep);
    state.counters["allocs/frame"] = static_cast<double>(allocationCount.load() - before) /
                                     static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsFrameOnceBagsRest)->Unit(benchmark::kMicrosecond);

void BM_TapRaycast(benchmark::State& state) {
    World world;
    buildCabin(world.createScene("cabin", 1));
    world.frame(kStep);
    // The ray enters from above and behind; with nothing in its way it would reach the floor at x
    // = 1, z = 8. The world is not stepped between casts, so each one does the same work.
    Ray tap{{0, 6, -2}, Vec3{0.1f, -0.6f, 1}.normalized()};
    std::uint64_t before = allocationCount.load();
    for (auto _ : state) benchmark::DoNotOptimize(Physics::raycast(tap));
    state.counters["allocs/cast"] = static_cast<double>(allocationCount.load() - before) /
                                    static_cast<double>(state.iterations());
}
BENCHMARK(BM_TapRaycast)->Unit(benchmark::kMicrosecond);

// 100 kinematic carts sweeping back and forth through 100 trigger volumes.
void BM_TriggerContactsOfMovingCarts(benchmark::State& state) {
    World world;
    Scene& scene = world.createScene("aisle", 1);
    std::vector<Object*> carts;
    for (int i = 0; i < 100; ++i) {
        // Volumes are 1 deep and 2 apart, so a cart 0.5 deep meets only the one in its own lane.
        staticBox(scene, {0, 0, i * 2.0f}, {1, 1, 1}).getComponent<BoxCollider>()->isTrigger = true;
        Object& cart = staticBox(scene, {-3, 0, i * 2.0f}, {0.5f, 0.5f, 0.5f});
        cart.addComponent<Rigidbody>().setKinematic(true);
        carts.push_back(&cart);
    }
    int frame = 0;
    for (int warm = 0; warm < 240; ++warm, ++frame) {
        // Overlap lasts while x is within 0.75 of the centre. A full swing takes about 126 frames,
        // so the 240 warm-up frames bring contacts beginning and ending several times before
        // counting.
        for (Object* c : carts)
            c->transform().setPosition({3 * std::sin(frame * 0.05f), 0, c->transform().position().z});
        world.frame(kStep);
    }
    std::uint64_t before = allocationCount.load();
    for (auto _ : state) {
        for (Object* c : carts)
            c->transform().setPosition({3 * std::sin(frame * 0.05f), 0, c->transform().position().z});
        world.frame(kStep);
        // Carries on from the warm-up's count, so the carts continue their swing without a jump.
        ++frame;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocationCount.load() - before) /
                                     static_cast<double>(state.iterations());
}
BENCHMARK(BM_TriggerContactsOfMovingCarts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
