// Whole headless plays of the meal-ordering scene by the bot, through the built program: a won
// play serves the three ordered dishes and ends on the success panel six seconds after the
// last; a lost play serves a wrong dish, the crew throws the tray's food away and the fail
// panel follows.
#include "tests/scenes/ProgramRun.h"

#include <string>

namespace {

ProgramRun playMeal(const char* outcome) {
    return runProgram("--headless --data-dir " + freshFolder(outcome) + " --level 2 --autoplay " + outcome +
                      " --levels 1 --seed 5 --trace -");
}

double timeOf(const nlohmann::json* line) { return line ? (*line)["t"].get<double>() : -1; }

}  // namespace

TEST(MealPlayTest, AWonPlayServesTheThreeOrdersAndEndsOnTheSuccessPanel) {
    ProgramRun run = playMeal("win");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_TRUE(run.find("scene_activated", {{"name", "MealOrdering"}}));
    EXPECT_TRUE(run.find("text_set", {{"path", "/OrderBoard/Counter/Text"}, {"text", "2 / 3"}}));
    const auto* verdict = run.find("anim", {{"path", "/Crew"}, {"trigger", "Success"}});
    ASSERT_TRUE(verdict);
    EXPECT_FALSE(run.find("anim", {{"path", "/Crew"}, {"trigger", "Fail"}}));
    const auto* panel = run.find("panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ((*panel)["name"], "success");
    EXPECT_NEAR(timeOf(panel) - timeOf(verdict), 6.0, 1e-3);
    EXPECT_EQ(run.count("panel"), 1u);
    EXPECT_TRUE(run.find("analytics", {{"kind", "level_completed"}, {"level", 2}}));
    EXPECT_TRUE(run.find("settings_write", {{"key", "Level"}, {"value", 3}}));
}

TEST(MealPlayTest, ALostPlayServesAWrongDishAndEndsOnTheFailPanel) {
    ProgramRun run = playMeal("lose");
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto* verdict = run.find("anim", {{"path", "/Crew"}, {"trigger", "Fail"}});
    ASSERT_TRUE(verdict);
    EXPECT_FALSE(run.find("anim", {{"path", "/Crew"}, {"trigger", "Success"}}));
    const auto* panel = run.find("panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ((*panel)["name"], "fail");
    // The angry reaction throws the food 0.6 s in; the panel comes a second after the throw.
    EXPECT_NEAR(timeOf(panel) - timeOf(verdict), 1.6, 0.02);
    EXPECT_TRUE(run.find("analytics", {{"kind", "level_failed"}, {"level", 2}}));
    EXPECT_FALSE(run.find("settings_write", {{"key", "Level"}, {"value", 3}}));
}
