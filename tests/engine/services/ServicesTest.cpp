// Outside services: analytics events reach the backend and the trace with their parameters, the
// JSON-lines file gets one line per event (even after a torn last line) and moves aside when
// full, initialisation listeners hear once.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/RecordingAnalytics.h"
#include "tests/engine/scene/SceneTestKit.h"

using namespace engine;

// Sends level events through two analytics backends, one that keeps them in memory and one that
// appends JSON lines to a file. A call becomes a kind, a level and optional parameters, and the
// tests follow it into the recorded events, the trace or the file text. Tests that send events
// keep a World alive, whose clock shows up as the time in the file. The later ones use a small
// size cap, so that the full file is moved aside or started over, and read the level numbers back
// to see which events survived.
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
    EXPECT_NE(lines[0].find(R"("kind":"level_completed","level":5})"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(R"("kind":"level_failed","level":3,"score":0})"), std::string::npos) << lines[1];
}

TEST(AnalyticsTest, InitializedListenersRunOnceAfterInitialisation) {
    RecordingAnalytics analytics;
    int heard = 0;
    analytics.addInitializedListener([&] { ++heard; });
    // The two flags differ, so the checks below would notice if they were swapped.
    analytics.initialize({false, true});
    analytics.initialize({false, true});
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(analytics.startedWith.consentFlowSupported);
    EXPECT_FALSE(analytics.startedWith.returningUser);
}

TEST(AnalyticsTest, TheJsonLinesFileGetsOneLinePerEvent) {
    World world;
    world.frame(0.25f);
    std::string path = ::testing::TempDir() + "/analytics-test.jsonl";
    // The temp folder can outlive a run and the backend appends, so a file left from before would
    // put its old lines first.
    std::remove(path.c_str());
    JsonLinesAnalytics analytics(path);
    AnalyticsParameters score;
    score.setInt("score", 120);
    analytics.levelStarted(1);
    analytics.levelCompleted(1, &score);
    std::ifstream in(path);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, R"({"kind":"level_started","level":1,"time":0.250})");
    EXPECT_EQ(second, R"({"kind":"level_completed","level":1,"score":120,"time":0.250})");
}

namespace {

// The levels in file order. The key with its quotes and colon is 8 characters long, so at + 8 is
// the first digit, and stoi stops at the comma: "level":12, gives 12. The kind "level_started"
// does not match, as no quote follows its "level". Each line must hold the key.
std::vector<int> levelsIn(const std::string& path) {
    std::vector<int> levels;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        auto at = line.find("\"level\":");
        levels.push_back(std::stoi(line.substr(at + 8)));
    }
    return levels;
}

// Opening at the end makes tellg() the size in bytes; a file that cannot be opened counts as 0.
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
    // The older file is read first, so that the joined list runs from oldest to newest.
    std::vector<int> kept = levelsIn(analytics.olderPath());
    for (int level : levelsIn(analytics.path())) kept.push_back(level);
    ASSERT_GE(kept.size(), 7u);
    // The list must end at 50 without a gap or a repeat: with 8 events kept, kept[0] is 50 - 7 =
    // 43 and kept[7] is 50.
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], 50 - static_cast<int>(kept.size() - 1 - i));
}

TEST(AnalyticsTest, AFullFileThatCannotBeMovedAsideStartsOverAndIsReportedOnce) {
    World world;
    scenetest::TempFolder folder;
    MemoryLogSink log;
    ScopedLogSink attached{log};
    // Writing a file below that name makes it a folder with something in it, which a rename cannot
    // replace.
    folder.write("analytics.1.jsonl/blocker", "a folder stands where the older file would go");
    JsonLinesAnalytics analytics(folder.path() + "/analytics.jsonl", 200);
    for (int level = 1; level <= 30; ++level) analytics.levelStarted(level);
    EXPECT_LE(sizeOf(analytics.path()), 200u);
    EXPECT_EQ(levelsIn(analytics.path()).back(), 30);
    // Thirty events fill 200 bytes several times over, and each time the move fails, yet only the
    // first failure may be logged.
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(AnalyticsTest, TheOlderFileSitsBesideTheFile) {
    // The ".1" goes before the last extension of the file name, or at the end when there is none.
    // A dot in a folder name, as in /a.b/events, does not count as an extension.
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
    // The torn piece stays as it was and only gets its line end. The second event follows a
    // complete line, so no blank line may appear before it.
    EXPECT_EQ(lines, (std::vector<std::string>{R"({"kind":"level_started","level":1,"time":0.250})",
                                               R"({"kind":"level_comp)",
                                               R"({"kind":"level_started","level":2,"time":0.250})",
                                               R"({"kind":"level_failed","level":2,"time":0.250})"}));
}
