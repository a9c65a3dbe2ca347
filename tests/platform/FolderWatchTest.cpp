// Watching a folder tree for the files saved in it: each way an editor or a tool saves (written
// in place, moved into place, removed, touched) is reported by its path inside the folder, in
// folders below it and in ones made later; a quiet folder reports nothing and costs no
// allocation to ask; a missing one is refused.
#include "platform/FolderWatch.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/kit/AllocationCount.h"
#include "tests/kit/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a watch of its own on a folder that already holds scenes/Boot.json. The tree is
// built before the watch opens, so these first writes are not among the reported changes; the
// quiet-folder tests depend on that order.
class FolderWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = testkit::freshFolder("folder-watch");
        fs::create_directories(root_ / "scenes");
        std::ofstream(root_ / "scenes" / "Boot.json") << "{}";
        std::string error;
        // A failed open gives a null watch and fills the error. The fatal assertion then ends
        // SetUp, and gtest does not run the test body, so no test reaches a null watch_.
        watch_ = platform::FolderWatch::open(root_.string(), error);
        ASSERT_TRUE(watch_) << error;
    }
    // Polls once into a new list, so the result holds only what has happened since the poll before
    // it. Calling it again straight away is how the tests check that a change is not reported
    // twice.
    std::vector<std::string> changes() {
        std::vector<std::string> changed;
        watch_->poll(changed);
        return changed;
    }
    static bool has(const std::vector<std::string>& list, const std::string& path) {
        return std::find(list.begin(), list.end(), path) != list.end();
    }

    fs::path root_;
    std::unique_ptr<platform::FolderWatch> watch_;
};

TEST_F(FolderWatchTest, AQuietFolderReportsNothing) {
    std::vector<std::string> changed;
    EXPECT_FALSE(watch_->poll(changed));
    EXPECT_TRUE(changed.empty());
    std::ifstream(root_ / "scenes" / "Boot.json").get();  // reading is no change
    EXPECT_TRUE(changes().empty());
}

// The list is reserved and the counter read before the loop, so only allocations made during the
// 600 polls count.
TEST_F(FolderWatchTest, AskingAQuietFolderEveryFrameAllocatesNothing) {
    std::vector<std::string> changed;
    changed.reserve(4);
    std::uint64_t before = allocationCount.load();
    for (int frame = 0; frame < 600; ++frame) watch_->poll(changed);
    EXPECT_EQ(allocationCount.load() - before, 0u);
}

// The cases share one folder and run in the order of the table: Meal.json has to be created before
// it can be removed, and templates has to exist before seat.json is written in it.
TEST_F(FolderWatchTest, EachWayOfSavingIsReportedByItsPathInsideTheFolder) {
    struct Save {
        const char* how;
        std::function<void(const fs::path&)> save;
        // Relative to the watched root, with forward slashes; a new folder is reported with a
        // slash at its end.
        std::string reported;
    };
    const std::vector<Save> saves = {
        {"written in place",
         [](const fs::path& r) { std::ofstream(r / "scenes" / "Boot.json") << "{\"objects\": []}"; },
         "scenes/Boot.json"},
        {"a new file", [](const fs::path& r) { std::ofstream(r / "scenes" / "Meal.json") << "{}"; },
         "scenes/Meal.json"},
        {"moved into place, as most editors save",
         [](const fs::path& r) {
             // The temporary file may be reported too: the check looks for the expected path among
             // the changes and does not demand that it be alone.
             std::ofstream(r / "scenes" / ".Boot.json.swp") << "{}";
             fs::rename(r / "scenes" / ".Boot.json.swp", r / "scenes" / "Boot.json");
         },
         "scenes/Boot.json"},
        {"removed", [](const fs::path& r) { fs::remove(r / "scenes" / "Meal.json"); }, "scenes/Meal.json"},
        {"touched, as touch(1) does",
         [](const fs::path& r) { utimensat(AT_FDCWD, (r / "scenes" / "Boot.json").c_str(), nullptr, 0); },
         "scenes/Boot.json"},
        {"a folder made after the watch began", [](const fs::path& r) { fs::create_directories(r / "templates"); },
         "templates/"},
        {"in that folder", [](const fs::path& r) { std::ofstream(r / "templates" / "seat.json") << "{}"; },
         "templates/seat.json"},
        {"at the top", [](const fs::path& r) { std::ofstream(r / "notes.json") << "{}"; }, "notes.json"},
    };
    for (const Save& s : saves) {
        s.save(root_);
        // Polled right after the save with no wait, so the change has to be there at the first
        // poll.
        std::vector<std::string> changed = changes();
        EXPECT_TRUE(has(changed, s.reported)) << s.how << ": " << ::testing::PrintToString(changed);
        EXPECT_TRUE(changes().empty()) << s.how << ": each change is reported once";
    }
}

// Refusal means a null result and an error text that contains the folder's name.
TEST_F(FolderWatchTest, AFolderThatIsNotThereIsRefusedWithItsName) {
    std::string error;
    EXPECT_FALSE(platform::FolderWatch::open((root_ / "missing").string(), error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

}  // namespace
