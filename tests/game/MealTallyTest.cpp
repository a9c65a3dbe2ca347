// The meal level's ending and its cupboards on the real scene: a flawless level fires confetti
// and reaches the success panel six seconds after the last dish, any wrong dish reaches the
// fail panel through the crew's thrown tray, the cupboards swing, and the tutorial steps.
#include "tests/game/MealLevel.h"

#include "engine/input/TouchInputRoot.h"

using namespace engine;

namespace {

class MealTallyTest : public MealLevel {
protected:
    bool confettiShown() const { return find("/Confetti")->activeSelf(); }
    bool touchOn() const { return find("/TouchInput")->activeSelf(); }
};

// How far a cupboard door has turned away from an orientation, in degrees, whatever its hinge.
float turnOf(KitchenCupboard& door, Quat from) { return angleBetween(door.transform().rotation(), from); }

}  // namespace

TEST_F(MealTallyTest, ThreeRightDishesFireConfettiAndOpenTheSuccessPanelSixSecondsLater) {
    serveAll({"Burger", "Juice"});
    EXPECT_TRUE(touchOn());
    serve(item("Steak"));
    EXPECT_EQ(tally->trueCharacter, 3);
    EXPECT_TRUE(confettiShown());
    EXPECT_FALSE(touchOn());
    EXPECT_TRUE(find("/CrewCamera")->activeSelf());
    EXPECT_TRUE(find("/Crew")->activeSelf());
    EXPECT_FALSE(find("/Attendant")->activeSelf());
    EXPECT_TRUE(traced(R"("path":"/Crew","trigger":"Success")"));
    double panel = secondsUntil([&] { return ui->isContinue; });
    EXPECT_NEAR(panel + 2 * kStep, 6.0, kStep + 1e-6);
    EXPECT_FALSE(ui->isRetry);
}

class MealFailTest : public MealTallyTest, public ::testing::WithParamInterface<std::vector<const char*>> {};

TEST_P(MealFailTest, AnyWrongDishEndsOnTheThirdDishWithTheTrayThrownAndTheFailPanel) {
    const std::vector<const char*>& dishes = GetParam();
    serveAll({dishes[0], dishes[1]});
    EXPECT_TRUE(touchOn()) << "the level goes on after a wrong dish";
    serve(item(dishes[2]));
    EXPECT_EQ(tally->trueCharacter, 2);
    EXPECT_EQ(tally->falseCharacter, 1);
    EXPECT_FALSE(confettiShown());
    EXPECT_FALSE(touchOn());
    Object* tray = find("/CrewTray");
    // The crew's angry reaction throws the tray's food at its peak, the panel follows a second
    // after the throw, and the tray itself is gone 1.7 s after the verdict.
    double panel = secondsUntil([&] { return ui->isRetry; });
    EXPECT_NEAR(panel + 2 * kStep, 0.6 + 1.0, 2 * kStep);
    EXPECT_FALSE(ui->isContinue);
    run(0.2);
    EXPECT_FALSE(tray->activeSelf());
}

// The scene's orders are the burger, the juice and the steak; one wrong dish in each place.
INSTANTIATE_TEST_SUITE_P(MealOneWrongDish, MealFailTest,
                         ::testing::Values(std::vector<const char*>{"Fries", "Juice", "Steak"},
                                           std::vector<const char*>{"Burger", "Cola", "Steak"},
                                           std::vector<const char*>{"Burger", "Juice", "Cola"}));

TEST_F(MealTallyTest, AReportOfZeroCountsAsWrong) {
    tally->Stage2Controller(0);
    tally->Stage2Controller(1);
    EXPECT_EQ(tally->falseCharacter, 1);
    EXPECT_EQ(tally->trueCharacter, 1);
    EXPECT_TRUE(touchOn());
}

TEST_F(MealTallyTest, ACupboardSwingsOpenThenShutInAQuarterSecondEachAndTheEndShutsItAgain) {
    KitchenCupboard& door = cupboard(0);
    Quat shut = door.transform().rotation();
    Quat open = Quat::euler(door.targetRotation);
    ASSERT_GT(angleBetween(shut, open), 45.0f);
    struct Step {
        Quat* goal;
        bool closedAfter;
    } steps[] = {{&open, false}, {&shut, true}, {&open, false}};
    for (const Step& s : steps) {
        door.SelectObject();
        run(KitchenCupboard::kSwingSeconds / 2);
        EXPECT_GT(turnOf(door, *s.goal), 1.0f);
        run(KitchenCupboard::kSwingSeconds / 2 + kStep);
        EXPECT_NEAR(turnOf(door, *s.goal), 0.0f, 0.05f);
        EXPECT_EQ(door.IsClosed(), s.closedAfter);
    }
    Quat otherShut = cupboard(1).transform().rotation();
    serveAll({"Burger", "Juice", "Steak"});
    EXPECT_NEAR(turnOf(door, shut), 0.0f, 0.05f);
    EXPECT_NEAR(turnOf(cupboard(1), otherShut), 0.0f, 0.05f);
    EXPECT_FALSE(door.IsClosed()) << "the end shuts the door without changing its tap state";
}

TEST_F(MealTallyTest, TheTutorialShowsItsStepsInTurnAndCloseOnTheFirstDish) {
    Object& ftue = *find("/HUD/FTUE");
    auto shownStep = [&] {
        for (int i = 0; i < 3; ++i)
            if (ftue.child(static_cast<std::size_t>(i))->activeSelf()) return i;
        return -1;
    };
    EXPECT_TRUE(ftue.activeInHierarchy());
    EXPECT_EQ(shownStep(), 0);
    openOrder();
    EXPECT_EQ(shownStep(), 1);
    cupboard(1).SelectObject();
    EXPECT_EQ(shownStep(), 2);
    run(KitchenCupboard::kSwingSeconds + kStep);
    serve(item("Burger"));
    EXPECT_FALSE(ftue.activeSelf());
    for (const char* key : {"FTUE2", "FTUE2_1", "FTUE2_2", "FTUE2_3"}) EXPECT_TRUE(settings->has(key)) << key;
}

class MealLaterLevelTest : public MealTallyTest {
protected:
    void SetUp() override {
        for (const char* key : {"FTUE2", "FTUE2_1", "FTUE2_2", "FTUE2_3"}) settings->set(key, 1);
        MealTallyTest::SetUp();
    }
};

TEST_F(MealLaterLevelTest, ALaterMealLevelShowsNoTutorialStep) {
    Object& ftue = *find("/HUD/FTUE");
    openOrder();
    cupboard(0).SelectObject();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(ftue.child(static_cast<std::size_t>(i))->activeSelf()) << i;
}
