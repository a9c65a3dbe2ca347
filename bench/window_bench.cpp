// Frames per second of the game in a real window on a virtual X display of its own: each level
// kind played by the bot and the 200-cube scene (bench/cubes), at two phone sizes, with and
// without multisampling, plus the heap allocations of the game's thread per steady frame. One
// run prints the whole table; `--rounds N` repeats every case and keeps the median, `--only
// SCENE` measures one scene (boarding, meal, tray, bins or cubes), `--size WxH` one size,
// `--samples N` one multisampling.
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
#include "platform/WorldApp.h"
#include "platform/sdl/SdlRun.h"
#include "tests/kit/AllocationCount.h"
#include "tests/kit/VirtualDisplay.h"

namespace {

// Past the splash, the level's load and the start tap, the level is being played.
constexpr int kWarmUpFrames = 180;
constexpr int kMeasuredFrames = 600;

double secondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Case {
    std::string scene;
    std::optional<int> level;       // a level of the real game; none for the cube scene
    std::optional<std::string> assets;
    int width, height, samples;
};

// The session options of one run, with a fresh data folder of its own.
CommandLine sessionOptions(const Case& c, const std::filesystem::path& data) {
    CommandLine options;
    options.level = c.level;
    options.assetsDir = c.assets;
    options.width = c.width;
    options.height = c.height;
    options.seed = 7;
    std::filesystem::remove_all(data);
    options.dataDir = data.string();
    return options;
}

std::filesystem::path dataFolder() {
    return std::filesystem::temp_directory_path() / ("skyhost-window-bench-" + std::to_string(getpid()));
}

// The bot playing (on a level) in the window until the measured frames have been shown.
class MeasuredPlay : public platform::WorldApp {
public:
    MeasuredPlay(engine::World& world, bool playing) : WorldApp(world), playing_(playing) {}

    std::optional<platform::RunEnd> end(float) override {
        if (shown_ < kWarmUpFrames + kMeasuredFrames) return std::nullopt;
        return platform::RunEnd{};
    }
    void frame(float deltaTime) override {
        if (playing_) bot_.beforeFrame(world());
        WorldApp::frame(deltaTime);
    }
    void shown() override {
        if (++shown_ == kWarmUpFrames) startedAt_ = secondsNow();
        if (shown_ == kWarmUpFrames + kMeasuredFrames) fps_ = kMeasuredFrames / (secondsNow() - startedAt_);
    }
    std::optional<double> fps() const { return fps_; }

private:
    bool playing_;
    Autoplay bot_{true};
    int shown_ = 0;
    double startedAt_ = 0;
    std::optional<double> fps_;
};

// Frames per second over the measured frames, drawn in a window.
std::optional<double> windowFps(const Case& c) {
    std::optional<double> fps;
    {
        GameSession session;
        if (session.open(sessionOptions(c, dataFolder()))) return std::nullopt;
        platform::sdl::RunOptions run;
        run.window.width = c.width;
        run.window.height = c.height;
        run.window.samples = c.samples;
        run.window.vsync = false;
        run.frameCap = 0;
        run.fixedStep = 1.0f / 60;
        MeasuredPlay play(session.world(), c.level.has_value());
        if (platform::sdl::run(play, run).status != 0) return std::nullopt;
        fps = play.fps();
    }
    std::filesystem::remove_all(dataFolder());
    return fps;
}

// The game's own heap allocations per frame over the same frames of the same play, headless:
// in a window the GL driver's shader compiler would be counted too.
std::optional<double> allocationsPerFrame(const Case& c) {
    std::optional<double> perFrame;
    {
        GameSession session;
        if (session.open(sessionOptions(c, dataFolder()))) return std::nullopt;
        engine::World& world = session.world();
        Autoplay bot(true);
        std::uint64_t before = 0, bots = 0;
        for (int frame = 1; frame <= kWarmUpFrames + kMeasuredFrames; ++frame) {
            if (frame == kWarmUpFrames + 1) before = threadAllocationCount;
            // The bot stands for a finger: what it allocates to look at the screen is not the game's.
            std::uint64_t beforeBot = threadAllocationCount;
            if (c.level) bot.beforeFrame(world);
            if (frame > kWarmUpFrames) bots += threadAllocationCount - beforeBot;
            world.frame(1.0f / 60);
        }
        perFrame = static_cast<double>(threadAllocationCount - before - bots) / kMeasuredFrames;
    }
    std::filesystem::remove_all(dataFolder());
    return perFrame;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 1;
    std::string only, size;
    std::optional<int> onlySamples;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
        else if (a == "--only" && i + 1 < argc) only = argv[++i];
        else if (a == "--size" && i + 1 < argc) size = argv[++i];
        else if (a == "--samples" && i + 1 < argc) onlySamples = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: window_bench [--rounds N] [--only boarding|meal|tray|bins|cubes] [--size WxH]\n"
                         "                    [--samples 0|4]\n");
            return 2;
        }
    }
    testkit::VirtualDisplay display(1200, 2000);
    if (display.name().empty()) {
        std::printf("window_bench: skipped, Xvfb could not be started\n");
        return 0;
    }
    setenv("DISPLAY", display.name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");

    const std::string cubes = SKYHOST_SOURCE_DIR "/bench/cubes";
    const struct {
        const char* name;
        std::optional<int> level;
        std::optional<std::string> assets;
    } scenes[] = {{"boarding", 1, {}}, {"meal", 2, {}}, {"tray", 3, {}}, {"bins", 4, {}}, {"cubes", {}, cubes}};
    std::vector<Case> cases;
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}})
        for (const auto& s : scenes)
            if ((only.empty() || only == s.name) && (size.empty() || size == std::to_string(w) + "x" + std::to_string(h)))
                for (int samples : {0, 4})
                    if (!onlySamples || *onlySamples == samples) cases.push_back({s.name, s.level, s.assets, w, h, samples});

    std::printf("window_bench: frames %d-%d of each run, fixed step 1/60 s, vsync off, median of %d round(s)\n",
                kWarmUpFrames, kWarmUpFrames + kMeasuredFrames, rounds);
    std::printf("%-10s %-10s %7s %8s\n", "scene", "size", "samples", "fps");
    bool anyFailed = false;  // a case that could not be measured fails the whole bench
    for (const Case& c : cases) {
        std::vector<double> fps;
        for (int r = 0; r < rounds; ++r)
            if (auto measured = windowFps(c)) fps.push_back(*measured);
        anyFailed |= fps.empty();
        if (fps.empty()) std::printf("%-10s %4dx%-5d %7d   failed\n", c.scene.c_str(), c.width, c.height, c.samples);
        else std::printf("%-10s %4dx%-5d %7d %8.1f\n", c.scene.c_str(), c.width, c.height, c.samples, median(fps));
        std::fflush(stdout);
    }
    std::printf("\nheap allocations per steady frame of the game (headless, same frames, same play)\n");
    for (const auto& s : scenes) {
        if (!s.level || !(only.empty() || only == s.name)) continue;
        auto perFrame = allocationsPerFrame({s.name, s.level, s.assets, 540, 960, 0});
        anyFailed |= !perFrame;
        if (perFrame) std::printf("%-10s %8.2f\n", s.name, *perFrame);
        else std::printf("%-10s   failed\n", s.name);
    }
    return anyFailed ? 1 : 0;
}
