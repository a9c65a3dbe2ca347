// Outside services: analytics events reach the backend and the trace with their parameters, the
// JSON-lines file gets one line per event (even after a torn last line), initialisation listeners hear once.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/RecordingAnalytics.h"

using namespace engine;

TEST(AnalyticsTest, EventsCarryTheirScoreOnlyWhenOneIsGiven) {
    World world;
    RecordingAnalytics analytics;
    TraceCapture trace;
    AnalyticsParameters withScore;
    // Zero is the telling value here: a score of 0 was given, so it must be reported and not be
    // taken for a missing one.
    withScore.setInt("score", 0);
    analytics.levelCompleted(5, nullptr);
    analytics.levelFailed(3, &withScore);
    ASSERT_EQ(analytics.events.size(), 2u);
    // getInt gives an empty result for a parameter that was not set, which is different from a
    // stored 0.
    EXPECT_FALSE(analytics.events[0].parameters.getInt("score"));
    EXPECT_EQ(analytics.events[1].parameters.getInt("score"), 0);
    auto lines = trace.lines();
    // The pattern runs up to the closing brace, so it also proves that no score follows the level.
    EXPECT_NE(lines[0].find(R"("kind":"level_completed","level":5})"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(R"("kind":"level_failed","level":3,"score":0})"), std::string::npos) << lines[1];
}

TEST(AnalyticsTest, InitializedListenersRunOnceAfterInitialisation) {
    RecordingAnalytics analytics;
    int heard = 0;
    analytics.addInitializedListener([&] { ++heard; });
    // The two flags differ on purpose: if they were swapped on the way to the backend, both checks
    // at the end would fail.
    analytics.initialize({false, true});
    // A second initialisation must not call the listener again, or whatever waits for the first
    // one would run twice.
    analytics.initialize({false, true});
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(analytics.startedWith.consentFlowSupported);
    EXPECT_FALSE(analytics.startedWith.returningUser);
}

TEST(AnalyticsTest, TheJsonLinesFileGetsOneLinePerEvent) {
    World world;
    // Moves the world's clock to 0.25 s, which the file shows as "time":0.250.
    world.frame(0.25f);
    std::string path = ::testing::TempDir() + "/analytics-test.jsonl";
    // Events are added after what the file already holds, so a file left by an earlier run would
    // put old lines first.
    std::remove(path.c_str());
    JsonLinesAnalytics analytics(path);
    AnalyticsParameters score;
    score.setInt("score", 120);
    analytics.levelStarted(1);
    analytics.levelCompleted(1, &score);
    // The file is read while the analytics object is still alive, so each event must have reached
    // it by the time its call returned, not at destruction.
    std::ifstream in(path);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, R"({"kind":"level_started","level":1,"time":0.250})");
    EXPECT_EQ(second, R"({"kind":"level_completed","level":1,"score":120,"time":0.250})");
}

TEST(AnalyticsTest, AnEventAfterATornLastLineStartsOnALineOfItsOwn) {
    World world;
    world.frame(0.25f);
    std::string path = ::testing::TempDir() + "/analytics-torn-test.jsonl";
    // The disk filled up, or the power went, in the middle of the last line of an earlier run.
    std::ofstream(path, std::ios::trunc) << R"({"kind":"level_started","level":1,"time":0.250})" << '\n'
                                         << R"({"kind":"level_comp)";
    // The unnamed stream above closes at the end of its statement, so the torn text is in the file
    // before the analytics object opens it.
    JsonLinesAnalytics analytics(path);
    analytics.levelStarted(2);
    analytics.levelFailed(2, nullptr);
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Comparing the whole list also catches a blank line between events and a lost earlier line.
    // The torn line stays as it was; only a line break is put after it, once, before the first new
    // event.
    EXPECT_EQ(lines, (std::vector<std::string>{R"({"kind":"level_started","level":1,"time":0.250})",
                                               R"({"kind":"level_comp)",
                                               R"({"kind":"level_started","level":2,"time":0.250})",
                                               R"({"kind":"level_failed","level":2,"time":0.250})"}));
}
