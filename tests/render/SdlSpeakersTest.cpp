// The desktop's speakers opened after the game has begun asking for sounds: what was asked
// before the device opened is heard from its start once it does, and a stop before then keeps
// it silent. SDL's disk audio driver stands in for the speakers, writing what they would play.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/sdl/SdlSpeakers.h"
#include "tests/kit/SoundMeasures.h"
#include "tests/kit/TestFolder.h"

using engine::SoundClip;
using platform::sdl::SdlSpeakers;

namespace {

// A 1 kHz tone at `level`: whole periods, so the music loops seamlessly.
SoundClip toneClip(const char* name, float level, float seconds, bool loops) {
    SoundClip clip;
    clip.name = name;
    clip.loops = loops;
    clip.seconds = seconds;
    clip.samples = testkit::sineWave(level, seconds);
    return clip;
}

// Where the first sound begins in `heard`: the sample before the first that is not silent (a
// tone starts at zero). A busy machine may have the device play silence before the mix's first
// samples reach it; what matters is that none of the sound is lost once it begins.
std::size_t onsetOf(const std::vector<float>& heard) {
    auto first = std::find_if(heard.begin(), heard.end(), [](float sample) { return sample != 0.0f; });
    auto index = static_cast<std::size_t>(first - heard.begin());
    return index == 0 ? 0 : index - 1;
}

// The loudest of `heard` over the millisecond from `ms` after the sound's onset.
float loudestAt(const std::vector<float>& heard, double ms) {
    auto from = onsetOf(heard) + static_cast<std::size_t>(ms * SoundClip::kSampleRate / 1000);
    if (from + SoundClip::kSampleRate / 1000 > heard.size()) return -1;
    std::vector<float> window(heard.begin() + static_cast<long>(from),
                              heard.begin() + static_cast<long>(from + SoundClip::kSampleRate / 1000));
    return testkit::peakOf(window);
}

// Opens `speakers` on the disk driver, starts them, and returns the first `count` samples
// they played (mono floats, as the mixer gives them).
std::vector<float> heardOnceOpened(SdlSpeakers& speakers, std::size_t count) {
    std::filesystem::path file = testkit::freshFolder("disk") / "speakers.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    std::string problem;
    bool opened = speakers.open(problem);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    if (!opened) {
        ADD_FAILURE() << problem;
        return {};
    }
    speakers.start();
    // The driver writes at the pace a device would play; wait for enough of it (not a timing check).
    auto enough = [&] { return std::filesystem::file_size(file) >= count * sizeof(float); };
    for (int tries = 0; tries < 1000 && !enough(); ++tries) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(file, std::ios::binary);
    std::vector<float> heard(count);
    in.read(reinterpret_cast<char*>(heard.data()), static_cast<std::streamsize>(count * sizeof(float)));
    heard.resize(static_cast<std::size_t>(in.gcount()) / sizeof(float));
    return heard;
}

// The music and a sound over it, 0.25 and 0.5 loud, asked for before the device opens (and
// stopped again first if so asked); then what the device played, `count` samples.
const SoundClip sting = toneClip("sting", 0.5f, 0.05f, false);
const SoundClip music = toneClip("music", 0.25f, 0.02f, true);

std::vector<float> heardAfterAskingEarly(bool stopBeforeOpening, std::size_t count) {
    SdlSpeakers speakers;
    speakers.playMusic(music);
    speakers.play(sting);
    if (stopBeforeOpening) speakers.stopAll();
    return heardOnceOpened(speakers, count);
}

}  // namespace

TEST(SdlSpeakersTest, WhatWasAskedBeforeTheDeviceOpenedIsHeardFromItsStart) {
    std::vector<float> heard = heardAfterAskingEarly(false, 16384);
    ASSERT_EQ(heard.size(), 16384u);
    EXPECT_NEAR(loudestAt(heard, 0), 0.75f, 0.01f) << "the sound over the music, from its start";
    EXPECT_NEAR(loudestAt(heard, 48.5), 0.75f, 0.01f) << "the whole sound";
    EXPECT_NEAR(loudestAt(heard, 51), 0.25f, 0.01f) << "then the music alone, looping";
    EXPECT_NEAR(loudestAt(heard, 180), 0.25f, 0.01f);
}

TEST(SdlSpeakersTest, AStopBeforeTheDeviceOpenedKeepsItSilent) {
    std::vector<float> heard = heardAfterAskingEarly(true, 4096);
    ASSERT_EQ(heard.size(), 4096u);
    for (float sample : heard) ASSERT_EQ(sample, 0.0f);
}
