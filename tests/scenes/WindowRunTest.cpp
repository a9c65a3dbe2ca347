// The game in a real window: under a virtual X display of its own, a click on the start button
// (where a scripted headless run finds it, and in the upright column of a window on its side)
// starts level 1, the program quits cleanly when told to, and that session recorded replays
// headless to the same trace; with no display it refuses at once, before writing anything. The
// window test is skipped where Xvfb or xdotool is missing, or the build has no window.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "tests/kit/VirtualDisplay.h"
#include "tests/scenes/ProgramRun.h"
#include "tests/scenes/RunningProgram.h"

namespace {

using testkit::Child;
using testkit::Clock;
using testkit::traceShows;
using namespace std::chrono_literals;

// Where the start button is on a 540 x 960 screen, in pixels from the top left: a scripted
// headless run taps it by its path and the trace says where that landed.
std::optional<std::pair<int, int>> startButtonPoint() {
    std::string folder = freshFolder("find-start");
    std::ofstream(folder + "/tap.txt") << "at 2.5 tap-object /HUD/StartButtonGreen\n";
    ProgramRun run = runProgram("--headless --data-dir " + folder + " --script " + folder + "/tap.txt" +
                                " --trace - --max-seconds 3");
    const auto* tap = run.find("tap");
    if (!tap) return std::nullopt;
    return std::pair<int, int>{static_cast<int>((*tap)["x"].get<double>()),
                               static_cast<int>((*tap)["y"].get<double>())};
}

// Starts the game in a window of `width` x `height` under a display of its own, clicks first
// beside the game's column (when the window is on its side: nothing starts) and then on the
// start button, and checks that the level starts and the program quits cleanly. The session is
// recorded as well: the clicks, the window's own size and its real frame times come back in a
// headless replay, which writes the very same trace.
void clickStartInAWindow(int width, int height) {
    if (!testkit::onPath("Xvfb") || !testkit::onPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    auto button = startButtonPoint();
    ASSERT_TRUE(button) << "a scripted run finds the start button";

    std::string folder = freshFolder(width > height ? "window-side" : "window");
    testkit::VirtualDisplay display(1080, 1080, folder + "/xvfb.log");
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start; see " << folder << "/xvfb.log";
    std::string trace = folder + "/trace.jsonl", errors = folder + "/errors.txt", recording = folder + "/session.txt";
    std::string size = std::to_string(width) + "x" + std::to_string(height);
    Child game({SKYHOST_PROGRAM, "--data-dir", folder + "/data", "--trace", trace, "--max-seconds", "20", "--size",
                size, "--record", recording},
               {"DISPLAY=" + display.name(), "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, -1, errors);

    // The label is set as the HUD starts, with the buttons' handlers; a click counts once the
    // level has come up out of black, a quarter of a second of game time later.
    bool levelShown = traceShows(trace, game, "text_set", {{"text", "LEVEL 1"}}, 15s);
    std::string told;
    std::getline(std::ifstream(errors), told, '\0');
    if (told.find("has no window") != std::string::npos) GTEST_SKIP() << "this build has no window";
    ASSERT_TRUE(levelShown) << told;

    // The game's column: the whole window upright, a centred 9:16 strip on its side.
    int columnWidth = std::min(width, height * 9 / 16);
    int columnX = (width - columnWidth) / 2;
    float scale = static_cast<float>(height) / 960;
    int x = columnX + static_cast<int>(button->first * scale), y = static_cast<int>(button->second * scale);
    // `search --sync` waits for the window for ever, so the wait has a limit of its own.
    auto click = [&](int at, int down) {
        std::string command =
            "DISPLAY=" + display.name() +
            " timeout 15 xdotool search --sync --onlyvisible --name '^skyhost$' mousemove --window %1 " +
            std::to_string(at) + " " + std::to_string(down) + " click 1";
        return std::system(command.c_str());
    };
    if (columnX > 0) {
        // The bars beside the column hold nothing: a click there starts nothing.
        ASSERT_EQ(click(columnX / 2, y), 0);
        EXPECT_FALSE(traceShows(trace, game, "level_event", {{"name", "LevelStart"}}, 2s));
    }
    // On a busy machine the window's frames come slowly, and a click may still land in the fade:
    // like a player, click again when nothing started.
    bool started = false;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
        ASSERT_EQ(click(x, y), 0);
        started = traceShows(trace, game, "analytics", {{"kind", "level_started"}, {"level", 1}}, 3s);
    }
    EXPECT_TRUE(started);
    EXPECT_TRUE(traceShows(trace, game, "level_event", {{"name", "LevelStart"}}, 1s));

    game.signal(SIGTERM);  // what closing the window or Ctrl-C does: SDL's quit
    EXPECT_EQ(game.waitFor(10s), std::optional<int>(0));

    ProgramRun replayed = runProgram("--headless --script " + recording + " --trace -");
    ASSERT_EQ(replayed.status, 0) << replayed.errors;
    std::vector<std::string> windowLines, replayLines;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) windowLines.push_back(nlohmann::json::parse(line).dump());
    for (const auto& line : replayed.trace) replayLines.push_back(line.dump());
    EXPECT_EQ(replayLines, windowLines);
    EXPECT_TRUE(replayed.find("level_event", {{"name", "LevelStart"}}));
}

TEST(WindowRunTest, AClickOnTheStartButtonInTheWindowStartsTheLevelAndTheProgramQuitsCleanly) {
    clickStartInAWindow(540, 960);
}

TEST(WindowRunTest, AWindowOnItsSidePlaysInAnUprightColumnAndAClickBesideItStartsNothing) {
    clickStartInAWindow(960, 540);
}

TEST(WindowRunTest, ReportFpsDrawsTheMeasuredFramesThenPrintsTheRateAndTheStartUpTime) {
    if (!testkit::onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    std::string folder = freshFolder("report-fps");
    testkit::VirtualDisplay display(1080, 1080, folder + "/xvfb.log");
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start; see " << folder << "/xvfb.log";
    std::string output = folder + "/output.txt", errors = folder + "/errors.txt";
    int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A small window without multisampling keeps the 660 frames quick.
    Child game({SKYHOST_PROGRAM, "--data-dir", folder + "/data", "--report-fps", "--size", "90x160", "--samples", "0"},
               {"DISPLAY=" + display.name(), "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, out, errors);
    close(out);
    auto status = game.waitFor(100s);
    std::string printed, told;
    std::getline(std::ifstream(output), printed, '\0');
    std::getline(std::ifstream(errors), told, '\0');
    if (told.find("has no window") != std::string::npos) GTEST_SKIP() << "this build has no window";
    ASSERT_EQ(status, std::optional<int>(0)) << told;
    double fps = 0, startMs = 0;
    ASSERT_EQ(std::sscanf(printed.c_str(), "frames per second (frames 60-660): %lf\nstart to first frame: %lf ms", &fps,
                          &startMs),
              2)
        << printed;
    EXPECT_GT(fps, 0);
    EXPECT_GT(startMs, 0);
}

TEST(WindowRunTest, WithNoDisplayTheProgramSaysSoAndEndsWithStatusTwoBeforeWritingAnything) {
    std::string folder = freshFolder("no-display");
    std::string trace = folder + "/trace.jsonl", errors = folder + "/errors.txt";
    Child game({SKYHOST_PROGRAM, "--data-dir", folder + "/data", "--trace", trace},
               {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, -1, errors);
    EXPECT_EQ(game.waitFor(10s), std::optional<int>(2));
    std::string told;
    std::getline(std::ifstream(errors), told, '\0');
    EXPECT_NE(told.find("--headless"), std::string::npos) << told;
    EXPECT_FALSE(std::filesystem::exists(trace));
    EXPECT_FALSE(std::filesystem::exists(folder + "/data"));
}

}  // namespace
