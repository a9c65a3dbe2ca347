// The passenger queue and the cabin door in the small cabin: four of its six passengers take
// part, in random order; what a sending run does before and after its quarter-second wait; the
// door sequence; and the door closing once nobody is left.
#include "tests/game/BoardingTestKit.h"

#include <algorithm>
#include <set>

#include "game/boarding/AirPlane.h"
#include "game/boarding/TicketManager.h"
#include "game/boarding/TicketTextManager.h"

using namespace engine;

namespace {

// Loading also runs one frame, so the queue has already picked its four passengers when a test
// body begins.
class BoardingQueueTest : public BoardingTest {
protected:
    void SetUp() override { load(kSmallCabin); }
    CharacterManager& queue() { return *CharacterManager::Instance(); }
    // Names come in the queue's own order, whose front is the next passenger sent. They can stand
    // for the passengers because P1 to P6 are unique in the cabin.
    std::vector<std::string> takingPart() {
        std::vector<std::string> names;
        for (const auto& p : queue().Characters()) names.push_back(p->object().name());
        return names;
    }
};

}  // namespace

TEST_F(BoardingQueueTest, FourOfTheSixPassengersTakePartChosenAtRandomAndInRandomOrder) {
    std::set<std::vector<std::string>> orders;
    std::set<std::set<std::string>> groups;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        world.reset();
        world = std::make_unique<World>();
        // The seed has to be set before load, because load runs the frame in which the passengers
        // are chosen.
        world->random().setSeed(seed);
        load(kSmallCabin);
        std::vector<std::string> names = takingPart();
        std::set<std::string> group(names.begin(), names.end());
        EXPECT_EQ(names.size(), 4u);
        EXPECT_EQ(group.size(), 4u) << "each passenger once";
        orders.insert(names);
        groups.insert(group);
    }
    EXPECT_GT(groups.size(), 1u);
    // More orders than groups means at least one group turned up in two different orders. If the
    // chosen four were always sent in scene order, each group would have one order and the two
    // counts would be equal.
    EXPECT_GT(orders.size(), groups.size());
}

TEST_F(BoardingQueueTest, TheOthersStayBehindTheDoorAfterAllFourAreSent) {
    std::vector<std::string> names = takingPart();
    for (int i = 0; i < 4; ++i) {
        queue().CreateCharacter();
        // Half a second outlasts the quarter-second wait, so each sending run is finished before
        // the next begins.
        run(0.5);
    }
    // The loop covers all six children, so the two passengers not chosen are checked to be still
    // inactive.
    for (std::size_t i = 0; i < at("/Passengers").childCount(); ++i) {
        Object& p = *at("/Passengers").child(i);
        bool chosen = std::find(names.begin(), names.end(), p.name()) != names.end();
        EXPECT_EQ(p.activeSelf(), chosen) << p.name();
    }
}

TEST_F(BoardingQueueTest, TheLabelIsIssuedAndThePassengerLetInAtOnceItsWalkPassAndTextsAQuarterSecondLater) {
    auto& labels = *TicketManager::Instance();
    auto& texts = component<TicketTextManager>("/Attendant/Hands");
    CharacterMove& first = *queue().Characters().front();
    first.ticketId = -7;  // a value no issue gives, to see when the pass is set
    std::string model = first.object().path() + "/Model";

    queue().CreateCharacter();
    ASSERT_EQ(labels._ticketId.size(), 1u);
    int label = labels._ticketId.front();
    EXPECT_TRUE(first.object().activeSelf());
    EXPECT_EQ(first.ticketId, -7);
    EXPECT_EQ(texts.numberMesh->text(), "");
    double sentAt = world->time().time;

    // One frame short of the wait nothing may have changed yet; the single step after it must
    // bring the walk, the pass and the texts together.
    run(0.25 - kStep);
    EXPECT_EQ(triggers(model, "Walk"), 0);
    EXPECT_EQ(first.ticketId, -7);
    run(kStep);
    expectTimes(triggerTimes(model, "Walk"), {sentAt + 0.25}, "walk in");
    EXPECT_EQ(first.ticketId, label);
    EXPECT_EQ(texts.numberMesh->text(), labels._tickets[static_cast<std::size_t>(label)]);
    EXPECT_FALSE(texts.nameMesh->text().empty());
}

TEST_F(BoardingQueueTest, TheDoorOpensAndLetsTheFirstPassengerInAShortBeatLater) {
    component<AirPlane>("/Door").OpenDoor();
    double openedAt = world->time().time;
    expectTimes(triggerTimes("/Door/Panel", "DoorOpen"), {openedAt}, "door");
    EXPECT_EQ(passengersIn(), 0);
    // CreateCharacter activates its passenger at once, so the whole 0.15 s is the door's own delay
    // before it sends one.
    EXPECT_NEAR(secondsUntil([&] { return passengersIn() == 1; }), 0.15, 1e-6);
}

TEST_F(BoardingQueueTest, OnceFourAreSentEachFurtherRunClosesTheDoorAndSendsNobody) {
    for (int i = 0; i < 4; ++i) {
        queue().CreateCharacter();
        run(0.5);
    }
    // Sending the fourth passenger must not close the door; it takes a further run that finds
    // nobody left.
    EXPECT_EQ(triggers("/Door/Panel", "DoorClose"), 0);
    queue().CreateCharacter();
    run(0.5);
    EXPECT_EQ(triggers("/Door/Panel", "DoorClose"), 1);
    queue().CreateCharacter();
    run(0.5);
    EXPECT_EQ(triggers("/Door/Panel", "DoorClose"), 2);
    EXPECT_EQ(passengersIn(), 4);
    // The cabin lists six labels, so two are still free. The count staying at four shows that a
    // run with nobody to send uses up no label.
    EXPECT_EQ(TicketManager::Instance()->_ticketId.size(), 4u);
}
