// Touch selection: a press picks the Selectable under the finger, lifting deselects; one
// press reported as mouse and touch selects once; presses the UI took, layers outside the
// root's, disabled selectables and empty space select nothing; each finger holds its own.
#include <gtest/gtest.h>

#include "engine/input/PointerDriver.h"
#include "engine/input/Selectable.h"
#include "engine/input/TouchInputRoot.h"
#include "engine/view/ScreenPoint.h"
#include "tests/engine/physics/PhysicsTestObjects.h"

using namespace engine;
using namespace testobjects;

namespace {

// Presses simulated fingers on boxes seen from above and compares the resulting event lines with
// the expected ones in exact order. Boxes made by selectableBox() write "select" and "deselect"
// lines into the fixture's shared events list, and Pinged adds its own lines there, so one vector
// shows both which events came and in what order. Input set on the pointer takes effect at the
// next world.frame(), which is why presses and releases are each followed by a frame before their
// results are checked.
constexpr float kStep = 1.0f / 60;

// Answers the scene operation "Ping" by writing a line, as a scene-set listener would reach it.
class Pinged : public Component {
    ENGINE_COMPONENT(Pinged)
public:
    explicit Pinged(std::vector<std::string>& lines) : lines_(lines) {}
    // Returns true only when the operation was handled; any other name is refused and leaves the
    // list untouched.
    bool call(std::string_view operation) override {
        if (operation != "Ping") return false;
        lines_.push_back("ping " + object().name());
        return true;
    }

private:
    // Held by reference, so the vector must outlive the component; the fixture ensures this by
    // declaring events before world.
    std::vector<std::string>& lines_;
};

class SelectionTest : public ::testing::Test {
protected:
    SelectionTest() { cameraLookingDown(scene); }

    // A one-metre box on the floor with a Selectable whose events write to `events`.
    Selectable& selectableBox(const std::string& name, Vec3 at, int layer = 0) {
        // With the box's centre at y = 0.5 its top lies at y = 1, which is why the tests aim their
        // presses at that height.
        Object& o = box(scene, name, at);
        o.setLayer(layer);
        return listenTo(o.addComponent<Selectable>());
    }
    Selectable& listenTo(Selectable& s) {
        // Copied into each listener, so a line can still be written without reaching back to the
        // object.
        std::string name = s.object().name();
        s.selected.add([this, name](const Finger&) { events.push_back("select " + name); });
        s.deselected.add([this, name](const Finger&) { events.push_back("deselect " + name); });
        return s;
    }
    Vec2 screenOf(Vec3 world) { return engine::screenPointOf(world).value(); }

    std::vector<std::string> events;  // first in, last out: listeners still write while the world goes
    World world;
    Scene& scene = world.createScene("cabin", 1);
    // Created by its member initialiser, before the constructor body adds the camera, so the root
    // has to cope with being added to a scene without one.
    TouchInputRoot& root = scene.createObject("touch input").addComponent<TouchInputRoot>();
};

}  // namespace

TEST_F(SelectionTest, APressSelectsTheObjectUnderTheFingerAndLiftingItDeselects) {
    using Device = PointerDriver::Device;
    // The same story must give the same events whether the press arrives as mouse, touch or both
    // at once.
    for (Device device : {Device::Mouse, Device::Touch, Device::TouchAndMouse}) {
        events.clear();
        Selectable& door = selectableBox("door", {2, 0.5f, 1});
        selectableBox("other", {-2, 0.5f, 1});
        PointerDriver finger(world.pointer(), device);
        finger.press(screenOf({2, 1, 1}));
        world.frame(kStep);
        EXPECT_TRUE(door.isSelected());
        // Two more frames with the finger still down: a held press must not raise selected again.
        world.frame(kStep);
        world.frame(kStep);
        EXPECT_EQ(events, (std::vector<std::string>{"select door"})) << "held is still the one press";
        finger.release();
        world.frame(kStep);
        EXPECT_FALSE(door.isSelected());
        EXPECT_EQ(events, (std::vector<std::string>{"select door", "deselect door"}));
        // The next pass builds boxes with the same names in the same places, so both are cleared
        // away and a frame is run before it starts.
        door.object().destroy();
        scene.find("/other")->destroy();
        world.frame(kStep);
    }
}

TEST_F(SelectionTest, SceneSetActionsRunAfterTheCodeListeners) {
    Selectable& door = selectableBox("door", {0, 0.5f, 0});
    Object& bin = scene.createObject("bin");
    bin.addComponent<Pinged>(events);
    door.selectActions.push_back({&bin, "", "Ping"});
    door.deselectActions.push_back({&bin, "Pinged", "Ping"});
    PointerDriver finger(world.pointer());
    finger.press(screenOf({0, 1, 0}));
    world.frame(kStep);
    finger.release();
    world.frame(kStep);
    // Each event gives the code listener's line first and the action's line second, for selecting
    // and deselecting alike.
    EXPECT_EQ(events, (std::vector<std::string>{"select door", "ping bin", "deselect door", "ping bin"}));
}

TEST_F(SelectionTest, APressAndABeganTouchInTheSameFrameSelectOnce) {
    Selectable& seat = selectableBox("seat", {0, 0.5f, 0});
    // The state is filled by hand rather than through a PointerDriver, to put a mouse press and a
    // touch with its own id at one point in one frame.
    PointerState& pointer = world.pointer();
    Vec2 at = screenOf({0, 1, 0});
    pointer.buttonDown = pointer.buttonHeld = true;
    pointer.position = at;
    pointer.addTouch({7, TouchPhase::Began, at});
    world.frame(kStep);
    EXPECT_TRUE(seat.isSelected());
    pointer.buttonUp = true;
    pointer.buttonHeld = false;
    // Relies on the touch added above still being the first in the list after the frame.
    pointer.touches[0].phase = TouchPhase::Ended;
    world.frame(kStep);
    EXPECT_EQ(events, (std::vector<std::string>{"select seat", "deselect seat"}));
}

TEST_F(SelectionTest, APressTheUiTookSelectsNothing) {
    Selectable& seat = selectableBox("seat", {0, 0.5f, 0});
    PointerDriver finger(world.pointer(), PointerDriver::Device::TouchAndMouse);
    finger.press(screenOf({0, 1, 0}));
    // Set after the press but before the frame that would act on it.
    world.pointer().pressTakenByUi = true;
    world.frame(kStep);
    // A second frame with the finger still down: a press that was refused must not select late.
    world.frame(kStep);
    EXPECT_FALSE(seat.isSelected());
    finger.release();
    world.frame(kStep);
    // The test never clears pressTakenByUi itself, so this also checks that the mark does not
    // carry over to a new press.
    finger.press(screenOf({0, 1, 0}));
    world.frame(kStep);
    EXPECT_TRUE(seat.isSelected()) << "the next press, not taken, selects";
}

TEST_F(SelectionTest, OnlyTheRootsLayersArePickedAndTheNearestColliderThereDecides) {
    // Narrows picking to layer 10 alone; the later steps move objects in and out of that layer and
    // tap the same spots again.
    root.layers = {Layer{10}};
    Selectable& closedBin = selectableBox("closed bin", {-2, 0.5f, 0}, 0);
    selectableBox("open bin", {2, 0.5f, 0}, 10);
    box(scene, "net", {-2, 3, 0}, {2, 0.1f, 2}).setLayer(0);    // outside the layers: the ray passes
    box(scene, "shelf", {2, 3, 0}, {2, 0.1f, 2}).setLayer(10);  // inside them, with nothing to pick
    PointerDriver finger(world.pointer());
    // A full press and release, each with its own frame, so a successful tap adds exactly two
    // events.
    auto tap = [&](Vec3 at) {
        finger.press(screenOf(at));
        world.frame(kStep);
        finger.release();
        world.frame(kStep);
    };
    tap({-2, 1, 0});
    EXPECT_TRUE(events.empty()) << "layer 0 is not among the root's layers";
    tap({2, 1, 0});
    EXPECT_TRUE(events.empty()) << "the shelf above the open bin is hit first";
    // Off layer 10 the shelf no longer stops the ray, and the same tap now reaches the open bin
    // below it.
    scene.find("/shelf")->setLayer(0);
    tap({2, 1, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"select open bin", "deselect open bin"}));
    closedBin.object().setLayer(10);
    tap({-2, 1, 0});
    // Two events from the open bin and two from the closed one. The net above the closed bin is
    // still on layer 0 and does not block it.
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(SelectionTest, AColliderOnAChildPicksTheSelectableAbove) {
    Object& tray = scene.createObject("tray");
    tray.transform().setPosition({1, 0, 1});
    // The tray has the Selectable but no collider; only the cup below it in the tree can be hit,
    // so the pick has to climb from the cup to its parent.
    Selectable& selectable = listenTo(tray.addComponent<Selectable>());
    Object& cup = tray.addChild(Object::create("cup"));
    cup.transform().setLocalPosition({0, 0.5f, 0});
    cup.addComponent<BoxCollider>();
    PointerDriver finger(world.pointer());
    finger.press(screenOf({1, 1, 1}));
    world.frame(kStep);
    EXPECT_TRUE(selectable.isSelected());
}

TEST_F(SelectionTest, EmptySpaceAndDisabledSelectablesSelectNothing) {
    Selectable& seat = selectableBox("seat", {0, 0.5f, 0});
    // Only the Selectable is disabled; the box's collider is still there for the ray to hit.
    seat.setEnabled(false);
    PointerDriver finger(world.pointer());
    finger.press(screenOf({0, 1, 0}));
    world.frame(kStep);
    finger.release();
    // The seat reaches 0.5 m from the origin along X and Z, so this point is well clear of it.
    finger.press(screenOf({3, 0, 3}));
    world.frame(kStep);
    EXPECT_TRUE(events.empty());
}

TEST_F(SelectionTest, DisablingOrDeactivatingASelectedObjectLetsGoAtOnce) {
    for (bool deactivate : {false, true}) {
        events.clear();
        Selectable& piece = selectableBox("piece", {0, 0.5f, 0});
        PointerDriver finger(world.pointer());
        finger.press(screenOf({0, 1, 0}));
        world.frame(kStep);
        ASSERT_TRUE(piece.isSelected());
        if (deactivate) piece.object().setActive(false);
        else
            piece.setEnabled(false);
        // Checked before any frame runs: both ways of switching off must deselect inside the call
        // itself.
        EXPECT_FALSE(piece.isSelected());
        EXPECT_EQ(events, (std::vector<std::string>{"select piece", "deselect piece"}));
        finger.release();
        world.frame(kStep);
        // The deselect was already raised, so the real release must not raise a second one.
        EXPECT_EQ(events.size(), 2u) << "lifting the finger later changes nothing";
        piece.object().destroy();
        world.frame(kStep);
    }
}

TEST_F(SelectionTest, EachFingerHoldsWhatItPressed) {
    Selectable& left = selectableBox("left", {-2, 0.5f, 0});
    Selectable& right = selectableBox("right", {2, 0.5f, 0});
    PointerDriver fingers(world.pointer());
    // The second argument is the finger's id; each id keeps its own press, position and release.
    fingers.press(screenOf({-2, 1, 0}), 1);
    world.frame(kStep);
    fingers.press(screenOf({2, 1, 0}), 2);
    world.frame(kStep);
    EXPECT_TRUE(left.isSelected());
    EXPECT_TRUE(right.isSelected());
    EXPECT_EQ(right.finger().id, 2);
    // The right box spans x = 1.5 to 2.5, so finger 2 has now left it. The object stays selected
    // and its finger() still reports the new position.
    fingers.moveTo(screenOf({1, 1, 0}), 2);
    world.frame(kStep);
    EXPECT_NEAR(right.finger().screenPosition.x, screenOf({1, 1, 0}).x, 1e-3);
    fingers.release(2);
    world.frame(kStep);
    // Finger 1 was never lifted, so releasing finger 2 must leave the left box alone.
    EXPECT_TRUE(left.isSelected());
    EXPECT_FALSE(right.isSelected());
}
