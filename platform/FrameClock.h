// Frame time from the wall clock for windowed and browser runs: the time since the last frame,
// capped so that a stall (a dragged window, a hidden tab, a slow load) never jumps the game far
// ahead.
#pragma once

namespace platform {

class FrameClock {
public:
    static constexpr float kFirstFrame = 1.0f / 60;

    explicit FrameClock(float maxStep = 0.1f) : maxStep_(maxStep) {}
    // The delta for a frame starting at `nowSeconds`: the first frame after a reset counts as
    // one 60th of a second; later ones the real gap, at most the cap and never negative.
    float tick(double nowSeconds);
    // After a pause (a minimised window) the gap is not game time.
    void reset() { started_ = false; }

private:
    float maxStep_;
    bool started_ = false;
    double last_ = 0;
};

}  // namespace platform
