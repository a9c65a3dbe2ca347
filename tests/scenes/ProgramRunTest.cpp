// Whole runs of the skyhost program, headless: start-up from the boot scene, the level label,
// the command line's errors, a scene that fails to load, scripts (and what is no script: a
// device, a FIFO, a file too large), seeds and the analytics file.
#include "tests/scenes/ProgramRun.h"

#include "tests/kit/LevelCycle.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

// Launches the built program with one command line per case and judges it from outside, by its
// exit status, its error text and the JSON events it traces. With `--trace -` those events arrive
// in `run.trace`, where `find` returns the first match to look into, or null. Status 0 is a
// finished run, 2 a refused command line or script, 1 a run that failed on its way. Data folders
// come from `freshFolder`, so stored progress does not leak from one run into another, and the
// status is asserted before the events are read.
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
    // Only a lower bound is checked here; the four seconds of the run are the upper one, since a
    // later activation would not be traced at all.
    EXPECT_GE((*level)["t"].get<double>(), 2.0);
    EXPECT_TRUE(run.find("text_set", {{"text", "LEVEL 1"}}));
}

TEST(ProgramRunTest, TheLevelOptionStoresTheLevelAndPicksItsScene) {
    std::string data = freshFolder("level-option");
    ProgramRun run = runProgram("--headless --data-dir " + data + " --level 7 --trace - --max-seconds 3");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.find("settings_write", {{"key", "Level"}, {"value", 7}}));
    // The expected index is computed from the level by the test kit, so the test does not spell
    // out the order of the scenes.
    EXPECT_TRUE(run.find("scene_activated", {{"index", testkit::sceneIndexForLevel(7)}}));
    EXPECT_TRUE(run.find("text_set", {{"text", "LEVEL 7"}}));
}

TEST(ProgramRunTest, BadArgumentsEndWithStatusTwoAndAUsageLine) {
    // The list mixes unreadable values, an unknown option, options without their value and
    // combinations that do not go together. RunStopTest parses `--report-fps` without `--headless`
    // and `--screenshot` with `--at`, so there it is the pairing that is refused, not the option.
    for (const char* args :
         {"--headless --level zero", "--headless --autoplay maybe", "--bogus", "--headless --step",
          "--headless --size 10x", "--headless --screenshot a.png", "--samples 3", "--headless --report-fps",
          "--check --dump-scene Boot", "--dump-scene", "--schema /tmp --check"}) {
        ProgramRun run = runProgram(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.errors.find("usage: skyhost"), std::string::npos) << args << ": " << run.errors;
    }
}

TEST(ProgramRunTest, ABrokenLevelSceneEndsWithStatusOneAndTheLoadersMessage) {
    std::string assets = freshFolder("broken-assets");
    // Working on a copy lets the test overwrite a scene while the source assets stay as they are.
    std::filesystem::copy(SKYHOST_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
    // Opening the file truncates the copied scene, and the temporary stream closes at the end of
    // the statement, so the text is on disk before the program starts. The JSON itself is well
    // formed; only the component type is unknown.
    std::ofstream(assets + "/scenes/Boarding.json")
        << R"({"objects": [{"name": "Cabin", "components": [{"type": "NoSuchThing"}]}]})";
    // Five seconds reach past the two-second splash, so the level scene is really loaded. A limit
    // below two seconds would end the run before the broken file mattered.
    ProgramRun run = runProgram("--headless --assets " + assets + " --data-dir " + freshFolder("broken-data") +
                                " --max-seconds 5");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("scenes/Boarding.json"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("NoSuchThing"), std::string::npos) << run.errors;
}

TEST(ProgramRunTest, AnAssetFolderWithASingleSceneThatLoadsNoLevelsRuns) {
    // The 200-cube bench scene is its own asset folder: one scene, no game to load levels.
    ProgramRun run = runProgram("--headless --assets " SKYHOST_SOURCE_DIR "/bench/cubes --data-dir " +
                                freshFolder("cubes-data") + " --trace - --max-seconds 1");
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto* scene = run.find("scene_activated", {{"index", 0}});
    ASSERT_TRUE(scene);
    EXPECT_EQ((*scene)["name"], "Cubes");
}

TEST(ProgramRunTest, AScriptTapsTheStartButtonThroughTheScreenAndTheSameSeedGivesTheSameRun) {
    std::string script = freshFolder("script") + "/start.txt";
    // The tap comes at 2.5 s because the splash holds the first two seconds and the button belongs
    // to the level after it.
    std::ofstream(script) << "# start the level\nat 2.5 tap-object /HUD/StartButtonGreen\n";
    // Both runs share seed, script and limit but not the data folder, because progress saved by
    // the first would change the start of the second.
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
    // Whole traces are compared, so an event that carried the data folder's name or the wall clock
    // time would break this.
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
    // Parsing a single line also proves that the event is not spread over several; `parse` throws
    // on an incomplete object.
    auto event = nlohmann::json::parse(line);
    EXPECT_EQ(event["kind"], "level_started");
    EXPECT_EQ(event["level"], 1);
    // The key has to be absent, not null or zero, for an event that has no score.
    EXPECT_FALSE(event.contains("score"));
}

TEST(ProgramRunTest, AScriptWithAMistakeIsRefusedWithItsLine) {
    std::string script = freshFolder("bad-script") + "/bad.txt";
    std::ofstream(script) << "at 1 tap 10 10\nat 2 wiggle\n";
    ProgramRun run = runProgram("--headless --data-dir " + freshFolder("bad-script-data") + " --script " + script);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("script line 2"), std::string::npos) << run.errors;
}

TEST(ProgramRunTest, NumbersOtherThanPlainDecimalsAreRefused) {
    // Many of these would pass a lenient reader such as `strtod`, which takes hexadecimal, leading
    // blanks, a plus sign, inf and nan. The single quotes are for the shell, which keeps the blank
    // inside the argument.
    for (const char* args :
         {"--headless --step 0x1p-4", "--headless --level ' 5'", "--headless --level +5",
          "--headless --max-seconds ' 5'", "--headless --max-seconds inf", "--headless --at nan",
          "--headless --seed 0x10", "--headless --size ' 540x960'", "--headless --step 1e", "--headless --step ."}) {
        ProgramRun run = runProgram(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.errors.find("usage: skyhost"), std::string::npos) << args << ": " << run.errors;
    }
    std::string data = freshFolder("plain-numbers");
    // The counterpart: an exponent is still a plain decimal. 1e-1 s at steps of 0.02 s makes a run
    // of about five frames.
    ProgramRun plain = runProgram("--headless --data-dir " + data +
                                  " --step 0.02 --max-seconds 1e-1 --level 3 --seed 7");
    EXPECT_EQ(plain.status, 0) << plain.errors;
}

TEST(ProgramRunTest, ATraceThatCannotBeWrittenEndsWithStatusOneAndSaysWhy) {
    // On Linux /dev/full opens normally and fails on writing, so this reaches the write error and
    // not the one for opening.
    ProgramRun run = runProgram("--headless --data-dir " + freshFolder("full-trace") +
                                " --trace /dev/full --max-seconds 3");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("the trace cannot be written to /dev/full"), std::string::npos) << run.errors;
}

TEST(ProgramRunTest, AScriptThatCannotBeUsedEndsWithStatusTwoAndSaysWhy) {
    std::string folder = freshFolder("scripts");
    std::ofstream(folder + "/lost-target.txt")
        << "# the start button is dragged nowhere\n"
           "at 2.5 drag-object /HUD/StartButtonGreen to-object /Nowhere over 0.5\n";
    // Nothing that is not a regular file is waited on or read without end.
    ASSERT_EQ(::mkfifo((folder + "/fifo").c_str(), 0644), 0);
    std::ofstream(folder + "/huge.txt").close();
    // One byte over the limit: 64 MiB is 67108864 bytes and still allowed. Resizing an empty file
    // sets the size without writing the data out.
    std::filesystem::resize_file(std::filesystem::path(folder) / "huge.txt", 64 * 1024 * 1024 + 1);
    // Each path fails at a different check. /proc/self/mem counts as a regular file, yet reading
    // it from address 0 gives an input/output error, so it gets past the file type check and tests
    // the reading itself.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {folder, "is a folder"},
        {folder + "/missing.txt", "cannot read the script"},
        {folder + "/lost-target.txt", "script line 2: /Nowhere does not exist"},
        {"/dev/zero", "the script /dev/zero is not a regular file"},
        {folder + "/fifo", "/fifo is not a regular file"},
        {"/proc/self/mem", "cannot read the script /proc/self/mem: cannot read it: Input/output error"},
        {folder + "/huge.txt", "huge.txt: it is larger than 64 MiB, the most it may be"},
    };
    for (auto& [script, message] : cases) {
        // The four seconds matter for the lost target, whose command is due at 2.5 s.
        ProgramRun run = runProgram("--headless --data-dir " + freshFolder("script-data") + " --script " + script +
                                    " --max-seconds 4");
        EXPECT_EQ(run.status, 2) << script;
        EXPECT_NE(run.errors.find(message), std::string::npos) << script << ": " << run.errors;
    }
}
