// Playing sounds: the mixer (voices over one another, a loud mix turned down under full scale,
// a full set of voices, one start for a crowd of the same sound, the looping music stepping
// back under a sting, silence on stop) and the service in front of it (a trace line per
// sound, unknown names, the mute and its setting).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/settings/Settings.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundMaster.h"
#include "engine/sound/SoundMixer.h"
#include "tests/kit/SoundMeasures.h"
#include "tests/kit/TestFolder.h"

using namespace engine;

namespace {

// A clip of `seconds` of a 1 kHz tone at `level` (a whole number of periods, so it loops
// seamlessly), as the synthesiser would hand it over.
SoundClip tone(const char* name, float level, float seconds, bool ducksMusic = false, bool loops = false) {
    SoundClip clip;
    clip.name = name;
    clip.samples = testkit::sineWave(level, seconds);
    clip.seconds = seconds;
    clip.ducksMusic = ducksMusic;
    clip.loops = loops;
    return clip;
}

// Moves the mixer on by `frames` and returns what came out. Calls follow one another in time, so a
// later call continues where the one before it stopped.
std::vector<float> mixed(SoundMixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames));
    mixer.mix(out.data(), frames);
    return out;
}

// The loudest of `out` from `fromMs` to `toMs` after what was mixed went in, the mix's own
// short delay allowed for.
float loudestBetween(const std::vector<float>& out, double fromMs, double toMs) {
    auto at = [&](double ms) {
        // At 10 ms this is sample 441 plus the delay. The position is cut to the size of `out`, so
        // a window that reaches past the end is shortened.
        return std::min(out.size(), static_cast<std::size_t>(ms * SoundClip::kSampleRate / 1000) + SoundMaster::kDelay);
    };
    float peak = 0;
    for (std::size_t i = at(fromMs); i < at(toMs); ++i) peak = std::max(peak, std::abs(out[i]));
    return peak;
}

// Records what the service sends to a device.
struct RecordingOutput : SoundOutput {
    // Sounds and music share one list so that their order can be checked; the "music:" prefix
    // tells them apart.
    std::vector<std::string> played;
    int stops = 0;
    void play(const SoundClip& clip) override { played.push_back(clip.name); }
    void playMusic(const SoundClip& clip) override { played.push_back("music:" + clip.name); }
    void stopAll() override { ++stops; }
};

// Keeps each sound line from its name field to the end, closing brace included, so the expected
// texts end in a brace. A sound line must carry a name, or substr throws.
std::vector<std::string> soundLines(const TraceCapture& trace) {
    std::vector<std::string> names;
    for (const std::string& line : trace.lines())
        if (line.find("\"event\":\"sound\"") != std::string::npos) names.push_back(line.substr(line.find("\"name\":")));
    return names;
}

}  // namespace

TEST(SoundMixerTest, SoundsAddUpAndEachEndsWithItsSamples) {
    SoundMixer mixer;
    // Both tones have the same pitch and start together, so their peaks meet and add up: 0.25 +
    // 0.5 = 0.75, low enough for the mix to pass unchanged.
    SoundClip a = tone("a", 0.25f, 0.01f), b = tone("b", 0.5f, 0.02f);
    mixer.play(a);
    mixer.play(b);
    EXPECT_EQ(mixer.voicesPlaying(), 2);
    auto out = mixed(mixer, 882);  // 20 ms
    EXPECT_NEAR(loudestBetween(out, 1, 9), 0.75f, 0.01f) << "both";
    EXPECT_NEAR(loudestBetween(out, 11, 18), 0.5f, 0.01f) << "a has ended, b goes on";
    // A voice is free once its samples have been read, even though the last few are still waiting
    // in the mix's delay.
    EXPECT_EQ(mixer.voicesPlaying(), 0);
    EXPECT_LT(loudestBetween(mixed(mixer, 200), 0, 4), 0.005f) << "then silence";
}

TEST(SoundMixerTest, LoudMixesAreTurnedDownUnderFullScale) {
    SoundMixer mixer;
    // Together they would peak at 0.8 + 0.7 = 1.5, well over full scale.
    SoundClip a = tone("a", 0.8f, 0.1f), b = tone("b", 0.7f, 0.1f);
    mixer.play(a);
    mixer.play(b);
    auto out = mixed(mixer, SoundClip::kSampleRate / 10);
    EXPECT_LE(loudestBetween(out, 0, 100), SoundMaster::kCeiling);
    EXPECT_GT(loudestBetween(out, 10, 90), SoundMaster::kCeiling * 0.95f) << "as loud as it may be";
}

TEST(SoundMixerTest, TheSameSoundStartedTwiceBeforeAMixStartsOnce) {
    SoundMixer mixer;
    SoundClip clap = tone("clap", 0.3f, 0.1f);
    for (int i = 0; i < 6; ++i) mixer.play(clap);
    EXPECT_EQ(mixer.voicesPlaying(), 1);
    // A mix in between ends the merging of starts. The clap lasts 4410 samples, so after 100 the
    // first one is still playing when the second begins.
    mixed(mixer, 100);
    mixer.play(clap);
    EXPECT_EQ(mixer.voicesPlaying(), 2) << "a later start is a second clap";
}

TEST(SoundMixerTest, AFullSetOfVoicesGivesTheNewSoundTheVoiceNearestItsEnd) {
    SoundMixer mixer;
    std::vector<SoundClip> clips;
    // All clips are made before the first is played, because a growing vector may move the ones it
    // already holds. They share a name and still get a voice each, so it is the clip and not its
    // name that counts as the same sound.
    for (int i = 0; i < SoundMixer::kVoices; ++i) clips.push_back(tone("long", 0.01f, 1.0f + 0.1f * i));
    SoundClip shortest = tone("short", 0.01f, 0.5f);
    for (auto& clip : clips) mixer.play(clip);
    // One sound more than there are voices: this start already takes the voice of the 1.0 s clip,
    // then the nearest to its end.
    mixer.play(shortest);
    mixed(mixer, 10);
    // The short clip now has just under 0.5 s left and the long ones at least 1.1 s, so it is the
    // short one that must give way.
    SoundClip fresh = tone("fresh", 0.5f, 1.0f);
    mixer.play(fresh);
    EXPECT_EQ(mixer.voicesPlaying(), SoundMixer::kVoices);
    // The short clip lost its voice: after it would have ended, all sixteen are still playing.
    mixed(mixer, SoundClip::kSampleRate * 6 / 10);
    EXPECT_EQ(mixer.voicesPlaying(), SoundMixer::kVoices);
}

TEST(SoundMixerTest, MusicLoopsAndStepsBackUnderAStingThenComesBack) {
    SoundMixer mixer;
    SoundClip music = tone("music", 0.5f, 0.5f, false, true);
    // The sting has level 0, so what is measured while it plays is the music alone.
    SoundClip sting = tone("success", 0.0f, 0.5f, true);
    mixer.playMusic(music);
    auto before = mixed(mixer, SoundClip::kSampleRate);  // a whole second: two loops
    EXPECT_NEAR(loudestBetween(before, 900, 1000), 0.5f, 0.01f);
    EXPECT_TRUE(mixer.musicPlaying());
    mixer.play(sting);
    auto under = mixed(mixer, SoundClip::kSampleRate / 2);
    // Measured late in the half second, which leaves the music time to step down before the window
    // opens.
    EXPECT_NEAR(loudestBetween(under, 400, 490), 0.5f * SoundMixer::kDuckedMusic, 0.01f)
        << "ducked while the sting plays";
    auto after = mixed(mixer, SoundClip::kSampleRate / 2);
    EXPECT_NEAR(loudestBetween(after, 400, 490), 0.5f, 0.01f) << "back to full once it is over";
    // A restart or a fade would show here, because the window opens at the very start of the next
    // mix.
    mixer.playMusic(music);
    EXPECT_NEAR(loudestBetween(mixed(mixer, 2000), 0, 40), 0.5f, 0.01f)
        << "asking for the same music again goes on playing it";
}

TEST(SoundMixerTest, StoppingSilencesSoundsAndMusicAtOnce) {
    SoundMixer mixer;
    SoundClip music = tone("music", 0.5f, 0.5f, false, true), beep = tone("beep", 0.3f, 1.0f);
    mixer.playMusic(music);
    mixer.play(beep);
    // Some sound has to go through first, so that the mix's delay holds samples when the stop
    // comes.
    mixed(mixer, 500);
    mixer.stopAll();
    auto out = mixed(mixer, 1000);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f) << "nothing left waiting in the mix either";
    EXPECT_FALSE(mixer.musicPlaying());
}

// The bank is made without samples, because the recording device looks only at clip names. The
// device is a member of the fixture, so it outlives the Sound that a test creates and that calls
// it once more when it is destroyed.
struct SoundServiceTest : ::testing::Test {
    std::unique_ptr<SoundBank> bank;
    RecordingOutput output;
    void SetUp() override {
        std::string error;
        bank = SoundBank::parse(R"({"sounds": {
            "click": {"layers": [{"hold": 0.02}]},
            "music": {"stepSeconds": 0.2, "lines": [{"notes": "C4 E4"}]}}})",
                                false, error);
        ASSERT_TRUE(bank) << error;
    }
};

TEST_F(SoundServiceTest, EverySoundPlayedIsATraceLineAndReachesTheDevice) {
    Sound sound(*bank, &output);
    TraceCapture trace;
    sound.play("click");
    sound.playMusic("music");
    // The music is already playing, so this request gives neither a trace line nor a call to the
    // device.
    sound.playMusic("music");
    sound.play("click");
    EXPECT_EQ(soundLines(trace),
              (std::vector<std::string>{R"("name":"click"})", R"("name":"music"})", R"("name":"click"})"}));
    EXPECT_EQ(output.played, (std::vector<std::string>{"click", "music:music", "click"}));
}

TEST_F(SoundServiceTest, TheDeviceFallsSilentWhenTheServiceGoesAway) {
    {
        Sound sound(*bank, &output);
        // The closing brace destroys the service, and its destructor is what makes the one stop
        // counted below.
        sound.play("click");
    }
    EXPECT_EQ(output.stops, 1) << "nothing it played is still being read";
}

TEST_F(SoundServiceTest, AnUnknownSoundIsReportedOnceAndPlaysNothing) {
    Sound sound(*bank, &output);
    MemoryLogSink log;
    ScopedLogSink attached(log);
    TraceCapture trace;
    sound.play("kaboom");
    sound.play("kaboom");
    // An empty name means no sound at all: it adds nothing to the log, so the single line belongs
    // to the first "kaboom".
    sound.play("");
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.contains("no sound \"kaboom\""));
    EXPECT_TRUE(soundLines(trace).empty());
    EXPECT_TRUE(output.played.empty());
}

TEST_F(SoundServiceTest, MutedNothingPlaysAndUnmutedTheMusicComesBack) {
    Sound sound(*bank, &output);
    sound.playMusic("music");
    // The capture starts after the music did, so a music line in it can only come from the
    // unmuting.
    TraceCapture trace;
    sound.setMuted(true);
    EXPECT_EQ(output.stops, 1);
    sound.play("click");
    EXPECT_TRUE(soundLines(trace).empty());
    // The service remembers which music was asked for and starts it again, with a new trace line.
    // The click dropped while muted is not made up for.
    sound.setMuted(false);
    EXPECT_EQ(soundLines(trace), std::vector<std::string>{R"("name":"music"})"});
    EXPECT_EQ(output.played.back(), "music:music");
}

TEST_F(SoundServiceTest, TheMuteIsReadFromTheSettingsAndWrittenOnEveryChange) {
    auto folder = testkit::freshFolder("mute");
    {
        Settings settings(folder.string());
        Sound sound(*bank, &output);
        sound.keepMuteIn(settings, "Muted");
        EXPECT_FALSE(sound.muted());
        EXPECT_FALSE(settings.has("Muted")) << "reading writes nothing";
        sound.setMuted(true);
    }
    // A second Settings on the same folder reads the file again, as a new launch would.
    Settings relaunched(folder.string());
    // The fallback is the opposite of the expected value, so the check passes only if the key was
    // really written. The check after the unmuting uses 1 for the same reason.
    EXPECT_EQ(relaunched.get("Muted", 0), 1);
    Sound sound(*bank, &output);
    sound.keepMuteIn(relaunched, "Muted");
    EXPECT_TRUE(sound.muted());
    TraceCapture trace;
    // The request is dropped for now but remembered, which is why the unmuting below starts this
    // music.
    sound.playMusic("music");
    EXPECT_TRUE(soundLines(trace).empty()) << "a muted launch starts no music";
    sound.setMuted(false);
    EXPECT_EQ(relaunched.get("Muted", 1), 0);
    EXPECT_EQ(soundLines(trace), std::vector<std::string>{R"("name":"music"})"});
}

// Sound::current() can be called with no service installed. What it returns ignores names
// altogether, so not even the missing "click" is logged.
TEST(SoundServiceDefaultTest, WithNothingInstalledPlayingIsSilentAndHarmless) {
    TraceCapture trace;
    MemoryLogSink log;
    ScopedLogSink attached(log);
    Sound::current().play("click");
    Sound::current().playMusic("music");
    EXPECT_TRUE(soundLines(trace).empty());
    EXPECT_TRUE(log.lines.empty());
}
