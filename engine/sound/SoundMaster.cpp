// The mix's high-pass and look-ahead limiter, sample by sample.
#include "engine/sound/SoundMaster.h"

#include <algorithm>
#include <cmath>

#include "engine/sound/SoundClip.h"

namespace engine {

namespace {
constexpr float kRate = static_cast<float>(SoundClip::kSampleRate);
// The high-pass's cut-off, 5 Hz: far below the lowest note, so only the offset goes.
constexpr float kHighPassKeep = 1 - 6.28318530718f * 5 / kRate;
// After a peak the gain comes back with a time constant of 0.12 s: fast enough not to leave a
// hole, slow enough not to bend a low note's waveform.
const float kRelease = 1 - std::exp(-1 / (0.12f * kRate));
}  // namespace

void SoundMaster::reset() {
    lastIn_ = lastOut_ = 0;
    waiting_.fill(0);
    allowed_.fill(1);
    curve_.fill(1);
    curveSum_ = kLookAhead;
    released_ = 1;
    at_ = 0;
    sincePeak_ = sinceFull_ = kLookAhead;
}

void SoundMaster::process(float* samples, int frames) {
    for (int i = 0; i < frames; ++i) samples[i] = limit(highPass(samples[i]));
}

float SoundMaster::highPass(float x) {
    float y = x - lastIn_ + kHighPassKeep * lastOut_;
    lastIn_ = x;
    lastOut_ = std::abs(y) < 1e-20f ? 0 : y;  // a long silence settles on zero, not on tiny numbers
    return y;
}

// Each gain of the curve is no more than any sample of the window ahead allows, and the gain a
// sample goes out with is the mean of the curve's last kLookAhead steps, each of which saw that
// sample coming: so no sample goes out above the ceiling, and the gain never jumps.
float SoundMaster::limit(float x) {
    float allows = std::abs(x) > kCeiling ? kCeiling / std::abs(x) : 1.0f;
    allowed_[static_cast<std::size_t>(at_)] = allows;
    sincePeak_ = allows < 1 ? 0 : std::min(sincePeak_ + 1, kLookAhead);
    float least = 1;
    if (sincePeak_ < kLookAhead)
        for (float a : allowed_) least = std::min(least, a);
    float next = released_ + (1 - released_) * kRelease;
    released_ = std::min(least, next > 0.9999f ? 1.0f : next);

    sinceFull_ = released_ < 1 ? 0 : std::min(sinceFull_ + 1, kLookAhead);
    curveSum_ += released_ - curve_[static_cast<std::size_t>(at_)];
    curve_[static_cast<std::size_t>(at_)] = released_;
    if (sinceFull_ == kLookAhead) curveSum_ = kLookAhead;  // all at 1: exact again, however long it ran
    float gain = static_cast<float>(curveSum_ / kLookAhead);

    waiting_[static_cast<std::size_t>(at_)] = x;
    at_ = (at_ + 1) % kLookAhead;
    // The oldest waiting sample came in kDelay samples ago.
    return std::clamp(waiting_[static_cast<std::size_t>(at_)] * gain, -kCeiling, kCeiling);
}

}  // namespace engine
