// The build list: scenes/build.json names the scenes in build order, the world loads them by
// index through it, and a bad list is refused with a message saying what is wrong.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/BuildList.h"
#include "tests/engine/scene/SceneTestKit.h"

using namespace scenetest;

namespace {

// Writes small scene files and a build list into a test asset folder, opens the list and checks
// what it, and a World fed from it, make of them. SetUp supplies Boot and Boarding; a test writes
// scenes/build.json, and announces late files, before it calls open(), which returns null and
// fills the error string for a bad list. A World is given a plain pointer to the list, so the list
// is declared first and outlives it.
class BuildListTest : public SceneFilesTest {
protected:
    void SetUp() override {
        assets.write("scenes/Boot.json", R"({"objects": [{"name": "GameManager"}]})");
        assets.write("scenes/Boarding.json", R"({"objects": [{"name": "Cabin", "children": [{"name": "Door"}]}]})");
    }
    // Which files are still to arrive is kept by Assets, not by the fixture. This ends the waiting
    // a test began with expectLater(), so that it does not carry over into the next test.
    void TearDown() override { Assets::laterFilesArrived(); }
    std::unique_ptr<BuildList> open(std::string& error) { return BuildList::open(templates, error); }
};

}  // namespace

TEST_F(BuildListTest, ScenesAreCountedNamedAndBuiltByTheirIndexInTheList) {
    assets.write("scenes/build.json", R"({"scenes": ["Boot", "Boarding"]})");
    std::string error;
    auto list = open(error);
    ASSERT_TRUE(list) << error;
    EXPECT_EQ(list->sceneCount(), 2);
    EXPECT_EQ(list->sceneName(0), "Boot");
    EXPECT_EQ(list->sceneName(1), "Boarding");
    auto scene = list->build(1, error);
    ASSERT_TRUE(scene) << error;
    EXPECT_EQ(scene->name(), "Boarding");
    EXPECT_EQ(scene->buildIndex(), 1);
    EXPECT_TRUE(scene->find("/Cabin/Door"));
    // One past the end: with two scenes the valid indexes are 0 and 1.
    EXPECT_FALSE(list->build(2, error));
    EXPECT_NE(error.find("scene index 2"), std::string::npos) << error;
}

TEST_F(BuildListTest, TheWorldLoadsAListedSceneByIndex) {
    assets.write("scenes/build.json", R"({"scenes": ["Boot", "Boarding"]})");
    std::string error;
    auto list = open(error);
    ASSERT_TRUE(list) << error;
    World world;
    world.setSceneSource(list.get());
    EXPECT_EQ(world.sceneCountInBuild(), 2);
    auto load = world.loadSceneAsync(1);
    world.frame(1.0f / 60);
    ASSERT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed()) << load->error();
    EXPECT_EQ(world.activeSceneBuildIndex(), 1);
    EXPECT_TRUE(world.activeScene()->find("/Cabin/Door"));
}

TEST_F(BuildListTest, ABrokenSceneFileFailsItsLoadWithTheFileNamed) {
    assets.write("scenes/Broken.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    assets.write("scenes/build.json", R"({"scenes": ["Boot", "Broken"]})");
    std::string error;
    auto list = open(error);
    // The list opens although Broken.json names an unknown component type. That is not found until
    // the scene is built, so the error shows up in the load.
    ASSERT_TRUE(list) << error;
    MemoryLogSink log;
    ScopedLogSink attached(log);
    World world;
    world.setSceneSource(list.get());
    auto load = world.loadSceneAsync(1);
    world.frame(1.0f / 60);
    EXPECT_TRUE(load->failed());
    EXPECT_NE(load->error().find("scenes/Broken.json: /A: unknown component type \"Nope\""), std::string::npos)
        << load->error();
    EXPECT_TRUE(log.contains("scenes/Broken.json"));
}

TEST_F(BuildListTest, ABadBuildListIsRefusedWithAClearMessage) {
    struct BadList {
        const char* fault;
        const char* text;  // nullptr: no build list at all
        std::vector<std::string> mentions;
    };
    // `mentions` holds pieces of the message, not its full text. A faulty entry is named by its
    // index: for Boot, Boarding, Boot that is scenes[2], the repeat, not scenes[0].
    const std::vector<BadList> cases = {
        {"no build list", nullptr, {"scenes/build.json", "cannot be read"}},
        {"malformed JSON", R"({"scenes": ["Boot",]})", {"scenes/build.json", "line 1"}},
        {"not an object", R"(["Boot"])", {"scenes/build.json", "expected an object"}},
        {"an unknown key", R"({"scenes": ["Boot"], "first": 0})", {"scenes/build.json", "first", "unknown field"}},
        {"scenes that are not a list", R"({"scenes": "Boot"})", {"scenes/build.json", "scenes", "a list"}},
        {"a scene that is not a name", R"({"scenes": ["Boot", 2]})", {"scenes[1]", "a string"}},
        {"an empty list", R"({"scenes": []})", {"scenes/build.json", "empty", "boot scene"}},
        {"a scene listed twice", R"({"scenes": ["Boot", "Boarding", "Boot"]})", {"scenes[2]", "\"Boot\"", "twice"}},
        {"a scene with no file",
         R"({"scenes": ["Boot", "Meal"]})",
         {"scenes[1]", "scenes/Meal.json", "cannot be read"}},
        {"a scene outside the asset folder", R"({"scenes": ["../../Boot"]})", {"scenes[0]", "inside the asset folder"}},
        {"an empty scene name", R"({"scenes": [""]})", {"scenes[0]", "inside the asset folder"}},
    };
    for (const BadList& bad : cases) {
        // Clears the list left by the case before, as a case without text must find none wherever
        // it stands in the table. The result is ignored because on the first pass there is nothing
        // to remove.
        std::remove((assets.path() + "/scenes/build.json").c_str());
        if (bad.text) assets.write("scenes/build.json", bad.text);
        std::string error;
        EXPECT_FALSE(open(error)) << bad.fault;
        expectMessage(error, bad.mentions, bad.fault);
    }
}

// Where the game is downloaded, later levels' scene files arrive after the start: the list takes
// them, and a load of one waits, the world playing on, until its file is in.
TEST_F(BuildListTest, ASceneWhoseFileArrivesLaterIsListedAndItsLoadWaitsForIt) {
    assets.write("scenes/build.json", R"({"scenes": ["Boot", "Boarding", "Meal"]})");
    // Must come before open(), which refuses a listed scene whose file is missing unless that file
    // has been announced.
    Assets::expectLater({"scenes/Meal.json"});
    std::string error;
    auto list = open(error);
    ASSERT_TRUE(list) << error;
    EXPECT_FALSE(list->ready(2));
    EXPECT_TRUE(list->ready(1));

    World world;
    world.setSceneSource(list.get());
    // Boot is built and added by hand, so there is an active scene to keep running while the load
    // waits.
    world.addScene(list->build(0, error));
    auto load = world.loadSceneAsync(2);
    for (int frame = 0; frame < 30; ++frame) world.frame(1.0f / 60);
    EXPECT_FALSE(load->isDone());
    EXPECT_FALSE(load->failed());
    EXPECT_EQ(world.activeScene()->name(), "Boot");

    assets.write("scenes/Meal.json", R"({"objects": [{"name": "Trolley"}]})");
    // The file is written first and its arrival declared after, so it can be read when the next
    // frame takes up the load.
    Assets::laterFilesArrived();
    EXPECT_TRUE(list->ready(2));
    world.frame(1.0f / 60);
    ASSERT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed()) << load->error();
    EXPECT_TRUE(world.activeScene()->find("/Trolley"));
}

TEST_F(BuildListTest, OnlyAFileSaidToArriveLaterMayBeMissing) {
    assets.write("scenes/build.json", R"({"scenes": ["Boot", "Boarding", "Meal"]})");
    // Tray.json is announced but Meal.json is the one missing: the exception goes by file name,
    // and announcing one file does not excuse another.
    Assets::expectLater({"scenes/Tray.json"});
    std::string error;
    EXPECT_FALSE(open(error));
    expectMessage(error, {"scenes[2]", "scenes/Meal.json", "cannot be read"}, "a missing file not arriving");
}
