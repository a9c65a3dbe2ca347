// The level manager on the real HUD and crew: lifecycle reports, the boarding tally and its
// success sequence, the overhead-bins endings, all timed on the simulated clock.
#include "tests/game/GameTestKit.h"

#include "engine/look/ParticleBurst.h"
#include "game/level/CabinCrewController.h"
#include "game/level/LevelManager.h"
#include "game/level/UIManager.h"

using namespace engine;
using Quorvane::Games::Managers::LevelManager;
using Quorvane::Games::Managers::UIManager;

namespace {

// Drives a level manager by direct calls and watches the results on the HUD, in the trace, in the
// analytics events and in the stored "Level" value. SetUp builds the scene and wires the manager
// by hand, so each test starts from a manager that has already run one step. The tests then make
// the calls that end a level and wait on the simulated clock for the marks and panels to appear.
// Each wait starts where the last one stopped, so times from the start of a sequence are sums of
// waits.
class LevelFlowTest : public GameTest {
protected:
    void SetUp() override {
        level();
        ui = place("hud").getComponent<UIManager>();
        crew = &place("crew", {0, 0, -3});
        Object& touch = world->activeScene()->createObject("TouchInput");
        Object& confetti = world->activeScene()->createObject("Confetti");
        // Starts switched off, so finding it active later shows that the manager turned it on.
        confetti.setActive(false);
        manager = &world->activeScene()->createObject("LevelManager").addComponent<LevelManager>();
        manager->touchInput = &touch;
        manager->confetti = &confetti;
        manager->_cabinCrewController = crew->getComponent<CabinCrewController>();
        // The references above are set before this first step, so whatever starts up in it finds
        // them filled in.
        run(kStep);
    }
    double secondsUntilPanel(const char* panel) {
        // Looked up once, then polled; the name must be that of a child of the HUD's object, as
        // the result is used unchecked.
        Object* o = ui->object().findChild(panel);
        return secondsUntil([o] { return o->activeSelf(); });
    }
    // The card's done (1) or failed (-1) mark is showing.
    bool marked(int state) {
        Object* marks = ui->taskCard->findPath("Result/Marks");
        // The first child is the done mark and the second the failed one, so 1 reads child 0 and
        // -1 reads child 1.
        return marks->child(state >= 1 ? 0 : 1)->activeSelf();
    }

    UIManager* ui = nullptr;
    Object* crew = nullptr;
    LevelManager* manager = nullptr;
};

}  // namespace

TEST_F(LevelFlowTest, TheLastRightPassengerOpensTheSuccessPanelTwoAndAHalfSecondsLater) {
    manager->characterTotalCount = 3;
    manager->Stage1Controller(1);
    manager->Stage1Controller(1);
    EXPECT_FALSE(manager->confetti->activeSelf());
    manager->Stage1Controller(1);
    EXPECT_TRUE(manager->confetti->activeSelf());
    EXPECT_TRUE(traced(R"("trigger":"Happy")"));
    double taskAt = secondsUntil([&] { return marked(1); });
    EXPECT_NEAR(taskAt, 1.5, 1e-6);
    // The second wait begins at 1.5 s, so the panel is due about 1.0 s after the mark.
    EXPECT_NEAR(taskAt + secondsUntilPanel("FullscreenSuccess"), 2.5, 1e-6);
    EXPECT_FALSE(ui->task->activeSelf());
    EXPECT_EQ(settings->get("Level", 1), 2);
}

TEST_F(LevelFlowTest, AWrongSeatFirstNeverOpensTheSuccessPanel) {
    manager->characterTotalCount = 3;
    // The three right answers still reach the total of 3, so only the earlier -1 can hold success
    // back.
    for (int value : {-1, 1, 1, 1}) manager->Stage1Controller(value);
    EXPECT_FALSE(manager->isLevelState);
    EXPECT_EQ(manager->FalseCharacter(), 1);
    EXPECT_EQ(manager->TrueCharacter(), 3);
    // Twice the 2.5 s a success takes, so a late panel would be caught.
    run(5);
    EXPECT_FALSE(ui->isContinue);
    EXPECT_FALSE(manager->confetti->activeSelf());
}

TEST_F(LevelFlowTest, AZeroCountsAsWrong) {
    // A total of 10 keeps this single call from finishing the tally.
    manager->characterTotalCount = 10;
    manager->Stage1Controller(0);
    EXPECT_EQ(manager->FalseCharacter(), 1);
    EXPECT_FALSE(manager->isLevelState);
}

TEST_F(LevelFlowTest, CompletionReportsTheLevelThenAdvancesItAndFailureLeavesIt) {
    settings->set("Level", 7);
    int completions = 0;
    // A lambda that converts to a plain function pointer cannot capture, so it reaches the local
    // count through this static.
    static int* counter;
    counter = &completions;
    void (*heard)() = [] { ++*counter; };
    LevelManager::LevelComplete.add(heard);
    LevelManager::InitLevelComplete(std::nullopt);
    // The handler writes to a local of this test, so it must be gone before the test returns.
    LevelManager::LevelComplete.remove(heard);
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].level, 7);
    EXPECT_EQ(settings->get("Level", 1), 8);
    LevelManager::InitLevelFail(std::nullopt);
    EXPECT_EQ(analytics.events[1].kind, "level_failed");
    // The failure reports 8, the level already advanced by the completion, and leaves it stored.
    EXPECT_EQ(analytics.events[1].level, 8);
    EXPECT_EQ(settings->get("Level", 1), 8);
}

TEST_F(LevelFlowTest, BinsWonShowTheRankOfTheStoredLevelBeforeItAdvances) {
    settings->set("Level", 8);
    manager->Level4Success();
    EXPECT_FALSE(manager->touchInput->activeSelf());
    EXPECT_TRUE(manager->confetti->activeSelf());
    double rankAt = secondsUntil([&] { return ui->rank->activeSelf(); });
    EXPECT_NEAR(rankAt, 3.5, 1e-6);
    EXPECT_TRUE(ui->rank->child(1)->activeSelf());
    // Level 8 is still stored when the rank shows at 3.5 s; it becomes 9 by the time the panel
    // opens at 4.5 s.
    EXPECT_EQ(settings->get("Level", 1), 8);
    EXPECT_NEAR(rankAt + secondsUntilPanel("FullscreenSuccess"), 4.5, 1e-6);
    EXPECT_EQ(settings->get("Level", 1), 9);
    EXPECT_TRUE(traced(R"("state":"Clapping")"));
}

TEST_F(LevelFlowTest, BinsLostMarkTheCardAtTwoSecondsAndFailAtThree) {
    manager->CabinFinishMove();
    EXPECT_FALSE(manager->touchInput->activeSelf());
    EXPECT_TRUE(traced(R"("state":"YoureFIRED")"));
    double markAt = secondsUntil([&] { return marked(-1); });
    EXPECT_NEAR(markAt, 2.0, 1e-6);
    EXPECT_NEAR(markAt + secondsUntilPanel("FullscreenFail"), 3.0, 1e-6);
    EXPECT_EQ(analytics.events.back().kind, "level_failed");
}
