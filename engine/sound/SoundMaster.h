// The last stage of the mix, before the device: a high-pass at a few hertz takes away any
// offset from zero, then a look-ahead limiter keeps every sample under the ceiling. The limiter
// sees each sample a little before it goes out and turns the gain down smoothly ahead of a
// peak, then lets it come back slowly, so a loud moment is quieter rather than clipped. Fixed
// buffers only: it runs in the audio callback and never allocates.
#pragma once

#include <array>

namespace engine {

class SoundMaster {
public:
    static constexpr float kCeiling = 0.9f;        // no sample goes out louder
    static constexpr int kLookAhead = 64;          // samples seen ahead (about 1.5 ms)
    static constexpr int kDelay = kLookAhead - 1;  // samples each sample is held back

    SoundMaster() { reset(); }

    // Masters `frames` samples in place.
    void process(float* samples, int frames);
    // Forgets what it holds: what was waiting to go out is dropped.
    void reset();

private:
    float highPass(float x);
    float limit(float x);

    float lastIn_ = 0, lastOut_ = 0;           // the high-pass's state
    std::array<float, kLookAhead> waiting_{};  // the samples not yet out, oldest next
    std::array<float, kLookAhead> allowed_{};  // the gain each of them allows (1: no peak)
    std::array<float, kLookAhead> curve_{};    // the gain curve's latest steps, averaged
    double curveSum_ = 0;
    float released_ = 1;  // the gain curve's latest step
    int at_ = 0;
    int sincePeak_ = 0;  // samples since one above the ceiling came in
    int sinceFull_ = 0;  // samples since the curve was last below 1
};

}  // namespace engine
