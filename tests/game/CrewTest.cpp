// The crew member on its real template: the walk up to the attendant and the fail panel after
// it, the meal-level endings, the tray's food pieces and the per-delivery reactions.
#include "tests/game/GameTestKit.h"

#include "game/level/CabinCrewController.h"
#include "game/level/UIManager.h"

using namespace engine;
using Quorvane::Games::Managers::UIManager;

namespace {

// Places a crew member from its template at the origin with an attendant ahead of it, then calls
// the controller directly. The tests trigger one reaction, step the world frame by frame and read
// the outcome from the HUD flags, the trace or the transforms, so durations are game time, not
// wall time.
class CrewTest : public GameTest {
protected:
    void SetUp() override {
        level();
        attendant = &world->activeScene()->createObject("Attendant");
        attendant->transform().setPosition({2, 1, 10});
        ui = place("hud").getComponent<UIManager>();
        crew = place("crew", {0, 0, 0}).getComponent<CabinCrewController>();
        crew->attendant = attendant;
        // One frame lets the components start with the attendant already assigned, before a test
        // calls a reaction.
        run(kStep);
    }
    Object* attendant = nullptr;
    UIManager* ui = nullptr;
    CabinCrewController* crew = nullptr;
};

}  // namespace

TEST_F(CrewTest, TheCrewWalksUpInThreeSecondsAndTheFailPanelFollowsASecondAfterArrival) {
    crew->Move();
    EXPECT_EQ(countTraced(R"("trigger":"Walk")"), 1);
    // The walk ends at floor height and 3.2 units short of the attendant, who stands at z 10.
    Vec3 target{2, 0, 6.8f};
    double arrived = secondsUntil([&] { return distance(crew->transform().position(), target) < 1e-4f; });
    EXPECT_NEAR(arrived, 3.0, 1e-6);
    EXPECT_EQ(countTraced(R"("trigger":"Angry")"), 1);
    // secondsUntil counts from its own call, so the arrival time is added: 3 s of walking plus 1 s
    // of waiting makes 4 s since Move.
    EXPECT_NEAR(arrived + secondsUntil([&] { return ui->isRetry; }), 4.0, 1e-6);
    // The crew member turned to face the attendant before setting off.
    Vec3 forward = crew->transform().forward();
    EXPECT_GT(forward.z, 0.9f);
}

TEST_F(CrewTest, MealSuccessMarksTheCardAtOnceAndOpensThePanelSixSecondsLater) {
    Object& tray = world->activeScene()->createObject("Tray");
    crew->tray = &tray;
    crew->Level2Move(true);
    EXPECT_TRUE(ui->task->activeSelf());
    double panelAt = secondsUntil([&] { return ui->isContinue; });
    EXPECT_NEAR(panelAt, 6.0, 1e-6);
    EXPECT_FALSE(ui->task->activeSelf());
    EXPECT_TRUE(tray.activeSelf());
}

TEST_F(CrewTest, TheWalkUpFollowsTheTimingsSetOnTheCrew) {
    crew->walkSeconds = 1.5f;
    crew->failCardDelay = 0.25f;
    crew->failPanelDelay = 0.75f;
    crew->Move();
    // The three settings run one after another: 1.5 + 0.25 + 0.75 = 2.5 s.
    EXPECT_NEAR(secondsUntil([&] { return ui->isRetry; }), 2.5, 1e-6);
}

TEST_F(CrewTest, TheMealSuccessPanelFollowsTheDelaySetOnTheCrew) {
    crew->successPanelDelay = 2.0f;
    crew->Level2Move(true);
    EXPECT_NEAR(secondsUntil([&] { return ui->isContinue; }), 2.0, 1e-6);
}

TEST_F(CrewTest, MealFailureHidesTheTrayAfterAMomentAndOpensNoPanel) {
    Object& tray = world->activeScene()->createObject("Tray");
    crew->tray = &tray;
    crew->Level2Move(false);
    EXPECT_NEAR(secondsUntil([&] { return !tray.activeSelf(); }), 1.7, 1e-6);
    // Eight seconds outlasts the six-second wait of a meal success, so a panel that opened late
    // would still be caught.
    run(8);
    EXPECT_FALSE(ui->isRetry);
    EXPECT_FALSE(ui->isContinue);
}

TEST_F(CrewTest, DroppingTheTrayFailsTheLevelOneSecondLaterEvenWithNoFood) {
    crew->ChildRigidbodyActive();
    EXPECT_TRUE(ui->task->activeSelf());
    EXPECT_NEAR(secondsUntil([&] { return ui->isRetry; }), 1.0, 1e-6);
}

TEST_F(CrewTest, FoodPiecesOnlyEverAppear) {
    for (int i = 0; i < 5; ++i) {
        Object& piece = world->activeScene()->createObject("Piece" + std::to_string(i));
        piece.setActive(false);
        // The pieces get indices 0 to 4 only if the list starts out empty, and the check below
        // relies on that.
        crew->foodObject.push_back(&piece);
    }
    crew->OpenFoodObject(3);
    // The repeated call rules out a toggle: a piece already shown must stay shown.
    crew->OpenFoodObject(3);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(crew->foodObject[static_cast<std::size_t>(i)]->activeSelf(), i == 3) << i;
}

TEST_F(CrewTest, EachDeliveryVerdictPicksItsTrigger) {
    const std::pair<int, const char*> table[] = {{0, "False"}, {-1, "False"}, {1, "True"}, {5, "True"}};
    for (auto [state, trigger] : table) {
        // The trace keeps growing and each trigger comes up twice in the table, so the count is
        // compared with the one just before the call.
        int before = countTraced(std::string(R"("trigger":")") + trigger + "\"");
        crew->CabinCrewAnimation(state);
        EXPECT_EQ(countTraced(std::string(R"("trigger":")") + trigger + "\""), before + 1) << state;
    }
}

TEST_F(CrewTest, WithoutAnAttendantTheWalkUpIsRefusedWithAnErrorAndTheCrewStaysPut) {
    crew->attendant = nullptr;
    crew->Move();
    EXPECT_TRUE(log.contains("/Crew: CabinCrewController has no attendant to walk up to"));
    // Longer than the default three-second walk, so a walk started despite the error would have
    // moved the crew.
    run(4.0);
    EXPECT_LT(distance(crew->transform().position(), Vec3{0, 0, 0}), 1e-6f);
    EXPECT_FALSE(traced(R"("trigger":"Walk")"));
}

TEST_F(CrewTest, WithoutAnAttendantTheEndReactionsSkipTheTurn) {
    attendant->destroy();
    // A frame passes so that the destroyed attendant is gone before the second crew member is
    // placed.
    run(kStep);
    CabinCrewController& lonely = *place("crew", {1, 0, 1}).getComponent<CabinCrewController>();
    Quat before = lonely.transform().rotation();
    lonely.Level3Success();
    EXPECT_TRUE(lonely.transform().rotation().approximately(before));
    EXPECT_EQ(countTraced(R"("state":"Clapping")"), 1);
}
