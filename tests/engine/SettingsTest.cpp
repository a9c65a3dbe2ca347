// Stored settings: defaults when there is no file, writes that last and are traced, damaged or
// unreadable files reported once, kept aside and read as defaults, failed writes reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/settings/Settings.h"
#include "tests/engine/fixtures/SceneTestKit.h"

using namespace engine;
using scenetest::TempFolder;

namespace {

// Binary mode keeps line ends as they are, so a file can be compared byte for byte with the text
// written to it. A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts only lines at the Warning level, adding each comparison as 0 or 1; errors and plain
// messages are left out.
int warningsIn(const MemoryLogSink& log) {
    int n = 0;
    for (auto& line : log.lines) n += line.level == LogLevel::Warning;
    return n;
}

// Gives each test a scratch folder and a log it can inspect. The order of the members matters: the
// sink is attached after the log is built and, as members are destroyed in reverse, detached
// before the log goes.
class SettingsTest : public ::testing::Test {
protected:
    std::string settingsFile() const { return folder.path() + "/settings.json"; }

    TempFolder folder;
    MemoryLogSink log;
    ScopedLogSink attached{log};
};

}  // namespace

TEST_F(SettingsTest, WithoutAFileEveryKeyReadsItsDefaultAndNothingIsWrittenUntilASet) {
    Settings settings(folder.path());
    EXPECT_EQ(settings.get("Level", 1), 1);
    EXPECT_FALSE(settings.has("FTUE1"));
    // Reading a default must not store it; otherwise a later change of that default would not
    // reach players who had only read it.
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SettingsTest, WrittenValuesAreReadBackNowAndByTheNextRun) {
    {
        // The inner scope ends this object before the next one is built, so the values below can
        // only come from the file.
        Settings settings(folder.path());
        settings.set("Level", 4);
        settings.set("FTUE1", 1);
        settings.set("Level", 5);
        EXPECT_EQ(settings.get("Level", 1), 5);
        EXPECT_TRUE(settings.has("FTUE1"));
    }
    Settings nextRun(folder.path());
    EXPECT_EQ(nextRun.get("Level", 1), 5);
    EXPECT_EQ(nextRun.get("FTUE1", 0), 1);
    EXPECT_FALSE(nextRun.has("FTUE2"));
    // Compared as parsed JSON, so the order of keys and the spacing in the file are free to
    // change. "Level" holds 5 only: the later write replaced the 4.
    EXPECT_EQ(nlohmann::json::parse(readFile(settingsFile())), nlohmann::json::parse(R"({"FTUE1": 1, "Level": 5})"));
    // No temporary file may be left beside the settings once a write is done.
    EXPECT_FALSE(std::filesystem::exists(settingsFile() + ".tmp"));
}

TEST_F(SettingsTest, EveryWriteIsTracedWithItsKeyAndValue) {
    Settings settings(folder.path());
    TraceCapture trace;
    settings.set("Level", 2);
    // Writing the value already stored still counts as a write and gets a trace line of its own.
    settings.set("Level", 2);
    auto lines = trace.lines();
    ASSERT_EQ(lines.size(), 2u);
    for (auto& line : lines) {
        auto event = nlohmann::json::parse(line);
        EXPECT_EQ(event["event"], "settings_write");
        EXPECT_EQ(event["key"], "Level");
        EXPECT_EQ(event["value"], 2);
    }
}

TEST_F(SettingsTest, ADamagedFileIsReportedOnceKeptAsideAndReadAsDefaults) {
    // Each text breaks one rule: whole JSON, an object at the top, and integer values within 32
    // bits. 9999999999 is valid JSON but above the limit of 2147483647. An empty file counts as
    // damaged, unlike a missing one.
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"cut short", R"({"Level": 3, "FT)"},
        {"empty", ""},
        {"not JSON", "Level=3"},
        {"not an object", "[3]"},
        {"a value that is a word", R"({"Level": "three"})"},
        {"a value that is a fraction", R"({"Level": 3.5})"},
        {"a value beyond 32 bits", R"({"Level": 9999999999})"},
        {"a nested value", R"({"Level": {"n": 3}})"},
    };
    for (auto& [fault, text] : damaged) {
        folder.write("settings.json", text);
        // All rounds share the fixture's log, so it is emptied for the count of one warning to be
        // about this file alone.
        log.lines.clear();
        Settings settings(folder.path());
        EXPECT_EQ(settings.get("Level", 1), 1) << fault;
        EXPECT_EQ(warningsIn(log), 1) << fault;
        EXPECT_TRUE(log.contains(settingsFile())) << fault;
        // The damaged text is kept unchanged, and it replaces the copy that the round before left
        // under the same name.
        EXPECT_EQ(readFile(settingsFile() + ".corrupt"), text) << fault;
        EXPECT_FALSE(std::filesystem::exists(settingsFile())) << fault;

        settings.set("Level", 2);  // the next write starts a clean file
        EXPECT_EQ(Settings(folder.path()).get("Level", 1), 2) << fault;
        // Still the one warning from the first reading: neither the write nor reading the new file
        // may add another.
        EXPECT_EQ(warningsIn(log), 1) << fault;
    }
}

TEST_F(SettingsTest, AnUnreadableFileIsReportedKeptAsideAndReadAsDefaults) {
    std::filesystem::create_directory(settingsFile());  // a folder where the file should be cannot be read
    Settings settings(folder.path());
    EXPECT_EQ(settings.get("Level", 1), 1);
    EXPECT_EQ(warningsIn(log), 1);
    EXPECT_TRUE(log.contains(settingsFile()));
    // Moving the folder aside frees the path; the write below could not put a file there
    // otherwise.
    EXPECT_TRUE(std::filesystem::is_directory(settingsFile() + ".corrupt"));
    settings.set("Level", 3);
    EXPECT_EQ(Settings(folder.path()).get("Level", 1), 3);
}

TEST_F(SettingsTest, AMissingDataFolderIsMadeOnTheFirstWrite) {
    // Neither "user" nor "skyhost" exists, so the first write has to make both levels.
    std::string nested = folder.path() + "/user/skyhost";
    Settings settings(nested);
    settings.set("Level", 7);
    EXPECT_EQ(Settings(nested).get("Level", 1), 7);
}

TEST_F(SettingsTest, AWriteThatCannotReachTheDiskIsLoggedAndTheValueLivesOnInMemory) {
    // A plain file stands where the folder should be, so no folder can be made there and no file
    // inside it, whatever rights the test runs with.
    folder.write("blocked", "a file where the data folder should be");
    Settings settings(folder.path() + "/blocked");
    settings.set("Level", 6);
    // The failed save must not undo the change: the running game goes on with 6, though the next
    // run will not find it.
    EXPECT_EQ(settings.get("Level", 1), 6);
    EXPECT_TRUE(log.contains("\"Level\" was not saved"));
}

TEST_F(SettingsTest, TheInstalledSettingsAreTheCurrentOnes) {
    Settings settings(folder.path());
    Settings::install(settings);
    Settings::current().set("FTUE2", 1);
    // The value set through current() shows up in the local object, so install() refers to that
    // object and makes no copy.
    EXPECT_TRUE(settings.has("FTUE2"));
    // The local object ends with this test, so it has to be withdrawn first, or current() would be
    // left with a dead object.
    Settings::uninstall(settings);
}
