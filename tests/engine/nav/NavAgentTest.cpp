// Path-finding agents on a small floor built in code: walking around obstacles and through
// disabled ones, re-planning when obstacles change, stop/resume, disabling, unreachable
// destinations, turning, braking and repeatability. Timings run on the simulated clock.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavObstacle.h"

using namespace engine;

namespace {

// At 1/60 s a frame, 30 frames are half a second and 120 are two seconds. The step has no exact
// binary value, so results built up from it are compared with a tolerance.
constexpr float kStep = 1.0f / 60;

// A 10 m square floor around the origin, a 4 m wide bench across the middle and one agent
// standing 3 m in front of it.
class NavAgentTest : public ::testing::Test {
protected:
    // Runs before each test body, so every test starts with the bench enabled and the agent at z =
    // -3 without a destination.
    void SetUp() override {
        Object& floorObject = scene.createObject("Floor");
        floorObject.transform().setPosition({0, floorHeight, 0});
        auto& floor = floorObject.addComponent<NavFloor>();
        // An area here is a centre and a size, so this one spans -5 to 5 on both axes.
        // NavGrid::build takes two opposite corners instead.
        floor.areas = {{{0, 0}, {10, 10}}};
        floor.cellSize = 0.1f;
        // Obstacles are grown by this radius when planning: the 4 x 1 bench keeps the agent's
        // centre out of x within 2.25 and z within 0.75.
        floor.agentRadius = 0.25f;

        Object& benchObject = scene.createObject("Bench");
        // Raised by half its height of 1, so that the box stands on the floor instead of being
        // half sunk into it.
        benchObject.transform().setPosition({0, floorHeight + 0.5f, 0});
        bench = &benchObject.addComponent<NavObstacle>();
        bench->size = {4, 1, 1};

        Object& walker = scene.createObject("Walker");
        walker.transform().setPosition({0, floorHeight, -3});
        agent = &walker.addComponent<NavAgent>();
    }

    Vec3 position() const { return agent->transform().position(); }
    // Tests the bench's real half extents of 2 and 0.5, not the ones grown by the agent's radius,
    // and ignores height. The numbers repeat the size and place given in SetUp and must change
    // with them.
    bool insideBench(Vec3 p) const { return std::fabs(p.x) < 2 && std::fabs(p.z) < 0.5f; }

    struct Walk {
        float length = 0;
        bool enteredBench = false;
        float seconds = 0;
    };
    // Runs frames until the walk is done (or `limit` seconds pass), measuring what it did.
    Walk walk(float limit = 10) {
        // Needs a destination set beforehand, since without a path the loop ends at once with all
        // zeros. A stopped agent keeps its path, so walking one would run to the limit. The length
        // is the sum of the straight steps between frames, and one frame inside the bench is
        // enough to set enteredBench for good.
        Walk w;
        Vec3 last = position();
        while (agent->hasPath() && w.seconds < limit) {
            world.frame(kStep);
            w.seconds += kStep;
            w.length += distance(last, position());
            last = position();
            w.enteredBench = w.enteredBench || insideBench(last);
        }
        return w;
    }

    // Read only in SetUp, so a change made in a test body moves nothing.
    float floorHeight = 0;
    World world;
    // Must stay declared after world, because members are initialised in order of declaration and
    // this one is obtained from world.
    Scene& scene = world.createScene("cabin", 1);
    NavObstacle* bench = nullptr;
    NavAgent* agent = nullptr;
};

TEST_F(NavAgentTest, ReachesTheDestinationAroundAnEnabledObstacleAndThroughADisabledOne) {
    struct Case {
        const char* name;
        bool benchEnabled;
        float shortest, longest;  // walked length, straight line being 6 m
        bool entersBench;
    };
    // The shortest way round passes the grown corners at (2.25, -0.75) and (2.25, 0.75): 3.18 +
    // 1.5 + 3.18 = 7.86 m, which lies between 7 and 8.5. With the bench off the way is the
    // straight 6 m.
    const Case cases[] = {
        {"bench in the way", true, 7.0f, 8.5f, false},
        {"bench switched off", false, 5.99f, 6.01f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left the agent at the destination, so it is put back to the start.
        agent->transform().setPosition({0, 0, -3});
        bench->setEnabled(c.benchEnabled);
        ASSERT_TRUE(agent->setDestination({0, 0, 3}));
        Walk w = walk();
        // Tells an arrival from a walk that merely ran into the time limit.
        EXPECT_FALSE(agent->hasPath());
        EXPECT_NEAR(distance(position(), {0, 0, 3}), 0, 0.01f);
        EXPECT_GT(w.length, c.shortest);
        EXPECT_LT(w.length, c.longest);
        EXPECT_EQ(w.enteredBench, c.entersBench);
    }
}

TEST_F(NavAgentTest, AnObstacleSwitchedOnMidWalkMakesTheAgentGoAroundIt) {
    bench->setEnabled(false);
    agent->setDestination({0, 0, 3});
    for (int i = 0; i < 30; ++i) world.frame(kStep);
    // The grown bench begins at z = -0.75, so the agent is still on free floor when the bench
    // comes back. An assertion, because the rest proves nothing if the agent is already past this
    // point.
    ASSERT_LT(position().z, -0.8f);  // still short of the bench
    bench->setEnabled(true);
    Walk w = walk();
    EXPECT_FALSE(w.enteredBench);
    EXPECT_NEAR(distance(position(), {0, 0, 3}), 0, 0.01f);
}

TEST_F(NavAgentTest, AnObstacleStandsWhereItsParentAndItsOwnFieldsPutItNow) {
    Object& trolley = scene.createObject("Trolley");
    auto cart = Object::create("Cart");
    auto& box = cart->addComponent<NavObstacle>();
    // Only the owning pointer moves; the component stays where it is, so box remains usable below.
    trolley.addChild(std::move(cart));
    EXPECT_EQ(box.footprint().center, (Vec2{0, 0}));

    trolley.transform().setPosition({2, 0, 3});
    // A footprint lies in the floor plane: its Vec2 holds world x and z, and height is dropped.
    EXPECT_EQ(box.footprint().center, (Vec2{2, 3}));
    trolley.transform().setLocalScale({2, 1, 1});
    // The default box is 1 m wide, so a parent scale of 2 gives a half width of 1 while the depth
    // stays at 0.5.
    EXPECT_EQ(box.footprint().halfSize, (Vec2{1, 0.5f}));
    box.size = {1, 1, 4};
    // Half width 1 x 2 / 2 = 1 with the parent's scale, half depth 4 x 1 / 2 = 2.
    EXPECT_EQ(box.footprint().halfSize, (Vec2{1, 2}));
    box.center = {0, 0, 1};
    // The local offset of 1 along z is added to the parent's z of 3.
    EXPECT_EQ(box.footprint().center, (Vec2{2, 4}));
}

TEST_F(NavAgentTest, StopHaltsTheAgentAndResumeCarriesOnToTheDestination) {
    // Straight along x at z = -3, clear of the bench, so only stopping and resuming shape this
    // walk.
    agent->setDestination({3, 0, -3});
    for (int i = 0; i < 20; ++i) world.frame(kStep);
    agent->stop();
    Vec3 stoppedAt = position();
    for (int i = 0; i < 60; ++i) world.frame(kStep);
    // Compared exactly: stop() takes effect at once, with no braking distance and no drift in the
    // following second.
    EXPECT_EQ(position(), stoppedAt);
    EXPECT_EQ(agent->velocity(), Vec3{});
    // The path outlives the stop. This is what lets walk() below run after resume() without a new
    // destination.
    EXPECT_TRUE(agent->hasPath());
    EXPECT_TRUE(agent->isStopped);

    agent->resume();
    walk();
    EXPECT_NEAR(distance(position(), {3, 0, -3}), 0, 0.01f);
}

TEST_F(NavAgentTest, ADisabledAgentStandsStillAndGoesOnWhenEnabledAgain) {
    agent->setDestination({0, 0, 3});
    for (int i = 0; i < 20; ++i) world.frame(kStep);
    agent->setEnabled(false);
    Vec3 frozenAt = position();
    for (int i = 0; i < 120; ++i) world.frame(kStep);
    // Two seconds disabled must not move the agent at all, yet the destination is kept for when it
    // is enabled again.
    EXPECT_EQ(position(), frozenAt);
    EXPECT_EQ(agent->velocity(), Vec3{});

    agent->setEnabled(true);
    Walk w = walk();
    EXPECT_FALSE(w.enteredBench);
    EXPECT_NEAR(distance(position(), {0, 0, 3}), 0, 0.01f);
}

TEST_F(NavAgentTest, AnUnreachableDestinationEndsAtTheNearestPointThatCanBeReached) {
    struct Case {
        const char* name;
        Vec3 destination;
        Vec3 expectedEnd;
        // Half a cell is 0.05 m, so 0.06 admits an end at the centre of the outermost cell. The
        // floor's edge is not drawn in by the agent's radius, or the ends would lie near 4.75
        // instead of 5.
        float tolerance;
    };
    // The bench's front face is at z = -0.5; with the radius of 0.25 the agent ends near -0.75.
    const Case cases[] = {
        {"inside the bench", {0, 0, -0.2f}, {0, 0, -0.75f}, 0.1f},
        {"off the floor", {0, 0, -9}, {0, 0, -5}, 0.06f},
        {"off the floor to the side", {8, 0, -3}, {5, 0, -3}, 0.06f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        agent->transform().setPosition({0, 0, -3});
        // An unreachable destination still counts as accepted; false is what a missing floor
        // gives.
        ASSERT_TRUE(agent->setDestination(c.destination));
        // The agent reports the point it was asked for, not the nearer one it will end at.
        EXPECT_EQ(agent->destination(), c.destination);
        walk();
        EXPECT_FALSE(agent->hasPath());
        EXPECT_NEAR(distance(position(), c.expectedEnd), 0, c.tolerance);
    }
}

TEST_F(NavAgentTest, TheAgentTurnsTowardsItsWayNoFasterThanItsAngularSpeed) {
    agent->angularSpeed = 90;
    agent->setDestination({4, 0, -3});  // straight along +X: a quarter turn from facing +Z
    world.frame(kStep);
    Vec3 facing = agent->transform().forward();
    // 90 degrees a second over 1/60 s is 1.5 degrees. The arguments are x then z because the angle
    // is measured from +Z, where an unturned object faces.
    EXPECT_NEAR(std::atan2(facing.x, facing.z) * kRadToDeg, 90 * kStep, 1e-3f);
    // The whole quarter turn takes one second, so two are ample.
    for (int i = 0; i < 120; ++i) world.frame(kStep);
    facing = agent->transform().forward();
    EXPECT_NEAR(facing.x, 1, 1e-4f);
    EXPECT_NEAR(facing.y, 0, 1e-4f);
}

TEST_F(NavAgentTest, TheAgentSpeedsUpBrakesIntoTheEndAndStopsItsStoppingDistanceShort) {
    // Reaching 2 m/s at 4 m/s² takes 0.5 s and 0.5 m, and braking takes as much again, so the 3.5
    // m walked leave room for full speed in between.
    agent->speed = 2;
    agent->acceleration = 4;
    agent->stoppingDistance = 0.5f;
    agent->setDestination({4, 0, -3});
    EXPECT_NEAR(agent->remainingDistance(), 4, 1e-3f);
    world.frame(kStep);
    EXPECT_NEAR(agent->velocity().length(), 4 * kStep, 1e-4f);
    float fastest = 0;
    Vec3 last = position();
    while (agent->hasPath()) {
        world.frame(kStep);
        // Speed is measured from the positions, so it checks the real movement and not just what
        // velocity() reports.
        fastest = std::max(fastest, distance(last, position()) / kStep);
        last = position();
    }
    EXPECT_NEAR(fastest, 2, 1e-3f);
    EXPECT_NEAR(position().x, 3.5f, 0.01f);
    // The distance is still reported after the path has ended, and equals the stopping distance
    // left over.
    EXPECT_NEAR(agent->remainingDistance(), 0.5f, 0.01f);
    EXPECT_EQ(agent->velocity(), Vec3{});
}

TEST_F(NavAgentTest, TheAgentWalksAtTheFloorsHeightWhereverItStarted) {
    // Starts 1.2 m above the floor. The distance checked at the end includes height, so the agent
    // must have come down to y = 0.
    agent->transform().setPosition({0, 1.2f, -3});
    agent->setDestination({2, 0, -4});
    walk();
    EXPECT_NEAR(distance(position(), {2, 0, -4}), 0, 0.01f);
}

TEST_F(NavAgentTest, AnAgentWithNoFloorWarnsOnceAndStaysWhereItIs) {
    scene.find("/Floor")->setActive(false);
    MemoryLogSink log;
    ScopedLogSink attach(log);
    EXPECT_FALSE(agent->setDestination({0, 0, 3}));
    EXPECT_TRUE(log.lines.empty());  // the floor may yet come, as during a scene load
    EXPECT_FALSE(agent->setDestination({1, 0, 3}));
    for (int i = 0; i < 10; ++i) world.frame(kStep);
    EXPECT_EQ(position(), (Vec3{0, 0, -3}));
    // A second request and ten more frames without a floor add up to one line, so repeated
    // attempts do not fill the log.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.contains("/Walker"));

    // The floor coming back lets the waiting agent plan and go.
    scene.find("/Floor")->setActive(true);
    // No new setDestination is needed: the agent remembers the request that failed and plans it
    // within one frame.
    world.frame(kStep);
    EXPECT_TRUE(agent->hasPath());
}

// Each run builds its own World, so nothing carries over from the first to the second.
TEST(NavAgentRepeatTest, TheSameWalkTwiceGivesTheSamePositionsFrameByFrame) {
    auto run = [] {
        World world;
        Scene& scene = world.createScene("cabin", 1);
        auto& floor = scene.createObject("Floor").addComponent<NavFloor>();
        // The first area ends at x = 3 and the second begins there, so the way to the destination
        // crosses a seam between two rectangles.
        floor.areas = {{{0, 0}, {6, 12}}, {{4, 5}, {2, 2}}};
        Object& seat = scene.createObject("Seat");
        seat.transform().setPosition({0.5f, 0.4f, 1});
        // A seat turned by 30 degrees lies across the grid's axes, so the repeat covers slanted
        // footprints too.
        seat.transform().setEulerAngles({0, 30, 0});
        seat.addComponent<NavObstacle>().size = {2, 0.8f, 0.6f};
        Object& walker = scene.createObject("Walker");
        walker.transform().setPosition({-1, 0, -5});
        auto& agent = walker.addComponent<NavAgent>();
        agent.setDestination({4.5f, 0, 5.5f});
        std::vector<Vec3> trail;
        for (int i = 0; i < 300; ++i) {
            world.frame(kStep);
            trail.push_back(walker.transform().position());
        }
        EXPECT_NEAR(distance(trail.back(), {4.5f, 0, 5.5f}), 0, 0.01f);
        return trail;
    };
    // Exact equality of all 300 positions, without tolerance: the smallest rounding difference
    // between runs fails the test.
    EXPECT_EQ(run(), run());
}

}  // namespace
