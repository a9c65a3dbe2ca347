// Start-up and level loading on the real build list: the level-to-scene cycle, the splash
// held for 2 s of game time even against a fast load, and reloads that owe no splash.
#include "tests/game/GameTestKit.h"

#include "engine/scene/BuildList.h"
#include "game/level/UIManager.h"
#include "game/shell/GameManager.h"
#include "tests/kit/LevelCycle.h"

using namespace engine;
using Quorvane::Games::Managers::GameManager;

TEST(GameManagerSceneIndexTest, LevelsCycleThroughTheLevelScenesAndNeverPickTheBootScene) {
    struct Case {
        int levelScenes, level, scene;
    };
    const Case table[] = {{4, 1, 1}, {4, 4, 4}, {4, 5, 1}, {4, 8, 4}, {4, 9, 1}, {1, 1, 1},
                          {1, 4, 1}, {1, 5, 1}, {1, 8, 1}, {1, 9, 1}, {3, 6, 3}, {3, 7, 1}};
    for (const Case& c : table)
        EXPECT_EQ(GameManager::SceneIndexForLevel(c.level, c.levelScenes), c.scene) << c.levelScenes << " " << c.level;
}

namespace {

class GameManagerTest : public GameTest {
protected:
    void boot() {
        std::string error;
        buildList = BuildList::open(templates, error);
        ASSERT_TRUE(buildList) << error;
        world->setSceneSource(buildList.get());
        auto scene = buildList->build(0, error);
        ASSERT_TRUE(scene) << error;
        world->addScene(std::move(scene));
    }
    // Game seconds until the active scene has this build index.
    double secondsUntilScene(int index) {
        return secondsUntil([&] { return world->activeSceneBuildIndex() == index; }, 10);
    }
    std::unique_ptr<BuildList> buildList;
};

}  // namespace

TEST_F(GameManagerTest, AFirstLaunchLoadsSceneOneAfterTwoSecondsOfSplashEvenWhenTheLoadIsFast) {
    world->setSimulatedLoadSeconds(0.3);
    boot();
    double shown = secondsUntilScene(1);
    EXPECT_GE(shown, 2.0 - 1e-6);
    EXPECT_LE(shown, 2.0 + 3 * kStep);
    EXPECT_EQ(world->activeScene()->name(), "Boarding");
    // The managers survived the load; the splash did not.
    EXPECT_TRUE(world->persistentScene().find("/Managers"));
    EXPECT_FALSE(world->activeScene()->find("/Splash"));
}

TEST_F(GameManagerTest, TheStoredLevelPicksTheScene) {
    settings->set("Level", testkit::levelPlaying("TrayService", 1));  // the second round of the cycle
    boot();
    EXPECT_GT(secondsUntilScene(testkit::sceneIndexOf("TrayService")), 0);
    EXPECT_EQ(world->activeScene()->name(), "TrayService");
}

TEST_F(GameManagerTest, AReloadFromALevelOwesNoSplashAndActivatesOnceTheLoadIsReady) {
    boot();
    ASSERT_GT(secondsUntilScene(1), 0);
    world->setSimulatedLoadSeconds(0.3);
    settings->set("Level", 2);
    GameManager::Instance()->LoadCurrentLevelScene();
    double shown = secondsUntilScene(2);
    EXPECT_GE(shown, 0.3);
    EXPECT_LE(shown, 0.3 + 4 * kStep);
    // The new scene's HUD is the one the singleton finds now.
    auto* ui = Quorvane::Games::Managers::UIManager::Instance();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->object().scene(), world->activeScene());
}
