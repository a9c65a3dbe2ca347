// Play on a real, nearly full disk (a small tmpfs, mounted where the machine lets the test): the
// analytics give way, and every level won is saved. Skipped, saying why, where nothing can be
// mounted; the analytics tests' simulated full disk covers the same ground everywhere.
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "tests/scenes/ProgramRun.h"

namespace {

// A tmpfs of `size` mounted on a fresh folder for as long as this lives.
class SmallDisk {
public:
    explicit SmallDisk(const char* size) : path_(ownFolder("disk")) {
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
        if (!mounted_) problem_ = std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }
    const std::string& problem() const { return problem_; }
    const std::string& path() const { return path_; }

    std::uintmax_t freeBytes() const {
        struct statvfs disk {};
        ::statvfs(path_.c_str(), &disk);
        return static_cast<std::uintmax_t>(disk.f_bavail) * disk.f_frsize;
    }
    // Takes all of the free space but `left` with a file of its own.
    void fillLeaving(std::uintmax_t left) const {
        std::ofstream(path_ + "/filler", std::ios::binary) << std::string(freeBytes() - left, 'x');
    }

private:
    std::string path_;
    bool mounted_ = false;
    std::string problem_;
};

}  // namespace

TEST(FullDiskRunTest, WithOneBlockFreeEveryLevelWonIsStillSavedAndAnalyticsSaySoOnce) {
    SmallDisk disk("64k");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (" << disk.problem()
                     << "); the analytics tests' simulated full disk covers the same ground";
    // An earlier run's analytics end at the end of a block, the progress takes one, and one is
    // free: the next analytics line would take the room the next save needs.
    std::string line = R"({"kind":"level_started","level":1,"time":0.500})"
                       "\n";
    std::string earlier;
    while (earlier.size() + line.size() <= 8192) earlier += line;
    earlier += std::string(8191 - earlier.size(), ' ') + "\n";
    std::ofstream(disk.path() + "/analytics.jsonl", std::ios::binary) << earlier;
    std::ofstream(disk.path() + "/settings.json", std::ios::binary) << R"({"Level": 1})";
    disk.fillLeaving(4096);
    ASSERT_EQ(disk.freeBytes(), 4096u);

    ProgramRun run = runProgram("--headless --data-dir " + disk.path() +
                                " --autoplay win --levels 5 --seed 8 --trace -");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.count("panel", {{"name", "success"}}), 5u);
    EXPECT_EQ(run.errors.find("was not saved"), std::string::npos) << run.errors;
    std::ifstream settings(disk.path() + "/settings.json");
    nlohmann::json stored = nlohmann::json::parse(settings, nullptr, false);
    EXPECT_EQ(stored.value("Level", 0), 6);
    std::vector<std::string> saidOfAnalytics;
    for (const auto& traced : run.trace)
        if (traced.value("event", "") == "log" && traced.value("message", "").find("analytics") != std::string::npos)
            saidOfAnalytics.push_back(traced.value("message", ""));
    ASSERT_EQ(saidOfAnalytics.size(), 1u);
    EXPECT_NE(saidOfAnalytics[0].find("kept for the player's progress"), std::string::npos) << saidOfAnalytics[0];
    std::ifstream analytics(disk.path() + "/analytics.jsonl", std::ios::binary | std::ios::ate);
    EXPECT_EQ(static_cast<std::size_t>(analytics.tellg()), earlier.size());
}
