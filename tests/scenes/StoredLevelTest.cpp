// Stored progress out of range: a "Level" below 1 plays as level 1 (its scene, its label and
// a win that stores 2), and the largest level number plays its own scene and stays put on a
// win instead of wrapping round.
#include "tests/scenes/ProgramRun.h"

#include "tests/kit/LevelCycle.h"

#include <filesystem>
#include <fstream>

TEST(StoredLevelTest, AStoredLevelOutOfRangePlaysAndAdvancesWithinRange) {
    struct Case {
        const char* stored;
        int scene;
        const char* label;
        long long next;
    };
    const Case table[] = {
        {"-7", 1, "LEVEL 1", 2},
        {"0", 1, "LEVEL 1", 2},
        {"-2147483648", 1, "LEVEL 1", 2},
        {"2147483647", testkit::sceneIndexForLevel(2147483647), "LEVEL 2147483647", 2147483647},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.stored);
        std::string data = freshFolder(std::string("level") + c.stored);
        std::ofstream(data + "/settings.json") << "{\"Level\": " << c.stored << "}\n";
        ProgramRun run = runProgram("--headless --data-dir " + data + " --seed 9 --autoplay win --levels 1 --trace -");
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_TRUE(run.find("scene_activated", {{"index", c.scene}}));
        EXPECT_TRUE(run.find("text_set", {{"text", c.label}}));
        EXPECT_TRUE(run.find("level_event", {{"name", "LevelComplete"}}));
        EXPECT_TRUE(run.find("settings_write", {{"key", "Level"}, {"value", c.next}}));
    }
}
