// The desktop window's sound through SDL2's audio device, with no display and no speakers:
// SDL's offscreen video driver and its disk audio driver, which writes what the device would
// play (mono floats) to a file. The music is heard from launch, a stored mute keeps the device
// silent, and a machine with no audio at all plays on without it. Skipped where the build has no
// window.
#include <cmath>
#include <fstream>
#include <vector>

#include "engine/sound/SoundMaster.h"
#include "tests/scenes/ProgramRun.h"

namespace {

// Runs the window for `seconds` with the audio going to a file; returns the samples written.
std::vector<float> playedByTheWindow(const std::string& folder, double seconds, ProgramRun& run) {
    std::string heard = folder + "/speakers.raw";
    run = runProgram("--data-dir " + folder + " --max-seconds " + std::to_string(seconds) + " --trace -",
                     "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + heard);
    std::ifstream in(heard, std::ios::binary);
    std::vector<float> samples;
    for (float s; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
    return samples;
}

float loudest(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

}  // namespace

TEST(WindowSoundTest, TheWindowPlaysTheMusicThroughTheAudioDeviceAndAStoredMuteKeepsItSilent) {
    ProgramRun run;
    std::string folder = freshFolder("heard");
    std::vector<float> heard = playedByTheWindow(folder, 2.5, run);
    if (run.errors.find("has no window") != std::string::npos) GTEST_SKIP() << run.errors;
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.find("sound", {{"name", "music"}}));
    EXPECT_GT(heard.size(), 44100u) << "over a second of audio reached the device";
    EXPECT_GT(loudest(heard), 0.05f) << "and it was not silence";
    EXPECT_LE(loudest(heard), engine::SoundMaster::kCeiling) << "under the mix's ceiling, as the device played it";

    std::string mutedFolder = freshFolder("muted");
    std::ofstream(mutedFolder + "/settings.json") << R"({"Muted": 1})";
    std::vector<float> quiet = playedByTheWindow(mutedFolder, 2.5, run);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_GT(quiet.size(), 44100u) << "the device runs";
    EXPECT_EQ(loudest(quiet), 0.0f) << "but plays nothing";
}

TEST(WindowSoundTest, WithNoAudioDeviceTheWindowSaysSoAndPlaysOnSilently) {
    std::string folder = freshFolder("deaf");
    ProgramRun run = runProgram("--data-dir " + folder + " --max-seconds 1 --trace -",
                                "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=none-such");
    if (run.errors.find("has no window") != std::string::npos) GTEST_SKIP() << run.errors;
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("no sound: the audio system cannot start"), std::string::npos) << run.errors;
    EXPECT_TRUE(run.find("sound", {{"name", "music"}})) << "the trace still tells what would be heard";
}
