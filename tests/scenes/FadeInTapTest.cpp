// A button takes no tap until its scene has come up out of black: a triple tap on a result
// panel's button loads the next level once, and that level's start button, under the same
// finger, stays unpressed until the level has been seen; the next tap then starts it once.
#include "tests/scenes/ProgramRun.h"

#include "tests/kit/LevelCycle.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kRevealSeconds = 0.25;  // the fade from black that shows a new scene
double timeOf(const nlohmann::json& line) { return line["t"].get<double>(); }

// Taps that shut each bin of the overhead-bins level half a second after it opens.
const char* kShutEveryBin = "at 3.5 tap-object /Bins/Right0/Door\nat 4.7 tap-object /Bins/Left1/Door\n"
                            "at 5.9 tap-object /Bins/Right2/Door\nat 7.1 tap-object /Bins/Left3/Door\n"
                            "at 8.3 tap-object /Bins/Right4/Door\nat 9.5 tap-object /Bins/Left5/Door\n"
                            "at 10.7 tap-object /Bins/Right6/Door\n";

}  // namespace

TEST(FadeInTapTest, ATripleTapOnAPanelButtonLoadsOneLevelThatStartsOnlyOnceSeen) {
    // The first overhead-bins level, won with every bin shut (the success panel at 20 s, then
    // Continue loads the next level's scene) or lost left alone (the fail panel at 18.5 s, then
    // Try again loads it again). Both panels' buttons and the start button lie under (270, 672)
    // on the 540 x 960 screen.
    const int level = testkit::levelPlaying("OverheadBins");
    const std::string afterBins = testkit::buildScenes()[testkit::sceneIndexForLevel(level + 1)];
    struct Case {
        const char* name;
        const char* play;
        double tapsAt;
        const char* panel;
        std::string next;
    } cases[] = {{"continue", kShutEveryBin, 21, "success", afterBins}, {"retry", "", 19, "fail", "OverheadBins"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string folder = freshFolder(std::string("triple-tap-") + c.name);
        std::string script = folder + "/taps.txt";
        std::ofstream out(script);
        out << "at 2.5 tap-object /HUD/StartButtonGreen\n" << c.play;
        for (double at : {c.tapsAt, c.tapsAt + 0.1, c.tapsAt + 0.2, c.tapsAt + 1})
            out << "at " << at << " tap 270 672\n";
        out.close();
        ProgramRun run = runProgram("--headless --data-dir " + folder + " --level " + std::to_string(level) +
                                    " --seed 5 --max-seconds " + std::to_string(c.tapsAt + 2) + " --script " + script +
                                    " --trace -");
        ASSERT_EQ(run.status, 0) << run.errors;
        const auto* panel = run.find("panel");
        ASSERT_TRUE(panel);
        ASSERT_EQ((*panel)["name"], c.panel);
        ASSERT_LT(timeOf(*panel), c.tapsAt);
        std::vector<double> shown, started;
        for (const auto& line : run.trace) {
            if (timeOf(line) <= timeOf(*panel)) continue;
            std::string event = line.value("event", "");
            if (event == "scene_activated") shown.push_back(timeOf(line));
            if (event == "level_event" && line.value("name", "") == "LevelStart") started.push_back(timeOf(line));
        }
        ASSERT_EQ(shown.size(), 1u) << "one level is loaded, not two";
        EXPECT_TRUE(run.find("scene_activated", {{"name", c.next}, {"t", shown[0]}}));
        ASSERT_LT(shown[0], c.tapsAt + 0.1) << "the level is shown while the finger is still tapping";
        ASSERT_EQ(started.size(), 1u);
        EXPECT_GE(started[0], c.tapsAt + 1) << "it starts with the tap after it was seen";
        EXPECT_GE(started[0] - shown[0], kRevealSeconds);
    }
}
