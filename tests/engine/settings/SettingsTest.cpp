// Stored settings: defaults when there is no file, writes that last and are traced, damaged files
// (and what is not a file) reported once, kept aside and read as defaults, unreadable files left
// alone and never written over, failed writes reported.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/settings/Settings.h"
#include "tests/engine/scene/SceneTestKit.h"

using namespace engine;
using scenetest::TempFolder;

namespace {

// Puts a chosen file, or something that is no file, at settings.json, opens a Settings on the
// folder and checks the values, the warnings and what is left on disk. Reading the same object
// again shows what it holds in memory; a second Settings on the folder plays the next run and
// shows what was really stored. Copies put aside are compared byte for byte through readFile,
// which gives an empty string for a file it cannot open. Loops share one log, so they clear it
// before each case to count that case's warnings alone.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts the Warning lines alone, since each comparison adds 0 or 1; a test expecting exactly one
// warning is not upset by messages of other levels.
int warningsIn(const MemoryLogSink& log) {
    int n = 0;
    for (auto& line : log.lines) n += line.level == LogLevel::Warning;
    return n;
}

// Gives each test a folder and a log of its own, because gtest builds a new fixture for every
// test.
class SettingsTest : public ::testing::Test {
protected:
    std::string settingsFile() const { return folder.path() + "/settings.json"; }

    TempFolder folder;
    MemoryLogSink log;
    // Declared after `log`, which it refers to: members are destroyed in reverse order, so the
    // sink is detached while the log still exists.
    ScopedLogSink attached{log};
};

}  // namespace

TEST_F(SettingsTest, WithoutAFileEveryKeyReadsItsDefaultAndNothingIsWrittenUntilASet) {
    Settings settings(folder.path());
    EXPECT_EQ(settings.get("Level", 1), 1);
    EXPECT_FALSE(settings.has("FTUE1"));
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SettingsTest, WrittenValuesAreReadBackNowAndByTheNextRun) {
    {
        Settings settings(folder.path());
        settings.set("Level", 4);
        settings.set("FTUE1", 1);
        // Sets the key a second time, so the file must end up with the later value and a single
        // "Level" entry.
        settings.set("Level", 5);
        EXPECT_EQ(settings.get("Level", 1), 5);
        EXPECT_TRUE(settings.has("FTUE1"));
    }
    Settings nextRun(folder.path());
    EXPECT_EQ(nextRun.get("Level", 1), 5);
    EXPECT_EQ(nextRun.get("FTUE1", 0), 1);
    EXPECT_FALSE(nextRun.has("FTUE2"));
    // Compares parsed JSON, so key order and spacing in the file are free to change.
    EXPECT_EQ(nlohmann::json::parse(readFile(settingsFile())), nlohmann::json::parse(R"({"FTUE1": 1, "Level": 5})"));
    // The temporary file must be gone once a write has finished.
    EXPECT_FALSE(std::filesystem::exists(settingsFile() + ".tmp"));
}

TEST_F(SettingsTest, EveryWriteIsTracedWithItsKeyAndValue) {
    Settings settings(folder.path());
    TraceCapture trace;
    settings.set("Level", 2);
    // The same value again on purpose: a write that changes nothing is still traced, which is why
    // two lines are expected.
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
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"cut short", R"({"Level": 3, "FT)"},
        {"empty", ""},
        {"not JSON", "Level=3"},
        {"not an object", "[3]"},
        {"a number alone", "7"},
    };
    for (auto& [fault, text] : damaged) {
        std::filesystem::remove(settingsFile() + ".corrupt");  // each case starts with no earlier copy
        folder.write("settings.json", text);
        log.lines.clear();
        Settings settings(folder.path());
        // The cut text still shows a Level of 3, yet the default 1 is expected: nothing is
        // salvaged from a file that does not parse as a whole.
        EXPECT_EQ(settings.get("Level", 1), 1) << fault;
        EXPECT_EQ(warningsIn(log), 1) << fault;
        EXPECT_TRUE(log.contains(settingsFile())) << fault;
        EXPECT_EQ(readFile(settingsFile() + ".corrupt"), text) << fault;
        // The damaged file is moved, not copied, so its old name is free for the next write.
        EXPECT_FALSE(std::filesystem::exists(settingsFile())) << fault;

        settings.set("Level", 2);  // the next write starts a clean file
        EXPECT_EQ(Settings(folder.path()).get("Level", 1), 2) << fault;
        EXPECT_EQ(warningsIn(log), 1) << fault;
    }
}

TEST_F(SettingsTest, AValueThatIsNotAWholeNumberIsLeftOutAloneAndTheFileAsItWasIsKeptAside) {
    // The limits are tested one step outside: int ends at 2147483647 and at -2147483648. The
    // 20-digit number does not fit 64 bits either, so it must be refused and not wrapped into some
    // valid int.
    const std::vector<std::pair<const char*, std::string>> unreadable = {
        {"a fraction", "1.5"},
        {"a word", R"("on")"},
        {"beyond int", "2147483648"},
        {"below int", "-2147483649"},
        {"beyond 64 bits", "99999999999999999999"},
        {"null", "null"},
        {"true", "true"},
        {"a list", "[1]"},
        {"an object", R"({"n": 1})"},
    };
    for (auto& [fault, value] : unreadable) {
        // Frees the first copy name. With the previous case's copy still there, this one would go
        // to ".corrupt.2" and both checks on the copies would fail.
        std::filesystem::remove(settingsFile() + ".corrupt");
        const std::string text = R"({"FTUE1": 1, "Level": 7, "Muted": )" + value + "}";
        folder.write("settings.json", text);
        log.lines.clear();
        {
            Settings settings(folder.path());
            // Just the unreadable key is dropped; its neighbours keep their stored values, unlike
            // a damaged file, where every key falls back to its default.
            EXPECT_EQ(settings.values(), (Settings::Values{{"FTUE1", 1}, {"Level", 7}})) << fault;
            EXPECT_EQ(warningsIn(log), 1) << fault;
            EXPECT_TRUE(log.contains("\"Muted\"")) << fault;
            EXPECT_EQ(readFile(settingsFile() + ".corrupt"), text) << fault;
        }
        // The file was written again without it: the next start reads it cleanly, copying nothing.
        log.lines.clear();
        Settings nextRun(folder.path());
        EXPECT_EQ(nextRun.values(), (Settings::Values{{"FTUE1", 1}, {"Level", 7}})) << fault;
        EXPECT_TRUE(log.lines.empty()) << fault;
        EXPECT_FALSE(std::filesystem::exists(settingsFile() + ".corrupt.2")) << fault;
    }
}

TEST_F(SettingsTest, EveryUnreadableValueIsNamedAndOneCopyKeepsThemAll) {
    const std::string text = R"({"FTUE1": 0.5, "Level": 9, "Muted": "yes"})";
    folder.write("settings.json", text);
    Settings settings(folder.path());
    EXPECT_EQ(settings.values(), (Settings::Values{{"Level", 9}}));
    // One warning for each value left out, although both share a single copy of the file.
    EXPECT_EQ(warningsIn(log), 2);
    EXPECT_TRUE(log.contains("\"FTUE1\""));
    EXPECT_TRUE(log.contains("\"Muted\""));
    // The copy holds the text from before anything was left out, so both refused values can still
    // be found in it.
    EXPECT_EQ(readFile(settingsFile() + ".corrupt"), text);
    EXPECT_FALSE(std::filesystem::exists(settingsFile() + ".corrupt.2"));
}

TEST_F(SettingsTest, AnEarlierCopyIsNeverWrittenOverByTheCopyOfALeftOutValue) {
    folder.write("settings.json.corrupt", "an earlier copy {");
    const std::string text = R"({"Level": 4, "Muted": 1.5})";
    folder.write("settings.json", text);
    Settings settings(folder.path());
    EXPECT_EQ(settings.get("Level", 1), 4);
    EXPECT_EQ(readFile(settingsFile() + ".corrupt"), "an earlier copy {");
    // With ".corrupt" taken, the copy goes to the next free name; numbering starts at 2 because
    // the first copy has no number.
    EXPECT_EQ(readFile(settingsFile() + ".corrupt.2"), text);
    EXPECT_TRUE(log.contains(settingsFile() + ".corrupt.2"));
}

TEST_F(SettingsTest, ASecondDamagedFileIsKeptBesideTheFirstCopyNeverOverIt) {
    const std::vector<std::string> damaged = {"first {", "second {", "third {"};
    for (const std::string& text : damaged) {
        folder.write("settings.json", text);
        // Each pass opens a Settings that moves the damaged file aside, which clears the name for
        // the next text. The log is not cleared here, and the last check needs only the third
        // copy's name.
        Settings settings(folder.path());
        EXPECT_EQ(settings.get("Level", 1), 1) << text;
    }
    EXPECT_EQ(readFile(settingsFile() + ".corrupt"), "first {");
    EXPECT_EQ(readFile(settingsFile() + ".corrupt.2"), "second {");
    EXPECT_EQ(readFile(settingsFile() + ".corrupt.3"), "third {");
    EXPECT_TRUE(log.contains(settingsFile() + ".corrupt.3"));
}

TEST_F(SettingsTest, WhatIsNotARegularFileIsRefusedAtOnceKeptAsideAndReadAsDefaults) {
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> inPlace = {
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
        // Opening a FIFO for reading would wait for a writer for ever.
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
    };
    for (auto& [what, make] : inPlace) {
        // remove_all and not remove, since what an earlier case left under this name may be a
        // folder.
        std::filesystem::remove_all(settingsFile() + ".corrupt");
        make(settingsFile());
        log.lines.clear();
        Settings settings(folder.path());
        EXPECT_EQ(settings.get("Level", 1), 1) << what;
        EXPECT_EQ(warningsIn(log), 1) << what;
        EXPECT_TRUE(log.contains("not a regular file")) << what;
        // Looks at the name without opening it, as opening a FIFO could block the test.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(settingsFile() + ".corrupt"))) << what;
        settings.set("Level", 3);
        EXPECT_EQ(Settings(folder.path()).get("Level", 1), 3) << what;
        // Makes room for the next case: mkfifo fails when the name is already taken.
        std::filesystem::remove(settingsFile());
    }
}

namespace {

// An intact file that cannot be read: a warning naming it, defaults for this run, and the file
// left exactly as it was however the game plays on.
void expectKeptAndNeverWrittenOver(const std::string& file, const MemoryLogSink& log, const std::string& folder) {
    // Taken without following links, so a link replaced by a regular file shows as a changed type.
    // A regular file replaced by another would not show, so the caller compares the text itself.
    auto before = std::filesystem::symlink_status(file).type();
    Settings settings(folder);
    EXPECT_EQ(settings.get("Level", 1), 1);
    EXPECT_EQ(warningsIn(log), 1);
    EXPECT_TRUE(log.contains(file + " cannot be read"));
    settings.set("Level", 2);
    settings.set("FTUE1", 1);
    EXPECT_EQ(settings.get("Level", 1), 2);  // play goes on with the values in memory
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), before);
    // An unreadable file is not treated as damaged: its contents may be intact, so it is not moved
    // aside, and no half-made save is left next to it.
    EXPECT_FALSE(std::filesystem::exists(file + ".corrupt"));
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
}

}  // namespace

TEST_F(SettingsTest, AFileWithoutReadPermissionIsKeptInPlaceAndNeverWrittenOver) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its permissions; the read error case covers this";
    folder.write("settings.json", R"({"Level": 9})");
    std::filesystem::permissions(settingsFile(), std::filesystem::perms::none);
    expectKeptAndNeverWrittenOver(settingsFile(), log, folder.path());
    // Gives back the right to read, without which the comparison below could not open the file.
    std::filesystem::permissions(settingsFile(), std::filesystem::perms::owner_read);
    EXPECT_EQ(readFile(settingsFile()), R"({"Level": 9})");
}

TEST_F(SettingsTest, AFileWhoseReadFailsIsKeptInPlaceAndNeverWrittenOver) {
    // Reading the start of a process's memory file fails with an input/output error, as a bad
    // disk sector would, and it fails for root too.
    std::filesystem::create_symlink("/proc/self/mem", settingsFile());
    expectKeptAndNeverWrittenOver(settingsFile(), log, folder.path());
    // A save by rename would have put a regular file in the link's place; the link must still be
    // there with its old target.
    EXPECT_EQ(std::filesystem::read_symlink(settingsFile()), "/proc/self/mem");
}

TEST_F(SettingsTest, AMissingDataFolderIsMadeOnTheFirstWrite) {
    // Two folder levels are missing, so making just the last one would not be enough.
    std::string nested = folder.path() + "/user/skyhost";
    Settings settings(nested);
    settings.set("Level", 7);
    EXPECT_EQ(Settings(nested).get("Level", 1), 7);
}

TEST_F(SettingsTest, AWriteThatCannotReachTheDiskIsLoggedAndTheValueLivesOnInMemory) {
    // A regular file holds the folder's name, so neither the folder nor a file inside it can be
    // made. This fails for root too, unlike a folder with its write permission taken away.
    folder.write("blocked", "a file where the data folder should be");
    Settings settings(folder.path() + "/blocked");
    settings.set("Level", 6);
    // Answers from memory: a failed save is logged, but the running game keeps the new value.
    EXPECT_EQ(settings.get("Level", 1), 6);
    EXPECT_TRUE(log.contains("\"Level\" was not saved"));
}

TEST_F(SettingsTest, TheInstalledSettingsAreTheCurrentOnes) {
    Settings settings(folder.path());
    Settings::install(settings);
    Settings::current().set("FTUE2", 1);
    // The value set through current() is seen in the local object, so install works on that object
    // and not on a copy.
    EXPECT_TRUE(settings.has("FTUE2"));
    // Has to happen before `settings` goes out of scope, because current() reaches this very
    // object.
    Settings::uninstall(settings);
}
