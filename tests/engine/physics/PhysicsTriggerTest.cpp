// Trigger contacts: a begun contact is reported once per pair to both sides and to the body's
// object, again only after the pair has separated, never without a rigid body, in a fixed order.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestObjects.h"

using namespace engine;
using namespace testobjects;

namespace {

// Steps a world frame by frame and compares the contact lines written by ContactLog components
// with the lines expected. The fixture's volume() and mover() give their logs the same vector, so
// the order of reports between objects shows as well as their number. That vector is not cleared
// within a test, so sizes run on: one pair gives 2 lines, and a second contact makes 4.
constexpr float kStep = 1.0f / 60;

// Like a serving target that takes one delivery: its first report switches its collider off.
class TakesOneDelivery : public Component {
    ENGINE_COMPONENT(TakesOneDelivery)
protected:
    void onTriggerEnter(Collider&) override { object().getComponent<BoxCollider>()->setEnabled(false); }
};

class PhysicsTriggerTest : public ::testing::Test {
protected:
    // A trigger volume at the origin.
    Object& volume() {
        Object& o = box(scene, "volume", {0, 0, 0}, {2, 2, 2});
        // The box reaches from -1 to 1 on each axis and a mover's box reaches 0.25 from its
        // centre, so the two overlap while the mover's x is within 1.25 of the origin: 1.1 is in,
        // 5 is out.
        o.getComponent<BoxCollider>()->isTrigger = true;
        o.addComponent<ContactLog>(log);
        return o;
    }
    // A kinematic body that code moves about, as a tween would.
    Object& mover(const std::string& name, Vec3 at) {
        Object& o = box(scene, name, at, {0.5f, 0.5f, 0.5f});
        o.addComponent<Rigidbody>().setKinematic(true);
        o.addComponent<ContactLog>(log);
        return o;
    }

    // Declared before the world so that it is destroyed after it: the ContactLog components in the
    // world's scene keep a reference to this vector.
    std::vector<std::string> log;
    World world;
    Scene& scene = world.createScene("s", 1);
};

}  // namespace

TEST_F(PhysicsTriggerTest, AContactBeginsOncePerPairAndAgainOnlyAfterSeparating) {
    volume();
    Object& cart = mover("cart", {5, 0, 0});
    auto placeAndRun = [&](float x, int frames) {
        cart.transform().setPosition({x, 0, 0});
        for (int i = 0; i < frames; ++i) world.frame(kStep);
    };
    placeAndRun(5, 3);
    EXPECT_TRUE(log.empty());
    placeAndRun(0.5f, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"volume <- cart", "cart <- volume"}));
    placeAndRun(-0.5f, 5);  // moving about inside is the same contact
    EXPECT_EQ(log.size(), 2u);
    placeAndRun(5, 2);
    EXPECT_EQ(log.size(), 2u) << "separating reports nothing";
    placeAndRun(1.1f, 1);  // overlapping the edge again
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(PhysicsTriggerTest, NoContactWithoutARigidBodyOnEitherSide) {
    volume();
    Object& seat = box(scene, "seat", {0.5f, 0, 0});
    seat.addComponent<ContactLog>(log);
    for (int i = 0; i < 3; ++i) world.frame(kStep);
    EXPECT_TRUE(log.empty());
    // Nothing moves here: the seat spans 0 to 1 in x and has overlapped the volume since the first
    // frame. Gaining a body is what lets the contact begin.
    seat.addComponent<Rigidbody>().setKinematic(true);
    world.frame(kStep);
    EXPECT_EQ(log, (std::vector<std::string>{"volume <- seat", "seat <- volume"}));
}

TEST_F(PhysicsTriggerTest, ReportsReachBothObjectsAndTheObjectOfTheBody) {
    volume();
    Object& passenger = scene.createObject("passenger");
    passenger.transform().setPosition({4, 0, 0});
    passenger.addComponent<Rigidbody>().setKinematic(true);
    // This object has a body and a log but no collider, so its line in the expected log can only
    // reach it by way of the body.
    passenger.addComponent<ContactLog>(log);
    Object& feet = passenger.addChild(Object::create("feet"));
    feet.addComponent<SphereCollider>().radius = 0.3f;
    feet.addComponent<ContactLog>(log);
    world.frame(kStep);
    passenger.transform().setPosition({1.2f, 0, 0});
    world.frame(kStep);
    EXPECT_EQ(log, (std::vector<std::string>{"volume <- feet", "feet <- volume", "passenger <- volume"}));
}

TEST_F(PhysicsTriggerTest, PairsThatCountAndPairsThatDoNot) {
    struct Case {
        const char* what;
        bool otherIsTrigger;
        bool otherHasBody;
        bool volumeHasBody;
        bool expected;
    };
    // In these rows a report is expected exactly where at least one side has a body. The two unit
    // boxes are placed 0.5 apart, so they overlap in each row.
    const Case cases[] = {
        {"solid collider of a body", false, true, false, true},
        {"trigger of a body", true, true, false, true},
        {"body on the trigger's side only", false, false, true, true},
        {"two solid colliders of bodies", false, true, true, true},
        {"no body on either side", true, false, false, false},
    };
    for (const Case& c : cases) {
        Scene& s = world.createScene(c.what, 2);
        std::vector<std::string> heard;
        Object& v = box(s, "volume", {0, 0, 0});
        v.getComponent<BoxCollider>()->isTrigger = true;
        v.addComponent<ContactLog>(heard);
        if (c.volumeHasBody) v.addComponent<Rigidbody>().setKinematic(true);
        Object& other = box(s, "other", {0.5f, 0, 0});
        other.getComponent<BoxCollider>()->isTrigger = c.otherIsTrigger;
        if (c.otherHasBody) other.addComponent<Rigidbody>().setKinematic(true);
        world.frame(kStep);
        EXPECT_EQ(!heard.empty(), c.expected) << c.what;
        // Takes this case's boxes out before the next case puts its own in the same place, and
        // before `heard`, which the log refers to, goes out of scope.
        world.unloadScene(s);
    }
}

TEST_F(PhysicsTriggerTest, PartsOfOneBodyNeverTouchEachOther) {
    Object& trolley = mover("trolley", {8, 0, 0});
    Object& sensor = trolley.addChild(Object::create("sensor"));
    sensor.addComponent<BoxCollider>().isTrigger = true;
    sensor.addComponent<ContactLog>(log);
    for (int i = 0; i < 3; ++i) world.frame(kStep);
    EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTriggerTest, ADisabledColliderEndsItsContactAndReEnablingBeginsANewOne) {
    Object& v = volume();
    mover("cart", {0.5f, 0, 0});
    world.frame(kStep);
    ASSERT_EQ(log.size(), 2u);
    auto* trigger = v.getComponent<BoxCollider>();
    trigger->setEnabled(false);
    world.frame(kStep);
    EXPECT_EQ(log.size(), 2u);
    trigger->setEnabled(true);
    world.frame(kStep);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(PhysicsTriggerTest, BodiesEnteringInOneFrameAreReportedInTheOrderTheirCollidersWereEnabled) {
    volume();
    Object& second = mover("second", {5, 0, 0});
    Object& first = mover("first", {5, 0, 0});
    second.getComponent<BoxCollider>()->setEnabled(false);
    second.getComponent<BoxCollider>()->setEnabled(true);  // now enabled after `first`
    // A frame with both outside, so that the moves below make them enter together. They share one
    // spot here, but neither collider is a trigger and no line is expected for that pair.
    world.frame(kStep);
    first.transform().setPosition({0, 0.5f, 0});
    second.transform().setPosition({0, -0.5f, 0});
    world.frame(kStep);
    EXPECT_EQ(log,
              (std::vector<std::string>{"volume <- first", "first <- volume", "volume <- second", "second <- volume"}));
}

TEST_F(PhysicsTriggerTest, AFallingBodyCountsAndAContactSwitchedOffByAnEarlierReportIsNotReported) {
    Object& target = volume();
    target.addComponent<TakesOneDelivery>();
    // The spheres' undersides start at 1.6 - 0.25 = 1.35, so they fall 0.35 to the volume's top at
    // 1, about 16 steps of 1/60 s. They arrive in the same frame, and the left one, created first,
    // is reported first.
    for (float x : {-0.5f, 0.5f}) {
        Object& piece = sphere(scene, x < 0 ? "left" : "right", {x, 1.6f, 0}, 0.25f);
        piece.addComponent<Rigidbody>();
        piece.addComponent<ContactLog>(log);
    }
    for (int i = 0; i < 30 && log.empty(); ++i) world.frame(kStep);
    // The volume's collider goes off during its own report, yet the other side of that pair is
    // still told. The right sphere's pair is dropped.
    EXPECT_EQ(log, (std::vector<std::string>{"volume <- left", "left <- volume"}));
    for (int i = 0; i < 30; ++i) world.frame(kStep);
    EXPECT_EQ(log.size(), 2u);
}
