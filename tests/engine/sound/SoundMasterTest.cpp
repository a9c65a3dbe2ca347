// The mix's last stage on tones made here: a quiet mix goes out as it came (a few samples
// later), a loud one comes out under the ceiling turned down rather than clipped and gets its
// full level back after the peak, an offset from zero is taken away, and a reset drops what waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/sound/SoundClip.h"
#include "engine/sound/SoundMaster.h"
#include "tests/kit/SoundMeasures.h"

using engine::SoundClip;
using engine::SoundMaster;

namespace {

constexpr std::size_t kRate = SoundClip::kSampleRate;

// `seconds` of a sine of `hz` at `level`, over a constant `offset`.
std::vector<float> tone(float level, double seconds, double hz = 1000, float offset = 0) {
    std::vector<float> out = testkit::sineWave(level, seconds, hz);
    for (float& s : out) s += offset;
    return out;
}

std::vector<float> mastered(SoundMaster& master, std::vector<float> samples) {
    // In blocks of a device's size, as the audio callback hands them.
    for (std::size_t from = 0; from < samples.size(); from += 512)
        master.process(samples.data() + from, static_cast<int>(std::min<std::size_t>(512, samples.size() - from)));
    return samples;
}

float peakBetween(const std::vector<float>& samples, double fromSeconds, double toSeconds) {
    return testkit::peakOf(std::vector<float>(samples.begin() + static_cast<long>(fromSeconds * kRate),
                                              samples.begin() + static_cast<long>(toSeconds * kRate)));
}

}  // namespace

TEST(SoundMasterTest, AQuietMixGoesOutUnchangedAFewSamplesLater) {
    SoundMaster master;
    std::vector<float> in = tone(0.7f, 0.5f);
    std::vector<float> out = mastered(master, in);
    for (int i = 0; i < SoundMaster::kDelay; ++i) ASSERT_EQ(out[static_cast<std::size_t>(i)], 0.0f);
    for (std::size_t i = SoundMaster::kDelay; i < out.size(); ++i)
        ASSERT_NEAR(out[i], in[i - SoundMaster::kDelay], 0.01f) << "sample " << i;
}

TEST(SoundMasterTest, ALoudMixStaysUnderTheCeilingKeepsItsShapeAndComesBackAfter) {
    struct Case {
        const char* what;
        float level;
        double hz;
    } cases[] = {{"a little too loud", 1.1f, 1000}, {"far too loud", 4.0f, 1000}, {"a low note", 2.0f, 110}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundMaster master;
        // Quiet, then a loud burst, then quiet again.
        std::vector<float> in = tone(0.5f, 0.5f, c.hz), burst = tone(c.level, 0.3f, c.hz),
                           after = tone(0.5f, 1.5f, c.hz);
        in.insert(in.end(), burst.begin(), burst.end());
        in.insert(in.end(), after.begin(), after.end());
        std::vector<float> out = mastered(master, in);
        EXPECT_LE(testkit::peakOf(out), SoundMaster::kCeiling + 1e-6f);
        EXPECT_GT(peakBetween(out, 0.6, 0.8), SoundMaster::kCeiling * 0.95f) << "limited, not crushed";
        EXPECT_NEAR(peakBetween(out, 0.3, 0.5), 0.5f, 0.01f) << "untouched before the burst";
        EXPECT_NEAR(peakBetween(out, 1.9, 2.3), 0.5f, 0.01f) << "back to its own level after it";
        // Turned down, not clipped: the burst is still the same wave, only quieter (a clipped
        // one would have flat tops, half a unit off).
        float gain = peakBetween(out, 0.6, 0.8) / c.level;
        float largestError = 0;
        for (std::size_t i = kRate * 6 / 10; i < kRate * 8 / 10; ++i)
            largestError = std::max(largestError, std::abs(out[i] - gain * in[i - SoundMaster::kDelay]));
        EXPECT_LT(largestError, 0.08f);
    }
}

TEST(SoundMasterTest, AnOffsetFromZeroIsTakenAway) {
    SoundMaster master;
    std::vector<float> out = mastered(master, tone(0.3f, 3.0f, 220, 0.2f));
    std::vector<float> last(out.end() - kRate, out.end());
    EXPECT_LT(testkit::largestOffset(last), 0.001);
    EXPECT_NEAR(testkit::peakOf(last), 0.3f, 0.01f) << "the tone itself is kept";
}

TEST(SoundMasterTest, AResetDropsWhatWasWaitingToGoOut) {
    SoundMaster master;
    mastered(master, tone(2.0f, 0.1f));
    master.reset();
    std::vector<float> out = mastered(master, std::vector<float>(1000, 0.0f));
    EXPECT_EQ(testkit::peakOf(out), 0.0f);
}
