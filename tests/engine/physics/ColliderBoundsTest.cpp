// Collider bounds: the world box around a turned, scaled collider, through the parent chain,
// and the rigid body a collider belongs to.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestObjects.h"
#include "tests/kit/Near.h"

using namespace engine;
using namespace testobjects;

using testkit::expectNear;

namespace {

class ColliderBoundsTest : public ::testing::Test {
protected:
    World world;
    // Obtained from world, so it must stay declared after it.
    Scene& scene = world.createScene("s", 1);
};

}  // namespace

TEST_F(ColliderBoundsTest, BoundsEncloseTheTurnedScaledBox) {
    Object& o = box(scene, "crate", {1, 2, 3}, {2, 1, 1});
    auto& collider = *o.getComponent<BoxCollider>();
    collider.center = {1, 0, 0};
    o.transform().setLocalScale({1, 2, 1});
    o.transform().setEulerAngles({0, 90, 0});  // local +X now points along world -Z
    // Scale comes first: the size becomes 2 x 2 x 1, then the quarter turn swaps x and z to give 1
    // x 2 x 2. The collider's offset of 1 along local x ends up along -Z, moving the centre from z
    // = 3 to z = 2.
    Bounds b = collider.bounds();
    expectNear(b.center, {1, 2, 2}, 1e-4, "centre");
    expectNear(b.size(), {1, 2, 2}, 1e-4, "size");
    expectNear(b.extents, {0.5f, 1, 1}, 1e-4, "extents");
    expectNear(b.min(), {0.5f, 1, 1}, 1e-4, "min");
    EXPECT_EQ(collider.size, (Vec3{2, 1, 1})) << "the box's own size is not changed by its transform";

    o.transform().setEulerAngles({0, 45, 0});
    // The enclosing width of a turned rectangle is length x cos + width x sin. At 45 degrees both
    // factors are the square root of 0.5, giving about 2.12 on either axis.
    float diagonal = (2 + 1) * std::sqrt(0.5f);  // a 2 x 1 footprint turned 45 degrees
    EXPECT_NEAR(collider.bounds().size().x, diagonal, 1e-4);
    EXPECT_NEAR(collider.bounds().size().z, diagonal, 1e-4);
}

TEST_F(ColliderBoundsTest, BoundsFollowTheParentChain) {
    Object& cabin = scene.createObject("cabin");
    cabin.transform().setPosition({10, 0, 0});
    cabin.transform().setLocalScale({2, 2, 2});
    auto seatObject = Object::create("seat");
    seatObject->transform().setLocalPosition({0, 1, 0});
    auto& seatBox = seatObject->addComponent<BoxCollider>();
    auto& seatBall = seatObject->addComponent<SphereCollider>();
    seatBall.radius = 0.25f;
    // The local position set before attaching is kept and now counts in the cabin's space: 1 m up
    // at scale 2 becomes y = 2.
    cabin.addChild(std::move(seatObject));
    expectNear(seatBox.bounds().center, {10, 2, 0}, 1e-4, "box centre");
    expectNear(seatBox.bounds().size(), {2, 2, 2}, 1e-4, "box size");
    seatBall.transform().setLocalScale({1, 3, 1});  // a sphere takes its largest scale: 6 in all
    expectNear(seatBall.bounds().extents, {1.5f, 1.5f, 1.5f}, 1e-4, "sphere extents");
}

TEST_F(ColliderBoundsTest, BoundsFollowEveryLaterMoveOfTheColliderItsParentsAndItsOwnFields) {
    Object& trolley = scene.createObject("trolley");
    auto drawer = Object::create("drawer");
    auto& box = drawer->addComponent<BoxCollider>();
    auto& ball = drawer->addComponent<SphereCollider>();
    trolley.addChild(std::move(drawer));
    Transform& drawerPlace = box.transform();
    // Bounds are asked for before the first change and after each one, so a result kept from an
    // earlier call would show up as a wrong value.
    expectNear(box.bounds().center, {0, 0, 0}, 1e-4, "at first");

    trolley.transform().setPosition({3, 0, 0});
    expectNear(box.bounds().center, {3, 0, 0}, 1e-4, "the parent moved");
    trolley.transform().setLocalScale({2, 2, 2});
    expectNear(box.bounds().extents, {1, 1, 1}, 1e-4, "the parent grew");
    drawerPlace.setLocalPosition({0, 0, 1});
    // The local step of 1 is doubled by the parent's scale, hence z = 2.
    expectNear(box.bounds().center, {3, 0, 2}, 1e-4, "the drawer slid out");
    trolley.transform().setEulerAngles({0, 90, 0});
    // A quarter turn about Y carries the drawer's offset of 2 from +Z to +X, so 3 + 2 = 5.
    expectNear(box.bounds().center, {5, 0, 0}, 1e-4, "the parent turned");
    box.size = {1, 3, 1};
    // Half of 3 times the parent's scale of 2 is 3.
    expectNear(box.bounds().extents, {1, 3, 1}, 1e-4, "the box's size was set");
    box.center = {0, 1, 0};
    // The local centre is scaled too: 1 x 2 = 2 above the drawer.
    expectNear(box.bounds().center, {5, 2, 0}, 1e-4, "the box's centre was set");
    ball.radius = 2;
    expectNear(ball.bounds().extents, {4, 4, 4}, 1e-4, "the sphere's radius was set");
}

TEST_F(ColliderBoundsTest, AColliderBelongsToTheNearestEnabledBodyAbove) {
    Object& trolley = scene.createObject("trolley");
    auto& trolleyBody = trolley.addComponent<Rigidbody>();
    Object& drawer = trolley.addChild(Object::create("drawer"));
    Object& handle = drawer.addChild(Object::create("handle"));
    auto& handleBox = handle.addComponent<BoxCollider>();
    EXPECT_EQ(handleBox.attachedRigidbody(), &trolleyBody);
    auto& drawerBody = drawer.addComponent<Rigidbody>();
    // The body is looked up afresh: one added later, but nearer in the chain, takes over.
    EXPECT_EQ(handleBox.attachedRigidbody(), &drawerBody);
    drawerBody.setEnabled(false);
    // A disabled body is passed over and does not end the search, so the collider falls back to
    // the next one above.
    EXPECT_EQ(handleBox.attachedRigidbody(), &trolleyBody);
    trolleyBody.setEnabled(false);
    EXPECT_EQ(handleBox.attachedRigidbody(), nullptr);
}
