// Measures of mono samples at the mixer's rate, for the sound tests and the sound check: peak,
// full-scale samples, the largest offset from zero over 1 s windows, the longest stretch of
// silence, and loudness as broadcasters measure it (K-weighted, gated, in LUFS); and the sine
// tone the tests feed the mixer.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/sound/SoundClip.h"

namespace testkit {

// `seconds` of a sine of `hz` at `level` from phase 0 (1 kHz fits whole periods into 10 ms).
inline std::vector<float> sineWave(float level, double seconds, double hz = 1000) {
    std::vector<float> out(static_cast<std::size_t>(seconds * engine::SoundClip::kSampleRate));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = level * static_cast<float>(std::sin(6.283185307179586 * hz * static_cast<double>(i) /
                                                     engine::SoundClip::kSampleRate));
    return out;
}

inline float peakOf(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// Samples at full scale (|s| >= 1), which a device plays clipped.
inline std::size_t fullScaleCount(const std::vector<float>& samples) {
    return static_cast<std::size_t>(
        std::count_if(samples.begin(), samples.end(), [](float s) { return std::abs(s) >= 1; }));
}

// The largest |mean| over consecutive windows of `seconds` (a shorter last window counts too).
inline double largestOffset(const std::vector<float>& samples, double seconds = 1.0) {
    const auto window = static_cast<std::size_t>(seconds * engine::SoundClip::kSampleRate);
    double largest = 0;
    for (std::size_t from = 0; from < samples.size(); from += window) {
        std::size_t to = std::min(samples.size(), from + window);
        double sum = 0;
        for (std::size_t i = from; i < to; ++i) sum += samples[i];
        largest = std::max(largest, std::abs(sum / static_cast<double>(to - from)));
    }
    return largest;
}

// The longest run, in seconds, of samples quieter than `below` (-60 dBFS unless told).
inline double longestSilence(const std::vector<float>& samples, float below = 0.001f) {
    std::size_t longest = 0, run = 0;
    for (float s : samples) {
        run = std::abs(s) < below ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return static_cast<double>(longest) / engine::SoundClip::kSampleRate;
}

// Integrated loudness in LUFS: the K-weighting filter (a high shelf of +4 dB above about 1.7 kHz,
// then a high-pass at about 38 Hz), mean square over 400 ms blocks every 100 ms, blocks below
// -70 LUFS and then those more than 10 LU under the mean left out. A sound shorter than a block
// counts as one block, silence after it. -inf for silence.
inline double loudnessLufs(const std::vector<float>& samples) {
    constexpr double kPi = 3.14159265358979323846;
    const double rate = engine::SoundClip::kSampleRate;
    struct Biquad {
        double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
        double step(double x) {
            double y = b0 * x + z1;
            z1 = b1 * x - a1 * y + z2;
            z2 = b2 * x - a2 * y;
            return y;
        }
    };
    // The filter's two stages, designed for any sample rate from their analogue parameters.
    double k = std::tan(kPi * 1681.974450955533 / rate), q = 0.7071752369554196;
    double vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    Biquad shelf{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    k = std::tan(kPi * 38.13547087602444 / rate);
    q = 0.5003270373238773;
    a0 = 1 + k / q + k * k;
    Biquad highPass{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};

    const auto block = static_cast<std::size_t>(0.4 * rate), hop = block / 4;
    std::vector<double> squares(std::max(samples.size(), block), 0.0);
    for (std::size_t i = 0; i < squares.size(); ++i) {
        double y = highPass.step(shelf.step(i < samples.size() ? samples[i] : 0.0));
        squares[i] = y * y;
    }
    std::vector<double> powers;
    for (std::size_t from = 0; from + block <= squares.size(); from += hop) {
        double sum = 0;
        for (std::size_t i = from; i < from + block; ++i) sum += squares[i];
        powers.push_back(sum / static_cast<double>(block));
    }
    auto lufs = [](double power) { return -0.691 + 10 * std::log10(power); };
    auto gatedMean = [&](double gate) {
        double sum = 0;
        std::size_t count = 0;
        for (double p : powers)
            if (p > 0 && lufs(p) > gate) sum += p, ++count;
        return count ? sum / static_cast<double>(count) : 0.0;
    };
    double absolute = gatedMean(-70);
    if (absolute <= 0) return -INFINITY;
    double relative = gatedMean(lufs(absolute) - 10);
    return lufs(relative);
}

}  // namespace testkit
