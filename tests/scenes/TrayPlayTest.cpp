// Whole headless plays of the tray-service scene through the built program, every drag a
// finger's: by the bot, a won play serves every passenger what they ordered, row by row, and
// ends on the success panel, and a lost play hands one passenger a piece nobody ordered and
// ends on the fail panel. By script, food dragged early to rows the attendant has not reached
// serves no one, and a bin left open spills as the attendant reaches its row.
#include "tests/scenes/ProgramRun.h"

#include <fstream>
#include <string>

namespace {

ProgramRun playTray(const char* outcome) {
    return runProgram("--headless --data-dir " + freshFolder(outcome) + " --level 3 --autoplay " + outcome +
                      " --levels 1 --seed 5 --trace -");
}

// A scripted play: the start tap, then `early` (drags at the first row), then `bins`, then each
// row served in order, waiting between drags for the view to settle after it follows a piece.
ProgramRun playScript(const std::string& name, const std::string& early, const std::string& bins) {
    std::string folder = freshFolder(name);
    std::string script = folder + "/play.txt";
    std::ofstream(script)
        << "at 2.5 tap-object /HUD/StartButtonGreen\n"
        << early << bins
        << "at 6.4 drag-object /Attendant/Tray/Apple to-object /Passengers/Passenger0/Target over 0.4\n"
           "at 9 drag-object /Attendant/Tray/Cola to-object /Passengers/Passenger1/Target over 0.4\n"
           "at 13 drag-object /Attendant/Tray/Burger to-object /Passengers/Passenger2/Target over 0.4\n"
           "at 15.5 drag-object /Attendant/Tray/Juice to-object /Passengers/Passenger3/Target over 0.4\n"
           "at 19.5 drag-object /Attendant/Tray/Steak to-object /Passengers/Passenger4/Target over 0.4\n"
           "at 22 drag-object /Attendant/Tray/Milk to-object /Passengers/Passenger5/Target over 0.4\n";
    return runProgram("--headless --data-dir " + folder + " --level 3 --seed 5 --levels 1 --max-seconds 40 --script " +
                      script + " --trace -");
}

// Taps on every bin door: the open one shuts, the closed ones take no tap.
const char* kShutTheBin = "at 5.4 tap-object /Bins/Right1/Door\nat 5.6 tap-object /Bins/Left1/Door\n"
                          "at 5.8 tap-object /Bins/Right2/Door\nat 6 tap-object /Bins/Left2/Door\n";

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
    EXPECT_TRUE(run.find("anim", {{"trigger", "DoorClose"}})) << "the open bin was shut";
    EXPECT_FALSE(run.find("settings_write", {{"key", "FTUE4"}})) << "shutting it is no lesson of this level";
}

TEST(TrayPlayTest, ALostPlayHandsOneWrongPieceAndEndsOnTheFailPanel) {
    ProgramRun run = playTray("lose");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(reactions(run, "OOPS !"), 1u);
    const auto* panel = run.find("panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ((*panel)["name"], "fail");
    EXPECT_FALSE(panel->contains("reason")) << "the angry passenger says why";
    EXPECT_EQ(run.count("panel"), 1u);
    EXPECT_TRUE(run.find("level_event", {{"name", "LevelFail"}}));
    EXPECT_FALSE(run.find("settings_write", {{"key", "Level"}, {"value", 4}}));
}

TEST(TrayPlayTest, FoodDraggedEarlyToRowsNotReachedServesNoOneAndTheRowsServedInOrderEndOnThePanel) {
    // At the first row: the juice to its passenger a row further on, the milk to its passenger
    // two rows on. Neither path crosses a passenger of the first row.
    ProgramRun run =
        playScript("early",
                   "at 3.6 drag-object /Attendant/Tray/Juice to-object /Passengers/Passenger3/Target over 0.4\n"
                   "at 4.2 drag-object /Attendant/Tray/Milk to-object /Passengers/Passenger5/Target over 0.4\n",
                   kShutTheBin);
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto* first = run.find("anim", {{"path", "/HUD/ActionText"}, {"state", "FirstScale"}});
    ASSERT_TRUE(first);
    EXPECT_GT(timeOf(first), 6.4) << "nobody took the food dragged early";
    EXPECT_EQ(run.count("anim", {{"path", "/HUD/ActionText"}, {"state", "FirstScale"}}), 6u);
    EXPECT_EQ(reactions(run, "OOPS !"), 0u);
    EXPECT_FALSE(run.find("bin_spill"));
    const auto* panel = run.find("panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ((*panel)["name"], "success");
    EXPECT_TRUE(run.find("settings_write", {{"key", "Level"}, {"value", 4}}));
}

TEST(TrayPlayTest, ABinLeftOpenSpillsItsBagsWhenTheAttendantReachesItsRowAndTheLevelFails) {
    ProgramRun run = playScript("open-bin", "", "");
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto* spill = run.find("bin_spill");
    ASSERT_TRUE(spill);
    const auto* panel = run.find("panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ((*panel)["name"], "fail");
    EXPECT_EQ(panel->value("reason", ""), "AN OVERHEAD BIN WAS LEFT OPEN") << "the panel says why";
    EXPECT_TRUE(
        run.find("text_set", {{"path", "/HUD/FullscreenFail/Reason"}, {"text", "AN OVERHEAD BIN WAS LEFT OPEN"}}));
    EXPECT_NEAR(timeOf(panel), timeOf(spill), 0.05) << "the fail panel opens as the bags spill";
    EXPECT_FALSE(run.find("task_mark")) << "a fail straight from the attendant brings no task card back";
    EXPECT_EQ(reactions(run, "OOPS !"), 0u);
}
