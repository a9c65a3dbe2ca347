// A steady frame of every real level allocates nothing: each level kind played by the bot in
// the real session, headless, with every heap allocation of the game's thread counted over
// ten seconds of play after the level has started (the bot's own, which stand for a finger
// looking at the screen, left out).
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "game/autoplay/Autoplay.h"
#include "tests/kit/AllocationCount.h"
#include "tests/kit/TestFolder.h"

namespace {

// Past the splash, the level's load and the start tap, the level is being played.
constexpr int kWarmUpFrames = 180;
constexpr int kCountedFrames = 600;

struct Level {
    const char* kind;
    int number;
};

void PrintTo(const Level& level, std::ostream* out) { *out << level.kind; }

class SteadyPlayAllocationTest : public ::testing::TestWithParam<Level> {};

TEST_P(SteadyPlayAllocationTest, ASteadyFrameOfPlayAllocatesNothing) {
    CommandLine options;
    options.level = GetParam().number;
    options.seed = 7;
    options.dataDir = testkit::freshFolder("data").string();
    GameSession session;
    ASSERT_FALSE(session.open(options));
    engine::World& world = session.world();
    Autoplay bot(true);
    int panelsBefore = GameSession::panelsShown();
    std::uint64_t counted = 0;
    for (int frame = 1; frame <= kWarmUpFrames + kCountedFrames; ++frame) {
        bot.beforeFrame(world);
        std::uint64_t before = threadAllocationCount;
        world.frame(1.0f / 60);
        if (frame > kWarmUpFrames) counted += threadAllocationCount - before;
        ASSERT_EQ(session.failure(), "");
    }
    EXPECT_EQ(GameSession::panelsShown(), panelsBefore) << "the counted frames are all frames of play";
    EXPECT_EQ(counted, 0u) << "heap allocations in " << kCountedFrames << " frames of " << GetParam().kind;
}

INSTANTIATE_TEST_SUITE_P(EveryLevelKind, SteadyPlayAllocationTest,
                         ::testing::Values(Level{"boarding", 1}, Level{"meal", 2}, Level{"tray", 3}, Level{"bins", 4}),
                         [](const auto& info) { return std::string(info.param.kind); });

}  // namespace
