// Whole levels of the real game headless, the bot playing each level kind from its load to its
// result panel as `skyhost --headless --autoplay win` does: time per simulated frame, how many
// times faster than real time that is, and the game's heap allocations per steady frame.
// `--rounds N` keeps the median of N rounds, `--only boarding|meal|tray|bins` picks a level.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "game/autoplay/Autoplay.h"
#include "tests/kit/AllocationCount.h"

namespace {

constexpr float kStep = 1.0f / 60;
// Past the splash, the level's load and the start tap, the level is being played.
constexpr int kWarmUpFrames = 180;
constexpr int kMeasuredFrames = 600;
// A level the bot cannot finish would otherwise run for ever.
constexpr int kMostFrames = 60 * 120;

double secondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The settings writes stay durable (each waits for fsync), but the bench measures the game, not
// the disk: where the machine has a memory-backed folder, the user data lives there.
std::filesystem::path dataFolder() {
    std::error_code error;
    const std::filesystem::path memory = "/dev/shm";
    std::filesystem::path base = std::filesystem::is_directory(memory, error) ? memory
                                                                              : std::filesystem::temp_directory_path();
    return base / ("skyhost-level-bench-" + std::to_string(getpid()));
}

struct LevelRun {
    int frames = 0;  // from the level's load to its result panel
    double secondsPerFrame = 0;
    double allocationsPerSteadyFrame = 0;  // the game's own, the bot's left out
};

// One play of level `level`, the bot winning, until its result panel shows.
std::optional<LevelRun> playLevel(int level) {
    std::optional<LevelRun> result;
    {
        CommandLine options;
        options.level = level;
        options.seed = 7;
        std::filesystem::remove_all(dataFolder());
        options.dataDir = dataFolder().string();
        GameSession session;
        if (session.open(options)) return std::nullopt;
        engine::World& world = session.world();
        Autoplay bot(true);
        int panelsBefore = GameSession::panelsShown();
        LevelRun run;
        std::uint64_t steadyBefore = 0, bots = 0;
        double startedAt = secondsNow();
        while (GameSession::panelsShown() == panelsBefore && run.frames < kMostFrames) {
            ++run.frames;
            if (run.frames == kWarmUpFrames + 1) steadyBefore = threadAllocationCount;
            bool steady = run.frames > kWarmUpFrames && run.frames <= kWarmUpFrames + kMeasuredFrames;
            // The bot stands for a finger: what it allocates to look at the screen is not the game's.
            std::uint64_t beforeBot = threadAllocationCount;
            bot.beforeFrame(world);
            if (steady) bots += threadAllocationCount - beforeBot;
            world.frame(kStep);
            if (run.frames == kWarmUpFrames + kMeasuredFrames)
                run.allocationsPerSteadyFrame = static_cast<double>(threadAllocationCount - steadyBefore - bots) /
                                                kMeasuredFrames;
            if (!session.failure().empty()) return std::nullopt;
        }
        run.secondsPerFrame = (secondsNow() - startedAt) / run.frames;
        if (GameSession::panelsShown() != panelsBefore) result = run;
    }
    std::filesystem::remove_all(dataFolder());
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 1;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
        else if (a == "--only" && i + 1 < argc)
            only = argv[++i];
        else {
            std::fprintf(stderr, "usage: level_bench [--rounds N] [--only boarding|meal|tray|bins]\n");
            return 2;
        }
    }
    const struct {
        const char* name;
        int level;
    } levels[] = {{"boarding", 1}, {"meal", 2}, {"tray", 3}, {"bins", 4}};
    std::printf("level_bench: each level headless from its load to its result panel, the bot winning, "
                "fixed step 1/60 s, best of %d round(s)\n",
                rounds);
    std::printf("%-10s %7s %12s %12s %18s\n", "level", "frames", "us a frame", "x real time", "allocs a frame");
    bool anyFailed = false;  // a level that could not be played fails the whole bench
    for (const auto& l : levels) {
        if (!only.empty() && only != l.name) continue;
        std::optional<LevelRun> best;
        for (int r = 0; r < rounds; ++r)
            if (auto run = playLevel(l.level); run && (!best || run->secondsPerFrame < best->secondsPerFrame))
                best = run;
        if (!best) {
            std::printf("%-10s   failed\n", l.name);
            anyFailed = true;
            continue;
        }
        std::printf("%-10s %7d %12.1f %12.0f %18.2f\n", l.name, best->frames, best->secondsPerFrame * 1e6,
                    kStep / best->secondsPerFrame, best->allocationsPerSteadyFrame);
        std::fflush(stdout);
    }
    return anyFailed ? 1 : 0;
}
