// --watch with no window (headless, in real time), on copies of the assets edited while the
// game plays: a mistake saved in any file the level reads (its scene, a template it places, an
// animation it plays) is held with the loader's message and the game stands still, running on,
// until the mended file reloads the level; a boot scene broken from the start waits for its
// mending instead of ending the run; an edit of the boot scene starts the game again from it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/scenes/ProgramRun.h"
#include "tests/scenes/RunningProgram.h"

namespace {

using testkit::Child;
using testkit::waitForTrace;
using namespace std::chrono_literals;

const std::string kShipped = SKYHOST_SOURCE_DIR "/assets";

std::string readText(const std::string& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

void writeText(const std::string& file, const std::string& text) { std::ofstream(file) << text; }

// A copy of the shipped assets for one test, and the game started on it with --watch.
class LiveReloadRunTest : public ::testing::Test {
protected:
    std::string assets(const std::string& name) {
        folder_ = freshFolder(name);
        std::filesystem::copy(kShipped, folder_ + "/assets", std::filesystem::copy_options::recursive);
        return folder_ + "/assets";
    }
    // Level 5 is played in the boarding scene, as level 1 is.
    std::unique_ptr<Child> start() {
        trace_ = folder_ + "/trace.jsonl";
        return std::make_unique<Child>(std::vector<std::string>{SKYHOST_PROGRAM, "--headless", "--watch", "--assets",
                                                                folder_ + "/assets", "--data-dir", folder_ + "/data",
                                                                "--trace", trace_, "--level", "5"},
                                       std::vector<std::string>{}, -1, folder_ + "/errors.txt");
    }
    std::string errors() const { return readText(folder_ + "/errors.txt"); }

    std::string folder_, trace_;
};

struct Mistake {
    const char* what;
    const char* file;  // relative to the asset folder
    const char* from;  // its first occurrence is replaced
    const char* to;
    std::vector<std::string> says;  // each is in the message held
};

const std::vector<Mistake> kMistakes = {
    {"in the level's scene file",
     "scenes/Boarding.json",
     "\"components\"",
     "\"componentz\"",
     {"scenes/Boarding.json: /", "componentz: unknown"}},
    {"in a template the level places",
     "templates/selectableSeat.json",
     "\"components\"",
     "\"bogus\": 1, \"components\"",
     {"scenes/Boarding.json", "templates/selectableSeat.json", "bogus"}},
    {"in an animation the level plays",
     "anim/door.json",
     "\"defaultState\": \"Closed\"",
     "\"defaultState\": \"Shut\"",
     {"anim/door.json", "Shut"}},
};

TEST_F(LiveReloadRunTest, AMistakeSavedInAnyFileOfTheLevelIsHeldWithTheGameStillUntilTheMendedFileReloadsIt) {
    for (const Mistake& mistake : kMistakes) {
        SCOPED_TRACE(mistake.what);
        std::string file = assets(std::string("mistake-") + mistake.file[0] + mistake.file[1]) + "/" + mistake.file;
        std::string good = readText(file);
        auto game = start();
        ASSERT_TRUE(waitForTrace(trace_, *game, "text_set", {{"text", "LEVEL 5"}}, 20s)) << errors();

        std::string bad = good;
        std::size_t at = bad.find(mistake.from);
        ASSERT_NE(at, std::string::npos) << mistake.file << " holds " << mistake.from;
        bad.replace(at, std::strlen(mistake.from), mistake.to);
        writeText(file, bad);
        auto held = waitForTrace(trace_, *game, "load_error_shown", nlohmann::json::object(), 10s);
        ASSERT_TRUE(held) << errors();
        std::string message = (*held)["message"];
        for (const std::string& part : mistake.says) EXPECT_NE(message.find(part), std::string::npos) << message;

        // The game stands still on its last good frame, and the program runs on.
        EXPECT_FALSE(game->waitFor(1500ms)) << errors();
        for (const auto& line : testkit::traceSoFar(trace_).trace)
            EXPECT_LE(line["t"].get<double>(), (*held)["t"].get<double>() + 1e-9) << line.dump();
        EXPECT_NE(errors().find("waits for the next save"), std::string::npos) << errors();

        writeText(file, good);
        EXPECT_TRUE(waitForTrace(trace_, *game, "load_error_cleared", nlohmann::json::object(), 10s)) << errors();
        EXPECT_TRUE(waitForTrace(trace_, *game, "text_set", {{"text", "LEVEL 5"}}, 10s, 2)) << "the same level again";
        game->signal(SIGTERM);
        game->waitFor(10s);
    }
}

TEST_F(LiveReloadRunTest, ABootSceneBrokenFromTheStartWaitsForItsMendingAndThenTheGameStarts) {
    std::string boot = assets("broken-boot") + "/scenes/Boot.json";
    std::string good = readText(boot);
    std::string bad = good;
    bad.replace(bad.find("\"GameManager\""), std::strlen("\"GameManager\""), "\"GameManagr\"");
    writeText(boot, bad);
    auto game = start();
    auto held = waitForTrace(trace_, *game, "load_error_shown", nlohmann::json::object(), 10s);
    ASSERT_TRUE(held) << errors();
    std::string message = (*held)["message"];
    EXPECT_NE(message.find("scenes/Boot.json: /Managers"), std::string::npos) << message;
    EXPECT_NE(message.find("GameManagr"), std::string::npos) << message;
    EXPECT_FALSE(game->waitFor(1s)) << "no end with status 1: " << errors();

    writeText(boot, good);
    EXPECT_TRUE(waitForTrace(trace_, *game, "scene_activated", {{"name", "Boot"}}, 10s)) << errors();
    EXPECT_TRUE(waitForTrace(trace_, *game, "text_set", {{"text", "LEVEL 5"}}, 10s)) << errors();
}

TEST_F(LiveReloadRunTest, AnEditOfTheBootSceneInALevelStartsTheGameAgainFromTheBootScene) {
    std::string boot = assets("boot-edit") + "/scenes/Boot.json";
    auto game = start();
    ASSERT_TRUE(waitForTrace(trace_, *game, "text_set", {{"text", "LEVEL 5"}}, 20s)) << errors();
    writeText(boot, readText(boot));
    EXPECT_TRUE(waitForTrace(trace_, *game, "reload", {{"changed", "scenes/Boot.json"}, {"scene", "Boot"}}, 10s));
    auto again = waitForTrace(trace_, *game, "scene_activated", {{"name", "Boot"}}, 10s, 2);
    ASSERT_TRUE(again) << errors();
    // The boot scene's own manager, made afresh, holds its splash again before the level.
    auto level = waitForTrace(trace_, *game, "scene_activated", {{"name", "Boarding"}}, 10s, 2);
    ASSERT_TRUE(level) << errors();
    EXPECT_GE((*level)["t"].get<double>() - (*again)["t"].get<double>(), 1.9);
    EXPECT_TRUE(waitForTrace(trace_, *game, "text_set", {{"text", "LEVEL 5"}}, 10s, 2)) << errors();
}

TEST(LiveReloadOptionsTest, WatchGoesWithNeitherARecordingNorADesignersCommand) {
    for (const char* other : {"--record /tmp/never.txt", "--check", "--schema /tmp/never-schema"}) {
        ProgramRun run = runProgram(std::string("--headless --watch ") + other);
        EXPECT_EQ(run.status, 2) << other;
        EXPECT_NE(run.errors.find("--watch"), std::string::npos) << run.errors;
    }
}

}  // namespace
