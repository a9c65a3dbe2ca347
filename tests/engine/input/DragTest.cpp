// Drag: the selected object follows its finger on the scene's plane, keeping its grab offset;
// its rigid body is held while dragged and back to its own kinematic state, at rest, on release.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Drag.h"
#include "engine/input/PointerDriver.h"
#include "engine/input/Selectable.h"
#include "engine/input/TouchInputRoot.h"
#include "engine/view/ScreenPoint.h"
#include "tests/engine/physics/PhysicsTestObjects.h"
#include "tests/kit/Near.h"

using namespace engine;
using namespace testobjects;

using testkit::expectNear;

namespace {

// Drives a Drag from end to end with a simulated finger and checks where its object ends up. The
// fixture's camera, touch input root and floor are in place before a test adds its piece. World
// points are projected to screen points for the finger, and the next world.frame() turns that
// input into selection and movement. Because input goes in as projected world points, expected
// positions can be written in world units.
constexpr float kStep = 1.0f / 60;

class DragTest : public ::testing::Test {
protected:
    DragTest() {
        cameraLookingDown(scene);
        scene.createObject("touch input").addComponent<TouchInputRoot>();
        floorSlab(scene);
    }
    // A food piece resting on the floor: a box with a body, a Selectable and a Drag.
    Drag& piece(Vec3 at) {
        Object& o = box(scene, "piece", at, {0.4f, 0.4f, 0.4f});
        o.addComponent<Rigidbody>();
        o.addComponent<Selectable>();
        // Drag goes on last: it looks for a Selectable as it is added and warns if there is none,
        // as the last test shows.
        return o.addComponent<Drag>();
    }
    Vec2 screenOf(Vec3 world) { return engine::screenPointOf(world).value(); }

    // Declared before scene and finger, since both are initialised from it and members are built
    // in declaration order.
    World world;
    Scene& scene = world.createScene("galley", 1);
    PointerDriver finger{world.pointer()};
};

}  // namespace

TEST_F(DragTest, ADraggedBodyFollowsTheFingerOnTheHorizontalPlaneThroughItsGrabPoint) {
    Drag& drag = piece({0, 0.2f, 0});
    Rigidbody& body = *drag.object().getComponent<Rigidbody>();
    world.frame(kStep);
    finger.press(screenOf({0, 0.2f, 0}));
    world.frame(kStep);
    EXPECT_TRUE(drag.isHolding());
    EXPECT_TRUE(body.isHeld());
    // Each target is checked after a single frame, so the body must arrive at once, with no
    // smoothing or lag. All targets keep y = 0.2 because the plane is horizontal.
    for (Vec3 to : {Vec3{1, 0.2f, 0}, Vec3{2, 0.2f, 1.5f}, Vec3{-1, 0.2f, -2}}) {
        finger.moveTo(screenOf(to));
        world.frame(kStep);
        expectNear(drag.transform().position(), to, 1e-3);
    }
    for (int i = 0; i < 30; ++i) world.frame(kStep);
    expectNear(drag.transform().position(), {-1, 0.2f, -2}, 1e-3);  // held bodies do not fall
    finger.release();
    // The release only reaches the drag when a frame runs, so the checks have to come after it.
    world.frame(kStep);
    EXPECT_FALSE(drag.isHolding());
    EXPECT_FALSE(body.isHeld());
    EXPECT_FALSE(body.isKinematic());
    // Compared exactly: in the frame that lets go, neither the drag nor a step of falling may
    // leave any speed behind.
    EXPECT_EQ(body.velocity(), Vec3{}) << "let go at rest, not thrown";
}

TEST_F(DragTest, TheObjectKeepsItsOffsetFromTheFinger) {
    Drag& drag = piece({0, 0.2f, 0});
    finger.press(screenOf({0.15f, 0.2f, 0.1f}));  // near a corner of its top
    world.frame(kStep);
    // The finger moves 1 m along X from its off-centre grab, so the centre goes from x = 0 to 1,
    // not to 1.15, and z stays 0 although the finger is at 0.1.
    finger.moveTo(screenOf({1.15f, 0.2f, 0.1f}));
    world.frame(kStep);
    expectNear(drag.transform().position(), {1, 0.2f, 0}, 1e-3);
}

TEST_F(DragTest, AFixedPlaneCarriesTheObjectAtThePlanesHeight) {
    Drag& drag = piece({0, 0.2f, 0});
    drag.planeThroughGrabPoint = false;
    // Only the height of this point shows in the result: the piece rises to y = 1.1 while X and Z
    // come from the finger.
    drag.planePoint = {0, 1.1f, 0};
    finger.press(screenOf({0, 0.4f, 0}));
    world.frame(kStep);
    // The finger has not moved yet; the press alone lifts the piece from 0.2 to the plane.
    EXPECT_NEAR(drag.transform().position().y, 1.1f, 1e-4);
    finger.moveTo(screenOf({2, 1.1f, 1}));
    world.frame(kStep);
    expectNear(drag.transform().position(), {2, 1.1f, 1}, 1e-3);
}

TEST_F(DragTest, AKinematicBodyIsKinematicAgainAfterTheDrag) {
    Drag& drag = piece({0, 0.2f, 0});
    Rigidbody& body = *drag.object().getComponent<Rigidbody>();
    // Set before the press, so that the drag has a state other than the default to give back.
    body.setKinematic(true);
    finger.press(screenOf({0, 0.2f, 0}));
    world.frame(kStep);
    finger.moveTo(screenOf({1, 0.2f, 0}));
    world.frame(kStep);
    finger.release();
    world.frame(kStep);
    EXPECT_TRUE(body.isKinematic());
    EXPECT_FALSE(body.isHeld());
    for (int i = 0; i < 10; ++i) world.frame(kStep);
    expectNear(drag.transform().position(), {1, 0.2f, 0}, 1e-3);
}

TEST_F(DragTest, ADragSwitchedOnBySelectingStartsAtOnceAndOneSwitchedOffStops) {
    // Like a meal item: kinematic at rest, its select handler switches the drag on and makes
    // the body dynamic; its deselect handler undoes both.
    Drag& drag = piece({0, 0.2f, 0});
    Rigidbody& body = *drag.object().getComponent<Rigidbody>();
    Selectable& selectable = *drag.object().getComponent<Selectable>();
    body.setKinematic(true);
    // Off before the press, so holding can only begin through the select handler, within the same
    // frame as the press.
    drag.setEnabled(false);
    selectable.selected.add([&](const Finger&) {
        drag.setEnabled(true);
        body.setKinematic(false);
    });
    selectable.deselected.add([&](const Finger&) {
        drag.setEnabled(false);
        body.setKinematic(true);
    });
    finger.press(screenOf({0, 0.2f, 0}));
    world.frame(kStep);
    EXPECT_TRUE(drag.isHolding());
    finger.moveTo(screenOf({1, 0.2f, 0}));
    world.frame(kStep);
    expectNear(drag.transform().position(), {1, 0.2f, 0}, 1e-3);
    world.frame(kStep);
    expectNear(drag.transform().position(), {1, 0.2f, 0}, 1e-3);  // dynamic now, but held

    // Switched off with the finger still down; the hold must end inside this call, since no frame
    // runs before the checks.
    drag.setEnabled(false);
    EXPECT_FALSE(drag.isHolding());
    EXPECT_FALSE(body.isHeld());
    finger.moveTo(screenOf({2, 0.2f, 0}));
    world.frame(kStep);
    // The body is dynamic and free now, so the bound leaves 1 cm for the simulation to shift it,
    // while following the finger would bring it to x = 2.
    EXPECT_LT(drag.transform().position().x, 1.01f) << "a switched-off drag does not follow";
}

TEST_F(DragTest, WithoutASelectableADragWarnsAndNeverMoves) {
    Object& lonely = box(scene, "lonely", {0, 0.2f, 0}, {0.4f, 0.4f, 0.4f});
    MemoryLogSink said;
    // The sink listens only while the Drag is added, so the warning must come from adding it. It
    // is a local passed by address and has to be removed before the test ends.
    Log::addSink(&said);
    Drag& drag = lonely.addComponent<Drag>();
    Log::removeSink(&said);
    EXPECT_TRUE(said.contains("/lonely has no Selectable"));
    finger.press(screenOf({0, 0.2f, 0}));
    world.frame(kStep);
    finger.moveTo(screenOf({1, 0.2f, 0}));
    world.frame(kStep);
    EXPECT_FALSE(drag.isHolding());
    expectNear(lonely.transform().position(), {0, 0.2f, 0}, 1e-3);
}
