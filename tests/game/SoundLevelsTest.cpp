// The game's sounds as the player hears them, played through the game's own mixer with no
// device: every effect about as loud as the others and the stings a little above them, nothing
// at full scale even with everything at once, no offset from zero, and music that never falls
// silent. Loudness is measured the broadcasters' way (K-weighted LUFS, tests/kit/SoundMeasures.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/sound/SoundBank.h"
#include "engine/sound/SoundMaster.h"
#include "engine/sound/SoundMixer.h"
#include "tests/kit/SoundMeasures.h"

using engine::SoundClip;
using engine::SoundMixer;

namespace {

// How far the effects may lie from their mean, and how far above it the stings may be.
constexpr double kEffectSpreadLu = 3;
constexpr double kStingLiftLu = 3;
// Under 1 even through a device's conversion and the web's own.
constexpr float kLoudestSample = 0.98f;

std::vector<float> mixedFor(SoundMixer& mixer, double seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * SoundClip::kSampleRate));
    // In blocks of a device's size, as the audio callback asks for them.
    for (std::size_t from = 0; from < out.size(); from += 1024)
        mixer.mix(out.data() + from, static_cast<int>(std::min<std::size_t>(1024, out.size() - from)));
    return out;
}

struct SoundLevelsTest : ::testing::Test {
    std::unique_ptr<engine::SoundBank> bank;
    void SetUp() override {
        engine::Assets::setRoot(SKYHOST_SOURCE_DIR "/assets");
        std::string error;
        bank = engine::SoundBank::open(true, error);
        ASSERT_TRUE(bank) << error;
    }
    // What the mixer plays with `clip` alone: a sound to its end (or on into silence for at
    // least `seconds`), the music for two loops.
    static std::vector<float> heardAlone(const SoundClip& clip, double seconds = 0) {
        SoundMixer mixer;
        if (clip.loops) mixer.playMusic(clip);
        else
            mixer.play(clip);
        return mixedFor(mixer, clip.loops ? 2 * clip.seconds : std::max<double>(seconds, clip.seconds + 0.01));
    }
};

}  // namespace

TEST_F(SoundLevelsTest, TheMeterReadsAFullScaleToneAsBroadcastersDo) {
    // A full-scale 997 Hz sine in one channel reads -3.01 LUFS; silence reads nothing.
    std::vector<float> sine(SoundClip::kSampleRate * 2);
    for (std::size_t i = 0; i < sine.size(); ++i)
        sine[i] = std::sin(6.283185307 * 997 * static_cast<double>(i) / SoundClip::kSampleRate);
    EXPECT_NEAR(testkit::loudnessLufs(sine), -3.01, 0.05);
    EXPECT_TRUE(std::isinf(testkit::loudnessLufs(std::vector<float>(SoundClip::kSampleRate, 0.0f))));
}

TEST_F(SoundLevelsTest, EffectsAreLevelledAndTheStingsALittleAboveThem) {
    std::map<std::string, double> effects, stings;
    for (const auto& [name, clip] : bank->clips()) {
        if (clip.loops) continue;
        (clip.ducksMusic ? stings : effects)[name] = testkit::loudnessLufs(heardAlone(clip));
    }
    ASSERT_FALSE(effects.empty());
    ASSERT_FALSE(stings.empty());
    double mean = 0;
    for (const auto& [name, lufs] : effects) mean += lufs / static_cast<double>(effects.size());
    for (const auto& [name, lufs] : effects) EXPECT_NEAR(lufs, mean, kEffectSpreadLu) << name << " against " << mean;
    for (const auto& [name, lufs] : stings) {
        EXPECT_GE(lufs, mean) << name << " stands out from the effects";
        EXPECT_LE(lufs, mean + kStingLiftLu) << name << " against " << mean;
    }
    double music = testkit::loudnessLufs(heardAlone(*bank->find("music")));
    EXPECT_LT(music, mean) << "the music stays under what the player does";
}

TEST_F(SoundLevelsTest, NoSoundAloneReachesFullScaleOrLeavesAnOffset) {
    for (const auto& [name, clip] : bank->clips()) {
        SCOPED_TRACE(name);
        std::vector<float> heard = heardAlone(clip, 1);
        EXPECT_LE(testkit::peakOf(heard), kLoudestSample);
        EXPECT_LT(testkit::largestOffset(heard), 0.005) << "over a second";
    }
}

TEST_F(SoundLevelsTest, EverySoundAtOnceOverTheMusicStaysUnderFullScale) {
    SoundMixer mixer;
    mixer.playMusic(*bank->find("music"));
    mixedFor(mixer, 0.3);
    // The busiest moment the game can make: every effect and sting starting together, twice.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [name, clip] : bank->clips())
            if (!clip.loops) mixer.play(clip);
        std::vector<float> heard = mixedFor(mixer, 1.5);
        EXPECT_LE(testkit::peakOf(heard), kLoudestSample);
        EXPECT_GT(testkit::peakOf(heard), 0.5f) << "turned down, not silenced";
    }
}

TEST_F(SoundLevelsTest, TheMusicNeverFallsSilent) {
    std::vector<float> heard = heardAlone(*bank->find("music"));
    // Past the first few milliseconds, while the mix's delay fills.
    heard.erase(heard.begin(), heard.begin() + engine::SoundMaster::kDelay);
    EXPECT_LT(testkit::longestSilence(heard), 0.02) << "longest gap, in seconds";
}
