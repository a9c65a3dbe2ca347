// Screenshots of the real game from a headless run: the picture is what the player would see at
// the game time asked for (the start button there until it is tapped, a level coming up out of
// black after the splash), at the size asked for,
// and a run that ends before that time says so and leaves no picture. Skipped where this build
// has no renderer or the machine has no offscreen GL.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <array>
#include <fstream>

#include "tests/scenes/ProgramRun.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    // Pixel (x, y) counted from the top-left corner, as screen points in the trace are.
    std::array<int, 3> at(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

Picture readPng(const std::string& path) {
    Picture picture;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
    if (!data) return {};
    picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 3);
    stbi_image_free(data);
    return picture;
}

// Skips the test where pictures cannot be made here, and says why.
#define SKIP_WITHOUT_SCREENSHOTS(run)                                         \
    if ((run).errors.find("no renderer") != std::string::npos ||              \
        (run).errors.find("cannot save the screenshot") != std::string::npos) \
    GTEST_SKIP() << "no screenshots on this build or machine: " << (run).errors

class WindowScreenshotTest : public ::testing::Test {
protected:
    // A run that taps the start button at 3 s and takes its picture at `at`.
    ProgramRun shoot(const std::string& name, double at, const std::string& size = "540x960") {
        std::string folder = freshFolder(name);
        std::ofstream(folder + "/start.txt") << "at 3 tap-object /HUD/StartButtonGreen\n";
        picture_ = folder + "/shot.png";
        return runProgram("--headless --data-dir " + folder + " --seed 4 --script " + folder + "/start.txt" +
                          " --trace - --size " + size + " --screenshot " + picture_ + " --at " + std::to_string(at));
    }
    std::string picture_;
};

TEST_F(WindowScreenshotTest, APictureIsSavedAtTheSizeAskedForAndTheRunEndsThere) {
    ProgramRun run = shoot("size", 2.5, "270x480");
    SKIP_WITHOUT_SCREENSHOTS(run);
    ASSERT_EQ(run.status, 0) << run.errors;
    Picture picture = readPng(picture_);
    EXPECT_EQ(picture.width, 270);
    EXPECT_EQ(picture.height, 480);
    EXPECT_TRUE(run.find("scene_activated", {{"index", 1}}));
    EXPECT_FALSE(run.find("tap")) << "the run ended at 2.5 s, before the script's tap";
    EXPECT_LE(run.trace.back()["t"].get<double>(), 2.5);
}

TEST_F(WindowScreenshotTest, ThePictureShowsTheStartButtonUntilItIsTapped) {
    ProgramRun before = shoot("before", 2.9);
    SKIP_WITHOUT_SCREENSHOTS(before);
    ASSERT_EQ(before.status, 0) << before.errors;
    Picture waiting = readPng(picture_);
    ProgramRun after = shoot("after", 3.5);
    ASSERT_EQ(after.status, 0) << after.errors;
    Picture started = readPng(picture_);
    ASSERT_TRUE(after.find("analytics", {{"kind", "level_started"}}));
    const auto* tap = after.find("tap");
    ASSERT_TRUE(tap);
    ASSERT_EQ(waiting.width, 540);
    ASSERT_EQ(started.width, 540);

    // Left of the label, on the button's own colour; the cabin shows there once it is gone.
    int x = static_cast<int>((*tap)["x"].get<double>()) - 130;
    int y = static_cast<int>((*tap)["y"].get<double>());
    auto [r, g, b] = waiting.at(x, y);
    EXPECT_GT(g, r + 60) << "the start button is green";
    EXPECT_GT(g, b + 60);
    EXPECT_NE(started.at(x, y), waiting.at(x, y));
}

TEST_F(WindowScreenshotTest, TheFirstLevelComesUpOutOfBlackInAQuarterSecond) {
    // The splash hands over to level 1 at 2.03 s; each picture is the mean brightness of the frame.
    auto brightness = [&](double at) {
        ProgramRun run = shoot("fade-" + std::to_string(at), at, "108x192");
        EXPECT_EQ(run.status, 0) << run.errors;
        Picture picture = readPng(picture_);
        double sum = 0;
        for (unsigned char channel : picture.rgb) sum += channel;
        return picture.rgb.empty() ? -1.0 : sum / static_cast<double>(picture.rgb.size());
    };
    ProgramRun probe = shoot("fade-probe", 1.0, "108x192");
    SKIP_WITHOUT_SCREENSHOTS(probe);
    double splash = brightness(1.9), shown = brightness(2.04), halfway = brightness(2.16), clear = brightness(2.4);
    EXPECT_LT(shown, 3) << "the new level's first frame is black";
    EXPECT_GT(splash, 40) << "the splash is not darkened while the level waits";
    EXPECT_GT(halfway, shown + 20);
    EXPECT_GT(clear, halfway + 20);
}

TEST_F(WindowScreenshotTest, ARunThatEndsBeforeThePictureTimeSaysSoAndSavesNothing) {
    std::string folder = freshFolder("too-late");
    std::string picture = folder + "/late.png";
    ProgramRun run = runProgram("--headless --data-dir " + folder + " --max-seconds 1 --screenshot " + picture +
                                " --at 3");
    SKIP_WITHOUT_SCREENSHOTS(run);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("before the screenshot time"), std::string::npos) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(picture));
}

}  // namespace
