// The sound generator and its list: recipes that read and ones refused with the field named,
// note names, and what the synthesiser makes of a recipe (length, loudness, silence after the
// envelope, the same samples every time, waves centred on zero, music that loops on its grid).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/sound/SoundBank.h"
#include "engine/sound/SoundRecipe.h"

using namespace engine;

namespace {

// Parses small recipes from inline JSON and measures the clips that come out. A bank is built
// either with samples, to check loudness over chosen stretches of time, or without them, when only
// refusals, lengths and flags matter. Times in a recipe become sample positions by multiplying
// with the clip's sample rate, so the expected windows follow from the attack, hold and decay
// written in the JSON. A refused recipe gives a null bank and an error text, which is why the
// tests check the bank before they look up a clip.
float loudest(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float peak = 0;
    // The end is cut to the clip's size, so the default reaches the last sample; an empty range
    // gives 0.
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

// Takes only the entries inside "sounds" and adds the braces around them, so a test's text starts
// at the sound's own name.
std::unique_ptr<SoundBank> bankOf(const std::string& sounds, bool withSamples, std::string& error) {
    return SoundBank::parse(R"({"sounds": {)" + sounds + "}}", withSamples, error);
}

}  // namespace

// A semitone multiplies the frequency by the twelfth root of 2, counted from A4 at 440 Hz. C#5 is
// 4 semitones up, 440 * 2^(4/12) = 554.37; Bb3 is 11 down, 440 * 2^(-11/12) = 233.08.
TEST(SoundMakingTest, NoteNamesGiveEqualTemperedFrequencies) {
    struct Case {
        const char* note;
        float hz;
    } cases[] = {{"A4", 440}, {"A5", 880}, {"C4", 261.63f}, {"C#5", 554.37f}, {"Bb3", 233.08f}, {"G2", 98.0f}};
    for (const Case& c : cases) EXPECT_NEAR(SoundRecipe::noteFrequency(c.note), c.hz, 0.05f) << c.note;
    // A name that does not read gives 0, which no real note has: here an unknown letter, a missing
    // octave, a small letter, a two-digit octave and a stray character after the sharp.
    for (const char* bad : {"H4", "A", "A#", "a4", "A10", "C#x"}) EXPECT_EQ(SoundRecipe::noteFrequency(bad), 0) << bad;
}

TEST(SoundMakingTest, ABadRecipeIsRefusedNamingTheSoundAndTheField) {
    struct Case {
        const char* sounds;
        const char* says;
    } cases[] = {
        {R"("beep": {"layers": [{"wave": "organ"}]})", "sound \"beep\".layers[0]: wave must be"},
        {R"("beep": {"layers": [{"frequency": -5}]})", "frequency must not be below 0"},
        {R"("beep": {"layers": [{"frequency": 1e30}]})", "frequency and frequencyEnd must not be above 20000 Hz"},
        {R"("beep": {"layers": [{"frequency": 440, "frequencyEnd": 3e9}]})",
         "frequency and frequencyEnd must not be above 20000 Hz"},
        {R"("beep": {"layers": [{"attack": 0, "hold": 0, "decay": 0}]})", "add up to nothing"},
        {R"("beep": {"layers": [{"pitch": 3}]})", "unknown field \"pitch\""},
        {R"("beep": {})", "has neither layers nor lines"},
        {R"("tune": {"lines": [{"notes": "C4 . E4"}]})", "need stepSeconds above 0"},
        {R"("tune": {"stepSeconds": 0.2, "lines": [{"notes": "C4 Q9"}]})", "\"Q9\" is not a note"},
        {R"("tune": {"stepSeconds": 0.2, "lines": [{"notes": "  "}]})", "notes are empty"},
        // Too long for its samples to be counted.
        {R"("beep": {"layers": [{"at": 2147483647}]})", "sound \"beep\" lasts longer than 600 s"},
        {R"("tune": {"stepSeconds": 1e30, "lines": [{"notes": "C4"}]})", "sound \"tune\" lasts longer than 600 s"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Samples are not asked for, so these refusals come from reading the recipe and not from
        // synthesising it.
        EXPECT_EQ(bankOf(c.sounds, false, error), nullptr) << c.sounds;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.sounds << " said: " << error;
    }
    std::string error;
    // Calls the parser directly, since bankOf would supply the correct outer key and this case is
    // about a misspelt one.
    EXPECT_EQ(SoundBank::parse(R"({"sound": {}})", false, error), nullptr);
    EXPECT_NE(error.find("unknown field \"sound\""), std::string::npos) << error;
}

TEST(SoundMakingTest, AVoiceSoundsThroughItsEnvelopeAndIsSilentAfter) {
    std::string error;
    auto bank = bankOf(R"("beep": {"volume": 0.8, "layers": [
        {"wave": "square", "frequency": 440, "attack": 0.01, "hold": 0.1, "decay": 0.09}]})",
                       true, error);
    ASSERT_TRUE(bank) << error;
    const SoundClip* beep = bank->find("beep");
    ASSERT_TRUE(beep);
    // Attack, hold and decay add up to the length: 0.01 + 0.1 + 0.09 = 0.2 s.
    EXPECT_NEAR(beep->seconds, 0.2f, 1e-5f);
    EXPECT_NEAR(static_cast<float>(beep->samples.size()), 0.2f * SoundClip::kSampleRate, 2.0f);
    EXPECT_FALSE(beep->loops);
    // The hold runs from 0.01 s, where the attack ends, to 0.01 + 0.1 = 0.11 s.
    const std::size_t holdStart = SoundClip::kSampleRate / 100, holdEnd = SoundClip::kSampleRate * 11 / 100;
    // The recipe sets only the sound's volume, 0.8. The 0.6 is what a layer gives when it names no
    // level of its own, so the peak is 0.48.
    EXPECT_NEAR(loudest(beep->samples, holdStart, holdEnd), 0.6f * 0.8f, 0.01f) << "a square wave at full hold";
    EXPECT_LT(loudest(beep->samples, beep->samples.size() - 20), 0.01f) << "the decay ends in silence";
    EXPECT_LT(std::abs(beep->samples[0]), 0.01f) << "the attack starts from silence";
}

TEST(SoundMakingTest, EveryWaveMakesSoundAndTheSameRecipeTheSameSamples) {
    for (const char* wave : {"square", "saw", "triangle", "sine", "noise"}) {
        // A pitch slide, vibrato, a low-pass filter and punch are all switched on, so the peak
        // limit of 1 and the repeatability are tested with them acting together.
        std::string recipe = std::string(R"("s": {"layers": [{"wave": ")") + wave +
                             R"(", "frequency": 300, "frequencyEnd": 900, "vibratoDepth": 0.05, "vibratoRate": 8,
                             "lowPass": 3000, "punch": 0.3}]})";
        std::string error;
        auto first = bankOf(recipe, true, error);
        // Parsed again from the text, so the samples match only if nothing carries over from one
        // bank to the next. This matters most for noise, whose random values must start from the
        // same place each time.
        auto second = bankOf(recipe, true, error);
        ASSERT_TRUE(first && second) << error;
        const auto& samples = first->find("s")->samples;
        EXPECT_GT(loudest(samples), 0.05f) << wave;
        EXPECT_LE(loudest(samples), 1.0f) << wave;
        EXPECT_EQ(samples, second->find("s")->samples) << wave;
    }
}

// The duty is what can push a square wave off zero: one that swings between +1 and -1 with a duty
// of 0.1 would average 0.1 - 0.9 = -0.8 unless it is shifted back.
TEST(SoundMakingTest, EveryWaveAveragesZeroWhateverItsDuty) {
    struct Case {
        const char* wave;
        float duty;
    } cases[] = {{"square", 0.1f}, {"square", 0.25f},  {"square", 0.5f},
                 {"saw", 0.5f},    {"triangle", 0.5f}, {"sine", 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wave) + " " + std::to_string(c.duty));
        std::string error;
        auto bank = bankOf(std::string(R"("s": {"layers": [{"wave": ")") + c.wave + R"(", "duty": )" +
                               std::to_string(c.duty) +
                               R"(, "frequency": 441, "attack": 0, "hold": 1, "decay": 0.001}]})",
                           true, error);
        ASSERT_TRUE(bank) << error;
        // A second of the hold: a whole number of periods.
        const auto& samples = bank->find("s")->samples;
        double sum = 0;
        for (std::size_t i = 0; i < SoundClip::kSampleRate; ++i) sum += samples[i];
        // Sampling leaves a hundredth at most at this pitch; a wave off its centre, a tenth or more.
        EXPECT_LT(std::abs(sum / SoundClip::kSampleRate), 0.02);
        // A silent clip would also average zero, so the wave must be shown to sound.
        EXPECT_GT(loudest(samples), 0.5f);
    }
}

TEST(SoundMakingTest, LayersStartAtTheirOwnTimes) {
    std::string error;
    auto bank = bankOf(R"("chime": {"layers": [
        {"wave": "sine", "frequency": 880, "attack": 0.005, "hold": 0.02, "decay": 0.02},
        {"at": 0.3, "wave": "sine", "frequency": 1320, "attack": 0.005, "hold": 0.02, "decay": 0.02}]})",
                       true, error);
    ASSERT_TRUE(bank) << error;
    const SoundClip& chime = *bank->find("chime");
    // The later layer sets the length: 0.3 + 0.005 + 0.02 + 0.02 = 0.345 s.
    EXPECT_NEAR(chime.seconds, 0.345f, 1e-4f);
    const auto at = [](float seconds) { return static_cast<std::size_t>(seconds * SoundClip::kSampleRate); };
    EXPECT_GT(loudest(chime.samples, at(0.005f), at(0.025f)), 0.5f);
    // The first layer is over at 0.045 s and the second starts at 0.3 s, so nothing is added in
    // this window and the samples are exactly zero.
    EXPECT_EQ(loudest(chime.samples, at(0.06f), at(0.29f)), 0.0f) << "silence between the two";
    EXPECT_GT(loudest(chime.samples, at(0.305f), at(0.325f)), 0.5f);
}

TEST(SoundMakingTest, MusicLoopsOverItsWholeGridAndItsLastNoteRingsIntoTheStart) {
    std::string error;
    auto bank = bankOf(R"("tune": {"stepSeconds": 0.25, "lines": [
        {"voice": {"wave": "triangle", "attack": 0.01, "hold": 0.1, "decay": 0.3}, "notes": ". . . C4"}]})",
                       true, error);
    ASSERT_TRUE(bank) << error;
    const SoundClip& tune = *bank->find("tune");
    EXPECT_TRUE(tune.loops);
    // Four steps of 0.25 s make the loop 1 s long, whatever the length of the notes in it.
    EXPECT_FLOAT_EQ(tune.seconds, 1.0f);
    EXPECT_EQ(tune.samples.size(), static_cast<std::size_t>(SoundClip::kSampleRate));
    // C4 is on the fourth step, so it starts at 0.75 s and lasts 0.01 + 0.1 + 0.3 = 0.41 s. It
    // would end at 1.16 s, so its last 0.16 s is added at the start of the loop.
    EXPECT_GT(loudest(tune.samples, 0, SoundClip::kSampleRate / 10), 0.01f) << "the note's tail wraps to the start";
    // From 0.5 to 0.75 s the wrapped tail is long over and the note has not begun again.
    EXPECT_EQ(loudest(tune.samples, SoundClip::kSampleRate / 2, SoundClip::kSampleRate * 3 / 4), 0.0f);
}

TEST(SoundMakingTest, WithoutADeviceOnlyLengthsAndFlagsAreMade) {
    std::string error;
    auto bank = bankOf(R"("win": {"ducksMusic": true, "layers": [{"hold": 0.5}]})", false, error);
    ASSERT_TRUE(bank) << error;
    const SoundClip& win = *bank->find("win");
    EXPECT_TRUE(win.samples.empty());
    EXPECT_TRUE(win.ducksMusic);
    // Only the hold of 0.5 s is given; the default attack and decay supply the other 0.105 s.
    EXPECT_NEAR(win.seconds, 0.605f, 1e-4f);
    EXPECT_EQ(bank->find("lose"), nullptr);
}
