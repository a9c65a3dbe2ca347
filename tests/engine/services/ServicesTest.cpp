// Outside services: analytics events reach the backend and the trace with their parameters, the
// JSON-lines file gets one line per event (even after a torn last line) and moves aside when
// full, and gives way (a link or a FIFO in its place, a disk nearly full, a failed write stop it
// once, said once); initialisation listeners hear once.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/settings/Settings.h"
#include "tests/engine/scene/SceneTestKit.h"

using namespace engine;

// Drives the analytics with level calls and checks what comes out in recorded events, trace lines
// and the text on disk. The file tests give a JsonLinesAnalytics a path prepared beforehand, send
// numbered events and read the file back, so a lost or reordered event shows in the level numbers.
// Tests that plant an obstacle or take away room attach a MemoryLogSink before the analytics are
// constructed, so a message from construction counts along with those from later events.
TEST(AnalyticsTest, EventsCarryTheirScoreOnlyWhenOneIsGiven) {
    World world;
    RecordingAnalytics analytics;
    TraceCapture trace;
    AnalyticsParameters withScore;
    withScore.setInt("score", 0);
    analytics.levelCompleted(5, nullptr);
    analytics.levelFailed(3, &withScore);
    ASSERT_EQ(analytics.events.size(), 2u);
    EXPECT_FALSE(analytics.events[0].parameters.getInt("score"));
    EXPECT_EQ(analytics.events[1].parameters.getInt("score"), 0);
    auto lines = trace.lines();
    // The pattern ends with the brace right after the level, so a score, or another field behind
    // the level, would break the match. In the second line a score of 0 must still be written out:
    // a given zero is not the same as no score.
    EXPECT_NE(lines[0].find(R"("kind":"level_completed","level":5})"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(R"("kind":"level_failed","level":3,"score":0})"), std::string::npos) << lines[1];
}

TEST(AnalyticsTest, InitializedListenersRunOnceAfterInitialisation) {
    RecordingAnalytics analytics;
    int heard = 0;
    analytics.addInitializedListener([&] { ++heard; });
    analytics.initialize({false, true});
    // A second start must not notify again, so the count stays at 1 after two calls.
    analytics.initialize({false, true});
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(analytics.startedWith.consentFlowSupported);
    EXPECT_FALSE(analytics.startedWith.returningUser);
}

TEST(AnalyticsTest, TheJsonLinesFileGetsOneLinePerEvent) {
    World world;
    // Moves the world's clock to 0.25 s, which both lines must then carry as 0.250, since no
    // further frame runs between the events.
    world.frame(0.25f);
    std::string path = ::testing::TempDir() + "/analytics-test.jsonl";
    // The name is fixed and the folder outlives the test, while the analytics add to a file they
    // find; lines of an earlier run would be read here as the first two.
    std::remove(path.c_str());
    JsonLinesAnalytics analytics(path);
    AnalyticsParameters score;
    score.setInt("score", 120);
    analytics.levelStarted(1);
    analytics.levelCompleted(1, &score);
    // The analytics object is still alive at this point, so each event has to be in the file when
    // its call returns, not when the object is destroyed.
    std::ifstream in(path);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, R"({"kind":"level_started","level":1,"time":0.250})");
    EXPECT_EQ(second, R"({"kind":"level_completed","level":1,"score":120,"time":0.250})");
}

namespace {

// Reads the level number of each line in file order. The search text is 8 characters long, quotes
// and colon included, so the number starts at `at + 8`, and stoi stops at the comma behind it. The
// kind "level_started" does not match, because no quote follows its "level". Every line must hold
// the key.
std::vector<int> levelsIn(const std::string& path) {
    std::vector<int> levels;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        auto at = line.find("\"level\":");
        levels.push_back(std::stoi(line.substr(at + 8)));
    }
    return levels;
}

// Opens at the end, so the read position is the size in bytes. A file that cannot be opened counts
// as 0, the same as an empty one; where the difference matters, a caller has to check existence as
// well.
std::size_t sizeOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return in ? static_cast<std::size_t>(in.tellg()) : 0;
}

}  // namespace

TEST(AnalyticsTest, AFullFileBecomesTheOlderOneAndTheNewestEventsAreKeptInOrder) {
    World world;
    scenetest::TempFolder folder;
    constexpr std::size_t cap = 300;  // six or seven lines
    JsonLinesAnalytics analytics(folder.path() + "/analytics.jsonl", cap);
    for (int level = 1; level <= 50; ++level) analytics.levelStarted(level);
    EXPECT_LE(sizeOf(analytics.path()), cap);
    EXPECT_LE(sizeOf(analytics.olderPath()), cap);
    // The older file goes first because its events came before those in the current file; joined
    // this way, the levels should rise without a gap.
    std::vector<int> kept = levelsIn(analytics.olderPath());
    for (int level : levelsIn(analytics.path())) kept.push_back(level);
    // A line with a two-digit level and a time such as 0.250 takes 49 bytes with its newline, so
    // six of them fill 294 of the 300 bytes. A seventh level therefore shows that the older file
    // adds to what is kept.
    ASSERT_GE(kept.size(), 7u);
    // Counts back from the last event: with 10 levels kept, index 0 must be 50 - 9 = 41 and index
    // 9 must be 50. A missing, repeated or swapped event fails at its index.
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], 50 - static_cast<int>(kept.size() - 1 - i));
}

TEST(AnalyticsTest, AFullFileThatCannotBeMovedAsideStartsOverAndIsReportedOnce) {
    World world;
    scenetest::TempFolder folder;
    MemoryLogSink log;
    ScopedLogSink attached{log};
    // Writing a file below that name makes the older path a folder with something in it, which a
    // rename of a plain file cannot replace.
    folder.write("analytics.1.jsonl/blocker", "a folder stands where the older file would go");
    JsonLinesAnalytics analytics(folder.path() + "/analytics.jsonl", 200);
    // Thirty lines of 48 or 49 bytes come to over 1400 bytes against a cap of 200, so the file
    // fills up several times, and the move fails each time it is tried.
    for (int level = 1; level <= 30; ++level) analytics.levelStarted(level);
    EXPECT_LE(sizeOf(analytics.path()), 200u);
    EXPECT_EQ(levelsIn(analytics.path()).back(), 30);
    // Counts lines of every level, not just warnings, so the repeated fillings may add nothing at
    // all to the log.
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(AnalyticsTest, TheOlderFileSitsBesideTheFile) {
    // The ".1" goes before the last extension of the file name, or at the end when there is none.
    // A dot in a folder name is no extension: "/a.b/events" becomes "/a.b/events.1".
    const std::pair<const char*, const char*> cases[] = {
        {"/data/analytics.jsonl", "/data/analytics.1.jsonl"},
        {"events", "events.1"},
        {"/a.b/events", "/a.b/events.1"},
        {"log.v2.txt", "log.v2.1.txt"},
    };
    for (auto [path, older] : cases) EXPECT_EQ(JsonLinesAnalytics::olderPathOf(path), older) << path;
}

TEST(AnalyticsTest, AnEventAfterATornLastLineStartsOnALineOfItsOwn) {
    World world;
    world.frame(0.25f);
    std::string path = ::testing::TempDir() + "/analytics-torn-test.jsonl";
    // The disk filled up, or the power went, in the middle of the last line of an earlier run.
    std::ofstream(path, std::ios::trunc) << R"({"kind":"level_started","level":1,"time":0.250})" << '\n'
                                         << R"({"kind":"level_comp)";
    JsonLinesAnalytics analytics(path);
    analytics.levelStarted(2);
    analytics.levelFailed(2, nullptr);
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The torn text stays as it was and is closed with a newline, so it costs a reader one broken
    // line and the event after it is whole. The next event follows directly, with no blank line
    // between.
    EXPECT_EQ(lines,
              (std::vector<std::string>{R"({"kind":"level_started","level":1,"time":0.250})", R"({"kind":"level_comp)",
                                        R"({"kind":"level_started","level":2,"time":0.250})",
                                        R"({"kind":"level_failed","level":2,"time":0.250})"}));
}

namespace {

// Each comparison adds 0 or 1, so messages of other levels do not disturb the count.
int warningsIn(const MemoryLogSink& log) {
    int n = 0;
    for (auto& line : log.lines) n += line.level == LogLevel::Warning;
    return n;
}

// One obstacle at the analytics file's path. `plant` runs before the analytics are constructed and
// gets a second path that a link can point to; `told` is the text the warning must carry straight
// after the file's path.
struct PlantedInPlace {
    const char* what;
    std::function<void(const std::string& path, const std::string& elsewhere)> plant;
    const char* told;
};

}  // namespace

TEST(AnalyticsTest, ALinkOrWhatIsNotAFileInTheFilesPlaceIsLeftAloneAndAnalyticsGoOnWithoutAFile) {
    const std::vector<PlantedInPlace> cases = {
        {"a link to another file",
         [](const std::string& path, const std::string& elsewhere) {
             // The unnamed stream closes at the end of the statement, so the text is on disk
             // before the link is made and before its size is taken.
             std::ofstream(elsewhere) << "someone else's file\n";
             std::filesystem::create_symlink(elsewhere, path);
         },
         "is a link, left alone"},
        {"a link to no file yet",
         [](const std::string& path, const std::string& elsewhere) {
             std::filesystem::create_symlink(elsewhere, path);
         },
         "is a link, left alone"},
        // Opening a FIFO to write would wait for a reader for ever.
        {"a FIFO", [](const std::string& path, const std::string&) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
         "is not a regular file, left alone"},
    };
    for (const PlantedInPlace& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        scenetest::TempFolder folder;
        MemoryLogSink log;
        ScopedLogSink attached{log};
        const std::string path = folder.path() + "/analytics.jsonl";
        const std::string elsewhere = folder.path() + "/elsewhere.txt";
        c.plant(path, elsewhere);
        // Taken after planting, as the state the events must not change. With the link to no file
        // yet this is false, and an open through the link would create the target and turn it
        // true; the size catches text added to a target that exists.
        const bool elsewhereExisted = std::filesystem::exists(elsewhere);
        const std::size_t elsewhereSize = sizeOf(elsewhere);
        JsonLinesAnalytics analytics(path);
        for (int level = 1; level <= 3; ++level) analytics.levelStarted(level);
        EXPECT_EQ(std::filesystem::exists(elsewhere), elsewhereExisted);
        EXPECT_EQ(sizeOf(elsewhere), elsewhereSize);
        EXPECT_EQ(warningsIn(log), 1);
        EXPECT_TRUE(log.contains("analytics: " + path + " " + c.told));
        EXPECT_TRUE(log.contains("analytics go on without a file"));
    }
}

TEST(AnalyticsTest, BelowTheReserveOfFreeSpaceAnalyticsStopAndSaySoOnce) {
    World world;
    scenetest::TempFolder folder;
    MemoryLogSink log;
    ScopedLogSink attached{log};
    // A reserve larger than the whole disk: the disk is as good as full for analytics.
    const std::uintmax_t reserve = std::filesystem::space(folder.path()).capacity + 1;
    JsonLinesAnalytics analytics(folder.path() + "/analytics.jsonl", JsonLinesAnalytics::kMaxFileBytes, reserve);
    for (int level = 1; level <= 3; ++level) analytics.levelStarted(level);
    // The room has to be checked before the file is opened for writing, since an open alone would
    // leave an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(analytics.path()));
    EXPECT_EQ(warningsIn(log), 1);
    EXPECT_TRUE(log.contains("is free on the disk of " + analytics.path() + ", kept for the player's progress"));
}

TEST(AnalyticsTest, AFailedAppendStopsAnalyticsAndTheProgressIsStillSaved) {
    World world;
    scenetest::TempFolder folder;
    MemoryLogSink log;
    ScopedLogSink attached{log};
    // Files of this process may grow only so far, as on a disk that fills up: a write past the
    // limit fails (with the signal it would bring ignored) where a small save still fits.
    constexpr rlim_t kLimit = 300;
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Lowers just the soft limit. The hard limit stays, so the process may raise the soft one
    // again afterwards without special rights.
    rlimit limited = before;
    limited.rlim_cur = kLimit;
    // Must come before the limit is set: by default SIGXFSZ ends the process, while an ignored one
    // lets the write return an error.
    auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    JsonLinesAnalytics analytics(folder.path() + "/analytics.jsonl");
    // Twenty lines take more than 900 bytes, well past the limit of 300, so an append is sure to
    // fail on the way and further events follow it.
    for (int level = 1; level <= 20; ++level) analytics.levelStarted(level);
    Settings settings(folder.path());
    settings.set("Level", 9);
    ::setrlimit(RLIMIT_FSIZE, &before);
    // Limit and signal belong to the whole process and would reach later tests. The limit is
    // raised first, so that no write can meet it with the default signal action back in place.
    std::signal(SIGXFSZ, previousSignal);

    EXPECT_LE(sizeOf(analytics.path()), kLimit);
    EXPECT_EQ(warningsIn(log), 1);
    EXPECT_TRUE(log.contains("analytics: events cannot be written to " + analytics.path()));
    // A new Settings reads from disk, and its default of 1 differs from 9, so the value can only
    // come from the save made under the limit.
    EXPECT_EQ(Settings(folder.path()).get("Level", 1), 9);
    // Stopped for the run: the room freed later is not taken again by this run's analytics.
    const std::size_t stoppedAt = sizeOf(analytics.path());
    analytics.levelStarted(21);
    EXPECT_EQ(sizeOf(analytics.path()), stoppedAt);
}
