// One bin door at a time on a short aisle of real bins: what opening does, a tap that closes
// it, the closing hand by side and its reset, and taps on doors that are not open.
#include "tests/game/BinsAisle.h"

using namespace engine;
using Quorvane::Games::ObjectState;

namespace {

class BinsDoorTest : public BinsAisle {
protected:
    void SetUp() override {
        // Building comes first: it sets the ui pointer that startLevel taps through. Two bins give
        // one of each side, Bin0 on the right at -X and Bin1 on the left at +X.
        build(2);
        startLevel();
    }
    // The side must be 'L' or 'R', because find dereferences its result and the scene has no other
    // hands.
    Object& restHand(char side) { return find(std::string("/Hand") + side); }
    Object& closingHand(char side) { return find(std::string("/InputHand") + side); }
};

}  // namespace

TEST_F(BinsDoorTest, AnOpenDoorIsOnTheTapLayerAndATapClosesIt) {
    LuggageDoor& bin = *doors[0];
    auto* selectable = bin.object().getComponent<Selectable>();
    EXPECT_FALSE(selectable->enabled());
    bin.DoorOpen();
    EXPECT_TRUE(bin.isDoorState);
    EXPECT_EQ(bin.object().layer(), LuggageDoor::kOpenLayer);
    EXPECT_TRUE(selectable->enabled());
    EXPECT_TRUE(traced(R"("path":"/Bins/Bin0/Door","trigger":"DoorOpen")"));
    // The pattern includes the opening quote of the value, so the door's own "DoorOpen" is not
    // counted along with the bags.
    EXPECT_EQ(countTraced(R"("trigger":"Open")"), 2);  // both of its bags peek out

    tap(bin);
    EXPECT_FALSE(bin.isDoorState);
    EXPECT_EQ(bin.object().layer(), LuggageDoor::kClosedLayer);
    EXPECT_FALSE(selectable->enabled());
    EXPECT_TRUE(traced(R"("path":"/Bins/Bin0/Door","trigger":"DoorClose")"));
    EXPECT_EQ(countTraced(R"("trigger":"Closed")"), 2);
}

TEST_F(BinsDoorTest, AShutDoorIgnoresTapsAndEachTapNeedsAFreshOpening) {
    tap(*doors[0]);
    EXPECT_FALSE(traced(R"("trigger":"DoorClose")"));
    doors[0]->DoorOpen();
    tap(*doors[0]);
    // The second tap lands on a door that is already shut, so the count stays at 1. Counts run
    // over the whole test, which is why the next opening and tap bring it to 2.
    tap(*doors[0]);
    EXPECT_EQ(countTraced(R"("trigger":"DoorClose")"), 1);
    doors[0]->DoorOpen();
    tap(*doors[0]);
    EXPECT_EQ(countTraced(R"("trigger":"DoorClose")"), 2);
}

TEST_F(BinsDoorTest, TheFirstBinClosedEndsTheTutorialForGood) {
    Object* overlay = ui->object().findChild("FTUE");
    // The overlay has to be up beforehand, or finding it hidden after the tap would prove nothing.
    EXPECT_TRUE(overlay->activeSelf());
    doors[0]->DoorOpen();
    tap(*doors[0]);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(settings->has("FTUE4"));
}

TEST_F(BinsDoorTest, TheHandFromTheOtherSideReachesUpTurnedToTheBin) {
    struct Case {
        int bin;
        ObjectState side;
        char hand;  // the hand that closes it
        char other;
        float yaw;
    };
    // A yaw of 270 is a quarter turn the opposite way from 90, so the two hands face opposite
    // sides of the aisle.
    const Case cases[] = {{0, ObjectState::Right, 'L', 'R', 270}, {1, ObjectState::Left, 'R', 'L', 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bin);
        LuggageDoor& bin = *doors[static_cast<std::size_t>(c.bin)];
        ASSERT_EQ(bin.Side(), c.side);
        // Read while the door is still shut, before opening can move its child; the hand is later
        // expected at this very spot.
        Vec3 target = bin.object().child(0)->transform().position();
        bin.DoorOpen();
        tap(bin);
        Object& hand = closingHand(c.hand);
        EXPECT_TRUE(hand.activeSelf());
        EXPECT_FALSE(restHand(c.hand).activeSelf());
        EXPECT_FALSE(closingHand(c.other).activeSelf());
        EXPECT_TRUE(restHand(c.other).activeSelf());
        EXPECT_LT(distance(hand.transform().position(), target), 1e-4f);
        EXPECT_NEAR(hand.transform().eulerAngles().y, c.yaw, 1e-3f);
        EXPECT_EQ(hand.getComponent<Animator>()->currentStateName(), "HandCloseHandle");
        // A second later both hands are back at rest.
        run(1.0);
        // Waiting for the reset also gives the next case its starting state, with both rest hands
        // showing.
        EXPECT_TRUE(restHand('L').activeSelf());
        EXPECT_TRUE(restHand('R').activeSelf());
        EXPECT_FALSE(closingHand('L').activeSelf());
        EXPECT_FALSE(closingHand('R').activeSelf());
    }
}

TEST_F(BinsDoorTest, TheHandsResetOneSecondAfterTheFirstCloseEvenWhenASecondBinWasJustClosed) {
    doors[0]->DoorOpen();
    doors[1]->DoorOpen();
    tap(*doors[0]);
    // A tap runs a press frame and a release frame, so the clock is one frame past the close by
    // now.
    double firstClosed = world->time().time - kStep;  // the press frame
    run(0.5);
    tap(*doors[1]);
    EXPECT_TRUE(closingHand('R').activeSelf());
    EXPECT_EQ(closingHand('R').getComponent<Animator>()->currentStateName(), "HandCloseHandle");
    ASSERT_GE(secondsUntil([&] { return !closingHand('R').activeSelf(); }), 0);
    // The second press comes about 0.53 s after the first, so the right closing hand shows for
    // only some 0.47 s. A timer restarted by the second close would end near 1.53 and fail here.
    EXPECT_NEAR(world->time().time - firstClosed, 1.0, 1e-6);
    EXPECT_TRUE(restHand('L').activeSelf());
    EXPECT_TRUE(restHand('R').activeSelf());
    EXPECT_FALSE(closingHand('L').activeSelf());
}
