// Whole headless plays of the overhead-bins scene by the bot, through the built program: won
// plays end on the success panel with the rank badge of the stored level, lost plays spill the
// bags of the bin left open and end on the fail panel, each on the level's timeline.
#include "tests/scenes/ProgramRun.h"

#include "tests/kit/LevelCycle.h"

#include <set>
#include <string>

namespace {

// Runs the built program once per play and judges it from its exit status and trace alone. A play
// is fixed by level, wanted outcome and a constant seed, and gets a data folder named after the
// first two, so stored settings do not leak between plays. The tests then compare sets of door
// paths and measure event times from the LevelStart line, since the trace clock is already running
// by then.
ProgramRun playBins(int level, const char* outcome) {
    std::string name = std::string(outcome) + "-level-" + std::to_string(level);
    return runProgram("--headless --data-dir " + freshFolder(name) + " --level " + std::to_string(level) +
                      " --autoplay " + outcome + " --levels 1 --seed 5 --trace -");
}

// The rank badge shown for a stored level: rookie at 4 and 5, skilled at 8 and 9, chief at 12
// and 13, the cabin star otherwise.
int badgeOfLevel(int level) {
    const std::pair<int, int> ranks[] = {{4, 0}, {5, 0}, {8, 1}, {9, 1}, {12, 3}, {13, 3}};
    for (auto [ranked, badge] : ranks)
        if (level == ranked) return badge;
    return 4;
}

// A missing line gives -1 instead of a null dereference, so the time checks fail with a readable
// number.
double timeOf(const nlohmann::json* line) { return line ? (*line)["t"].get<double>() : -1; }

// The bin doors the play opened or closed, by path.
std::set<std::string> doorsWith(const ProgramRun& run, const char* trigger) {
    // A set keeps one entry per path, so a door triggered twice still counts once and the sizes
    // below mean distinct doors.
    std::set<std::string> doors;
    for (const auto& line : run.trace)
        if (line.value("event", "") == "anim" && line.value("trigger", "") == trigger) doors.insert(line["path"]);
    return doors;
}

}  // namespace

TEST(BinsPlayTest, AWonPlayShutsEveryBinAndEndsOnTheSuccessPanelWithTheRankOfTheStoredLevel) {
    for (int round = 0; round < 5; ++round) {
        const int level = testkit::levelPlaying("OverheadBins", round);
        const int badge = badgeOfLevel(level);
        SCOPED_TRACE(level);
        ProgramRun run = playBins(level, "win");
        ASSERT_EQ(run.status, 0) << run.errors;
        ASSERT_TRUE(run.find("scene_activated", {{"name", "OverheadBins"}}));
        std::set<std::string> opened = doorsWith(run, "DoorOpen");
        EXPECT_EQ(opened.size(), 7u);
        EXPECT_EQ(doorsWith(run, "DoorClose"), opened);
        EXPECT_FALSE(run.find("bin_spill"));

        double start = timeOf(run.find("level_event", {{"name", "LevelStart"}}));
        const auto* rank = run.find("rank");
        ASSERT_TRUE(rank);
        EXPECT_EQ((*rank)["badge"], badge);
        EXPECT_NEAR(timeOf(rank) - start, 13 + 3.5, 1e-3);
        const auto* panel = run.find("panel");
        ASSERT_TRUE(panel);
        EXPECT_EQ((*panel)["name"], "success");
        EXPECT_NEAR(timeOf(panel) - start, 13 + 4.5, 1e-3);
        EXPECT_EQ(run.count("panel"), 1u);
        EXPECT_TRUE(run.find("analytics", {{"kind", "level_completed"}, {"level", level}}));
        EXPECT_TRUE(run.find("settings_write", {{"key", "Level"}, {"value", level + 1}}));
    }
}

TEST(BinsPlayTest, ALostPlaySpillsTheBagsOfTheBinLeftOpenAndEndsOnTheFailPanel) {
    const int level = testkit::levelPlaying("OverheadBins");
    ProgramRun run = playBins(level, "lose");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::set<std::string> opened = doorsWith(run, "DoorOpen");
    EXPECT_EQ(opened.size(), 7u);
    std::set<std::string> shut = doorsWith(run, "DoorClose");
    EXPECT_EQ(shut.size(), 6u);
    ASSERT_EQ(run.count("bin_spill"), 1u);
    const auto* spill = run.find("bin_spill");
    EXPECT_EQ(opened.count((*spill)["path"]), 1u);
    EXPECT_EQ(shut.count((*spill)["path"]), 0u);
    EXPECT_EQ((*spill)["bags"], 2);

    double start = timeOf(run.find("level_event", {{"name", "LevelStart"}}));
    EXPECT_NEAR(timeOf(spill) - start, 13.0, 1e-3);
    EXPECT_TRUE(run.find("anim", {{"path", "/Crew"}, {"state", "YoureFIRED"}}));
    const auto* panel = run.find("panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ((*panel)["name"], "fail");
    EXPECT_NEAR(timeOf(panel) - start, 13 + 3.0, 1e-3);
    EXPECT_FALSE(run.find("rank"));
    EXPECT_TRUE(run.find("analytics", {{"kind", "level_failed"}, {"level", level}}));
    EXPECT_FALSE(run.find("settings_write", {{"key", "Level"}, {"value", level + 1}}));
}
