// Saving through what was planted at the temporary file's name (a link to another file, a link
// to nowhere, a folder) never touches anything but the game's own file, and lands or fails with
// a message; a bounded read refuses a file over its limit, even one whose size says nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/settings/AtomicFile.h"
#include "engine/settings/Settings.h"
#include "tests/engine/scene/SceneTestKit.h"
#include "tests/kit/TestFolder.h"

using namespace engine;
using scenetest::TempFolder;

namespace {

// Saves a setting while something already occupies the temporary name, then checks the stored
// value, the bystander file and the log; a second test calls the bounded read directly. Each
// Planted case prepares the temporary name with `plant`, and `saveLands` says whether the new
// value must reach the disk or the old one must survive. The results are read through a new
// Settings, so they show the file and not values held in memory.
struct Planted {
    const char* what;
    std::function<void(const std::string& temp, const std::string& elsewhere)> plant;
    bool saveLands;
};

}  // namespace

TEST(AtomicFileTest, WhatIsPlantedAtTheTemporaryNameIsNeverWrittenThrough) {
    const std::vector<Planted> cases = {
        {"a link to another file",
         [](const std::string& temp, const std::string& elsewhere) {
             std::ofstream(elsewhere) << "someone else's file";
             std::filesystem::create_symlink(elsewhere, temp);
         },
         true},
        {"a link to no file yet",
         [](const std::string& temp, const std::string& elsewhere) {
             std::filesystem::create_symlink(elsewhere, temp);
         },
         true},
        {"a stale temporary file of an earlier run",
         [](const std::string& temp, const std::string&) { std::ofstream(temp) << "{\"Level\": 40, \"half"; }, true},
        {"a folder", [](const std::string& temp, const std::string&) { std::filesystem::create_directory(temp); },
         false},
    };
    for (const Planted& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        MemoryLogSink log;
        ScopedLogSink attached{log};
        const std::string file = folder.path() + "/settings.json";
        const std::string elsewhere = folder.path() + "/elsewhere.txt";
        // The old value 2, the new value 3 and the default 1 all differ, so the later read tells a
        // kept file from a replaced one and from a lost one.
        folder.write("settings.json", R"({"Level": 2})");
        c.plant(file + ".tmp", elsewhere);
        const std::string elsewhereBefore = testkit::fileText(elsewhere);
        const bool elsewhereExisted = std::filesystem::exists(elsewhere);

        Settings(folder.path()).set("Level", 3);

        EXPECT_EQ(std::filesystem::exists(elsewhere), elsewhereExisted);
        EXPECT_EQ(testkit::fileText(elsewhere), elsewhereBefore);
        EXPECT_EQ(Settings(folder.path()).get("Level", 1), c.saveLands ? 3 : 2);
        EXPECT_EQ(log.contains("\"Level\" was not saved"), !c.saveLands);
        if (c.saveLands) {
            // symlink_status looks at the name itself. A plain exists follows links, so it would
            // miss a leftover link whose target does not exist.
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file + ".tmp")));
        }
    }
}

TEST(AtomicFileTest, AReadStopsAtItsLimit) {
    TempFolder folder;
    folder.write("ten", "0123456789");
    // One byte over the limit of 10, beside a file of exactly 10: the limit itself is still
    // allowed.
    folder.write("eleven", "0123456789A");
    struct Case {
        std::string path;
        std::size_t limit;
        AtomicFile::Read expected;
    };
    const std::vector<Case> cases = {
        {folder.path() + "/ten", 10, AtomicFile::Read::Whole},
        {folder.path() + "/eleven", 10, AtomicFile::Read::Unreadable},
        // Its size reads as 0, its text is longer: only what is read counts.
        {"/proc/self/status", 10, AtomicFile::Read::Unreadable},
        {"/proc/self/status", 1 << 20, AtomicFile::Read::Whole},
    };
    for (const Case& c : cases) {
        // The limit is part of the label because the same path appears twice with different limits
        // and opposite results.
        SCOPED_TRACE(c.path + " up to " + std::to_string(c.limit));
        std::string contents, error;
        EXPECT_EQ(AtomicFile::read(c.path, contents, error, c.limit), c.expected);
        EXPECT_LE(contents.size(), c.limit);
        if (c.expected == AtomicFile::Read::Unreadable) {
            EXPECT_EQ(error, "it is larger than " + std::to_string(c.limit) + " bytes, the most it may be");
            // A refused file hands back nothing, not its first 10 bytes, so a caller cannot
            // mistake a cut text for the whole.
            EXPECT_TRUE(contents.empty());
        }
    }
}
