// A button takes no tap until its scene has come up out of black: a triple tap on the fail
// panel's button reloads the level once, and the reloaded level's start button, under the same
// finger, stays unpressed until the level has been seen; the next tap then starts it once.
#include "tests/scenes/ProgramRun.h"

#include <fstream>
#include <string>

namespace {
constexpr double kRevealSeconds = 0.25;  // the fade from black that shows a new scene
double timeOf(const nlohmann::json& line) { return line["t"].get<double>(); }
}  // namespace

TEST(FadeInTapTest, ATripleTapOnTheFailPanelReloadsOnceAndTheLevelStartsOnlyOnceSeen) {
    // The overhead-bins level left alone fails at 18.5 s. The panel's button and the start
    // button both lie under (270, 672) on the 540 x 960 screen.
    std::string folder = freshFolder("triple-tap");
    std::string script = folder + "/taps.txt";
    std::ofstream(script) << "at 2.5 tap-object /HUD/StartButtonGreen\n"
                             "at 19 tap 270 672\nat 19.1 tap 270 672\nat 19.2 tap 270 672\n"
                             "at 20 tap 270 672\n";
    ProgramRun run = runProgram("--headless --data-dir " + folder + " --level 4 --seed 5 --max-seconds 21 --script " +
                                script + " --trace -");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_TRUE(run.find("panel", {{"name", "fail"}}));
    std::vector<double> shown, started;
    for (const auto& line : run.trace) {
        if (line.value("event", "") == "scene_activated" && line.value("name", "") == "OverheadBins")
            shown.push_back(timeOf(line));
        if (line.value("event", "") == "level_event" && line.value("name", "") == "LevelStart")
            started.push_back(timeOf(line));
    }
    ASSERT_EQ(shown.size(), 2u) << "the level is loaded once more, not twice";
    ASSERT_LT(shown[1], 19.2) << "the reload is shown while the finger is still tapping";
    ASSERT_EQ(started.size(), 2u);
    EXPECT_GE(started[1], 20.0) << "the reloaded level starts with the tap after it was seen";
    EXPECT_GE(started[1] - shown[1], kRevealSeconds);
}
