// Whole headless plays of the tray-service scene by the bot, through the built program: a won
// play serves every passenger what they ordered, row by row, and ends on the success panel; a
// lost play hands one passenger a piece nobody ordered and ends on the fail panel.
#include "tests/scenes/ProgramRun.h"

#include <string>

namespace {

ProgramRun playTray(const char* outcome) {
    return runProgram("--headless --data-dir " + freshFolder(outcome) + " --level 3 --autoplay " + outcome +
                      " --levels 1 --seed 5 --trace -");
}

double timeOf(const nlohmann::json* line) { return line ? (*line)["t"].get<double>() : -1; }

std::size_t reactions(const ProgramRun& run, const char* text) {
    return run.count("text_set", {{"path", "/HUD/ActionText"}, {"text", text}});
}

}  // namespace

TEST(TrayPlayTest, AWonPlayServesEveryPassengerAndEndsOnTheSuccessPanel) {
    ProgramRun run = playTray("win");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_TRUE(run.find("scene_activated", {{"name", "TrayService"}}));
    std::size_t tables = 0;
    for (const auto& line : run.trace)
        tables += line.value("trigger", "") == "Open" && line.value("path", "").ends_with("/TrayTable");
    EXPECT_EQ(tables, 6u);  // every tray table, row by row
    EXPECT_EQ(reactions(run, "OOPS !"), 0u);
    const auto* panel = run.find("panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ((*panel)["name"], "success");
    EXPECT_EQ(run.count("panel"), 1u);
    EXPECT_GT(timeOf(panel), timeOf(run.find("level_event", {{"name", "LevelStart"}})));
    EXPECT_TRUE(run.find("analytics", {{"kind", "level_completed"}, {"level", 3}}));
    EXPECT_TRUE(run.find("settings_write", {{"key", "Level"}, {"value", 4}}));
    EXPECT_TRUE(run.find("settings_write", {{"key", "FTUE3"}}));
}

TEST(TrayPlayTest, ALostPlayHandsOneWrongPieceAndEndsOnTheFailPanel) {
    ProgramRun run = playTray("lose");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(reactions(run, "OOPS !"), 1u);
    const auto* panel = run.find("panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ((*panel)["name"], "fail");
    EXPECT_EQ(run.count("panel"), 1u);
    EXPECT_TRUE(run.find("level_event", {{"name", "LevelFail"}}));
    EXPECT_FALSE(run.find("settings_write", {{"key", "Level"}, {"value", 4}}));
}
