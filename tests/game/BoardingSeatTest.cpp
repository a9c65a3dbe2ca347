// Choosing a seat in the small cabin: the chosen seat leaves play and lights up, the record of
// the choice, the second tap of an open gate, the tutorial, and the pass-check volume that
// records the waiting passenger.
#include "tests/game/BoardingTestKit.h"

#include "engine/look/Outline.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

class BoardingSeatTest : public BoardingTest {
protected:
    void SetUp() override {
        load(kSmallCabin);
        ASSERT_GT(startUntilTheGateOpens(), 0);
        choices = AirChairManager::Instance();
    }
    static bool inPlay(const TargetArmChair& seat) {
        return seat.object().layer() == 8 && seat.object().getComponent<NavObstacle>()->enabled();
    }
    static bool highlighted(const TargetArmChair& seat) {
        return !seat.object().getComponent<Outline>()->eraseRenderer;
    }
    int choicesHandedOn() const { return triggers("/Attendant/Hands/HandR", "Destroy"); }
    Object& ftue() { return *at("/HUD").findChild("FTUE"); }

    AirChairManager* choices = nullptr;
};

}  // namespace

TEST_F(BoardingSeatTest, AChosenSeatLeavesPlayLightsUpAndIsRecordedWithItsSeatPointAndLabel) {
    TargetArmChair& seat = seatLabelled(3);
    ASSERT_TRUE(inPlay(seat));
    ASSERT_FALSE(highlighted(seat));
    tapSeat(seat);
    EXPECT_EQ(seat.object().layer(), 0);
    EXPECT_FALSE(seat.object().getComponent<NavObstacle>()->enabled());
    EXPECT_TRUE(highlighted(seat));
    EXPECT_EQ(choices->ticket, 3);
    EXPECT_EQ(choices->targetPosition, seatPointOf(seat));
    EXPECT_EQ(choicesHandedOn(), 1);
    // The other seats are untouched.
    for (int other : {0, 1, 2, 4, 5}) {
        EXPECT_TRUE(inPlay(seatLabelled(other))) << other;
        EXPECT_FALSE(highlighted(seatLabelled(other))) << other;
    }
}

TEST_F(BoardingSeatTest, AChosenSeatNeverReactsAgain) {
    TargetArmChair& seat = seatLabelled(waiting().ticketId);
    tapSeat(seat);
    // The passenger is seated there, the next one has handed over its pass and the gate is open.
    ASSERT_GT(untilTheGateCloses(), 0);
    ASSERT_GT(untilTheGateOpens(), 0);
    int recorded = choices->ticket;
    tapSeat(seat);
    run(0.5);
    EXPECT_EQ(choicesHandedOn(), 1);
    EXPECT_EQ(choices->ticket, recorded);
    EXPECT_TRUE(InputManager::Instance()->isActive);
}

TEST_F(BoardingSeatTest, ASecondSeatTappedBeforeTheGateClosesIsIgnoredAndTheFirstChoiceStands) {
    TargetArmChair& first = seatLabelled(1);
    TargetArmChair& second = seatLabelled(0);
    tapSeat(first);
    run(0.4);
    ASSERT_TRUE(InputManager::Instance()->isActive);  // the attendant is still on the way back
    tapSeat(second);
    EXPECT_TRUE(inPlay(second));
    EXPECT_FALSE(highlighted(second));
    EXPECT_EQ(choices->ticket, 1);
    EXPECT_EQ(choices->targetPosition, seatPointOf(first));
    EXPECT_EQ(choicesHandedOn(), 1);
    // Once back, the passenger heads for the first seat.
    ASSERT_GT(untilTheGateCloses(), 0);
    EXPECT_EQ(waiting().object().getComponent<NavAgent>()->destination(), seatPointOf(first));
}

TEST_F(BoardingSeatTest, TheFirstChoiceClosesTheTutorialAndStoresItsKeyLaterChoicesLeaveTheOverlayAlone) {
    ASSERT_TRUE(ftue().activeSelf());  // opened by the hand-over
    ASSERT_FALSE(settings->has("FTUE1"));
    tapSeat(seatLabelled(waiting().ticketId));
    EXPECT_FALSE(ftue().activeSelf());
    EXPECT_TRUE(settings->has("FTUE1"));

    ASSERT_GT(untilTheGateCloses(), 0);
    ASSERT_GT(untilTheGateOpens(), 0);
    EXPECT_FALSE(ftue().activeSelf());  // with the key stored, the hand-over no longer opens it
    ftue().setActive(true);
    tapSeat(seatLabelled(waiting().ticketId));
    EXPECT_TRUE(ftue().activeSelf());
}

TEST_F(BoardingSeatTest, ThePassCheckRecordsThePassengerThatLastSteppedInAndNothingElse) {
    CharacterMove& first = waiting();
    // A bag carried through the volume does not replace the passenger.
    Object& bag = world->activeScene()->createObject("Bag");
    bag.setTag("Bag");
    bag.addComponent<Rigidbody>().setKinematic(true);
    bag.addComponent<BoxCollider>().isTrigger = true;
    bag.transform().setPosition({-1, 1, 6});
    run(0.1);
    EXPECT_EQ(choices->characterMove.get(), &first);

    // The next passenger walks in and is the one recorded.
    tapSeat(seatLabelled(first.ticketId));
    ASSERT_GT(untilTheGateCloses(), 0);
    ASSERT_GT(untilTheGateOpens(), 0);
    EXPECT_NE(choices->characterMove.get(), &first);
    EXPECT_TRUE(choices->characterMove->object().activeSelf());
}
