// The passenger walker in the small cabin: the route by the chosen seat's label, the row
// viewpoint by the passenger's own pass, the strict arrival distances, the verdict with its
// emoji and seating, and the seat contact that hands back to the attendant or calls the crew.
#include "tests/game/BoardingTestKit.h"

#include "engine/look/Outline.h"
#include "engine/nav/NavObstacle.h"
#include "game/level/LevelManager.h"

using namespace engine;
using Quorvane::Games::Managers::LevelManager;

namespace {

// Two kinds of test share this fixture. The hand-placed ones freeze P1 with standingPassenger and
// move it by standAt, so a distance can be set to a fraction of a millimetre. The others let the
// cabin run: wait for the gate to open, take the waiting passenger, tap a seat, then time what
// follows on the game clock.
class BoardingWalkerTest : public BoardingTest {
protected:
    void SetUp() override { load(kSmallCabin); }

    // Passenger P1 let in by hand, holding the pass with label `own`, standing still wherever
    // the test puts it: its agent walks at no speed.
    CharacterMove& standingPassenger(int own) {
        Object& o = at("/Passengers/P1");
        o.setActive(true);
        // At zero speed the agent keeps its destination but never closes on it, so after a frame
        // the passenger is still exactly where standAt put it.
        o.getComponent<NavAgent>()->speed = 0;
        CharacterMove& p = *o.getComponent<CharacterMove>();
        p.Ticket(own);
        return p;
    }
    // A marker at a point, for the passenger to walk to.
    Object& spot(Vec3 at) {
        Object& o = world->activeScene()->createObject("Spot");
        o.transform().setPosition(at);
        return o;
    }
    // Puts the passenger somewhere and lets one frame judge where it is.
    void standAt(CharacterMove& p, Vec3 where) {
        // The position is set before the frame because arrival is judged inside the frame; moving
        // the passenger alone changes no trigger or destination.
        p.transform().setPosition(where);
        run(kStep);
    }
    int modelTriggers(const char* name) { return triggers("/Passengers/P1/Model", name); }
    Vec3 destinationOf(CharacterMove& p) { return p.object().getComponent<NavAgent>()->destination(); }
};

}  // namespace

TEST_F(BoardingWalkerTest, TheRouteGoesThroughTheTurnPointForSeatLabelsFromTwoOnWhateverThePassSays) {
    struct Case {
        int chosen, own;
        bool viaTurnPoint;
    };
    // Chosen label and pass disagree on purpose: {0, 3} must go straight and {2, 0} must go by the
    // turn point. A route picked from the pass would get both wrong.
    const Case cases[] = {{0, 3, false}, {1, 1, false}, {2, 0, true}, {3, 3, true}, {5, 1, true}};
    for (const Case& c : cases) {
        freshCabin();
        Object& o = at("/Passengers/P1");
        o.setActive(true);
        CharacterMove& p = *o.getComponent<CharacterMove>();
        p.Ticket(c.own);
        p.StartTargetPosition();
        // Disarmed is the trigger of reaching the pass check, and Move is called only after it.
        // secondsUntil gives -1 on a timeout, so a result above 0 means the moment came.
        ASSERT_GT(secondsUntil([&] { return modelTriggers("Disarmed") == 1; }), 0);
        Vec3 seat = seatPointOf(seatLabelled(c.chosen));
        Vec3 turnPoint = at("/TurnPoint").transform().position();
        p.Move(seat, c.chosen);
        // Read with no frame in between, so this is the first leg Move itself chose.
        EXPECT_EQ(destinationOf(p), c.viaTurnPoint ? turnPoint : seat) << c.chosen;
        if (!c.viaTurnPoint) continue;
        // It heads for the seat once within a metre of the turn point.
        ASSERT_GT(secondsUntil([&] { return destinationOf(p) == seat; }), 0) << c.chosen;
        // The wait stops on the very frame the destination changed, so a switch made too early
        // would show here as a distance of 1 or more.
        EXPECT_LT(distance(p.transform().position(), turnPoint), 1.0f) << c.chosen;
    }
}

TEST_F(BoardingWalkerTest, TheAttendantGoesToTheRowViewpointOfThePassengersOwnLabel) {
    // Indexed by label, two labels to a row: 0 and 1 give viewpoint 0, 2 and 3 give 1, 4 and 5
    // give 2. A pass of 3 therefore expects /Viewpoint1.
    const int viewpointOfLabel[] = {0, 0, 1, 1, 2, 2};
    for (int own = 0; own < 6; ++own) {
        freshCabin();
        Object& o = at("/Passengers/P1");
        o.setActive(true);
        o.getComponent<CharacterMove>()->Ticket(own);
        o.getComponent<CharacterMove>()->StartTargetPosition();
        ASSERT_GT(untilTheGateOpens(), 0) << own;
        std::string viewpoint = "/Viewpoint" + std::to_string(viewpointOfLabel[own]);
        // No seat is tapped in this test, so the viewpoint can have come only from the pass.
        EXPECT_EQ(at("/Attendant").transform().position(), at(viewpoint.c_str()).transform().position()) << own;
    }
}

TEST_F(BoardingWalkerTest, AtExactlyTheArrivalDistancesNothingHappensYetAndJustInsideThemItDoes) {
    CharacterMove& p = standingPassenger(0);
    // The three points lie on the z axis, two metres apart, and each stand is offset along x
    // alone, so the x value is the distance being tested.
    p.startTransform = &spot({0, 0, 5});
    p.turnTransform = &spot({0, 0, 3});
    p.StartTargetPosition();

    standAt(p, {0.15f, 0, 5});
    EXPECT_EQ(modelTriggers("Disarmed"), 0) << "0.15 from the pass check";
    standAt(p, {0.1499f, 0, 5});
    EXPECT_EQ(modelTriggers("Disarmed"), 1) << "just inside 0.15";

    Vec3 seat{0, 0, 1};
    // Label 4 forces the leg by the turn point; with 0 or 1 the walk would go straight to the seat
    // and the 1.0 limit would never come into play.
    p.Move(seat, 4);
    // From here the seat point is about 2.24 away (1 across, 2 along), well outside 1.2, so the
    // seat test cannot interfere.
    standAt(p, {1.0f, 0, 3});
    EXPECT_EQ(destinationOf(p), Vec3(0, 0, 3)) << "1.0 from the turn point";
    standAt(p, {0.9999f, 0, 3});
    EXPECT_EQ(destinationOf(p), seat) << "just inside 1.0";

    standAt(p, {1.2f, 0, 1});
    EXPECT_EQ(modelTriggers("Sitting"), 0) << "1.2 from the seat point";
    standAt(p, {1.1999f, 0, 1});
    EXPECT_EQ(modelTriggers("Sitting"), 1) << "just inside 1.2";
}

TEST_F(BoardingWalkerTest, UntilASeatIsChosenTheSeatTestMeasuresAgainstTheOrigin) {
    struct Case {
        float passCheckFromOrigin;
        bool seatsAtOnce;
    };
    // Move is never called, so no seat point has been given. A pass check 1.2 from the origin
    // leaves the passenger standing, while 1.1999 seats it.
    for (Case c : {Case{1.2f, false}, Case{1.1999f, true}}) {
        freshCabin();
        CharacterMove& p = standingPassenger(0);
        p.startTransform = &spot({c.passCheckFromOrigin, 0, 0});
        p.StartTargetPosition();
        standAt(p, {c.passCheckFromOrigin, 0, 0});
        run(0.2);
        EXPECT_EQ(modelTriggers("Sitting"), c.seatsAtOnce ? 1 : 0) << c.passCheckFromOrigin;
        if (c.seatsAtOnce) {
            // Seated at the origin's x and z, with the same fixed height of 0.1 as a passenger in
            // a real seat.
            EXPECT_EQ(p.transform().position(), Vec3(0, 0.1f, 0));
        }
    }
}

TEST_F(BoardingWalkerTest, TheVerdictIsGivenAsTheWalkBeginsAndTheSeatedPassengerShowsItsEmoji) {
    struct Case {
        bool right;
        const char* reaction;
        const char* gesture;
        const char* emoji;
    };
    const Case cases[] = {{true, "Clap", "True", "/EmojiHappy"}, {false, "Angry", "False", "/EmojiAngry"}};
    for (const Case& c : cases) {
        freshCabin();
        ASSERT_GT(startUntilTheGateOpens(), 0);
        CharacterMove& p = waiting();
        // The path comes from the waiting passenger itself, so the trace is searched for the right
        // model whichever passenger that is.
        std::string model = p.object().path() + "/Model";
        // A seat point raised well above the floor: the passenger still sits on the floor's level.
        TargetArmChair& seat = seatLabelled(c.right ? p.ticketId : (p.ticketId + 1) % 6);
        seat.object().child(1)->transform().setPosition(seatPointOf(seat) + Vec3{0, 0.4f, 0});
        // Read again after the raise, so its y is 0.4 higher; the checks below use only x and z
        // from it.
        Vec3 point = seatPointOf(seat);
        tapSeat(seat);
        // The closing gate marks the frame in which the walk begins. Reaction, gesture and tally
        // are all expected at that time, before the passenger has sat down.
        ASSERT_GT(untilTheGateCloses(), 0);
        double walkAt = world->time().time;

        expectTimes(triggerTimes(model, c.reaction), {walkAt}, c.reaction);
        expectTimes(triggerTimes("/Attendant/Hands/HandL", c.gesture), {walkAt}, c.gesture);
        auto& tally = component<LevelManager>("/LevelManager");
        EXPECT_EQ(tally.TrueCharacter(), c.right ? 1 : 0);
        EXPECT_EQ(tally.FalseCharacter(), c.right ? 0 : 1);
        EXPECT_EQ(tally.isLevelState, c.right);

        ASSERT_GT(secondsUntil([&] { return triggers(model, "Sitting") == 1; }), 0) << c.reaction;
        EXPECT_EQ(p.transform().position(), Vec3(point.x, 0.1f, point.z));
        Object* emoji = world->activeScene()->find(c.emoji);
        ASSERT_TRUE(emoji) << c.emoji;
        // The emoji takes x and z from the seat point but a fixed height of 1.5, so the raised
        // point must not lift it either.
        EXPECT_EQ(emoji->transform().position(), Vec3(point.x, 1.5f, point.z));
        EXPECT_FALSE(world->activeScene()->find(c.right ? "/EmojiAngry" : "/EmojiHappy"));
    }
}

TEST_F(BoardingWalkerTest, ASecondAfterTheSeatContactTheNextPassengerIsCalledOrAfterAWrongSeatTheCrew) {
    for (bool right : {true, false}) {
        freshCabin();
        ASSERT_GT(startUntilTheGateOpens(), 0);
        CharacterMove& p = waiting();
        // Adding 1 modulo 6 always gives another existing label: a pass of 5 is sent to seat 0.
        TargetArmChair& seat = seatLabelled(right ? p.ticketId : (p.ticketId + 1) % 6);
        Outline& outline = *seat.object().getComponent<Outline>();
        tapSeat(seat);
        // The flag has to be down before the wait, or the wait would end at once and contactAt
        // would not be the moment of contact.
        ASSERT_FALSE(outline.eraseRenderer);
        ASSERT_GT(secondsUntil([&] { return outline.eraseRenderer; }), 0);
        double contactAt = world->time().time;
        EXPECT_TRUE(p.isTrigger);
        EXPECT_TRUE(seat.object().getComponent<NavObstacle>()->enabled());

        Object& queueCamera = *at("/Attendant").child(0);
        // After a wrong seat the camera must stay off, so this wait runs its full 3 seconds and
        // returns -1. That also leaves time for the crew's trigger, due 1 second after contact.
        double cameraAfter = secondsUntil([&] { return queueCamera.activeSelf(); }, 3);
        if (right) {
            EXPECT_NEAR(cameraAfter, 1.0, 1e-6);
            // This wait starts counting when the camera comes on, so the second passenger enters
            // 1.25 seconds after the contact.
            EXPECT_NEAR(secondsUntil([&] { return passengersIn() == 2; }), 0.25, 1e-6);
            EXPECT_TRUE(triggerTimes("/Crew", "Walk").empty());
        } else {
            EXPECT_EQ(cameraAfter, -1);
            EXPECT_EQ(passengersIn(), 1);
            expectTimes(triggerTimes("/Crew", "Walk"), {contactAt + 1.0}, "crew");
        }
    }
}

TEST_F(BoardingWalkerTest, OnlyTheFirstSeatContactCounts) {
    ASSERT_GT(startUntilTheGateOpens(), 0);
    CharacterMove& p = waiting();
    TargetArmChair& seat = seatLabelled(p.ticketId);
    tapSeat(seat);
    ASSERT_GT(secondsUntil([&] { return seat.object().getComponent<Outline>()->eraseRenderer; }), 0);
    run(0.1);
    // Pushed into the neighbouring seat, the seated passenger touches it: nothing changes there.
    TargetArmChair& neighbour = seatLabelled(p.ticketId % 2 == 0 ? p.ticketId + 1 : p.ticketId - 1);
    // Both marks of a contact are reset by hand, so a second contact would be visible as a change.
    neighbour.object().getComponent<Outline>()->eraseRenderer = false;
    neighbour.object().getComponent<NavObstacle>()->setEnabled(false);
    p.transform().setPosition(neighbour.transform().position());
    // Long enough for the next passenger, due 1.25 seconds after a contact, and for another one if
    // the second touch were counted.
    run(3.0);
    EXPECT_FALSE(neighbour.object().getComponent<Outline>()->eraseRenderer);
    EXPECT_FALSE(neighbour.object().getComponent<NavObstacle>()->enabled());
    // One hand-back only: one more passenger, not two.
    EXPECT_EQ(passengersIn(), 2);
}
