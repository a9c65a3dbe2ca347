// The pacing rule: a frame that came faster than the display could have shown it is padded to
// the cap's period, counted from the end of the last frame's wait.
#include "platform/sdl/FramePacer.h"

namespace platform::sdl {

FramePacer::FramePacer(int framesPerSecond, int refreshRate)
    : capSeconds_(framesPerSecond > 0 ? 1.0 / framesPerSecond : 0),
      refreshSeconds_(refreshRate > 0 ? 1.0 / refreshRate : capSeconds_ > 0 ? capSeconds_ : 1.0 / kDefaultCap) {}

double FramePacer::waitAfterShown(double nowSeconds) {
    double interval = nowSeconds - lastEnd_;
    bool measured = started_;
    started_ = true;
    double wait = 0;
    if (measured && capSeconds_ > 0 && interval < kUnpacedShare * refreshSeconds_) wait = capSeconds_ - interval;
    if (wait < 0) wait = 0;
    lastEnd_ = nowSeconds + wait;
    return wait;
}

}  // namespace platform::sdl
