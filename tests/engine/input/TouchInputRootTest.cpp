// The touch input root: selection and drag run only while it is active; deactivating it lets
// go of whatever is held, and presses afterwards select nothing until it is active again.
#include <gtest/gtest.h>

#include "engine/input/Drag.h"
#include "engine/input/PointerDriver.h"
#include "engine/input/Selectable.h"
#include "engine/input/TouchInputRoot.h"
#include "engine/view/ScreenPoint.h"
#include "tests/engine/physics/PhysicsTestObjects.h"

using namespace engine;
using namespace testobjects;

namespace {

// Switches the root object off and on in the middle of a drag and checks what selection, drag and
// body do. The fixture builds an item ready to be dragged but leaves rootObject without a
// TouchInputRoot, so each test decides whether there is one. Fingers act through world.frame(),
// while deactivating the root must take effect immediately.
constexpr float kStep = 1.0f / 60;

class TouchInputRootTest : public ::testing::Test {
protected:
    TouchInputRootTest() {
        cameraLookingDown(scene);
        Object& o = box(scene, "item", {0, 0.5f, 0});
        body = &o.addComponent<Rigidbody>();
        // Kinematic, so the item stays exactly where it is let go instead of falling, and its
        // position can be compared exactly.
        body->setKinematic(true);
        selectable = &o.addComponent<Selectable>();
        selectable->deselected.add([this](const Finger&) { ++deselects; });
        drag = &o.addComponent<Drag>();
    }
    Vec2 screenOf(Vec3 world) { return engine::screenPointOf(world).value(); }

    // Declared before world so that it outlives it, as the deselected listener writes here.
    int deselects = 0;
    World world;
    Scene& scene = world.createScene("galley", 1);
    Object& rootObject = scene.createObject("touch input");
    Rigidbody* body = nullptr;
    Selectable* selectable = nullptr;
    Drag* drag = nullptr;
    PointerDriver finger{world.pointer()};
};

}  // namespace

TEST_F(TouchInputRootTest, DeactivatingTheRootStopsSelectionAndDrag) {
    rootObject.addComponent<TouchInputRoot>();
    finger.press(screenOf({0, 1, 0}));
    world.frame(kStep);
    finger.moveTo(screenOf({1, 1, 0}));
    world.frame(kStep);
    ASSERT_TRUE(selectable->isSelected());
    ASSERT_TRUE(drag->isHolding());

    // No frame runs between this call and the checks below: the selection, the drag and the hold
    // on the body all end within it, with a single deselected event.
    rootObject.setActive(false);
    EXPECT_FALSE(selectable->isSelected());
    EXPECT_EQ(deselects, 1);
    EXPECT_FALSE(drag->isHolding());
    EXPECT_FALSE(body->isHeld());
    Vec3 droppedAt = drag->transform().position();
    finger.moveTo(screenOf({3, 1, 0}));
    world.frame(kStep);
    EXPECT_EQ(drag->transform().position(), droppedAt) << "the finger no longer drags";
    finger.release();
    world.frame(kStep);
    // Aims at where the item lies now, about 1 m along X from its start, so a miss cannot explain
    // the lack of a selection.
    finger.press(screenOf(droppedAt));
    world.frame(kStep);
    EXPECT_FALSE(selectable->isSelected()) << "presses select nothing while the root is inactive";
    // Lifted before the root comes back, so that the press that follows is a new one.
    finger.release();
    world.frame(kStep);

    rootObject.setActive(true);
    finger.press(screenOf(droppedAt));
    world.frame(kStep);
    EXPECT_TRUE(selectable->isSelected());
}

TEST_F(TouchInputRootTest, WithoutARootNothingIsSelected) {
    finger.press(screenOf({0, 1, 0}));
    world.frame(kStep);
    // The same press selects the item in the test above, where the root exists.
    EXPECT_FALSE(selectable->isSelected());
}
