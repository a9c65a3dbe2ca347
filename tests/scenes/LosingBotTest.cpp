// The bot set to lose loses every level it plays, the retries of a lost level included: five
// plays of each level kind in a row, every one a loss, and the level never moves on.
#include "tests/scenes/ProgramRun.h"

TEST(LosingBotTest, EveryLevelOfALosingRunIsLostRetriesIncluded) {
    const char* kinds[] = {"Boarding", "MealOrdering", "TrayService", "OverheadBins"};
    for (int level = 1; level <= 4; ++level) {
        const std::string kind = kinds[level - 1];
        SCOPED_TRACE(kind);
        ProgramRun run = runProgram("--headless --data-dir " + freshFolder("lose") + " --level " +
                                    std::to_string(level) + " --autoplay lose --levels 5 --seed 11 --trace -");
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.count("panel", {{"name", "fail"}}), 5u);
        EXPECT_EQ(run.count("panel", {{"name", "success"}}), 0u);
        // The level, then its retries: the one scene again and again.
        EXPECT_EQ(run.count("scene_activated", {{"name", kind}}), 5u);
        EXPECT_EQ(run.count("scene_activated"), 6u);  // and the boot scene
    }
}
