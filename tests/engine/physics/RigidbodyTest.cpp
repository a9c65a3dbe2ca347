// Rigid bodies: impulses, gravity on the fixed step, landing and coming to rest, staying out
// of static boxes, stacking, kinematic and held bodies, and waking when the support goes.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeQueries.h"
#include "tests/engine/physics/PhysicsTestObjects.h"

using namespace engine;
using namespace testobjects;

namespace {

// Builds crates, balls and bags over floors, walls and shelves, runs the world for a while and
// judges the bodies by position, velocity and sleep. The fixture's crate() and run() work on one
// shared world, while tests with a table of cases open a scene per case and unload it again.
// Expected heights follow from box sizes: a unit crate on a floor with its top at 0 has its centre
// at 0.5.
constexpr float kStep = 1.0f / 60;

class RigidbodyTest : public ::testing::Test {
protected:
    Rigidbody& crate(Vec3 at, Vec3 size = Vec3::one()) {
        return box(scene, "crate", at, size).addComponent<Rigidbody>();
    }
    void run(float seconds) {
        // t is summed in float, so run(1) takes 60 frames, or 61 if rounding leaves t just below
        // 1. Checks after it should not rest on an exact frame count.
        for (float t = 0; t < seconds; t += kStep) world.frame(kStep);
    }

    World world;
    Scene& scene = world.createScene("s", 1);
};

// How deep the body's collider sits in the obstacle's, 0 when apart.
float depthIn(const Rigidbody& body, const Object& obstacle) {
    // Reads the collider on each object itself, so both must carry one of their own; a body shaped
    // by a child's collider does not fit here.
    auto overlap = penetration(body.object().getComponent<Collider>()->worldShape(),
                               obstacle.getComponent<Collider>()->worldShape());
    return overlap ? overlap->depth : 0;
}

}  // namespace

TEST_F(RigidbodyTest, AnImpulseChangesVelocityByImpulseOverMass) {
    for (float mass : {1.0f, 2.0f, 0.5f}) {
        Rigidbody& body = crate({0, 5, 0});
        body.mass = mass;
        body.useGravity = false;
        body.setVelocity({0, 0, 1});
        // The impulse is added to the velocity at once, with no frame in between: 5 on 0.5 kg
        // gives 10 along x, and the 1 along z set before it stays.
        body.addImpulse({5, 0, 0});
        EXPECT_NEAR(body.velocity().x, 5 / mass, 1e-6) << mass << " kg";
        EXPECT_NEAR(body.velocity().z, 1, 1e-6) << mass << " kg";
        body.object().destroy();
        world.frame(kStep);
    }
}

TEST_F(RigidbodyTest, APushedBodySlidesAndComesToRestOnTheFloor) {
    floorSlab(scene);
    Rigidbody& body = crate({0, 0.5f, 0});
    run(1);
    ASSERT_TRUE(body.isSleeping()) << "a body set down on the floor settles";
    body.addImpulse({5, 0, 0});
    EXPECT_NEAR(body.velocity().x, 5, 1e-6);
    EXPECT_FALSE(body.isSleeping());
    run(0.2f);
    EXPECT_GT(body.velocity().x, 0.5f) << "still sliding";
    EXPECT_LT(body.velocity().x, 5) << "friction slows it";
    run(3);
    EXPECT_TRUE(body.isSleeping());
    EXPECT_EQ(body.velocity(), Vec3{});
    Vec3 p = body.transform().position();
    EXPECT_NEAR(p.y, 0.5f, 0.01f) << "resting on the floor's top";
    // Under a steady braking a, a start at 5 m/s slides 25 / (2a), so these bounds admit a between
    // about 3.1 and 8.3 m/s^2.
    EXPECT_GT(p.x, 1.5f);
    EXPECT_LT(p.x, 4);
}

TEST_F(RigidbodyTest, ALongStallRunsOnlySoManySteps) {
    Rigidbody& body = crate({0, 0, 0});
    body.useGravity = false;
    body.setVelocity({1, 0, 0});
    // At 1 m/s the distance equals the time simulated: without a cap this frame would run 120
    // steps and end at x = 2.
    world.frame(2.0f);  // two seconds in one frame
    EXPECT_NEAR(body.transform().position().x, PhysicsWorld::kMaxStepsPerFrame * PhysicsWorld::kFixedStep, 1e-4);
}

TEST_F(RigidbodyTest, BodiesStayOutOfStaticBoxes) {
    struct Case {
        const char* what;
        bool sphereBody;
        Vec3 start;
        Vec3 velocity;
    };
    // The wall's near face is at 3 - 0.15 = 2.85. At 20 m/s a body moves 0.33 in a step of 1/60 s,
    // more than the wall's thickness of 0.3.
    const Case cases[] = {
        {"a crate thrown at the wall", false, {0, 0.5f, 0}, {8, 0, 0}},
        {"a ball thrown at the wall", true, {0, 0.5f, 0}, {8, 0, 0}},
        {"a crate hurled at the wall", false, {0, 0.5f, 0}, {20, 0, 0}},
        {"a crate dropped on the tilted seat", false, {-3, 4, 0}, {0, 0, 0}},
        {"a ball dropped on the tilted seat", true, {-3, 4, 0}, {0, -3, 0}},
    };
    for (const Case& c : cases) {
        Scene& s = world.createScene(c.what, 2);
        floorSlab(s);
        Object& wall = box(s, "wall", {3, 1, 0}, {0.3f, 2, 4});
        Object& seat = box(s, "seat", {-3, 1, 0}, {1.5f, 0.3f, 1.5f});
        seat.transform().setEulerAngles({0, 0, 20});
        Object& thrown = c.sphereBody ? sphere(s, "thrown", c.start) : box(s, "thrown", c.start);
        Rigidbody& body = thrown.addComponent<Rigidbody>();
        body.setVelocity(c.velocity);
        float deepest = 0;
        for (int frame = 0; frame < 180; ++frame) {
            world.frame(kStep);
            // Measured after each frame, because a body could sink in and be pushed out again
            // before the end.
            deepest = std::max({deepest, depthIn(body, wall), depthIn(body, seat)});
        }
        EXPECT_LT(deepest, 0.01f) << c.what << ": sinking in is pushed out within the step";
        EXPECT_TRUE(body.isSleeping()) << c.what;
        EXPECT_LT(thrown.transform().position().x, 3 - 0.15f) << c.what << " stays on its side of the wall";
        EXPECT_GT(thrown.transform().position().y, 0.45f) << c.what << " stays above the floor";
        world.unloadScene(s);
    }
}

TEST_F(RigidbodyTest, ABodyBouncesALittleThenRests) {
    floorSlab(scene);
    Rigidbody& body = crate({0, 2.5f, 0});
    float lowest = 100, highestAfterImpact = 0;
    bool landed = false;
    for (int frame = 0; frame < 240; ++frame) {
        world.frame(kStep);
        float y = body.transform().position().y;
        // Landing is read from the first upward velocity, so a body that stopped dead would leave
        // `landed` false and highestAfterImpact at 0.
        if (!landed && body.velocity().y > 0) landed = true;
        if (landed) highestAfterImpact = std::max(highestAfterImpact, y);
        lowest = std::min(lowest, y);
    }
    EXPECT_TRUE(landed) << "it came back up";
    EXPECT_GT(highestAfterImpact, 0.52f);
    EXPECT_LT(highestAfterImpact, 0.7f) << "a small bounce, not a big one";
    EXPECT_GT(lowest, 0.3f);
    EXPECT_TRUE(body.isSleeping());
}

TEST_F(RigidbodyTest, ABodyDroppedOnAnotherRestsOnTop) {
    floorSlab(scene);
    Rigidbody& bottom = crate({0, 0.5f, 0});
    Rigidbody& top = crate({0.2f, 2.5f, 0}, {0.8f, 0.8f, 0.8f});
    top.mass = 0.5f;
    run(4);
    EXPECT_NEAR(bottom.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(top.transform().position().y, 1.4f, 0.03f);
    EXPECT_TRUE(top.isSleeping());
    EXPECT_TRUE(bottom.isSleeping());
}

TEST_F(RigidbodyTest, AStackOfThreeSettlesWithoutSinkingAndFallsAsleep) {
    floorSlab(scene);
    Vec3 bag{0.4f, 0.25f, 0.3f};
    Rigidbody& bottom = crate({0, 0.5f, 0}, bag);
    Rigidbody& middle = crate({-0.05f, 1.2f, 0}, bag);
    // The top bag's centre, at x = 0.2, lies past the middle bag's edge at -0.05 + 0.2 = 0.15, and
    // it is still expected to rest at height 0.625 rather than tip off.
    Rigidbody& top = crate({0.2f, 2, 0}, bag);
    float lowestBottom = 1;
    for (int frame = 0; frame < 240; ++frame) {
        world.frame(kStep);
        // The first second is left out, while the bags drop and land. At rest the bottom one's
        // centre is at half its height, 0.125, so the bound of 0.12 allows 0.005 of sinking.
        if (frame > 60) lowestBottom = std::min(lowestBottom, bottom.transform().position().y);
    }
    EXPECT_GT(lowestBottom, 0.12f) << "the weight above does not press the bottom bag into the floor";
    EXPECT_NEAR(middle.transform().position().y, 0.375f, 0.01f);
    EXPECT_NEAR(top.transform().position().y, 0.625f, 0.015f);
    for (Rigidbody* b : {&bottom, &middle, &top}) EXPECT_TRUE(b->isSleeping());
}

TEST_F(RigidbodyTest, ChildCollidersAreTheShapeOfTheBodyAbove) {
    floorSlab(scene);
    Object& bag = scene.createObject("bag");
    bag.transform().setPosition({0, 3, 0});
    Rigidbody& body = bag.addComponent<Rigidbody>();
    Object& bottom = bag.addChild(Object::create("bottom"));
    // The body's own object has no collider. The child's box is centred 1 below it and reaches
    // 0.25 further down, so the body comes to rest at 1.25.
    bottom.transform().setLocalPosition({0, -1, 0});
    bottom.addComponent<BoxCollider>().size = {1, 0.5f, 1};
    run(3);
    EXPECT_NEAR(bag.transform().position().y, 1.25f, 0.02f) << "the child's box rests on the floor";
    EXPECT_TRUE(body.isSleeping());
}

TEST_F(RigidbodyTest, KinematicAndHeldBodiesMoveOnlyWhereCodePutsThem) {
    Rigidbody& body = crate({0, 5, 0});
    body.setKinematic(true);
    body.addImpulse({5, 0, 0});
    EXPECT_EQ(body.velocity(), Vec3{}) << "impulses do not move a kinematic body";
    run(1);
    EXPECT_EQ(body.transform().position(), (Vec3{0, 5, 0}));

    body.setKinematic(false);
    // Held is a state apart from kinematic: isKinematic() is false here, and the body is still not
    // simulated.
    body.setHeld(true);
    EXPECT_FALSE(body.isKinematic());
    EXPECT_FALSE(body.isSimulated());
    run(1);
    EXPECT_EQ(body.transform().position(), (Vec3{0, 5, 0}));
    body.setHeld(false);
    run(0.5f);
    EXPECT_LT(body.transform().position().y, 4) << "let go, it falls again";
}

TEST_F(RigidbodyTest, AKinematicBodyPushesDynamicOnesAside) {
    floorSlab(scene);
    Rigidbody& bag = crate({0, 0.5f, 0});
    Object& trolley = box(scene, "trolley", {-2, 0.5f, 0});
    trolley.addComponent<Rigidbody>().setKinematic(true);
    run(1);
    ASSERT_TRUE(bag.isSleeping());
    for (int frame = 0; frame < 60; ++frame) {
        // Moves at 3 m/s and ends at -2 + 59 * 0.05 = 0.95. Touching unit boxes have centres 1
        // apart, so the check below tolerates an overlap of less than 0.05.
        trolley.transform().setPosition({-2 + frame * 0.05f, 0.5f, 0});
        world.frame(kStep);
    }
    EXPECT_GT(bag.transform().position().x, trolley.transform().position().x + 0.95f);
}

TEST_F(RigidbodyTest, ASleepingBodyWakesWhenItsSupportGoesOrCodeMovesIt) {
    Object& shelf = box(scene, "shelf", {0, 1, 0}, {2, 0.2f, 2});
    Rigidbody& bag = crate({0, 1.6f, 0});
    run(1);
    ASSERT_TRUE(bag.isSleeping());
    // The shelf's top is at 1.1 and nothing lies beneath it, so half a second of falling takes the
    // bag down by more than 1.2, well below 1.
    shelf.getComponent<Collider>()->setEnabled(false);
    run(0.5f);
    EXPECT_FALSE(bag.isSleeping());
    EXPECT_LT(bag.transform().position().y, 1);

    Object& ledge = box(scene, "ledge", {5, 1, 0}, {2, 0.2f, 2});
    Rigidbody& onLedge = crate({5, 1.6f, 0});
    run(1);
    ASSERT_TRUE(onLedge.isSleeping());
    ledge.transform().setPosition({5, -10, 0});  // moved away by code, not switched off
    run(0.5f);
    EXPECT_LT(onLedge.transform().position().y, 1);

    box(scene, "step", {-5, 0, 0}, {2, 0.2f, 2});
    Rigidbody& onStep = crate({-5, 0.6f, 0});
    run(1);
    ASSERT_TRUE(onStep.isSleeping());
    // In 0.3 s the crate falls a little under half a metre, so it is still in the air above the
    // step, and awake, when checked.
    onStep.transform().setPosition({-5, 3, 0});  // picked up by code
    run(0.3f);
    EXPECT_FALSE(onStep.isSleeping());
    EXPECT_LT(onStep.transform().position().y, 3);
}

// Each frame rate needs a world of its own, so this one has no fixture.
TEST(RigidbodyFixedStepTest, FallsUnderGravityOnTheFixedStepWhateverTheFrameRate) {
    auto dropFor = [](float frameSeconds) {
        World w;
        Scene& s = w.createScene("s", 1);
        Rigidbody& body = box(s, "crate", {0, 100, 0}).addComponent<Rigidbody>();
        // Rounded, not truncated: 1 / frameSeconds in float may come out just under 60, and a cast
        // alone would then run 59 frames.
        for (int i = 0; i < static_cast<int>(std::lround(1 / frameSeconds)); ++i) w.frame(frameSeconds);
        return body.transform().position().y;
    };
    float at60 = dropFor(1.0f / 60);
    // Semi-implicit steps of 1/60 s: the distance is g t^2 / 2 plus half a step's worth.
    EXPECT_NEAR(100 - at60, 9.81f * 0.5f * (1 + 1.0f / 60), 1e-3);
    // At 30 frames a second a frame has to run two steps, and at 120 a step is due in every other
    // frame, so time left over must carry on to the next frame.
    EXPECT_NEAR(dropFor(1.0f / 30), at60, 1e-4);
    EXPECT_NEAR(dropFor(1.0f / 120), at60, 1e-4);
}
