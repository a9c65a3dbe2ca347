// A first install played by the bot through the first four levels, one of each kind: each
// level's tutorial is its own. Shutting the tray level's open bin stores nothing of the bins
// tutorial, so the bins level still opens with it and ends it with its first bin shut.
#include "tests/scenes/ProgramRun.h"

#include <string>
#include <vector>

namespace {
int frameOf(const nlohmann::json* line) { return line ? (*line)["frame"].get<int>() : -1; }
}  // namespace

TEST(FirstInstallTest, LevelsOneToFourPlayedInTurnAndTheBinsLevelShowsItsOwnTutorial) {
    ProgramRun run = runProgram("--headless --data-dir " + freshFolder("first-install") +
                                " --autoplay win --levels 4 --seed 5 --trace - " + kRunBound);
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<std::string> played;
    for (const auto& line : run.trace)
        if (line.value("event", "") == "scene_activated" && line.value("index", 0) > 0) played.push_back(line["name"]);
    ASSERT_EQ(played, (std::vector<std::string>{"Boarding", "MealOrdering", "TrayService", "OverheadBins"}));
    EXPECT_EQ(run.count("panel", {{"name", "success"}}), 4u);

    const auto* tray = run.find("scene_activated", {{"name", "TrayService"}});
    const auto* bins = run.find("scene_activated", {{"name", "OverheadBins"}});
    const auto* trayBinShut = run.find("anim", {{"trigger", "DoorClose"}});
    ASSERT_TRUE(tray && bins && trayBinShut);
    EXPECT_GT(frameOf(trayBinShut), frameOf(tray));
    EXPECT_LT(frameOf(trayBinShut), frameOf(bins)) << "the tray level's bin was shut in the tray level";
    // The bins level opens its overlay while "FTUE4" is absent; the first bin shut there stores it.
    const auto* binsDone = run.find("settings_write", {{"key", "FTUE4"}});
    ASSERT_TRUE(binsDone) << "the bins tutorial was never ended";
    EXPECT_GT(frameOf(binsDone), frameOf(bins)) << "the bins tutorial was ended before its level";
    EXPECT_EQ(run.count("settings_write", {{"key", "FTUE4"}}), 1u);
    const auto* trayDone = run.find("settings_write", {{"key", "FTUE3"}});
    ASSERT_TRUE(trayDone);
    EXPECT_LT(frameOf(trayDone), frameOf(bins));
}
