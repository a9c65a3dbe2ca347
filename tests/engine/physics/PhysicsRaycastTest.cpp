// Ray casts: the nearest hit within the layer mask and the distance, turned and scaled
// shapes, and what a ray never hits (inactive objects, disabled colliders, shapes it starts in).
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestObjects.h"

using namespace engine;
using namespace testobjects;

namespace {

// Places boxes and spheres at known spots, casts rays at them and compares the hit with distances
// worked out by hand. Most rays run from the origin along +Z, so a unit box centred at z = 5 is
// met at 4.5. Physics::raycast takes no scene, and no frame is run in these tests, so a cast must
// see objects as they stand at that moment, including changes made just before it.
const Ray kAlongZ{{0, 0, 0}, {0, 0, 1}};

class PhysicsRaycastTest : public ::testing::Test {
protected:
    World world;
    Scene& scene = world.createScene("s", 1);
};

}  // namespace

TEST_F(PhysicsRaycastTest, ReturnsTheNearestHitOnTheLayersOfTheMask) {
    box(scene, "near", {0, 0, 2}).setLayer(3);
    box(scene, "middle", {0, 0, 5}).setLayer(1);
    box(scene, "far", {0, 0, 8}).setLayer(1);
    struct Case {
        std::uint32_t mask;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    // Front faces lie at 1.5, 4.5 and 7.5. Mask 1 skips "near" on layer 3 and finds "middle"
    // before "far"; adding layer 3 brings "near" back; layers 0 and 7 hold nothing here.
    const Case cases[] = {
        {Physics::kAllLayers, "near", 1.5f},
        {Physics::layerMask({{1}}), "middle", 4.5f},
        {Physics::layerMask({{1}, {3}}), "near", 1.5f},
        {Physics::layerMask({{0}, {7}}), nullptr, 0},
    };
    for (const Case& c : cases) {
        auto hit = Physics::raycast(kAlongZ, std::numeric_limits<float>::infinity(), c.mask);
        if (!c.expected) {
            EXPECT_FALSE(hit) << "mask " << c.mask;
            // Without a hit there is nothing to dereference below.
            continue;
        }
        ASSERT_TRUE(hit) << "mask " << c.mask;
        EXPECT_EQ(hit->object->name(), c.expected);
        EXPECT_EQ(&hit->collider->object(), hit->object);
        EXPECT_NEAR(hit->distance, c.distance, 1e-5);
        // The ray starts at z = 0 with a direction of length 1, so the point's z equals the
        // distance.
        EXPECT_NEAR(hit->point.z, c.distance, 1e-5);
        EXPECT_NEAR(hit->normal.z, -1, 1e-5);
    }
}

TEST_F(PhysicsRaycastTest, StopsAtTheMaximumDistance) {
    box(scene, "wall", {0, 0, 5});
    // The wall's front face is at 4.5: a reach of 4.4 falls just short of it and 4.6 just passes
    // it.
    EXPECT_FALSE(Physics::raycast(kAlongZ, 4.4f));
    EXPECT_TRUE(Physics::raycast(kAlongZ, 4.6f));
}

TEST_F(PhysicsRaycastTest, ARotatedBoxIsHitWhereItsTurnedShapeLies) {
    // A plank 4 m long along X, turned a quarter about Y so that it runs along Z.
    Object& plank = box(scene, "plank", {0, 0, 0}, {4, 0.2f, 0.2f});
    Ray acrossX{{-5, 0, 1.5f}, {1, 0, 0}};
    EXPECT_FALSE(Physics::raycast(acrossX)) << "unturned, the plank does not reach z = 1.5";
    // The plank now covers z from -2 to 2 and is 0.2 thick along X, so a ray from x = -5 meets it
    // at x = -0.1, after 4.9.
    plank.transform().setEulerAngles({0, 90, 0});
    auto hit = Physics::raycast(acrossX);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.9f, 1e-4);
    EXPECT_NEAR(hit->normal.x, -1, 1e-4);

    // Turned 45 degrees about Z, a unit cube's corner points at a ray coming down.
    Object& diamond = box(scene, "diamond", {10, 0, 0});
    diamond.transform().setEulerAngles({0, 0, 45});
    auto down = Physics::raycast({{10, 5, 0}, {0, -1, 0}});
    ASSERT_TRUE(down);
    EXPECT_EQ(down->object, &diamond);
    // Half the diagonal of a unit square is the root of 0.5, about 0.707, so the corner is met
    // after about 4.293; an unturned cube would give 4.5.
    EXPECT_NEAR(down->distance, 5 - std::sqrt(0.5f), 1e-4);
}

TEST_F(PhysicsRaycastTest, ScaledShapesAreHitAtTheirScaledSurface) {
    Object& ball = sphere(scene, "ball", {0, 0, 10}, 0.5f);
    ball.transform().setLocalScale({1, 4, 2});  // a sphere keeps its largest scale
    Object& crate = box(scene, "crate", {0, 3, 10});
    crate.transform().setLocalScale({1, 1, 6});
    auto ballHit = Physics::raycast(kAlongZ);
    ASSERT_TRUE(ballHit);
    // The radius is 0.5 * 4 = 2, so the surface is at 10 - 2 = 8; using the Z scale of 2 would
    // give 9.
    EXPECT_NEAR(ballHit->distance, 8, 1e-4);
    auto crateHit = Physics::raycast({{0, 3, 0}, {0, 0, 1}});
    ASSERT_TRUE(crateHit);
    // Six deep, the crate starts 3 before its centre, at 10 - 3 = 7. It spans y = 2.5 to 3.5,
    // above the ball's top at 2, so this ray meets only the crate.
    EXPECT_NEAR(crateHit->distance, 7, 1e-4);
}

TEST_F(PhysicsRaycastTest, TriggersAndCollidersOnChildrenAreHit) {
    Object& seat = scene.createObject("seat");
    seat.transform().setPosition({0, 0, 4});
    auto cushion = Object::create("cushion");
    cushion->addComponent<BoxCollider>().isTrigger = true;
    Object& child = seat.addChild(std::move(cushion));
    auto hit = Physics::raycast(kAlongZ);
    ASSERT_TRUE(hit);
    // The hit names the object that carries the collider, not the parent it hangs from.
    EXPECT_EQ(hit->object, &child);
}

TEST_F(PhysicsRaycastTest, NeverHitsWhatDoesNotTakePart) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(Object& target);
    };
    const Case cases[] = {
        {"an inactive object", [](Object& o) { o.setActive(false); }},
        {"a disabled collider", [](Object& o) { o.getComponent<Collider>()->setEnabled(false); }},
        {"an object being destroyed", [](Object& o) { o.destroy(); }},
        {"a shape the ray starts in",
         [](Object& o) {
             // The box now spans z = -0.3 to 0.7 and so contains the ray's origin.
             o.transform().setPosition({0, 0, 0.2f});
         }},
    };
    for (const Case& c : cases) {
        Scene& s = world.createScene(c.what, 2);
        Object& target = box(s, "target", {0, 0, 3});
        // Unchanged, the target would be hit first at 2.5; reaching this box proves that the ray
        // passed through it.
        box(s, "behind", {0, 0, 6});
        c.change(target);
        auto hit = Physics::raycast(kAlongZ);
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(hit->object->name(), "behind") << c.what;
        // Casts are not tied to a scene, so this case's boxes must be gone before the next one
        // casts.
        world.unloadScene(s);
    }
}

TEST_F(PhysicsRaycastTest, ASphereStartedInIsNotHitButOneAheadIs) {
    // The origin is its centre, so the ray leaves through its surface at z = 1; that exit must not
    // count, and the first hit is "ahead" at 5 - 1 = 4.
    sphere(scene, "around", {0, 0, 0}, 1);
    sphere(scene, "ahead", {0, 0, 5}, 1);
    auto hit = Physics::raycast(kAlongZ);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "ahead");
    EXPECT_NEAR(hit->distance, 4, 1e-5);
    EXPECT_NEAR(hit->normal.z, -1, 1e-5);
}
