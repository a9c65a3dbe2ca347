// The boarding level played by the skyhost program itself, headless, with the bot: a winning
// play ends on the success panel and stores the next level, a losing one on the fail panel.
#include "tests/scenes/ProgramRun.h"

namespace {

ProgramRun playBoarding(const char* mode, const std::string& folder) {
    return runProgram("--headless --data-dir " + freshFolder(folder) + " --level 1 --autoplay " + mode +
                      " --levels 1 --seed 9 --trace -");
}

double timeOf(const nlohmann::json* line) { return line ? (*line)["t"].get<double>() : -1; }

}  // namespace

TEST(BoardingRunTest, AWinningPlayEndsOnTheSuccessPanelAndStoresLevelTwo) {
    ProgramRun run = playBoarding("win", "win");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.find("scene_activated", {{"name", "Boarding"}}));
    EXPECT_EQ(run.count("tap", {{"path", "/HUD/FullscreenButton"}}), 1u);
    EXPECT_EQ(run.count("anim", {{"trigger", "True"}}), 4u);
    EXPECT_EQ(run.count("panel"), 1u);
    const auto* panel = run.find("panel", {{"name", "success"}});
    ASSERT_TRUE(panel);
    EXPECT_TRUE(run.find("level_event", {{"name", "LevelComplete"}}));
    const auto* stored = run.find("settings_write", {{"key", "Level"}, {"value", 2}});
    ASSERT_TRUE(stored);
    EXPECT_GE(timeOf(stored), timeOf(panel));
}

TEST(BoardingRunTest, ALosingPlayEndsOnTheFailPanelWithTheLevelUnchanged) {
    ProgramRun run = playBoarding("lose", "lose");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.count("anim", {{"trigger", "False"}}), 1u);
    EXPECT_EQ(run.count("panel"), 1u);
    EXPECT_TRUE(run.find("panel", {{"name", "fail"}}));
    EXPECT_TRUE(run.find("level_event", {{"name", "LevelFail"}}));
    EXPECT_FALSE(run.find("settings_write", {{"key", "Level"}, {"value", 2}}));
    EXPECT_FALSE(run.find("anim", {{"trigger", "DoorClose"}}));
}
