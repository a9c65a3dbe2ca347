// Frames per second of the game in a real window on a virtual X display of its own: each level
// kind played by the bot and the 200-cube scene (bench/cubes), at two phone sizes, with and
// without multisampling, each beside the rate of one quad filling the screen (bench/quad), the
// most a frame of that size can give; plus the heap allocations of the game's thread per steady
// frame. One run prints the whole table; `--rounds N` repeats every case and keeps the median,
// `--only SCENE` measures one scene (boarding, meal, tray, bins or cubes), `--size WxH` one
// size, `--samples N` one multisampling. Last, the fragments each level shades per screen pixel
// at 1080 x 1920, at its start and in play, as Mesa's own counter gives them (a count, so it
// holds on a busy machine): each from a run of this program of its own, which the counter needs.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
// The size the fragments are counted at.
constexpr int kFragmentWidth = 1080, kFragmentHeight = 1920;

double secondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Case {
    std::string scene;
    std::optional<int> level;  // a level of the real game; none for the cube scene
    std::optional<std::string> assets;
    int width, height, samples;
    bool botPlays = true;  // on a level: otherwise it stays at its start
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
        MeasuredPlay play(session.world(), c.level && c.botPlays);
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

// The fragments shaded per frame over the measured frames of one run, as Mesa's heads-up display
// writes them to a folder. It reads its settings once a process, so each count is a run of this
// program of its own, in `--count-fragments` mode, with the display's settings in its environment.
std::optional<double> fragmentsPerPixel(const char* self, const char* scene, bool playing) {
    const std::filesystem::path dump = dataFolder().string() + "-fragments";
    std::filesystem::remove_all(dump);
    std::filesystem::create_directories(dump);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("GALLIUM_HUD=ps-invocations");
    env.push_back("GALLIUM_HUD_PERIOD=0");
    env.push_back("GALLIUM_HUD_DUMP_DIR=" + dump.string());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const char* args[] = {self, "--count-fragments", scene, playing ? "playing" : "start", nullptr};
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, const_cast<char* const*>(args), envp.data()) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    // One line a frame shown; the last measured frames are the steady ones.
    std::ifstream in(dump / "ps_invocations");
    std::vector<double> perFrame;
    for (double v; in >> v;) perFrame.push_back(v);
    std::filesystem::remove_all(dump);
    if (perFrame.size() < static_cast<std::size_t>(kMeasuredFrames)) return std::nullopt;
    perFrame.erase(perFrame.begin(), perFrame.end() - kMeasuredFrames);
    return median(perFrame) / (kFragmentWidth * kFragmentHeight);
}

}  // namespace

// One level's counted run, spawned by the whole bench: it only plays; Mesa counts.
int countFragments(const std::string& scene, bool playing) {
    for (const auto& [name, level] : {std::pair{"boarding", 1}, {"meal", 2}, {"tray", 3}, {"bins", 4}})
        if (scene == name) return windowFps({name, level, {}, kFragmentWidth, kFragmentHeight, 0, playing}) ? 0 : 1;
    return 2;
}

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--count-fragments")
        return countFragments(argv[2], argv[3] == std::string("playing"));
    int rounds = 1;
    std::string only, size;
    std::optional<int> onlySamples;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
        else if (a == "--only" && i + 1 < argc)
            only = argv[++i];
        else if (a == "--size" && i + 1 < argc)
            size = argv[++i];
        else if (a == "--samples" && i + 1 < argc)
            onlySamples = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr,
                         "usage: window_bench [--rounds N] [--only boarding|meal|tray|bins|cubes] [--size WxH]\n"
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
    const std::string quad = SKYHOST_SOURCE_DIR "/bench/quad";
    const struct {
        const char* name;
        std::optional<int> level;
        std::optional<std::string> assets;
    } scenes[] = {{"boarding", 1, {}}, {"meal", 2, {}}, {"tray", 3, {}}, {"bins", 4, {}}, {"cubes", {}, cubes}};
    std::vector<Case> cases;
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}})
        if (size.empty() || size == std::to_string(w) + "x" + std::to_string(h))
            for (int samples : {0, 4})
                if (!onlySamples || *onlySamples == samples) {
                    // The full-screen quad first: every other case of this size is given as a share of it.
                    cases.push_back({"quad", {}, quad, w, h, samples});
                    for (const auto& s : scenes)
                        if (only.empty() || only == s.name) cases.push_back({s.name, s.level, s.assets, w, h, samples});
                }

    std::printf("window_bench: frames %d-%d of each run, fixed step 1/60 s, vsync off, median of %d round(s)\n",
                kWarmUpFrames, kWarmUpFrames + kMeasuredFrames, rounds);
    std::printf("%-10s %-10s %7s %8s %8s\n", "scene", "size", "samples", "fps", "of quad");
    bool anyFailed = false;  // a case that could not be measured fails the whole bench
    double quadFps = 0;
    for (const Case& c : cases) {
        std::vector<double> fps;
        for (int r = 0; r < rounds; ++r)
            if (auto measured = windowFps(c)) fps.push_back(*measured);
        anyFailed |= fps.empty();
        if (fps.empty()) {
            if (c.scene == "quad") quadFps = 0;
            std::printf("%-10s %4dx%-5d %7d   failed\n", c.scene.c_str(), c.width, c.height, c.samples);
            continue;
        }
        const double rate = median(fps);
        if (c.scene == "quad") quadFps = rate;
        if (quadFps > 0)
            std::printf("%-10s %4dx%-5d %7d %8.1f %7.0f%%\n", c.scene.c_str(), c.width, c.height, c.samples, rate,
                        100 * rate / quadFps);
        else
            std::printf("%-10s %4dx%-5d %7d %8.1f\n", c.scene.c_str(), c.width, c.height, c.samples, rate);
        std::fflush(stdout);
    }
    std::printf("\nheap allocations per steady frame of the game (headless, same frames, same play)\n");
    for (const auto& s : scenes) {
        if (!s.level || !(only.empty() || only == s.name)) continue;
        auto perFrame = allocationsPerFrame({s.name, s.level, s.assets, 540, 960, 0});
        anyFailed |= !perFrame;
        if (perFrame) std::printf("%-10s %8.2f\n", s.name, *perFrame);
        else
            std::printf("%-10s   failed\n", s.name);
    }
    std::printf("\nfragments shaded per screen pixel at %d x %d (Mesa's count, frames %d-%d)\n", kFragmentWidth,
                kFragmentHeight, kWarmUpFrames, kWarmUpFrames + kMeasuredFrames);
    std::printf("%-10s %8s %8s\n", "level", "start", "playing");
    for (const auto& s : scenes) {
        if (!s.level || !(only.empty() || only == s.name)) continue;
        auto start = fragmentsPerPixel(argv[0], s.name, false), playing = fragmentsPerPixel(argv[0], s.name, true);
        anyFailed |= !start || !playing;
        std::printf("%-10s %8.2f %8.2f\n", s.name, start.value_or(0), playing.value_or(0));
    }
    return anyFailed ? 1 : 0;
}
