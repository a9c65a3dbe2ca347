// Whole runs of the skyhost program, headless: start-up from the boot scene, the level label,
// the command line's errors, a scene that fails to load, scripts, seeds and the analytics file.
#include "tests/scenes/ProgramRun.h"

#include <fstream>

TEST(ProgramRunTest, AFreshLaunchShowsTheSplashForTwoSecondsThenLevelOne) {
    std::string data = freshFolder("fresh-launch");
    ProgramRun run = runProgram("--headless --data-dir " + data + " --trace - --max-seconds 4 --seed 3");
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto* boot = run.find("scene_activated", {{"index", 0}});
    ASSERT_TRUE(boot);
    EXPECT_EQ((*boot)["name"], "Boot");
    EXPECT_TRUE(run.find("log", {{"level", "info"}, {"message", "Orlet Initialized"}}));
    const auto* level = run.find("scene_activated", {{"index", 1}});
    ASSERT_TRUE(level);
    EXPECT_GE((*level)["t"].get<double>(), 2.0);
    EXPECT_TRUE(run.find("text_set", {{"text", "LEVEL 1"}}));
}

TEST(ProgramRunTest, TheLevelOptionStoresTheLevelAndPicksItsScene) {
    std::string data = freshFolder("level-option");
    ProgramRun run = runProgram("--headless --data-dir " + data + " --level 7 --trace - --max-seconds 3");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.find("settings_write", {{"key", "Level"}, {"value", 7}}));
    EXPECT_TRUE(run.find("scene_activated", {{"index", 3}}));
    EXPECT_TRUE(run.find("text_set", {{"text", "LEVEL 7"}}));
}

TEST(ProgramRunTest, BadArgumentsEndWithStatusTwoAndAUsageLine) {
    for (const char* args : {"--headless --level zero", "--headless --autoplay maybe", "--bogus", "--headless --step",
                             "--headless --size 10x", "--headless --screenshot a.png", "--samples 3",
                             "--headless --report-fps"}) {
        ProgramRun run = runProgram(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.errors.find("usage: skyhost"), std::string::npos) << args << ": " << run.errors;
    }
}

TEST(ProgramRunTest, ABrokenLevelSceneEndsWithStatusOneAndTheLoadersMessage) {
    std::string assets = freshFolder("broken-assets");
    std::filesystem::copy(SKYHOST_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets + "/scenes/Boarding.json") << R"({"objects": [{"name": "Cabin", "components": [{"type": "NoSuchThing"}]}]})";
    ProgramRun run = runProgram("--headless --assets " + assets + " --data-dir " + freshFolder("broken-data") +
                                " --max-seconds 5");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("scenes/Boarding.json"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("NoSuchThing"), std::string::npos) << run.errors;
}

TEST(ProgramRunTest, AScriptTapsTheStartButtonThroughTheScreenAndTheSameSeedGivesTheSameRun) {
    std::string script = freshFolder("script") + "/start.txt";
    std::ofstream(script) << "# start the level\nat 2.5 tap-object /HUD/StartButtonGreen\n";
    auto play = [&](const char* name) {
        return runProgram("--headless --data-dir " + freshFolder(name) + " --seed 11 --script " + script +
                          " --trace - --max-seconds 4");
    };
    ProgramRun first = play("script-a");
    ASSERT_EQ(first.status, 0) << first.errors;
    const auto* tap = first.find("tap");
    ASSERT_TRUE(tap);
    EXPECT_EQ((*tap)["path"], "/HUD/FullscreenButton");  // the full-screen start button lies on top
    EXPECT_TRUE(first.find("analytics", {{"kind", "level_started"}, {"level", 1}}));
    EXPECT_TRUE(first.find("level_event", {{"name", "LevelStart"}}));
    ProgramRun second = play("script-b");
    EXPECT_EQ(first.trace, second.trace);
}

TEST(ProgramRunTest, AnalyticsEventsAreKeptOneLineEachInTheDataFolder) {
    std::string data = freshFolder("analytics");
    std::string script = data + "/start.txt";
    std::ofstream(script) << "at 2.5 tap 270 480\n";
    ProgramRun run = runProgram("--headless --data-dir " + data + " --script " + script + " --max-seconds 3");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::ifstream file(data + "/analytics.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    auto event = nlohmann::json::parse(line);
    EXPECT_EQ(event["kind"], "level_started");
    EXPECT_EQ(event["level"], 1);
    EXPECT_FALSE(event.contains("score"));
}

TEST(ProgramRunTest, AScriptWithAMistakeIsRefusedWithItsLine) {
    std::string script = freshFolder("bad-script") + "/bad.txt";
    std::ofstream(script) << "at 1 tap 10 10\nat 2 wiggle\n";
    ProgramRun run = runProgram("--headless --data-dir " + freshFolder("bad-script-data") + " --script " + script);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("script line 2"), std::string::npos) << run.errors;
}
