// --watch in a real window, under a virtual display of its own, on a copy of the assets: a band
// added to the level's scene file while the game plays shows in the window at once, the same
// level started afresh; a mistake saved then is drawn over the game (the loader's message naming
// file, object and field in the trace, its card in the window's pixels) while the program runs
// on; the mended file brings the level back. Skipped where Xvfb or xdotool is missing, or the
// build has no window.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/kit/VirtualDisplay.h"
#include "tests/scenes/ProgramRun.h"
#include "tests/scenes/RunningProgram.h"
#include "tests/scenes/SceneFileEdit.h"
// Last: the X headers define words (None, Bool, Status) the others use.
#include "tests/kit/WindowPicture.h"

namespace {

using nlohmann::ordered_json;
using testkit::Child;
using testkit::waitForTrace;
using namespace std::chrono_literals;

const std::string kShipped = SKYHOST_SOURCE_DIR "/assets";

// Writes the file in place, as an editor saves.
void save(const std::string& file, const ordered_json& json) { std::ofstream(file) << json.dump(2) << "\n"; }

struct Tally {
    int magenta = 0, white = 0, dark = 0;
};

// The pixels of the middle third of the window, sorted by what they look like.
Tally middleOf(const testkit::WindowPicture& picture) {
    Tally tally;
    for (int y = picture.height * 2 / 5; y < picture.height * 3 / 5; ++y)
        for (int x = picture.width / 10; x < picture.width * 9 / 10; ++x) {
            auto [r, g, b] = picture.at(x, y);
            tally.magenta += r > 200 && b > 200 && g < 60;
            tally.white += r > 200 && g > 200 && b > 200;
            tally.dark += r < 60 && g < 60 && b < 90 && b > r;
        }
    return tally;
}

TEST(WindowWatchTest, AnEditShowsInTheWindowAMistakeIsDrawnOverTheGameAndTheMendedFileBringsItBack) {
    if (!testkit::onPath("Xvfb") || !testkit::onPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    std::string folder = freshFolder("window-watch");
    std::string assets = folder + "/assets";
    std::filesystem::copy(kShipped, assets, std::filesystem::copy_options::recursive);
    std::string scene = assets + "/scenes/Boarding.json";
    ordered_json shipped = sceneedit::readJson(scene);

    testkit::VirtualDisplay display(1080, 1080, folder + "/xvfb.log");
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start; see " << folder << "/xvfb.log";
    std::string trace = folder + "/trace.jsonl", errors = folder + "/errors.txt";
    // Level 5 is played in the boarding scene, as level 1 is.
    Child game({SKYHOST_PROGRAM, "--watch", "--assets", assets, "--data-dir", folder + "/data", "--trace", trace,
                "--level", "5", "--size", "540x960", "--samples", "0"},
               {"DISPLAY=" + display.name(), "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, -1, errors);
    auto level = waitForTrace(trace, game, "text_set", {{"text", "LEVEL 5"}}, 20s);
    std::string told;
    std::getline(std::ifstream(errors), told, '\0');
    if (told.find("has no window") != std::string::npos) GTEST_SKIP() << "this build has no window";
    ASSERT_TRUE(level) << told;
    auto window = testkit::findWindow(display.name(), "skyhost");
    ASSERT_TRUE(window);
    // Each look is kept beside the test's files, to be seen when a check fails.
    auto look = [&](const std::string& name) {
        std::this_thread::sleep_for(1s);  // past the scene's quarter second out of black
        auto picture = testkit::pictureOfWindow(display.name(), *window);
        EXPECT_TRUE(picture) << "the window's pixels can be read";
        if (!picture) return Tally{};
        std::string png = folder + "/" + name + ".png";
        stbi_write_png(png.c_str(), picture->width, picture->height, 3, picture->rgb.data(), picture->width * 3);
        return middleOf(*picture);
    };
    Tally plain = look("plain");
    EXPECT_LT(plain.magenta, 100) << "nothing magenta before the edit";

    // 1. A new object saved in the level's file shows, the level started afresh.
    ordered_json edited = shipped;
    ordered_json probe = ordered_json::parse(R"({"name": "WatchProbe", "components": [{"type": "Canvas"}],
        "children": [{"name": "Fill", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0.35], "anchorMax": [1, 0.65], "anchoredPosition": [0, 0],
           "sizeDelta": [0, 0]},
          {"type": "Image", "color": [1, 0, 1, 1], "raycastTarget": false}]}]})");
    edited["objects"].push_back(probe);
    save(scene, edited);
    ASSERT_TRUE(waitForTrace(trace, game, "reload", {{"scene", "Boarding"}, {"changed", "scenes/Boarding.json"}}, 10s));
    ASSERT_TRUE(waitForTrace(trace, game, "scene_activated", {{"name", "Boarding"}}, 10s, 2));
    EXPECT_TRUE(waitForTrace(trace, game, "text_set", {{"text", "LEVEL 5"}}, 10s, 2))
        << "the same level, from its start";
    EXPECT_EQ(testkit::traceSoFar(trace).count("scene_activated", {{"name", "Boot"}}), 1u) << "no second boot";
    Tally shown = look("shown");
    EXPECT_GT(shown.magenta, 20000) << "the band shows across the middle of the window";

    // 2. A mistake: drawn over the last good frame, the program still running.
    ordered_json broken = edited;
    broken["objects"].back()["children"][0]["components"][1]["color"] = "magenta";
    save(scene, broken);
    auto error = waitForTrace(trace, game, "load_error_shown", nlohmann::json::object(), 10s);
    ASSERT_TRUE(error);
    std::string message = (*error)["message"];
    EXPECT_NE(message.find("scenes/Boarding.json"), std::string::npos) << message;
    EXPECT_NE(message.find("/WatchProbe/Fill"), std::string::npos) << message;
    EXPECT_NE(message.find("Image.color"), std::string::npos) << message;
    Tally held = look("held");
    EXPECT_GT(held.dark, 20000) << "the error's dark card lies across the middle";
    EXPECT_GT(held.white, 300) << "with the message's letters on it";
    EXPECT_LT(held.magenta, shown.magenta / 4) << "over the band, dimmed";
    EXPECT_FALSE(game.waitFor(2s)) << "the program waits for the next save";
    Tally later = look("later");
    EXPECT_GT(later.dark, 20000) << "and the card stays up meanwhile";

    // 3. Mended: the error goes and the level comes back, band and all.
    save(scene, edited);
    EXPECT_TRUE(waitForTrace(trace, game, "load_error_cleared", nlohmann::json::object(), 10s));
    EXPECT_TRUE(waitForTrace(trace, game, "scene_activated", {{"name", "Boarding"}}, 10s, 3));
    Tally mended = look("mended");
    EXPECT_GT(mended.magenta, 20000);
    EXPECT_LT(mended.dark, 1000);

    game.signal(SIGTERM);
    EXPECT_EQ(game.waitFor(10s), std::optional<int>(0));
}

}  // namespace
