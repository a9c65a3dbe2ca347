// Boarding passes: issuing the seat labels, writing the pass and its copy, the hand-over with its
// timings, the verdict gestures and the tutorial at the end of each hand-over.
#include "tests/game/BoardingTestKit.h"

#include <algorithm>
#include <set>

#include "engine/anim/Animator.h"
#include "game/boarding/HandMove.h"
#include "game/boarding/Ticket.h"
#include "game/boarding/TicketManager.h"
#include "game/boarding/TicketTextManager.h"

using namespace engine;

// Each seed gets its own world, so the issuing order depends on that seed alone. Sorting a copy of
// the issued labels checks that 0 to 3 each came once without fixing the order they came in.
TEST(TicketManagerTest, FourLabelsForFourPassengersAreEachIssuedOnceThenAFifthRequestGetsMinusOne) {
    std::set<std::vector<int>> orders;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        World world;
        world.random().setSeed(seed);
        auto& labels = world.createScene("s").createObject("Labels").addComponent<TicketManager>();
        labels._tickets = {"1A", "1B", "2A", "2B"};
        std::vector<int> issued;
        for (int i = 0; i < 4; ++i) issued.push_back(labels.GivingTicket());
        EXPECT_EQ(labels._ticketId, issued) << "kept in issuing order";
        std::vector<int> sorted = issued;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(labels.GivingTicket(), -1);
        // The refused request must not be recorded, so the list stays at four entries after the
        // -1.
        EXPECT_EQ(labels._ticketId.size(), 4u);
        orders.insert(issued);
    }
    // Ten seeds that all gave one order would mean that the labels are not drawn at random.
    EXPECT_GT(orders.size(), 1u);
}

namespace {

// Adds nothing to the shared kit; it gives these tests a suite name of their own.
class BoardingPassTest : public BoardingTest {};

}  // namespace

TEST_F(BoardingPassTest, LabelsTheSceneListsAsIssuedAreNeverIssuedAgain) {
    load(R"({"objects": [{"name": "Labels", "components": [
        {"type": "TicketManager", "_tickets": ["1A", "1B", "2A", "2B"], "_ticketId": [1, 3]}]}]})");
    auto& labels = *TicketManager::Instance();
    // A set ignores the random order and would shrink to one element if a label came twice. With 1
    // and 3 listed as issued, only 0 and 2 are left.
    std::set<int> issued{labels.GivingTicket(), labels.GivingTicket()};
    EXPECT_EQ(issued, (std::set<int>{0, 2}));
    EXPECT_EQ(labels.GivingTicket(), -1);
}

TEST_F(BoardingPassTest, ThePassShowsARandomNameAndTheSeatLabelAndItsCopyShowsTheSame) {
    load(kSmallCabin);
    auto& texts = component<TicketTextManager>("/Attendant/Hands");
    auto& labels = *TicketManager::Instance();
    std::set<std::string> names;
    for (int round = 0; round < 4; ++round)
        for (int label = 0; label < 6; ++label) {
            // Each call writes both the pass and its copy, so the four texts read below come from
            // the same draw.
            texts.TicketValue(label);
            EXPECT_EQ(texts.numberMesh->text(), labels._tickets[static_cast<std::size_t>(label)]);
            EXPECT_EQ(texts.fakenumber->text(), texts.numberMesh->text());
            EXPECT_EQ(texts.fakename->text(), texts.nameMesh->text());
            const std::string& name = texts.nameMesh->text();
            // The split is at the first space, so a surname may contain spaces but a first name
            // may not.
            auto space = name.find(' ');
            ASSERT_NE(space, std::string::npos) << name;
            EXPECT_NE(std::find(texts.firstnames.begin(), texts.firstnames.end(), name.substr(0, space)),
                      texts.firstnames.end());
            EXPECT_NE(std::find(texts.surnames.begin(), texts.surnames.end(), name.substr(space + 1)),
                      texts.surnames.end());
            names.insert(name);
        }
    // The loops write 24 passes, so a few repeated names are fine, but a name that hardly changes
    // is not.
    EXPECT_GT(names.size(), 3u);
}

TEST_F(BoardingPassTest, TheVerdictGestureIdlesTheOtherHandOneSecondOrOneAndAHalfSecondsLater) {
    struct Case {
        int value;
        const char* gesture;
        double idleAfter;
    };
    // The values 5 and -1 show that the verdict turns on being at least 1, not on an exact 1 or 0.
    const Case cases[] = {{1, "True", 1.0}, {5, "True", 1.0}, {0, "False", 1.5}, {-1, "False", 1.5}};
    for (const Case& c : cases) {
        // A new cabin also moves the start of the trace, so gestures from the previous case are
        // not counted.
        freshCabin();
        auto& hands = component<HandMove>("/Attendant/Hands");
        hands.AnimationController(c.value);
        // From here to the end of the loop body this name hides the kit's at() lookup.
        double at = world->time().time;
        // Half a second longer than the latest idle, so a repeated trigger would show up too.
        run(2.0);
        expectTimes(triggerTimes("/Attendant/Hands/HandL", c.gesture), {at}, c.gesture);
        expectTimes(triggerTimes("/Attendant/Hands/HandR", "Idle"), {at + c.idleAfter}, "idle");
        EXPECT_EQ(triggers("/Attendant/Hands/HandL", c.value >= 1 ? "False" : "True"), 0) << c.value;
    }
}

TEST_F(BoardingPassTest, TheHandsTakeThePassBringItIntoViewAndSendTheAttendantToTheRow) {
    load(kSmallCabin);
    Object& passengerObject = at("/Passengers/P1");
    // Switched on by hand, which leaves out the door and the queue and tests the hand-over alone.
    passengerObject.setActive(true);
    auto& passenger = *passengerObject.getComponent<Ticket>();
    auto& hands = component<HandMove>("/Attendant/Hands");
    Object& handsObject = hands.object();
    // Read before the hand-over begins, because the hands must come back to this exact place at
    // 1.0 second.
    Vec3 rest = handsObject.transform().position();
    Vec3 reach = at("/HandTarget").transform().position();
    Animator& hand0 = *hands.handsAnim[0];
    Object& attendant = at("/Attendant");
    Object& queueCamera = *attendant.child(0);
    Vec3 passCheck = attendant.transform().position();
    queueCamera.setActive(true);  // as when the passenger came in
    run(kStep);

    passenger.HandMove();
    double at0 = world->time().time;
    EXPECT_TRUE(hand0.applyRootMotion);
    // Runs to a time counted from the start of the hand-over, so rounding does not build up from
    // one step to the next. The small margin keeps a frame that lands a hair early from costing
    // another whole frame.
    auto runTo = [&](double t) { secondsUntil([&] { return world->time().time >= at0 + t - 1e-6; }); };

    runTo(0.4 - kStep);
    EXPECT_TRUE(passenger.ticket->activeSelf());
    runTo(0.4);
    EXPECT_FALSE(passenger.ticket->activeSelf()) << "the passenger's pass goes 0.4 s in";
    // Between 0.4 and 0.5 seconds neither the passenger's pass nor the copy is shown.
    EXPECT_FALSE(hands.ticket01->activeSelf());
    runTo(0.5);
    EXPECT_EQ(handsObject.transform().position(), reach);
    EXPECT_TRUE(hands.ticket01->activeSelf()) << "the copy is in the hands on arrival";
    runTo(1.0 - kStep);
    EXPECT_FALSE(hands.ticket->activeSelf());
    EXPECT_TRUE(queueCamera.activeSelf());
    runTo(1.0);
    EXPECT_EQ(handsObject.transform().position(), rest);
    EXPECT_FALSE(hands.ticket01->activeSelf());
    EXPECT_TRUE(hands.ticket->activeSelf()) << "the pass is held up in view";
    // Root motion is on only while the hands travel, and goes off again in the frame that brings
    // them back to rest.
    EXPECT_FALSE(hand0.applyRootMotion);
    expectTimes(triggerTimes("/Attendant/Hands/HandL", "Left"), {at0 + 1.0}, "left hand");
    expectTimes(triggerTimes("/Attendant/Hands/HandR", "Right"), {at0 + 1.0}, "right hand");
    // The queue camera goes off and the attendant walks to the row viewpoint, where the gate
    // opens a second later.
    EXPECT_FALSE(queueCamera.activeSelf());
    // The walk has only been set off in this frame, so the attendant has not moved yet.
    EXPECT_EQ(attendant.transform().position(), passCheck);
    EXPECT_NEAR(untilTheGateOpens(), 1.0, 1e-6);
    EXPECT_EQ(attendant.transform().position(), at("/Viewpoint0").transform().position());
}

TEST_F(BoardingPassTest, EveryHandOverOpensTheTutorialUntilItsKeyIsStored) {
    load(kSmallCabin);
    Object& ftue = *at("/HUD").findChild("FTUE");
    const char* passengers[] = {"/Passengers/P1", "/Passengers/P2", "/Passengers/P3"};
    for (int i = 0; i < 3; ++i) {
        // The key is stored just before the third hand-over, so rounds 0 and 1 must open the
        // tutorial and round 2 must not.
        if (i == 2) settings->set("FTUE1", 1);
        // Closed by hand each round, since an overlay left open would pass the check without being
        // opened again.
        ftue.setActive(false);
        Object& p = at(passengers[i]);
        p.setActive(true);
        run(kStep);
        p.getComponent<Ticket>()->HandMove();
        run(1.0);
        EXPECT_EQ(ftue.activeSelf(), i < 2) << "hand-over " << i;
    }
}

TEST_F(BoardingPassTest, ThePassengersHoldOutClipStartsTheHandOver) {
    load(kSmallCabin);
    Object& p = at("/Passengers/P1");
    p.setActive(true);
    run(kStep);
    auto& hands = component<HandMove>("/Attendant/Hands");
    Vec3 rest = hands.transform().position();
    // The test never calls HandMove itself, so the animation alone has to set the hands going.
    p.findChild("Model")->getComponent<Animator>()->setTrigger("Disarmed");
    ASSERT_GT(secondsUntil([&] { return hands.transform().position() != rest; }, 2), 0) << "the hands never set off";
    double setOff = world->time().time;
    ASSERT_GT(secondsUntil([&] { return !p.getComponent<Ticket>()->ticket->activeSelf(); }), 0);
    // The hands are first seen away from rest up to one frame after they set off, hence the
    // tolerance of a frame.
    EXPECT_NEAR(world->time().time - setOff, 0.4, kStep + 1e-6);
}
