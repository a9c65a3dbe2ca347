// Whole headless plays of the meal-ordering scene through the built program, by the bot and by
// a script of finger paths: a won play serves the three ordered dishes and ends on the success
// panel six seconds after the last; a lost play serves a wrong dish, the crew throws the tray's
// food away and the fail panel follows.
#include "tests/scenes/ProgramRun.h"

#include <fstream>
#include <string>

namespace {

ProgramRun playMeal(const char* outcome) {
    return runProgram("--headless --data-dir " + freshFolder(outcome) + " --level 2 --autoplay " + outcome +
                      " --levels 1 --seed 5 --trace -");
}

double timeOf(const nlohmann::json* line) { return line ? (*line)["t"].get<double>() : -1; }

// A player's fingers through the level: the start tap, then for each order a tap on the door of
// the cupboard that holds the dish and a drag from the dish to the serving tray. The level asks
// for the burger, the juice and the steak, in that order. The last drag is a finger moved by
// screen points: the level ends under it, and the view turns away from the tray to the crew.
ProgramRun playMealByFinger(const std::string& name, const char* firstDish) {
    std::string data = freshFolder(name);
    std::string script = data + "/fingers.txt";
    std::ofstream(script) << "at 2.3 tap-object /HUD/StartButtonGreen\n"
                             "at 3.5 tap-object /Galley/Cupboards/Cupboard1\n"
                             "at 4 drag-object /Foods/"
                          << firstDish
                          << " to-object /ServingTray over 0.5\n"
                             "at 5.5 tap-object /Galley/Cupboards/Cupboard2\n"
                             "at 6 drag-object /Foods/Juice to-object /ServingTray over 0.5\n"
                             "at 7.5 tap-object /Galley/Cupboards/Cupboard0\n"
                             "at 8 press 146 519\nat 8.1 move 171 561\nat 8.2 move 196 603\nat 8.3 move 220 646\n"
                             "at 8.4 move 245 688\nat 8.5 move 270 730\nat 8.6 release\n";
    return runProgram("--headless --data-dir " + data + " --level 2 --script " + script +
                      " --levels 1 --max-seconds 30 --seed 5 --trace -");
}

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

TEST(MealPlayTest, FingerPathsFromEachDishToTheTrayEndTheLevelOnItsPanel) {
    struct Case {
        const char* firstDish;
        const char* panel;
        const char* verdict;
        double panelAfterVerdict;
    } cases[] = {{"Burger", "success", "Success", 6.0}, {"Fries", "fail", "Fail", 1.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstDish);
        ProgramRun run = playMealByFinger(c.firstDish, c.firstDish);
        ASSERT_EQ(run.status, 0) << run.errors;
        for (const char* dish : {c.firstDish, "Juice", "Steak"})
            EXPECT_TRUE(run.find("anim", {{"path", std::string("/Foods/") + dish + "/InputHand"}}))
                << "the hand never held the " << dish;
        EXPECT_TRUE(run.find("text_set", {{"path", "/OrderBoard/Counter/Text"}, {"text", "3 / 3"}}));
        const auto* verdict = run.find("anim", {{"path", "/Crew"}, {"trigger", c.verdict}});
        ASSERT_TRUE(verdict);
        const auto* panel = run.find("panel");
        ASSERT_TRUE(panel);
        EXPECT_EQ((*panel)["name"], c.panel);
        EXPECT_NEAR(timeOf(panel) - timeOf(verdict), c.panelAfterVerdict, 0.02);
    }
}
