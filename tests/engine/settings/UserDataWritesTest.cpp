// Word of user data writes: the platform hears of each settings write and analytics line once
// the file holds it, of each damaged settings file kept aside, and of no write that failed.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/settings/Settings.h"
#include "engine/settings/UserDataWrites.h"
#include "tests/engine/scene/SceneTestKit.h"

using namespace engine;
using scenetest::TempFolder;

namespace {

// Checks when user data writes are announced and with which paths. The fixture's listener opens
// the settings afresh from disk inside the callback, so `heard` holds what the file contained at
// that moment and `paths` holds the order of the announcements. The listener captures the fixture,
// so the destructor clears it before the members it writes to are gone.
class UserDataWritesTest : public ::testing::Test {
protected:
    UserDataWritesTest() {
        UserDataWrites::setListener([this](const std::string& path) {
            heard.push_back(settingsOnDisk());
            paths.push_back(path);
        });
    }
    ~UserDataWritesTest() override { UserDataWrites::setListener({}); }

    // What a copy made at the moment of the word would hold.
    int settingsOnDisk() const { return Settings(folder.path()).get("Level", 0); }

    TempFolder folder;
    MemoryLogSink log;
    ScopedLogSink attached{log};
    std::vector<int> heard;
    std::vector<std::string> paths;
};

}  // namespace

TEST_F(UserDataWritesTest, EachSettingsWriteIsHeardOnceTheFileHoldsIt) {
    Settings settings(folder.path());
    settings.set("Level", 2);
    settings.set("Level", 3);
    // The values were read back inside the callback: an announcement sent before its write would
    // have found 0 and then 2 here.
    EXPECT_EQ(heard, (std::vector<int>{2, 3}));
    EXPECT_EQ(paths, (std::vector<std::string>{settings.filePath(), settings.filePath()}));
}

TEST_F(UserDataWritesTest, EachAnalyticsLineIsHeard) {
    World world;
    JsonLinesAnalytics analytics(folder.path() + "/analytics.jsonl");
    analytics.levelStarted(1);
    analytics.levelCompleted(1, nullptr);
    EXPECT_EQ(paths, (std::vector<std::string>{analytics.path(), analytics.path()}));
}

TEST_F(UserDataWritesTest, AFullAnalyticsFileMovedAsideIsHeardBeforeTheNewLine) {
    World world;
    // The limit of 60 leaves room for the first line but not for a second, so the second call
    // moves the file first and then writes.
    JsonLinesAnalytics analytics(folder.path() + "/analytics.jsonl", 60);
    analytics.levelStarted(1);
    analytics.levelStarted(2);
    EXPECT_EQ(paths, (std::vector<std::string>{analytics.path(), analytics.olderPath(), analytics.path()}));
}

TEST_F(UserDataWritesTest, AWriteThatFailedIsNotHeard) {
    // A plain file sits where the folder would go, so neither the settings nor the analytics file
    // can be created under it.
    folder.write("blocked", "a file where the data folder should be");
    Settings settings(folder.path() + "/blocked");
    settings.set("Level", 6);
    World world;
    JsonLinesAnalytics analytics(folder.path() + "/blocked/analytics.jsonl");
    analytics.levelStarted(1);
    EXPECT_TRUE(heard.empty());
}

TEST_F(UserDataWritesTest, ASettingsFileSetAsideIsHeardAsItsCopyBeforeTheFileWrittenAgain) {
    // The fixture's listener opens Settings itself, and opening is what sets a damaged file aside
    // here, so this one only records the path.
    UserDataWrites::setListener([this](const std::string& path) { paths.push_back(path); });
    const std::string file = folder.path() + "/settings.json";
    folder.write("settings.json", R"({"Level": 7, "Muted": 1.5})");
    Settings{folder.path()};
    folder.write("settings.json", "Level=3");
    Settings{folder.path()};
    // The first file is readable JSON with one value that is not a whole number: its copy is
    // heard, then the file. The second is not JSON, so only its copy is heard, numbered 2 because
    // the first name is taken.
    EXPECT_EQ(paths, (std::vector<std::string>{file + ".corrupt", file, file + ".corrupt.2"}));
}
