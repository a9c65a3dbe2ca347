// Keeps a window whose swaps are not held back by the display (no vsync, as under a virtual
// display) from drawing as fast as the CPU allows: after each frame is shown it says how long to
// wait so such frames come at most at the cap. Swaps the display paces are left alone.
#pragma once

namespace platform::sdl {

class FramePacer {
public:
    static constexpr int kDefaultCap = 60;          // frames per second
    static constexpr int kUnknownRefreshRate = 60;  // Hz, for a display that does not say
    // A frame shown sooner than this share of the display's refresh period after the last one
    // was not waited for by the display (a paced one comes a whole period later, give or take
    // the clock's jitter).
    static constexpr double kUnpacedShare = 0.9;

    // `framesPerSecond` 0: never waits. `refreshRate` is the display's, in Hz; 0 when unknown.
    FramePacer(int framesPerSecond, int refreshRate);

    // `nowSeconds`: just after a frame was shown. The seconds to wait before the next frame.
    double waitAfterShown(double nowSeconds);

private:
    double capSeconds_;  // 0: no cap
    double refreshSeconds_;
    bool started_ = false;
    double lastEnd_ = 0;  // when the last frame's wait ended
};

}  // namespace platform::sdl
