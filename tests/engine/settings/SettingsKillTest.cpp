// A process killed at any moment while it writes settings leaves a file that reads cleanly and
// holds either the value before the interrupted write or the value it was writing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/settings/Settings.h"
#include "tests/engine/scene/SceneTestKit.h"

using namespace engine;

namespace {

constexpr int kRounds = 150;
constexpr int kPaddingKeys = 200;  // a larger file keeps the writer busy longer inside each write

// In the child: counts "Level" up from its stored value forever, reporting each finished write.
[[noreturn]] void writeForever(const std::string& folder, int report) {
    Settings settings(folder);
    for (int level = settings.get("Level", 0) + 1;; ++level) {
        settings.set("Level", level);
        if (::write(report, &level, sizeof level) != sizeof level) ::_exit(1);
    }
}

// The last value the child said it finished writing, or `fallback` when it said nothing.
int lastReported(int report, int fallback) {
    int value = fallback, n = 0;
    while (::read(report, &n, sizeof n) == sizeof n) value = n;
    return value;
}

}  // namespace

TEST(SettingsKillTest, AWriterKilledAtRandomMomentsAlwaysLeavesTheOldOrTheNewValueInAReadableFile) {
    scenetest::TempFolder folder;
    {
        Settings seed(folder.path());
        for (int i = 0; i < kPaddingKeys; ++i) seed.set("Padding" + std::to_string(i), i);
        seed.set("Level", 0);
    }
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    int committed = 0;
    for (int round = 0; round < kRounds; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            writeForever(folder.path(), pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        // The kill lands at a random moment after the child's first finished write, however slow
        // the machine (a sanitizer build on two cores needs longer than the delay to get going).
        int first = committed;
        ASSERT_EQ(::read(pipeEnds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first)) << "round " << round;
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
        int reported = lastReported(pipeEnds[0], first);
        ::close(pipeEnds[0]);

        std::ifstream in(folder.path() + "/settings.json");
        std::stringstream text;
        text << in.rdbuf();
        auto stored = nlohmann::json::parse(text.str(), nullptr, false);
        ASSERT_TRUE(stored.is_object()) << "round " << round << ": " << text.str().substr(0, 200);
        ASSERT_EQ(stored.size(), static_cast<std::size_t>(kPaddingKeys + 1)) << "round " << round;
        int level = stored["Level"].get<int>();
        // The write after the last reported one may have finished just before the kill.
        ASSERT_TRUE(level == reported || level == reported + 1)
            << "round " << round << ": stored " << level << ", last reported " << reported;

        MemoryLogSink log;
        ScopedLogSink attached(log);
        EXPECT_EQ(Settings(folder.path()).get("Level", -1), level);
        EXPECT_TRUE(log.lines.empty()) << log.lines.front().message;
        committed = level;
    }
    EXPECT_GT(committed, 0) << "the writer never finished a write before it was killed";
}
